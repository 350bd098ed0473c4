// The direction splitter: runs, reading order and recorded ranges for texts under every rule and
// option, its invariants on hostile input, its threads, and its consistency checks.
#include "Unicode.Engine.Types.h"

#include "TestSupport.h"

#include "System.Character.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace Zarvel;

namespace {

using P = TParagraphBidi;
using O = TRTLGlobalOption;
// Short names for the three run directions used in the tables. S marks a run made of a paragraph
// break: in "a\r\nb" the offsets 0, 1, 3, 4 make the CR LF pair a single S run two units wide.
constexpr TBidi L = TBidi::LeftToRight, R = TBidi::RightToLeft, S = TBidi::ParagraphSeparator;

// Gathers one call's four outputs so a whole result can be compared at once. The member order
// Offsets, Orders, Bidis, Ranges is the order the brace-initialised expected results below rely
// on.
struct TSplitResult {
    // Offsets holds the run boundaries, so it has one more entry than there are runs. Orders gives
    // each run, taken in text order, its place in reading order.
    std::vector<int32_t> Offsets, Orders;
    std::vector<TBidi> Bidis;
    std::vector<TRange> Ranges;
    // The defaulted comparison goes member by member. The thread test uses it directly rather than
    // going through Describe.
    bool operator==(const TSplitResult&) const = default;
};

// Wraps the call so each test gets the four outputs as one value. The paragraph rule is passed
// through unchanged; the options come from the global settings each test writes beforehand.
TSplitResult Split(const Sys::string& Text, TParagraphBidi Paragraph) {
    TSplitResult r;
    // The four output vectors are passed by reference and filled in place.
    TDirectiveChars::SplitByDirection(Text, Paragraph, r.Offsets, r.Orders, r.Bidis, r.Ranges);
    return r;
}

// Renders a result as one line, so a failed EXPECT_EQ on two Describe strings prints both results
// in full. For "سلام 123" it reads "offsets 0 5 8 | orders 0 1 | bidis R L | ranges".
std::string Describe(const TSplitResult& Result) {
    std::string s = "offsets";
    for (int32_t o : Result.Offsets) s += " " + std::to_string(o);
    s += " | orders";
    for (int32_t o : Result.Orders) s += " " + std::to_string(o);
    s += " | bidis";
    // Any value other than L or R is written as S, so an unexpected direction would show up
    // looking like a separator.
    for (TBidi b : Result.Bidis) s += b == L ? " L" : b == R ? " R" : " S";
    s += " | ranges";
    // Each range is written as its two indices in brackets, low index first.
    for (const TRange& range : Result.Ranges)
        s += " [" + std::to_string(range.LowIndex) + "," + std::to_string(range.HighIndex) + "]";
    return s;
}

// The invariants every result keeps, whatever the text.
void ExpectInvariants(const Sys::string& Text, const TSplitResult& R) {
    // This is an ASSERT rather than an EXPECT because front() and back() on an empty vector would
    // be undefined, so the helper stops here. Even the empty text yields the single offset 0.
    ASSERT_FALSE(R.Offsets.empty());
    EXPECT_EQ(R.Offsets.front(), 0);
    // The last boundary is the text's length in UTF-16 units, so together the runs cover every
    // unit.
    EXPECT_EQ(R.Offsets.back(), static_cast<int32_t>(Text.size()));
    // These are ASSERTs because the loop reads Offsets[i + 1] for each entry of Orders, and a size
    // mismatch would index out of range.
    ASSERT_EQ(R.Offsets.size(), R.Orders.size() + 1);
    ASSERT_EQ(R.Bidis.size(), R.Orders.size());
    // Records which reading positions are taken, to prove Orders is a permutation of 0..n-1. For
    // example, {0, 1, 4, 3, 2} passes, while {0, 1, 1} fails at the repeat.
    std::vector<bool> seen(R.Orders.size());
    for (size_t i = 0; i < R.Orders.size(); ++i) {
        // No run is empty: a layout gives every run a place and a width.
        EXPECT_LT(R.Offsets[i], R.Offsets[i + 1]) << "run " << i;
        // The range checks come first, as ASSERTs, because the value is then used to index seen.
        ASSERT_GE(R.Orders[i], 0);
        ASSERT_LT(size_t(R.Orders[i]), R.Orders.size());
        // A second run claiming the same reading position fails here.
        EXPECT_FALSE(seen[size_t(R.Orders[i])]);
        seen[size_t(R.Orders[i])] = true;
    }
}

// One table row: the text, the paragraph rule and the settings to install, followed by the exact
// result expected.
struct TSplitCase {
    const char* Name;
    const char16_t* Text;
    TParagraphBidi Paragraph;
    // The global option set to install for this row; an empty brace list installs none.
    TRTLGlobalOptions Options;
    // When true, the row switches the global equation order to ArabicRightToLeft. When false, the
    // order is left as it is.
    bool ArabicEquations;
    std::vector<int32_t> Offsets, Orders;
    std::vector<TBidi> Bidis;
    // Index pairs that the rows show to be inclusive at both ends. In "طول 25 cm است" the pair {4,
    // 8} spans from the '2' at index 4 to the 'm' at index 8.
    std::vector<TRange> Ranges;
};

} // namespace

