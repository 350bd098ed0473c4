// zarvel split: the directional runs of a text and their reading order.
#include "Arguments.h"
#include "Commands.h"

#include "RTLSystem.GlobalSettings.h"
#include "System.Character.h"
#include "Unicode.Engine.Types.h"

#include <algorithm>
#include <iostream>

namespace ZarvelTool {

namespace {

using namespace Zarvel;

// Printed as is on --help, before any setting is touched. The names under --option are the same
// ones as the Options table below, which is what the parser checks them against.
constexpr const char* Help = R"(usage: zarvel split [--paragraph ltr|rtl|auto-ltr|auto-rtl|neutral]
                   [--equation-order rtl|ltr] [--option NAME]... [--digits arabic1|arabic2|latin]
                   [--json] [--each-line] [--visual] [TEXT]

Cuts TEXT (or all of standard input, as UTF-8 bytes taken as they are) into directional runs.
  --paragraph       the requested paragraph direction (default auto-rtl)
  --equation-order  rtl: Latin digits after right-to-left text count as Arabic (default ltr)
  --option NAME     switch a global option on; repeatable. Names:
                    ReplaceQuoteWithPrimeInMeasures MeasureSignsInRightSideOfDigits
                    PrimeInRightSideOfDigits PercentInRightSideOfDigits DigitsBeforeLatinAreLatin
                    EquationBeforeLatinIsLatin NeutralsFollowStickedStrongDirections
                    RTLLineIndexOrder RTLDate AcceptsLineFeedAsParagraphSeparator
                    WeakFollowLineDirection
  --digits          digit forms for --visual (default arabic1, as after load)
  --each-line       every line of standard input is a text of its own; one result per line
  --json            one object per text:
                    {"offsets":[...],"orders":[...],"bidis":[...],"ranges":[[lo,hi],...]}
  --visual          each paragraph in display order: runs placed by the reading order, a
                    right-to-left paragraph from the right, right-to-left runs shaped and reversed

Plain output: one line per run in logical order, tab-separated:
  INDEX  START  END  LeftToRight|RightToLeft|ParagraphSeparator  "RUN TEXT"
then "order: " and the run indices in reading order.
)";

// Each option by its enumerator's name, so that the name cannot drift from the value.
#define ZARVEL_OPTION(Name)                                                                                  \
    { #Name, TRTLGlobalOption::Name }
// This one table serves both sides of --option. OptionNames gives the parser its list of allowed
// values, and Split maps each given name back to its enumerator. A name that is missing here is
// refused by the parser and never reaches TRTLGlobalSettings.
const struct {
    const char* Name;
    TRTLGlobalOption Option;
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

// Returns the table's names in table order. They are handed to TArguments as the only values
// --option accepts.
std::vector<std::string> OptionNames() {
    std::vector<std::string> names;
    for (const auto& o : Options) names.push_back(o.Name);
    return names;
}

// Every value other than LeftToRight and RightToLeft prints as ParagraphSeparator, so the plain
// and JSON outputs only ever show these three names.
const char* BidiName(TBidi B) {
    switch (B) {
    case TBidi::LeftToRight: return "LeftToRight";
    case TBidi::RightToLeft: return "RightToLeft";
    default: return "ParagraphSeparator";
    }
}

// Holds the four lists that SplitByDirection fills for one text. Plain and Visual read Offsets[i +
// 1] for every run i, so they rely on Offsets having one entry more than Bidis: run i covers
// [Offsets[i], Offsets[i + 1]). Orders holds run indices in reading order.
struct TSplit {
    std::vector<int32_t> Offsets, Orders;
    std::vector<TBidi> Bidis;
    std::vector<TRange> Ranges;
};

// Writes the four lists as they stand, without comparing their lengths, as one line per text. Each
// range becomes a pair [LowIndex,HighIndex].
std::string Json(const TSplit& R) {
    std::string out = "{\"offsets\":[";
    // The comma goes before every element but the first, so an empty list prints as [].
    for (size_t i = 0; i < R.Offsets.size(); ++i) out += (i ? "," : "") + std::to_string(R.Offsets[i]);
    out += "],\"orders\":[";
    for (size_t i = 0; i < R.Orders.size(); ++i) out += (i ? "," : "") + std::to_string(R.Orders[i]);
    out += "],\"bidis\":[";
    for (size_t i = 0; i < R.Bidis.size(); ++i)
        out += std::string(i ? "," : "") + "\"" + BidiName(R.Bidis[i]) + "\"";
    out += "],\"ranges\":[";
    for (size_t i = 0; i < R.Ranges.size(); ++i)
        out += (i ? ",[" : "[") + std::to_string(R.Ranges[i].LowIndex) + "," +
               std::to_string(R.Ranges[i].HighIndex) + "]";
    return out + "]}\n";
}

// Writes one tab-separated line per run in logical order, followed by the order line. Example:
// offsets 0,3,7 with bidis LeftToRight,RightToLeft and orders 1,0 give "0 0 3 LeftToRight …", "1 3
// 7 RightToLeft …" and "order: 1 0".
std::string Plain(const Sys::string& Text, const TSplit& R) {
    std::string out;
    for (size_t i = 0; i < R.Bidis.size(); ++i) {
        // The offsets are indices into Text's code units, as substr takes them, so END minus START
        // is the run's length.
        const int32_t start = R.Offsets[i], end = R.Offsets[i + 1];
        out += std::to_string(i) + "\t" + std::to_string(start) + "\t" + std::to_string(end) + "\t" +
               BidiName(R.Bidis[i]) + "\t" + JsonString(Text.substr(size_t(start), size_t(end - start))) +
               "\n";
    }
    out += "order:";
    for (int32_t o : R.Orders) out += " " + std::to_string(o);
    return out + "\n";
}

// A run as it is drawn: right-to-left runs shaped and reversed, the others with the chosen digits.
Sys::string RunForDisplay(const Sys::string& Run, TBidi Bidi) {
    // The string is converted to single code points so that shaping and reversal work on whole
    // characters.
    UCS4String chars = Sys::UnicodeStringToUCS4String(Run);
    // The last element of the conversion is dropped before any change, so the reversal below never
    // moves it to the front.
    chars.pop_back();
    // A right-to-left run is shaped first and reversed after, so its glyphs come out left to right
    // as drawn. Other runs only get their digits changed, and only when the digit type is not
    // Latin.
    if (Bidi == TBidi::RightToLeft) {
        TUCS4ListHelper::ChangeToComplexCharacters(chars);
        std::reverse(chars.begin(), chars.end());
    } else if (TRTLGlobalSettings::ArabicDigitType != TRTLGlobalSettings::TArabicDigitType::Latin) {
        TUCS4ListHelper::ChangeToArabicDigits(chars);
    }
    // This applies to every run whatever its direction, after the shaping or the digit change.
    if (TRTLGlobalSettings::ReplaceQuoteWithPrimeInMeasures())
        TUCS4ListHelper::ReplaceQuotesWithPrimes(chars);
    return Sys::UCS4StringToUnicodeString(chars.data(), chars.size());
}

// Walks the runs in reading order and gathers each drawn run into pieces until a
// paragraph-separator run closes the line. A right-to-left paragraph's pieces are reversed before
// joining, so the first run read stands at the right. The output has one line per paragraph.
std::string Visual(const Sys::string& Text, const TSplit& R, bool RightToLeftParagraph) {
    std::string out;
    std::vector<Sys::string> pieces; // the paragraph's runs as drawn, in reading order
    // Joins the pieces into one UTF-8 line and empties them, so each paragraph starts afresh.
    auto flush = [&] {
        if (RightToLeftParagraph) std::reverse(pieces.begin(), pieces.end());
        Sys::string line;
        for (const Sys::string& piece : pieces) line += piece;
        out += Utf8(line) + "\n";
        pieces.clear();
    };
    for (int32_t run : R.Orders) {
        const int32_t start = R.Offsets[size_t(run)], end = R.Offsets[size_t(run) + 1];
        Sys::string text = Text.substr(size_t(start), size_t(end - start));
        if (R.Bidis[size_t(run)] != TBidi::ParagraphSeparator) {
            pieces.push_back(RunForDisplay(text, R.Bidis[size_t(run)]));
            continue;
        }
        // The break is not drawn; what shares its run before it is.
        while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' ||
                                 TDirectiveChars::IsParagraphSeparator(text.back())))
            text.pop_back();
        // This piece is pushed without going through RunForDisplay, so the text before a break is
        // neither shaped nor given other digits.
        pieces.push_back(text);
        flush();
    }
    // Writes the last paragraph when no separator follows it. It also writes an empty line for a
    // text with no runs, so every text gives at least one line.
    if (!pieces.empty() || out.empty()) flush();
    return out;
}

} // namespace

