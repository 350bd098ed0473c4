// zarvel label from the outside: usage and input errors, the plain text and links of HTML, a click on a
// link where the output says it stands, a LibreOffice document in a right-to-left form, and the picture.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

using ZarvelTest::RunTool;

namespace {

const char* const TwoLinks = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 <A HREF=\"https://a.example/1\">one</A> and "
                             "<A HREF=\"https://b.example/2\">two</A>";

// The first rectangle of the Nth link (from 0) in the tool's JSON; empty when there is none.
struct TRect {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};
TRect FirstRect(const std::string& Json, size_t N) {
    size_t at = 0;
    for (size_t i = 0; i <= N; ++i) {
        at = Json.find("\"rects\":[[", at);
        if (at == std::string::npos) return {};
        at += 10;
    }
    TRect r;
    std::sscanf(Json.c_str() + at, "%lf,%lf,%lf,%lf", &r.Left, &r.Top, &r.Right, &r.Bottom);
    return r;
}

} // namespace

TEST(ToolLabel, UsageAndInputErrors) {
    EXPECT_EQ(RunTool("label --help").Status, 0);
    for (const char* arguments : {"label --from xml a", "label --align middle a", "label --click 1 a",
                                  "label --link-color blue a", "label --width 0 a", "label a b"})
        EXPECT_EQ(RunTool(arguments).Status, 2) << arguments;
    for (const char* input : {"<A HREF=\"u\">a", "<P"}) {
        const auto r = RunTool("label --from html", input);
        EXPECT_EQ(r.Status, 1) << input;
        EXPECT_EQ(r.Out, "") << input;
    }
    EXPECT_EQ(RunTool("label --from rtf", "rtf").Status, 1);
}

TEST(ToolLabel, LinksAndAClick) {
    const auto plain = RunTool("label --from html --autosize", TwoLinks);
    ASSERT_EQ(plain.Status, 0) << plain.Out;
    EXPECT_EQ(plain.Out.substr(0, plain.Out.find('\n')), "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 one and two");
    EXPECT_NE(plain.Out.find("hyperlink 0: start=5 length=3 target=\"https://a.example/1\" rects="),
              std::string::npos)
        << plain.Out;
    EXPECT_NE(plain.Out.find("hyperlink 1: start=13 length=3 target=\"https://b.example/2\""),
              std::string::npos);

    const auto json = RunTool("label --from html --json --autosize", TwoLinks);
    ASSERT_EQ(json.Status, 0);
    EXPECT_EQ(json.Out.rfind("\"clicked\":null}\n"), json.Out.size() - 16) << json.Out;
    // A click in the middle of the second link's first rectangle.
    const TRect second = FirstRect(json.Out, 1);
    ASSERT_GT(second.Right, second.Left);
    ASSERT_GT(second.Bottom, second.Top);
    const std::string at = std::to_string((second.Left + second.Right) / 2) + "," +
                           std::to_string((second.Top + second.Bottom) / 2);
    const auto clicked = RunTool("label --from html --json --autosize --click " + at, TwoLinks);
    EXPECT_NE(clicked.Out.find("\"clicked\":\"https://b.example/2\"}"), std::string::npos) << clicked.Out;
    const auto missed = RunTool("label --from html --autosize --click 1,30", TwoLinks);
    EXPECT_NE(missed.Out.find("clicked: none\n"), std::string::npos) << missed.Out;
}

// The Persian document LibreOffice wrote, in a right-to-left form: its link stands in the right part of
// the label, drawn in its colour in the picture.
TEST(ToolLabel, ALibreOfficeDocumentInARightToLeftForm) {
    const std::string png = ZarvelTest::TemporaryPath("label.png");
    const auto r =
        RunTool("label --from rtf --rtl-form --text-align trailing --wrap --width 400 --height 120 "
                "--link-color '#FFFF0000' --json -o " +
                png + " " + ZARVEL_TEST_DATA + "/libreoffice/persian.rtf");
    ASSERT_EQ(r.Status, 0) << r.Out;
    EXPECT_NE(r.Out.find("\"target\":\"https://example.org/fa\""), std::string::npos) << r.Out;
    EXPECT_GT(FirstRect(r.Out, 0).Left, 100);
    FMX::TBitmap picture;
    picture.LoadFromPNG(png);
    int red = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const FMX::TAlphaColor c = picture.Pixel(x, y);
            red += FMX::TAlphaColorRec::R(c) > 200 && FMX::TAlphaColorRec::G(c) < 80;
        }
    EXPECT_GT(red, 30);
    std::filesystem::remove(png);
}
