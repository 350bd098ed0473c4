// The calendar-selecting date functions: each calendar type runs its family, ctJulian the platform's
// Gregorian calendar with its ISO weeks and formatting, the ctJulian parse engine over the
// process-wide settings, the field kinds per calendar and the editors' year ranges.
#include "IDateTime.h"
#include "ADateTime.h"
#include "DateTestSupport.h"
#include "PDateTime.h"

#include "DTConst.h"

#include <span>
#include <utility>

using namespace Zarvel;
using Sys::string;
using ZarvelTest::Iso;
using ZarvelTest::MessageOf;
using ZarvelTest::U8;

namespace I = Zarvel::IDateTime;

TEST(IDateTime, EachCalendarTypeRunsItsFamily) {
    const TDateTime value = Sys::EncodeDate(2024, 3, 20) + 0.5; // a Wednesday
    struct TCase {
        TJhCalendarType Type;
        uint16_t Y, M, D, DayOfWeek, Weeks;
        // The text for "yyyy/m/d hh:nn a/p" under the process settings: noon prints as 12:00 with
        // the ص marker in the first two families, while ctJulian prints "p".
        const char* Formatted;
    } cases[] = {
        {ctPersian, 1403, 1, 1, 5, PDateTime::WeeksInAYear(1403), "1403/1/1 12:00 ص"},
        {ctIslamic, 1445, 9, 10, 3, ADateTime::WeeksInAYear(1445), "1445/9/10 12:00 ص"},
        {ctJulian, 2024, 3, 20, 3, 52, "2024/3/20 12:00 p"},
    };
    for (const TCase& c : cases) {
        uint16_t y, m, d;
        I::DecodeDate(c.Type, value, y, m, d);
        EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(c.Y, c.M, c.D)) << int(c.Type);
        EXPECT_EQ(I::DayOfTheWeek(c.Type, value), c.DayOfWeek) << int(c.Type);
        EXPECT_EQ(I::WeeksInAYear(c.Type, c.Y), c.Weeks) << int(c.Type);
        // EncodeDate gives midnight, so it is compared with DayOf(value), the same day without the
        // half-day time.
        EXPECT_EQ(I::EncodeDate(c.Type, c.Y, c.M, c.D), Sys::DayOf(value)) << int(c.Type);
        EXPECT_EQ(U8(I::FormatDateTime(c.Type, u"yyyy/m/d hh:nn a/p", value, Sys::FormatSettings)),
                  c.Formatted)
            << int(c.Type);
        TDateTime back;
        // The day is written in its own calendar and read back through the same type and format,
        // which yields midnight of that day.
        I::StringToDateTime(c.Type, back, u"yyyy/m/d",
                            I::FormatDateTime(c.Type, u"yyyy/m/d", value, Sys::FormatSettings));
        EXPECT_EQ(back, Sys::DayOf(value)) << int(c.Type);
    }
    // Values other than the three are the platform's calendar.
    EXPECT_EQ(I::YearOf(TJhCalendarType(7), value), 2024);
}

