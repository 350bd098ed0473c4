/*
 * Implements the exception classes, Format, time-stamp conversion, ICU-based locale settings and
 * floating-point masking. TFormatSettings::Create parses a locale name and checks its language
 * against ICU's locales. It then fills in the names, the date and time patterns (built through
 * DatePattern and FromIcuPattern), the number separators and the currency layout. The process-wide
 * FormatSettings is made by InitializeSysUtils and dropped by FinalizeSysUtils.
 */
#include "System.SysUtils.h"

#include "System.Character.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace Sys {

// constinit requires the holder to be initialised at compile time, so it exists before any dynamic
// initialiser runs; the settings inside it are made only by Create.
constinit TUnitState<TFormatSettings> FormatSettings;

void InitializeSysUtils() {
    FormatSettings.Create();
}

void FinalizeSysUtils() {
    FormatSettings.Destroy();
}

// Both encodings are stored when the exception is built, so what() returns a pointer that lives as
// long as the exception.
Exception::Exception(const string& Message) : FMessage(Message), FWhat(StringToUtf8(Message)) {}

Exception::Exception(const std::string& MessageUtf8)
    : FMessage(Utf8ToString(MessageUtf8)), FWhat(MessageUtf8) {}

EAssertionFailed::EAssertionFailed(const string& Message, const char* UnitName, int Line)
    : Exception(Message), FUnitName(UnitName ? UnitName : ""), FLine(Line) {
    SetWhat(StringToUtf8(Message) + " (" + FUnitName + ", line " + std::to_string(Line) + ")");
}

void RaiseAssertion(const string& Message, const char* UnitName, int Line) {
    throw EAssertionFailed(Message, UnitName, Line);
}

TTimeStamp DateTimeToTimeStamp(double DateTime) {
    constexpr int64_t MSecsPerDay = 86400000;
    constexpr int32_t DateDelta = 693594; // days from 0001-01-01 to 1899-12-31
    // Far beyond any calendar the day count saturates instead of leaving the 64-bit range.
    constexpr double Limit = 1e12;
    // NaN is treated as 0, and the clamp keeps value * MSecsPerDay inside the range llround can
    // return.
    const double value = std::isnan(DateTime) ? 0.0 : std::clamp(DateTime, -Limit, Limit);
    const int64_t ms = std::llround(value * MSecsPerDay);
    const int64_t day = std::clamp<int64_t>(DateDelta + ms / MSecsPerDay, INT32_MIN, INT32_MAX);
    TTimeStamp result;
    result.Date = static_cast<int32_t>(day);
    // Integer division truncates toward zero, so for a negative value the day comes from the whole
    // part and the time from the absolute fraction: -1.25 gives ms -108000000, day 693593 and Time
    // 21600000 (six hours).
    result.Time = static_cast<int32_t>(ms < 0 ? -(ms % MSecsPerDay) : ms % MSecsPerDay);
    return result;
}

string LowerCase(string S) {
    for (char16_t& c : S) c = LowerCase(c);
    return S;
}

