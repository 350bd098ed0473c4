// zarvel find from the outside: the lines found in a file and on standard input with their ranges,
// as JSON, grep's status when nothing is found, and queries and files it refuses.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using ZarvelTest::RunTool;

namespace {

const char* const Lines = "علي رفت\nكتاب‌ها و کتاب ها\nnothing here\nسال ۱۴۰۲\n";

} // namespace

TEST(ToolFind, LinesFoundWithTheirRanges) {
    const std::string file = ZarvelTest::TemporaryPath("find.txt");
    std::ofstream(file) << Lines;
    const auto plain = RunTool("find 'کتابها' " + file);
    EXPECT_EQ(plain.Status, 0);
    EXPECT_EQ(plain.Out, "2: [0,7] [10,7] كتاب‌ها و کتاب ها\n");
    const auto json = RunTool("find --json 'علی' " + file);
    EXPECT_EQ(json.Out, "{\"line\":1,\"text\":\"علي رفت\",\"matches\":[[0,3]]}\n");
    const auto input = RunTool("find --json 1402", Lines);
    EXPECT_EQ(input.Out, "{\"line\":4,\"text\":\"سال ۱۴۰۲\",\"matches\":[[4,4]]}\n");
    const auto none = RunTool("find zebra " + file);
    EXPECT_EQ(none.Status, 1);
    EXPECT_EQ(none.Out, "");
    std::filesystem::remove(file);
}

TEST(ToolFind, RefusedQueriesAndFiles) {
    for (const char* arguments : {"find", "find ''", "find 'َ'", "find a b c", "find --nope a"})
        EXPECT_EQ(RunTool(arguments).Status, 2) << arguments;
    EXPECT_EQ(RunTool("find a /no/such/file").Status, 1);
    EXPECT_EQ(RunTool("find a /").Status, 1);
}
