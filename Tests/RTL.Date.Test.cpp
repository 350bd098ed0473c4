// The calendar calculator's derived operations, its format, parse and field-locating engines and the
// registry, exercised through the Gregorian calculator.
#include "Date.h"
#include "DateTestSupport.h"
#include "RTL.Date.Julian.h"
#include "System.Character.h"
#include "TestSupport.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>

#include <limits>
#include <set>
#include <tuple>

using namespace Zarvel;
using Sys::string;
using D = TDayOfWeek;
using ZarvelTest::Iso;
using ZarvelTest::U8;

namespace {

// A Gregorian calculator whose protected operations a test may call.
class TGregorian : public TRTLJulianDateCalendarCalc {
public:
    // Most tests build a TGregorian, which re-exposes FLocale, FormatDateTimeFullToString,
    // GetFormatSettings and SetLocale so that internal state and the lower-level format routine,
    // which takes separate fields, can be checked directly. Day arithmetic is compared, day by
    // day, with Sys::DecodeDate and with an ICU GregorianCalendar set to GMT and made proleptic; a
    // TDateTime day becomes a Julian day number by adding 2415019. The format engine, the parse
    // engine and the field locator are driven by tables and by writing values and reading them
    // back. The parse and locator tables go through ZarvelTest helpers. Calculators for other
    // systems come from the shared factory by registered name, so the registry test restores the
    // registration and the default it changes.
    static std::unique_ptr<TGregorian> Make(const string& Locale = {}) {
        // ClassOf<TGregorian>() yields the creator for TGregorian; release hands the object over
        // from the base-class pointer, and the downcast holds because that creator builds a
        // TGregorian.
        return std::unique_ptr<TGregorian>(static_cast<TGregorian*>(ClassOf<TGregorian>()(Locale).release()));
    }
    using TRTLCalendarCalc::FLocale;
    using TRTLCalendarCalc::FormatDateTimeFullToString;
    using TRTLCalendarCalc::GetFormatSettings;
    using TRTLCalendarCalc::SetLocale;
};

} // namespace

TEST(DayOfWeekHelper, ArithmeticKeepsItsQuirks) {
    // Saturday is 7 and Undefined is 8 (see AsWord, AsByte and From below). So Saturday plus 1
    // lands on 8 and gives Undefined instead of Sunday, while plus 2 gives 9, which comes back as
    // Monday.
    EXPECT_EQ(TDayOfWeekHelper::NextDay(D::Saturday, 1), D::Undefined);
    EXPECT_EQ(TDayOfWeekHelper::NextDay(D::Saturday, 2), D::Monday);
    // Monday plus 6 also lands exactly on 8, so the result is Undefined.
    EXPECT_EQ(TDayOfWeekHelper::NextDay(D::Monday, 6), D::Undefined);
    // Going backwards wraps to Saturday as expected.
    EXPECT_EQ(TDayOfWeekHelper::PriorDay(D::Sunday, 1), D::Saturday);
    EXPECT_EQ(TDayOfWeekHelper::PriorDay(D::Wednesday, 3), D::Sunday);
    // Diff counts the days forward from the first day to the second: from Monday to Sunday is 6,
    // from Sunday to Monday is 1.
    EXPECT_EQ(TDayOfWeekHelper::Diff(D::Monday, D::Sunday), 6);
    EXPECT_EQ(TDayOfWeekHelper::Diff(D::Sunday, D::Monday), 1);
    EXPECT_EQ(TDayOfWeekHelper::Locale(D::Sunday, Sys::dowMonday), 2);
    // Saturday as a TCalDayOfWeek plus 3 gives 8, which is not brought back to a weekday.
    EXPECT_EQ(TDayOfWeekHelper::DayOfWeek(Sys::dowSaturday, 3), TDayOfWeek(8)); // no wrapping
    EXPECT_EQ(TDayOfWeekHelper::AsWord(D::Sunday), 1);
    EXPECT_EQ(TDayOfWeekHelper::AsByte(D::Undefined), 8);
    TDayOfWeek d;
    TDayOfWeekHelper::From(d, 7);
    EXPECT_EQ(d, D::Saturday);
    // Every TCalDayOfWeek, the locale default included, must survive the round trip through
    // TDayOfWeek.
    for (int c = Sys::dowMonday; c <= Sys::dowLocaleDefault; ++c) {
        const auto cal = TCalDayOfWeek(c);
        EXPECT_EQ(TDayOfWeekHelper::ToTCalDayOfWeek(TDayOfWeekHelper::FromCalDayOfWeek(cal)), cal);
    }
    // Steps of 7 or more days trip an assertion in both directions.
    EXPECT_ASSERTION(TDayOfWeekHelper::NextDay(D::Monday, 7), "Assertion failure");
    EXPECT_ASSERTION(TDayOfWeekHelper::PriorDay(D::Monday, 7), "Assertion failure");
}

// The NextDay quirk shows in these sets: after Saturday comes Undefined. So a Saturday-first week
// starts Saturday, Undefined, Monday, and a Monday-first week ends Friday, Saturday, Undefined.
TEST(DayOfWeekHelper, ThreeDaySets) {
    struct TCase {
        TCalDayOfWeek First;
        TDaysSet FirstThree, LastThree;
    } cases[] = {
        {Sys::dowMonday, {D::Monday, D::Tuesday, D::Wednesday}, {D::Friday, D::Saturday, D::Undefined}},
        {Sys::dowSaturday, {D::Saturday, D::Undefined, D::Monday}, {D::Wednesday, D::Thursday, D::Friday}},
        {Sys::dowSunday, {D::Sunday, D::Monday, D::Tuesday}, {D::Thursday, D::Friday, D::Saturday}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TDayOfWeekHelper::FirstThreeDays(c.First), c.FirstThree) << int(c.First);
        EXPECT_EQ(TDayOfWeekHelper::LastThreeDays(c.First), c.LastThree) << int(c.First);
    }
}

TEST(GregorianCalendar, EveryDayAgreesWithThePlatformAndIcu) {
    auto calc = TGregorian::Make();
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar icu(icu::TimeZone::getGMT()->clone(), icu::Locale::getRoot(), status);
    // ICU takes milliseconds; a changeover at -8.64e15 ms lies far before any tested day, so ICU
    // applies Gregorian rules to every date here.
    icu.setGregorianChange(-8.64e15, status); // proleptic
    ASSERT_TRUE(U_SUCCESS(status));
    // The loop covers every day from 1900 to 2100, both ends included.
    const int32_t first = int32_t(Sys::EncodeDate(1900, 1, 1)), last = int32_t(Sys::EncodeDate(2100, 12, 31));
    for (int32_t day = first; day <= last; ++day) {
        uint16_t y, m, d, py, pm, pd, doy, pdoy;
        TDayOfWeek dow;
        // Three quarters of a day is added so that decoding must ignore the time; the return value
        // is the leap-year flag checked below.
        const bool leap = calc->DecodeDateFully(day + 0.75, y, m, d, dow);
        Sys::DecodeDate(day, py, pm, pd);
        calc->DecodeDateDay(day, y, doy);
        Sys::DecodeDateDay(day, py, pdoy);
        // TDateTime 0 is Julian day 2415019.
        icu.set(UCAL_JULIAN_DAY, day + 2415019);
        // ICU numbers months from 0, hence the +1, and its day of week is shifted by one to meet
        // TDayOfWeek's numbering. EXTENDED_YEAR avoids ICU's split into eras.
        const int32_t iy = icu.get(UCAL_EXTENDED_YEAR, status), im = icu.get(UCAL_MONTH, status) + 1,
                      id = icu.get(UCAL_DATE, status), idow = icu.get(UCAL_DAY_OF_WEEK, status) - 1,
                      idoy = icu.get(UCAL_DAY_OF_YEAR, status);
        // The calculator and the platform must agree on both the date and the day of the year.
        ASSERT_EQ(std::make_tuple(y, m, d, doy), std::make_tuple(py, pm, pd, pdoy)) << day;
        ASSERT_EQ(std::make_tuple(int(y), int(m), int(d), int(dow), int(doy)),
                  std::make_tuple(iy, im, id, idow, idoy))
            << day;
        // The flag from DecodeDateFully must agree with IsLeapYear for the decoded year.
        ASSERT_EQ(leap, calc->IsLeapYear(y));
        TDateTime back;
        ASSERT_TRUE(calc->TryEncodeDate(y, m, d, back));
        // Encoding the decoded date must give back the same whole day.
        ASSERT_EQ(back, day);
    }
    ASSERT_TRUE(U_SUCCESS(status));
}