TEST(SplitByDirection, Cases) {
    // Each row lists Name, Text, Paragraph, Options, ArabicEquations, then Offsets, Orders, Bidis,
    // Ranges. Worked example: in "abc שלום def", left to right, "abc " is units 0 to 3, the Hebrew
    // word with the space after it is units 4 to 7, and "def" is units 8 to 11. That gives offsets
    // 0, 4, 8, 12 and runs L, R, L read in text order.
    const TSplitCase cases[] = {
        {"an empty text has no runs", u"", P::RightToLeft, {}, false, {0}, {}, {}, {}},
        {"a Persian word, a space and a number",
         u"سلام 123",
         P::RightToLeft,
         {},
         false,
         {0, 5, 8},
         {0, 1},
         {R, L},
         {}},
        {"a Hebrew word inside a left-to-right paragraph",
         u"abc שלום def",
         P::LeftToRight,
         {},
         false,
         {0, 4, 8, 12},
         {0, 1, 2},
         {L, R, L},
         {}},
        {"punctuation only takes the paragraph direction",
         u"+-",
         P::RightToLeft,
         {},
         false,
         {0, 2},
         {0},
         {R},
         {}},
        {"punctuation only, left-to-right", u"+-", P::LeftToRight, {}, false, {0, 2}, {0}, {L}, {}},
        {"CR LF is one break", u"a\r\nb", P::LeftToRight, {}, false, {0, 1, 3, 4}, {0, 1, 2}, {L, S, L}, {}},
        // The break after a space was taken into the space's run, and the separator run left empty.
        {"a break after a space is a run of its own",
         u" \r",
         P::RightToLeft,
         {},
         false,
         {0, 1, 2},
         {0, 1},
         {R, S},
         {}},
        // Neutrals at the end after a closed pair or a number went into the run before them, and a
        // run of no characters was opened for them too.
        {"an unpaired closing bracket after a pair, at the end",
         u"())",
         P::RightToLeft,
         {},
         false,
         {0, 3},
         {0},
         {R},
         {{0, 0}, {1, 1}}},
        {"a degree sign after an equation number, at the end",
         u"2°",
         P::RightToLeft,
         {},
         true,
         {0, 2},
         {0},
         {L},
         {}},
        {"two LFs are one break",
         u"a\n\nb",
         P::LeftToRight,
         {},
         false,
         {0, 1, 3, 4},
         {0, 1, 2},
         {L, S, L},
         {}},
        {"a Unicode paragraph separator breaks",
         u"a\u2029b",
         P::LeftToRight,
         {},
         false,
         {0, 1, 2, 3},
         {0, 1, 2},
         {L, S, L},
         {}},
        {"text after a space and a break starts a new run",
         u"سلام \nabc",
         P::RightToLeft,
         {},
         false,
         {0, 5, 6, 9},
         {0, 1, 2},
         {R, S, L},
         {}},
        {"a final period stays with right-to-left text",
         u"سلام.",
         P::RightToLeft,
         {},
         false,
         {0, 5},
         {0},
         {R},
         {}},
        {"after an absorbed period the same class starts a new run",
         u"سلام. سلام",
         P::RightToLeft,
         {},
         false,
         {0, 5, 10},
         {0, 1},
         {R, R},
         {}},
        {"a final period stays with left-to-right text",
         u"abc. def",
         P::LeftToRight,
         {},
         false,
         {0, 4, 8},
         {0, 1},
         {L, L},
         {}},
        {"Latin digits beside Arabic-Indic digits are left-to-right",
         u"سلام ۱۲ و 45",
         P::RightToLeft,
         {},
         false,
         {0, 5, 7, 10, 12},
         {0, 1, 2, 3},
         {R, L, R, L},
         {}},
        {"a number before a word is an equation-like number",
         u"نسخه 2 beta است",
         P::RightToLeft,
         {},
         false,
         {0, 5, 6, 7, 11, 15},
         {0, 1, 2, 3, 4},
         {R, L, R, L, R},
         {}},
        {"digits running into Latin letters",
         u"سلام 3rd است",
         P::RightToLeft,
         {},
         false,
         {0, 5, 8, 12},
         {0, 1, 2},
         {R, L, R},
         {}},
        {"a list index without the option",
         u"1. سلام",
         P::RightToLeft,
         {},
         false,
         {0, 2, 7},
         {0, 1},
         {L, R},
         {}},
        {"a right-to-left bracket in left-to-right text",
         u"abc (سلام) def",
         P::LeftToRight,
         {},
         false,
         {0, 4, 10, 14},
         {0, 1, 2},
         {L, R, L},
         {{4, 4}, {9, 9}}},
        {"a left-to-right bracket in right-to-left text",
         u"سلام (abc) خوب",
         P::RightToLeft,
         {},
         false,
         {0, 5, 10, 14},
         {0, 1, 2},
         {R, L, R},
         {}},
        {"two closed brackets in a row",
         u"سلام (abc) (def) خوب",
         P::RightToLeft,
         {},
         false,
         {0, 5, 11, 16, 20},
         {0, 1, 2, 3},
         {R, L, L, R},
         {}},
        {"a right-to-left quote in left-to-right text",
         u"abc \"سلام\" def",
         P::LeftToRight,
         {},
         false,
         {0, 4, 10, 14},
         {0, 1, 2},
         {L, R, L},
         {{4, 4}, {9, 9}}},
        {"a left-to-right quote in right-to-left text",
         u"او گفت \"hello\" و رفت",
         P::RightToLeft,
         {},
         false,
         {0, 7, 14, 20},
         {0, 1, 2},
         {R, L, R},
         {}},
        {"a quote as the first character is neutral",
         u"\"abc",
         P::LeftToRight,
         {},
         false,
         {0, 4},
         {0},
         {L},
         {}},
        {"guillemets",
         u"abc «سلام» def",
         P::LeftToRight,
         {},
         false,
         {0, 4, 10, 14},
         {0, 1, 2},
         {L, R, L},
         {{4, 4}, {9, 9}}},
        // After a closed bracket each neutral stretch and the token after it go in at the turn index,
        // so that they read in reverse.
        {"stretches after a closed bracket read in reverse",
         u"سلام (abc)+def+ghi+jkl",
         P::RightToLeft,
         {},
         false,
         {0, 5, 10, 14, 18, 22},
         {0, 1, 4, 3, 2},
         {R, L, R, R, R},
         {}},
        // The direction of a bracket comes from inside it: a Persian word after the closing
        // guillemet must not reach in.
        {"guillemets close at their partner",
         u"abc «...» سلام",
         P::LeftToRight,
         {},
         false,
         {0, 10, 14},
         {0, 1},
         {L, R},
         {}},
        {"single guillemets close at their partner",
         u"abc ‹...› سلام",
         P::LeftToRight,
         {},
         false,
         {0, 10, 14},
         {0, 1},
         {L, R},
         {}},
        {"unbalanced closing bracket is neutral",
         u"abc) سلام",
         P::LeftToRight,
         {},
         false,
         {0, 5, 9},
         {0, 1},
         {L, R},
         {}},
        {"unbalanced opening bracket",
         u"سلام (abc",
         P::RightToLeft,
         {},
         false,
         {0, 5, 9},
         {0, 1},
         {R, L},
         {}},
        {"auto-ltr with nothing deciding", u"123", P::AutoLeftToRight, {}, false, {0, 3}, {0}, {L}, {}},
        {"auto-rtl with nothing deciding", u"123", P::AutoRightToLeft, {}, false, {0, 3}, {0}, {L}, {}},
        {"neutral takes the first strong character",
         u"abc سلام",
         P::Neutral,
         {},
         false,
         {0, 4, 8},
         {0, 1},
         {L, R},
         {}},
        {"auto takes the first strong character",
         u"سلام abc",
         P::AutoLeftToRight,
         {},
         false,
         {0, 5, 8},
         {0, 1},
         {R, L},
         {}},
        {"a zero-width non-joiner inside a Persian word",
         u"می\u200cخواهم abc",
         P::LeftToRight,
         {},
         false,
         {0, 8, 12},
         {0, 1},
         {R, L},
         {}},
        {"a format character joins the next run",
         u"abc\u202bسلام",
         P::LeftToRight,
         {},
         false,
         {0, 3, 8},
         {0, 1},
         {L, R},
         {}},
        {"an embedding before an embedding makes a run of its own",
         u"ab\u202b\u202bcd",
         P::LeftToRight,
         {},
         false,
         {0, 2, 3, 6},
         {0, 1, 2},
         {L, R, L},
         {}},
        {"a Latin phrase after a number keeps its order",
         u"سلام 12 hello world",
         P::RightToLeft,
         {},
         false,
         {0, 5, 7, 8, 19},
         {0, 1, 2, 3},
         {R, L, R, L},
         {}},
        {"the same phrase in an automatic paragraph",
         u"سلام 12 hello world",
         P::AutoRightToLeft,
         {},
         false,
         {0, 5, 7, 19},
         {0, 1, 2},
         {R, L, L},
         {}},
        {"a trailing format character joins the open run",
         u"abc\u2066",
         P::LeftToRight,
         {},
         false,
         {0, 4},
         {0},
         {L},
         {}},
        {"a format character alone", u"\u2066", P::RightToLeft, {}, false, {0, 1}, {0}, {R}, {}},
        {"Latin digits in Arabic equations",
         u"عدد 123 است",
         P::RightToLeft,
         {},
         true,
         {0, 4, 7, 11},
         {0, 1, 2},
         {R, L, R},
         {}},
        {"a unit after a number",
         u"طول 25 cm است",
         P::RightToLeft,
         {O::MeasureSignsInRightSideOfDigits},
         false,
         {0, 4, 9, 13},
         {0, 1, 2},
         {R, L, R},
         {{4, 8}}},
        {"a one-letter unit after a number",
         u"طول 25 m است",
         P::RightToLeft,
         {O::MeasureSignsInRightSideOfDigits},
         false,
         {0, 4, 8, 12},
         {0, 1, 2},
         {R, L, R},
         {{4, 7}}},
        {"a squared unit after a number",
         u"مساحت 25 m\u00b2 است",
         P::RightToLeft,
         {O::MeasureSignsInRightSideOfDigits},
         false,
         {0, 6, 11, 15},
         {0, 1, 2},
         {R, L, R},
         {{6, 10}}},
        {"a unit at the very end does not match",
         u"طول 25 cm",
         P::RightToLeft,
         {O::MeasureSignsInRightSideOfDigits},
         false,
         {0, 4, 6, 7, 9},
         {0, 1, 2, 3},
         {R, L, R, L},
         {}},
        {"a unit without the option",
         u"طول 25 cm است",
         P::RightToLeft,
         {},
         false,
         {0, 4, 6, 7, 9, 13},
         {0, 1, 2, 3, 4},
         {R, L, R, L, R},
         {}},
        {"a prime after a number",
         u"طول 5\" است",
         P::RightToLeft,
         {O::PrimeInRightSideOfDigits},
         false,
         {0, 4, 5, 10},
         {0, 1, 2},
         {R, L, R},
         {{4, 4}}},
        {"a percent sign after a number",
         u"سود 9% است",
         P::RightToLeft,
         {O::PrimeInRightSideOfDigits, O::PercentInRightSideOfDigits},
         false,
         {0, 4, 5, 10},
         {0, 1, 2},
         {R, L, R},
         {{4, 4}}},
        {"a percent sign needs a measure option too",
         u"سود 9% است",
         P::RightToLeft,
         {O::PercentInRightSideOfDigits},
         false,
         {0, 4, 6, 10},
         {0, 1, 2},
         {R, L, R},
         {}},
        {"digits before Latin are Latin",
         u"نسخه 2 beta است",
         P::RightToLeft,
         {O::DigitsBeforeLatinAreLatin},
         false,
         {0, 5, 11, 15},
         {0, 1, 2},
         {R, L, R},
         {}},
        {"a list index opening a line",
         u"1. سلام",
         P::RightToLeft,
         {O::RTLLineIndexOrder, O::DigitsBeforeLatinAreLatin},
         false,
         {0, 1, 7},
         {0, 1},
         {L, R},
         {{0, 0}}},
        {"a date",
         u"تاریخ 5/12/1399 است",
         P::RightToLeft,
         {O::RTLDate},
         false,
         {0, 6, 7, 19},
         {0, 1, 2},
         {R, L, R},
         {{6, 6}}},
        {"a date with a two-digit month out of range",
         u"تاریخ 5/14/1399 است",
         P::RightToLeft,
         {O::RTLDate},
         false,
         {0, 6, 15, 19},
         {0, 1, 2},
         {R, L, R},
         {}},
        {"a date without the option",
         u"تاریخ 5/12/1399 است",
         P::RightToLeft,
         {},
         false,
         {0, 6, 15, 19},
         {0, 1, 2},
         {R, L, R},
         {}},
        {"the options the splitter does not read change nothing",
         u"نسخه 2 beta است",
         P::RightToLeft,
         {O::EquationBeforeLatinIsLatin, O::NeutralsFollowStickedStrongDirections,
          O::AcceptsLineFeedAsParagraphSeparator, O::WeakFollowLineDirection,
          O::ReplaceQuoteWithPrimeInMeasures},
         false,
         {0, 5, 6, 7, 11, 15},
         {0, 1, 2, 3, 4},
         {R, L, R, L, R},
         {}},
        {"mixed paragraphs",
         u"سلام 12 abc (x) «y». \nنسخه 2.5 از Zarvel",
         P::RightToLeft,
         {},
         false,
         {0, 5, 7, 8, 19, 21, 22, 27, 30, 34, 40},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {R, L, R, L, R, S, R, L, R, L},
         {}},
        // A pair opened and closed inside a run against the paragraph's direction leaves that run open:
        // cut there, its two halves would read in the paragraph's order, the second one first.
        {"an English sentence quoting a word, in a right-to-left paragraph",
         u"He said \"yes\", then left.",
         P::RightToLeft,
         {},
         false,
         {0, 24, 25},
         {0, 1},
         {L, R},
         {}},
        {"an English sentence with a bracket, in a right-to-left paragraph",
         u"He said (yes) then left.",
         P::RightToLeft,
         {},
         false,
         {0, 23, 24},
         {0, 1},
         {L, R},
         {}},
        {"a Persian sentence quoting a word, in a left-to-right paragraph",
         u"او گفت «بله»، سپس رفت.",
         P::LeftToRight,
         {},
         false,
         {0, 21, 22},
         {0, 1},
         {R, L},
         {{7, 7}, {11, 11}}},
    };
    // Each row gets its own guard, made before any setting is written. Options is replaced
    // wholesale by the row's set rather than added to.
    for (const TSplitCase& c : cases) {
        ZarvelTest::TSettingsGuard guard;
        TRTLGlobalSettings::Options = c.Options;
        // Only rows with the flag set write EquationOrder; the other rows take the value in force
        // when the guard is made.
        if (c.ArabicEquations)
            TRTLGlobalSettings::EquationOrder = TRTLGlobalSettings::TMathOrder::ArabicRightToLeft;
        const TSplitResult actual = Split(c.Text, c.Paragraph);
        // Built from the row in TSplitResult's member order, so it goes through the same Describe
        // as the actual result.
        const TSplitResult expected{c.Offsets, c.Orders, c.Bidis, c.Ranges};
        // Comparing the rendered strings makes a failure show the full actual and expected
        // results, and the row's Name tells which case failed.
        EXPECT_EQ(Describe(actual), Describe(expected)) << c.Name;
        // The invariants are checked on the actual output too. A row whose expected table shared
        // the same mistake would still be caught by empty runs or a broken order permutation.
        ExpectInvariants(c.Text, actual);
    }
}

