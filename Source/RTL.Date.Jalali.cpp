/*
 * Persian solar calculator that forwards year lengths, month lengths and day-number conversion to
 * the Jalali arithmetic functions. It adds only a year-range check on encoding, a day fit after
 * month steps, and a leap-year test derived from the year length. Initialize sets right-to-left
 * text, a Saturday week start, the year range up to Jalali::LastYear and Persian AM/PM markers. It
 * loads the format settings last, since that load reads FLocale through DoGetFormatSettings. For
 * the locales fa and fa-ir, the settings are rewritten with Persian month and day names and fixed
 * separators and formats.
 */
#include "RTL.Date.Jalali.h"

#include "DateGlobal.h"
#include "JalaliArithmetic.h"

#include <algorithm>

namespace Zarvel {

uint16_t TRTLJalaliDateCalendarCalc::DaysInAYear(uint16_t AYear) {
    return Jalali::DaysInAYear(AYear);
}

bool TRTLJalaliDateCalendarCalc::IsLeapYear(uint16_t Year) {
    // A year is leap exactly when it has 366 days.
    return DaysInAYear(Year) == 366;
}

uint16_t TRTLJalaliDateCalendarCalc::DaysInAMonth(uint16_t AYear, uint16_t AMonth) {
    return Jalali::DaysInAMonth(AYear, AMonth);
}

void TRTLJalaliDateCalendarCalc::DecodeDateDay(TDateTime AValue, uint16_t& AYear, uint16_t& ADayOfYear) {
    Jalali::DecodeDateDay(AValue, AYear, ADayOfYear);
}

void TRTLJalaliDateCalendarCalc::DecodeDate(TDateTime Date, uint16_t& Year, uint16_t& Month, uint16_t& Day) {
    Jalali::DecodeDate(Date, Year, Month, Day);
}

bool TRTLJalaliDateCalendarCalc::TryEncodeDate(uint16_t Year, uint16_t Month, uint16_t Day, TDateTime& Date) {
    // Checked in place rather than through IsValidDate: day 31 of Mehr would otherwise be 1 Aban,
    // reported as a valid date, and this is the hot path of every date a form shows.
    return IsYearValid(Year) && Jalali::TryEncodeDate(Year, Month, Day, Date);
}

bool TRTLJalaliDateCalendarCalc::TryEncodeDateDay(uint16_t AYear, uint16_t ADayOfYear, TDateTime& AValue) {
    return Jalali::TryEncodeDateDay(AYear, ADayOfYear, AValue);
}

void TRTLJalaliDateCalendarCalc::IncAMonth(uint16_t& Year, uint16_t& Month, uint16_t& Day,
                                           int32_t NumberOfMonths) {
    StepMonths(Year, Month, NumberOfMonths);
    // The day is fitted only after the step, because the length it is fitted to depends on the new
    // year and month.
    Jalali::FitDay(Year, Month, Day);
}

void TRTLJalaliDateCalendarCalc::Initialize() {
    FLocale = u"fa-Ir";
    RightToLeft = true;
    FirstWeekday = Sys::dowSaturday;
    FLastMonth = 12;
    ApproxDaysPerMonth = 30.4375;
    MinYear = -1096;
    MaxYear = Jalali::LastYear;
    TimeAMVeryShortString = u'\u0635';
    TimePMVeryShortString = u'\u0639';
    TimeAMLongString = u"قبل از ظهر";
    TimePMLongString = u"بعد از ظهر";
    FormatSettings = LoadFormatSettings();
}

namespace {

bool IsPersianLocale(const Sys::string& Locale) {
    const Sys::string lower = Sys::LowerCase(Locale);
    // Lowercased first, so "FA-IR" matches; "fa-AF" does not.
    return lower == u"fa" || lower == u"fa-ir";
}

} // namespace

Sys::TFormatSettings TRTLJalaliDateCalendarCalc::DoGetFormatSettings() {
    // SetLocale reloads the settings through this method with the new name, so the nested call
    // finds the name non-empty and goes no deeper.
    if (FLocale.empty()) SetLocale(u"fa-Ir");
    Sys::TFormatSettings fs = Sys::TFormatSettings::Create(FLocale);
    if (!IsPersianLocale(FLocale)) return fs;
    fs.CurrencyString = u"ريال";
    fs.CurrencyFormat = 2;
    fs.NegCurrFormat = 12;
    fs.ThousandSeparator = u'\u066C';
    fs.DecimalSeparator = u'\u066B';
    fs.CurrencyDecimals = 1;
    fs.DateSeparator = u'/';
    fs.ShortDateFormat = u"yy/m/d";
    fs.LongDateFormat = u"yyyy/mmmm/d-dddd";
    fs.TimeSeparator = u':';
    fs.TimeAMString = u"صبح";
    fs.TimePMString = u"بعد از ظهر";
    fs.ShortTimeFormat = u"h:nn";
    fs.LongTimeFormat = u"h:nn ampm";
    std::copy(TRTLPersianConsts::Months.begin(), TRTLPersianConsts::Months.end(), fs.LongMonthNames.begin());
    fs.ShortMonthNames = fs.LongMonthNames;
    // The platform's names start on Sunday, the Persian tables on Saturday.
    for (size_t day = 0; day < 7; ++day) {
        // Platform index 0, Sunday, takes Persian entry 1; index 6, Saturday, takes entry (6 + 1)
        // % 7 = 0.
        fs.ShortDayNames[day] = TRTLPersianConsts::ShortWeekDays[(day + 1) % 7];
        fs.LongDayNames[day] = TRTLPersianConsts::WeekDays[(day + 1) % 7];
    }
    return fs;
}

void InitializeRTLDateJalali() {
    TRTLCalendarCalcFactory::Current().RegisterCalendarCalcSystem(
        u"Jalali", TRTLCalendarCalc::ClassOf<TRTLJalaliDateCalendarCalc>());
    // Assigned unconditionally, replacing whatever default an earlier registration set.
    TRTLCalendarCalcSystems::Default = u"Jalali";
}

} // namespace Zarvel
