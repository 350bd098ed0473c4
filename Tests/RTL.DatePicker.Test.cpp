// The date picker: every month of Jalali 1300–1500 and Hijri 1400–1500 laid out as its calculator says,
// a custom calendar's months alike; the key table in both directions and the moves across leap days,
// month and year ends; the limits; the weekend and digits by calendar; the mouse on days and on the
// header's arrows, mirrored on a right-to-left form; and the date edit: typed dates in any digits, an
// invalid text kept with a red frame and given up with Escape, and the view dropped down and chosen from.
#include "KeyScript.h"
#include "TestSupport.h"

#include "FMX.Forms.h"
#include "RTL.Date.Custom.h"
#include "RTL.DatePicker.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Zarvel;
using FMX::TShiftStateItem;
using ZarvelTest::U;

namespace {

using TCommand = TCalendarCommand;

struct TViewRig {
    explicit TViewRig(const Sys::string& Calendar = u"Jalali", bool RightToLeft = true) {
        Form.BiDiMode = RightToLeft ? FMX::TBiDiMode::bdRightToLeft : FMX::TBiDiMode::bdLeftToRight;
        Form.SetSize(300, 270);
        View = Form.AddObject(std::make_unique<TRTLCalendarView>(Calendar));
        View->SetBounds({10, 10, 290, 260});
        View->SetFocus();
    }
    TDateTime Day(uint16_t Year, uint16_t Month, uint16_t Day) {
        return View->Calendar().EncodeDate(Year, Month, Day);
    }
    void Keys(const std::string& Script) {
        ZarvelTool::ReplayKeyScript(Form, ZarvelTool::ParseKeyScript(Script), {10, 10}, 0);
    }
    void Click(FMX::TRectF R) {
        const float x = 10 + (R.Left + R.Right) / 2, y = 10 + (R.Top + R.Bottom) / 2;
        Form.MouseDown(FMX::TMouseButton::mbLeft, {}, x, y);
        Form.MouseUp(FMX::TMouseButton::mbLeft, {}, x, y);
    }

