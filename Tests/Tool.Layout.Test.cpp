// zarvel layout from the outside: usage errors, the JSON object, plain output and one layout per line.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using ZarvelTest::RunTool;

TEST(ToolLayout, UsageErrors) {
    EXPECT_EQ(RunTool("layout --help").Status, 0);
    for (const char* arguments : {"layout --width 0 a", "layout --width x a", "layout --trim both a",
                                  "layout --align left a", "layout --rtl yes a", "layout --option Nope a",
                                  "layout --scale 0 a", "layout a b", "layout --each-line a"})
        EXPECT_EQ(RunTool(arguments).Status, 2) << arguments;
}

TEST(ToolLayout, Json) {
    // "abc سلام" read right to left: "abc" stands right, the Persian word with the space before it
    // left of it, its atoms shaped (seen, lam-alef, meem) and listed in logical order.
    const auto r = RunTool("layout --json --rtl on", "abc \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85");
    ASSERT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out.find("{\"rightToLeft\":true,\"width\":50.03,\"height\":15.00,\"lines\":["), 0u) << r.Out;
    const size_t runs = r.Out.find("\"runs\":[");
    ASSERT_NE(runs, std::string::npos) << r.Out;
    EXPECT_EQ(r.Out.substr(runs),
              "\"runs\":[{\"start\":3,\"length\":5,\"rtl\":true,\"x\":0.00,\"width\":28.46,"
              "\"atoms\":[32,65203,65276,65249],\"trimmed\":false,\"clipped\":false},"
              "{\"start\":0,\"length\":3,\"rtl\":false,\"x\":28.46,\"width\":21.57,"
              "\"atoms\":[97,98,99],\"trimmed\":false,\"clipped\":false}]}]}\n");
    EXPECT_NE(r.Out.find("\"lines\":[{\"x\":0.00,\"y\":0.00,"), std::string::npos) << r.Out;
}

TEST(ToolLayout, PlainAndEachLine) {
    const auto wrapped = RunTool("layout --wrap --width 40", "abc def");
    ASSERT_EQ(wrapped.Status, 0);
    EXPECT_EQ(wrapped.Out, "ltr\t21.57 x 30.00\n"
                           "line 0\tat 0.00,0.00\t21.57 x 15.00\tstart 0\n"
                           "  0\t3\tltr\t0.00\t21.57\t\t\"abc\"\n"
                           "line 1\tat 0.00,15.00\t19.22 x 15.00\tstart 0\n"
                           "  4\t3\tltr\t0.00\t19.22\t\t\"def\"\n");
    const auto trimmed = RunTool("layout --trim word --width 50 --align trailing", "Hello world");
    EXPECT_NE(trimmed.Out.find("trimmed \t\"Hello\""), std::string::npos) << trimmed.Out;

    const auto lines = RunTool("layout --json --each-line", "a\n\xD8\xA8\n");
    ASSERT_EQ(lines.Status, 0);
    EXPECT_EQ(lines.Out.find("{\"rightToLeft\":false"), 0u) << lines.Out;
    EXPECT_NE(lines.Out.find("\n{\"rightToLeft\":true"), std::string::npos) << lines.Out;
    EXPECT_EQ(std::count(lines.Out.begin(), lines.Out.end(), '\n'), 2);
}
