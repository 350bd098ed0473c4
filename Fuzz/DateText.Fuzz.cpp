// Arbitrary date formats and date texts through every date parser: the Jalali, Hijri and Gregorian
// calculators and the P, A and I (ctJulian) families over the process-wide settings. The format
// engine, the parse engine and the field locator either give a result or report failure; no
// assertion, no sanitizer finding, no other exception than the calendars' range errors; what parses
// is a date the calendar can write again; and the text typed as a Persian or Arabic user types it
// (its ASCII digits Persian or Arabic-Indic, its Persian yeh and kaf Arabic) reads as the same
// instant.
#include "ADateTime.h"
#include "Date.h"
#include "IDateTime.h"
#include "PDateTime.h"
#include "RTL.Date.h"
#include "System.Character.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using Zarvel::TJhDateTimeMaskType;
using Zarvel::TRTLCalendarCalc;

void Check(bool Condition) {
    if (!Condition) std::abort();
}

// What the target asks of a parser.
struct TParser {
    virtual ~TParser() = default;
    virtual void Format(const Sys::string& Format, Sys::TDateTime Value) = 0;
    virtual bool Parse(const Sys::string& Text, Sys::TDateTime& Value, const Sys::string& Format) = 0;
    virtual TJhDateTimeMaskType Locate(int32_t Index, const Sys::string& Text, const Sys::string& Format,
                                       int32_t& Start, int32_t& Length, bool& Variable) = 0;
    // Whether the day of Value decodes to a date that encodes back to the same day.
    virtual bool IsDate(Sys::TDateTime Value) = 0;
};

struct TCalculatorParser : TParser {
    explicit TCalculatorParser(const char16_t* Name)
        : Calc(Zarvel::TRTLCalendarCalcFactory::Current().CreateCalendar(Name, u"")) {}
    std::unique_ptr<TRTLCalendarCalc> Calc;

    void Format(const Sys::string& Format, Sys::TDateTime Value) override {
        Calc->FormatDateTime(Format, Value);
    }
    bool Parse(const Sys::string& Text, Sys::TDateTime& Value, const Sys::string& Format) override {
        return Calc->TryStrToDateTime(Text, Value, Format);
    }
    TJhDateTimeMaskType Locate(int32_t Index, const Sys::string& Text, const Sys::string& Format,
                               int32_t& Start, int32_t& Length, bool& Variable) override {
        return Calc->Parser(Index, Text, Format, Start, Length, Variable);
    }
    bool IsDate(Sys::TDateTime Value) override {
        uint16_t y, m, d;
        Calc->DecodeDate(Value, y, m, d);
        Sys::TDateTime again;
        return Calc->TryEncodeDate(y, m, d, again) && Sys::DayOf(again) == Sys::DayOf(Value);
    }
};

// A family's members, with the I family's bound to ctJulian.
template <typename F> struct TFamilyParser : TParser {
    void Format(const Sys::string& Format, Sys::TDateTime Value) override {
        F::FormatDateTime(Format, Value, Sys::FormatSettings);
    }
    bool Parse(const Sys::string& Text, Sys::TDateTime& Value, const Sys::string& Format) override {
        return F::TryStrToDateTime(Text, Value, Format);
    }
    TJhDateTimeMaskType Locate(int32_t Index, const Sys::string& Text, const Sys::string& Format,
                               int32_t& Start, int32_t& Length, bool& Variable) override {
        return F::Parser(Sys::FormatSettings, Index, Text, Format, Start, Length, Variable);
    }
    bool IsDate(Sys::TDateTime Value) override {
        uint16_t y, m, d;
        F::DecodeDate(Value, y, m, d);
        Sys::TDateTime again;
        return F::TryEncodeDate(y, m, d, again) && Sys::DayOf(again) == Sys::DayOf(Value);
    }
};

