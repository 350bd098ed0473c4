// The tabular Hijri calculator: year starts, leap years and month lengths, weeks, invalid dates and
// the instants before its first year, every day of years 1 to 9999 both ways and against ICU's civil
// Islamic calendar, and its locale and names.
#include "CalendarTestSupport.h"
#include "Date.h"
#include "RTL.Date.Hijri.h"

#include <set>
#include <string>

using namespace Zarvel;
using namespace ZarvelTest;
using Sys::string;
using D = TDayOfWeek;

// Each test builds its own calculator with TRTLHijriLunarDateCalendarCalc::Create and works mostly
// through the base calculator interface. It casts down only for members that the derived class
// alone has. Year starts, round trips and agreement with the day-number core are checked by shared
// helpers from the test support header. ICU's islamic-civil calendar acts as an outside check,
// with days matched by Julian day number. The locale test shows that the calculator replaces the
// locale it is given and keeps its Hijri month names across a later SetLocale.
TEST(HijriCalendar, YearStartsAndLengths) {
    // The years checked next are consecutive: 1445 is a leap year of 355 days, so 1446 starts 355
    // days after 19 July 2023, on 8 July 2024.
    auto calc = TRTLHijriLunarDateCalendarCalc::Create();
    // Year 1 starts on 16 July 622 of the Julian calendar.
    ExpectYears(*calc, {{1, 622, 7, 19, 354}, {1445, 2023, 7, 19, 355}, {1446, 2024, 7, 8, 354}}, 355);
    // In a leap year the months alternate between 30 and 29 days, and the twelfth month takes the
    // extra day.
    const uint16_t leap[12] = {30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 30, 30};
    // HowManyDaysInAMonth is reached through the derived type, and the check below only requires
    // it to agree with DaysInAMonth.
    auto* hijri = static_cast<TRTLHijriLunarDateCalendarCalc*>(calc.get());
    for (uint16_t m = 1; m <= 12; ++m) {
        EXPECT_EQ(calc->DaysInAMonth(1445, m), leap[m - 1]) << m;
        // A common year differs only in the twelfth month: subtracting the bool m == 12 removes
        // one day there and nothing elsewhere.
        EXPECT_EQ(calc->DaysInAMonth(1446, m), leap[m - 1] - (m == 12)) << m;
        EXPECT_EQ(hijri->HowManyDaysInAMonth(1446, m), calc->DaysInAMonth(1446, m)) << m;
    }
    EXPECT_EQ(calc->CalendarType(), TRTLCalendarCalc::TCalendarType::LunarCalendar);
}

TEST(HijriCalendar, LeapYearsOfTheCycle) {
    auto calc = TRTLHijriLunarDateCalendarCalc::Create();
    // These are the remainders of year mod 30 that make a leap year within the 30-year cycle.
    const std::set<int> leapPositions = {2, 5, 7, 10, 13, 16, 18, 21, 24, 26, 29};
    int cycleDays = 0;
    // 1440 is a multiple of 30, so the years 1440 to 1469 visit each remainder from 0 to 29
    // exactly once, a whole cycle.
    for (uint16_t year = 1440; year < 1470; ++year) {
        const int r = year % 30;
        EXPECT_EQ(calc->IsLeapYear(year), leapPositions.count(r) == 1) << year;
        // The arithmetic rule must pick the same eleven remainders: r = 2 gives 25 and is leap,
        // while r = 3 gives 6 and is not.
        EXPECT_EQ(calc->IsLeapYear(year), (11 * r + 3) % 30 >= 19) << year;
        cycleDays += calc->DaysInAYear(year);
    }
    // There are 19 common years of 354 days and 11 leap years of 355, so 30 × 354 + 11 = 10631.
    EXPECT_EQ(cycleDays, 10631);
    EXPECT_EQ(calc->EncodeDate(1470, 1, 1) - calc->EncodeDate(1440, 1, 1), 10631);
}

TEST(HijriCalendar, WeeksAndInvalidDates) {
    auto calc = TRTLHijriLunarDateCalendarCalc::Create();
    for (uint16_t year : {1, 1445, 1446, 9999}) {
        // The 354-day and the 355-day years both count 51 weeks, so week 51 is the last one that
        // validates.
        EXPECT_EQ(calc->WeeksInAYear(year), 51) << year;
        EXPECT_TRUE(calc->IsValidDateWeek(year, 51, D::Saturday)) << year;
        EXPECT_FALSE(calc->IsValidDateWeek(year, 52, D::Saturday)) << year;
    }
    // The throwing form raises EConvertError where IsValidDateWeek only returns false.
    EXPECT_THROW(calc->EncodeDateWeek(1445, 52), Sys::EConvertError);

    TDateTime value;
    const struct {
        uint16_t Year, Month, Day;
    } invalid[] = {{1446, 12, 30}, {1445, 12, 31}, {1445, 2, 30}, {1445, 13, 1},
                   {1445, 0, 1},   {1445, 1, 0},   {0, 1, 1},     {10000, 1, 1}};
    // The cases are a day past a common or leap twelfth month, a 30th of a 29-day month, months 0
    // and 13, day 0, and years outside 1 to 9999.
    for (const auto& c : invalid)
        EXPECT_FALSE(calc->TryEncodeDate(c.Year, c.Month, c.Day, value))
            << TCalendarDate{c.Year, c.Month, c.Day};
    EXPECT_THROW(calc->EncodeDate(1446, 12, 30), Sys::EConvertError);
    // 1445 is leap, so its twelfth month does have a 30th.
    EXPECT_TRUE(calc->TryEncodeDate(1445, 12, 30, value));

    // The day of the year is not checked: day 400 of a leap year is day 45 of the next.
    ASSERT_TRUE(calc->TryEncodeDateDay(1445, 400, value));
    // 1445 has 355 days, so day 400 is day 45 of 1446: the 30 days of month 1 plus 15.
    EXPECT_EQ(value, calc->EncodeDate(1446, 2, 15));

    // Before 1 Muharram 1 the year has no 16-bit form.
    const TDateTime first = calc->EncodeDate(1, 1, 1);
    EXPECT_EQ(Decode(*calc, first), (TCalendarDate{1, 1, 1}));
    try {
        // One day before the epoch falls in year 0, which is below MinYear, so decoding raises
        // instead of returning a year.
        Decode(*calc, first - 1);
        ADD_FAILURE() << "no error";
    } catch (const EInvalidDateOperation& e) {
        // The message names the year that was computed and the calculator's year range.
        EXPECT_EQ(U8(e.Message()), "The 0 date must be in the range of 1, 9999");
    }
    // A value far before the epoch raises the same exception type.
    EXPECT_THROW(calc->YearOf(-1e6), EInvalidDateOperation);
}

