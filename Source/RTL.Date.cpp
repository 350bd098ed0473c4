/*
 * Base calendar calculator and its name registry. TDayOfWeekHelper converts between the weekday
 * ordinals used here and the platform's TCalDayOfWeek: here Sunday is 0 through Saturday 6, with
 * Undefined after. It also builds the three-day sets that decide which year or month a partial
 * week belongs to. The core queries DaysInAMonth, DaysInAYear, DecodeDate, DecodeDateDay,
 * IsLeapYear and TryEncodeDateDay raise EAbstractError here. The week numbering, encoding, period
 * bounds and increments are built on them, so a subclass that overrides them gets the rest.
 * Construct sets the locale, then runs Initialize and InitCenturyWindows in that order; the
 * factory maps names to creator functions and is created on first use.
 */
#include "RTL.Date.h"

#include "DateGlobal.h"
#include "DateTextEngines.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Zarvel {

namespace {
constexpr const char* UnitName = "RTL.Date";
} // namespace

// --- TDayOfWeekHelper

TDayOfWeek TDayOfWeekHelper::FromCalDayOfWeek(TCalDayOfWeek C) {
    // Sunday is the one value not shifted: every other platform day maps to its value plus one.
    if (C == Sys::dowSunday) return TDayOfWeek::Sunday;
    // dowLocaleDefault, and anything past it, has no weekday.
    if (C >= Sys::dowLocaleDefault) return TDayOfWeek::Undefined;
    return static_cast<TDayOfWeek>(C + 1);
}

TCalDayOfWeek TDayOfWeekHelper::ToTCalDayOfWeek(TDayOfWeek Self) {
    if (Self == TDayOfWeek::Sunday) return Sys::dowSunday;
    if (Self >= TDayOfWeek::Undefined) return Sys::dowLocaleDefault;
    return static_cast<TCalDayOfWeek>(static_cast<uint8_t>(Self) - 1);
}

TDayOfWeek TDayOfWeekHelper::DayOfWeek(TCalDayOfWeek C, uint8_t N) {
    // The N-th day of a week starting at C, counting C itself as 1, with no wrap applied. Example:
    // C Monday (1), N 3 gives 3, Wednesday.
    return static_cast<TDayOfWeek>(static_cast<uint8_t>(static_cast<uint8_t>(FromCalDayOfWeek(C)) + N - 1));
}

uint8_t TDayOfWeekHelper::Diff(TDayOfWeek Self, TDayOfWeek Other) {
    // Days forward from Self to Other, 0 to 6. Example: Saturday (6) to Monday (1) is PosMod(-5,
    // 7) = 2.
    return static_cast<uint8_t>(PosMod(int32_t(Other) - int32_t(Self), 7));
}

uint8_t TDayOfWeekHelper::Locale(TDayOfWeek Self, TCalDayOfWeek C) {
    return static_cast<uint8_t>(PosMod(int32_t(FromCalDayOfWeek(C)) - int32_t(Self), 7) + 1);
}

TDayOfWeek TDayOfWeekHelper::NextDay(TDayOfWeek Self, uint8_t N) {
    ZARVEL_ASSERT(N < 7);
    // Example: Friday (5) + 3 = 8, which wraps to 1, Monday.
    uint8_t sum = static_cast<uint8_t>(static_cast<uint8_t>(Self) + N);
    // Only a sum above 7 wraps: Saturday + 1 is Undefined; the week sets below count on it.
    if (sum > 7) sum = static_cast<uint8_t>(sum - 7);
    return static_cast<TDayOfWeek>(sum);
}

TDayOfWeek TDayOfWeekHelper::PriorDay(TDayOfWeek Self, uint8_t N) {
    ZARVEL_ASSERT(N < 7);
    uint8_t b = static_cast<uint8_t>(static_cast<uint8_t>(Self) - N);
    // The subtraction is done in eight unsigned bits, so a negative result shows as a large value
    // and adding 7 brings it back: Monday (1) - 3 is 254, and 254 + 7 wraps to 5, Friday.
    if (b > 7) b = static_cast<uint8_t>(b + 7);
    return static_cast<TDayOfWeek>(b);
}

namespace {

// D and the next two days by NextDay; a step that lands on Undefined is left out, so the set from
// Friday holds only Friday and Saturday.
TDaysSet ThreeDaysFrom(TDayOfWeek D) {
    TDaysSet result;
    for (uint8_t k = 0; k < 3; ++k) {
        const TDayOfWeek day = k == 0 ? D : TDayOfWeekHelper::NextDay(D, k);
        if (static_cast<uint8_t>(day) <= 7) result.Include(day);
    }
    return result;
}

} // namespace

TDaysSet TDayOfWeekHelper::FirstThreeDays(TCalDayOfWeek C) {
    // From dowSunday: Sunday, Monday, Tuesday.
    return ThreeDaysFrom(FromCalDayOfWeek(C));
}

TDaysSet TDayOfWeekHelper::LastThreeDays(TCalDayOfWeek C) {
    // Starts four days after the week start: from dowSunday, Thursday, Friday, Saturday.
    return ThreeDaysFrom(NextDay(FromCalDayOfWeek(C), 4));
}

// --- Construction and settings

void TRTLCalendarCalc::Construct(const Sys::string& ALocale) {
    // The locale is set first because Initialize loads the format settings from it. The century
    // window comes last because it writes into FormatSettings, which Initialize replaces, and it
    // reads today's year through the subclass's DecodeDateDay.
    FLocale = ALocale;
    Initialize();
    InitCenturyWindows();
}