// Walks Fmt once, copying plain text and taking one argument per directive in order; arguments
// left over at the end are ignored.
string Format(const string& Fmt, std::initializer_list<TVarRec> Args) {
    const auto invalid = [&]() -> EConvertError {
        return EConvertError(u"Format '" + Fmt + u"' invalid or incompatible with argument");
    };
    string result;
    result.reserve(Fmt.size() + 16);
    auto arg = Args.begin();
    for (size_t i = 0; i < Fmt.size(); ++i) {
        if (Fmt[i] != u'%') {
            result += Fmt[i];
            continue;
        }
        // The index has moved past "%" here, so a "%" at the very end reaches the end check below
        // and raises.
        if (++i < Fmt.size() && Fmt[i] == u'%') {
            result += u'%';
            continue;
        }
        const bool leftAlign = i < Fmt.size() && Fmt[i] == u'-';
        if (leftAlign) ++i;
        const auto number = [&]() {
            size_t n = 0;
            for (; i < Fmt.size() && Fmt[i] >= u'0' && Fmt[i] <= u'9'; ++i)
                n = std::min<size_t>(n * 10 + (Fmt[i] - u'0'), 1024);
            return n;
        };
        const size_t width = number();
        size_t precision = 0;
        const bool hasPrecision = i < Fmt.size() && Fmt[i] == u'.';
        if (hasPrecision) {
            ++i;
            precision = number();
        }
        if (i >= Fmt.size() || arg == Args.end()) throw invalid();
        string field;
        switch (Fmt[i]) {
        case u'f': {
            if (!arg->IsFloat) throw invalid();
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.*f",
                          int(hasPrecision ? std::min<size_t>(precision, 18) : 2), arg->Float);
            for (const char* c = buffer; *c; ++c) field += char16_t(*c);
            break;
        }
        case u'd':
        case u'u':
        case u'x': {
            // Unsigned arguments reach these directives through Int; text and floating-point
            // arguments are refused.
            if (arg->IsText || arg->IsFloat) throw invalid();
            const long long value = arg->Int;
            // Negating in unsigned arithmetic gives the magnitude even of the most negative long
            // long without overflow.
            unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
            const unsigned base = Fmt[i] == u'x' ? 16 : 10;
            // For "%u" and "%x" a negative value is shown as its low 32 bits: -1 prints as
            // "FFFFFFFF" with "%x" and "4294967295" with "%u".
            if (Fmt[i] != u'd' && value < 0) magnitude = static_cast<uint32_t>(value);
            string digits;
            do {
                digits.insert(digits.begin(), u"0123456789ABCDEF"[magnitude % base]);
                magnitude /= base;
            } while (magnitude != 0);
            // Zeros are padded before the sign is added, so "%.4d" of -7 gives "-0007".
            if (digits.size() < precision) digits.insert(0, precision - digits.size(), u'0');
            field = (Fmt[i] == u'd' && value < 0 ? u"-" : u"") + digits;
            break;
        }
        case u's':
            if (!arg->IsText) throw invalid();
            field = hasPrecision ? arg->Text.substr(0, precision) : arg->Text;
            break;
        default: throw invalid();
        }
        ++arg;
        // Width counts the whole field, sign included; "-" puts the spaces on the right, so "%-5s"
        // of "ab" gives "ab" followed by three spaces.
        if (field.size() < width) field.insert(leftAlign ? field.size() : 0, width - field.size(), u' ');
        result += field;
    }
    return result;
}

namespace {

string FromIcu(const icu::UnicodeString& S) {
    // length() counts UTF-16 units, the same units as char16_t, so surrogate pairs pass through
    // unchanged.
    return string(reinterpret_cast<const char16_t*>(S.getBuffer()), S.length());
}

// An ICU date pattern in the format letters of TFormatSettings: months as "M", minutes as "m",
// the marker as "ampm", literal text in double quotes; the first separator of Separators found
// outside the fields is reported in Separator and written as Placeholder ("/" or ":").
string FromIcuPattern(const string& p, char16_t Placeholder, char16_t& Separator,
                      bool ReplaceSeparator = true) {
    string result;
    for (size_t i = 0; i < p.size();) {
        const char16_t c = p[i];
        // A quoted ICU literal, in which a doubled quote is one quote, is written out in double
        // quotes, or in single quotes when the literal itself holds a double quote.
        if (c == u'\'') {
            string literal;
            size_t j = i + 1;
            for (; j < p.size(); ++j) {
                if (p[j] != u'\'') {
                    literal += p[j];
                } else if (j + 1 < p.size() && p[j + 1] == u'\'') {
                    literal += u'\'';
                    ++j;
                } else {
                    break;
                }
            }
            // A "''" pair outside a quoted run stops the scan at once with nothing collected, and
            // it stands for one quote character.
            if (j == i + 1 && j < p.size()) literal.assign(1, u'\''); // '' is one quote
            const char16_t quote = literal.find(u'"') == string::npos ? u'"' : u'\'';
            result += quote;
            result += literal;
            result += quote;
            // Skips the closing quote; for an unterminated run j is already at the end, so the
            // loop stops.
            i = j + 1;
            continue;
        }
        if (IsAsciiLetter(c)) {
            size_t n = 1;
            while (i + n < p.size() && p[i + n] == c) ++n;
            switch (c) {
            case u'y':
            // Every year width except 2 becomes four digits, so "y" and "yyyy" both give "yyyy".
            case u'u': result += n == 2 ? u"yy" : u"yyyy"; break;
            case u'M':
            case u'L': result += string(std::min<size_t>(n, 4), u'M'); break;
            case u'd': result += string(std::min<size_t>(n, 2), u'd'); break;
            case u'E':
            case u'c':
            case u'e': result += n <= 3 ? u"ddd" : u"dddd"; break;
            case u'H':
            case u'h':
            case u'K':
            // The four ICU hour letters, 12-hour and 24-hour alike, all become "h".
            case u'k': result += string(std::min<size_t>(n, 2), u'h'); break;
            case u'm': result += string(std::min<size_t>(n, 2), u'm'); break;
            case u's': result += string(std::min<size_t>(n, 2), u's'); break;
            case u'S': result += u"zzz"; break;
            case u'a':
            case u'b':
            case u'B': result += u"ampm"; break;
            default: break; // eras, zones and the rest have no format letter
            }
            i += n;
            continue;
        }
        // Blanks, commas and the two direction marks are never taken as the separator. Separator
        // is passed by reference and is set only while it is still 0, so a separator found in an
        // earlier pattern is the one later patterns match, as the short date's is for the long
        // date.
        if (c != u' ' && c != u',' && c != u'\u200F' && c != u'\u200E' && !Separator) Separator = c;
        // With ReplaceSeparator false the character stays as written, as it does for the long
        // date.
        result += c == Separator && ReplaceSeparator ? Placeholder : c;
        ++i;
    }
    // A field dropped at either end leaves its blank behind.
    while (!result.empty() && result.back() == u' ') result.pop_back();
    while (!result.empty() && result.front() == u' ') result.erase(0, 1);
    return result;
}

string DatePattern(icu::DateFormat::EStyle DateStyle, icu::DateFormat::EStyle TimeStyle,
                   const icu::Locale& L) {
    // Callers pass kNone for exactly one of the two styles; a date instance is made unless
    // DateStyle is kNone.
    std::unique_ptr<icu::DateFormat> format(DateStyle != icu::DateFormat::kNone
                                                ? icu::DateFormat::createDateInstance(DateStyle, L)
                                                : icu::DateFormat::createTimeInstance(TimeStyle, L));
    icu::UnicodeString pattern;
    // Only a SimpleDateFormat exposes its pattern; any other kind, or a null instance, leaves the
    // pattern empty.
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get())) simple->toPattern(pattern);
    return FromIcu(pattern);
}

} // namespace

