/*
 * Turns the argument vector into an ordered list of (name, value) options and a list of
 * positionals, which every other helper here reads through Has, Value and Values. The rest are the
 * tool's shared chores: reading the text from TEXT or standard input, switching process-wide
 * library settings on from options, checking number and colour values, and formatting numbers,
 * strings and ranges as JSON. ApplyDigits and ApplyGlobalOptions change global settings, so they
 * must run before any layout that should see them. InkOverflowOf lays out each line of a text with
 * the library to measure how far its marks reach past the line box.
 */
#include "Arguments.h"

#include "RTL.TextLayout.GPU.h"
#include "RTLSystem.GlobalSettings.h"
#include "System.Character.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>

namespace ZarvelTool {

// One pass over Args: "--name=value" and "--name value" both give the pair (name, value), so
// "--save=a.txt" and "--save a.txt" are the same. Options keep their order and repeats, which is
// what lets Value take the last and Values take all.
TArguments::TArguments(const std::vector<std::string>& Args, const std::vector<TOptionSpec>& Specs,
                       size_t MaxPositionals) {
    bool optionsEnded = false;
    for (size_t i = 0; i < Args.size(); ++i) {
        const std::string& arg = Args[i];
        // A lone "-", "-o" and "--" itself are under three characters or lack the "--" prefix, so
        // they land here; after the first "--" every argument is positional.
        if (optionsEnded || arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            if (arg == "--") {
                optionsEnded = true;
                continue;
            }
            FPositionals.push_back(arg);
            continue;
        }
        // Splits at the first '=', so "--state=a=b" gives the name "state" and the value "a=b".
        std::string name = arg.substr(2), value;
        const size_t equals = name.find('=');
        const bool inlineValue = equals != std::string::npos;
        if (inlineValue) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        // "--help" needs no spec, so every command accepts it; any inline value is dropped.
        if (name == "help") {
            FOptions.emplace_back(name, "");
            continue;
        }
        auto spec =
            std::find_if(Specs.begin(), Specs.end(), [&](const TOptionSpec& s) { return s.Name == name; });
        if (spec == Specs.end()) throw TUsageError("unknown option --" + name);
        // The next argument is taken as it stands, even if it looks like an option: "--save
        // --state" makes "--state" the value of --save.
        if (spec->TakesValue && !inlineValue) {
            if (i + 1 >= Args.size()) throw TUsageError("option --" + name + " needs a value");
            value = Args[++i];
        } else if (!spec->TakesValue && inlineValue) {
            throw TUsageError("option --" + name + " takes no value");
        }
        if (!spec->Choices.empty() &&
            std::find(spec->Choices.begin(), spec->Choices.end(), value) == spec->Choices.end()) {
            std::string list;
            for (const auto& c : spec->Choices) list += (list.empty() ? "" : ", ") + c;
            throw TUsageError("option --" + name + " takes one of: " + list);
        }
        FOptions.emplace_back(name, value);
    }
    // With --help the count of positionals is not checked, so "cmd a b --help" still reaches the
    // help text.
    if (!Has("help") && FPositionals.size() > MaxPositionals) throw TUsageError("too many arguments");
}

bool TArguments::Has(const std::string& Name) const {
    return std::any_of(FOptions.begin(), FOptions.end(), [&](const auto& o) { return o.first == Name; });
}

// Searches from the end, so the last occurrence wins: "--save a --save b" gives "b".
std::string TArguments::Value(const std::string& Name, const std::string& Default) const {
    for (auto it = FOptions.rbegin(); it != FOptions.rend(); ++it)
        if (it->first == Name) return it->second;
    return Default;
}

// Every value of a repeatable option, in the order given on the command line.
std::vector<std::string> TArguments::Values(const std::string& Name) const {
    std::vector<std::string> result;
    for (const auto& o : FOptions)
        if (o.first == Name) result.push_back(o.second);
    return result;
}

namespace {
std::string ReadStandardInput() {
    // Reads to end of file; the bytes are not checked here, Utf8ToString takes them as they are.
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}
} // namespace

Sys::string InputText(const TArguments& Args) {
    if (!Args.Positionals().empty()) return Sys::Utf8ToString(Args.Positionals().front());
    return Sys::Utf8ToString(ReadStandardInput());
}

std::vector<Sys::string> InputLines() {
    const std::string all = ReadStandardInput();
    std::vector<Sys::string> lines;
    size_t start = 0;
    // A final line end opens no empty line: "a\r\nb\n" gives {"a", "b"}, "a\n\n" gives {"a", ""},
    // and empty input gives no lines.
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        const size_t next = end == std::string::npos ? all.size() : end + 1;
        if (end == std::string::npos) end = all.size();
        // Only one '\r' right before the line end (or at the end of input) is dropped.
        if (end > start && all[end - 1] == '\r') --end;
        lines.push_back(Sys::Utf8ToString(std::string_view(all).substr(start, end - start)));
        start = next;
    }
    return lines;
}

