/*
 * Loads the English month names from resource strings into two process-wide tables indexed 1 to
 * 12, then rewrites the process-wide format settings in place with Persian currency, separators,
 * date and time formats, and month and day names. The month and day names are copied from the
 * Persian name tables of the date-constant unit, so those tables must be filled before
 * InitializeInitLocale runs. InitializeInitLocale must also run before either month table is
 * indexed. FinalizeInitLocale releases only the two tables: the changed format settings stay as
 * set.
 */
#include "InitLocale.h"

#include "DTConst.h"
#include "System.SysUtils.h"

#include <algorithm>

namespace Zarvel {

constinit Sys::TUnitState<std::array<Sys::string, 13>> JulianShortMonthNames;
constinit Sys::TUnitState<std::array<Sys::string, 13>> JulianLongMonthNames;

// Create has to come before the loop, which assigns into the tables. Entry 0 of each table is
// never assigned here.
void InitializeInitLocale() {
    JulianShortMonthNames.Create();
    JulianLongMonthNames.Create();
    const TResStringRec shortNames[12] = {_rscJan, _rscFeb, _rscMar, _rscApr, _rscMay, _rscJun,
                                          _rscJul, _rscAug, _rscSep, _rscOct, _rscNov, _rscDec};
    const TResStringRec longNames[12] = {_rscJanuary,   _rscFebruary, _rscMarch,    _rscApril,
                                         _rscMay,       _rscJun,      _rscJuly,     _rscAugest,
                                         _rscSeptember, _rscOctober,  _rscNovember, _rscDecember};
    // Resource entry i lands at month i + 1. For example, i = 0 puts _rscJan at index 1 and
    // _rscJanuary at index 1 of the long table.
    for (size_t i = 0; i < 12; ++i) {
        JulianShortMonthNames[i + 1] = LoadResString(shortNames[i]);
        JulianLongMonthNames[i + 1] = LoadResString(longNames[i]);
    }

    // The reference makes every assignment below change the shared settings. Callers that pass no
    // TFormatSettings of their own see the changes.
    Sys::TFormatSettings& settings = Sys::FormatSettings;
    settings.CurrencyString = LoadResString(_rscRial);
    settings.CurrencyFormat = 2;
    settings.NegCurrFormat = 2;
    settings.ThousandSeparator = u'\u066C';
    settings.DecimalSeparator = u'.';
    settings.CurrencyDecimals = 1;
    settings.DateSeparator = u'/';
    settings.ShortDateFormat = u"yy/m/d";
    settings.LongDateFormat = u"yyyy/mmmm/d-dddd";
    settings.TimeSeparator = u':';
    settings.TimeAMString = LoadResString(_rscMorning);
    settings.TimePMString = LoadResString(_rscAfterNoon);
    settings.ShortTimeFormat = u"h:nn";
    settings.LongTimeFormat = u"h:nn ampm";
    // The platform's arrays start at index 0 with January and Sunday; here index 0 becomes
    // Farvardin and Saturday, which the Persian date functions count as day 1.
    std::copy(PersianMonths->begin() + 1, PersianMonths->end(), settings.ShortMonthNames.begin());
    // Each source skips its entry 0, so source entry n fills destination entry n − 1.
    std::copy(PersianMonths->begin() + 1, PersianMonths->end(), settings.LongMonthNames.begin());
    std::copy(ShortWeekDays->begin() + 1, ShortWeekDays->end(), settings.ShortDayNames.begin());
    std::copy(WeekDays->begin() + 1, WeekDays->end(), settings.LongDayNames.begin());
}

// Pairs with the two Create calls in InitializeInitLocale.
void FinalizeInitLocale() {
    JulianShortMonthNames.Destroy();
    JulianLongMonthNames.Destroy();
}

} // namespace Zarvel
