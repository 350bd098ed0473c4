// The Persian date functions: agreement with the Jalali calculator, Saturday-first week days and
// weeks, month steps, the twelve-hour markers, the year rules of parsing, the field locator and the
// errors.
#include "PDateTime.h"
#include "DateTestSupport.h"

#include "Date.h"

using namespace Zarvel;
using Sys::string;
using ZarvelTest::Iso;
using ZarvelTest::MessageOf;
using ZarvelTest::U8;

namespace P = Zarvel::PDateTime;

namespace {

// A Persian date and time with seconds and milliseconds at zero.
TDateTime At(uint16_t Y, uint16_t M, uint16_t D, uint16_t H = 0, uint16_t N = 0) {
    return P::EncodeDateTime(Y, M, D, H, N, 0, 0);
}

// A Gregorian day.
TDateTime Day(uint16_t Y, uint16_t M, uint16_t D) {
    return Sys::EncodeDate(Y, M, D);
}

} // namespace

TEST(PDateTime, AgreesWithTheJalaliCalculatorOnEveryDay) {
    // Every day of the years 1300 to 1500 is checked against the calculator named Jalali.
    ZarvelTest::ExpectFamilyAgreesWithCalculator(ZARVEL_FAMILY_ARITHMETIC(P), u"Jalali", 1300, 1500);
}

TEST(PDateTime, WeekDaysRunFromSaturday) {
    // 2024-03-23 is a Saturday.
    for (uint16_t k = 0; k < 7; ++k) {
        // Adding 0.75 puts each day at 18:00, so HourOfTheWeek is k*24+18; Monday, with k = 2,
        // gives 66.
        const TDateTime day = Day(2024, 3, 23) + k + 0.75;
        EXPECT_EQ(P::DayOfTheWeek(day), k + 1) << Iso(day);
        EXPECT_EQ(P::DayOfWeek(day), k + 1);
        // All seven days share the week from Saturday 23 March to the last millisecond of Friday
        // 29 March.
        EXPECT_EQ(Iso(P::StartOfTheWeek(day)), "2024-03-23 00:00:00.000") << Iso(day);
        EXPECT_EQ(Iso(P::EndOfTheWeek(day)), "2024-03-29 23:59:59.999");
        EXPECT_EQ(P::HourOfTheWeek(day), k * 24 + 18);
    }
    // Friday 22 March is day 7 of the week that began on Saturday 16 March.
    EXPECT_EQ(Iso(P::StartOfTheWeek(Day(2024, 3, 22))), "2024-03-16 00:00:00.000"); // a Friday
    EXPECT_EQ(P::DayOfTheWeek(-1.25), 7); // 1899-12-29, a Friday, before day 0
    uint16_t y, m, d, dow;
    EXPECT_TRUE(P::DecodeDateFully(Day(2024, 3, 20), y, m, d, dow)); // 1 Farvardin 1403, a leap year
    EXPECT_EQ(std::make_tuple(y, m, d, dow), std::make_tuple(1403, 1, 1, 5));
    // 1 Farvardin 1403 is a Wednesday, day 5 when counting from Saturday.
    EXPECT_TRUE(P::SameDayOfWeek(Day(2024, 3, 20), uint16_t(5)));
    // WhatDay and WhatMonth match Persian names, including the one-letter short name ج, which
    // gives Friday, 7. A Latin spelling of a month matches nothing and gives -1.
    EXPECT_EQ(P::WhatDay(u"شنبه"), 1);
    EXPECT_EQ(P::WhatDay(u"ج"), 7);
    EXPECT_EQ(P::WhatMonth(u"اسفند"), 12);
    EXPECT_EQ(P::WhatMonth(u"Esfand"), -1);
}