TEST(GregorianCalendar, Facts) {
    auto calc = TGregorian::Make();
    EXPECT_FALSE(calc->IsLeapYear(1900));
    EXPECT_TRUE(calc->IsLeapYear(2000));
    EXPECT_EQ(calc->DaysInAMonth(1900, 2), 28);
    EXPECT_EQ(calc->DaysInAYear(2024), 366);
    EXPECT_EQ(Iso(0), "1899-12-30 00:00:00.000");
    EXPECT_EQ(calc->DayOfTheWeek(0), D::Saturday);
    // The day is taken by truncation toward zero: day -1 is a Friday, while rounding down would
    // give day -2, a Thursday.
    EXPECT_EQ(calc->DayOfTheWeek(-1.25), D::Friday);
    TDateTime v;
    // Year 10000 is past MaxYear.
    EXPECT_FALSE(calc->TryEncodeDate(10000, 1, 1, v));
    EXPECT_FALSE(calc->TryEncodeDate(2023, 2, 29, v));
    // Day 366 exists only in a leap year.
    EXPECT_FALSE(calc->TryEncodeDateDay(2023, 366, v));
    EXPECT_TRUE(calc->TryEncodeDateDay(2024, 366, v));
    EXPECT_EQ(Iso(v), "2024-12-31 00:00:00.000");
    EXPECT_EQ(calc->CalendarType(), TRTLCalendarCalc::TCalendarType::SolarCalendar);
    EXPECT_EQ(calc->MinYear, 1);
    EXPECT_EQ(calc->MaxYear, 9999);
    EXPECT_EQ(calc->FirstWeekday, Sys::dowMonday);
}

TEST(CalendarCalc, IsoWeeksOverTwoCenturies) {
    // With weeks starting on Monday the week numbering is ISO 8601; ICU's ISO settings are the oracle.
    auto calc = TGregorian::Make();
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar icu(icu::TimeZone::getGMT()->clone(), icu::Locale::getRoot(), status);
    // Monday-first weeks whose first week holds at least four days are ICU's form of ISO 8601
    // weeks.
    icu.setFirstDayOfWeek(UCAL_MONDAY);
    icu.setMinimalDaysInFirstWeek(4);
    for (uint16_t year = 1900; year <= 2100; ++year) {
        const int32_t first = int32_t(Sys::EncodeDate(year, 1, 1)),
                      last = int32_t(Sys::EncodeDate(year, 12, 31));
        int32_t isoWeeks = 0;
        for (int32_t day = first; day <= last; ++day) {
            uint16_t y, w;
            TDayOfWeek dow;
            calc->DecodeDateWeek(day, y, w, dow);
            icu.set(UCAL_JULIAN_DAY, day + 2415019);
            // YEAR_WOY is the year the week belongs to, which can differ from the calendar year
            // near 1 January.
            const int32_t iw = icu.get(UCAL_WEEK_OF_YEAR, status), iy = icu.get(UCAL_YEAR_WOY, status);
            ASSERT_EQ(std::make_pair(int(y), int(w)), std::make_pair(iy, iw)) << Iso(day);
            // The highest week number ICU gives inside the year is that year's week count, checked
            // against WeeksInAYear after the loop.
            if (iy == year) isoWeeks = std::max(isoWeeks, iw);
            // Only Mondays are encoded back, because TryEncodeDateWeek is asked for the Monday of
            // the week.
            if (dow == D::Monday) {
                TDateTime back;
                ASSERT_TRUE(calc->TryEncodeDateWeek(y, w, back, D::Monday)) << Iso(day);
                ASSERT_EQ(back, day);
            }
        }
        ASSERT_EQ(calc->WeeksInAYear(year), isoWeeks) << year;
    }
    EXPECT_TRUE(U_SUCCESS(status));
}

TEST(CalendarCalc, WeekEdgeCases) {
    auto calc = TGregorian::Make();
    uint16_t y, w, m;
    TDayOfWeek dow;
    // 2017 begins on a Sunday: that day is in week 52 of 2016, the Monday after it in week 1.
    calc->DecodeDateWeek(Sys::EncodeDate(2017, 1, 1), y, w, dow);
    EXPECT_EQ(std::make_tuple(y, w, dow), std::make_tuple(uint16_t(2016), uint16_t(52), D::Sunday));
    calc->DecodeDateWeek(Sys::EncodeDate(2017, 1, 2), y, w, dow);
    EXPECT_EQ(std::make_pair(y, w), std::make_pair(uint16_t(2017), uint16_t(1)));
    // 2019 begins on a Tuesday. The encoding counts a week's days from Sunday, the decoding from
    // the first weekday.
    EXPECT_EQ(calc->EncodeDateWeek(2019, 2, D::Monday), Sys::EncodeDate(2019, 1, 7));
    EXPECT_EQ(calc->WeekOfTheYear(Sys::EncodeDate(2019, 1, 7)), 2);
    EXPECT_EQ(calc->EncodeDateWeek(2019, 2, D::Sunday), Sys::EncodeDate(2019, 1, 6));
    EXPECT_EQ(calc->WeekOfTheYear(Sys::EncodeDate(2019, 1, 6)), 1);
    // October 2019 begins on a Tuesday: day 5 (Saturday) is in week 1, day 6 (Sunday) in week 2.
    calc->DecodeDateMonthWeek(Sys::EncodeDate(2019, 10, 5), y, m, w, dow);
    EXPECT_EQ(std::make_tuple(y, m, w), std::make_tuple(uint16_t(2019), uint16_t(10), uint16_t(1)));
    calc->DecodeDateMonthWeek(Sys::EncodeDate(2019, 10, 6), y, m, w, dow);
    EXPECT_EQ(w, 2);
    // Encoding week 2 of October with Sunday gives 6 October, which agrees with the decoding
    // above.
    EXPECT_EQ(calc->EncodeDateMonthWeek(2019, 10, 2, D::Sunday), Sys::EncodeDate(2019, 10, 6));
    // December 2019 ends on a Tuesday: its last days are week 1 of January 2020.
    calc->DecodeDateMonthWeek(Sys::EncodeDate(2019, 12, 31), y, m, w, dow);
    EXPECT_EQ(std::make_tuple(y, m, w), std::make_tuple(uint16_t(2020), uint16_t(1), uint16_t(1)));
    EXPECT_EQ(calc->WeeksInAYear(2020), 53); // a leap year that begins on a Wednesday
    EXPECT_EQ(calc->WeeksInAYear(2015), 53); // begins on a Thursday
    EXPECT_EQ(calc->WeeksInAYear(2019), 52);
    // 2019 starts on a Tuesday and is not leap, so it has 52 weeks: week 53 is refused, and
    // EncodeDateWeek raises.
    EXPECT_FALSE(calc->IsValidDateWeek(2019, 53, D::Monday));
    EXPECT_THROW(calc->EncodeDateWeek(2019, 53), Sys::EConvertError);
    // The third Friday of March 2024, and back.
    EXPECT_EQ(calc->EncodeDayOfWeekInMonth(2024, 3, 3, D::Friday), Sys::EncodeDate(2024, 3, 15));
    uint16_t nth;
    calc->DecodeDayOfWeekInMonth(Sys::EncodeDate(2024, 3, 15), y, m, nth, dow);
    EXPECT_EQ(std::make_tuple(nth, dow), std::make_tuple(uint16_t(3), D::Friday));
    // February 2024 has only four Mondays (5, 12, 19 and 26), so a fifth one cannot be encoded.
    EXPECT_THROW(calc->EncodeDayOfWeekInMonth(2024, 2, 5, D::Monday), Sys::EConvertError);
}