// The members a family parser calls, with the leading arguments of __VA_ARGS__ (the I family's
// calendar type).
#define ZARVEL_FAMILY_MEMBERS(Family, ...)                                                                   \
    static constexpr auto FormatDateTime = [](auto&&... A) {                                                 \
        return Family::FormatDateTime(__VA_ARGS__ A...);                                                     \
    };                                                                                                       \
    static constexpr auto TryStrToDateTime = [](auto&&... A) {                                               \
        return Family::TryStrToDateTime(__VA_ARGS__ A...);                                                   \
    };                                                                                                       \
    static constexpr auto Parser = [](auto&&... A) { return Family::Parser(__VA_ARGS__ A...); };             \
    static constexpr auto DecodeDate = [](auto&&... A) { return Family::DecodeDate(__VA_ARGS__ A...); };     \
    static constexpr auto TryEncodeDate = [](auto&&... A) { return Family::TryEncodeDate(__VA_ARGS__ A...); };

struct TPersian {
    ZARVEL_FAMILY_MEMBERS(Zarvel::PDateTime)
};
struct TArabic {
    ZARVEL_FAMILY_MEMBERS(Zarvel::ADateTime)
};
struct TJulian {
    ZARVEL_FAMILY_MEMBERS(Zarvel::IDateTime, Zarvel::ctJulian, )
};
#undef ZARVEL_FAMILY_MEMBERS

// Inputs whose first byte was 0 to 2 kept their calculator when the families were added.
TParser& ParserOf(uint8_t Which) {
    static const std::unique_ptr<TParser> parsers[] = {
        std::make_unique<TCalculatorParser>(u"Jalali"),
        std::make_unique<TCalculatorParser>(u"IslamicTabular"),
        std::make_unique<TCalculatorParser>(u"Gregorian"),
        std::make_unique<TFamilyParser<TPersian>>(),
        std::make_unique<TFamilyParser<TArabic>>(),
        std::make_unique<TFamilyParser<TJulian>>(),
    };
    return *parsers[Which % 6];
}

// Text as a user types it on a Persian keyboard (Persian digits) or an Arabic one (Arabic-Indic
// digits, Arabic yeh and kaf); empty when Text holds a digit of a script other than ASCII, whose
// numbers retyping could join or split.
Sys::string Retyped(const Sys::string& Text, bool Arabic) {
    Sys::string out;
    for (size_t i = 0; i < Text.size(); ++i) {
        const char16_t c = Text[i];
        if (c >= u'0' && c <= u'9') {
            out += char16_t((Arabic ? 0x0660 : 0x06F0) + (c - u'0'));
            continue;
        }
        size_t length;
        if (Sys::TCharacter::GetDigitValue(Sys::CodePointAt(Text, i, &length)) >= 0) return {};
        out += !Arabic ? c : c == 0x06CC ? char16_t(0x064A) : c == 0x06A9 ? char16_t(0x0643) : c;
    }
    return out;
}

} // namespace

// Layout: one byte choosing the parser, eight bytes of a TDateTime, then the format and the text as
// UTF-8, separated by the first 0 byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 9) return 0;
    TParser& parser = ParserOf(Data[0]);
    double value;
    std::memcpy(&value, Data + 1, sizeof value);
    const char* rest = reinterpret_cast<const char*>(Data + 9);
    const size_t restSize = Size - 9;
    const char* zero = static_cast<const char*>(std::memchr(rest, 0, restSize));
    const size_t formatSize = zero ? size_t(zero - rest) : restSize;
    const Sys::string format = Sys::Utf8ToString(std::string_view(rest, formatSize));
    const Sys::string text =
        zero ? Sys::Utf8ToString(std::string_view(zero + 1, restSize - formatSize - 1)) : format;

    try {
        parser.Format(format, value);
    } catch (const Zarvel::EInvalidDateOperation&) {
        // an instant outside the calendar's years
    }
    Sys::TDateTime parsed;
    if (parser.Parse(text, parsed, format)) {
        // What parses is a date of the calendar: it decodes and encodes back to the same day.
        Check(parser.IsDate(parsed));
        for (const bool arabic : {false, true}) {
            const Sys::string typed = Retyped(text, arabic);
            Sys::TDateTime again;
            Check(typed.empty() || (parser.Parse(typed, again, format) && again == parsed));
        }
    }
    int32_t start = 0, length = 0;
    bool variable = false;
    for (int32_t index = 1; index <= 4; ++index) {
        if (parser.Locate(index, text, format, start, length, variable) == Zarvel::hdmtNone) break;
        Check(start >= 1 && length >= 0 && size_t(start - 1 + length) <= text.size());
    }
    return 0;
}