void TRTLCalendarCalc::Initialize() {
    FirstWeekday = Sys::dowMonday;
    FLastMonth = 12;
    ApproxDaysPerMonth = 30.4375;
    MinYear = 1;
    MaxYear = 9999;
    FormatSettings = LoadFormatSettings();
    // An empty locale marker leaves a NUL character, which MarkerTexts takes as a cue to print the
    // format's own letter.
    TimeAMVeryShortString = FormatSettings.TimeAMString.empty() ? u'\0' : FormatSettings.TimeAMString[0];
    TimePMVeryShortString = FormatSettings.TimePMString.empty() ? u'\0' : FormatSettings.TimePMString[0];
    TimeAMLongString = FormatSettings.TimeAMString;
    TimePMLongString = FormatSettings.TimePMString;
}

void TRTLCalendarCalc::SetLocale(const Sys::string& ALocale) {
    // The same name returns without reloading anything.
    if (ALocale == FLocale) return;
    // A name without locale data keeps the old name, or the next call with it would pass unchecked.
    const Sys::string previous = std::exchange(FLocale, ALocale);
    try {
        // If loading throws, FormatSettings was never assigned, so restoring the name leaves the
        // calculator as it was.
        FormatSettings = LoadFormatSettings();
    } catch (...) {
        FLocale = previous;
        throw;
    }
    // The reload replaced TwoDigitYearCenturyWindow, so the window is computed again.
    InitCenturyWindows();
}

Sys::TFormatSettings TRTLCalendarCalc::GetFormatSettings() {
    // Builds a fresh copy on every call instead of returning FormatSettings, and refills
    // WeekDaysLocale and ShortWeekDaysLocale as it does.
    return LoadFormatSettings();
}

void TRTLCalendarCalc::InitCenturyWindows() {
    const double y = YearOf(Sys::Today());
    // The century start is the century of the year 80 years back. For year 2024, (202.4 - 8) / 10
    // = 19.44 truncates to 19, giving 1900; year 1446 gives 1300.
    ShortYearStartingCentury = static_cast<uint16_t>(std::trunc((y / 10 - 8) / 10) * 100);
    const double c = std::ceil(y / 10);
    // From year 71, where the decade count reaches 8, the window is 20; with century start 1900,
    // CompleteYear then reads 15 as 2015 and 45 as 1945. Below year 71 the window is (ceil(y / 10)
    // + 2) * 10, e.g. 60 for year 35.
    FormatSettings.TwoDigitYearCenturyWindow = c >= 8 ? 20 : static_cast<uint16_t>(std::trunc(c + 2) * 10);
}

// --- Virtual slots: base behaviour

uint16_t TRTLCalendarCalc::MonthsInAYear(uint16_t) {
    // The base assumes 12 months whatever the year.
    return 12;
}
uint16_t TRTLCalendarCalc::MonthsInYear(TDateTime) {
    return 12;
}

namespace {
// Core queries that a subclass does not override land here.
[[noreturn]] void Abstract() {
    throw Sys::EAbstractError(u"Abstract Error");
}
} // namespace

uint16_t TRTLCalendarCalc::DaysInAMonth(uint16_t, uint16_t) {
    Abstract();
}
uint16_t TRTLCalendarCalc::DaysInAYear(uint16_t) {
    Abstract();
}
void TRTLCalendarCalc::DecodeDate(TDateTime, uint16_t&, uint16_t&, uint16_t&) {
    Abstract();
}
void TRTLCalendarCalc::DecodeDateDay(TDateTime, uint16_t&, uint16_t&) {
    Abstract();
}
bool TRTLCalendarCalc::IsLeapYear(uint16_t) {
    Abstract();
}
bool TRTLCalendarCalc::TryEncodeDateDay(uint16_t, uint16_t, TDateTime&) {
    Abstract();
}

bool TRTLCalendarCalc::DecodeDateFully(TDateTime DateTime, uint16_t& Year, uint16_t& Month, uint16_t& Day,
                                       TDayOfWeek& DOW) {
    DecodeDate(DateTime, Year, Month, Day);
    DOW = DayOfTheWeek(DateTime);
    // IsInLeapYear decodes the year a second time through DecodeDateDay.
    return IsInLeapYear(DateTime);
}

void TRTLCalendarCalc::DecodeDateWeek(TDateTime AValue, uint16_t& AYear, uint16_t& AWeekOfYear,
                                      TDayOfWeek& ADayOfWeek) {
    uint16_t month, day;
    const bool leap = DecodeDateFully(AValue, AYear, month, day, ADayOfWeek);
    const TDateTime start = EncodeDate(AYear, 1, 1);
    // Day of the year counted from 1; truncation drops the time of day.
    int32_t n = static_cast<int32_t>(std::trunc(AValue - start + 1));
    const uint8_t s = static_cast<uint8_t>(DayOfTheWeek(start));
    // A year opening on one of the week's last three days leaves those days to the previous year's
    // last week. With FirstWeekday Monday, a year starting Thursday (4) gives n = day + 3, so day
    // 5, a Monday, is n = 8, week 2. A year starting Friday (5) gives n = day - 3, so days 1 to 3
    // fall below 1.
    if (TDayOfWeekHelper::LastThreeDays(FirstWeekday).Contains(TDayOfWeek(s)))
        n += s - 8;
    else
        n += s - 1;
    // Days before week 1 take the year and week of the previous year's last day.
    if (n < 1) {
        TDayOfWeek dummy;
        DecodeDateWeek(start - 1, AYear, AWeekOfYear, dummy);
        return;
    }
    // Rounds n / 7 up: n 7 is week 1, n 8 is week 2.
    AWeekOfYear = static_cast<uint16_t>(n / 7 + (n % 7 != 0));
    // e is the weekday the year ends on: the first day's weekday, moved on one in a leap year.
    // When that falls among the week's first three days, the last days belong to week 1 of the
    // next year. Example: a 365-day year that starts and ends on Monday puts day 365 (n 365, week
    // 53) into week 1.
    if (AWeekOfYear > 52) {
        uint8_t e = s;
        if (leap) e = e == 0 ? 1 : static_cast<uint8_t>(e + 1);
        if (TDayOfWeekHelper::FirstThreeDays(FirstWeekday).Contains(TDayOfWeek(e))) {
            ++AYear;
            AWeekOfYear = 1;
        }
    }
}