TEST(CalendarCalc, PeriodsAndIncrements) {
    auto calc = TGregorian::Make();
    const TDateTime tuesday = Sys::EncodeDate(2024, 3, 5) + Sys::EncodeTime(13, 7, 9, 45);
    // StartOfTheWeek goes back to Sunday even though FirstWeekday is Monday.
    EXPECT_EQ(Iso(calc->StartOfTheWeek(tuesday)), "2024-03-03 00:00:00.000");
    EXPECT_EQ(calc->StartOfTheWeek(Sys::EncodeDate(2024, 3, 3)), Sys::EncodeDate(2024, 3, 3));
    // Sunday maps to itself and Saturday to the Sunday before it, so these weeks run from Sunday
    // to Saturday.
    EXPECT_EQ(calc->StartOfTheWeek(Sys::EncodeDate(2024, 3, 9)), Sys::EncodeDate(2024, 3, 3));
    // The end of the week is the last millisecond of the Saturday.
    EXPECT_EQ(Iso(calc->EndOfTheWeek(tuesday)), "2024-03-09 23:59:59.999");
    EXPECT_EQ(Iso(calc->EndOfTheMonth(tuesday)), "2024-03-31 23:59:59.999");
    EXPECT_EQ(Iso(calc->EndOfAYear(2023)), "2023-12-31 23:59:59.999");
    EXPECT_EQ(Iso(calc->StartOfTheYear(tuesday)), "2024-01-01 00:00:00.000");
    EXPECT_EQ(Iso(calc->StartOfADay(2024, 2, 30)), "2024-03-01 00:00:00.000"); // the day is not checked
    // 5 March is day 65, so 31 + 29 + 4 = 64 whole days of 24 hours come before it, plus 13 hours
    // of the day itself.
    EXPECT_EQ(calc->HourOfTheYear(tuesday), (31 + 29 + 4) * 24 + 13);
    // Unlike StartOfTheWeek, this count starts from Monday: one day and 13 hours earlier.
    EXPECT_EQ(calc->HourOfTheWeek(tuesday), 24 + 13); // Monday-first week
    // 1549 hours × 3600000 exceeds the 32-bit range, hence the 64-bit product; 9 seconds and 45
    // milliseconds add 9045.
    EXPECT_EQ(calc->MilliSecondOfTheYear(tuesday),
              int64_t((31 + 29 + 4) * 24 + 13) * 3600000 + 7 * 60000 + 9045);

    // These steps show the day clamping. 31 January plus a month is 29 February in 2024 but 28
    // February in 2023. 31 March 2024 minus 13 months is February 2023, clamped to the 28th.
    const ZarvelTest::TMonthStepCase steps[] = {
        {2023, 12, 15, 1, 2024, 1, 15},   {2024, 1, 15, -1, 2023, 12, 15}, {2024, 1, 31, 1, 2024, 2, 29},
        {2023, 1, 31, 1, 2023, 2, 28},    {2024, 3, 31, -13, 2023, 2, 28}, {2024, 5, 10, 24, 2026, 5, 10},
        {2024, 5, 10, -17, 2022, 12, 10},
    };
    ZarvelTest::ExpectMonthSteps(
        steps, [&](uint16_t& Y, uint16_t& M, uint16_t& D, int32_t N) { calc->IncAMonth(Y, M, D, N); });
    // Eleven months after 5 March 2024 is 5 February 2025, with the time kept.
    EXPECT_EQ(Iso(calc->IncMonth(tuesday, 11)), "2025-02-05 13:07:09.045");
    EXPECT_EQ(calc->IncYear(tuesday, 0), tuesday);
    // Whole years keep the day of the year: day 65 of 2024 is 5 March, of 2025 6 March.
    EXPECT_EQ(Iso(calc->IncYear(tuesday, 1)), "2025-03-06 13:07:09.045");
    // 5 March 2025 is day 64 of its year, and day 64 of 2024 is 4 March.
    EXPECT_EQ(Iso(calc->IncYear(Sys::EncodeDate(2025, 3, 5), -1)), "2024-03-04 00:00:00.000");
    // Day 64 of 2023 and day 64 of 2025 are both 5 March.
    EXPECT_EQ(Iso(calc->IncYear(Sys::EncodeDate(2023, 3, 5), 2)), "2025-03-05 00:00:00.000");
    // 2024 + 9000 is past MaxYear, so IncYear raises.
    EXPECT_THROW(calc->IncYear(tuesday, 9000), Sys::EConvertError);
    uint16_t y = 2024, m = 2, d = 29;
    // IncAYear keeps the month and clamps the day instead: 29 February 2024 becomes 28 February
    // 2025.
    calc->IncAYear(y, m, d, 1);
    EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(uint16_t(2025), uint16_t(2), uint16_t(28)));
    // IncADay carries over into the next month.
    calc->IncADay(y, m, d, 1);
    EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(uint16_t(2025), uint16_t(3), uint16_t(1)));

    // Spans divide whole milliseconds by the mean month and year.
    const TDateTime later = tuesday + 100.5;
    EXPECT_EQ(calc->MonthSpan(later, tuesday), 3.0);
    EXPECT_EQ(calc->MonthsBetween(tuesday, later), 3);
    // 366 days from March 2024 cover one whole year.
    EXPECT_EQ(calc->YearsBetween(tuesday, tuesday + 366), 1);
    // Only whole days count: 100.5 days count as 100.
    EXPECT_EQ(calc->DaysBetween(tuesday, later), 100);
    // SameMonth compares the month alone, so the different year does not matter.
    EXPECT_TRUE(calc->SameMonth(tuesday, Sys::EncodeDate(1999, 3, 30)));
    // 12 March 2024 is a Tuesday, one week after the value.
    EXPECT_TRUE(calc->SameDayOfWeek(tuesday, 2024, 3, 12));
    EXPECT_TRUE(calc->SameDayMonth(tuesday, 3, 5));
}