    FMX::TCommonCustomForm Form;
    TRTLCalendarView* View = nullptr;
};

// Checks the month shown against the calculator: as many days as it gives, in order from the column of
// the first day's weekday, every cell's date numbered as the calculator numbers it and in the column of
// its weekday.
void ExpectMonthAsTheCalculatorSays(const TRTLCalendarView& View) {
    TRTLCalendarCalc& calc = View.Calendar();
    const uint16_t year = View.Year(), month = View.Month();
    const TRTLCalendarView::TGrid grid = View.Grid();
    const TDateTime first = calc.EncodeDate(year, month, 1);
    const int32_t column = TDayOfWeekHelper::Diff(View.ColumnDay(0), calc.DayOfTheWeek(first));
    int32_t inMonth = 0;
    for (int32_t i = 0; i < TRTLCalendarView::CellCount; ++i) {
        const TCalendarCell& cell = grid[size_t(i)];
        ASSERT_EQ(cell.Date, first - column + i) << year << "/" << month << " cell " << i;
        ASSERT_EQ(calc.DayOfTheWeek(cell.Date), View.ColumnDay(i % 7))
            << year << "/" << month << " cell " << i;
        ASSERT_EQ(calc.EncodeDate(cell.Year, cell.Month, cell.Day), cell.Date) << year << "/" << month;
        if (cell.InMonth) {
            ASSERT_EQ(cell.Day, ++inMonth) << year << "/" << month;
        }
    }
    ASSERT_EQ(inMonth, calc.DaysInAMonth(year, month)) << year << "/" << month;
    ASSERT_TRUE(grid[size_t(column)].InMonth && grid[size_t(column)].Day == 1) << year << "/" << month;
}

TEST(CalendarView, EveryMonthOfJalali1300To1500AndHijri1400To1500IsTheCalculators) {
    struct TCase {
        const char16_t* Calendar;
        uint16_t First, Last;
    } cases[] = {{u"Jalali", 1300, 1500}, {u"IslamicTabular", 1400, 1500}};
    for (const TCase& c : cases) {
        TViewRig rig(c.Calendar);
        for (uint16_t year = c.First; year <= c.Last; ++year)
            for (uint16_t month = 1; month <= 12; ++month) {
                rig.View->ShowMonth(year, month);
                ExpectMonthAsTheCalculatorSays(*rig.View);
                if (HasFatalFailure()) return;
            }
    }
}

// A calendar of the application: twelve months of 29 and 30 days in turn, day 0 the first of 1400.
std::unique_ptr<TRTLCalendarCalc> LunarLikeCalendar() {
    constexpr uint16_t epoch = 1400;
    std::unique_ptr<TRTLCalendarCalc> made = TRTLCustomDateCalendarCalc::Create();
    auto& calc = static_cast<TRTLCustomDateCalendarCalc&>(*made);
    calc.SetOnDaysInAMonth(
        [](uint16_t, uint16_t Month, uint16_t& Total) { Total = uint16_t(29 + Month % 2); });
    calc.SetOnDaysInAYear([](uint16_t, uint16_t& Total) { Total = 354; });
    calc.SetOnLeapYearQuery([](uint16_t, bool& Leap) { Leap = false; });
    calc.SetOnTryEncodeDateDay([](uint16_t Year, uint16_t Day, TDateTime& Value, bool& Succeed) {
        Succeed = Year >= epoch && Day >= 1 && Day <= 354;
        if (Succeed) Value = (Year - epoch) * 354.0 + Day - 1;
    });
    calc.SetOnDecodeDateDay([](TDateTime Value, uint16_t& Year, uint16_t& Day) {
        const auto day = int32_t(std::floor(Value));
        Year = uint16_t(epoch + day / 354);
        Day = uint16_t(day % 354 + 1);
    });
    return made;
}

TEST(CalendarView, ACustomCalendarsMonthsComeFromItsRules) {
    TViewRig rig;
    rig.View->SetCalendar(LunarLikeCalendar());
    for (uint16_t month = 1; month <= 12; ++month) {
        rig.View->ShowMonth(1500, month);
        ExpectMonthAsTheCalculatorSays(*rig.View);
    }
    rig.View->SetDate(rig.Day(1500, 1, 30));
    EXPECT_TRUE(rig.View->Execute(TCommand::NextDay));
    EXPECT_EQ(rig.View->Date(), rig.Day(1500, 2, 1));
    EXPECT_TRUE(rig.View->Execute(TCommand::MonthEnd));
    EXPECT_EQ(rig.View->Date(), rig.Day(1500, 2, 29));
}

TEST(CalendarView, MonthsStartInTheColumnOfTheirWeekdayFromTheCalendarsFirstWeekday) {
    struct TCase {
        const char16_t* Calendar;
        uint16_t Year, Month;
        TDayOfWeek FirstWeekday;
        int32_t FirstColumn, Days;
    } cases[] = {
        {u"Jalali", 1403, 12, TDayOfWeek::Saturday, 4, 30}, // Esfand of a leap year: a Wednesday, 30 days
        {u"Jalali", 1404, 1, TDayOfWeek::Saturday, 6, 31},  // Farvardin 1404 opens on a Friday
        {u"Jalali", 1404, 12, TDayOfWeek::Saturday, 6, 29}, // Esfand of a common year
        {u"IslamicTabular", 1446, 9, TDayOfWeek::Saturday, 0, 30}, // Ramadan 1446 opens on a Saturday
        {u"Gregorian", 2024, 2, TDayOfWeek::Monday, 3, 29},        // February of a leap year: a Thursday
    };
    for (const TCase& c : cases) {
        TViewRig rig(c.Calendar);
        rig.View->ShowMonth(c.Year, c.Month);
        EXPECT_EQ(rig.View->ColumnDay(0), c.FirstWeekday) << c.Year << "/" << c.Month;
        const TRTLCalendarView::TGrid grid = rig.View->Grid();
        EXPECT_TRUE(grid[size_t(c.FirstColumn)].InMonth && grid[size_t(c.FirstColumn)].Day == 1)
            << c.Year << "/" << c.Month;
        int32_t days = 0;
        for (const TCalendarCell& cell : grid) days += cell.InMonth;
        EXPECT_EQ(days, c.Days) << c.Year << "/" << c.Month;
    }
}

TEST(CalendarView, TheKeyTableMovesAsTheGridIsDrawn) {
    struct TCase {
        uint16_t Key;
        FMX::TShiftState Shift;
        TCommand RightToLeft, LeftToRight;
    } cases[] = {
        {FMX::vk::Left, {}, TCommand::NextDay, TCommand::PriorDay},
        {FMX::vk::Right, {}, TCommand::PriorDay, TCommand::NextDay},
        {FMX::vk::Up, {}, TCommand::PriorWeek, TCommand::PriorWeek},
        {FMX::vk::Down, {}, TCommand::NextWeek, TCommand::NextWeek},
        {FMX::vk::Prior, {}, TCommand::PriorMonth, TCommand::PriorMonth},
        {FMX::vk::Next, {}, TCommand::NextMonth, TCommand::NextMonth},
        {FMX::vk::Prior, {TShiftStateItem::ssCtrl}, TCommand::PriorYear, TCommand::PriorYear},
        {FMX::vk::Next, {TShiftStateItem::ssCtrl}, TCommand::NextYear, TCommand::NextYear},
        {FMX::vk::Home, {}, TCommand::MonthStart, TCommand::MonthStart},
        {FMX::vk::End, {}, TCommand::MonthEnd, TCommand::MonthEnd},
        {FMX::vk::Return, {}, TCommand::Choose, TCommand::Choose},
        {FMX::vk::Escape, {}, TCommand::Cancel, TCommand::Cancel},
        // Alt+Down belongs to the date edit; Shift and letters to no one here.
        {FMX::vk::Down, {TShiftStateItem::ssAlt}, TCommand::None, TCommand::None},
        {FMX::vk::Left, {TShiftStateItem::ssShift}, TCommand::None, TCommand::None},
        {FMX::vk::Tab, {}, TCommand::None, TCommand::None},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(CalendarCommandOfKey(c.Key, c.Shift, true), c.RightToLeft) << "key " << c.Key;
        EXPECT_EQ(CalendarCommandOfKey(c.Key, c.Shift, false), c.LeftToRight) << "key " << c.Key;
    }
}

TEST(CalendarView, KeysMoveAcrossLeapDaysAndTheEndsOfMonthsAndYears) {
    struct TCase {
        bool RightToLeft;
        uint16_t Year, Month, Day;
        const char* Keys;
        uint16_t ToYear, ToMonth, ToDay;
    } cases[] = {
        {true, 1403, 12, 30, "Left", 1404, 1, 1},    // from the leap day into the new year
        {false, 1403, 12, 30, "Left", 1403, 12, 29}, // the same key on a left-to-right form
        {true, 1404, 1, 1, "Right", 1403, 12, 30},
        {true, 1403, 12, 30, "Down", 1404, 1, 7},
        {true, 1403, 11, 30, "PageDown", 1403, 12, 30},      // Bahman 30 to the leap Esfand's 30
        {true, 1404, 11, 30, "PageDown", 1404, 12, 29},      // a common Esfand has 29
        {true, 1403, 12, 30, "Ctrl+PageDown", 1404, 12, 29}, // a year on, no 30th of Esfand
        {true, 1403, 1, 31, "Ctrl+PageUp", 1402, 1, 31},
        {true, 1403, 1, 31, "PageUp", 1402, 12, 29},
        {true, 1403, 12, 15, "End", 1403, 12, 30},
        {true, 1403, 12, 15, "Home", 1403, 12, 1},
        {true, 1403, 12, 15, "Up,Up,Up", 1403, 11, 24},
    };
    for (const TCase& c : cases) {
        TViewRig rig(u"Jalali", c.RightToLeft);
        rig.View->SetDate(rig.Day(c.Year, c.Month, c.Day));
        int32_t changes = 0;
        rig.View->OnChange = [&](TRTLCalendarView&) { ++changes; };
        rig.Keys(c.Keys);
        EXPECT_EQ(rig.View->Date(), rig.Day(c.ToYear, c.ToMonth, c.ToDay)) << c.Keys << " from " << c.Day;
        EXPECT_EQ(rig.View->Year(), c.ToYear) << "the month shown follows the selection";
        EXPECT_EQ(rig.View->Month(), c.ToMonth) << "the month shown follows the selection";
        EXPECT_GT(changes, 0) << c.Keys;
    }
}

TEST(CalendarView, TheSelectionStaysWithinTheLimitsAndTheCalendarsYears) {
    TViewRig rig;
    const TDateTime min = rig.Day(1403, 12, 10), max = rig.Day(1404, 1, 5);
    rig.View->SetLimits(min, max);
    rig.View->SetDate(rig.Day(1403, 1, 1));
    EXPECT_EQ(rig.View->Date(), min) << "a date before the minimum is clamped";
    struct TCase {
        const char* Keys;
        TDateTime To;
    } cases[] = {
        {"Right", min},         // the day before the minimum cannot be reached
        {"PageUp", min},        // nor the month before
        {"Ctrl+PageDown", max}, // a year on stops at the maximum
        {"Left,Left", max},
        {"Home", rig.Day(1404, 1, 1)},
        {"Right,Right,Right,Right,Up,Up,Up", min}, // a week before the minimum stops at it
    };
    for (const TCase& c : cases) {
        rig.Keys(c.Keys);
        EXPECT_EQ(rig.View->Date(), c.To) << c.Keys;
    }
    rig.View->ShowMonth(1403, 12);
    for (const TCalendarCell& cell : rig.View->Grid())
        EXPECT_EQ(cell.Enabled, cell.Date >= min && cell.Date <= max) << cell.Day;
    // A click on a day that cannot be chosen does nothing.
    bool chosen = false;
    rig.View->OnChoose = [&](TRTLCalendarView&) { chosen = true; };
    rig.View->SetDate(min);
    rig.Click(rig.View->CellRect(0, 0));
    EXPECT_FALSE(chosen);
    EXPECT_EQ(rig.View->Date(), min);
    EXPECT_THROW(rig.View->SetLimits(max, min), Sys::EArgumentException);

    // Where the calendar itself begins, a step back goes nowhere.
    TViewRig hijri(u"IslamicTabular");
    hijri.View->SetDate(hijri.Day(1, 1, 1));
    for (const TCommand command :
         {TCommand::PriorDay, TCommand::PriorWeek, TCommand::PriorMonth, TCommand::PriorYear})
        EXPECT_FALSE(hijri.View->Execute(command));
    EXPECT_EQ(hijri.View->Date(), hijri.Day(1, 1, 1));
    const TCalendarCell before = hijri.View->Grid()[0];
    EXPECT_FALSE(before.Enabled) << "the days before the calendar's first cannot be chosen";
    EXPECT_EQ(before.Day, 0) << "nor numbered";
    EXPECT_THROW(hijri.View->ShowMonth(1, 13), Sys::EArgumentOutOfRangeException);
    EXPECT_THROW(TRTLCalendarView(u"Mayan"), Sys::EArgumentException);
}

TEST(CalendarView, TheWeekendAndTheDigitsFollowTheCalendar) {
    struct TCase {
        const char16_t* Calendar;
        TDaysSet Weekend;
        const char* Twelve;
    } cases[] = {
        {u"Jalali", {TDayOfWeek::Friday}, "۱۲"},
        {u"IslamicTabular", {TDayOfWeek::Friday}, "١٢"},
        {u"Gregorian", {TDayOfWeek::Saturday, TDayOfWeek::Sunday}, "12"},
    };
    for (const TCase& c : cases) {
        TViewRig rig(c.Calendar);
        EXPECT_EQ(rig.View->Weekend(), c.Weekend) << Sys::StringToUtf8(c.Calendar);
        TCalendarCell twelve;
        twelve.Date = rig.Day(1420, 1, 12);
        EXPECT_EQ(rig.View->DayText(twelve), U(c.Twelve)) << Sys::StringToUtf8(c.Calendar);
        for (const TCalendarCell& cell : rig.View->Grid())
            EXPECT_EQ(cell.Weekend, c.Weekend.Contains(rig.View->Calendar().DayOfTheWeek(cell.Date)));
    }
    TViewRig rig;
    TCalendarCell twelve;
    twelve.Date = rig.Day(1403, 1, 12);
    for (const auto& [digits, text] : {std::pair{TCalendarDigits::Latin, "12"},
                                       {TCalendarDigits::Arabic, "١٢"},
                                       {TCalendarDigits::Persian, "۱۲"}}) {
        rig.View->SetDigits(digits);
        EXPECT_EQ(rig.View->DayText(twelve), U(text));
    }
    // Drawing in its own digits leaves the process-wide setting as it was.
    const auto setting = TRTLGlobalSettings::ArabicDigitType;
    FMX::TBitmap bitmap(300, 270);
    rig.Form.PaintTo(bitmap);
    EXPECT_EQ(TRTLGlobalSettings::ArabicDigitType, setting);
    rig.View->SetDate(rig.Day(1403, 12, 1));
    EXPECT_EQ(rig.View->HeaderText(), U("اسفند ۱۴۰۳"));
}

TEST(CalendarView, TheMouseChoosesADayAndTheHeadersArrowsChangeTheMonthMirroredOnARightToLeftForm) {
    for (const bool rtl : {true, false}) {
        TViewRig rig(u"Jalali", rtl);
        rig.View->SetDate(rig.Day(1403, 12, 30));
        // The earlier month's arrow stands at the start edge.
        const FMX::TRectF prior = rig.View->PriorButtonRect(), next = rig.View->NextButtonRect();
        EXPECT_EQ(prior.Left > next.Left, rtl);
        // So does the first weekday's column.
        EXPECT_EQ(rig.View->CellRect(0, 0).Left > rig.View->CellRect(0, 6).Left, rtl);
        rig.Click(prior);
        EXPECT_EQ(rig.View->Date(), rig.Day(1403, 11, 30));
        rig.Click(next);
        rig.Click(next);
        EXPECT_EQ(rig.View->Date(), rig.Day(1404, 1, 30));
        std::optional<TDateTime> chosen;
        rig.View->OnChoose = [&](TRTLCalendarView& Sender) { chosen = Sender.Date(); };
        // The first cell of the second week: in Farvardin 1404, which opens on a Friday, the 2nd.
        rig.Click(rig.View->CellRect(1, 0));
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(*chosen, rig.Day(1404, 1, 2));
        EXPECT_EQ(rig.View->CellAt({-5, -5}), -1);
    }
}

struct TDateEditRig {
    explicit TDateEditRig(const Sys::string& Calendar = u"Jalali") {
        Form.BiDiMode = FMX::TBiDiMode::bdRightToLeft;
        Form.SetSize(320, 320);
        Edit = Form.AddObject(std::make_unique<TRTLDateEdit>(Calendar));
        Edit->SetBounds({100, 10, 300, 36});
        Edit->OnChange = [this](TRTLDateEdit&, TDateTime Date) { Changes.push_back(Date); };
        Edit->SetFocus();
    }
    TDateTime Day(uint16_t Year, uint16_t Month, uint16_t Day) {
        return Edit->View().Calendar().EncodeDate(Year, Month, Day);
    }
    void Keys(const std::string& Script) {
        ZarvelTool::ReplayKeyScript(Form, ZarvelTool::ParseKeyScript(Script), {100, 10}, 13);
    }
    // The colour of the edit's frame as its style draws it.
    FMX::TAlphaColor Frame() const {
        return dynamic_cast<FMX::TRectangle&>(*Edit->Presentation()->FindStyleResource("background"))
            .StrokeBrush.Color;
    }

