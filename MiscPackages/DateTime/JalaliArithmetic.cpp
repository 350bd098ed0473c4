/*
 * Works on day numbers J, where a year's start is the J of the day before its 1 Farvardin, so a
 * day's day of the year is J minus that start. Decoding finds the year of a J in one of two ways.
 * On the common segment, CommonYearOf solves for it in closed form. Elsewhere, an estimate from
 * the mean year length is corrected by at most one year against YearStart. Months come from fixed
 * lengths: six of 31 days, five of 30, and Esfand takes the rest of the year. Days outside years 0
 * to 2327 raise through OutOfRange.
 */
#include "JalaliArithmetic.h"

#include "DTConst.h"
#include "Date.h"
#include "DateGlobal.h"

namespace Zarvel::Jalali {

namespace {

// The message is formatted with three values: the offending year, the Low the caller passes, and
// LastYear.
[[noreturn]] void OutOfRange(int32_t Year, int32_t Low) {
    throw EInvalidDateOperation(Sys::Format(LoadResString(_SDateOutOfRange), {Year, Low, int32_t(LastYear)}));
}

// The year of J on the common segment, or -1 off it: the last year whose line start lies before J,
// from 456553 * Year + CommonOffset < 1250 * (J - 1947954). The year after must start on the line too.
int32_t CommonYearOf(int32_t J) {
    // The 64-bit product keeps 1250 × (J − 1947954) from overflowing. Subtracting 1 before the
    // floor division turns "at most" into "strictly before".
    const int64_t y = ((int64_t(J) - 1947954) * 1250 - CommonOffset - 1) / 456553;
    return y >= CommonFirst && y < CommonLast ? int32_t(y) : -1;
}

} // namespace

uint16_t DaysInAYear(uint16_t Year) {
    if (Year > LastYear) OutOfRange(Year, -1096);
    // Year + 1 may be 2328, which YearStart maps to the model's end of year 2327, so the last year
    // has a length too.
    return static_cast<uint16_t>(YearStart(Year + 1) - YearStart(Year));
}

uint16_t DaysInAMonth(uint16_t Year, uint16_t Month) {
    if (Month <= 6) return 31;
    if (Month <= 11) return 30;
    // 336 = 6 × 31 + 5 × 30, the days of months 1 to 11. A 366-day year leaves Esfand 30 days, and
    // a 365-day year leaves it 29.
    return static_cast<uint16_t>(DaysInAYear(Year) - 336);
}

void DecodeDateDay(Sys::TDateTime Value, uint16_t& Year, uint16_t& DayOfYear) {
    const int32_t j = JulianDayOf(Value);
    if (const int32_t common = CommonYearOf(j); common >= 0) {
        Year = static_cast<uint16_t>(common);
        // The start is the day before 1 Farvardin, so 1 Farvardin gives 1.
        DayOfYear = static_cast<uint16_t>(j - JalaliLine(common, CommonOffset));
        return;
    }
    // Both bounds are computed once, on the first call that leaves the common segment.
    static const int32_t FirstDay = YearStart(0) + 1, LastDay = YearStart(LastYear + 1);
    if (j < FirstDay) {
        int32_t y = 0;
        while (y > -1096 && YearStart(y) >= j) --y;
        // The loop walks down from year 0 to find the year the day falls in, so the message can
        // name it.
        OutOfRange(y, 0);
    }
    if (j > LastDay) OutOfRange(LastYear + 1, -1096);
    // Years average 365 + 303/1250 days, so this estimate is the year or the one after it.
    int32_t y = static_cast<int32_t>(int64_t(j - 1947954) * 1250 / 456553);
    int32_t start = YearStart(y);
    // If the estimate's start is not before j, the day belongs to the year before. If the next
    // year starts before j, it belongs to the year after.
    if (start >= j) {
        start = YearStart(--y);
    } else if (const int32_t next = YearStart(y + 1); next < j) {
        ++y;
        start = next;
    }
    Year = static_cast<uint16_t>(y);
    DayOfYear = static_cast<uint16_t>(j - start);
}

void DecodeDate(Sys::TDateTime Value, uint16_t& Year, uint16_t& Month, uint16_t& Day) {
    uint16_t n;
    DecodeDateDay(Value, Year, n);
    // A zero-based day: day 186 gives n = 185, which is month 6, day 31. Day 187 gives n = 186,
    // which is month 7, day 1.
    --n;
    if (n < 186) {
        Month = static_cast<uint16_t>(n / 31 + 1);
        Day = static_cast<uint16_t>(n % 31 + 1);
    } else {
        n = static_cast<uint16_t>(n - 186);
        Month = static_cast<uint16_t>(n / 30 + 7);
        Day = static_cast<uint16_t>(n % 30 + 1);
    }
}

bool TryEncodeDateDay(uint16_t Year, uint16_t DayOfYear, Sys::TDateTime& Value) {
    if (Year > LastYear) return false;
    // DayOfYear 0 gives the last day of the year before, and a day past the year's end runs into
    // the next year.
    Value = YearStart(Year) + DayOfYear - DateTimeJulianDay;
    return true;
}

void FitDay(uint16_t Year, uint16_t Month, uint16_t& Day) {
    // A day 31 in months 7 to 11 becomes 30. A day of 30 or more in Esfand is cut to that year's
    // Esfand length, 29 or 30.
    if (Month >= 7 && Month <= 11 && Day == 31)
        Day = 30;
    else if (Month == 12 && Day >= 30)
        Day = DaysInAMonth(Year, 12);
}

} // namespace Zarvel::Jalali