std::vector<Sys::string> InputTexts(const TArguments& Args) {
    if (!Args.Has("each-line")) return {InputText(Args)};
    if (!Args.Positionals().empty()) throw TUsageError("--each-line reads standard input, not TEXT");
    return InputLines();
}

TOptionSpec DigitsOption() {
    return {"digits", true, {"arabic1", "arabic2", "latin"}};
}

TOptionSpec DigitScriptsOption() {
    return {"digits", true, {"arabic", "persian", "latin"}};
}

void ApplyDigits(const TArguments& Args) {
    using TArabicDigitType = Zarvel::TRTLGlobalSettings::TArabicDigitType;
    // Without --digits the process-wide digit type keeps whatever it held.
    if (!Args.Has("digits")) return;
    const std::string digits = Args.Value("digits", "");
    // Both spellings of the two option specs map to one setting: "arabic1" and "arabic" to type 1,
    // "arabic2" and "persian" to type 2, anything else to Latin.
    Zarvel::TRTLGlobalSettings::ArabicDigitType =
        digits == "arabic1" || digits == "arabic"    ? TArabicDigitType::ArabicDigitType1
        : digits == "arabic2" || digits == "persian" ? TArabicDigitType::ArabicDigitType2
                                                     : TArabicDigitType::Latin;
}