TEST(IDateTime, JulianIsThePlatformsGregorianCalendar) {
    uint16_t y, m, d, w, dow;
    I::DecodeDate(ctJulian, 0, y, m, d);
    EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(1899, 12, 30));
    // Both week-day members count from Monday here: Monday 18 March is 1 and Sunday 24 March is 7,
    // so the week of the 24th starts six days earlier, on the 18th.
    EXPECT_EQ(I::DayOfTheWeek(ctJulian, Sys::EncodeDate(2024, 3, 18)), 1); // a Monday
    EXPECT_EQ(I::DayOfWeek(ctJulian, Sys::EncodeDate(2024, 3, 24)), 7);    // a Sunday
    EXPECT_EQ(I::StartOfTheWeek(ctJulian, Sys::EncodeDate(2024, 3, 24)), Sys::EncodeDate(2024, 3, 18));
    // 1900 is divisible by 100 but not by 400, so it is common; 2000 is divisible by 400, so it is
    // leap.
    EXPECT_FALSE(I::IsLeapYear(ctJulian, 1900));
    EXPECT_TRUE(I::IsLeapYear(ctJulian, 2000));
    // 29 February of the common year 2023 raises EConvertError rather than rolling into March.
    EXPECT_THROW(I::EncodeDate(ctJulian, 2023, 2, 29), Sys::EConvertError);

    // ISO 8601 weeks: 3 January 2021 is the Sunday of week 53 of 2020.
    I::DecodeDateWeek(ctJulian, Sys::EncodeDate(2021, 1, 3), y, w, dow);
    EXPECT_EQ(std::make_tuple(y, w, dow), std::make_tuple(2020, 53, 7));
    // 2021 begins on a Friday, so its week 1 starts on Monday 4 January, and Friday 1 January, day
    // 5 of week 53 of 2020, encodes back to that date.
    EXPECT_EQ(I::WeekOfTheYear(ctJulian, Sys::EncodeDate(2021, 1, 4)), 1);
    EXPECT_EQ(I::EncodeDateWeek(ctJulian, 2020, 53, 5), Sys::EncodeDate(2021, 1, 1));
    // 2015 begins on a Thursday and has 53 weeks; 2019 begins on a Tuesday and has 52, so week 53
    // of 2019 is invalid.
    EXPECT_EQ(I::WeeksInAYear(ctJulian, 2015), 53);
    EXPECT_EQ(I::WeeksInAYear(ctJulian, 2019), 52);
    EXPECT_FALSE(I::IsValidDateWeek(ctJulian, 2019, 53, 1));
    // Friday 1 March 2024 is in the week of Thursday 29 February: week 5 of February.
    I::DecodeDateMonthWeek(ctJulian, Sys::EncodeDate(2024, 3, 1), y, m, w, dow);
    EXPECT_EQ(std::make_tuple(y, m, w, dow), std::make_tuple(2024, 2, 5, 5));
    EXPECT_EQ(I::WeekOfTheMonth(ctJulian, Sys::EncodeDate(2024, 3, 31)), 4);
    // April 2024 begins on a Monday, so week 1, day 1 of April is its first day.
    EXPECT_EQ(I::EncodeDateMonthWeek(ctJulian, 2024, 4, 1, 1), Sys::EncodeDate(2024, 4, 1));

    uint16_t year = 2024, month = 1, day = 31;
    // IncAMonth trims a day past the new month's end: 31 January plus one month is 29 February of
    // leap 2024, and 13 months back from there is 29 January 2023, which keeps the 29.
    I::IncAMonth(ctJulian, year, month, day, 1);
    EXPECT_EQ(std::make_tuple(year, month, day), std::make_tuple(2024, 2, 29));
    I::IncAMonth(ctJulian, year, month, day, -13);
    EXPECT_EQ(std::make_tuple(year, month, day), std::make_tuple(2023, 1, 29));

    // Formatting is the platform's: letters in either case, day names from Sunday.
    const TDateTime value = Sys::EncodeDate(2024, 3, 5) + Sys::EncodeTime(13, 7, 9, 45);
    const Sys::TFormatSettings invariant;
    // With "am/pm", 13:07 prints its hour as 01 and its marker as "pm", and "MM" reads like "mm".
    EXPECT_EQ(U8(I::FormatDateTime(ctJulian, u"yyyy-MM-dd hh:nn am/pm dddd mmm", value, invariant)),
              "2024-03-05 01:07 pm Tuesday Mar");
    // DateTimeToStr and the "c" format give the same text, and both leave out the 45 milliseconds.
    EXPECT_EQ(U8(I::DateTimeToStr(ctJulian, value, invariant)), "03/05/2024 13:07:09");
    string text;
    I::DateTimeToString(ctJulian, text, u"c", value, invariant);
    EXPECT_EQ(U8(text), "03/05/2024 13:07:09");
}

