// zarvel layout from the outside: usage errors, the JSON object, plain output and one layout per line.
#include "FMX.Graphics.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using ZarvelTest::RunTool;

TEST(ToolLayout, UsageErrors) {
    EXPECT_EQ(RunTool("layout --help").Status, 0);
    for (const char* arguments :
         {"layout --width -1 a", "layout --width x a", "layout --trim both a", "layout --align left a",
          "layout --rtl yes a", "layout --option Nope a", "layout --scale 0 a", "layout a b",
          "layout --each-line a", "layout --hit 5 a", "layout --hit 5,x a", "layout --region 1 a",
          "layout --region 1.5:2 a"})
        EXPECT_EQ(RunTool(arguments).Status, 2) << arguments;
    // A range's own bounds are values like any other: a box of no width wraps after every character.
    const auto narrow = RunTool("layout --width 0 --wrap", "ab");
    EXPECT_EQ(narrow.Status, 0);
    EXPECT_NE(narrow.Out.find("\nline 1\t"), std::string::npos) << narrow.Out;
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

TEST(ToolLayout, JustifiedRunsListTheirKashidas) {
    // "سلام سلام سلام" wrapped after its second word: the first line stretches each word after its seen
    // (indices 0 and 5); the last line does not stretch.
    const std::string text = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";
    const auto r =
        RunTool("layout --json --rtl on --wrap --width 75 --justify kashida", text + " " + text + " " + text);
    ASSERT_EQ(r.Status, 0);
    EXPECT_NE(r.Out.find("\"width\":75.00,\"height\":15.00,\"startIndex\":0"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("\"kashidas\":[{\"after\":0,\"width\":"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("{\"after\":5,\"width\":"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("\"kashidas\":[]}]}]}"), std::string::npos) << r.Out;
    // Without --justify the runs are listed as before.
    EXPECT_EQ(RunTool("layout --json --rtl on --wrap --width 75", text).Out.find("kashidas"),
              std::string::npos);
    EXPECT_EQ(RunTool("layout --justify both a").Status, 2);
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

TEST(ToolLayout, HitsAndRegions) {
    // "ab" then a Persian word in a left-to-right box: a point on the right of "a" is after it; the
    // range from "b" into the word is two rectangles; the caret after the word is its left edge.
    const auto r = RunTool("layout --json --hit 6,7 --hit 1,7 --hit 5,40 --region 1:3 --region 7:0",
                           "ab \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85");
    ASSERT_EQ(r.Status, 0);
    EXPECT_NE(r.Out.find(",\"hits\":[{\"x\":6.00,\"y\":7.00,\"index\":1},{\"x\":1.00,\"y\":7.00,\"index\":0},"
                         "{\"x\":5.00,\"y\":40.00,\"index\":-1}]"),
              std::string::npos)
        << r.Out;
    EXPECT_NE(r.Out.find(",\"regions\":[{\"start\":1,\"length\":3,\"rects\":[[7.35,0.00,18.79,15.00],[33.38,"
                         "0.00,43.43,15.00]]}"),
              std::string::npos)
        << r.Out;
    EXPECT_NE(r.Out.find("{\"start\":7,\"length\":0,\"rects\":[[18.79,0.00,18.79,15.00]]}]}\n"),
              std::string::npos)
        << r.Out;
    const auto plain = RunTool("layout --hit 6,7 --region 0:1", "ab");
    EXPECT_NE(plain.Out.find("hit 6.00,7.00\t1\nregion 0:1\t0.00,0.00,7.35,15.00\n"), std::string::npos)
        << plain.Out;
}

TEST(ToolView, WritesThePictureAndThePath) {
    EXPECT_EQ(RunTool("view --help").Status, 0);
    for (const char* arguments :
         {"view abc", "view --color red -o /tmp/x.png abc", "view --caret x -o /tmp/x.png a",
          "view --margin -3 -o /tmp/x.png a", "view --margin 1001 -o /tmp/x.png a"})
        EXPECT_EQ(RunTool(arguments).Status, 2) << arguments;
    EXPECT_EQ(RunTool("view -o /nonexistent/dir/x.png abc").Status, 1);
    const std::string png = ZarvelTest::TemporaryPath("view.png");
    const std::string svg = ZarvelTest::TemporaryPath("view.svg");
    const auto r = RunTool(
        "view --size 20 --margin 2 --scale 2 --selection 0:2 --caret 3 -o " + png + " --path " + svg, "abc");
    ASSERT_EQ(r.Status, 0) << r.Out;
    FMX::TBitmap picture;
    picture.LoadFromPNG(png);
    // The box of the text and the margins, at two pixels a unit.
    EXPECT_EQ(picture.Height(), (24 + 4) * 2);
    std::ifstream file(svg);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(
        text.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(picture.Width())),
        0u);
    EXPECT_NE(text.find("<path fill=\"black\" fill-rule=\"nonzero\" d=\"M"), std::string::npos);
    // No margin: the picture is the text's box alone.
    ASSERT_EQ(RunTool("view --size 20 --margin 0 -o " + png, "abc").Status, 0);
    picture.LoadFromPNG(png);
    EXPECT_EQ(picture.Height(), 24);
    std::filesystem::remove(png);
    std::filesystem::remove(svg);
}