TEST(HijriCalendar, EveryDayBothWays) {
    ExpectEveryDayRoundTrips(*TRTLHijriLunarDateCalendarCalc::Create(), 1, 9999);
}

TEST(HijriCalendar, EveryDayAgreesWithTheDayNumberCore) {
    ExpectAgreesWithDayNumberCore(*TRTLHijriLunarDateCalendarCalc::Create(), 3, 1, 9999);
}

TEST(HijriCalendar, EveryDayAgreesWithIcuIslamicCivil) {
    // The days of the Jalali years 1300 to 1500.
    auto calc = TRTLHijriLunarDateCalendarCalc::Create();
    // "islamic-civil" selects ICU's arithmetic form of the Islamic calendar.
    TIcuCalendar icu("islamic-civil");
    // Ok is checked both before and after the loop, so an ICU error during any DateOf still fails
    // the test.
    ASSERT_TRUE(icu.Ok()) << icu.Error();
    for (int32_t j = JalaliJD0(1300) + 1; j <= JalaliJD0(1501); ++j) {
        // A Julian day number j is the TDateTime day j - 2415019, because TDateTime 0 (30 December
        // 1899) is Julian day 2415019.
        const TCalendarDate ours = Decode(*calc, j - 2415019), theirs = icu.DateOf(j);
        // ASSERT stops at the first day that differs, so a one-day shift reports once instead of
        // for every later day.
        ASSERT_EQ(ours, theirs) << "J " << j;
    }
    ASSERT_TRUE(icu.Ok()) << icu.Error();
}

TEST(HijriCalendar, LocaleAndNames) {
    // The requested en-US does not survive construction: the calculator installs Arabic settings,
    // as the next line shows.
    auto calc = TRTLHijriLunarDateCalendarCalc::Create(u"en-US");
    EXPECT_EQ(U8(calc->Locale()), "ar");
    EXPECT_TRUE(calc->RightToLeft);
    EXPECT_EQ(calc->FirstWeekday, Sys::dowSaturday);
    EXPECT_EQ(calc->ApproxDaysPerMonth, 29.5);
    EXPECT_EQ(std::pair(calc->MinYear, calc->MaxYear), std::pair(1, 9999));
    // The one-character AM and PM markers are joined with '|' so that one comparison covers both.
    EXPECT_EQ(U8({calc->TimeAMVeryShortString, u'|', calc->TimePMVeryShortString}), "ص|ع");
    EXPECT_EQ(U8(calc->TimeAMLongString + u"|" + calc->TimePMLongString), "قبل الظهر|بعد الظهر");
    // The locale's Gregorian month names give way to the Hijri ones; its day names stay.
    const Sys::TFormatSettings arabic = Sys::TFormatSettings::Create(u"ar");
    // Both the long and the short month names come from the calculator's own MonthNames table.
    EXPECT_EQ(Joined(calc->FormatSettings.LongMonthNames),
              Joined(TRTLHijriLunarDateCalendarCalc::MonthNames));
    EXPECT_EQ(Joined(calc->FormatSettings.ShortMonthNames),
              Joined(TRTLHijriLunarDateCalendarCalc::MonthNames));
    // Day names still come from the Arabic locale.
    EXPECT_EQ(Joined(calc->FormatSettings.LongDayNames), Joined(arabic.LongDayNames));

    auto* hijri = static_cast<TRTLHijriLunarDateCalendarCalc*>(calc.get());
    // A locale set after construction is kept, unlike the one given to Create, yet the month names
    // stay Hijri.
    hijri->SetLocale(u"en-US");
    EXPECT_EQ(Joined(calc->FormatSettings.LongMonthNames),
              Joined(TRTLHijriLunarDateCalendarCalc::MonthNames));
    EXPECT_EQ(U8(calc->FormatSettings.LongDayNames[0]), "Sunday");

    const TDateTime value = calc->EncodeDate(1445, 9, 1);
    const string text = calc->FormatDateTime(u"dddd d mmmm yyyy", value);
    // 1 Ramadan 1445 is a Monday: the weekday comes from the en-US day names and the month from
    // the Hijri table.
    EXPECT_EQ(U8(text), "Monday 1 رمضان 1445");
    TDateTime back;
    // The mixed-language text parses back to the same day.
    ASSERT_TRUE(calc->TryStrToDateTime(text, back, u"dddd d mmmm yyyy"));
    EXPECT_EQ(back, value);
}