TFormatSettings TFormatSettings::Empty() {
    TFormatSettings fs;
    fs.CurrencyString.clear();
    fs.CurrencyDecimals = 0;
    fs.ThousandSeparator = fs.DecimalSeparator = fs.DateSeparator = fs.TimeSeparator = fs.ListSeparator = 0;
    for (string* s : {&fs.ShortDateFormat, &fs.LongDateFormat, &fs.TimeAMString, &fs.TimePMString,
                      &fs.ShortTimeFormat, &fs.LongTimeFormat})
        s->clear();
    for (auto* names : {&fs.ShortMonthNames, &fs.LongMonthNames})
        for (string& name : *names) name.clear();
    for (auto* names : {&fs.ShortDayNames, &fs.LongDayNames})
        for (string& name : *names) name.clear();
    fs.TwoDigitYearCenturyWindow = 0;
    return fs;
}

TFormatSettings TFormatSettings::Create(const string& LocaleName) {
    TFormatSettings fs;
    // An empty name returns the default-constructed invariant settings without calling ICU.
    if (LocaleName.empty()) return fs;
    std::string tag = StringToUtf8(LocaleName);
    // ICU's language-tag parser expects hyphens, so "fa_IR" becomes "fa-IR".
    std::replace(tag.begin(), tag.end(), '_', '-');
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    bool known = false;
    int32_t count = 0;
    const icu::Locale* available = icu::Locale::getAvailableLocales(count);
    // Only the language subtag is compared, so a known language with any region passes; a failed
    // parse skips the loop, leaving known false, which raises.
    for (int32_t i = 0; U_SUCCESS(status) && i < count && !known; ++i)
        known = std::strcmp(available[i].getLanguage(), locale.getLanguage()) == 0;
    if (!known) throw EArgumentException(u"Unknown locale name '" + LocaleName + u"'");
    // Month and day names of the Gregorian calendar, whatever the locale's own calendar is.
    locale.setKeywordValue("calendar", "gregorian", status);

    icu::DateFormatSymbols symbols(locale, status);
    int32_t n = 0;
    const icu::UnicodeString* names =
        symbols.getMonths(n, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    // The bound of 12 stops calendars with a thirteenth month from writing past the array.
    for (int32_t i = 0; i < n && i < 12; ++i) fs.LongMonthNames[i] = FromIcu(names[i]);
    names = symbols.getMonths(n, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED);
    for (int32_t i = 0; i < n && i < 12; ++i) fs.ShortMonthNames[i] = FromIcu(names[i]);
    // ICU's weekday arrays start with an empty entry before Sunday.
    names = symbols.getWeekdays(n, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    // Index 1 of ICU's array is Sunday, so it lands in slot 0.
    for (int32_t i = 1; i < n && i <= 7; ++i) fs.LongDayNames[i - 1] = FromIcu(names[i]);
    names = symbols.getWeekdays(n, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED);
    for (int32_t i = 1; i < n && i <= 7; ++i) fs.ShortDayNames[i - 1] = FromIcu(names[i]);
    names = symbols.getAmPmStrings(n);
    if (n >= 2) {
        fs.TimeAMString = FromIcu(names[0]);
        fs.TimePMString = FromIcu(names[1]);
    }

    char16_t dateSeparator = 0, timeSeparator = 0;
    // The long date keeps its punctuation as written ("d. MMMM yyyy"); the short one marks its
    // separator with the placeholder that prints DateSeparator.
    const auto date = [&](icu::DateFormat::EStyle Style) {
        return FromIcuPattern(DatePattern(Style, icu::DateFormat::kNone, locale), u'/', dateSeparator,
                              Style == icu::DateFormat::kShort);
    };
    const auto time = [&](icu::DateFormat::EStyle Style) {
        return FromIcuPattern(DatePattern(icu::DateFormat::kNone, Style, locale), u':', timeSeparator);
    };
    fs.ShortDateFormat = date(icu::DateFormat::kShort);
    fs.LongDateFormat = date(icu::DateFormat::kLong);
    fs.ShortTimeFormat = time(icu::DateFormat::kShort);
    fs.LongTimeFormat = time(icu::DateFormat::kMedium);
    // When a pattern shows no separator, the invariant character is kept.
    fs.DateSeparator = dateSeparator ? dateSeparator : u'/';
    fs.TimeSeparator = timeSeparator ? timeSeparator : u':';

    icu::DecimalFormatSymbols numbers(locale, status);
    if (U_SUCCESS(status)) {
        const auto first = [&](icu::DecimalFormatSymbols::ENumberFormatSymbol Symbol, char16_t Default) {
            const icu::UnicodeString& text = numbers.getConstSymbol(Symbol);
            // A symbol longer than one UTF-16 unit does not fit a char16_t field, so the default
            // is used instead.
            return text.length() == 1 ? static_cast<char16_t>(text.charAt(0)) : Default;
        };
        fs.DecimalSeparator = first(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol, u'.');
        fs.ThousandSeparator = first(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol, u',');
        fs.CurrencyString = FromIcu(numbers.getConstSymbol(icu::DecimalFormatSymbols::kCurrencySymbol));
        // The list separator avoids the decimal comma: ";" where the decimal separator is ",",
        // else ",".
        fs.ListSeparator = fs.DecimalSeparator == u',' ? u';' : u',';
    }
    // ICU calls return at once when status already holds an error, so the earlier result is
    // cleared before the currency format is made.
    status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> currency(icu::NumberFormat::createCurrencyInstance(locale, status));
    if (U_SUCCESS(status)) {
        fs.CurrencyDecimals = static_cast<uint8_t>(currency->getMaximumFractionDigits());
        icu::UnicodeString pattern;
        if (auto* decimal = dynamic_cast<icu::DecimalFormat*>(currency.get())) decimal->toPattern(pattern);
        const string p = FromIcu(
            pattern.tempSubString(0, pattern.indexOf(u';') < 0 ? pattern.length() : pattern.indexOf(u';')));
        const size_t sign = p.find(u'\u00A4');
        if (sign != string::npos) {
            // The sign counts as leading when no digit placeholder comes before it: "¤#,##0.00"
            // gives before, "#,##0.00 ¤" gives after.
            const bool before = sign == 0 || p.find_first_of(u"#0") > sign;
            const bool spaced =
                (before && sign + 1 < p.size() && (p[sign + 1] == u' ' || p[sign + 1] == u'\u00A0')) ||
                (!before && sign > 0 && (p[sign - 1] == u' ' || p[sign - 1] == u'\u00A0'));
            // Sign first gives 0 and sign last gives 1, plus 2 when a blank separates it from the
            // number: "#,##0.00 ¤" gives 3, and NegCurrFormat then becomes 8.
            fs.CurrencyFormat = static_cast<uint8_t>((before ? 0 : 1) + (spaced ? 2 : 0));
            // The negative form that puts a minus sign first, in the positive form's layout.
            static constexpr uint8_t Negative[] = {1, 5, 9, 8};
            // CurrencyFormat is 0 to 3 here, so it always indexes within the four entries.
            fs.NegCurrFormat = Negative[fs.CurrencyFormat];
        }
    }
    return fs;
}

void MaskFPUExceptions() {
    // glibc enables no trap by default; make that explicit, including the x86 denormal trap that
    // the C interface does not name.
    fedisableexcept(FE_ALL_EXCEPT);
#if defined(__x86_64__) || defined(__i386__)
    _mm_setcsr(_mm_getcsr() | 0x1F80); // all six SSE exception masks
    uint16_t control;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    control |= 0x3F; // all six x87 exception masks
    __asm__ volatile("fldcw %0" : : "m"(control));
#endif
}

} // namespace Sys
