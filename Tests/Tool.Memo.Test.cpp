// zarvel memo from the outside: usage errors, the JSON object of a scripted memo with an undo, a file
// read as the memo's lines, and the picture.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using ZarvelTest::RunTool;

TEST(ToolMemo, UsageErrors) {
    EXPECT_EQ(RunTool("memo --help").Status, 0);
    for (const char* arguments :
         {"memo --height x a", "memo --align left a", "memo --keys wait:-1 a", "memo --keys press:a a",
          "memo --keys click:1:y a", "memo --keys F13 a", "memo a b"})
        EXPECT_EQ(RunTool(arguments).Status, 2) << arguments;
}

TEST(ToolMemo, AScriptedMemo) {
    const auto r = RunTool("memo --json --no-spelling --keys 'End,Return,type:abc,Ctrl+Z,type:x,Shift+Left'",
                           "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85\nhello");
    ASSERT_EQ(r.Status, 0) << r.Out;
    EXPECT_EQ(
        r.Out.find("{\"lines\":[\"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85\",\"x\",\"hello\"],\"caret\":{\"line\":1,"
                   "\"pos\":0,"),
        0u)
        << r.Out;
    EXPECT_NE(
        r.Out.find("\"selStart\":{\"line\":1,\"pos\":0},\"selEnd\":{\"line\":1,\"pos\":1},\"undoDepth\":2,"
                   "\"misspelled\":[],\"matches\":[]}"),
        std::string::npos)
        << r.Out;
}

// The find bar typed into with Arabic kaf, F3 to the next match; the JSON lists every match and the
// selection is the second. Visual arrows in a right-to-left memo and edit: six presses of Right from
// the left end stop where the eye goes, not where the text's order goes.
TEST(ToolMemo, FindAndVisualArrows) {
    const auto find =
        RunTool("memo --json --no-spelling --keys 'Ctrl+F,type:\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8,F3'",
                "\xDA\xA9\xD8\xAA\xD8\xA7\xD8\xA8\n\xDB\x8C\xDA\xA9 \xDA\xA9\xD8\xAA\xD8\xA7\xD8\xA8");
    ASSERT_EQ(find.Status, 0) << find.Out;
    EXPECT_NE(find.Out.find("\"selStart\":{\"line\":1,\"pos\":3},\"selEnd\":{\"line\":1,\"pos\":7},"),
              std::string::npos)
        << find.Out;
    EXPECT_NE(find.Out.find("\"matches\":[{\"line\":0,\"start\":0,\"length\":4},"
                            "{\"line\":1,\"start\":3,\"length\":4}]}"),
              std::string::npos)
        << find.Out;

    const std::string mixed = "\xDA\xA9\xD8\xAA\xD8\xA7\xD8\xA8 abc \xD8\xAF\xD9\x86\xDB\x8C\xD8\xA7";
    const std::string keys = " --keys End,Right,Right,Right,Right,Right,Right";
    const auto memo =
        RunTool("memo --json --no-spelling --rtl-form --align trailing --visual-arrows" + keys, mixed);
    EXPECT_NE(memo.Out.find("\"caret\":{\"line\":0,\"pos\":6,"), std::string::npos) << memo.Out;
    const auto edit = RunTool("edit --json --align trailing --visual-arrows" + keys, mixed);
    EXPECT_NE(edit.Out.find("\"caret\":6,"), std::string::npos) << edit.Out;
    const auto logical = RunTool("edit --json --align trailing" + keys, mixed);
    EXPECT_NE(logical.Out.find("\"caret\":7,"), std::string::npos) << logical.Out;
}

namespace {

// The column of Picture holding the tallest unbroken run of ink, with that run's rows: the caret's bar.
ZarvelTest::TInk TallestInkColumn(const FMX::TBitmap& Picture) {
    ZarvelTest::TInk best;
    for (int x = 0; x < Picture.Width(); ++x)
        for (int y = 0, run = 0; y <= Picture.Height(); ++y) {
            if (y < Picture.Height() && FMX::TAlphaColorRec::G(Picture.Pixel(x, y)) < 100) {
                ++run;
                continue;
            }
            if (run > best.Pixels) best = {x, y - run, x + 1, y, run};
            run = 0;
        }
    return best;
}

} // namespace