TEST(CalendarCalc, EncodingErrors) {
    auto calc = TGregorian::Make();
    // The lambda returns the message of an EConvertError, or "no error" when the statement returns
    // normally; other exceptions pass through.
    const auto message = [](auto Statement) {
        try {
            Statement();
        } catch (const Sys::EConvertError& e) {
            return U8(e.Message());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { calc->EncodeDate(2023, 2, 29); }), "Invalid argument to date encode");
    EXPECT_EQ(message([&] { calc->EncodeDateDay(2023, 366); }), "(2023, 366) is not a valid DateDay pair");
    // The weekday appears as its number, 1 for Sunday.
    EXPECT_EQ(message([&] { calc->EncodeDateWeek(2023, 60, D::Sunday); }),
              "(2023, 60, 1) is not a valid DateWeek triplet");
    EXPECT_EQ(message([&] { calc->EncodeDateMonthWeek(2023, 1, 6, D::Sunday); }),
              "(2023, 1, 6, 1) is not a valid DateMonthWeek quad");
    // February 2023 has only 28 days; the fields RecodeDay leaves alone show up as 65535 in the
    // message.
    EXPECT_EQ(message([&] { calc->RecodeDay(Sys::EncodeDate(2023, 2, 1), 30); }),
              "(2023-02-01, 65535, 65535, 30, 65535, 65535, 65535, 65535) is not a valid date and time");
    EXPECT_EQ(message([&] { calc->StrToDate(u"x"); }), "'x' is not a valid date");
    EXPECT_EQ(message([&] { calc->StrToDateTime(u"x"); }), "'x' is not a valid date and time");
    // RecodeDate replaces only the date, so the 12:00 time stays.
    EXPECT_EQ(Iso(calc->RecodeDate(Sys::EncodeDate(2023, 2, 1) + 0.5, 2024, 2, 29)),
              "2024-02-29 12:00:00.000");
    // StrToDateDef returns the given default instead of raising.
    EXPECT_EQ(calc->StrToDateDef(u"x", 7.0), 7.0);
}

TEST(CalendarCalc, AbstractSlotsAndCenturyWindow) {
    // A calendar that supplies nothing cannot even decode today while it is built.
    struct TBare : TRTLCalendarCalc {};
    EXPECT_THROW(TRTLCalendarCalc::ClassOf<TBare>()(u""), Sys::EAbstractError);

    auto calc = TGregorian::Make();
    const uint16_t year = calc->CurrentYear();
    // Two-digit years start at the century of the year 80 years back: in 2025, 1945 gives 1900.
    EXPECT_EQ(calc->ShortYearStartingCentury, (year - 80) / 100 * 100);
    // The window of 20 is held in the format settings.
    EXPECT_EQ(calc->FormatSettings.TwoDigitYearCenturyWindow, 20);
    // Day names rotated to a Monday-first week: slot 1 holds Saturday, slot 2 Sunday.
    EXPECT_EQ(U8(calc->WeekDaysLocale[0]), "Saturday");
    EXPECT_EQ(U8(calc->ShortWeekDaysLocale[1]), "Sun");
    EXPECT_EQ(calc->TimeAMVeryShortString, u'A');
    EXPECT_EQ(U8(calc->TimePMLongString), "PM");
    // The engines read "m" as month and "n" as minute.
    EXPECT_EQ(U8(calc->FormatSettings.ShortDateFormat), "mm/dd/yyyy");
    EXPECT_EQ(U8(calc->FormatSettings.LongTimeFormat), "hh:nn:ss");
    // WhatDay numbers the days from Sunday as 1, accepts long and short names and matches case
    // exactly, so lower-case "tuesday" gives -1.
    EXPECT_EQ(calc->WhatDay(u"Tuesday"), 3);
    EXPECT_EQ(calc->WhatDay(u"Tue"), 3);
    EXPECT_EQ(calc->WhatDay(u"tuesday"), -1);
    EXPECT_EQ(calc->WhatMonth(u"Dec"), 12);

    // SetLocale reloads the names from the German locale, and FLocale keeps the name as given.
    calc->SetLocale(u"de");
    EXPECT_EQ(U8(calc->FLocale), "de");
    // Index 2 is the third month.
    EXPECT_EQ(U8(calc->FormatSettings.LongMonthNames[2]), "März");
    EXPECT_EQ(calc->TimeAMVeryShortString, u'A'); // markers stay as Initialize left them
    // WhatMonth reads the newly loaded names.
    EXPECT_EQ(calc->WhatMonth(u"März"), 3);
    // GetFormatSettings reflects the new locale too, with Sunday as the first day name.
    EXPECT_EQ(U8(calc->GetFormatSettings().LongDayNames[0]), "Sonntag");
}

// --- The format engine

TEST(CalendarFormat, EveryElement) {
    auto calc = TGregorian::Make();
    // Distinct separators make it visible where the locale's separators replace '/' and ':' in the
    // format.
    calc->FormatSettings.DateSeparator = u'-';
    calc->FormatSettings.TimeSeparator = u'.';
    const TDateTime value = Sys::EncodeDate(2024, 3, 5) + Sys::EncodeTime(13, 7, 9, 45);
    // yyy is read as yy followed by a lone y, which stays literal, and zz is two one-letter
    // fields, 45 twice. In "'open h", dropping the quote leaves o, p and e as literal letters and
    // n as the minute, 7.
    struct TCase {
        const char16_t* Format;
        const char* Expected;
        bool LocaleSeparators = true;
    } cases[] = {
        {u"", ""},
        {u"d dd ddd dddd", "5 05 Tue Tuesday"},
        {u"ddddd", "03-05-2024"},
        {u"dddddd", "Tuesday, 05 March 2024"},
        {u"m mm mmm mmmm", "3 03 Mar March"},
        {u"MM Mm mMMm", "03 03 March"},
        {u"DD", "55"}, // only the first letter of a run folds
        {u"yy yyyy y yyy", "24 2024 y 24y"},
        {u"h:n:s hh:nn:ss", "13.7.9 13.07.09"},
        {u"h:n:s", "13:7:9", false},
        {u"yyyy/mm/dd", "2024/03/05", false},
        {u"yyyy/mm/dd", "2024-03-05"},
        {u"z zz zzz", "45 4545 045"},
        {u"t|tt|c", "13.07|13.07.09|03-05-202413.07.09"},
        {u"h a/p", "1 P"},
        {u"hh:nn am/pm", "01.07 PM"},
        {u"hh ampm", "01 PM"},
        {u"h AMPM ampm", "1 PM a3p3"}, // only the first marker counts; the second is letters
        {u"'yyyy' \"dd\"", "yyyy dd"},
        {u"'it''s' h", "it's 13"},
        {u"'open h", "ope7 13"}, // an unterminated quote is dropped, the rest is format
        {u"hh 'a/p'", "13 a/p"}, // a quoted marker does not switch to the twelve-hour clock
        {u"Q x", "Q x"},
    };
    // The third argument chooses whether '/' and ':' become the locale separators; false keeps
    // them literal.
    for (const TCase& c : cases)
        EXPECT_EQ(U8(calc->FormatDateTime(c.Format, value, c.LocaleSeparators)), c.Expected) << U8(c.Format);
}

