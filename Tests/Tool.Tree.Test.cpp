// zarvel tree from the outside: outlines that cannot be read, the items of the library's tree and of the
// framework's for a content 300 wide with an indent step of 19, a collapsed item, and pictures of both
// directions.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using ZarvelTest::RunTool;

TEST(ToolTree, BadOutlinesAndUsage) {
    EXPECT_EQ(RunTool("tree --help").Status, 0);
    for (const char* arguments : {"tree --width x", "tree --indent -1", "tree a b", "tree --collapse"})
        EXPECT_EQ(RunTool(arguments, "a\n").Status, 2) << arguments;
    for (const char* outline : {"a\n b\n", "a\n\tb\n", "a\n    b\n", "  a\n"})
        EXPECT_EQ(RunTool("tree", outline).Status, 1) << outline;
    EXPECT_EQ(RunTool("tree --collapse a/nothing", "a\n  b\n").Status, 1);
    EXPECT_EQ(RunTool("tree /nonexistent/outline.txt").Status, 1);
}

// Content width 300 and indent 19, with the framework's widths: the library's tree puts each item's
// right edge at the content's right less its level's indent, the framework's tree its left edge at
// the indent. A collapsed item's child keeps the framework's place.
TEST(ToolTree, ItemsOfBothTrees) {
    const std::string outline = "top\n  second\n    third\n\nnext\n";
    const auto rtl = RunTool("tree --json --rtl-form --width 302", outline);
    ASSERT_EQ(rtl.Status, 0);
    EXPECT_EQ(rtl.Out, "{\"contentWidth\":300,\"items\":["
                       "{\"text\":\"top\",\"level\":1,\"rect\":[0,0,300,20],\"shown\":true},"
                       "{\"text\":\"second\",\"level\":2,\"rect\":[0,20,281,40],\"shown\":true},"
                       "{\"text\":\"third\",\"level\":3,\"rect\":[0,40,262,60],\"shown\":true},"
                       "{\"text\":\"next\",\"level\":1,\"rect\":[0,60,300,80],\"shown\":true}]}\n");
    const auto ltr = RunTool("tree --json --width 302 --collapse top/second", outline);
    ASSERT_EQ(ltr.Status, 0);
    EXPECT_EQ(ltr.Out, "{\"contentWidth\":300,\"items\":["
                       "{\"text\":\"top\",\"level\":1,\"rect\":[0,0,300,20],\"shown\":true},"
                       "{\"text\":\"second\",\"level\":2,\"rect\":[19,20,300,40],\"shown\":true},"
                       "{\"text\":\"third\",\"level\":3,\"rect\":[38,40,300,60],\"shown\":false},"
                       "{\"text\":\"next\",\"level\":1,\"rect\":[0,40,300,60],\"shown\":true}]}\n");
    const auto collapsed = RunTool("tree --rtl-form --width 302 --indent 10 --collapse top/second", outline);
    EXPECT_EQ(collapsed.Out, "content width: 300\n"
                             "top: level 1, [0,0,300,20]\n"
                             "  second: level 2, [0,20,290,40]\n"
                             "    third: level 3, [20,40,300,60], hidden\n"
                             "next: level 1, [0,40,300,60]\n");
}

// Captions of the library's tree stand at the right, those of the framework's at the left.
TEST(ToolTree, PicturesOfBothDirections) {
    for (const bool rtl : {false, true}) {
        const std::filesystem::path png = ZarvelTest::TemporaryPath(rtl ? "tree-rtl.png" : "tree-ltr.png");
        const auto r =
            RunTool("tree -o " + png.string() + (rtl ? " --rtl-form" : ""),
                    "\xD8\xB3\xDB\x8C\xD8\xA8\n\xD9\xBE\xD8\xB1\xD8\xAA\xD9\x82\xD8\xA7\xD9\x84\n");
        ASSERT_EQ(r.Status, 0);
        FMX::TBitmap picture;
        picture.LoadFromPNG(png.string());
        ASSERT_EQ(picture.Width(), 316);
        const ZarvelTest::TInk ink = ZarvelTest::InkIn(picture, ZarvelTest::TInk{10, 10, 306, 40});
        ASSERT_GT(ink.Pixels, 30) << rtl;
        if (rtl)
            EXPECT_GT(ink.Left, 158);
        else
            EXPECT_LT(ink.Right, 158);
        std::filesystem::remove(png);
    }
}