TEST(IDateTime, JulianParsesWithTheProcessSettings) {
    ZarvelTest::TFormatSettingsGuard guard;
    // The two-digit years 24 and 90 fall into 2024 and 1990, and three digits for "yy" are
    // refused. Four-digit years start at 0001, and 10000 is refused. With a/p, 12 followed by "p"
    // reads as hour 0. "mmmm" matches the process month names, so the first Persian month name
    // gives January.
    const ZarvelTest::TParseCase cases[] = {
        {u"yy/m/d", u"24/3/5", "2024-03-05 00:00:00.000"},
        {u"yy/m/d", u"90/3/5", "1990-03-05 00:00:00.000"},
        {u"yy/m/d", u"124/3/5", nullptr},
        {u"yyyy-mm-dd", u"0001-01-01", "0001-01-01 00:00:00.000"},
        {u"yyyy-mm-dd", u"10000-01-01", nullptr},
        {u"yyyy-mm-dd", u"2023-02-29", nullptr},
        {u"yyyy-mm-dd h:nn am/pm", u"2024-03-05 1:07 pm", "2024-03-05 13:07:00.000"},
        {u"yyyy-mm-dd h:nn am/pm", u"2024-03-05 1:07 AM", "2024-03-05 01:07:00.000"},
        {u"yyyy-mm-dd h:nn a/p", u"2024-03-05 12:07 p", "2024-03-05 00:07:00.000"},
        {u"yyyy-mm-dd h:nn ampm", u"2024-03-05 1:07 بعد از ظهر", "2024-03-05 13:07:00.000"},
        {u"d mmmm yyyy", u"5 فروردین 2024", "2024-01-05 00:00:00.000"}, // the process-wide month names
    };
    ZarvelTest::ExpectParses(cases, [&](const string& Text, TDateTime& Value, const string& Format) {
        return I::TryStrToDateTime(ctJulian, Text, Value, Format);
    });
    // A day name is read where the platform's formatting writes it, whatever names the settings hold.
    const TDateTime tuesday = Sys::EncodeDate(2024, 3, 5);
    const string written = I::FormatDateTime(ctJulian, u"dddd yyyy-mm-dd", tuesday, Sys::FormatSettings);
    TDateTime value;
    I::StringToDateTime(ctJulian, value, u"dddd yyyy-mm-dd", written);
    EXPECT_EQ(value, tuesday);
    // The first long day name from the settings, placed before the Tuesday's date, is refused.
    EXPECT_FALSE(I::TryStrToDateTime(ctJulian, Sys::FormatSettings->LongDayNames[0] + u" 2024-03-05", value,
                                     u"dddd yyyy-mm-dd"));

    // StrToDate reads with the process short date form, which at this point takes "24/3/5" as 5
    // March 2024.
    EXPECT_EQ(I::StrToDate(ctJulian, u"24/3/5"), tuesday);
    EXPECT_EQ(MessageOf<Sys::Exception>([] { I::StrToDate(ctJulian, u"x"); }), "'x' is not a valid date");
    EXPECT_EQ(MessageOf<Sys::Exception>([] {
                  TDateTime v;
                  I::StringToDateTime(ctJulian, v, u"yyyy", u"x");
              }),
              "'x' is not a valid date and time");
    // Once the short date form is "yyyy-mm-dd", StrToDateDef reads the ISO text instead of falling
    // back to 0. ctPersian reads the same form in its own calendar, so 1403-01-01 is 20 March
    // 2024.
    Sys::FormatSettings->ShortDateFormat = u"yyyy-mm-dd";
    EXPECT_EQ(I::StrToDateDef(ctJulian, u"2024-03-05", 0), tuesday);
    EXPECT_EQ(I::StrToDate(ctPersian, u"1403-01-01"), Sys::EncodeDate(2024, 3, 20));
}

TEST(IDateTime, TypedFormsReadAsTheirAsciiAndPersianLetterForms) {
    ZarvelTest::TFormatSettingsGuard guard;
    const ZarvelTest::TParseCase persian[] = {
        {u"yyyy/mm/dd", u"1403/01/01", "2024-03-20 00:00:00.000"},
        {u"dddd d mmmm yyyy", u"یکشنبه 10 دی 1402", "2023-12-31 00:00:00.000"},
    };
    // ctJulian with the process-wide Persian month names: دی is the tenth month.
    const ZarvelTest::TParseCase julian[] = {
        {u"d mmmm yyyy", u"10 دی 2024", "2024-10-10 00:00:00.000"},
        {u"yyyy-mm-dd h:nn:ss.zzz ampm", u"2024-03-05 1:07:09.045 بعد از ظهر", "2024-03-05 13:07:09.045"},
        {u"yy/m/d", u"24/3/5", "2024-03-05 00:00:00.000"},
    };
    const ZarvelTest::TParseCase islamic[] = {
        {u"yyyy/mm/dd", u"1445/01/01", "2023-07-19 00:00:00.000"},
        {u"d mmmm yyyy", u"1 ذوالقعده 1445", "2024-05-09 00:00:00.000"},
    };
    // The parse members of the I family read the process-wide settings only; ctIslamic is given the
    // Hijri month names there.
    for (const auto& [type, cases] :
         {std::pair{ctPersian, std::span<const ZarvelTest::TParseCase>(persian)},
          std::pair{ctJulian, std::span<const ZarvelTest::TParseCase>(julian)},
          std::pair{ctIslamic, std::span<const ZarvelTest::TParseCase>(islamic)}}) {
        // The Hijri names are copied only before the ctIslamic cases, which come last, because the
        // ctJulian cases rely on the Persian names still being in place. The copy starts at the
        // second element of GhamariMonths, so the first Hijri month lands at LongMonthNames[0].
        if (type == ctIslamic)
            std::copy(GhamariMonths->begin() + 1, GhamariMonths->end(),
                      Sys::FormatSettings->LongMonthNames.begin());
        ZarvelTest::ExpectTypedFormsParse(cases,
                                          [&](const string& Text, TDateTime& Value, const string& Format) {
                                              return I::TryStrToDateTime(type, Text, Value, Format);
                                          });
    }
}