// A file with CRLF line ends drawn with the caret after its last character, in each alignment and with
// and without wrapping: on the picture the caret's bar stands just after the ink of its line and
// nothing is drawn beyond it there, a centred line stands in the middle, and the x the tool prints
// moves with the bar.
TEST(ToolMemo, TheCaretStandsAfterItsLineInEveryAlignment) {
    const std::filesystem::path text = ZarvelTest::TemporaryPath("memo.txt"),
                                png = ZarvelTest::TemporaryPath("memo.png");
    std::ofstream(text) << "one\r\ntwo\n";
    std::optional<float> offset;
    for (const char* arguments :
         {"--align leading", "--align center", "--align trailing", "--wrap --align leading",
          "--wrap --align center", "--wrap --align trailing"}) {
        SCOPED_TRACE(arguments);
        std::filesystem::remove(png);
        const auto r = RunTool(std::string("memo --no-spelling --keys Ctrl+End ") + arguments + " -o " +
                               png.string() + " " + text.string());
        ASSERT_EQ(r.Status, 0);
        ASSERT_EQ(r.Out.rfind("one\ntwo\ncaret: line 1, position 3 at (", 0), 0u) << r.Out;
        float x = 0, y = 0;
        ASSERT_EQ(std::sscanf(r.Out.c_str() + r.Out.find(" at (") + 5, "%f, %f", &x, &y), 2) << r.Out;
        FMX::TBitmap picture;
        picture.LoadFromPNG(png.string());
        const ZarvelTest::TInk bar = TallestInkColumn(picture);
        ASSERT_GE(bar.Pixels, 12) << "no caret on the picture";
        const ZarvelTest::TInk band{0, bar.Top, picture.Width(), bar.Bottom, 1};
        const ZarvelTest::TInk before =
            ZarvelTest::InkIn(picture, ZarvelTest::TInk{0, bar.Top, bar.Left, bar.Bottom, 1});
        const ZarvelTest::TInk after =
            ZarvelTest::InkIn(picture, ZarvelTest::TInk{bar.Right, bar.Top, band.Right, bar.Bottom, 1});
        ASSERT_FALSE(before.Empty());
        EXPECT_TRUE(after.Empty()) << "ink from x " << after.Left;
        EXPECT_LE(bar.Left - before.Right, 3)
            << "the text ends at " << before.Right << ", the caret at " << bar.Left;
        EXPECT_GE(bar.Left - before.Right, 0);
        if (std::string(arguments).find("center") != std::string::npos) {
            EXPECT_NEAR((before.Left + bar.Left) / 2.0, picture.Width() / 2.0, 3);
        }
        if (!offset) offset = float(bar.Left) - x;
        EXPECT_NEAR(float(bar.Left) - x, *offset, 1) << "the printed x does not follow the caret";
    }
    std::filesystem::remove(png);
    std::filesystem::remove(text);
}

// The misspelled words of every line in the JSON, Hebrew ones among them.
TEST(ToolMemo, MisspelledWords) {
    // یک کتابخانهه سه / hello wrold log.txt / שלוםם
    const auto r =
        RunTool("memo --json",
                "\xDB\x8C\xDA\xA9 \xDA\xA9\xD8\xAA\xD8\xA7\xD8\xA8\xD8\xAE\xD8\xA7\xD9\x86\xD9\x87\xD9\x87 "
                "\xD8\xB3\xD9\x87\nhello wrold log.txt\n\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\xD7\x9D");
    ASSERT_EQ(r.Status, 0) << r.Out;
    EXPECT_NE(
        r.Out.find(
            "\"misspelled\":[{\"line\":0,\"start\":3,\"length\":9},{\"line\":1,\"start\":6,\"length\":5},"
            "{\"line\":2,\"start\":0,\"length\":5}],\"matches\":[]}"),
        std::string::npos)
        << r.Out;
}