void TRTLCalendarCalc::DecodeDateMonthWeek(TDateTime AValue, uint16_t& AYear, uint16_t& AMonth,
                                           uint16_t& AWeekOfMonth, TDayOfWeek& ADayOfWeek) {
    uint16_t day;
    DecodeDateFully(AValue, AYear, AMonth, day, ADayOfWeek);
    // The month's weeks are counted as the year's are, from the weekday of the month's first day.
    const TDateTime start = EncodeDate(AYear, AMonth, 1);
    const uint8_t s = static_cast<uint8_t>(DayOfTheWeek(start));
    const int32_t w = s + 1;
    int32_t n =
        TDayOfWeekHelper::LastThreeDays(FirstWeekday).Contains(TDayOfWeek(s)) ? day + w - 8 : day + w - 1;
    // Days before the month's week 1 take the values of the previous month's last day.
    if (n < 1) {
        TDayOfWeek dummy;
        DecodeDateMonthWeek(start - 1, AYear, AMonth, AWeekOfMonth, dummy);
        return;
    }
    AWeekOfMonth = static_cast<uint16_t>(n / 7 + (n % 7 != 0));
    const uint16_t last = DaysInAMonth(AYear, AMonth);
    const TDayOfWeek e = DayOfTheWeek(EncodeDate(AYear, AMonth, last));
    // When the month ends on one of the week's first three days and the day lies within the last e
    // + 1 days, it counts as week 1 of the next month, with month 12 rolling into month 1 of the
    // next year.
    if (TDayOfWeekHelper::FirstThreeDays(FirstWeekday).Contains(e) && last - day < int32_t(e) + 1) {
        if (++AMonth == 13) {
            AMonth = 1;
            ++AYear;
        }
        AWeekOfMonth = 1;
    }
}

void TRTLCalendarCalc::IncAMonth(uint16_t& Year, uint16_t& Month, uint16_t& Day, int32_t NumberOfMonths) {
    // StepMonths moves only the year and month; the day is then cut to the new month's length, so
    // day 31 stepped into a 30-day month becomes 30.
    StepMonths(Year, Month, NumberOfMonths);
    const uint16_t days = DaysInAMonth(Year, Month);
    if (Day > days) Day = days;
}

bool TRTLCalendarCalc::IsValidDate(uint16_t AYear, uint16_t AMonth, uint16_t ADay) {
    // Months are checked against 1 to 12, not MonthsInAYear.
    return IsYearValid(AYear) && AMonth >= 1 && AMonth <= 12 && ADay >= 1 &&
           ADay <= DaysInAMonth(AYear, AMonth);
}

bool TRTLCalendarCalc::IsValidDateDay(uint16_t AYear, uint16_t ADayOfYear) {
    return IsYearValid(AYear) && ADayOfYear >= 1 && ADayOfYear <= DaysInAYear(AYear);
}

bool TRTLCalendarCalc::IsValidDateMonthWeek(uint16_t AYear, uint16_t AMonth, uint16_t AWeekOfMonth,
                                            TDayOfWeek ADayOfWeek) {
    // The week is checked only against 1 to 5, whatever the month's length.
    return IsYearValid(AYear) && AMonth >= 1 && AMonth <= 12 && AWeekOfMonth >= 1 && AWeekOfMonth <= 5 &&
           ADayOfWeek <= TDayOfWeek::Saturday;
}

bool TRTLCalendarCalc::TryEncodeDate(uint16_t Year, uint16_t Month, uint16_t Day, TDateTime& Date) {
    // A day beyond its month would otherwise land in a later month and be reported as valid.
    if (!IsValidDate(Year, Month, Day)) return false;
    // Converted to a day of the year by adding the lengths of the months before it: day 5 of month
    // 3, after months of 31 and 28 days, is day 64.
    uint16_t dayOfYear = Day;
    for (uint16_t m = 1; m < Month; ++m) dayOfYear = static_cast<uint16_t>(dayOfYear + DaysInAMonth(Year, m));
    return TryEncodeDateDay(Year, dayOfYear, Date);
}

uint16_t TRTLCalendarCalc::WeeksInAYear(uint16_t AYear) {
    // The week DecodeDateWeek gives the year's last day, or, when that day already belongs to week 1
    // of the next year, the week of the day a week before it.
    TDateTime last;
    // A year outside the calendar's range, or one whose last day does not encode, counts as 52
    // weeks.
    if (!IsYearValid(AYear) || !TryEncodeDateDay(AYear, DaysInAYear(AYear), last)) return 52;
    uint16_t year, week;
    TDayOfWeek dow;
    DecodeDateWeek(last, year, week, dow);
    if (year != AYear) DecodeDateWeek(last - 7, year, week, dow);
    return week;
}

// --- Calendar fields of a value

uint16_t TRTLCalendarCalc::YearOf(TDateTime AValue) {
    uint16_t year = 0, day = 0;
    // Only DecodeDateDay is needed for the year, so no month split is done.
    DecodeDateDay(AValue, year, day);
    return year;
}

uint16_t TRTLCalendarCalc::MonthOf(TDateTime AValue) {
    uint16_t y = 0, m = 0, d = 0;
    DecodeDate(AValue, y, m, d);
    return m;
}

uint16_t TRTLCalendarCalc::DayOf(TDateTime AValue) {
    uint16_t y = 0, m = 0, d = 0;
    DecodeDate(AValue, y, m, d);
    return d;
}

uint16_t TRTLCalendarCalc::DayOfTheYear(TDateTime AValue) {
    uint16_t year = 0, day = 0;
    DecodeDateDay(AValue, year, day);
    return day;
}