TEST(CalendarFormat, MarkersAndShortYears) {
    auto calc = TGregorian::Make();
    struct TCase {
        uint16_t Hour;
        const char16_t* Format;
        const char* Expected;
    } cases[] = {
        {0, u"h am/pm", "0 AM"}, {12, u"h am/pm", "12 AM"}, {13, u"h am/pm", "1 PM"},
        {23, u"hh a/p", "11 P"}, {0, u"hh ampm", "00 AM"},  {12, u"hh:nn", "12:00"},
    };
    // On the twelve-hour clock, midnight is written as 0 and noon as 12 AM, and hh keeps the
    // leading zero. Without a marker the hour stays on the 24-hour clock.
    for (const TCase& c : cases)
        EXPECT_EQ(U8(calc->FormatDateTime(c.Format,
                                          Sys::EncodeDate(2024, 1, 1) + Sys::EncodeTime(c.Hour, 0, 0, 0))),
                  c.Expected)
            << c.Hour << " " << U8(c.Format);
    // Empty long markers: the format's own letters in its own case.
    calc->TimeAMLongString.clear();
    // With the long AM marker cleared, the format's own "am" is written in its own case, while PM
    // still comes from TimePMLongString.
    EXPECT_EQ(U8(calc->FormatDateTimeFullToString(u"hh:nn am/pm", 2024, 1, 1, 9, 5, 0, 0, D::Monday, true)),
              "09:05 am");
    EXPECT_EQ(U8(calc->FormatDateTimeFullToString(u"hh:nn AM/PM", 2024, 1, 1, 21, 5, 0, 0, D::Monday, true)),
              "09:05 PM");
    // A zero one-letter PM marker falls back to the format's "p".
    calc->TimePMVeryShortString = 0;
    EXPECT_EQ(U8(calc->FormatDateTimeFullToString(u"h a/p", 2024, 1, 1, 21, 5, 0, 0, D::Monday, true)),
              "9 p");
    // "yy" takes the decimal year's third and fourth characters.
    EXPECT_EQ(U8(calc->FormatDateTimeFullToString(u"yy", 1403, 1, 1, 0, 0, 0, 0, D::Monday, true)), "03");
    // 99 has no third character, so nothing is written between the brackets; 205 has only a third
    // character, "5".
    EXPECT_EQ(U8(calc->FormatDateTimeFullToString(u"[yy]", 99, 1, 1, 0, 0, 0, 0, D::Monday, true)), "[]");
    EXPECT_EQ(U8(calc->FormatDateTimeFullToString(u"yy", 205, 1, 1, 0, 0, 0, 0, D::Monday, true)), "5");
}

TEST(CalendarFormat, SelfReferringStandardFormatEnds) {
    auto calc = TGregorian::Make();
    // Each of these formats names itself ("ddddd" and "t"), so the engines must stop instead of
    // expanding forever.
    calc->FormatSettings.ShortDateFormat = u"ddddd";
    calc->FormatSettings.ShortTimeFormat = u"t:t";
    // The date part expands to nothing, which leaves only the long time.
    EXPECT_EQ(U8(calc->FormatDateTime(u"c", 0)), "00:00:00");
    TDateTime value;
    // The parse engine refuses the self-referring formats instead of looping.
    EXPECT_FALSE(calc->TryStrToDate(u"12/30/1899", value));
    EXPECT_FALSE(calc->TryStrToDateTime(u"1:1", value, u"t"));
}

// --- The parse engine

TEST(CalendarParse, Table) {
    auto calc = TGregorian::Make();
    // The parser mirrors the writer's twelve-hour clock: 12 PM reads as 00:00 and 12 AM as 12:00.
    // An hour above 12 is accepted only with PM, and hour 0 is refused with PM. Day and month
    // names must fit the date and match in case.
    const ZarvelTest::TParseCase cases[] = {
        {u"yyyy/mm/dd hh:nn:ss.zzz", u"2024/03/05 13:07:09.045", "2024-03-05 13:07:09.045"},
        {u"yyyy/m/d h:n:s.z", u"2024/3/5 1:7:9.45", "2024-03-05 01:07:09.045"},
        {u"yyyy/mm/dd hh:nn ampm", u"2024/01/02 05:30 PM", "2024-01-02 17:30:00.000"},
        {u"yyyy/mm/dd hh:nn ampm", u"2024/01/02 05:30 pm", "2024-01-02 17:30:00.000"},
        {u"yyyy/mm/dd hh:nn ampm", u"2024/01/02 12:00 PM", "2024-01-02 00:00:00.000"},
        {u"yyyy/mm/dd hh:nn ampm", u"2024/01/02 12:00 AM", "2024-01-02 12:00:00.000"},
        {u"yyyy/mm/dd hh:nn ampm", u"2024/01/02 14:00 AM", nullptr},
        {u"yyyy/mm/dd hh:nn ampm", u"2024/01/02 00:10 PM", nullptr},
        {u"yyyy/mm/dd hh:nn ampm", u"2024/01/02 14:00 PM", "2024-01-02 14:00:00.000"},
        {u"yyyy/mm/dd h a/p", u"2024/01/02 3 P", "2024-01-02 15:00:00.000"},
        {u"yyyy/mm/dd h am/pm", u"2024/01/02 3 am", "2024-01-02 03:00:00.000"},
        {u"yyyy/mm/dd ampm h ampm", u"2024/01/02 PM 3 AM", nullptr}, // markers disagree
        {u"yyyy/mm/dd", u"2024/13/01", nullptr},
        {u"yyyy/mm/dd", u"2023/02/29", nullptr},
        {u"yyyy/mm/dd", u"", nullptr},
        {u"yyyy/mm/dd", u"2024-03-05", nullptr}, // "/" is a literal here
        {u"yyyy/mm/dd", u"2024/03/05 and more", "2024-03-05 00:00:00.000"},
        {u"yyyy/mm/dd", u"9999/01/01", nullptr}, // both year bounds are excluded
        {u"yyyy/mm/dd", u"99999999999999999999/01/01", nullptr},
        {u"dddd yyyy/mm/dd", u"Tuesday 2024/03/05", "2024-03-05 00:00:00.000"},
        {u"ddd yyyy/mm/dd", u"Mon 2024/03/05", nullptr},
        {u"d mmmm yyyy", u"5 March 2024", "2024-03-05 00:00:00.000"},
        {u"d mmm yyyy", u"5 Mar 2024", "2024-03-05 00:00:00.000"},
        {u"d mmm yyyy", u"5 mar 2024", nullptr},
        {u"dd/mm/yyyy dd", u"05/03/2024 05", "2024-03-05 00:00:00.000"},
        {u"dd/mm/yyyy dd", u"05/03/2024 06", nullptr},
        {u"yyyy/mm/dd hh hh", u"2024/03/05 01 01", nullptr}, // a time field is read once
        {u"'on' yyyy/mm/dd", u"on 2024/03/05", "2024-03-05 00:00:00.000"},
        {u"'on' yyyy/mm/dd", u"at 2024/03/05", nullptr},
        {u"ddddd", u"03/05/2024", "2024-03-05 00:00:00.000"},
        {u"c", u"03/05/2024 13:07:09", "2024-03-05 13:07:09.000"},
        {u"yyyy/mm/dd tt", u"2024/03/05 13:07:09", "2024-03-05 13:07:09.000"},
        {u"yyyy/mm/dd hh:nn", u"2024/03/05 24:00", nullptr},
        {u"yyyy/mm/dd hh:nn", u"2024/03/05 23:60", nullptr},
        {u"yyyy/mm/dd hh:nn:ss.zzz", u"2024/03/05 23:59:59.1000", nullptr},
    };
    // A null expectation means the text must be refused.
    ZarvelTest::ExpectParses(cases, [&](const string& Text, TDateTime& Value, const string& Format) {
        return calc->TryStrToDateTime(Text, Value, Format);
    });
}

TEST(CalendarParse, TwoDigitYearsAndMissingParts) {
    auto calc = TGregorian::Make();
    // With the century at 1300 and a window of 20, two-digit years below 20 go to the next
    // century: 19 reads as 1419, but 20 reads as 1320.
    calc->ShortYearStartingCentury = 1300;
    calc->FormatSettings.TwoDigitYearCenturyWindow = 20;
    TDateTime value;
    ASSERT_TRUE(calc->TryStrToDateTime(u"19/01/02", value, u"yy/mm/dd"));
    EXPECT_EQ(Iso(value), "1419-01-02 00:00:00.000");
    ASSERT_TRUE(calc->TryStrToDateTime(u"20/01/02", value, u"yy/mm/dd"));
    EXPECT_EQ(Iso(value), "1320-01-02 00:00:00.000");
    // A text that holds only a day takes its year and month from the current date.
    ASSERT_TRUE(calc->TryStrToDateTime(u"5", value, u"d"));
    EXPECT_EQ(calc->YearOf(value), calc->CurrentYear());
    EXPECT_EQ(calc->MonthOf(value), calc->CurrentMonth());
    EXPECT_EQ(calc->DayOf(value), 5);
    // An empty text is no date.
    EXPECT_FALSE(calc->TryStrToDate(u"", value));
}

