#include "RTL.Date.Hijri.h"

#include "DTConst.h"
#include "Date.h"
#include "DateGlobal.h"

#include <algorithm>

namespace Zarvel {

namespace {

constexpr const char* UnitName = "RTL.Date.Hijri";

// Leap years by their place in the 30-year cycle.
constexpr bool LeapYears[30] = {false, false, true,  false, false, true,  false, true,  false, false,
                                true,  false, false, true,  false, false, true,  false, true,  false,
                                false, true,  false, false, true,  false, true,  false, false, true};

// The tabular year in closed form: 354 days, and 11 leap days in 30 years, the leap years being those
// whose (11 * Year + 3) mod 30 is at least 19. The J of 1 Muharram of Year is
// floor((10631 * Year + 3) / 30) + Epoch, and months alternate 30 and 29 days from Muharram, so the
// days before month n + 1 are (59 * n + 1) / 2.
constexpr int64_t Epoch = 1948086;

int64_t FloorDiv(int64_t A, int64_t B) {
    return A / B - (A % B != 0 && (A < 0) != (B < 0));
}

int64_t FirstDayOf(int64_t Year) {
    return FloorDiv(10631 * Year + 3, 30) + Epoch;
}

int32_t DaysBeforeMonth(int32_t Month) {
    return (59 * (Month - 1) + 1) / 2;
}

} // namespace

bool TRTLHijriLunarDateCalendarCalc::IsLeapYear(uint16_t Year) {
    const int r = Year % 30;
    ZARVEL_ASSERT_MSG(LeapYears[r] == ((11 * r + 3) % 30 >= 19),
                      u"Value calculated by tval is not equal to array for year " +
                          Sys::Format(u"%d", {Year}));
    return LeapYears[r];
}

uint16_t TRTLHijriLunarDateCalendarCalc::DaysInAYear(uint16_t AYear) {
    return IsLeapYear(AYear) ? 355 : 354;
}

uint16_t TRTLHijriLunarDateCalendarCalc::HowManyDaysInAMonth(uint16_t AYear, uint16_t AMonth) {
    if (AMonth == 12) return IsLeapYear(AYear) ? 30 : 29;
    return static_cast<uint16_t>(30 - ((AMonth - 1) & 1));
}

uint16_t TRTLHijriLunarDateCalendarCalc::DaysInAMonth(uint16_t AYear, uint16_t AMonth) {
    return HowManyDaysInAMonth(AYear, AMonth);
}

void TRTLHijriLunarDateCalendarCalc::DecodeDate(TDateTime Date, uint16_t& Year, uint16_t& Month,
                                                uint16_t& Day) {
    // The last year whose first day is not after the day, then its month from the day of the year.
    const int64_t k = JulianDayOf(Date) - Epoch;
    const int64_t y = FloorDiv(30 * k + 26, 10631);
    if (y < 1 || y > 0xFFFF)
        throw EInvalidDateOperation(
            Sys::Format(LoadResString(_SDateOutOfRange), {int32_t(y), MinYear, MaxYear}));
    const int32_t d = int32_t(k + Epoch - FirstDayOf(y));
    const int32_t m = std::min(2 * d / 59, 11) + 1;
    Year = static_cast<uint16_t>(y);
    Month = static_cast<uint16_t>(m);
    Day = static_cast<uint16_t>(d - DaysBeforeMonth(m) + 1);
}

void TRTLHijriLunarDateCalendarCalc::DecodeDateDay(TDateTime AValue, uint16_t& AYear, uint16_t& ADayOfYear) {
    uint16_t month, day;
    DecodeDate(AValue, AYear, month, day);
    ADayOfYear = day;
    for (uint16_t m = 1; m < month; ++m)
        ADayOfYear = static_cast<uint16_t>(ADayOfYear + HowManyDaysInAMonth(AYear, m));
}

bool TRTLHijriLunarDateCalendarCalc::TryEncodeDate(uint16_t Year, uint16_t Month, uint16_t Day,
                                                   TDateTime& Date) {
    // Checked in place rather than through IsValidDate: this is the hot path of every date shown.
    if (!IsYearValid(Year) || Month < 1 || Month > 12 || Day < 1 || Day > HowManyDaysInAMonth(Year, Month))
        return false;
    Date = double(FirstDayOf(Year) + DaysBeforeMonth(Month) + Day - 1 - DateTimeJulianDay);
    return true;
}

bool TRTLHijriLunarDateCalendarCalc::TryEncodeDateDay(uint16_t AYear, uint16_t ADayOfYear,
                                                      TDateTime& AValue) {
    if (!TryEncodeDate(AYear, 1, 1, AValue)) return false;
    AValue += ADayOfYear - 1;
    return true;
}

void TRTLHijriLunarDateCalendarCalc::Initialize() {
    FLocale = u"ar";
    RightToLeft = true;
    FirstWeekday = Sys::dowSaturday;
    FLastMonth = 12;
    ApproxDaysPerMonth = 29.5;
    MinYear = 1;
    MaxYear = 9999;
    TimeAMVeryShortString = u'\u0635';
    TimePMVeryShortString = u'\u0639';
    TimeAMLongString = u"قبل الظهر";
    TimePMLongString = u"بعد الظهر";
    FormatSettings = LoadFormatSettings();
}

Sys::TFormatSettings TRTLHijriLunarDateCalendarCalc::DoGetFormatSettings() {
    Sys::TFormatSettings fs = Sys::TFormatSettings::Create(FLocale);
    // A locale that already names the Hijri months keeps its own names.
    if (fs.LongMonthNames[1] != u"صفر") {
        std::copy(MonthNames.begin(), MonthNames.end(), fs.LongMonthNames.begin());
        fs.ShortMonthNames = fs.LongMonthNames;
    }
    return fs;
}

void InitializeRTLDateHijri() {
    TRTLCalendarCalcFactory::Current().RegisterCalendarCalcSystem(
        u"IslamicTabular", TRTLCalendarCalc::ClassOf<TRTLHijriLunarDateCalendarCalc>());
    TRTLCalendarCalcSystems::Default = u"IslamicTabular";
}

} // namespace Zarvel