TDayOfWeek TRTLCalendarCalc::DayOfTheWeek(TDateTime AValue) {
    // The weekday comes from the timestamp's continuous day count, not from the calendar's own
    // decoding; PosMod keeps the result in 0 to 6.
    return static_cast<TDayOfWeek>(PosMod(Sys::DateTimeToTimeStamp(AValue).Date, 7));
}

uint16_t TRTLCalendarCalc::DaysInMonth(TDateTime AValue) {
    uint16_t y = 0, m = 0, d = 0;
    DecodeDate(AValue, y, m, d);
    return DaysInAMonth(y, m);
}

uint16_t TRTLCalendarCalc::DaysInYear(TDateTime AValue) {
    return DaysInAYear(YearOf(AValue));
}
bool TRTLCalendarCalc::IsInLeapYear(TDateTime AValue) {
    return IsLeapYear(YearOf(AValue));
}
uint16_t TRTLCalendarCalc::WeeksInYear(TDateTime AValue) {
    return WeeksInAYear(YearOf(AValue));
}
uint16_t TRTLCalendarCalc::CurrentYear() {
    // The parse engine's DecodeToday reads today's fields through these three, each decoding Today
    // anew.
    return YearOf(Sys::Today());
}
uint16_t TRTLCalendarCalc::CurrentMonth() {
    return MonthOf(Sys::Today());
}
uint16_t TRTLCalendarCalc::CurrentDay() {
    return DayOf(Sys::Today());
}
uint16_t TRTLCalendarCalc::NthDayOfWeek(TDateTime AValue) {
    return NthDayOfWeek(DayOfTheMonth(AValue));
}
uint8_t TRTLCalendarCalc::LocaleDayOfWeek(TDayOfWeek DOW) {
    return TDayOfWeekHelper::Locale(DOW, FirstWeekday);
}

int32_t TRTLCalendarCalc::WhatDay(const Sys::string& DayName) {
    return IndexOfName(FormatSettings.LongDayNames, FormatSettings.ShortDayNames, DayName);
}

int32_t TRTLCalendarCalc::WhatMonth(const Sys::string& MonthName) {
    return IndexOfName(FormatSettings.LongMonthNames, FormatSettings.ShortMonthNames, MonthName);
}

// --- Validity

bool TRTLCalendarCalc::IsValidDateTime(uint16_t AYear, uint16_t AMonth, uint16_t ADay, uint16_t AHour,
                                       uint16_t AMinute, uint16_t ASecond, uint16_t AMilliSecond) {
    return IsValidDate(AYear, AMonth, ADay) && Sys::IsValidTime(AHour, AMinute, ASecond, AMilliSecond);
}

bool TRTLCalendarCalc::IsValidDateWeek(uint16_t AYear, uint16_t AWeekOfYear, TDayOfWeek ADayOfWeek) {
    // The week bound comes from WeeksInAYear, which decodes the weeks of the year's last day.
    return IsYearValid(AYear) && AWeekOfYear >= 1 && AWeekOfYear <= WeeksInAYear(AYear) &&
           ADayOfWeek <= TDayOfWeek::Saturday;
}

// --- Encoding

TDateTime TRTLCalendarCalc::EncodeDate(uint16_t Year, uint16_t Month, uint16_t Day) {
    TDateTime result;
    if (!TryEncodeDate(Year, Month, Day, result)) ConvertError(Sys::SDateEncodeError);
    return result;
}

TDateTime TRTLCalendarCalc::EncodeDateDay(uint16_t AYear, uint16_t ADayOfYear) {
    TDateTime result;
    if (!TryEncodeDateDay(AYear, ADayOfYear, result)) Sys::InvalidDateDayError(AYear, ADayOfYear);
    return result;
}

bool TRTLCalendarCalc::TryEncodeDateTime(uint16_t AYear, uint16_t AMonth, uint16_t ADay, uint16_t AHour,
                                         uint16_t AMinute, uint16_t ASecond, uint16_t AMilliSecond,
                                         TDateTime& AValue) {
    TDateTime date;
    // The time is added only once the date has encoded.
    return TryEncodeDate(AYear, AMonth, ADay, date) &&
           TryAddTime(date, AHour, AMinute, ASecond, AMilliSecond, AValue);
}

TDateTime TRTLCalendarCalc::EncodeDateTime(uint16_t AYear, uint16_t AMonth, uint16_t ADay, uint16_t AHour,
                                           uint16_t AMinute, uint16_t ASecond, uint16_t AMilliSecond) {
    TDateTime result;
    if (!TryEncodeDateTime(AYear, AMonth, ADay, AHour, AMinute, ASecond, AMilliSecond, result))
        Sys::InvalidDateTimeError(AYear, AMonth, ADay, AHour, AMinute, ASecond, AMilliSecond);
    return result;
}

bool TRTLCalendarCalc::TryEncodeDateWeek(uint16_t AYear, uint16_t AWeekOfYear, TDateTime& AValue,
                                         TDayOfWeek ADayOfWeek) {
    if (!IsValidDateWeek(AYear, AWeekOfYear, ADayOfWeek)) return false;
    TDateTime start;
    if (!TryEncodeDate(AYear, 1, 1, start)) return false;
    const int32_t s = int32_t(DayOfTheWeek(start));
    // The inverse of DecodeDateWeek. With FirstWeekday Monday and a year starting Thursday (s 4),
    // Monday (1) of week 2 gives n = 7 + 1 - 5 + 1 = 4, which is day 5, the day DecodeDateWeek
    // puts in week 2.
    int32_t n = (AWeekOfYear - 1) * 7 + int32_t(ADayOfWeek);
    n = TDayOfWeekHelper::LastThreeDays(FirstWeekday).Contains(TDayOfWeek(s)) ? n - (s + 1) + 8
                                                                              : n - (s + 1) + 1;
    AValue = start + n;
    return true;
}