// For each year from 1300 to 1500, week 1 runs from 1 Farvardin, whatever its week day, up to the
// first Saturday.
TEST(PDateTime, WeeksStartWithThePartialFirstWeek) {
    for (uint16_t year = 1300; year <= 1500; ++year) {
        const TDateTime first = P::EncodeDate(year, 1, 1);
        const uint16_t s = P::DayOfTheWeek(first);
        uint16_t y, w, dow;
        P::DecodeDateWeek(first, y, w, dow);
        ASSERT_EQ(std::make_tuple(y, w, dow), std::make_tuple(year, 1, s)) << year;
        // The first Saturday after 1 Farvardin begins week 2.
        const TDateTime saturday = first + (s == 1 ? 7 : 8 - s);
        ASSERT_EQ(P::WeekOfTheYear(saturday), 2) << year;
        ASSERT_EQ(P::WeekOfTheYear(saturday - 1), 1) << year;
        // The week of the year's last day equals the year's week count.
        ASSERT_EQ(P::WeeksInAYear(year), P::WeekOfTheYear(P::EndOfAYear(year))) << year;
    }
    // 1399 begins on a Friday and has 366 days: its last day, a Saturday, is alone in week 54.
    EXPECT_EQ(P::WeeksInAYear(1399), 54);
    // Its last day, 30 Esfand, is day 1 of week 54, and week 54 has no day 2.
    EXPECT_EQ(P::EncodeDateWeek(1399, 54, 1), P::EncodeDate(1399, 12, 30));
    EXPECT_FALSE(P::IsValidDateWeek(1399, 54, 2));
    // Week 1 of 1399 holds only day 7, which is 1 Farvardin.
    EXPECT_FALSE(P::IsValidDateWeek(1399, 1, 6)); // 1 Farvardin 1399 is a Friday (7)
    EXPECT_EQ(P::EncodeDateWeek(1399, 1, 7), P::EncodeDate(1399, 1, 1));
    // 1394 begins on a Saturday, and its 365 days make 52 full weeks plus one day, which opens
    // week 53. Asking for week 54 raises, and the message shows the default day 1.
    EXPECT_EQ(P::WeeksInAYear(1394), 53); // begins on a Saturday, 365 days
    EXPECT_EQ(MessageOf<Sys::Exception>([] { P::EncodeDateWeek(1394, 54); }),
              "(1394, 54, 1) is not a valid DateWeek triplet");
}

TEST(PDateTime, EveryDayOfADecadeEncodesBackFromItsWeeks) {
    // Each day from 1395 to 1404 is decoded into its year-week, month-week and nth-week-day forms,
    // and each form must encode back to the same day.
    for (int32_t day = int32_t(P::EncodeDate(1395, 1, 1)); day < int32_t(P::EncodeDate(1405, 1, 1)); ++day) {
        uint16_t y, w, dow, m, mw, mdow, my;
        P::DecodeDateWeek(day, y, w, dow);
        TDateTime back;
        // TryEncodeDateWeek takes the week day after the output value, whereas EncodeDateWeek
        // takes it third.
        ASSERT_TRUE(P::TryEncodeDateWeek(y, w, back, dow) && back == day) << day;
        P::DecodeDateMonthWeek(day, my, m, mw, mdow);
        ASSERT_TRUE(P::TryEncodeDateMonthWeek(my, m, mw, mdow, back) && back == day) << day;
        uint16_t nth;
        P::DecodeDayOfWeekInMonth(day, my, m, nth, mdow);
        ASSERT_TRUE(P::TryEncodeDayOfWeekInMonth(my, m, nth, mdow, back) && back == day) << day;
    }
    // Farvardin 1403 begins on a Wednesday (5): Saturday the 4th begins its week 2.
    EXPECT_EQ(P::WeekOfTheMonth(P::EncodeDate(1403, 1, 3)), 1);
    EXPECT_EQ(P::WeekOfTheMonth(P::EncodeDate(1403, 1, 4)), 2);
    // 1 Farvardin 1403 is day 5, so week 1 of Farvardin has no day 4, and its day 5 is the 1st.
    EXPECT_FALSE(P::IsValidDateMonthWeek(1403, 1, 1, 4));
    EXPECT_EQ(P::EncodeDateMonthWeek(1403, 1, 1, 5), P::EncodeDate(1403, 1, 1));
    // The Wednesdays of Farvardin 1403 fall on the 1st, 8th, 15th, 22nd and 29th. The fifth is
    // therefore the 29th, and a sixth would be the 36th, so asking for it raises.
    EXPECT_EQ(P::EncodeDayOfWeekInMonth(1403, 1, 5, 5), P::EncodeDate(1403, 1, 29));
    EXPECT_EQ(MessageOf<Sys::Exception>([] { P::EncodeDayOfWeekInMonth(1403, 1, 6, 5); }),
              "(1403, 1, 6, 5) is not a valid DayOfWeekInMonth quad");
    TDateTime value;
    EXPECT_FALSE(P::TryEncodeDayOfWeekInMonth(1403, 1, 1, 8, value)); // no eighth week day
}

