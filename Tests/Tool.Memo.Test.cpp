// zarvel memo from the outside: usage errors, the JSON object of a scripted memo with an undo, a file
// read as the memo's lines, and the picture.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using ZarvelTest::RunTool;

TEST(ToolMemo, UsageErrors) {
    EXPECT_EQ(RunTool("memo --help").Status, 0);
    for (const char* arguments : {"memo --height x a", "memo --align left a", "memo --keys wait:-1 a",
                                  "memo --keys press:a a", "memo --keys click:1:y a", "memo a b"})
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
        r.Out.find("\"selStart\":{\"line\":1,\"pos\":0},\"selEnd\":{\"line\":1,\"pos\":1},\"undoDepth\":2}"),
        std::string::npos)
        << r.Out;
}

TEST(ToolMemo, AFileAndThePicture) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::filesystem::path text = dir / "zarvel-memo-test.txt", png = dir / "zarvel-memo-test.png";
    std::ofstream(text) << "one\r\ntwo\n";
    std::filesystem::remove(png);
    const auto r =
        RunTool("memo --wrap --align center --keys Ctrl+End -o " + png.string() + " " + text.string());
    ASSERT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "one\ntwo\ncaret: line 1, position 3 at (" + r.Out.substr(r.Out.find(" at (") + 5));
    EXPECT_GT(std::filesystem::file_size(png), 200u);
    std::filesystem::remove(png);
    std::filesystem::remove(text);
}