TDateTime TRTLCalendarCalc::EncodeDateWeek(uint16_t AYear, uint16_t AWeekOfYear, TDayOfWeek ADayOfWeek) {
    TDateTime result;
    if (!TryEncodeDateWeek(AYear, AWeekOfYear, result, ADayOfWeek))
        Sys::InvalidDateWeekError(AYear, AWeekOfYear, TDayOfWeekHelper::AsWord(ADayOfWeek));
    return result;
}

bool TRTLCalendarCalc::TryEncodeDateMonthWeek(uint16_t AYear, uint16_t AMonth, uint16_t AWeekOfMonth,
                                              TDayOfWeek ADayOfWeek, TDateTime& AValue) {
    if (!IsValidDateMonthWeek(AYear, AMonth, AWeekOfMonth, ADayOfWeek)) return false;
    TDateTime start;
    if (!TryEncodeDate(AYear, AMonth, 1, start)) return false;
    const int32_t s = int32_t(DayOfTheWeek(start));
    int32_t n = (AWeekOfMonth - 1) * 7 + int32_t(ADayOfWeek);
    // Offsets from the month's first day by that day's weekday s, adding a week when s is among
    // the week's last three days.
    n = TDayOfWeekHelper::LastThreeDays(FirstWeekday).Contains(TDayOfWeek(s)) ? n - s + 7 : n - s;
    AValue = start + n;
    return true;
}

TDateTime TRTLCalendarCalc::EncodeDateMonthWeek(uint16_t AYear, uint16_t AMonth, uint16_t AWeekOfMonth,
                                                TDayOfWeek ADayOfWeek) {
    TDateTime result;
    if (!TryEncodeDateMonthWeek(AYear, AMonth, AWeekOfMonth, ADayOfWeek, result))
        Sys::InvalidDateMonthWeekError(AYear, AMonth, AWeekOfMonth, TDayOfWeekHelper::AsWord(ADayOfWeek));
    return result;
}

bool TRTLCalendarCalc::TryEncodeDayOfWeekInMonth(uint16_t AYear, uint16_t AMonth, uint16_t ANthDayOfWeek,
                                                 TDayOfWeek ADayOfWeek, TDateTime& AValue) {
    TDateTime start;
    if (!TryEncodeDate(AYear, AMonth, 1, start)) return false;
    const int32_t s = int32_t(DayOfTheWeek(start));
    const int32_t d = int32_t(ADayOfWeek);
    // Example: in a month starting Wednesday (3), the second Monday (1) is 7 - 2 + 8 = 13, and the
    // first Friday (5) is 2 + 0 + 1 = 3.
    const int32_t day = d < s ? (ANthDayOfWeek - 1) * 7 - (s - d) + 8 : (d - s) + (ANthDayOfWeek - 1) * 7 + 1;
    // An nth of 0 gives at most 0 and is rejected here; a day past the month's end is rejected by
    // TryEncodeDate.
    if (day < 1 || day > 0xFFFF) return false;
    return TryEncodeDate(AYear, AMonth, static_cast<uint16_t>(day), AValue);
}

TDateTime TRTLCalendarCalc::EncodeDayOfWeekInMonth(uint16_t AYear, uint16_t AMonth, uint16_t ANthDayOfWeek,
                                                   TDayOfWeek ADayOfWeek) {
    TDateTime result;
    if (!TryEncodeDayOfWeekInMonth(AYear, AMonth, ANthDayOfWeek, ADayOfWeek, result))
        Sys::InvalidDayOfWeekInMonthError(AYear, AMonth, ANthDayOfWeek, TDayOfWeekHelper::AsWord(ADayOfWeek));
    return result;
}

bool TRTLCalendarCalc::TryRecodeDateTime(TDateTime AValue, uint16_t AYear, uint16_t AMonth, uint16_t ADay,
                                         uint16_t AHour, uint16_t AMinute, uint16_t ASecond,
                                         uint16_t AMilliSecond, TDateTime& AResult) {
    uint16_t parts[7];
    // The decoded fields meet the requested ones in RecodeParts, and the whole set is encoded
    // again, so a combination with no valid date makes this false.
    DecodeDateTime(AValue, parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6]);
    RecodeParts(parts, {AYear, AMonth, ADay, AHour, AMinute, ASecond, AMilliSecond});
    return TryEncodeDateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6], AResult);
}

TDateTime TRTLCalendarCalc::RecodeDateTime(TDateTime AValue, uint16_t AYear, uint16_t AMonth, uint16_t ADay,
                                           uint16_t AHour, uint16_t AMinute, uint16_t ASecond,
                                           uint16_t AMilliSecond) {
    TDateTime result;
    if (!TryRecodeDateTime(AValue, AYear, AMonth, ADay, AHour, AMinute, ASecond, AMilliSecond, result))
        Sys::InvalidDateTimeError(AYear, AMonth, ADay, AHour, AMinute, ASecond, AMilliSecond, AValue);
    return result;
}

TDateTime TRTLCalendarCalc::RecodeDate(TDateTime AValue, uint16_t AYear, uint16_t AMonth, uint16_t ADay) {
    constexpr uint16_t Keep = Sys::RecodeLeaveFieldAsIs;
    return RecodeDateTime(AValue, AYear, AMonth, ADay, Keep, Keep, Keep, Keep);
}

TDateTime TRTLCalendarCalc::RecodeYear(TDateTime AValue, uint16_t AYear) {
    constexpr uint16_t Keep = Sys::RecodeLeaveFieldAsIs;
    return RecodeDateTime(AValue, AYear, Keep, Keep, Keep, Keep, Keep, Keep);
}

TDateTime TRTLCalendarCalc::RecodeMonth(TDateTime AValue, uint16_t AMonth) {
    constexpr uint16_t Keep = Sys::RecodeLeaveFieldAsIs;
    return RecodeDateTime(AValue, Keep, AMonth, Keep, Keep, Keep, Keep, Keep);
}

