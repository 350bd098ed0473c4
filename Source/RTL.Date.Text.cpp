// The calculators' date texts: the format settings they read, and their dialect of the format,
// parse and field-locating walks that DateTextEngines.h shares with the date function families.
#include "RTL.Date.h"

#include "DateTextEngines.h"

#include <utility>

namespace Zarvel {

namespace {

// The kinds of marker a format may hold, by the text after its "a".
enum class TMarker : uint8_t { None, VeryShort, Long, Settings }; // a/p, am/pm, ampm

TMarker MarkerAt(const Sys::string& Format, size_t Pos) {
    if (StandsAtIgnoreCase(Format, Pos + 1, u"/p")) return TMarker::VeryShort;
    if (StandsAtIgnoreCase(Format, Pos + 1, u"m/pm")) return TMarker::Long;
    if (StandsAtIgnoreCase(Format, Pos + 1, u"mpm")) return TMarker::Settings;
    return TMarker::None;
}

size_t MarkerLength(TMarker Marker) {
    switch (Marker) {
    case TMarker::VeryShort: return 3;
    case TMarker::Long: return 5;
    case TMarker::Settings: return 4;
    default: return 1;
    }
}

} // namespace

// --- The format settings

Sys::TFormatSettings TRTLCalendarCalc::DoGetFormatSettings() {
    return FLocale.empty() ? Sys::TFormatSettings::Invariant() : Sys::TFormatSettings::Create(FLocale);
}

Sys::TFormatSettings TRTLCalendarCalc::LoadFormatSettings() {
    Sys::TFormatSettings fs = DoGetFormatSettings();
    // The engines read "m" as month and "n" as minute, whatever the locale wrote. The "m" of a marker
    // ("ampm", "am/pm") stays, or the marker would print as letters and minutes.
    for (Sys::string* f : {&fs.ShortTimeFormat, &fs.LongTimeFormat})
        for (size_t i = 0; i < f->size(); ++i) {
            const TMarker marker = Sys::LowerCase((*f)[i]) == u'a' ? MarkerAt(*f, i) : TMarker::None;
            if (marker != TMarker::None)
                i += MarkerLength(marker) - 1;
            else if ((*f)[i] == u'm')
                (*f)[i] = u'n';
        }
    for (Sys::string* f : {&fs.ShortDateFormat, &fs.LongDateFormat})
        for (char16_t& c : *f)
            if (c == u'M') c = u'm';
    int i = int(FirstWeekday) + 2;
    for (int j = 1; j <= 7; ++j, ++i) {
        if (i >= 8) i -= 7;
        ShortWeekDaysLocale[i - 1] = fs.ShortDayNames[j - 1];
        WeekDaysLocale[i - 1] = fs.LongDayNames[j - 1];
    }
    return fs;
}

// --- The text engines: the calculator's dialect of the shared walks

// Format letters in either case with runs of "m" folded, the first marker deciding the clock and its
// text; two-digit years through the century window, years strictly inside MinYear..MaxYear; a day
// name stands for the TDayOfWeek ordinal.
struct TRTLCalendarCalc::TEngineDialect {
    TRTLCalendarCalc& Calc;
    bool LocaleSeparators = true;

    const Sys::TFormatSettings& Settings() const { return Calc.FormatSettings; }

    char16_t Letter(const Sys::string& Format, size_t I) const { return Sys::LowerCase(Format[I]); }
    // The letters after the first are compared exactly, except within a run of "m".
    bool InRun(char16_t Letter, char16_t Next) const {
        return (Letter == u'm' ? Sys::LowerCase(Next) : Next) == Letter;
    }
    char16_t Separator(char16_t C) const {
        if (!LocaleSeparators) return C;
        return C == u':' ? Calc.FormatSettings.TimeSeparator : Calc.FormatSettings.DateSeparator;
    }
    // Recursive uses of the engine always print the locale's separators.
    TEngineDialect Nested() const { return {Calc, true}; }

    struct TMarkers {
        uint16_t Hour = 0;
        size_t Pos = Sys::string::npos;
        size_t Length = 0;
        Sys::string Text;
        size_t Write(Sys::string& Out, const Sys::string&, size_t I) const {
            if (I != Pos) return 0;
            Out += Text;
            return Length;
        }
    };
    TMarkers Markers(const Sys::string& Format, uint16_t Hour) const;