    FMX::TCommonCustomForm Form;
    TRTLDateEdit* Edit = nullptr;
    std::vector<TDateTime> Changes;
};

TEST(DateEdit, TypedTextIsReadWithTheCalendarsParserInAnyDigits) {
    struct TCase {
        const char* Text;
        bool Valid;
        uint16_t Year, Month, Day;
    } cases[] = {
        {"03/12/30", true, 1403, 12, 30}, // the Jalali short format, yy/m/d
        {"۰۳/۱۲/۳۰", true, 1403, 12, 30}, // Persian digits
        {"٠٤/١/٥", true, 1404, 1, 5},     // Arabic-Indic digits
        {"04/12/30", false, 0, 0, 0},     // no 30th of Esfand in 1404
        {"03/13/01", false, 0, 0, 0},
        {"03/12", false, 0, 0, 0}, // not yet a date
        {"tomorrow", false, 0, 0, 0},
        {"03/12/30x", false, 0, 0, 0}, // something after the date: not a date
        {"03/12/301", false, 0, 0, 0},
        {" 03/12/30 ", true, 1403, 12, 30}, // blanks around it
    };
    for (const TCase& c : cases) {
        TDateEditRig rig;
        rig.Keys("type:" + std::string(c.Text));
        EXPECT_EQ(rig.Edit->IsValid(), c.Valid) << c.Text;
        EXPECT_EQ(rig.Edit->Text(), U(c.Text)) << "the text is kept as typed: " << c.Text;
        EXPECT_EQ(rig.Frame() == TRTLStyledDateEdit::InvalidFrameColor, !c.Valid) << c.Text;
        if (!c.Valid) continue;
        ASSERT_TRUE(rig.Edit->Date().has_value()) << c.Text;
        EXPECT_EQ(*rig.Edit->Date(), rig.Day(c.Year, c.Month, c.Day)) << c.Text;
        ASSERT_FALSE(rig.Changes.empty()) << c.Text;
        EXPECT_EQ(rig.Changes.back(), rig.Day(c.Year, c.Month, c.Day))
            << "OnChange carries the date: " << c.Text;
    }
}

// The Arabic locale's short format holds right-to-left marks between its fields; a date typed without
// them, as a keyboard types it, reads all the same, and the edit's own text reads back.
TEST(DateEdit, AHijriDateReadsWithoutTheDirectionMarksOfItsFormat) {
    TDateEditRig rig(u"IslamicTabular");
    EXPECT_NE(rig.Edit->DatePresentation().DateFormat().find(u'\u200F'), Sys::string::npos);
    rig.Keys("type:20/9/1446");
    ASSERT_TRUE(rig.Edit->IsValid());
    EXPECT_EQ(*rig.Edit->Date(), rig.Day(1446, 9, 20));
    rig.Edit->SetDate(rig.Day(1446, 10, 1));
    EXPECT_EQ(rig.Edit->Text(), u"1\u200F/10\u200F/1446");
    rig.Keys("End,Backspace,type:7");
    EXPECT_TRUE(rig.Edit->IsValid());
    EXPECT_EQ(*rig.Edit->Date(), rig.Day(1447, 10, 1));
}

TEST(DateEdit, AnInvalidTextIsKeptUntilItReadsOrEscapeBringsBackTheLastValidDate) {
    TDateEditRig rig;
    rig.Edit->SetDate(rig.Day(1403, 12, 30));
    const Sys::string valid = rig.Edit->Text();
    EXPECT_EQ(valid, u"03/12/30");
    rig.Keys("Home,type:x");
    EXPECT_FALSE(rig.Edit->IsValid());
    EXPECT_EQ(rig.Edit->Text(), u"x03/12/30") << "never replaced while invalid";
    EXPECT_EQ(rig.Frame(), TRTLStyledDateEdit::InvalidFrameColor);
    EXPECT_EQ(*rig.Edit->Date(), rig.Day(1403, 12, 30)) << "the date stays the last valid one";
    rig.Keys("Escape");
    EXPECT_EQ(rig.Edit->Text(), valid);
    EXPECT_TRUE(rig.Edit->IsValid());
    EXPECT_NE(rig.Frame(), TRTLStyledDateEdit::InvalidFrameColor);
    EXPECT_TRUE(rig.Changes.empty());

    // Typing on: each text that reads becomes the date, and is announced.
    rig.Keys("End,Backspace,Backspace");
    EXPECT_FALSE(rig.Edit->IsValid());
    rig.Keys("type:2,type:5");
    EXPECT_TRUE(rig.Edit->IsValid());
    EXPECT_EQ(*rig.Edit->Date(), rig.Day(1403, 12, 25));
    EXPECT_EQ(rig.Changes,
              (std::vector<TDateTime>{rig.Day(1403, 12, 3), rig.Day(1403, 12, 2), rig.Day(1403, 12, 25)}))
        << "03/12/3 and 03/12/2 are dates on the way";

    // A typed date the view could not choose is not taken.
    rig.Edit->View().SetLimits(rig.Day(1403, 12, 1), rig.Day(1403, 12, 28));
    rig.Keys("Backspace,Backspace,type:29");
    EXPECT_FALSE(rig.Edit->IsValid());
    EXPECT_EQ(*rig.Edit->Date(), rig.Day(1403, 12, 2)) << "the last date read was 03/12/2, on the way to 29";
}

TEST(DateEdit, TheViewDropsDownAtTheEditsDateAndItsChoiceBecomesTheText) {
    TDateEditRig rig;
    rig.Edit->SetDate(rig.Day(1403, 12, 30));
    TRTLStyledDateEdit& presentation = rig.Edit->DatePresentation();
    rig.Keys("Alt+Down");
    ASSERT_TRUE(presentation.DroppedDown());
    EXPECT_TRUE(rig.Edit->Model().DroppedDown());
    EXPECT_EQ(rig.Edit->View().Date(), rig.Day(1403, 12, 30));
    const FMX::TControl& popup = presentation.Popup();
    EXPECT_GE(popup.Position().Y, rig.Edit->Height()) << "the view drops down under the edit";
    EXPECT_EQ(popup.Position().X + popup.Width(), rig.Edit->Width()) << "from its right edge on the form";
    // The keys go to the view: Left is the next day on the right-to-left form.
    rig.Keys("Left,Left,Return");
    EXPECT_FALSE(presentation.DroppedDown());
    EXPECT_FALSE(rig.Edit->Model().DroppedDown());
    EXPECT_EQ(rig.Edit->Text(), u"04/1/2");
    EXPECT_EQ(*rig.Edit->Date(), rig.Day(1404, 1, 2));
    ASSERT_EQ(rig.Changes.size(), 1u);
    EXPECT_EQ(rig.Changes.back(), rig.Day(1404, 1, 2));
    EXPECT_TRUE(rig.Edit->IsFocused()) << "the edit keeps the focus";

    // Escape in the view closes it and keeps the edit's date.
    rig.Keys("Alt+Down,PageDown,Escape");
    EXPECT_FALSE(presentation.DroppedDown());
    EXPECT_EQ(*rig.Edit->Date(), rig.Day(1404, 1, 2));
    EXPECT_EQ(rig.Changes.size(), 1u);

    // The arrow button drops it down too; a click on a day chooses it.
    FMX::TControl* arrow = presentation.ArrowButton();
    ASSERT_NE(arrow, nullptr);
    const FMX::TPointF at = arrow->LocalToAbsolute({arrow->Width() / 2, arrow->Height() / 2});
    rig.Form.MouseDown(FMX::TMouseButton::mbLeft, {}, at.X, at.Y);
    rig.Form.MouseUp(FMX::TMouseButton::mbLeft, {}, at.X, at.Y);
    ASSERT_TRUE(presentation.DroppedDown());
    TRTLCalendarView& view = rig.Edit->View();
    const FMX::TRectF cell = view.CellRect(2, 0);
    const FMX::TPointF p = view.LocalToAbsolute({(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
    rig.Form.MouseDown(FMX::TMouseButton::mbLeft, {}, p.X, p.Y);
    rig.Form.MouseUp(FMX::TMouseButton::mbLeft, {}, p.X, p.Y);
    EXPECT_FALSE(presentation.DroppedDown());
    EXPECT_EQ(*rig.Edit->Date(), rig.Day(1404, 1, 9)) << "the first weekday of Farvardin's third week";
    EXPECT_EQ(view.Width(), TRTLCalendarView::DefaultWidth) << "the view fills its popup";
}

} // namespace