// All settings go into the global TRTLGlobalSettings before the first text is split. They then
// hold for every text of the run.
int Split(const std::vector<std::string>& Args) {
    const TArguments args(Args, {{"paragraph", true, {"ltr", "rtl", "auto-ltr", "auto-rtl", "neutral"}},
                                 {"equation-order", true, {"rtl", "ltr"}},
                                 {"option", true, OptionNames()},
                                 DigitsOption(),
                                 {"json"},
                                 {"each-line"},
                                 {"visual"}});
    if (args.Has("help")) {
        std::cout << Help;
        return 0;
    }
    const std::string paragraphName = args.Value("paragraph", "auto-rtl");
    // Any value not named here falls to AutoRightToLeft. The parser lets only auto-rtl through
    // besides these, and auto-rtl is also the default.
    const TParagraphBidi paragraph = paragraphName == "ltr"        ? TParagraphBidi::LeftToRight
                                     : paragraphName == "rtl"      ? TParagraphBidi::RightToLeft
                                     : paragraphName == "auto-ltr" ? TParagraphBidi::AutoLeftToRight
                                     : paragraphName == "neutral"  ? TParagraphBidi::Neutral
                                                                   : TParagraphBidi::AutoRightToLeft;
    // The order is set only when the option is given. Without --equation-order, the global order
    // stays as it stood.
    if (args.Has("equation-order"))
        TRTLGlobalSettings::EquationOrder = args.Value("equation-order", "") == "rtl"
                                                ? TRTLGlobalSettings::TMathOrder::ArabicRightToLeft
                                                : TRTLGlobalSettings::TMathOrder::LeftToRight;
    // The parser has checked every name against the table.
    for (const std::string& name : args.Values("option"))
        for (const auto& o : Options)
            if (name == o.Name) TRTLGlobalSettings::Options.Include(o.Option);
    ApplyDigits(args);
    // Gives one text, or with --each-line one text for each line of standard input, as the help
    // describes.
    const std::vector<Sys::string> texts = InputTexts(args);
    std::string out;
    // A single TSplit is reused for every text. The same four vectors are passed to
    // SplitByDirection each time.
    TSplit r;
    for (size_t i = 0; i < texts.size(); ++i) {
        const Sys::string& text = texts[i];
        TDirectiveChars::SplitByDirection(text, paragraph, r.Offsets, r.Orders, r.Bidis, r.Ranges);
        // --json wins when --visual is also given. Only plain output puts an empty line between
        // texts.
        if (args.Has("json"))
            out += Json(r);
        else if (args.Has("visual"))
            out += Visual(text, r,
                          TDirectiveChars::ResolveParagraphDirection(text, paragraph) ==
                              TDirectiveChars::TBidiType::RTL);
        else
            out += (i ? "\n" : "") + Plain(text, r);
        // Output is flushed once it passes 65536 bytes, so long --each-line input is not held in
        // memory whole.
        if (out.size() > (1u << 16)) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out;
    return 0;
}

} // namespace ZarvelTool