    size_t YearLetters(const Sys::string& Format, size_t I) const {
        const size_t run = RunLength(Format, I, u'y');
        return run == 1 ? 0 : run == 4 ? 4 : 2;
    }
    bool CompleteYear(int64_t Number, bool Full, int64_t& Year) const {
        Year = Number;
        if (!Full) {
            if (Year < Calc.FormatSettings.TwoDigitYearCenturyWindow) Year += 100;
            Year += Calc.ShortYearStartingCentury;
        }
        return Calc.MinYear < Year && Year < Calc.MaxYear;
    }
    bool MarkerFormAt(const Sys::string& Format, size_t I, TMarkerForm& Form) const {
        const TMarker marker = MarkerAt(Format, I);
        if (marker == TMarker::None) return false;
        const auto [am, pm] = Calc.MarkerTexts(uint8_t(marker), Format, I);
        Form = {am, pm, MarkerLength(marker), true,
                marker == TMarker::VeryShort ? hdmtAmPmVeryShort
                : marker == TMarker::Long    ? hdmtAmPmShort
                                             : hdmtAmPm};
        return true;
    }
    uint8_t DayNameValue(size_t Index) const { return uint8_t(Index); }
    void DecodeToday(uint16_t& Year, uint16_t& Month, uint16_t& Day) const {
        Year = Calc.CurrentYear();
        Month = Calc.CurrentMonth();
        Day = Calc.CurrentDay();
    }
    bool TryEncode(uint16_t Year, uint16_t Month, uint16_t Day, uint16_t Hour, uint16_t Minute,
                   uint16_t Second, uint16_t MilliSecond, TDateTime& Value) const {
        return Calc.TryEncodeDateTime(Year, Month, Day, Hour, Minute, Second, MilliSecond, Value);
    }
    uint8_t DayNameOf(TDateTime Value) const { return uint8_t(Calc.DayOfTheWeek(Value)); }
    TRTLDateTimeMaskType MonthNameKind(size_t) const { return hdmtLongMonth; }
    // The presence test is case-sensitive, unlike the format's own markers.
    bool TwelveHour(const Sys::string& Format) const {
        return Format.find(u"a/p") != Sys::string::npos || Format.find(u"am/pm") != Sys::string::npos ||
               Format.find(u"ampm") != Sys::string::npos;
    }
};

TRTLCalendarCalc::TEngineDialect::TMarkers
TRTLCalendarCalc::TEngineDialect::Markers(const Sys::string& Format, uint16_t Hour) const {
    TMarkers markers;
    markers.Hour = Hour;
    // The first "a" that starts a marker decides the twelve-hour clock and its text; a marker inside
    // quoted text is text, not a marker.
    TMarker marker = TMarker::None;
    for (size_t p = 0; p < Format.size() && marker == TMarker::None;) {
        if (Format[p] == u'"' || Format[p] == u'\'') {
            QuotedText(Format, p);
            continue;
        }
        if (Sys::LowerCase(Format[p]) == u'a' && (marker = MarkerAt(Format, p)) != TMarker::None)
            markers.Pos = p;
        ++p;
    }
    if (marker == TMarker::None) return markers;
    auto texts = Calc.MarkerTexts(uint8_t(marker), Format, markers.Pos);
    markers.Text = std::move(Hour <= 12 ? texts.first : texts.second);
    markers.Length = MarkerLength(marker);
    if (Hour > 12) markers.Hour = static_cast<uint16_t>(Hour - 12);
    return markers;
}

Sys::string TRTLCalendarCalc::FormatDateTimeFullToString(const Sys::string& Format, uint16_t Year,
                                                         uint16_t Month, uint16_t Day, uint16_t Hour,
                                                         uint16_t Min, uint16_t Sec, uint16_t MSec,
                                                         TDayOfWeek DOW, bool UseLocaleFormatSeparator) {
    Sys::string result;
    result.reserve(Format.size() + 10);
    FormatParts(result, Format, {Year, Month, Day, Hour, Min, Sec, MSec, size_t(DOW)},
                TEngineDialect{*this, UseLocaleFormatSeparator});
    return result;
}

void TRTLCalendarCalc::DateTimeToString(Sys::string& Result, const Sys::string& Format, TDateTime DateTime,
                                        bool UseLocaleFormatSeparator) {
    uint16_t y, m, d, h, n, s, ms;
    DecodeDateTime(DateTime, y, m, d, h, n, s, ms);
    Result = FormatDateTimeFullToString(Format, y, m, d, h, n, s, ms, DayOfTheWeek(DateTime),
                                        UseLocaleFormatSeparator);
}

Sys::string TRTLCalendarCalc::FormatDateTime(const Sys::string& Format, TDateTime DateTime,
                                             bool UseLocaleFormatSeparator) {
    Sys::string result;
    DateTimeToString(result, Format, DateTime, UseLocaleFormatSeparator);
    return result;
}

Sys::string TRTLCalendarCalc::DateToStr(TDateTime Date) {
    return FormatDateTime(FormatSettings.ShortDateFormat, Date, true);
}

Sys::string TRTLCalendarCalc::DateTimeToStr(TDateTime DateTime) {
    return DateToStr(DateTime) + u" " + Sys::TimeToStr(DateTime);
}

// Where the calculator has no text of its own for a marker (a one-letter marker of #0, or an empty
// long marker), the format engine writes the format's own letters, so the parse engine reads them.
std::pair<Sys::string, Sys::string> TRTLCalendarCalc::MarkerTexts(uint8_t Marker, const Sys::string& Format,
                                                                  size_t Pos) const {
    switch (TMarker(Marker)) {
    case TMarker::VeryShort:
        return {Sys::string(1, TimeAMVeryShortString ? TimeAMVeryShortString : Format[Pos]),
                Sys::string(1, TimePMVeryShortString ? TimePMVeryShortString : Format[Pos + 2])};
    case TMarker::Long:
        if (TimeAMLongString.empty() || TimePMLongString.empty())
            return {Format.substr(Pos, 2), Format.substr(Pos + 3, 2)};
        return {TimeAMLongString, TimePMLongString};
    default: return {FormatSettings.TimeAMString, FormatSettings.TimePMString};
    }
}

bool TRTLCalendarCalc::FormatStringFullToDateTime(const Sys::string& Format, const Sys::string& Str,
                                                  TDateTime& DateTime) {
    return ParseDateTime(TEngineDialect{*this}, Format, Str, DateTime);
}

void TRTLCalendarCalc::StringToDateTime(TDateTime& DateTime, const Sys::string& Format,
                                        const Sys::string& Str) {
    if (!FormatStringFullToDateTime(Format, Str, DateTime)) ConvertErrorFmt(Sys::SInvalidDateTime, {Str});
}

bool TRTLCalendarCalc::TryStrToDateTime(const Sys::string& S, TDateTime& Value,
                                        const Sys::string& FormatStr) {
    return FormatStringFullToDateTime(FormatStr, S, Value);
}

bool TRTLCalendarCalc::TryStrToDateTime(const Sys::string& S, TDateTime& Value) {
    return FormatStringFullToDateTime(FormatSettings.ShortDateFormat + u" " + FormatSettings.LongTimeFormat,
                                      S, Value);
}

bool TRTLCalendarCalc::TryStrToDate(const Sys::string& S, TDateTime& Value) {
    return FormatStringFullToDateTime(FormatSettings.ShortDateFormat, S, Value);
}

TDateTime TRTLCalendarCalc::StrToDate(const Sys::string& S) {
    TDateTime result;
    if (!TryStrToDate(S, result)) ConvertErrorFmt(Sys::SInvalidDate, {S});
    return result;
}

TDateTime TRTLCalendarCalc::StrToDateTime(const Sys::string& S) {
    TDateTime result;
    if (!TryStrToDateTime(S, result)) ConvertErrorFmt(Sys::SInvalidDateTime, {S});
    return result;
}

TDateTime TRTLCalendarCalc::StrToDateDef(const Sys::string& S, TDateTime Default) {
    TDateTime result;
    return TryStrToDate(S, result) ? result : Default;
}

TDateTime TRTLCalendarCalc::StrToDateTimeDef(const Sys::string& S, TDateTime Default) {
    TDateTime result;
    return TryStrToDateTime(S, result) ? result : Default;
}

TRTLCalendarCalc::TRTLDateTimeMaskType TRTLCalendarCalc::Parser(int32_t Index, const Sys::string& Text,
                                                                const Sys::string& Format, int32_t& SelStart,
                                                                int32_t& SelLength, bool& VariableWidth) {
    return LocateField(TEngineDialect{*this}, Index, Text, Format, SelStart, SelLength, VariableWidth);
}

} // namespace Zarvel