TDateTime TRTLCalendarCalc::RecodeDay(TDateTime AValue, uint16_t ADay) {
    constexpr uint16_t Keep = Sys::RecodeLeaveFieldAsIs;
    return RecodeDateTime(AValue, Keep, Keep, ADay, Keep, Keep, Keep, Keep);
}

// --- Decoding

void TRTLCalendarCalc::DecodeDateTime(TDateTime AValue, uint16_t& AYear, uint16_t& AMonth, uint16_t& ADay,
                                      uint16_t& AHour, uint16_t& AMinute, uint16_t& ASecond,
                                      uint16_t& AMilliSecond) {
    DecodeDate(AValue, AYear, AMonth, ADay);
    // The time of day comes from Sys::DecodeTime, whatever the calendar.
    Sys::DecodeTime(AValue, AHour, AMinute, ASecond, AMilliSecond);
}

void TRTLCalendarCalc::DecodeDayOfWeekInMonth(TDateTime AValue, uint16_t& AYear, uint16_t& AMonth,
                                              uint16_t& ANthDayOfWeek, TDayOfWeek& ADayOfWeek) {
    uint16_t day;
    DecodeDate(AValue, AYear, AMonth, day);
    ANthDayOfWeek = NthDayOfWeek(day);
    ADayOfWeek = DayOfTheWeek(AValue);
}

// --- Weeks

uint16_t TRTLCalendarCalc::WeekOfTheYear(TDateTime AValue) {
    uint16_t year;
    return WeekOfTheYear(AValue, year);
}

uint16_t TRTLCalendarCalc::WeekOfTheYear(TDateTime AValue, uint16_t& AYear) {
    uint16_t week;
    TDayOfWeek dow;
    DecodeDateWeek(AValue, AYear, week, dow);
    return week;
}

uint16_t TRTLCalendarCalc::WeekOfTheMonth(TDateTime AValue) {
    uint16_t year, month;
    return WeekOfTheMonth(AValue, year, month);
}

uint16_t TRTLCalendarCalc::WeekOfTheMonth(TDateTime AValue, uint16_t& AYear, uint16_t& AMonth) {
    uint16_t week;
    TDayOfWeek dow;
    DecodeDateMonthWeek(AValue, AYear, AMonth, week, dow);
    return week;
}

// --- Start and end of periods

TDateTime TRTLCalendarCalc::StartOfAYear(uint16_t AYear) {
    return EncodeDate(AYear, 1, 1);
}
TDateTime TRTLCalendarCalc::StartOfAMonth(uint16_t AYear, uint16_t AMonth) {
    return EncodeDate(AYear, AMonth, 1);
}
TDateTime TRTLCalendarCalc::StartOfAWeek(uint16_t AYear, uint16_t AWeekOfYear, TDayOfWeek ADayOfWeek) {
    return EncodeDateWeek(AYear, AWeekOfYear, ADayOfWeek);
}
TDateTime TRTLCalendarCalc::StartOfADay(uint16_t AYear, uint16_t ADayOfYear) {
    return EncodeDateDay(AYear, ADayOfYear);
}
TDateTime TRTLCalendarCalc::StartOfADay(uint16_t AYear, uint16_t AMonth, uint16_t ADay) {
    // The day is not checked against the month: day 32 of a 31-day month gives the first of the
    // next month.
    return StartOfAMonth(AYear, AMonth) + ADay - 1;
}
TDateTime TRTLCalendarCalc::StartOfTheYear(TDateTime AValue) {
    return EncodeDate(YearOf(AValue), 1, 1);
}
TDateTime TRTLCalendarCalc::StartOfTheMonth(TDateTime AValue) {
    uint16_t y, m, d;
    DecodeDate(AValue, y, m, d);
    return EncodeDate(y, m, 1);
}
TDateTime TRTLCalendarCalc::StartOfTheWeek(TDateTime AValue) {
    return Sys::DayOf(AValue) - static_cast<int32_t>(DayOfTheWeek(AValue));
}
TDateTime TRTLCalendarCalc::EndOfAYear(uint16_t AYear) {
    // The year's last day is found by its day number, DaysInAYear.
    return Sys::EndOfTheDay(EncodeDateDay(AYear, DaysInAYear(AYear)));
}
TDateTime TRTLCalendarCalc::EndOfAMonth(uint16_t AYear, uint16_t AMonth) {
    return Sys::EndOfTheDay(EncodeDate(AYear, AMonth, DaysInAMonth(AYear, AMonth)));
}
TDateTime TRTLCalendarCalc::EndOfAWeek(uint16_t AYear, uint16_t AWeekOfYear, TDayOfWeek ADayOfWeek) {
    return Sys::EndOfTheDay(EncodeDateWeek(AYear, AWeekOfYear, ADayOfWeek));
}
TDateTime TRTLCalendarCalc::EndOfADay(uint16_t AYear, uint16_t ADayOfYear) {
    return Sys::EndOfTheDay(EncodeDateDay(AYear, ADayOfYear));
}
TDateTime TRTLCalendarCalc::EndOfADay(uint16_t AYear, uint16_t AMonth, uint16_t ADay) {
    return Sys::EndOfTheDay(EncodeDate(AYear, AMonth, ADay));
}
TDateTime TRTLCalendarCalc::EndOfTheYear(TDateTime AValue) {
    return EndOfAYear(YearOf(AValue));
}
TDateTime TRTLCalendarCalc::EndOfTheMonth(TDateTime AValue) {
    uint16_t y, m, d;
    DecodeDate(AValue, y, m, d);
    return EndOfAMonth(y, m);
}
TDateTime TRTLCalendarCalc::EndOfTheWeek(TDateTime AValue) {
    return Sys::EndOfTheDay(StartOfTheWeek(AValue) + 6);
}

// --- Parts of a period