TEST(IDateTime, MonthNameFieldsByCalendar) {
    // A copy of the process settings with the Hijri month names from index 0, so the ctIslamic row
    // leaves the process-wide names alone.
    Sys::TFormatSettings hijri = Sys::FormatSettings;
    std::copy(GhamariMonths->begin() + 1, GhamariMonths->end(), hijri.LongMonthNames.begin());
    const Sys::TFormatSettings invariant;
    struct TCase {
        TJhCalendarType Type;
        const Sys::TFormatSettings& Settings;
        const char16_t* Format;
        const char16_t* Text;
        TJhDateTimeMaskType Kind;
        int32_t SelLength;
    } cases[] = {
        {ctPersian, Sys::FormatSettings, u"d mmmm yyyy", u"1 فروردین 1403", hdmtLongMonth, 7},
        {ctPersian, Sys::FormatSettings, u"d mmm yyyy", u"1 فروردین 1403", hdmtLongMonth, 7},
        {ctIslamic, hijri, u"d mmmm yyyy", u"1 محرم 1445", hdmtGhamariLongMonth, 4},
        {ctJulian, invariant, u"d mmm yyyy", u"5 Mar 2024", hdmtJulianShortMonth, 3},
        {ctJulian, invariant, u"d mmmm yyyy", u"5 March 2024", hdmtJulianLongMonth, 5},
    };
    for (const TCase& c : cases) {
        int32_t start = 0, length = 0;
        bool variable = false;
        // Field 2 of each format is the month name. It begins at character 3, after the one-digit
        // day and its space, and its length is the name's letter count: 7 for فروردین, 4 for محرم,
        // 3 for Mar and 5 for March. ctPersian gives hdmtLongMonth for "mmm" as well as for
        // "mmmm".
        EXPECT_EQ(I::Parser(c.Type, c.Settings, 2, c.Text, c.Format, start, length, variable), c.Kind)
            << int(c.Type) << " " << U8(c.Format);
        EXPECT_EQ(std::make_pair(start, length), std::make_pair(3, c.SelLength)) << U8(c.Format);
    }
}

// EnsureYearLowRange lifts a year below the calendar's floor, and EnsureYearHighRange lowers one
// above its ceiling; each leaves other years as they are. For ctJulian, 1800 becomes 1900 at the
// low end but stays 1800 at the high end, and 2200 becomes 2100 at the high end. ctPersian uses
// 1300 and 1500, and ctIslamic lifts 1000 to 1300.
TEST(IDateTime, EditorYearRanges) {
    struct TCase {
        TJhCalendarType Type;
        uint16_t Year, Low, High;
    } cases[] = {
        {ctJulian, 1800, 1900, 1800},  {ctJulian, 2200, 2200, 2100},  {ctJulian, 2000, 2000, 2000},
        {ctPersian, 1600, 1600, 1500}, {ctPersian, 1200, 1300, 1200}, {ctIslamic, 1450, 1450, 1450},
        {ctIslamic, 1000, 1300, 1000},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(I::EnsureYearLowRange(c.Type, c.Year), c.Low) << int(c.Type) << " " << c.Year;
        EXPECT_EQ(I::EnsureYearHighRange(c.Type, c.Year), c.High) << int(c.Type) << " " << c.Year;
    }
}