TEST(CalendarParse, WhatTheFormatWritesReadsBack) {
    auto calc = TGregorian::Make();
    const Sys::string formats[] = {u"yyyy/mm/dd hh:nn:ss.zzz", u"dddd d mmmm yyyy h:n:s.z",
                                   u"yyyy mmm dd hh:nn:ss.zzz ampm"};
    for (int32_t day = int32_t(Sys::EncodeDate(1990, 1, 1)); day < int32_t(Sys::EncodeDate(2030, 1, 1));
         day += 37)
        for (const Sys::string& format : formats) {
            // The time of day is day × 7919 modulo a day's milliseconds; for these days the
            // product stays below 2^31, and the times spread over all field widths.
            const TDateTime value = day + ((day * 7919) % 86400000) / double(Sys::MSecsPerDay);
            TDateTime back;
            const Sys::string text = calc->FormatDateTime(format, value);
            ASSERT_TRUE(calc->TryStrToDateTime(text, back, format)) << U8(format) << " | " << U8(text);
            // The values are compared as ISO text, to the millisecond.
            ASSERT_EQ(Iso(back), Iso(value)) << U8(text);
        }
}

// --- Date texts as Persian and Arabic users type them

namespace {

std::unique_ptr<TRTLCalendarCalc> Calendar(const char16_t* Name, const char16_t* Locale = u"") {
    // Unknown names give nullptr here, as the registry test shows.
    return TRTLCalendarCalcFactory::Current().CreateCalendar(Name, Locale);
}

} // namespace

TEST(CalendarParse, TypedFormsReadAsTheirAsciiAndPersianLetterForms) {
    // Each typed Jalali date is paired with its Gregorian day: 1 Farvardin 1403 is 20 March 2024,
    // and 10 Dey 1402 is 31 December 2023.
    const ZarvelTest::TParseCase jalali[] = {
        {u"yyyy/mm/dd", u"1403/01/01", "2024-03-20 00:00:00.000"},
        {u"yy/m/d", u"03/1/1", "2024-03-20 00:00:00.000"},
        {u"yyyy/mm/dd hh:nn:ss.zzz", u"1403/01/01 13:07:09.045", "2024-03-20 13:07:09.045"},
        {u"dddd d mmmm yyyy", u"یکشنبه 10 دی 1402", "2023-12-31 00:00:00.000"},
        {u"dddd d mmmm yyyy", u"سه شنبه 12 دی 1402", "2024-01-02 00:00:00.000"},
        {u"ddd d mmm yyyy", u"ی 2 اردیبهشت 1403", "2024-04-21 00:00:00.000"},
        {u"d mmmm yyyy h:nn ampm", u"1 فروردین 1403 9:15 بعد از ظهر", "2024-03-20 21:15:00.000"},
        {u"d mmmm yyyy h:nn am/pm", u"1 فروردین 1403 9:15 قبل از ظهر", "2024-03-20 09:15:00.000"},
        {u"yyyy/mm/dd h:nn a/p", u"1403/01/01 9:15 ع", "2024-03-20 21:15:00.000"},
        {u"'تاریخ' yyyy/mm/dd", u"تاریخ 1403/01/01", "2024-03-20 00:00:00.000"},
    };
    // Calculators are looked up by their registered names: Jalali, IslamicTabular, and Gregorian
    // with the Persian locale.
    const auto jalaliCalc = Calendar(u"Jalali");
    ZarvelTest::ExpectTypedFormsParse(jalali,
                                      [&](const string& Text, TDateTime& Value, const string& Format) {
                                          return jalaliCalc->TryStrToDateTime(Text, Value, Format);
                                      });
    // The calculator's own names are Arabic spellings (الاثنين, ذو القعدة); typed with Persian letters
    // they read too.
    const ZarvelTest::TParseCase hijri[] = {
        {u"yyyy/mm/dd", u"1445/01/01", "2023-07-19 00:00:00.000"},
        {u"dddd d mmmm yyyy", u"الاثنین 10 ربیع الاول 1445", "2023-09-25 00:00:00.000"},
        {u"d mmmm yyyy", u"1 ذو القعده 1445", "2024-05-09 00:00:00.000"},
        {u"d mmmm yyyy h:nn am/pm", u"1 جمادی الثانی 1445 1:05 بعد الظهر", "2023-12-14 13:05:00.000"},
    };
    const auto hijriCalc = Calendar(u"IslamicTabular");
    ZarvelTest::ExpectTypedFormsParse(hijri, [&](const string& Text, TDateTime& Value, const string& Format) {
        return hijriCalc->TryStrToDateTime(Text, Value, Format);
    });
    // The Persian locale's Gregorian names: a day name written with a ZWNJ (سه‌شنبه), a long month
    // name with a hamza on its final heh (ژانویهٔ), both typed without them.
    const ZarvelTest::TParseCase gregorian[] = {
        {u"dddd d mmmm yyyy", u"سه شنبه 2 ژانویه 2024", "2024-01-02 00:00:00.000"},
    };
    // Created with fa-IR, the Gregorian calculator carries the Persian locale's Gregorian names.
    const auto gregorianCalc = Calendar(u"Gregorian", u"fa-IR");
    ZarvelTest::ExpectTypedFormsParse(gregorian,
                                      [&](const string& Text, TDateTime& Value, const string& Format) {
                                          return gregorianCalc->TryStrToDateTime(Text, Value, Format);
                                      });
}

TEST(CalendarParse, NumbersKeepToOneScript) {
    const auto calc = Calendar(u"Jalali");
    const ZarvelTest::TParseCase cases[] = {
        {u"yyyy/mm/dd", u"14۰3/01/01", nullptr},                   // a number that changes script ends there
        {u"yyyy/mm/dd", u"۱۴۰۳/01/٠١", "2024-03-20 00:00:00.000"}, // each number in a script of its own
        {u"d۳ m yyyy", u"1۳ 1 1403", "2024-03-20 00:00:00.000"},   // 1, then the literal ۳, as before
        {u"d۳ m yyyy", u"۱۳ ۱ ۱۴۰۳", nullptr},                     // 13, and no ۳ after it
        {u"yyyy/mm/dd", u"۱۴۰۳/۱۳/۰۱", nullptr},
        {u"yyyy/mm/dd", u"1403/01/²", nullptr}, // superscript two is a number, not a decimal digit
        {u"yyyy/mm/dd", u"1403/Ⅻ/01", nullptr}, // nor is a Roman numeral
        {u"yyyy.mm.dd", u"۱۴۰۳٫۰۱٫۰۱", "2024-03-20 00:00:00.000"}, // the Arabic decimal sign for "."
        {u"yyyy/mm/dd", u"۱۴۰۳٫۰۱٫۰۱", nullptr},                   // but not for "/"
        {u"d mmmm yyyy", u"10 ذی 1402", nullptr},                  // ذ is no variant of د
    };
    ZarvelTest::ExpectParses(cases, [&](const string& Text, TDateTime& Value, const string& Format) {
        return calc->TryStrToDateTime(Text, Value, Format);
    });
    // What is not a date is refused with the message it always had.
    EXPECT_EQ(ZarvelTest::MessageOf<Sys::Exception>([&] { calc->StrToDate(u"۱۴۰۳/۱۳/۰۱"); }),
              "'۱۴۰۳/۱۳/۰۱' is not a valid date");
}

