// zarvel tabs from the outside: usage errors, a scripted run on a right-to-left form (two new tabs and
// the active tab closed, with the events in order), the minimum number of tabs, and pictures of both
// directions.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using ZarvelTest::RunTool;

namespace {

// The four numbers after the Nth occurrence of Key ("\"closeButton\":[") in Out.
std::vector<float> RectAfter(const std::string& Out, const std::string& Key, int N) {
    size_t at = 0;
    for (int i = 0; i <= N; ++i) {
        at = Out.find(Key, at);
        if (at == std::string::npos) return {};
        at += Key.size();
    }
    std::vector<float> numbers;
    const char* p = Out.c_str() + at;
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        numbers.push_back(std::strtof(p, &end));
        p = end + 1;
    }
    return numbers;
}

} // namespace

TEST(ToolTabs, UsageErrors) {
    EXPECT_EQ(RunTool("tabs --help").Status, 0);
    for (const char* arguments :
         {"tabs", "tabs --tabs A --width x", "tabs --tabs A --click 5", "tabs --tabs A --click x,1",
          "tabs --tabs A --click 1,", "tabs --tabs A --min-tab 1.5", "tabs --tabs A B",
          "tabs --tabs A --keys Ctrl+Nope"})
        EXPECT_EQ(RunTool(arguments).Status, 2) << arguments;
}

// Two clicks on the new-tab button, then the active first tab's close button: the new tabs are numbered
// 1 and 2 and stand left of the others, the old second tab is active, and the events come in order.
TEST(ToolTabs, ClicksOnARightToLeftForm) {
    const std::string options = "tabs --tabs 'A,B,C' --rtl-form --show-buttons --json";
    const auto before = RunTool(options);
    ASSERT_EQ(before.Status, 0);
    EXPECT_EQ(before.Out.find("{\"bar\":[0,0,400,26],\"tabs\":[{\"text\":\"A\",\"rect\":["), 0u)
        << before.Out;
    EXPECT_NE(before.Out.find(",400,26],\"closeButton\":["), std::string::npos)
        << "the first tab at the right end";
    EXPECT_NE(before.Out.find(
                  "\"active\":0,\"newTabButton\":[2,2.50,23,23.50],\"scrollButtons\":[],\"events\":[]}"),
              std::string::npos)
        << before.Out;
    const std::vector<float> close = RectAfter(before.Out, "\"closeButton\":[", 0);
    ASSERT_EQ(close.size(), 4u);
    const std::string at =
        std::to_string(int((close[0] + close[2]) / 2)) + "," + std::to_string(int((close[1] + close[3]) / 2));

    const auto after = RunTool(options + " --click 12,12 --click 12,12 --click " + at);
    ASSERT_EQ(after.Status, 0);
    const std::string page = "\xD8\xB5\xD9\x81\xD8\xAD\xD9\x87 "; // صفحه
    EXPECT_NE(after.Out.find("\"active\":0,"), std::string::npos) << after.Out;
    EXPECT_NE(after.Out.find(
                  "\"events\":[{\"event\":\"NewTabButtonClick\"},{\"event\":\"NewTab\",\"tab\":\"" + page +
                  "1\"},{\"event\":\"NewTabButtonClick\"},{\"event\":\"NewTab\",\"tab\":\"" + page +
                  "2\"},{\"event\":\"CloseTabButtonClick\",\"tab\":\"A\"},{\"event\":\"RemoveTabItem\","
                  "\"tab\":\"A\"}]}"),
              std::string::npos)
        << after.Out;
    EXPECT_EQ(after.Out.find("{\"bar\":[0,0,400,26],\"tabs\":[{\"text\":\"B\",\"rect\":["), 0u) << after.Out;
    EXPECT_NE(after.Out.find(",400,26],\"closeButton\""), std::string::npos) << "B at the right end now";
    // The newest tab stands furthest left.
    EXPECT_GT(RectAfter(after.Out, "\"rect\":[", 2)[0], RectAfter(after.Out, "\"rect\":[", 3)[0]);
}

TEST(ToolTabs, AtMostMinTabTabsStay) {
    const auto r = RunTool("tabs --tabs One --min-tab 1 --click 9,9");
    ASSERT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out.find("bar: [0,0,400,26]\ntab 0 \"One\": [0,0,"), 0u) << r.Out;
    EXPECT_NE(
        r.Out.find(",26], close button [2,2,17,17], active\nnew-tab button: none\nscroll buttons: none\n"),
        std::string::npos)
        << r.Out;
    EXPECT_EQ(r.Out.find("event:"), std::string::npos) << r.Out;
    const auto closed = RunTool("tabs --tabs One --click 9,9");
    EXPECT_EQ(closed.Out, "bar: [0,0,400,26]\nnew-tab button: none\nscroll buttons: none\n"
                          "event: CloseTabButtonClick One\nevent: RemoveTabItem One\n");
}

// The headers' ink stands in the right half of the bar on a right-to-left form, in the left half else.
TEST(ToolTabs, PicturesOfBothDirections) {
    for (const bool rtl : {false, true}) {
        const std::filesystem::path png = ZarvelTest::TemporaryPath(rtl ? "tabs-rtl.png" : "tabs-ltr.png");
        const auto r = RunTool(std::string("tabs --tabs '\xDB\x8C\xDA\xA9,\xD8\xAF\xD9\x88,three' -o ") +
                               png.string() + (rtl ? " --rtl-form" : ""));
        ASSERT_EQ(r.Status, 0);
        FMX::TBitmap picture;
        picture.LoadFromPNG(png.string());
        ASSERT_EQ(picture.Width(), 416);
        const ZarvelTest::TInk ink = ZarvelTest::InkIn(picture, ZarvelTest::TInk{9, 9, 407, 33});
        ASSERT_GT(ink.Pixels, 50) << rtl;
        if (rtl)
            EXPECT_GT(ink.Left, 208);
        else
            EXPECT_LT(ink.Right, 208);
        std::filesystem::remove(png);
    }
}