// The text is five units: an unpaired low surrogate, "abc", and an unpaired high surrogate. Under
// both paragraph rules the result is one L run from 0 to 5, so the stray halves join the Latin run
// instead of taking the paragraph's direction.
TEST(SplitByDirection, LoneSurrogatesAreNeutral) {
    // The literal is cut into three pieces because a \x escape keeps consuming hex digits. Written
    // as one literal, the a, b and c would be read as part of the first escape.
    const Sys::string text = u"\xDC00"
                             u"abc"
                             u"\xD800";
    // Wrapping the expected value in a braced TSplitResult lets Describe render it directly.
    EXPECT_EQ(Describe(Split(text, P::LeftToRight)), Describe({{0, 5}, {0}, {L}, {}}));
    EXPECT_EQ(Describe(Split(text, P::RightToLeft)), Describe({{0, 5}, {0}, {L}, {}}));
}

TEST(SplitByDirection, OutputsAreReplaced) {
    // Every output starts out holding values the call must not keep: stray offsets, orders, S
    // directions and a range.
    TSplitResult r{{9, 9, 9}, {4, 4}, {S, S}, {{1, 2}}};
    // For the empty text, all four outputs come back as the empty-text result, so the call clears
    // its outputs rather than appending to them.
    TDirectiveChars::SplitByDirection(u"", P::RightToLeft, r.Offsets, r.Orders, r.Bidis, r.Ranges);
    EXPECT_EQ(Describe(r), Describe({{0}, {}, {}, {}}));
    // Only Ranges is refilled before the second call. This shows that a call recording no range
    // still empties the ranges passed in.
    r.Ranges = {{7, 7}};
    TDirectiveChars::SplitByDirection(u"abc", P::LeftToRight, r.Offsets, r.Orders, r.Bidis, r.Ranges);
    // The other three outputs, left as the first call set them, are also replaced: offsets 0 and
    // 3, one order and one L run.
    EXPECT_EQ(Describe(r), Describe({{0, 3}, {0}, {L}, {}}));
}

