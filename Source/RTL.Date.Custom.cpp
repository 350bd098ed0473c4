/*
 * Calendar calculator whose calendar rules come entirely from callbacks the application assigns.
 * Each core query first checks for its callback and raises ECustomCalendarNoEventError naming the
 * missing event. Otherwise it hands the callback a zeroed or false out-value and returns what the
 * callback wrote. DecodeDate prefers its own callback; without one it splits the day of the year
 * from DecodeDateDay into months using DaysInAMonth. The century window needs today's year, so it
 * waits until OnDecodeDateDay is assigned, and SetOnDecodeDateDay then completes it.
 */
#include "RTL.Date.Custom.h"

namespace Zarvel {

namespace {

// Formats _SEventNotSet with the event name; InitializeRTLDateCustom replaces that text before
// registering the class.
[[noreturn]] void NoEvent(const char16_t* Name) {
    throw ECustomCalendarNoEventError(Sys::Format(LoadResString(_SEventNotSet), {Name}));
}

} // namespace

uint16_t TRTLCustomDateCalendarCalc::DaysInAMonth(uint16_t AYear, uint16_t AMonth) {
    if (!FOnDaysInAMonth) NoEvent(u"OnDaysInAMonth");
    // A callback that never writes the count yields 0.
    uint16_t total = 0;
    FOnDaysInAMonth(AYear, AMonth, total);
    return total;
}

uint16_t TRTLCustomDateCalendarCalc::DaysInAYear(uint16_t AYear) {
    if (!FOnDaysInAYear) NoEvent(u"OnDaysInAYear");
    uint16_t total = 0;
    FOnDaysInAYear(AYear, total);
    return total;
}

void TRTLCustomDateCalendarCalc::DecodeDateDay(TDateTime AValue, uint16_t& AYear, uint16_t& ADayOfYear) {
    if (!FOnDecodeDateDay) NoEvent(u"OnDecodeDateDay");
    FOnDecodeDateDay(AValue, AYear, ADayOfYear);
}

bool TRTLCustomDateCalendarCalc::IsLeapYear(uint16_t Year) {
    if (!FOnLeapYearQuery) NoEvent(u"OnLeapYearQuery");
    bool leap = false;
    FOnLeapYearQuery(Year, leap);
    return leap;
}

bool TRTLCustomDateCalendarCalc::TryEncodeDateDay(uint16_t AYear, uint16_t ADayOfYear, TDateTime& AValue) {
    if (!FOnTryEncodeDateDay) NoEvent(u"OnTryEncodeDateDay");
    bool succeed = false;
    FOnTryEncodeDateDay(AYear, ADayOfYear, AValue, succeed);
    return succeed;
}

void TRTLCustomDateCalendarCalc::DecodeDate(TDateTime Date, uint16_t& Year, uint16_t& Month, uint16_t& Day) {
    if (FOnDecodeDate) {
        FOnDecodeDate(Date, Year, Month, Day);
        return;
    }
    uint16_t dayOfYear = 0;
    DecodeDateDay(Date, Year, dayOfYear);
    Month = 1;
    // Example: day 45 with 31-day months gives Day 14 of Month 2 after one subtraction, since 14
    // no longer exceeds 31.
    Day = dayOfYear;
    // A month of no days would never let the split move on.
    for (uint16_t length; Month < 0xFFFF && Day > (length = DaysInAMonth(Year, Month)) && length > 0; ++Month)
        Day = static_cast<uint16_t>(Day - length);
}

void TRTLCustomDateCalendarCalc::SetOnDecodeDateDay(TDecodeDateDayEvent Value) {
    FOnDecodeDateDay = std::move(Value);
    // Assigning the decoder completes a century window that construction left pending.
    if (FCenturyWindowPending && FOnDecodeDateDay) InitCenturyWindows();
}

void TRTLCustomDateCalendarCalc::Initialize() {
    TRTLCalendarCalc::Initialize();
    FormatSettings = LoadFormatSettings();
    if (FOnInitialize) FOnInitialize(*this, TDateCalendarCalcSettings(*this));
}

Sys::TFormatSettings TRTLCustomDateCalendarCalc::DoGetFormatSettings() {
    if (!FOnGetFormatSettings) return TRTLCalendarCalc::DoGetFormatSettings();
    Sys::TFormatSettings settings = Sys::TFormatSettings::Empty();
    FOnGetFormatSettings(*this, settings);
    return settings;
}

void TRTLCustomDateCalendarCalc::InitCenturyWindows() {
    // The window needs today's year in this calendar; before the application has said how to decode
    // a day it is left until it has.
    FCenturyWindowPending = !FOnDecodeDateDay;
    if (!FCenturyWindowPending) TRTLCalendarCalc::InitCenturyWindows();
}

void InitializeRTLDateCustom() {
    ReplaceResString(_SEventNotSet, u"Error: Event \"%s\" is not set.");
    TRTLCalendarCalcFactory::Current().RegisterCalendarCalcSystem(
        u"Custom", TRTLCalendarCalc::ClassOf<TRTLCustomDateCalendarCalc>());
    // A default set earlier stays. InitializeRTLDateJalali and InitializeRTLDateHijri assign
    // theirs unconditionally, so they override this one whatever the order.
    if (TRTLCalendarCalcSystems::Default->empty()) TRTLCalendarCalcSystems::Default = u"Custom";
}

} // namespace Zarvel