TEST(PDateTime, MonthStepsKeepOrTrimTheDay) {
    // A step keeps the day when the target month has it and trims it otherwise. 31 Shahrivar 1402
    // plus seven months keeps 31 in Farvardin 1403, while plus one month trims it to 30 in Mehr.
    // Esfand ends at 29 in the common years 1402 and 1404 but at 30 in leap 1403.
    const ZarvelTest::TMonthStepCase steps[] = {
        {1402, 6, 31, 7, 1403, 1, 31},     {1402, 6, 31, 1, 1402, 7, 30},    {1402, 11, 30, 1, 1402, 12, 29},
        {1403, 11, 30, 1, 1403, 12, 30},   {1403, 12, 30, 12, 1404, 12, 29}, {1403, 1, 15, -1, 1402, 12, 15},
        {1402, 12, 29, -13, 1401, 11, 29}, {1402, 7, 30, -1, 1402, 6, 30},   {1402, 5, 31, 24, 1404, 5, 31},
    };
    ZarvelTest::ExpectMonthSteps(
        steps, [&](uint16_t& Y, uint16_t& M, uint16_t& D, int32_t N) { P::IncAMonth(Y, M, D, N); });
    // IncMonth trims the same way and keeps the time of day.
    EXPECT_EQ(P::IncMonth(At(1402, 6, 31, 13, 5), 1), At(1402, 7, 30, 13, 5));
    uint16_t y = 1403, m = 12, d = 30;
    // IncAYear trims 30 Esfand to 29 in common 1404, and IncADay then carries past the year's end
    // into 1405.
    P::IncAYear(y, m, d, 1);
    EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(1404, 12, 29));
    P::IncADay(y, m, d, 1);
    EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(1405, 1, 1));
    // Whole years keep the day of the year.
    EXPECT_EQ(P::IncYear(P::EncodeDate(1403, 12, 30), 1), P::EncodeDate(1405, 1, 1));
    // A whole year back from 1 Farvardin 1404 is 1 Farvardin 1403. Going 1000 years ahead passes
    // the calendar's last year, 2327, and raises EConvertError.
    EXPECT_EQ(P::IncYear(P::EncodeDate(1404, 1, 1), -1), P::EncodeDate(1403, 1, 1));
    EXPECT_THROW(P::IncYear(P::EncodeDate(1404, 1, 1), 1000), Sys::EConvertError);
}

