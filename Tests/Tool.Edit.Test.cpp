// zarvel edit from the outside: usage errors in options and key scripts, the JSON object of a scripted
// edit with a second caret at a direction boundary, and the picture.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using ZarvelTest::RunTool;

TEST(ToolEdit, UsageErrors) {
    EXPECT_EQ(RunTool("edit --help").Status, 0);
    for (const char* arguments :
         {"edit --width x a", "edit --align left a", "edit --flasher twice a", "edit --keys Ctrl+Nope a",
          "edit --keys Left+Ctrl a", "edit --keys click:x a", "edit --scale 0 -o x.png a", "edit a b"})
        EXPECT_EQ(RunTool(arguments).Status, 2) << arguments;
}

TEST(ToolEdit, AScriptedEdit) {
    // Typed into a right-to-left edit: Persian, then English after a comma and a space; the caret
    // between the space and the Latin word, whose boxes do not touch, has a second caret in double
    // mode.
    const auto r = RunTool("edit --json --align trailing --flasher double --keys "
                           "'End,type:\\, world,Home,Left,Left,Left,Left,Left,Left'",
                           "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85");
    ASSERT_EQ(r.Status, 0) << r.Out;
    EXPECT_EQ(r.Out.find("{\"text\":\"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85, world\",\"caret\":6,"), 0u) << r.Out;
    EXPECT_NE(r.Out.find("\"secondCaretX\":"), std::string::npos);
    EXPECT_EQ(r.Out.find("\"secondCaretX\":null"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("\"selStart\":6,\"selLength\":0,\"firstVisibleChar\":1,\"rightToLeft\":true,"
                         "\"misspelled\":[]}"),
              std::string::npos)
        << r.Out;

    const auto plain = RunTool("edit --keys End,Shift+Home,Backspace,type:hi", "abc");
    EXPECT_EQ(plain.Out, "text: hi\ncaret: 2 at x 14.94\nselection: start 2, length 0\n"
                         "first visible character: 1\ndirection: left to right\n");
}

// A right-to-left edit drawn at twice the scale: its text stands at the right, none of it in the left
// half.
TEST(ToolEdit, ThePicture) {
    const std::filesystem::path png = ZarvelTest::TemporaryPath("edit.png");
    std::filesystem::remove(png);
    const auto r =
        RunTool("edit --align trailing --scale 2 -o " + png.string(), "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85");
    ASSERT_EQ(r.Status, 0);
    FMX::TBitmap picture;
    picture.LoadFromPNG(png.string());
    // The edit's 200 units and the margins around them, at two pixels a unit.
    EXPECT_GE(picture.Width(), 400);
    const ZarvelTest::TInk ink = ZarvelTest::InkIn(picture);
    ASSERT_GT(ink.Pixels, 200) << "no text on the picture";
    EXPECT_GT(ink.Left, picture.Width() / 2);
    std::filesystem::remove(png);
}

// The misspelled words in the JSON: file names, URLs, e-mail addresses and words holding digits are not
// checked; common Persian words the system's dictionary lacks are right.
TEST(ToolEdit, MisspelledWords) {
    const struct {
        const char* Text;
        const char* Misspelled;
    } cases[] = {
        {"see report-2024.pdf and wrold at www.zarvel.org or info@zarvel.org",
         "[{\"line\":0,\"start\":24,\"length\":5}]"},
        {"\xDB\x8C\xDA\xA9 \xDA\xA9\xD8\xAA\xD8\xA7\xD8\xA8\xD8\xAE\xD8\xA7\xD9\x86\xD9\x87\xD9\x87 "
         "\xD8\xB3\xD9\x87", // یک کتابخانهه سه
         "[{\"line\":0,\"start\":3,\"length\":9}]"},
    };
    for (const auto& c : cases) {
        const auto r = RunTool("edit --json", c.Text);
        ASSERT_EQ(r.Status, 0) << r.Out;
        EXPECT_NE(r.Out.find(std::string("\"misspelled\":") + c.Misspelled + "}"), std::string::npos)
            << r.Out;
    }
}