namespace {

// Each option by its enumerator's name, so that the name cannot drift from the value.
#define ZARVEL_OPTION(Name)                                                                                  \
    { #Name, Zarvel::TRTLGlobalOption::Name }
const struct {
    const char* Name;
    Zarvel::TRTLGlobalOption Option;
} Options[] = {
    ZARVEL_OPTION(ReplaceQuoteWithPrimeInMeasures),
    ZARVEL_OPTION(MeasureSignsInRightSideOfDigits),
    ZARVEL_OPTION(PrimeInRightSideOfDigits),
    ZARVEL_OPTION(PercentInRightSideOfDigits),
    ZARVEL_OPTION(DigitsBeforeLatinAreLatin),
    ZARVEL_OPTION(EquationBeforeLatinIsLatin),
    ZARVEL_OPTION(NeutralsFollowStickedStrongDirections),
    ZARVEL_OPTION(RTLLineIndexOrder),
    ZARVEL_OPTION(RTLDate),
    ZARVEL_OPTION(AcceptsLineFeedAsParagraphSeparator),
    ZARVEL_OPTION(WeakFollowLineDirection),
};
#undef ZARVEL_OPTION

} // namespace

// The choices are the table's names in table order, so the parser rejects any name that
// ApplyGlobalOptions would not find.
TOptionSpec GlobalOptionOption() {
    std::vector<std::string> names;
    for (const auto& o : Options) names.push_back(o.Name);
    return {"option", true, names};
}

void ApplyGlobalOptions(const TArguments& Args) {
    // The parser has checked every name against the table.
    for (const std::string& name : Args.Values("option"))
        for (const auto& o : Options)
            if (name == o.Name) Zarvel::TRTLGlobalSettings::Options.Include(o.Option);
}

namespace {

// 0.1, 8, 65535: a bound as a person writes it.
std::string Shortest(double V) {
    char buffer[32];
    // %g keeps six significant digits, so 1234567 prints as "1.23457e+06".
    std::snprintf(buffer, sizeof buffer, "%g", V);
    return buffer;
}

} // namespace

double Number(const TArguments& Args, const std::string& Name, const std::string& Default, double Low,
              double High) {
    const std::string text = Args.Value(Name, Default);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The check refuses empty text, trailing characters ("3px" stops strtod at 'p'), infinity and
    // NaN, and values outside Low..High.
    if (text.empty() || *end != 0 || !std::isfinite(v) || v < Low || v > High)
        throw TUsageError("--" + Name + " must be a number from " + Shortest(Low) + " to " + Shortest(High) +
                          ": " + text);
    return v;
}

FMX::TAlphaColor ColourValue(const TArguments& Args, const std::string& Name, const char* Default) {
    const std::string value = Args.Value(Name, Default);
    char* end = nullptr;
    // strtoul runs only on a nine-character "#..." value; the check below tests the length and '#'
    // before it reads *end, so end is always set when it is read. "#FF000000" gives 0xFF000000.
    const unsigned long colour =
        value.size() == 9 && value[0] == '#' ? std::strtoul(value.c_str() + 1, &end, 16) : 0;
    if (value.size() != 9 || value[0] != '#' || *end != 0)
        throw TUsageError("--" + Name + " takes a colour #AARRGGBB: " + value);
    return FMX::TAlphaColor(colour);
}

std::string Fixed(double V) {
    char buffer[32];
    // -0.0 compares equal to 0, so it is replaced by +0.0 before formatting.
    std::snprintf(buffer, sizeof buffer, "%.2f", V == 0 ? 0.0 : V); // no "-0.00"
    return buffer;
}

std::string Utf8(const Sys::string& S) {
    return Sys::StringToUtf8(S);
}

std::string JsonString(const Sys::string& S) {
    std::string out = "\"";
    // Walks UTF-16 code units; a valid surrogate pair is encoded together as one UTF-8 sequence.
    for (size_t i = 0; i < S.size(); ++i) {
        const char16_t c = S[i];
        char buffer[8];
        switch (c) {
        case u'"': out += "\\\""; break;
        case u'\\': out += "\\\\"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        default:
            // Lone surrogates cannot be written as UTF-8; escape them so that nothing is lost.
            if (c < 0x20 || (Sys::TCharacter::IsSurrogate(c) &&
                             !(Sys::TCharacter::IsHighSurrogate(c) && i + 1 < S.size() &&
                               Sys::TCharacter::IsLowSurrogate(S[i + 1])) &&
                             !(Sys::TCharacter::IsLowSurrogate(c) && i > 0 &&
                               Sys::TCharacter::IsHighSurrogate(S[i - 1])))) {
                std::snprintf(buffer, sizeof buffer, "\\u%04x", unsigned(c));
                out += buffer;
            } else if (Sys::TCharacter::IsHighSurrogate(c)) {
                // The high surrogate and the low one after it are encoded together, and i skips
                // the low one.
                out += Sys::StringToUtf8(S.substr(i, 2));
                ++i;
            } else {
                out += Sys::StringToUtf8(Sys::string(1, c));
            }
        }
    }
    return out + "\"";
}

std::string CodePointName(char32_t C) {
    char buffer[16];
    // %04X pads to at least four digits: 0x41 gives "U+0041", 0x1F600 gives "U+1F600".
    std::snprintf(buffer, sizeof buffer, "U+%04X", unsigned(C));
    return buffer;
}

std::vector<std::string> WithShortOutputOption(std::vector<std::string> Args) {
    // Only the exact argument "-o" is rewritten; "-ofile" stays a positional.
    for (std::string& a : Args)
        if (a == "-o") a = "--o";
    return Args;
}

void SavePicture(const FMX::TBitmap& Picture, const std::string& Path) {
    try {
        Picture.SaveToPNG(Path);
    } catch (const FMX::EBitmapSavingFailed& e) {
        throw TInputError(e.what());
    }
}

std::string LineRangesJson(const std::vector<TLineRange>& Words) {
    std::string json = "[";
    for (const TLineRange& w : Words)
        json += (json.size() > 1 ? ",{\"line\":" : "{\"line\":") + std::to_string(w.Line) +
                ",\"start\":" + std::to_string(w.Start) + ",\"length\":" + std::to_string(w.Length) + "}";
    return json + "]";
}

TInkOverflow InkOverflowOf(const FMX::TFont& Font, const Sys::string& Text) {
    TInkOverflow overflow;
    auto layout = std::unique_ptr<Zarvel::TTextLayoutNGRTL>(
        static_cast<Zarvel::TTextLayoutNGRTL*>(Zarvel::TTextLayoutNGRTL::ClassRecord().Create().release()));
    layout->Font().Assign(Font);
    // Splits on '\n' with from running up to the text's size, so empty text and a text ending in
    // '\n' also lay out an empty line: "ab\n" lays out "ab" and then "".
    for (size_t from = 0; from <= Text.size();) {
        const size_t end = std::min(Text.find(u'\n', from), Text.size());
        layout->SetText(Text.substr(from, end - from));
        const FMX::TRectF box = layout->TextRect(), ink = layout->InkRect();
        overflow.LineHeight = std::max(overflow.LineHeight, box.Height());
        // A line without ink, such as only spaces, adds its height but no overflow.
        if (!ink.IsEmpty()) {
            // Rounded up to whole units and kept at least 0, so a mark reaching 2.3 above the box
            // gives 3.
            overflow.Above = std::max(overflow.Above, std::ceil(box.Top - ink.Top));
            overflow.Below = std::max(overflow.Below, std::ceil(ink.Bottom - box.Bottom));
        }
        from = end + 1;
    }
    return overflow;
}

} // namespace ZarvelTool