TEST(CalendarParse, EveryDayInNativeDigitsReadsBack) {
    for (const auto& [name, first, last] :
         {std::tuple{u"Jalali", 1300, 1500}, std::tuple{u"IslamicTabular", 1400, 1500}}) {
        const auto calc = Calendar(name);
        // The last day is the final day of the last year, so the whole of that year is included.
        ZarvelTest::ExpectNativeDigitsReadBack(
            int32_t(calc->EncodeDate(first, 1, 1)),
            int32_t(calc->EncodeDateDay(last, calc->DaysInAYear(last))), u"dddd d mmmm yyyy hh:nn:ss.zzz",
            [&](const string& Format, TDateTime Value) { return calc->FormatDateTime(Format, Value); },
            [&](const string& Text, TDateTime& Value, const string& Format) {
                return calc->TryStrToDateTime(Text, Value, Format);
            });
    }
}

TEST(CalendarParse, MarkersWithoutTextsOfTheirOwnReadTheFormatsLetters) {
    // With no one-letter markers and no long markers, the format engine writes the format's own
    // letters; the parse engine reads them, in either case.
    auto calc = TGregorian::Make();
    // A zero character means no one-letter marker; the long PM marker is left as it was.
    calc->TimeAMVeryShortString = 0;
    calc->TimePMVeryShortString = 0;
    calc->TimeAMLongString.clear();
    // Either case is read: "A" gives AM and "p" gives PM, while any other letter is refused;
    // native digits work in the hour too.
    const ZarvelTest::TParseCase cases[] = {
        {u"yyyy/mm/dd h a/p", u"2024/01/02 9 p", "2024-01-02 21:00:00.000"},
        {u"yyyy/mm/dd h a/p", u"2024/01/02 9 A", "2024-01-02 09:00:00.000"},
        {u"yyyy/mm/dd h a/p", u"2024/01/02 ۹ p", "2024-01-02 21:00:00.000"},
        {u"yyyy/mm/dd h a/p", u"2024/01/02 9 x", nullptr},
        {u"yyyy/mm/dd hh:nn am/pm", u"2024/01/02 09:05 pm", "2024-01-02 21:05:00.000"},
        {u"yyyy/mm/dd hh:nn am/pm", u"2024/01/02 09:05 AM", "2024-01-02 09:05:00.000"},
    };
    ZarvelTest::ExpectParses(cases, [&](const string& Text, TDateTime& Value, const string& Format) {
        return calc->TryStrToDateTime(Text, Value, Format);
    });
    // Every hour, with both marker forms, must write text that reads back exactly.
    for (const string format : {u"yyyy/mm/dd hh:nn a/p", u"yyyy/mm/dd hh:nn am/pm"})
        for (uint16_t hour = 0; hour < 24; ++hour) {
            const TDateTime value = Sys::EncodeDate(2024, 1, 2) + Sys::EncodeTime(hour, 5, 0, 0);
            const string text = calc->FormatDateTime(format, value);
            TDateTime back = -1;
            EXPECT_TRUE(calc->TryStrToDateTime(text, back, format) && back == value)
                << U8(format) << " " << U8(text);
        }
    int32_t start = 0, length = 0;
    bool variable = false;
    // Field 2 of "h a/p" is the marker; its start of 3 is 1-based, just after "9 ".
    EXPECT_EQ(calc->Parser(2, u"9 p", u"h a/p", start, length, variable),
              TRTLCalendarCalc::hdmtAmPmVeryShort);
    EXPECT_EQ(std::make_tuple(start, length), std::make_tuple(3, 1));
}