// Texts of a million units that would make a careless reader rescan the rest of the text for every
// bracket, quote or digit; each must come back whole.
TEST(SplitByDirection, LongHostileTexts) {
    // A single guard covers the whole test, so the loop below has to set EquationOrder on every
    // pass.
    ZarvelTest::TSettingsGuard guard;
    auto repeat = [](const Sys::string& Head, const Sys::string& Unit, size_t Length) {
        Sys::string s = Head;
        while (s.size() < Length) s += Unit;
        return s;
    };
    const size_t million = 1000000;
    // Each row names the text, the options to install and whether Arabic equation order is on.
    const struct {
        const char* Name;
        Sys::string Text;
        TRTLGlobalOptions Options;
        bool ArabicEquations;
    } cases[] = {
        {"unclosed brackets", repeat(u"", u"(", million), {}, false},
        {"unclosed mixed brackets", repeat(u"", u"([{\u00AB\u2039", million), {}, false},
        {"quotes after spaces", repeat(u"\u0633 ", u"\" ", million), {}, false},
        {"numbers after right-to-left text", repeat(u"\u0633 ", u"1 ", million), {}, false},
        {"digits in Arabic equations", repeat(u"\u0633", u"1", million), {}, true},
        {"digits before nothing Latin",
         repeat(u"\u0633", u"1", million),
         {O::DigitsBeforeLatinAreLatin},
         false},
        {"digits before a percent sign",
         repeat(u"\u0633", u"1", million) + u"%",
         {O::PrimeInRightSideOfDigits, O::PercentInRightSideOfDigits},
         false},
        {"closed brackets and neutrals", repeat(u"\u0633", u" (a)+", million), {}, false},
        {"runs inserted at one turn index", repeat(u"\u0633 (abc)", u"+d", million), {}, false},
        {"mixed sentences",
         repeat(u"", u"\u0633\u0644\u0627\u0645 12 abc (x) \u00ABy\u00BB 5/12/1399 25 cm 9%. \n", million),
         {O::MeasureSignsInRightSideOfDigits, O::RTLDate, O::PercentInRightSideOfDigits},
         false},
    };
    // Options is replaced on every pass. EquationOrder is set both ways here because, with one
    // guard for the whole loop, the ArabicRightToLeft order of one row would otherwise carry into
    // the rows after it.
    for (const auto& c : cases) {
        TRTLGlobalSettings::Options = c.Options;
        TRTLGlobalSettings::EquationOrder = c.ArabicEquations
                                                ? TRTLGlobalSettings::TMathOrder::ArabicRightToLeft
                                                : TRTLGlobalSettings::TMathOrder::LeftToRight;
        // Attaches the row's name to any failure raised inside ExpectInvariants, which has no name
        // of its own to print.
        SCOPED_TRACE(c.Name);
        // Only the invariants are checked, not the exact runs. Every row uses the AutoRightToLeft
        // paragraph rule.
        ExpectInvariants(c.Text, Split(c.Text, P::AutoRightToLeft));
    }
}

