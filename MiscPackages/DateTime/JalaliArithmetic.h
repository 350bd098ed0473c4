// Internal header: only the library's own files include it, and it is not installed.
// The Persian (Jalali) calendar over the day-number core's year model, shared by the Jalali
// calculator and the Persian date functions. Years run from 0 to 2327, the last of which ends where
// JalaliYearEnd ends it. What needs a later year raises EInvalidDateOperation with _SDateOutOfRange;
// the Try operations return false instead.
#pragma once

#include "Date.h"
#include "DateGlobal.h"
#include "System.DateUtils.h"

#include <cstdint>

namespace Zarvel::Jalali {

inline constexpr uint16_t LastYear = 2327;

// 365 or 366.
uint16_t DaysInAYear(uint16_t Year);
// Months 1 to 6 have 31 days, 7 to 11 have 30, and month 12 the rest of the year; months below 1
// count as the first rule, above 12 as the last.
uint16_t DaysInAMonth(uint16_t Year, uint16_t Month);
// Instants outside years 0 to 2327 raise: their year has no 16-bit form or no definition.
void DecodeDateDay(Sys::TDateTime Value, uint16_t& Year, uint16_t& DayOfYear);
void DecodeDate(Sys::TDateTime Value, uint16_t& Year, uint16_t& Month, uint16_t& Day);
// The day of the year of a month and day; neither is checked.
constexpr uint16_t DayOfYear(uint16_t Month, uint16_t Day) {
    return static_cast<uint16_t>(Month <= 6 ? Day + (Month - 1) * 31 : Day + (Month - 7) * 30 + 186);
}
// False above 2327 only: the day of the year is not checked.
bool TryEncodeDateDay(uint16_t Year, uint16_t DayOfYear, Sys::TDateTime& Value);
// False above 2327 and for a month or day the year does not have.
inline bool TryEncodeDate(uint16_t Year, uint16_t Month, uint16_t Day, Sys::TDateTime& Value);
// The day after a step of months: day 31 becomes 30 in months 7 to 11, and a day of 30 or more in
// month 12 becomes that month's length. Months 1 to 6 keep the day.
void FitDay(uint16_t Year, uint16_t Month, uint16_t& Day);

// --- Inline so that encoding a date, which a form does for every date it shows, is a few instructions

// The segment of the model from 1145 to 1634 (1766 to 2256 CE), where nearly every date an
// application meets lies: on it a year's start, and the year of a day, are each one formula.
inline constexpr int32_t CommonFirst = 1145, CommonLast = 1634, CommonOffset = 869;

// The J of the day before 1 Farvardin of Year, for years up to 2328, whose start is where the model
// ends year 2327.
inline int32_t YearStart(int32_t Year) {
    if (Year >= CommonFirst && Year <= CommonLast) return JalaliLine(Year, CommonOffset);
    return Year == LastYear + 1 ? JalaliYearEnd(LastYear) : JalaliJD0(Year);
}

inline bool TryEncodeDate(uint16_t Year, uint16_t Month, uint16_t Day, Sys::TDateTime& Value) {
    if (Year > LastYear || Month < 1 || Month > 12 || Day < 1) return false;
    const int32_t start = YearStart(Year);
    // Only Esfand's length depends on the year.
    const int32_t days = Month <= 6 ? 31 : Month <= 11 ? 30 : YearStart(Year + 1) - start - 336;
    if (Day > days) return false;
    Value = start + DayOfYear(Month, Day) - DateTimeJulianDay;
    return true;
}

} // namespace Zarvel::Jalali