uint16_t TRTLCalendarCalc::HourOfTheYear(TDateTime AValue) {
    // Fits 16 bits: day 366 at 23:00 is 365 * 24 + 23 = 8783.
    return static_cast<uint16_t>((DayOfTheYear(AValue) - 1) * 24 + Sys::HourOf(AValue));
}
uint16_t TRTLCalendarCalc::HourOfTheMonth(TDateTime AValue) {
    return static_cast<uint16_t>((DayOfTheMonth(AValue) - 1) * 24 + Sys::HourOf(AValue));
}
uint16_t TRTLCalendarCalc::HourOfTheWeek(TDateTime AValue) {
    // Days since the locale's first weekday. With FirstWeekday Monday, Sunday 10:00 has Diff 6, so
    // the hour is 6 * 24 + 10 = 154.
    const uint8_t day =
        TDayOfWeekHelper::Diff(TDayOfWeekHelper::FromCalDayOfWeek(FirstWeekday), DayOfTheWeek(AValue));
    return static_cast<uint16_t>(day * 24 + Sys::HourOf(AValue));
}
uint32_t TRTLCalendarCalc::MinuteOfTheYear(TDateTime AValue) {
    // Needs 32 bits: 8783 * 60 + 59 = 527039 exceeds 65535.
    return uint32_t(HourOfTheYear(AValue)) * 60 + Sys::MinuteOf(AValue);
}
uint16_t TRTLCalendarCalc::MinuteOfTheMonth(TDateTime AValue) {
    // Fits 16 bits for months of up to 31 days: 743 * 60 + 59 = 44639.
    return static_cast<uint16_t>(HourOfTheMonth(AValue) * 60 + Sys::MinuteOf(AValue));
}
uint16_t TRTLCalendarCalc::MinuteOfTheWeek(TDateTime AValue) {
    return static_cast<uint16_t>(HourOfTheWeek(AValue) * 60 + Sys::MinuteOf(AValue));
}
uint32_t TRTLCalendarCalc::SecondOfTheYear(TDateTime AValue) {
    return MinuteOfTheYear(AValue) * 60 + Sys::SecondOf(AValue);
}
uint32_t TRTLCalendarCalc::SecondOfTheMonth(TDateTime AValue) {
    return uint32_t(MinuteOfTheMonth(AValue)) * 60 + Sys::SecondOf(AValue);
}
uint32_t TRTLCalendarCalc::SecondOfTheWeek(TDateTime AValue) {
    return uint32_t(MinuteOfTheWeek(AValue)) * 60 + Sys::SecondOf(AValue);
}
int64_t TRTLCalendarCalc::MilliSecondOfTheYear(TDateTime AValue) {
    // Needs 64 bits: 31622399 seconds times 1000 exceeds 32 bits.
    return int64_t(SecondOfTheYear(AValue)) * 1000 + Sys::MilliSecondOf(AValue);
}
uint32_t TRTLCalendarCalc::MilliSecondOfTheMonth(TDateTime AValue) {
    // A 31-day month tops out at 2678399999, inside 32 bits.
    return SecondOfTheMonth(AValue) * 1000 + Sys::MilliSecondOf(AValue);
}
uint32_t TRTLCalendarCalc::MilliSecondOfTheWeek(TDateTime AValue) {
    return SecondOfTheWeek(AValue) * 1000 + Sys::MilliSecondOf(AValue);
}

// --- Incrementing

void TRTLCalendarCalc::IncAYear(uint16_t& Year, uint16_t& Month, uint16_t& Day, int32_t NumberOfYears) {
    Year = static_cast<uint16_t>(Year + NumberOfYears);
    // The day is cut to the month's length in the new year: day 30 of a month that has only 29
    // days there becomes 29.
    const uint16_t days = DaysInAMonth(Year, Month);
    if (Day > days) Day = days;
}

void TRTLCalendarCalc::IncADay(uint16_t& Year, uint16_t& Month, uint16_t& Day, int32_t NumberOfDays) {
    // Goes through an encoded value, so an invalid starting date raises from EncodeDate.
    DecodeDate(IncDay(EncodeDate(Year, Month, Day), NumberOfDays), Year, Month, Day);
}

void TRTLCalendarCalc::IncADay(uint16_t& Year, uint16_t& DayOfYear, int32_t NumberOfDays) {
    DecodeDateDay(IncDay(EncodeDateDay(Year, DayOfYear), NumberOfDays), Year, DayOfYear);
}

TDateTime TRTLCalendarCalc::IncMonth(TDateTime DateTime, int32_t NumberOfMonths) {
    uint16_t y, m, d;
    DecodeDate(DateTime, y, m, d);
    IncAMonth(y, m, d, NumberOfMonths);
    return WithTimeOf(EncodeDate(y, m, d), DateTime);
}

TDateTime TRTLCalendarCalc::IncYear(TDateTime AValue, int32_t ANumberOfYears) {
    // Zero returns the value untouched, with no range check.
    if (ANumberOfYears == 0) return AValue;
    const int32_t year = YearOf(AValue);
    // Walking past the calendar's years would read lengths of years it does not define.
    const int64_t target = int64_t(year) + ANumberOfYears;
    if (target < MinYear || target > MaxYear) ConvertError(Sys::SDateEncodeError);
    const int64_t days = DaysInYears(year, ANumberOfYears, [&](uint16_t Year) { return DaysInAYear(Year); });
    return IncDay(AValue, static_cast<int32_t>(days));
}

// --- Differences between two instants

double TRTLCalendarCalc::MonthSpan(TDateTime ANow, TDateTime AThen) {
    const int64_t span = std::llabs(DateTimeToMilliseconds(ANow) - DateTimeToMilliseconds(AThen));
    // Whole months come from integer division of the span by an average month: 30.4375 days is
    // 2629800000 ms and 29.5 days is 2548800000 ms. The guard keeps a zero month from dividing by
    // zero.
    const int64_t month = std::llround(ApproxDaysPerMonth * Sys::MSecsPerDay);
    return month > 0 ? double(span / month) : 0.0;
}

