// Bracket pairs that hold both directions: on screen every pair encloses its content with its opening
// mark where reading starts, in left-to-right, right-to-left and automatic paragraphs; a pair that
// already showed as a pair keeps its runs.
#include "LayoutTestSupport.h"
#include "TestSupport.h"
#include "Unicode.Engine.Types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

using namespace Zarvel;
using ZarvelTest::U;

namespace {

// A line's screen text from the left: its runs in screen order, a right-to-left run's shaped atoms
// (brackets mirrored) reversed.
std::u32string ScreenText(const TGPULine& Line) {
    std::u32string text;
    for (int32_t p = 0; p < Line.Count(); ++p) {
        const TGPURun& run = Line.GetItemByVisualOrder(p);
        std::u32string atoms(run.Atoms().begin(), run.Atoms().end());
        if (run.FRightToLeft) std::reverse(atoms.begin(), atoms.end());
        text += atoms;
    }
    return text;
}

// Whether the brackets and guillemets of Text, read from the left, open and close in nested pairs.
bool ReadsAsPairs(const std::u32string& Text) {
    std::u32string expected;
    for (const char32_t c : Text) {
        switch (c) {
        case U'(': expected.push_back(U')'); break;
        case U'[': expected.push_back(U']'); break;
        case U'{': expected.push_back(U'}'); break;
        case U'\u00AB': expected.push_back(U'\u00BB'); break;
        case U'\u2039': expected.push_back(U'\u203A'); break;
        case U')':
        case U']':
        case U'}':
        case U'\u00BB':
        case U'\u203A':
            if (expected.empty() || expected.back() != c) return false;
            expected.pop_back();
            break;
        default: break;
        }
    }
    return expected.empty();
}

std::string Utf8(const std::u32string& Text) {
    return Sys::StringToUtf8(Sys::UCS4StringToUnicodeString(Text.data(), Text.size()));
}

// A text of words, numbers and punctuation with properly nested pairs, as people write them: Latin
// and Persian words, Latin and Persian digits, versions, shortcuts, each pair holding one direction,
// the other or both, nested up to three deep.
class TTextMaker {
public:
    explicit TTextMaker(uint32_t Seed) : FRandom(Seed) {}

    Sys::string Make() {
        Sys::string text;
        const int pieces = 2 + Pick(5);
        for (int i = 0; i < pieces; ++i) {
            if (i) text += u' ';
            text += Pick(3) == 0 ? Pair(0) : Piece();
        }
        return text;
    }

private:
    int Pick(int N) { return int(FRandom() % uint32_t(N)); }

    Sys::string Piece() {
        static const char* const pieces[] = {"Ctrl+Z",
                                             "PDF",
                                             "uint32",
                                             "log.txt",
                                             "3.5",
                                             "12",
                                             "2024",
                                             "۱۴۰۳",
                                             "سلام",
                                             "نسخه",
                                             "برمی‌گرداند",
                                             "را",
                                             "باز",
                                             "کنید",
                                             "hello",
                                             "world",
                                             "10%",
                                             "v1.2",
                                             "שלום",
                                             "עולם",
                                             "—",
                                             ":",
                                             "،",
                                             "!"};
        return U(pieces[Pick(int(std::size(pieces)))]);
    }

    Sys::string Pair(int Depth) {
        static const char16_t brackets[][2] = {
            {u'(', u')'}, {u'[', u']'}, {u'{', u'}'}, {0xAB, 0xBB}, {0x2039, 0x203A}};
        const auto& b = brackets[Pick(int(std::size(brackets)))];
        Sys::string inside;
        const int pieces = 1 + Pick(4);
        for (int i = 0; i < pieces; ++i) {
            if (i) inside += u' ';
            inside += Depth < 2 && Pick(4) == 0 ? Pair(Depth + 1) : Piece();
        }
        return Sys::string(1, b[0]) + inside + b[1];
    }

    std::mt19937 FRandom;
};

} // namespace

