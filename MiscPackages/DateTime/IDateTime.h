// The date functions with the calendar chosen by a leading TJhCalendarType argument: ctPersian runs
// the Persian family (PDateTime), ctIslamic the Arabic family (ADateTime) and ctJulian the platform's
// proleptic Gregorian calendar, whose week days run from 1 = Monday to 7 = Sunday and whose weeks are
// ISO 8601 weeks. The members are the families', except that formatting
// always takes a TFormatSettings argument and parsing never does: it reads Sys::FormatSettings. The
// ctJulian parse engine reads day names at the platform's numbering of the name arrays (1 = Sunday),
// full years 1 to 9999, and two-digit years within the hundred years from TwoDigitYearCenturyWindow
// years before this year; its "a/p" and "am/pm" read the letters the platform's formatting writes.
#pragma once

#include "DTConst.h"
#include "System.DateUtils.h"

#include <cstdint>

namespace Zarvel::IDateTime {

using Sys::TDateTime;

// The members of the Persian and Arabic families that run for every calendar type, each with the
// calendar type first.

// --- The calendar arithmetic
bool IsLeapYear(TJhCalendarType CalendarType, uint16_t Year);
uint16_t DaysInAYear(TJhCalendarType CalendarType, uint16_t AYear);
uint16_t DaysInAMonth(TJhCalendarType CalendarType, uint16_t AYear, uint16_t AMonth);
void DecodeDate(TJhCalendarType CalendarType, TDateTime Date, uint16_t& Year, uint16_t& Month, uint16_t& Day);
void DecodeDateDay(TJhCalendarType CalendarType, TDateTime AValue, uint16_t& AYear, uint16_t& ADayOfYear);
bool TryEncodeDate(TJhCalendarType CalendarType, uint16_t Year, uint16_t Month, uint16_t Day,
                   TDateTime& Date);
bool TryEncodeDateDay(TJhCalendarType CalendarType, uint16_t AYear, uint16_t ADayOfYear, TDateTime& AValue);

// --- Validity
bool IsValidDate(TJhCalendarType CalendarType, uint16_t AYear, uint16_t AMonth, uint16_t ADay);
bool IsValidDateDay(TJhCalendarType CalendarType, uint16_t AYear, uint16_t ADayOfYear);
bool IsValidDateTime(TJhCalendarType CalendarType, uint16_t AYear, uint16_t AMonth, uint16_t ADay,
                     uint16_t AHour, uint16_t AMinute, uint16_t ASecond, uint16_t AMilliSecond);
bool IsValidDateWeek(TJhCalendarType CalendarType, uint16_t AYear, uint16_t AWeekOfYear, uint16_t ADayOfWeek);
bool IsValidDateMonthWeek(TJhCalendarType CalendarType, uint16_t AYear, uint16_t AMonth,
                          uint16_t AWeekOfMonth, uint16_t ADayOfWeek);

// --- Encoding; each plain member raises the platform's error where its Try twin fails
TDateTime EncodeDate(TJhCalendarType CalendarType, uint16_t Year, uint16_t Month, uint16_t Day);
TDateTime EncodeDateDay(TJhCalendarType CalendarType, uint16_t AYear, uint16_t ADayOfYear);
bool TryEncodeDateTime(TJhCalendarType CalendarType, uint16_t AYear, uint16_t AMonth, uint16_t ADay,
                       uint16_t AHour, uint16_t AMinute, uint16_t ASecond, uint16_t AMilliSecond,
                       TDateTime& AValue);
TDateTime EncodeDateTime(TJhCalendarType CalendarType, uint16_t AYear, uint16_t AMonth, uint16_t ADay,
                         uint16_t AHour, uint16_t AMinute, uint16_t ASecond, uint16_t AMilliSecond);
bool TryEncodeDateWeek(TJhCalendarType CalendarType, uint16_t AYear, uint16_t AWeekOfYear, TDateTime& AValue,
                       uint16_t ADayOfWeek = 1);
TDateTime EncodeDateWeek(TJhCalendarType CalendarType, uint16_t AYear, uint16_t AWeekOfYear,
                         uint16_t ADayOfWeek = 1);
bool TryEncodeDateMonthWeek(TJhCalendarType CalendarType, uint16_t AYear, uint16_t AMonth,
                            uint16_t AWeekOfMonth, uint16_t ADayOfWeek, TDateTime& AValue);
TDateTime EncodeDateMonthWeek(TJhCalendarType CalendarType, uint16_t AYear, uint16_t AMonth,
                              uint16_t AWeekOfMonth, uint16_t ADayOfWeek);
bool TryEncodeDayOfWeekInMonth(TJhCalendarType CalendarType, uint16_t AYear, uint16_t AMonth,
                               uint16_t ANthDayOfWeek, uint16_t ADayOfWeek, TDateTime& AValue);
TDateTime EncodeDayOfWeekInMonth(TJhCalendarType CalendarType, uint16_t AYear, uint16_t AMonth,
                                 uint16_t ANthDayOfWeek, uint16_t ADayOfWeek);
// A part of 65535 (Sys::RecodeLeaveFieldAsIs) keeps the value's own.
bool TryRecodeDateTime(TJhCalendarType CalendarType, TDateTime AValue, uint16_t AYear, uint16_t AMonth,
                       uint16_t ADay, uint16_t AHour, uint16_t AMinute, uint16_t ASecond,
                       uint16_t AMilliSecond, TDateTime& AResult);
TDateTime RecodeDateTime(TJhCalendarType CalendarType, TDateTime AValue, uint16_t AYear, uint16_t AMonth,
                         uint16_t ADay, uint16_t AHour, uint16_t AMinute, uint16_t ASecond,
                         uint16_t AMilliSecond);
TDateTime RecodeDate(TJhCalendarType CalendarType, TDateTime AValue, uint16_t AYear, uint16_t AMonth,
                     uint16_t ADay);
TDateTime RecodeYear(TJhCalendarType CalendarType, TDateTime AValue, uint16_t AYear);
TDateTime RecodeMonth(TJhCalendarType CalendarType, TDateTime AValue, uint16_t AMonth);
TDateTime RecodeDay(TJhCalendarType CalendarType, TDateTime AValue, uint16_t ADay);

// --- Decoding
void DecodeDateTime(TJhCalendarType CalendarType, TDateTime AValue, uint16_t& AYear, uint16_t& AMonth,
                    uint16_t& ADay, uint16_t& AHour, uint16_t& AMinute, uint16_t& ASecond,
                    uint16_t& AMilliSecond);
// The result tells whether the year is a leap year.
bool DecodeDateFully(TJhCalendarType CalendarType, TDateTime AValue, uint16_t& Year, uint16_t& Month,
                     uint16_t& Day, uint16_t& DOW);
void DecodeDayOfWeekInMonth(TJhCalendarType CalendarType, TDateTime AValue, uint16_t& AYear, uint16_t& AMonth,
                            uint16_t& ANthDayOfWeek, uint16_t& ADayOfWeek);
void DecodeDateWeek(TJhCalendarType CalendarType, TDateTime AValue, uint16_t& AYear, uint16_t& AWeekOfYear,
                    uint16_t& ADayOfWeek);
void DecodeDateMonthWeek(TJhCalendarType CalendarType, TDateTime AValue, uint16_t& AYear, uint16_t& AMonth,
                         uint16_t& AWeekOfMonth, uint16_t& ADayOfWeek);

// --- Calendar fields of a value
uint16_t YearOf(TJhCalendarType CalendarType, TDateTime AValue);
uint16_t MonthOf(TJhCalendarType CalendarType, TDateTime AValue);
uint16_t MonthOfTheYear(TJhCalendarType CalendarType, TDateTime AValue);
uint16_t DayOf(TJhCalendarType CalendarType, TDateTime AValue);
uint16_t DayOfTheMonth(TJhCalendarType CalendarType, TDateTime AValue);
uint16_t DayOfTheYear(TJhCalendarType CalendarType, TDateTime AValue);
uint16_t DayOfTheWeek(TJhCalendarType CalendarType, TDateTime AValue);
uint16_t DayOfWeek(TJhCalendarType CalendarType, TDateTime AValue);
uint16_t DaysInMonth(TJhCalendarType CalendarType, TDateTime AValue);
uint16_t DaysInYear(TJhCalendarType CalendarType, TDateTime AValue);
bool IsInLeapYear(TJhCalendarType CalendarType, TDateTime AValue);
uint16_t CurrentYear(TJhCalendarType CalendarType);
uint16_t CurrentMonth(TJhCalendarType CalendarType);
uint16_t CurrentDay(TJhCalendarType CalendarType);
// (DayOfMonth − 1) div 7 + 1: the how-manieth of its weekday in the month.
uint16_t NthDayOfWeek(TJhCalendarType CalendarType, uint16_t DayOfMonth);
uint16_t NthDayOfWeek(TJhCalendarType CalendarType, TDateTime AValue);

// --- Weeks
uint16_t WeekOfTheYear(TJhCalendarType CalendarType, TDateTime AValue);
uint16_t WeekOfTheYear(TJhCalendarType CalendarType, TDateTime AValue, uint16_t& AYear);
uint16_t WeekOf(TJhCalendarType CalendarType, TDateTime AValue);
uint16_t WeekOfTheMonth(TJhCalendarType CalendarType, TDateTime AValue);
uint16_t WeekOfTheMonth(TJhCalendarType CalendarType, TDateTime AValue, uint16_t& AYear, uint16_t& AMonth);
// The week DecodeDateWeek gives the last day of the year.
uint16_t WeeksInAYear(TJhCalendarType CalendarType, uint16_t AYear);
uint16_t WeeksInYear(TJhCalendarType CalendarType, TDateTime AValue);

// --- Start and end of periods; a start is 00:00, an end 23:59:59.999 of the last day
TDateTime StartOfTheYear(TJhCalendarType CalendarType, TDateTime AValue);
TDateTime EndOfTheYear(TJhCalendarType CalendarType, TDateTime AValue);
TDateTime StartOfAYear(TJhCalendarType CalendarType, uint16_t AYear);
TDateTime EndOfAYear(TJhCalendarType CalendarType, uint16_t AYear);
TDateTime StartOfTheMonth(TJhCalendarType CalendarType, TDateTime AValue);
TDateTime EndOfTheMonth(TJhCalendarType CalendarType, TDateTime AValue);
TDateTime StartOfAMonth(TJhCalendarType CalendarType, uint16_t AYear, uint16_t AMonth);
TDateTime EndOfAMonth(TJhCalendarType CalendarType, uint16_t AYear, uint16_t AMonth);
// A week begins on day-of-week 1.
TDateTime StartOfTheWeek(TJhCalendarType CalendarType, TDateTime AValue);
TDateTime EndOfTheWeek(TJhCalendarType CalendarType, TDateTime AValue);
TDateTime StartOfAWeek(TJhCalendarType CalendarType, uint16_t AYear, uint16_t AWeekOfYear,
                       uint16_t ADayOfWeek = 1);
TDateTime EndOfAWeek(TJhCalendarType CalendarType, uint16_t AYear, uint16_t AWeekOfYear,
                     uint16_t ADayOfWeek = 7);
TDateTime StartOfTheDay(TJhCalendarType CalendarType, TDateTime AValue);
TDateTime EndOfTheDay(TJhCalendarType CalendarType, TDateTime AValue);
TDateTime StartOfADay(TJhCalendarType CalendarType, uint16_t AYear, uint16_t ADayOfYear);
// The day is not checked: day 0 is the last day of the month before.
TDateTime StartOfADay(TJhCalendarType CalendarType, uint16_t AYear, uint16_t AMonth, uint16_t ADay);
TDateTime EndOfADay(TJhCalendarType CalendarType, uint16_t AYear, uint16_t ADayOfYear);
TDateTime EndOfADay(TJhCalendarType CalendarType, uint16_t AYear, uint16_t AMonth, uint16_t ADay);

// --- Parts of a period
uint16_t HourOfTheYear(TJhCalendarType CalendarType, TDateTime AValue);
uint32_t MinuteOfTheYear(TJhCalendarType CalendarType, TDateTime AValue);
uint32_t SecondOfTheYear(TJhCalendarType CalendarType, TDateTime AValue);
int64_t MilliSecondOfTheYear(TJhCalendarType CalendarType, TDateTime AValue);
uint16_t HourOfTheMonth(TJhCalendarType CalendarType, TDateTime AValue);
uint16_t MinuteOfTheMonth(TJhCalendarType CalendarType, TDateTime AValue);
uint32_t SecondOfTheMonth(TJhCalendarType CalendarType, TDateTime AValue);
uint32_t MilliSecondOfTheMonth(TJhCalendarType CalendarType, TDateTime AValue);
uint16_t HourOfTheWeek(TJhCalendarType CalendarType, TDateTime AValue);
uint16_t MinuteOfTheWeek(TJhCalendarType CalendarType, TDateTime AValue);
uint32_t SecondOfTheWeek(TJhCalendarType CalendarType, TDateTime AValue);
uint32_t MilliSecondOfTheWeek(TJhCalendarType CalendarType, TDateTime AValue);

// --- Incrementing
void IncAMonth(TJhCalendarType CalendarType, uint16_t& Year, uint16_t& Month, uint16_t& Day,
               int32_t NumberOfMonths = 1);
void IncAYear(TJhCalendarType CalendarType, uint16_t& Year, uint16_t& Month, uint16_t& Day,
              int32_t NumberOfYears = 1);
void IncADay(TJhCalendarType CalendarType, uint16_t& Year, uint16_t& Month, uint16_t& Day,
             int32_t NumberOfDays = 1);
void IncADay(TJhCalendarType CalendarType, uint16_t& Year, uint16_t& DayOfYear, int32_t NumberOfDays = 1);
TDateTime IncMonth(TJhCalendarType CalendarType, TDateTime DateTime, int32_t NumberOfMonths = 1);
// Keeps the day of the year. A count that leaves the calendar's years raises EConvertError.
TDateTime IncYear(TJhCalendarType CalendarType, TDateTime AValue, int32_t ANumberOfYears = 1);

// --- Differences between two instants
int32_t DaysBetween(TJhCalendarType CalendarType, TDateTime ANow, TDateTime AThen);
double DaySpan(TJhCalendarType CalendarType, TDateTime ANow, TDateTime AThen);
int32_t WeeksBetween(TJhCalendarType CalendarType, TDateTime ANow, TDateTime AThen);
double WeekSpan(TJhCalendarType CalendarType, TDateTime ANow, TDateTime AThen);
// Whole mean months of the platform (30.4375 days), as a double.
double MonthSpan(TJhCalendarType CalendarType, TDateTime ANow, TDateTime AThen);
int32_t MonthsBetween(TJhCalendarType CalendarType, TDateTime ANow, TDateTime AThen);
int32_t YearsBetween(TJhCalendarType CalendarType, TDateTime ANow, TDateTime AThen);
double YearSpan(TJhCalendarType CalendarType, TDateTime ANow, TDateTime AThen);

// --- Comparisons
bool SameDayMonth(TJhCalendarType CalendarType, TDateTime A, uint16_t AMonth, uint16_t ADay);
bool SameDayMonth(TJhCalendarType CalendarType, TDateTime A, TDateTime B);
bool SameDayOfMonth(TJhCalendarType CalendarType, TDateTime A, uint16_t ADay);
bool SameDayOfMonth(TJhCalendarType CalendarType, TDateTime A, TDateTime B);
bool SameMonth(TJhCalendarType CalendarType, TDateTime A, uint16_t AMonth);
bool SameMonth(TJhCalendarType CalendarType, TDateTime A, TDateTime B);
bool SameDayOfWeek(TJhCalendarType CalendarType, TDateTime A, uint16_t ADayOfWeek);
bool SameDayOfWeek(TJhCalendarType CalendarType, TDateTime A, TDateTime B);
bool SameDayOfWeek(TJhCalendarType CalendarType, TDateTime A, uint16_t AYear, uint16_t AMonth, uint16_t ADay);

// --- Formatting, always with the settings given
void DateTimeToString(TJhCalendarType CalendarType, Sys::string& Result, const Sys::string& Format,
                      TDateTime DateTime, const Sys::TFormatSettings& FS);
Sys::string FormatDateTime(TJhCalendarType CalendarType, const Sys::string& Format, TDateTime DateTime,
                           const Sys::TFormatSettings& FS);
// The settings' ShortDateFormat.
Sys::string DateToStr(TJhCalendarType CalendarType, TDateTime DateTime, const Sys::TFormatSettings& FS);
// DateToStr, a blank and the platform's TimeToStr.
Sys::string DateTimeToStr(TJhCalendarType CalendarType, TDateTime DateTime, const Sys::TFormatSettings& FS);

// --- Parsing with Sys::FormatSettings; the standard formats are ShortDateFormat and
// ShortDateFormat + " " + LongTimeFormat.
// The plain members raise EConvertError with SInvalidDate or SInvalidDateTime naming the text.
void StringToDateTime(TJhCalendarType CalendarType, TDateTime& DateTime, const Sys::string& Format,
                      const Sys::string& S);
bool TryStrToDate(TJhCalendarType CalendarType, const Sys::string& S, TDateTime& DateTime);
bool TryStrToDateTime(TJhCalendarType CalendarType, const Sys::string& S, TDateTime& DateTime);
bool TryStrToDateTime(TJhCalendarType CalendarType, const Sys::string& S, TDateTime& DateTime,
                      const Sys::string& Format);
TDateTime StrToDate(TJhCalendarType CalendarType, const Sys::string& S);
TDateTime StrToDateDef(TJhCalendarType CalendarType, const Sys::string& S, TDateTime Default);
TDateTime StrToDateTime(TJhCalendarType CalendarType, const Sys::string& S);
TDateTime StrToDateTimeDef(TJhCalendarType CalendarType, const Sys::string& S, TDateTime Default);

// The field of a formatted text that counts Index numeric fields from the start; SelStart is 1-based.
// Serves date-editing controls that map a caret to a field.
TJhDateTimeMaskType Parser(TJhCalendarType CalendarType, const Sys::TFormatSettings& FS, int32_t Index,
                           const Sys::string& Text, const Sys::string& Format, int32_t& SelStart,
                           int32_t& SelLength, bool& VariableWidth);

// The larger of Year and the first year date editors offer: 1300 (ctPersian, ctIslamic) or 1900
// (ctJulian).
uint16_t EnsureYearLowRange(TJhCalendarType CalendarType, uint16_t Year);
// The smaller of Year and the last year date editors offer: 1500 (ctPersian, ctIslamic) or 2100
// (ctJulian).
uint16_t EnsureYearHighRange(TJhCalendarType CalendarType, uint16_t Year);

} // namespace Zarvel::IDateTime