int32_t TRTLCalendarCalc::MonthsBetween(TDateTime ANow, TDateTime AThen) {
    return static_cast<int32_t>(std::trunc(MonthSpan(ANow, AThen)));
}

int32_t TRTLCalendarCalc::YearsBetween(TDateTime ANow, TDateTime AThen) {
    const int64_t span = std::llabs(DateTimeToMilliseconds(ANow) - DateTimeToMilliseconds(AThen));
    // Uses the platform's average year for every calendar, not this calculator's.
    return static_cast<int32_t>(span / std::llround(Sys::ApproxDaysPerYear * Sys::MSecsPerDay));
}

// --- Comparisons

bool TRTLCalendarCalc::SameDayMonth(TDateTime A, uint16_t AMonth, uint16_t ADay) {
    uint16_t y, m, d;
    DecodeDate(A, y, m, d);
    return m == AMonth && d == ADay;
}
bool TRTLCalendarCalc::SameDayMonth(TDateTime A, TDateTime B) {
    uint16_t y, m, d;
    // Only B is decoded here; A is decoded by the other overload.
    DecodeDate(B, y, m, d);
    return SameDayMonth(A, m, d);
}
bool TRTLCalendarCalc::SameDayOfMonth(TDateTime A, uint16_t ADay) {
    return DayOf(A) == ADay;
}
bool TRTLCalendarCalc::SameDayOfMonth(TDateTime A, TDateTime B) {
    return DayOf(A) == DayOf(B);
}
bool TRTLCalendarCalc::SameMonth(TDateTime A, uint16_t AMonth) {
    return MonthOf(A) == AMonth;
}
bool TRTLCalendarCalc::SameMonth(TDateTime A, TDateTime B) {
    return MonthOf(A) == MonthOf(B);
}
bool TRTLCalendarCalc::SameDayOfWeek(TDateTime A, TDayOfWeek DOW) {
    return DayOfTheWeek(A) == DOW;
}
bool TRTLCalendarCalc::SameDayOfWeek(TDateTime A, TDateTime B) {
    return DayOfTheWeek(A) == DayOfTheWeek(B);
}
bool TRTLCalendarCalc::SameDayOfWeek(TDateTime A, uint16_t AYear, uint16_t AMonth, uint16_t ADay) {
    return DayOfTheWeek(A) == DayOfTheWeek(EncodeDate(AYear, AMonth, ADay));
}

// --- The registry

namespace {
// Created on the first call to Current and destroyed in ClassFinalize.
constinit Sys::TUnitState<TRTLCalendarCalcFactory> FCurrent;
} // namespace

// Not created on demand: ClassInitialize creates it, and the registration functions read and
// assign it afterwards.
constinit Sys::TUnitState<Sys::string> TRTLCalendarCalcSystems::Default;

TRTLCalendarCalcFactory& TRTLCalendarCalcFactory::Current() {
    if (!FCurrent.Created()) FCurrent.Create();
    return *FCurrent;
}

void TRTLCalendarCalcFactory::ClassInitialize() {
    TRTLCalendarCalcSystems::Default.Create();
}

void TRTLCalendarCalcFactory::ClassFinalize() {
    FCurrent.Destroy();
    TRTLCalendarCalcSystems::Default.Destroy();
}

void TRTLCalendarCalcFactory::RegisterCalendarCalcSystem(const Sys::string& Name,
                                                         TRTLCalendarCalcClass CalendarCalcSystem) {
    // An existing name raises EListError; ReregisterCalendarCalcSystem replaces or adds without
    // that check.
    if (!FCalendarSystems.emplace(Name, CalendarCalcSystem).second)
        throw Sys::EListError(u"Duplicates not allowed: " + Name);
}

void TRTLCalendarCalcFactory::ReregisterCalendarCalcSystem(const Sys::string& Name,
                                                           TRTLCalendarCalcClass CalendarCalcSystem) {
    FCalendarSystems[Name] = CalendarCalcSystem;
}

void TRTLCalendarCalcFactory::UnregisterCalendarCalcSystem(const Sys::string& Name) {
    FCalendarSystems.erase(Name);
}

TRTLCalendarCalcClass TRTLCalendarCalcFactory::GetCalendarCalcSystem(const Sys::string& Name) const {
    const auto found = FCalendarSystems.find(Name);
    if (found == FCalendarSystems.end()) throw Sys::EListError(u"Item not found: " + Name);
    return found->second;
}

bool TRTLCalendarCalcFactory::TryGetCalendarCalcSystem(const Sys::string& Name,
                                                       TRTLCalendarCalcClass& ACalendarCalcSystem) const {
    const auto found = FCalendarSystems.find(Name);
    if (found == FCalendarSystems.end()) return false;
    ACalendarCalcSystem = found->second;
    return true;
}

TRTLCalendarCalcClass TRTLCalendarCalcFactory::GetCalendarCalcSystemOrDefault(const Sys::string& Name) const {
    TRTLCalendarCalcClass result;
    if (TryGetCalendarCalcSystem(Name, result)) return result;
    // An unknown name falls back to this factory's own default name when one is set, else to the
    // global Default. If that is not registered either, GetCalendarCalcSystem raises EListError.
    return GetCalendarCalcSystem(FDefaultCalendarName.empty() ? *TRTLCalendarCalcSystems::Default
                                                              : FDefaultCalendarName);
}

std::unique_ptr<TRTLCalendarCalc> TRTLCalendarCalcFactory::CreateCalendar(const Sys::string& Name,
                                                                          const Sys::string& Locale) const {
    TRTLCalendarCalcClass cls;
    // An unknown name gives nullptr rather than an exception.
    return TryGetCalendarCalcSystem(Name, cls) ? cls(Locale) : nullptr;
}

void TRTLCalendarCalcFactory::CalendarsList(const std::function<void(const Sys::string&)>& Proc) const {
    for (const auto& entry : FCalendarSystems) Proc(entry.first);
}

} // namespace Zarvel