TEST(BracketPairs, EveryPairReadsAsAPairOnScreen) {
    struct TParagraph {
        const char* Name;
        int RightToLeft; // −1: the text decides
    };
    for (const TParagraph paragraph : {TParagraph{"ltr", 0}, TParagraph{"rtl", 1}, TParagraph{"auto", -1}}) {
        TTextMaker maker(paragraph.RightToLeft + 7);
        for (int n = 0; n < 1000; ++n) {
            const Sys::string text = maker.Make();
            const auto layout = ZarvelTest::Lay(text, {.RightToLeft = paragraph.RightToLeft});
            ASSERT_EQ(layout->Frame().Count(), 1);
            const std::u32string screen = ScreenText(layout->Frame()[0]);
            EXPECT_TRUE(ReadsAsPairs(screen))
                << paragraph.Name << ": " << Sys::StringToUtf8(text) << "\n  shows " << Utf8(screen);
        }
    }
}

// The texts that showed their brackets facing outward, and texts whose pairs showed as pairs and keep
// their runs: each line's runs in screen order, '>' for left to right and '<' for right to left.
TEST(BracketPairs, PairsAsTheyShow) {
    const struct {
        const char* Text;
        int RightToLeft;
        const char* Runs;
    } cases[] = {
        {"یادداشت (Ctrl+Z برمی‌گرداند)", 1,
         " برمی‌گرداند)< Ctrl+Z> یادداشت (<"},
        {"uint32 [نسخه 12]", 0, "uint32 [> نسخه<  12]>"},
        {"PDF (3.5 را باز کنید) Ctrl+Z", -1, "PDF (3.5 > را باز کنید< ) Ctrl+Z>"},
        // Pairs around one direction, and mixed pairs that showed as pairs, keep their runs.
        {"سلام (PDF) دنیا", 1, " دنیا< (PDF)> سلام <"},
        {"hello (سلام) world", 0, "hello > (سلام)<  world>"},
        {"سلام (برنامه PDF) دنیا", 1, " دنیا< )< PDF> سلام (برنامه <"},
        {"نسخه (Zarvel 3.2) آماده است", 1, " آماده است< (Zarvel 3.2)> نسخه <"},
        {"He said «سلام دنیا» to me", 0, "He said > «سلام دنیا»<  to me>"},
    };
    for (const auto& c : cases) {
        const auto layout = ZarvelTest::Lay(U(c.Text), {.RightToLeft = c.RightToLeft});
        EXPECT_EQ(ZarvelTest::Describe(*layout), c.Runs) << c.Text;
    }
}

TEST(BracketPairs, EmptyPairsAddNoEmptyRuns) {
    // A closing mark after a pair, at the end, left a run of no characters at the line's end, and the
    // line's width was that run's alone: a memo could not find the caret's place in it.
    const char* const texts[] = {")())", "a()b", "سلام () دنیا", "(()) x", "«»", "تابع f() [] {} را",
                                 "(a())"};
    for (const char* text : texts)
        for (const TParagraphBidi paragraph : {TParagraphBidi::LeftToRight, TParagraphBidi::RightToLeft}) {
            std::vector<int32_t> offsets, orders;
            std::vector<TBidi> bidis;
            std::vector<TRange> ranges;
            TDirectiveChars::SplitByDirection(U(text), paragraph, offsets, orders, bidis, ranges);
            for (size_t k = 0; k + 1 < offsets.size(); ++k)
                EXPECT_LT(offsets[k], offsets[k + 1]) << text << ": run " << k << " is empty";
            const auto layout =
                ZarvelTest::Lay(U(text), {.RightToLeft = paragraph == TParagraphBidi::RightToLeft});
            float sum = 0;
            const TGPULine& line = layout->Frame()[0];
            for (int32_t p = 0; p < line.Count(); ++p) sum += line.GetItemByVisualOrder(p).FImageRect.Width();
            EXPECT_FLOAT_EQ(line.FWidth, sum) << text;
        }
}