TEST(CalendarNames, WhatDayAndWhatMonthReadTypedForms) {
    const auto calc = Calendar(u"Jalali");
    const struct {
        const char16_t* Name;
        int32_t Day, Month;
    } cases[] = {
        {u"دی", -1, 10},      {u"دي", -1, 10},        {u"يكشنبه", 1, -1}, {u"سه‌شنبه", 3, -1},
        {u"اردیبهشت", -1, 2}, {u"اردي بهشت", -1, -1}, {u"ي", 1, -1},      {u"", -1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::make_pair(calc->WhatDay(c.Name), calc->WhatMonth(c.Name)),
                  std::make_pair(c.Day, c.Month))
            << U8(c.Name);
}

// --- The field locator

TEST(CalendarLocator, FieldsOfAFormattedText) {
    auto calc = TGregorian::Make();
    using M = TRTLCalendarCalc;
    // Parser returns the field's kind, its 1-based start and length, and whether its width can
    // vary. Index 0, or one past the last field, gives hdmtNone, 0, 0 and true. In "15/3/24" the
    // two-digit day moves the month to position 4, and "Mai" is no English month, so that field is
    // not found.
    const ZarvelTest::TLocatorCase cases[] = {
        {u"yyyy/mm/dd hh:nn", u"2024/03/05 13:07", 1, M::hdmtLongYear, 1, 4, false},
        {u"yyyy/mm/dd hh:nn", u"2024/03/05 13:07", 2, M::hdmtMonth, 6, 2, false},
        {u"yyyy/mm/dd hh:nn", u"2024/03/05 13:07", 4, M::hdmt24Hour, 12, 2, false},
        {u"yyyy/mm/dd hh:nn", u"2024/03/05 13:07", 5, M::hdmtMinute, 15, 2, false},
        {u"yyyy/mm/dd hh:nn", u"2024/03/05 13:07", 6, M::hdmtNone, 0, 0, true},
        {u"d/m/yy", u"5/3/24", 1, M::hdmtDay, 1, 1, true},
        {u"d/m/yy", u"15/3/24", 2, M::hdmtMonth, 4, 1, true},
        {u"d/m/yy", u"5/3/24", 3, M::hdmtYear, 5, 2, false},
        {u"h:nn am/pm", u"1:07 PM", 1, M::hdmt12Hour, 1, 1, true},
        {u"h:nn am/pm", u"1:07 PM", 3, M::hdmtAmPmShort, 6, 2, true},
        {u"h:nn ampm", u"1:07 AM", 3, M::hdmtAmPm, 6, 2, true},
        {u"s.zzz", u"9.045", 2, M::hdmtMilliSec, 3, 3, false},
        {u"d mmmm yyyy", u"5 March 2024", 2, M::hdmtLongMonth, 3, 5, true},
        {u"d mmm yyyy", u"5 Mar 2024", 3, M::hdmtLongYear, 7, 4, false},
        {u"dddd d", u"Tuesday 5", 1, M::hdmtDay, 9, 1, true}, // past the day name
        {u"yyyy/mm/dd", u"2024-03-05", 2, M::hdmtNone, 0, 0, true},
        {u"d mmmm", u"5 Mai", 2, M::hdmtNone, 0, 0, true},
        {u"yyyy", u"2024", 0, M::hdmtNone, 0, 0, true},
    };
    ZarvelTest::ExpectLocates(cases, [&](int32_t Index, const string& Text, const string& Format,
                                         int32_t& SelStart, int32_t& SelLength, bool& VariableWidth) {
        return calc->Parser(Index, Text, Format, SelStart, SelLength, VariableWidth);
    });
}

TEST(CalendarLocator, FieldsOfTypedForms) {
    using M = TRTLCalendarCalc;
    const ZarvelTest::TLocatorCase jalali[] = {
        {u"yyyy/mm/dd", u"۱۴۰۳/۰۱/۰۱", 2, M::hdmtMonth, 6, 2, false},
        {u"d mmmm yyyy", u"۱۰ دي ۱۴۰۲", 2, M::hdmtLongMonth, 4, 2, true},
        {u"d mmmm yyyy", u"۱۰ دي ۱۴۰۲", 3, M::hdmtLongYear, 7, 4, false},
        {u"d/m/yyyy", u"𝟏𝟎/1/1403", 1, M::hdmtDay, 1, 4, true}, // two units a digit
        {u"d/m/yyyy", u"𝟏𝟎/1/1403", 2, M::hdmtMonth, 6, 1, true},
        {u"d/m/yyyy", u"1۲/1/1403", 1, M::hdmtDay, 1, 1, true}, // the number ends where its script does
        {u"dddd d", u"يكشنبه 10", 1, M::hdmtDay, 8, 2, true},   // past a day name typed in Arabic letters
        {u"h:nn ampm", u"9:15 بعد‌از‌ظهر", 3, M::hdmtAmPm, 6, 10, true},
    };
    const auto jalaliCalc = Calendar(u"Jalali");
    ZarvelTest::ExpectLocates(jalali, [&](int32_t Index, const string& Text, const string& Format,
                                          int32_t& SelStart, int32_t& SelLength, bool& VariableWidth) {
        return jalaliCalc->Parser(Index, Text, Format, SelStart, SelLength, VariableWidth);
    });
    // A hamza above on the final heh of a month name is part of the name's field.
    const ZarvelTest::TLocatorCase gregorian[] = {
        {u"d mmmm yyyy", u"2 ژانویه 2024", 2, M::hdmtLongMonth, 3, 6, true},
        {u"d mmmm yyyy", u"2 ژانویهٔ 2024", 2, M::hdmtLongMonth, 3, 7, true},
        {u"d mmmm yyyy", u"2 ژانویهٔ 2024", 3, M::hdmtLongYear, 11, 4, false},
    };
    const auto gregorianCalc = Calendar(u"Gregorian", u"fa-IR");
    ZarvelTest::ExpectLocates(gregorian, [&](int32_t Index, const string& Text, const string& Format,
                                             int32_t& SelStart, int32_t& SelLength, bool& VariableWidth) {
        return gregorianCalc->Parser(Index, Text, Format, SelStart, SelLength, VariableWidth);
    });
}

// --- The registry

TEST(CalendarRegistry, NamesAreCaseSensitiveAndReplaceable) {
    TRTLCalendarCalcFactory& factory = TRTLCalendarCalcFactory::Current();
    // Lookup is case-sensitive, and unknown names give nullptr instead of raising.
    EXPECT_EQ(factory.CreateCalendar(u"gregorian", u""), nullptr);
    EXPECT_EQ(factory.CreateCalendar(u"Nothing", u""), nullptr);
    auto gregorian = factory.CreateCalendar(u"Gregorian", u"");
    ASSERT_NE(gregorian, nullptr);
    EXPECT_NE(dynamic_cast<TRTLJulianDateCalendarCalc*>(gregorian.get()), nullptr);
    EXPECT_EQ(factory.GetCalendarCalcSystem(u"Gregorian"),
              TRTLCalendarCalc::ClassOf<TRTLJulianDateCalendarCalc>());
    // Registering a name that is taken raises EListError, and so does getting an unknown name;
    // unregistering an unknown name does nothing.
    EXPECT_THROW(factory.RegisterCalendarCalcSystem(u"Gregorian", TRTLCalendarCalc::ClassOf<TGregorian>()),
                 Sys::EListError);
    EXPECT_THROW(factory.GetCalendarCalcSystem(u"Nothing"), Sys::EListError);
    factory.UnregisterCalendarCalcSystem(u"Nothing");

    // Reregistering replaces the entry; the Julian class is put back right after, because the
    // factory is shared.
    factory.ReregisterCalendarCalcSystem(u"Gregorian", TRTLCalendarCalc::ClassOf<TGregorian>());
    EXPECT_NE(dynamic_cast<TGregorian*>(factory.CreateCalendar(u"Gregorian", u"").get()), nullptr);
    factory.ReregisterCalendarCalcSystem(u"Gregorian",
                                         TRTLCalendarCalc::ClassOf<TRTLJulianDateCalendarCalc>());

    factory.RegisterCalendarCalcSystem(u"Test", TRTLCalendarCalc::ClassOf<TGregorian>());
    std::set<std::string> names;
    // CalendarsList calls back once for each registered name.
    factory.CalendarsList([&](const string& Name) { names.insert(U8(Name)); });
    EXPECT_TRUE(names.count("Test") && names.count("Gregorian"));
    factory.UnregisterCalendarCalcSystem(u"Test");
    // Once unregistered, the name creates nothing.
    EXPECT_EQ(factory.CreateCalendar(u"Test", u""), nullptr);

    // An unknown name falls back to the default calendar system.
    TRTLCalendarCalcClass cls;
    EXPECT_FALSE(factory.TryGetCalendarCalcSystem(u"Nothing", cls));
    // GetCalendarCalcSystemOrDefault falls back to the class registered under
    // TRTLCalendarCalcSystems::Default.
    EXPECT_EQ(factory.GetCalendarCalcSystemOrDefault(u"Nothing"),
              factory.GetCalendarCalcSystem(TRTLCalendarCalcSystems::Default));
    const string saved = TRTLCalendarCalcSystems::Default;
    // When the default itself names nothing registered, the fallback raises too; the saved name is
    // restored afterwards.
    TRTLCalendarCalcSystems::Default = u"Nothing";
    EXPECT_THROW(factory.GetCalendarCalcSystemOrDefault(u"Nothing"), Sys::EListError);
    TRTLCalendarCalcSystems::Default = saved;
}

TEST(CalendarRegistry, CreatedCalculatorsKeepTheirLocale) {
    // Unlike the Jalali and Hijri calculators, the Gregorian one keeps the locale it is created
    // with.
    auto calc = TRTLCalendarCalcFactory::Current().CreateCalendar(u"Gregorian", u"fa-IR");
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(U8(calc->Locale()), "fa-IR");
    // U+066B, the Arabic decimal separator, comes from fa-IR.
    EXPECT_EQ(calc->FormatSettings.DecimalSeparator, u'\u066B');
    // The digits of the written date stay ASCII.
    EXPECT_EQ(U8(calc->FormatDateTime(u"yyyy/mm/dd", Sys::EncodeDate(2024, 3, 20))), "2024/03/20");
}

TEST(CalendarRegistry, InstantsFarOutsideEveryCalendar) {
    // Values no calendar holds: the lunar and Persian calendars report their range, the Gregorian
    // one gives no date; none overflows. A NaN is taken as day 0.
    const double values[] = {1e15, -1e15, 1e300, -1e300, std::numeric_limits<double>::infinity()};
    for (const char16_t* name : {u"Jalali", u"IslamicTabular"}) {
        auto calc = TRTLCalendarCalcFactory::Current().CreateCalendar(name, u"");
        for (double value : values) {
            uint16_t y, m, d;
            // Both lunar and Persian calculators raise EInvalidDateOperation for every one of
            // these values.
            EXPECT_THROW(calc->DecodeDate(value, y, m, d), EInvalidDateOperation) << U8(name) << " " << value;
        }
    }
    auto gregorian = TGregorian::Make();
    for (double value : values) {
        // Starting from 1 shows that DecodeDate writes the zeros rather than leaving the fields
        // untouched.
        uint16_t y = 1, m = 1, d = 1;
        gregorian->DecodeDate(value, y, m, d);
        EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(uint16_t(0), uint16_t(0), uint16_t(0))) << value;
    }
    // A NaN written as ISO text comes out as day 0.
    EXPECT_EQ(Iso(std::numeric_limits<double>::quiet_NaN()), "1899-12-30 00:00:00.000");
}