// Four threads repeat the same splits, and each answer must match one computed beforehand on this
// thread.
TEST(SplitByDirection, ThreadsGetTheSameAnswers) {
    const Sys::string texts[] = {
        u"\u0633\u0644\u0627\u0645 12 hello (world) \u00AB\u0627\u0648\u00BB.\n\u0646\u0633\u062E\u0647 2.5",
        u"abc \u05E9\u05DC\u05D5\u05DD def (\u0633) \"x\"",
    };
    // The expected answers are computed before any thread starts and only read afterwards.
    std::vector<TSplitResult> expected;
    for (const auto& t : texts) expected.push_back(Split(t, P::RightToLeft));
    std::vector<std::thread> threads;
    // One counter per thread. Each thread writes only its own element, so the counts need no lock.
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i)
                for (size_t k = 0; k < std::size(texts); ++k)
                    if (!(Split(texts[k], P::RightToLeft) == expected[k])) ++mismatches[size_t(t)];
        });
    // Joining every thread before the check makes all their writes to mismatches visible to the
    // comparison.
    for (auto& thread : threads) thread.join();
    // Comparing the whole vector shows which thread, if any, saw a different answer and how often.
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

// Each check is called directly with chosen inputs. Under EXPECT_ASSERTION the test expects an
// assertion carrying the quoted message; under EXPECT_NO_THROW it expects nothing to be thrown.
TEST(SplitByDirection, ConsistencyChecksCarryTheirMessages) {
    using B = TDirectiveChars::TBidiType;
    using C = TDirectiveChars::TSplitChecks;
    const Sys::string text = u"ab";
    // RunClass fails for Neutral and SpaceSeparator with "Error in <index> @ <text>", and passes
    // for DirectionalFormatting.
    EXPECT_ASSERTION(C::RunClass(B::Neutral, 3, text), "Error in 3 @ ab");
    EXPECT_ASSERTION(C::RunClass(B::SpaceSeparator, 0, text), "Error in 0 @ ab");
    EXPECT_NO_THROW(C::RunClass(B::DirectionalFormatting, 0, text));
    // With false, BoundaryClass fails with a message quoting the index and the text. With true, it
    // passes for the same index.
    EXPECT_ASSERTION(C::BoundaryClass(false, 7, text), "7@\"ab\"");
    EXPECT_NO_THROW(C::BoundaryClass(true, 7, text));
    // The expected message is matched word for word, split over two adjacent literals.
    EXPECT_ASSERTION(C::BracketContentClass(B::DirectionalFormatting),
                     "Not implemented yet. But it is a simple case. I should get the direction and put it as "
                     "ParagraphBidi");
    // UnmergableBase fails with the generic message for Neutral and NotExists, and passes for
    // ArabicDigit.
    EXPECT_ASSERTION(C::UnmergableBase(B::Neutral), "Assertion failure");
    EXPECT_ASSERTION(C::UnmergableBase(B::NotExists), "Assertion failure");
    EXPECT_NO_THROW(C::UnmergableBase(B::ArabicDigit));
    // With the last two arguments at 1 and 1, only {0, 2}, whose final offset equals the text's
    // length of 2, passes. Both {0, 1} and {0, 1, 2} fail with the same message. Raising the third
    // argument to 2 fails with the generic message even for {0, 2}.
    EXPECT_ASSERTION(C::Finish({0, 1}, 1, 1, text), "\"ab\"  OffsetsList:1 ,LengthS:2");
    EXPECT_ASSERTION(C::Finish({0, 1, 2}, 1, 1, text), "\"ab\"  OffsetsList:1 ,LengthS:2");
    EXPECT_ASSERTION(C::Finish({0, 2}, 1, 2, text), "Assertion failure");
    EXPECT_NO_THROW(C::Finish({0, 2}, 1, 1, text));
}

