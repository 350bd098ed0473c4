// zarvel calendar from the outside: usage and input errors, the grid as JSON and as rows the user
// sees, the keys replayed in either direction, and the picture: the selected day at the right of a
// right-to-left grid and at the left of a left-to-right one.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

using ZarvelTest::RunTool;

TEST(ToolCalendar, UsageAndInputErrors) {
    EXPECT_EQ(RunTool("calendar --help").Status, 0);
    for (const char* arguments :
         {"calendar --digits roman", "calendar --nope", "calendar 1403", "calendar --keys Nope"})
        EXPECT_EQ(RunTool(arguments).Status, 2) << arguments;
    for (const char* arguments :
         {"calendar --calendar Mayan", "calendar --select 1403-13-01", "calendar --select 1404-12-30",
          "calendar --month 1403", "calendar --min 1403-12-10 --max 1403-12-01",
          "calendar --calendar Custom"}) {
        const auto r = RunTool(arguments);
        EXPECT_EQ(r.Status, 1) << arguments;
    }
}

TEST(ToolCalendar, TheGridAsJsonAndAsTheUserSeesIt) {
    const auto esfand = RunTool("calendar --json --select 1403-12-30 --today 1403-12-25");
    ASSERT_EQ(esfand.Status, 0);
    EXPECT_EQ(
        esfand.Out.rfind(
            R"({"calendar":"Jalali","year":1403,"month":12,"firstWeekday":"Saturday","weeks":[[)"
            R"({"day":27,"inMonth":false,"date":"1403-11-27","enabled":true,"weekend":false,"today":false},)",
            0),
        0u)
        << esfand.Out;
    for (const char* part :
         {R"({"day":30,"inMonth":true,"date":"1403-12-30","enabled":true,"weekend":false,"today":false})",
          R"({"day":25,"inMonth":true,"date":"1403-12-25","enabled":true,"weekend":false,"today":true})",
          R"({"day":3,"inMonth":true,"date":"1403-12-03","enabled":true,"weekend":true,"today":false})",
          R"("selected":"1403-12-30","gregorian":"2025-03-20","chosen":null,"cancelled":false})"})
        EXPECT_NE(esfand.Out.find(part), std::string::npos) << part << "\n" << esfand.Out;

    // Row by row as drawn: on a right-to-left form Saturday's column is the rightmost.
    const auto rows = RunTool("calendar --rtl-form --select 1404-01-01 --today 1404-01-13 --digits latin");
    ASSERT_EQ(rows.Status, 0);
    EXPECT_EQ(rows.Out, "فروردین 1404\n"
                        "  ج    پ    چ    س    د    ی    ش \n"
                        "[ 1] (30) (29) (28) (27) (26) (25)\n"
                        "  8    7    6    5    4    3    2 \n"
                        " 15   14  <13>  12   11   10    9 \n"
                        " 22   21   20   19   18   17   16 \n"
                        " 29   28   27   26   25   24   23 \n"
                        "( 5) ( 4) ( 3) ( 2) ( 1)  31   30 \n"
                        "selected: 1404-01-01 (gregorian 2025-03-21)\n");
}

TEST(ToolCalendar, KeysMoveAsTheGridIsDrawnWithinTheLimits) {
    struct TCase {
        const char* Arguments;
        const char* Selected;
    } cases[] = {
        {"--rtl-form --select 1403-12-30 --keys Left", R"("selected":"1404-01-01")"},
        {"--select 1403-12-30 --keys Left", R"("selected":"1403-12-29")"},
        {"--select 1403-12-30 --keys Ctrl+PageDown", R"("selected":"1404-12-29")"},
        {"--select 1403-12-20 --max 1403-12-25 --keys PageDown,Return",
         R"("selected":"1403-12-25","gregorian":"2025-03-15","chosen":"1403-12-25","cancelled":false)"},
        {"--calendar IslamicTabular --select 1446-09-01 --keys End,Escape",
         R"("selected":"1446-09-30","gregorian":"2025-03-30","chosen":null,"cancelled":true)"},
        {"--calendar Gregorian --select ٢٠٢٤-٠٢-٢٨ --keys Down", R"("selected":"2024-03-06")"},
    };
    for (const TCase& c : cases) {
        const auto r = RunTool(std::string("calendar --json ") + c.Arguments);
        ASSERT_EQ(r.Status, 0) << c.Arguments;
        EXPECT_NE(r.Out.find(c.Selected), std::string::npos) << c.Arguments << "\n" << r.Out;
    }
}

// The selected day is filled with the accent colour in the first weekday's column: the rightmost on a
// right-to-left form, the leftmost on a left-to-right one (Farvardin 1404's 2nd is a Saturday).
TEST(ToolCalendar, ThePictureIsMirroredOnARightToLeftForm) {
    for (const bool rtl : {true, false}) {
        const std::string png = ZarvelTest::TemporaryPath(rtl ? "calendar-rtl.png" : "calendar-ltr.png");
        const auto r = RunTool(std::string("calendar --select 1404-01-02 --today 1404-01-20 -o ") + png +
                               (rtl ? " --rtl-form" : ""));
        ASSERT_EQ(r.Status, 0);
        FMX::TBitmap picture;
        picture.LoadFromPNG(png);
        ASSERT_EQ(picture.Width(), 296);
        // The second week's row, near the left and the right edges of the grid.
        const int y = 8 + 4 + int(242 / 8.4 * (1.4 + 1 + 1.5));
        const auto accent = [&](int X) { return picture.Pixel(X, y) == 0xFF3A7BD5; };
        EXPECT_EQ(accent(8 + 4 + 8), !rtl) << "left column";
        EXPECT_EQ(accent(296 - 8 - 4 - 8), rtl) << "right column";
    }
}