TEST(PDateTime, FormatsWithTheFamilysLettersAndMarkers) {
    // Hour 0 prints as 12 with ص, and hour 13 as 01 with ع. "AmPm" in mixed case writes the marker
    // but keeps the 24-hour clock, while "A/P" in capitals is copied as text. "ddddd" and "dddddd"
    // give the short and long date forms, and quoted text is copied without its quotes.
    struct TCase {
        const char16_t* Format;
        uint16_t Hour, Minute;
        const char* Expected;
    } cases[] = {
        {u"", 9, 5, ""},
        {u"hh:nn a/p", 0, 15, "12:15 ص"},
        {u"hh:nn a/p", 13, 5, "01:05 ع"},
        {u"hh:nn a/p", 12, 0, "12:00 ص"}, // noon takes the morning marker
        {u"h:nn ampm", 9, 5, "9:05 صبح"},
        {u"h:nn ampm", 21, 5, "9:05 بعد از ظهر"},
        {u"h:nn AMPM", 21, 5, "9:05 بعد از ظهر"},
        {u"h:nn am/pm", 9, 5, "9:05 ق/ظ"},
        {u"h:nn am/pm", 21, 5, "9:05 ب/ظ"},
        {u"h:nn AmPm", 21, 5, "21:05 بعد از ظهر"}, // a marker, but not one that switches the clock
        {u"h:nn A/P", 21, 5, "21:05 A/P"},
        {u"yyyy/mm/dd yy/m/d", 9, 5, "1403/01/01 03/1/1"},
        {u"YYYY Dd MM", 9, 5, "YYYY D1 MM"}, // only lower-case letters are format letters
        {u"dddd ddd d mmmm mmm", 9, 5, "چهار شنبه چ 1 فروردین فروردین"},
        {u"ddddd|dddddd", 9, 5, "03/1/1|1403/فروردین/1-چهار شنبه"},
        {u"t|tt|c", 9, 5, "9:05|9:05 صبح|03/1/19:05 صبح"},
        {u"'yyyy' \"a/p\" yyyy", 9, 5, "yyyy a/p 1403"},
        {u"s.zzz z", 9, 5, "0.000 0"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(U8(P::FormatDateTime(c.Format, At(1403, 1, 1, c.Hour, c.Minute))), c.Expected)
            << U8(c.Format) << " " << c.Hour;

    // Separators and names come from the settings given.
    Sys::TFormatSettings fs = Sys::FormatSettings;
    // Each override shows in the output: the format's slash and colon become "-" and ".", and
    // "ampm" writes TimeAMString for 9:05. The Wednesday name is read from index 4, which is day 5
    // counting from Saturday at index 0.
    fs.DateSeparator = u'-';
    fs.TimeSeparator = u'.';
    fs.TimeAMString = u"AM";
    fs.LongDayNames[4] = u"Wednesday";
    EXPECT_EQ(U8(P::FormatDateTime(u"yyyy/mm/dd hh:nn ampm dddd", At(1403, 1, 1, 9, 5), fs)),
              "1403-01-01 09.05 AM Wednesday");
    string text;
    // DateTimeToString writes into its first argument, with the same substitutions as
    // FormatDateTime.
    P::DateTimeToString(text, u"yyyy/m/d", At(1403, 1, 1), fs);
    EXPECT_EQ(U8(text), "1403-1-1");
    // DateToStr drops the time and uses the short form yy/m/d.
    EXPECT_EQ(U8(P::DateToStr(At(1403, 1, 1, 0, 15))), "03/1/1");
    // The time is the platform's TimeToStr.
    EXPECT_EQ(U8(P::DateTimeToStr(At(1403, 1, 1, 0, 15))), "03/1/1 12:15 صبح");
    // fs supplies the separators here, but at 13:05 the afternoon marker is the usual one, because
    // only TimeAMString was replaced.
    EXPECT_EQ(U8(P::DateTimeToStr(At(1403, 1, 1, 13, 5), fs)), "03-1-1 1.05 بعد از ظهر");
}

TEST(PDateTime, ParsesWithTheFamilysYearsAndMarkers) {
    // Two-digit years read 02 to 98 as 1302 to 1398 and refuse 99, 00 and 01; four-digit years run
    // from 1301 to 1499. 12 with ع reads as hour 0, and an hour outside 1 to 12 with a marker is
    // refused. Also refused are disagreeing markers, a day name that is not the date's, 31 Mehr,
    // 30 Esfand of common 1402 and empty text.
    const ZarvelTest::TParseCase cases[] = {
        {u"yy/m/d", u"02/1/1", "1923-03-22 00:00:00.000"},   // 1302
        {u"yy/m/d", u"98/12/29", "2020-03-19 00:00:00.000"}, // 1398
        {u"yy/m/d", u"99/1/1", nullptr},
        {u"yy/m/d", u"00/1/1", nullptr},
        {u"yy/m/d", u"01/1/1", nullptr},
        {u"yyyy/m/d", u"1300/1/1", nullptr},
        {u"yyyy/m/d", u"1301/1/1", "1922-03-22 00:00:00.000"},
        {u"yyyy/m/d", u"1499/1/1", "2120-03-21 00:00:00.000"},
        {u"yyyy/m/d", u"1500/1/1", nullptr},
        {u"yyyy/m/d", u"1403/7/31", nullptr},
        {u"yyyy/m/d", u"1402/12/30", nullptr}, // 1402 is a common year
        {u"yyyy/m/d", u"1403/12/30", "2025-03-20 00:00:00.000"},
        {u"yyyy/mm/dd hh:nn a/p", u"1403/01/01 09:15 ع", "2024-03-20 21:15:00.000"},
        {u"yyyy/mm/dd hh:nn a/p", u"1403/01/01 09:15 ص", "2024-03-20 09:15:00.000"},
        {u"yyyy/mm/dd hh:nn a/p", u"1403/01/01 12:00 ع", "2024-03-20 00:00:00.000"},
        {u"yyyy/mm/dd hh:nn a/p", u"1403/01/01 13:15 ص", nullptr},
        {u"yyyy/mm/dd hh:nn a/p", u"1403/01/01 00:10 ع", nullptr},
        {u"yyyy/mm/dd h:nn ampm", u"1403/01/01 9:15 صبح", "2024-03-20 09:15:00.000"},
        {u"yyyy/mm/dd h:nn aMpM", u"1403/01/01 9:15 بعد از ظهر", "2024-03-20 21:15:00.000"},
        {u"yyyy/mm/dd h:nn am/pm", u"1403/01/01 9:15 ب/ظ", "2024-03-20 21:15:00.000"},
        {u"yyyy/mm/dd h:nn am/pm", u"1403/01/01 9:15 ق/ظ", "2024-03-20 09:15:00.000"},
        {u"yyyy/mm/dd h:nn a/p ampm", u"1403/01/01 9:15 ع صبح", nullptr},            // the markers disagree
        {u"yyyy/mm/dd h:nn A/P", u"1403/01/01 9:15 A/P", "2024-03-20 09:15:00.000"}, // letters, no marker
        {u"dddd yyyy/mm/dd", u"چهار شنبه 1403/01/01", "2024-03-20 00:00:00.000"},
        {u"dddd yyyy/mm/dd", u"شنبه 1403/01/01", nullptr},
        {u"d mmmm yyyy", u"1 فروردین 1403", "2024-03-20 00:00:00.000"},
        {u"yyyy/mm/dd hh:nn:ss.zzz", u"1403/01/01 23:59:59.999", "2024-03-20 23:59:59.999"},
        {u"'سال' yyyy/m/d", u"سال 1403/1/1", "2024-03-20 00:00:00.000"},
        {u"yyyy/m/d", u"", nullptr},
    };
    ZarvelTest::ExpectParses(cases, [&](const string& Text, TDateTime& Value, const string& Format) {
        return P::TryStrToDateTime(Text, Value, Format);
    });
    // The standard formats: "yy/m/d" and "yy/m/d h:nn ampm".
    TDateTime value;
    ASSERT_TRUE(P::TryStrToDate(u"02/1/1", value));
    EXPECT_EQ(P::YearOf(value), 1302);
    EXPECT_FALSE(P::TryStrToDate(u"99/1/1", value));
    EXPECT_EQ(Iso(P::StrToDateTime(u"02/1/1 9:15 بعد از ظهر")), "1923-03-22 21:15:00.000");
    // StrToDateTimeDef reads the date-and-time form, which a date alone does not match, so like
    // StrToDateDef it returns the default 7.0.
    EXPECT_EQ(P::StrToDateDef(u"00/1/1", 7.0), 7.0);
    EXPECT_EQ(P::StrToDateTimeDef(u"02/1/1", 7.0), 7.0);
    Sys::TFormatSettings fs = Sys::FormatSettings;
    fs.ShortDateFormat = u"yyyy-mm-dd";
    EXPECT_EQ(P::StrToDate(u"1403-01-01", fs), Day(2024, 3, 20));
    // StringToDateTime takes the output first, then the format, then the text.
    P::StringToDateTime(value, u"yyyy/m/d", u"1403/1/2");
    EXPECT_EQ(value, Day(2024, 3, 21));
}

TEST(PDateTime, WhatTheFormatWritesReadsBack) {
    const string formats[] = {u"yyyy/mm/dd hh:nn:ss.zzz", u"dddd d mmmm yyyy h:n:s.z", u"yyyy mmm dd HH"};
    // Every 97th day from 1301 to 1498 is written in each format and read back.
    for (int32_t day = int32_t(P::EncodeDate(1301, 1, 1)); day < int32_t(P::EncodeDate(1499, 1, 1));
         day += 97)
        for (const string& format : formats) {
            // The time of day is (day × 7919) mod 86,400,000 milliseconds. For example, day 10000
            // gives 79,190,000 ms, which is 21:59:50.000.
            const TDateTime value = day + ((day * 7919) % 86400000) / double(Sys::MSecsPerDay);
            const string text = P::FormatDateTime(format, value);
            TDateTime back;
            ASSERT_TRUE(P::TryStrToDateTime(text, back, format)) << U8(format) << " | " << U8(text);
            // Formats without a lower-case h keep only the day. In the third format "HH" is in
            // capitals, so it is copied as text, and that format is compared with DayOf(value).
            ASSERT_EQ(Iso(back), Iso(format.find(u'h') != string::npos ? value : Sys::DayOf(value)))
                << U8(text);
        }
}

TEST(PDateTime, TypedFormsReadAsTheirAsciiAndPersianLetterForms) {
    const ZarvelTest::TParseCase cases[] = {
        {u"yyyy/mm/dd", u"1403/01/01", "2024-03-20 00:00:00.000"},
        {u"yy/m/d", u"02/1/1", "1923-03-22 00:00:00.000"},
        {u"yyyy/mm/dd hh:nn:ss.zzz", u"1403/01/01 23:59:59.999", "2024-03-20 23:59:59.999"},
        {u"yyyy/mm/dd h:n:s.z", u"1403/1/1 9:5:7.45", "2024-03-20 09:05:07.045"},
        {u"dddd d mmmm yyyy", u"یکشنبه 10 دی 1402", "2023-12-31 00:00:00.000"},
        {u"dddd d mmmm yyyy", u"سه شنبه 12 دی 1402", "2024-01-02 00:00:00.000"},
        {u"ddd d mmm yyyy", u"ی 2 اردیبهشت 1403", "2024-04-21 00:00:00.000"},
        {u"d mmmm yyyy h:nn ampm", u"1 فروردین 1403 9:15 بعد از ظهر", "2024-03-20 21:15:00.000"},
        {u"yyyy/mm/dd h:nn am/pm", u"1403/01/01 9:15 ب/ظ", "2024-03-20 21:15:00.000"},
        {u"yyyy/mm/dd h:nn a/p", u"1403/01/01 9:15 ع", "2024-03-20 21:15:00.000"},
        {u"'تاریخ' yyyy/m/d", u"تاریخ 1403/1/1", "2024-03-20 00:00:00.000"},
    };
    ZarvelTest::ExpectTypedFormsParse(cases, [&](const string& Text, TDateTime& Value, const string& Format) {
        return P::TryStrToDateTime(Text, Value, Format);
    });
    // The standard formats, the names alone, and a refusal with its message.
    TDateTime value;
    // Persian digits read like ASCII digits, so ۰۲ is the year 1302; Arabic-Indic digits read the
    // same way.
    ASSERT_TRUE(P::TryStrToDate(u"۰۲/۱/۱", value));
    EXPECT_EQ(P::YearOf(value), 1302);
    EXPECT_EQ(Iso(P::StrToDateTime(u"٠٢/١/١ ٩:١٥ بعد‌از‌ظهر")), "1923-03-22 21:15:00.000");
    // The Arabic letter forms ي and ك match the Persian names: دي is month 10 and يكشنبه is day 2.
    EXPECT_EQ(std::make_pair(P::WhatMonth(u"دي"), P::WhatDay(u"يكشنبه")), std::make_pair(10, 2));
    // The message quotes the text as it was typed.
    EXPECT_EQ(MessageOf<Sys::Exception>([] { P::StrToDate(u"۹۹/۱/۱"); }), "'۹۹/۱/۱' is not a valid date");
}

TEST(PDateTime, EveryDayInNativeDigitsReadsBack) {
    // The years the family's "yyyy" reads: 1301 to 1499.
    ZarvelTest::ExpectNativeDigitsReadBack(
        int32_t(P::EncodeDate(1301, 1, 1)), int32_t(P::EncodeDate(1499, 12, 29)),
        u"dddd d mmmm yyyy hh:nn:ss.zzz",
        [](const string& Format, TDateTime Value) { return P::FormatDateTime(Format, Value); },
        [](const string& Text, TDateTime& Value, const string& Format) {
            return P::TryStrToDateTime(Text, Value, Format);
        });
}

TEST(PDateTime, ParseFailuresRaiseWithTheText) {
    // Month 13, a lone "x" and a "yyyy" year of 1500, which is outside 1301 to 1499, each raise
    // with the text quoted; the date message differs from the date-and-time one.
    EXPECT_EQ(MessageOf<Sys::Exception>([] { P::StrToDate(u"1403/13/1"); }),
              "'1403/13/1' is not a valid date");
    EXPECT_EQ(MessageOf<Sys::Exception>([] { P::StrToDateTime(u"x"); }), "'x' is not a valid date and time");
    EXPECT_EQ(MessageOf<Sys::Exception>([] {
                  TDateTime value;
                  P::StringToDateTime(value, u"yyyy", u"1500");
              }),
              "'1500' is not a valid date and time");
    // Passing settings explicitly does not change the refusal of the year 99.
    EXPECT_THROW(P::StrToDate(u"99/1/1", Sys::FormatSettings), Sys::EConvertError);
}

TEST(PDateTime, FieldLocator) {
    // Field indexes and starts count from 1. In "1403/فروردین/1-چهار شنبه" the month starts at 6,
    // after "1403/", and runs 7 letters, so the day starts at 14. Names and one-letter fields are
    // variable width, while four-digit years and "hh" are not. A separator that does not match the
    // format, "-" for "/", gives hdmtNone at 0, 0.
    const ZarvelTest::TLocatorCase cases[] = {
        {u"yyyy/mmmm/d-dddd", u"1403/فروردین/1-چهار شنبه", 1, hdmtLongYear, 1, 4, false},
        {u"yyyy/mmmm/d-dddd", u"1403/فروردین/1-چهار شنبه", 2, hdmtLongMonth, 6, 7, true},
        {u"yyyy/mmmm/d-dddd", u"1403/فروردین/1-چهار شنبه", 3, hdmtDay, 14, 1, true},
        {u"yy/m/d", u"03/1/1", 1, hdmtYear, 1, 2, false},
        {u"h:nn ampm", u"9:05 صبح", 1, hdmt12Hour, 1, 1, true},
        {u"h:nn ampm", u"9:05 صبح", 3, hdmtAmPm, 6, 3, true},
        {u"h:nn AMPM", u"9:05", 1, hdmt12Hour, 1, 1, true}, // the family's clock test knows "AMPM"
        {u"h:nn a/p", u"9:05 ع", 3, hdmtAmPmVeryShort, 6, 1, true},
        {u"h:nn am/pm", u"9:05 ب/ظ", 3, hdmtAmPmShort, 6, 3, true},
        {u"hh:nn", u"09:05", 1, hdmt24Hour, 1, 2, false},
        {u"yyyy/mm", u"1403-01", 2, hdmtNone, 0, 0, true},
        {u"yyyy/mmmm/d", u"۱۴۰۳/دي/۱۰", 2, hdmtLongMonth, 6, 2, true},
        {u"h:nn ampm", u"۹:۰۵ بعد‌از‌ظهر", 3, hdmtAmPm, 6, 10, true},
    };
    ZarvelTest::ExpectLocates(cases, [&](int32_t Index, const string& Text, const string& Format,
                                         int32_t& SelStart, int32_t& SelLength, bool& VariableWidth) {
        // P::Parser takes the settings first and the field index second.
        return P::Parser(Sys::FormatSettings, Index, Text, Format, SelStart, SelLength, VariableWidth);
    });
}

TEST(PDateTime, ErrorsAndTheEndOfTheCalendar) {
    // 31 Esfand does not exist even in leap 1403.
    EXPECT_EQ(MessageOf<Sys::Exception>([] { P::EncodeDate(1403, 12, 31); }),
              "Invalid argument to date encode");
    EXPECT_EQ(MessageOf<Sys::Exception>([] { P::EncodeDateDay(2328, 1); }),
              "(2328, 1) is not a valid DateDay pair");
    // The calendar's years run from -1096 to 2327, as the message states, so 2328 raises.
    EXPECT_EQ(MessageOf<Sys::Exception>([] { P::DaysInAYear(2328); }),
              "The 2328 date must be in the range of -1096, 2327");
    // IsLeapYear and DecodeDate raise for a year past that range, while the validity checks and
    // Try members below return false.
    EXPECT_THROW(P::IsLeapYear(2400), EInvalidDateOperation);
    uint16_t y, m, d;
    EXPECT_THROW(P::DecodeDate(Day(2950, 1, 1), y, m, d), EInvalidDateOperation);
    // The validity checks and Try members answer for years the calendar does not reach.
    TDateTime value = -1;
    EXPECT_FALSE(P::IsValidDate(2400, 1, 1));
    EXPECT_FALSE(P::IsValidDate(2400, 12, 1));
    EXPECT_FALSE(P::IsValidDateDay(2400, 1));
    EXPECT_FALSE(P::IsValidDateWeek(2400, 1, 1));
    EXPECT_FALSE(P::IsValidDateMonthWeek(2400, 12, 1, 1));
    EXPECT_FALSE(P::TryEncodeDate(2400, 1, 1, value));
    EXPECT_FALSE(P::TryEncodeDateWeek(2400, 1, value));
    EXPECT_FALSE(P::TryEncodeDateTime(2400, 1, 1, 0, 0, 0, 0, value));
    EXPECT_FALSE(P::TryRecodeDateTime(Day(2950, 1, 1), 1403, 1, 1, 0, 0, 0, 0, value));
    EXPECT_TRUE(P::IsValidDate(2327, 12, 29));
    // Year 1 is valid and year 0 is refused.
    EXPECT_TRUE(P::IsValidDate(1, 1, 1));
    EXPECT_FALSE(P::IsValidDate(0, 1, 1));
    // A day beyond its month does not move into the next one.
    EXPECT_FALSE(P::TryEncodeDate(1403, 7, 31, value));
    EXPECT_FALSE(P::TryEncodeDate(1403, 13, 1, value));
    // The day of the year is not checked.
    ASSERT_TRUE(P::TryEncodeDateDay(1403, 367, value));
    EXPECT_EQ(value, P::EncodeDate(1404, 1, 1));
    // Mehr has 30 days, so day 31 raises. The message gives the value's Gregorian date and 65535
    // for each field left unchanged.
    EXPECT_EQ(MessageOf<Sys::Exception>([] { P::RecodeDay(P::EncodeDate(1403, 7, 1), 31); }),
              "(2024-09-22, 65535, 65535, 31, 65535, 65535, 65535, 65535) is not a valid date and time");
    // RecodeYear keeps the month, day and hour, and 29 Esfand exists in 1402.
    EXPECT_EQ(P::RecodeYear(At(1403, 12, 29, 10), 1402), At(1402, 12, 29, 10));
}

TEST(PDateTime, PeriodsAndSpans) {
    const TDateTime value = At(1403, 7, 10, 13, 7);
    // Leap 1403 runs from 20 March 2024 through 20 March 2025, and its Mehr from 22 September
    // through 21 October.
    EXPECT_EQ(Iso(P::StartOfTheYear(value)), "2024-03-20 00:00:00.000");
    EXPECT_EQ(Iso(P::EndOfTheYear(value)), "2025-03-20 23:59:59.999");
    EXPECT_EQ(Iso(P::StartOfTheMonth(value)), "2024-09-22 00:00:00.000");
    EXPECT_EQ(Iso(P::EndOfTheMonth(value)), "2024-10-21 23:59:59.999");
    // Day 0 of Mehr is the last day of Shahrivar, its 31st.
    EXPECT_EQ(P::StartOfADay(1403, 7, 0), P::EncodeDate(1403, 6, 31));
    // Six 31-day months make 186 days before Mehr; adding the nine days before the 10th and
    // multiplying by 24 gives the hours, plus 13.
    EXPECT_EQ(P::HourOfTheYear(value), (186 + 9) * 24 + 13);
    // Nine days, 13 hours and 7 minutes into Mehr, expressed in milliseconds.
    EXPECT_EQ(P::MilliSecondOfTheMonth(value), uint32_t((9 * 24 + 13) * 60 + 7) * 60000);
    EXPECT_EQ(P::DaysInMonth(value), 30);
    EXPECT_EQ(P::DaysInYear(value), 366);
    EXPECT_EQ(P::MonthSpan(value + 100.5, value), 3.0); // the platform's mean month
    // 366 days from 10 Mehr 1403 reach 10 Mehr 1404, because Esfand 1403 has 30 days.
    EXPECT_EQ(P::YearsBetween(value, value + 366), 1);
    EXPECT_TRUE(P::SameDayMonth(value, 7, 10));
    // SameMonth compares the month alone, so Mehr 1380 and Mehr 1403 match.
    EXPECT_TRUE(P::SameMonth(value, P::EncodeDate(1380, 7, 1)));
    // 10 Mehr is the second occurrence of its week day in the month, after the 3rd.
    EXPECT_EQ(P::NthDayOfWeek(value), 2);
    EXPECT_EQ(P::CurrentYear(), P::YearOf(Sys::Today()));
}
