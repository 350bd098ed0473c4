// The Persian (Jalali) calendar's date functions, as free functions over TDateTime: encoding and
// decoding, validity, weeks, periods, increments, formatting and parsing. Years run from 1 to 2327,
// the last year of the calendar's model. Week days are numbered from 1 = Saturday to 7 = Friday, and a week
// begins on Saturday; week 1 of a year or month is the partial week up to its first Friday. The members
// without a TFormatSettings argument use Sys::FormatSettings, whose day names the package puts in
// Saturday-first order.
#pragma once

#include "DTConst.h"
#include "System.DateUtils.h"

#include <cstdint>

namespace Zarvel::PDateTime {

using Sys::TDateTime;

// The members; the Persian, Arabic and calendar-selecting families share them (DateFamily.Body.inc
// defines them once for the first two), and IDateTime.cpp checks that the three lists agree.

// --- The calendar arithmetic
bool IsLeapYear(uint16_t Year);
uint16_t DaysInAYear(uint16_t AYear);
uint16_t DaysInAMonth(uint16_t AYear, uint16_t AMonth);
void DecodeDate(TDateTime Date, uint16_t& Year, uint16_t& Month, uint16_t& Day);
void DecodeDateDay(TDateTime AValue, uint16_t& AYear, uint16_t& ADayOfYear);
bool TryEncodeDate(uint16_t Year, uint16_t Month, uint16_t Day, TDateTime& Date);
bool TryEncodeDateDay(uint16_t AYear, uint16_t ADayOfYear, TDateTime& AValue);

// --- Validity
bool IsValidDate(uint16_t AYear, uint16_t AMonth, uint16_t ADay);
bool IsValidDateDay(uint16_t AYear, uint16_t ADayOfYear);
bool IsValidDateTime(uint16_t AYear, uint16_t AMonth, uint16_t ADay, uint16_t AHour, uint16_t AMinute,
                     uint16_t ASecond, uint16_t AMilliSecond);
bool IsValidDateWeek(uint16_t AYear, uint16_t AWeekOfYear, uint16_t ADayOfWeek);
bool IsValidDateMonthWeek(uint16_t AYear, uint16_t AMonth, uint16_t AWeekOfMonth, uint16_t ADayOfWeek);

// --- Encoding; each plain member raises the platform's error where its Try twin fails
TDateTime EncodeDate(uint16_t Year, uint16_t Month, uint16_t Day);
TDateTime EncodeDateDay(uint16_t AYear, uint16_t ADayOfYear);
bool TryEncodeDateTime(uint16_t AYear, uint16_t AMonth, uint16_t ADay, uint16_t AHour, uint16_t AMinute,
                       uint16_t ASecond, uint16_t AMilliSecond, TDateTime& AValue);
TDateTime EncodeDateTime(uint16_t AYear, uint16_t AMonth, uint16_t ADay, uint16_t AHour, uint16_t AMinute,
                         uint16_t ASecond, uint16_t AMilliSecond);
bool TryEncodeDateWeek(uint16_t AYear, uint16_t AWeekOfYear, TDateTime& AValue, uint16_t ADayOfWeek = 1);
TDateTime EncodeDateWeek(uint16_t AYear, uint16_t AWeekOfYear, uint16_t ADayOfWeek = 1);
bool TryEncodeDateMonthWeek(uint16_t AYear, uint16_t AMonth, uint16_t AWeekOfMonth, uint16_t ADayOfWeek,
                            TDateTime& AValue);
TDateTime EncodeDateMonthWeek(uint16_t AYear, uint16_t AMonth, uint16_t AWeekOfMonth, uint16_t ADayOfWeek);
bool TryEncodeDayOfWeekInMonth(uint16_t AYear, uint16_t AMonth, uint16_t ANthDayOfWeek, uint16_t ADayOfWeek,
                               TDateTime& AValue);
TDateTime EncodeDayOfWeekInMonth(uint16_t AYear, uint16_t AMonth, uint16_t ANthDayOfWeek,
                                 uint16_t ADayOfWeek);
// A part of 65535 (Sys::RecodeLeaveFieldAsIs) keeps the value's own.
bool TryRecodeDateTime(TDateTime AValue, uint16_t AYear, uint16_t AMonth, uint16_t ADay, uint16_t AHour,
                       uint16_t AMinute, uint16_t ASecond, uint16_t AMilliSecond, TDateTime& AResult);
TDateTime RecodeDateTime(TDateTime AValue, uint16_t AYear, uint16_t AMonth, uint16_t ADay, uint16_t AHour,
                         uint16_t AMinute, uint16_t ASecond, uint16_t AMilliSecond);
TDateTime RecodeDate(TDateTime AValue, uint16_t AYear, uint16_t AMonth, uint16_t ADay);
TDateTime RecodeYear(TDateTime AValue, uint16_t AYear);
TDateTime RecodeMonth(TDateTime AValue, uint16_t AMonth);
TDateTime RecodeDay(TDateTime AValue, uint16_t ADay);

// --- Decoding
void DecodeDateTime(TDateTime AValue, uint16_t& AYear, uint16_t& AMonth, uint16_t& ADay, uint16_t& AHour,
                    uint16_t& AMinute, uint16_t& ASecond, uint16_t& AMilliSecond);
// The result tells whether the year is a leap year.
bool DecodeDateFully(TDateTime AValue, uint16_t& Year, uint16_t& Month, uint16_t& Day, uint16_t& DOW);
void DecodeDayOfWeekInMonth(TDateTime AValue, uint16_t& AYear, uint16_t& AMonth, uint16_t& ANthDayOfWeek,
                            uint16_t& ADayOfWeek);
void DecodeDateWeek(TDateTime AValue, uint16_t& AYear, uint16_t& AWeekOfYear, uint16_t& ADayOfWeek);
void DecodeDateMonthWeek(TDateTime AValue, uint16_t& AYear, uint16_t& AMonth, uint16_t& AWeekOfMonth,
                         uint16_t& ADayOfWeek);

// --- Calendar fields of a value
uint16_t YearOf(TDateTime AValue);
uint16_t MonthOf(TDateTime AValue);
uint16_t MonthOfTheYear(TDateTime AValue);
uint16_t DayOf(TDateTime AValue);
uint16_t DayOfTheMonth(TDateTime AValue);
uint16_t DayOfTheYear(TDateTime AValue);
uint16_t DayOfTheWeek(TDateTime AValue);
uint16_t DayOfWeek(TDateTime AValue);
uint16_t DaysInMonth(TDateTime AValue);
uint16_t DaysInYear(TDateTime AValue);
bool IsInLeapYear(TDateTime AValue);
uint16_t CurrentYear();
uint16_t CurrentMonth();
uint16_t CurrentDay();
// (DayOfMonth − 1) div 7 + 1: the how-manieth of its weekday in the month.
uint16_t NthDayOfWeek(uint16_t DayOfMonth);
uint16_t NthDayOfWeek(TDateTime AValue);

// --- Weeks
uint16_t WeekOfTheYear(TDateTime AValue);
uint16_t WeekOfTheYear(TDateTime AValue, uint16_t& AYear);
uint16_t WeekOf(TDateTime AValue);
uint16_t WeekOfTheMonth(TDateTime AValue);
uint16_t WeekOfTheMonth(TDateTime AValue, uint16_t& AYear, uint16_t& AMonth);
// The week DecodeDateWeek gives the last day of the year.
uint16_t WeeksInAYear(uint16_t AYear);
uint16_t WeeksInYear(TDateTime AValue);

// --- Start and end of periods; a start is 00:00, an end 23:59:59.999 of the last day
TDateTime StartOfTheYear(TDateTime AValue);
TDateTime EndOfTheYear(TDateTime AValue);
TDateTime StartOfAYear(uint16_t AYear);
TDateTime EndOfAYear(uint16_t AYear);
TDateTime StartOfTheMonth(TDateTime AValue);
TDateTime EndOfTheMonth(TDateTime AValue);
TDateTime StartOfAMonth(uint16_t AYear, uint16_t AMonth);
TDateTime EndOfAMonth(uint16_t AYear, uint16_t AMonth);
// A week begins on day-of-week 1.
TDateTime StartOfTheWeek(TDateTime AValue);
TDateTime EndOfTheWeek(TDateTime AValue);
TDateTime StartOfAWeek(uint16_t AYear, uint16_t AWeekOfYear, uint16_t ADayOfWeek = 1);
TDateTime EndOfAWeek(uint16_t AYear, uint16_t AWeekOfYear, uint16_t ADayOfWeek = 7);
TDateTime StartOfTheDay(TDateTime AValue);
TDateTime EndOfTheDay(TDateTime AValue);
TDateTime StartOfADay(uint16_t AYear, uint16_t ADayOfYear);
// The day is not checked: day 0 is the last day of the month before.
TDateTime StartOfADay(uint16_t AYear, uint16_t AMonth, uint16_t ADay);
TDateTime EndOfADay(uint16_t AYear, uint16_t ADayOfYear);
TDateTime EndOfADay(uint16_t AYear, uint16_t AMonth, uint16_t ADay);

// --- Parts of a period
uint16_t HourOfTheYear(TDateTime AValue);
uint32_t MinuteOfTheYear(TDateTime AValue);
uint32_t SecondOfTheYear(TDateTime AValue);
int64_t MilliSecondOfTheYear(TDateTime AValue);
uint16_t HourOfTheMonth(TDateTime AValue);
uint16_t MinuteOfTheMonth(TDateTime AValue);
uint32_t SecondOfTheMonth(TDateTime AValue);
uint32_t MilliSecondOfTheMonth(TDateTime AValue);
uint16_t HourOfTheWeek(TDateTime AValue);
uint16_t MinuteOfTheWeek(TDateTime AValue);
uint32_t SecondOfTheWeek(TDateTime AValue);
uint32_t MilliSecondOfTheWeek(TDateTime AValue);

// --- Incrementing
void IncAMonth(uint16_t& Year, uint16_t& Month, uint16_t& Day, int32_t NumberOfMonths = 1);
void IncAYear(uint16_t& Year, uint16_t& Month, uint16_t& Day, int32_t NumberOfYears = 1);
void IncADay(uint16_t& Year, uint16_t& Month, uint16_t& Day, int32_t NumberOfDays = 1);
void IncADay(uint16_t& Year, uint16_t& DayOfYear, int32_t NumberOfDays = 1);
TDateTime IncMonth(TDateTime DateTime, int32_t NumberOfMonths = 1);
// Keeps the day of the year. A count that leaves the calendar's years raises EConvertError.
TDateTime IncYear(TDateTime AValue, int32_t ANumberOfYears = 1);

// --- Differences between two instants
int32_t DaysBetween(TDateTime ANow, TDateTime AThen);
double DaySpan(TDateTime ANow, TDateTime AThen);
int32_t WeeksBetween(TDateTime ANow, TDateTime AThen);
double WeekSpan(TDateTime ANow, TDateTime AThen);
// Whole mean months of the platform (30.4375 days), as a double.
double MonthSpan(TDateTime ANow, TDateTime AThen);
int32_t MonthsBetween(TDateTime ANow, TDateTime AThen);
int32_t YearsBetween(TDateTime ANow, TDateTime AThen);
double YearSpan(TDateTime ANow, TDateTime AThen);

// --- Comparisons
bool SameDayMonth(TDateTime A, uint16_t AMonth, uint16_t ADay);
bool SameDayMonth(TDateTime A, TDateTime B);
bool SameDayOfMonth(TDateTime A, uint16_t ADay);
bool SameDayOfMonth(TDateTime A, TDateTime B);
bool SameMonth(TDateTime A, uint16_t AMonth);
bool SameMonth(TDateTime A, TDateTime B);
bool SameDayOfWeek(TDateTime A, uint16_t ADayOfWeek);
bool SameDayOfWeek(TDateTime A, TDateTime B);
bool SameDayOfWeek(TDateTime A, uint16_t AYear, uint16_t AMonth, uint16_t ADay);

// --- Formatting; the members without settings use Sys::FormatSettings
void DateTimeToString(Sys::string& Result, const Sys::string& Format, TDateTime DateTime);
void DateTimeToString(Sys::string& Result, const Sys::string& Format, TDateTime DateTime,
                      const Sys::TFormatSettings& FS);
Sys::string FormatDateTime(const Sys::string& Format, TDateTime DateTime);
Sys::string FormatDateTime(const Sys::string& Format, TDateTime DateTime, const Sys::TFormatSettings& FS);
// The settings' ShortDateFormat.
Sys::string DateToStr(TDateTime DateTime);
Sys::string DateToStr(TDateTime DateTime, const Sys::TFormatSettings& FS);
// DateToStr, a blank and the platform's TimeToStr.
Sys::string DateTimeToStr(TDateTime DateTime);
Sys::string DateTimeToStr(TDateTime DateTime, const Sys::TFormatSettings& FS);

// --- Parsing; the standard formats are ShortDateFormat and ShortDateFormat + " " + LongTimeFormat.
// The plain members raise EConvertError with SInvalidDate or SInvalidDateTime naming the text.
bool FormatStringFullToDateTime(const Sys::string& Format, const Sys::string& S, TDateTime& DateTime,
                                const Sys::TFormatSettings& FS);
void StringToDateTime(TDateTime& DateTime, const Sys::string& Format, const Sys::string& S);
void StringToDateTime(TDateTime& DateTime, const Sys::string& Format, const Sys::string& S,
                      const Sys::TFormatSettings& FS);
bool TryStrToDate(const Sys::string& S, TDateTime& DateTime);
bool TryStrToDate(const Sys::string& S, TDateTime& DateTime, const Sys::TFormatSettings& FS);
bool TryStrToDateTime(const Sys::string& S, TDateTime& DateTime);
bool TryStrToDateTime(const Sys::string& S, TDateTime& DateTime, const Sys::TFormatSettings& FS);
bool TryStrToDateTime(const Sys::string& S, TDateTime& DateTime, const Sys::string& Format);
bool TryStrToDateTime(const Sys::string& S, TDateTime& DateTime, const Sys::string& Format,
                      const Sys::TFormatSettings& FS);
TDateTime StrToDate(const Sys::string& S);
TDateTime StrToDate(const Sys::string& S, const Sys::TFormatSettings& FS);
TDateTime StrToDateDef(const Sys::string& S, TDateTime Default);
TDateTime StrToDateDef(const Sys::string& S, TDateTime Default, const Sys::TFormatSettings& FS);
TDateTime StrToDateTime(const Sys::string& S);
TDateTime StrToDateTime(const Sys::string& S, const Sys::TFormatSettings& FS);
TDateTime StrToDateTimeDef(const Sys::string& S, TDateTime Default);
TDateTime StrToDateTimeDef(const Sys::string& S, TDateTime Default, const Sys::TFormatSettings& FS);

// The number of S among the long, then the short day names (1 to 7, at the family's day-of-week
// numbers) or month names (1 to 12), compared exactly; −1 when absent.
int32_t WhatDay(const Sys::string& S);
int32_t WhatDay(const Sys::TFormatSettings& FS, const Sys::string& S);
int32_t WhatMonth(const Sys::string& S);
int32_t WhatMonth(const Sys::TFormatSettings& FS, const Sys::string& S);

// The field of a formatted text that counts Index numeric fields from the start; SelStart is 1-based.
// Serves date-editing controls that map a caret to a field.
TJhDateTimeMaskType Parser(const Sys::TFormatSettings& FS, int32_t Index, const Sys::string& Text,
                           const Sys::string& Format, int32_t& SelStart, int32_t& SelLength,
                           bool& VariableWidth);

} // namespace Zarvel::PDateTime