// Every row splits under a right-to-left paragraph and checks the runs as text rather than as
// offsets.
TEST(SplitByDirection, NumbersStayWhole) {
    // Each number is one run, or one piece of a run: a number cut in two would be shown with its
    // pieces in right-to-left order.
    const struct {
        const char* Name;
        const char16_t* Text;
        TRTLGlobalOptions Options;
        bool ArabicEquations;
        const char* Runs; // run texts in logical order, '<' after a right-to-left one, '>' otherwise
    } cases[] = {
        {"Arabic equation order: a date's year after a neutral",
         u"تاریخ 5/12/1399 است",
         {},
         true,
         "تاریخ < 5> /12/< 1399>  است<"},
        {"Arabic equation order: digit groups",
         u"قیمت 1,250,000 تومان",
         {},
         true,
         "قیمت < 1,250,000>  تومان<"},
        {"Arabic equation order: a version", u"نسخه 3.14.2 منتشر شد", {}, true, "نسخه < 3.14.2>  منتشر شد<"},
        {"Arabic equation order: the terms of an equation stay apart",
         u"مجموع: 1+2=3",
         {},
         true,
         "مجموع: < 1> +2=< 3>"},
        {"digit groups and a date under the other rules",
         u"قیمت 1,250,000 تومان",
         {O::DigitsBeforeLatinAreLatin},
         true,
         "قیمت < 1,250,000>  تومان<"},
        {"feet and inches", u"قد 5'11\" است", {O::PrimeInRightSideOfDigits}, false, "قد < 5'11> \" است<"},
        {"a decimal before a percent sign",
         u"تخفیف 2.5% است",
         {O::PercentInRightSideOfDigits},
         false,
         "تخفیف < 2.5%>  است<"},
        {"a date is not found at the end of a year",
         u"امروز 2024-03-20 است",
         {O::RTLDate, O::DigitsBeforeLatinAreLatin},
         false,
         "امروز < 2024-03-20>  است<"},
    };
    // Each row gets a fresh guard before its settings are written, as in the table test.
    for (const auto& c : cases) {
        ZarvelTest::TSettingsGuard guard;
        TRTLGlobalSettings::Options = c.Options;
        if (c.ArabicEquations)
            TRTLGlobalSettings::EquationOrder = TRTLGlobalSettings::TMathOrder::ArabicRightToLeft;
        // Converted once so that substr can cut each run out of the same string.
        const Sys::string text = c.Text;
        const TSplitResult r = Split(text, P::RightToLeft);
        std::string runs;
        // Runs are joined with one space and each gets a direction mark, so a run that begins with
        // a space shows two spaces before it. In the date row, "تاریخ " becomes "تاریخ <", " است"
        // becomes "  است<", and "5", "/12/" and "1399" each stand as their own run.
        for (size_t i = 0; i < r.Bidis.size(); ++i)
            runs += (i ? " " : "") +
                    Sys::StringToUtf8(
                        text.substr(size_t(r.Offsets[i]), size_t(r.Offsets[i + 1] - r.Offsets[i]))) +
                    (r.Bidis[i] == R ? "<" : ">");
        // A mismatch reports the row's name, and the invariants below still run for every row.
        EXPECT_EQ(runs, c.Runs) << c.Name;
        ExpectInvariants(text, r);
    }
}
