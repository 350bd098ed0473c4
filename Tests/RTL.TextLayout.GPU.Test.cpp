// The GPU layout's model and its unbroken frame: runs with their atoms and source units, splitting and
// deleting, a line's screen order, the direction of a text, paragraphs cut into shaped runs, and
// attribute ranges.
#include "RTL.TextLayout.GPU.h"

#include "LayoutTestSupport.h"
#include "TestSupport.h"

#include "System.Character.h"

#include <gtest/gtest.h>

using namespace Zarvel;
using namespace ZarvelTest;
using FMX::TTextAlign;

namespace {

std::unique_ptr<TGPURun> MakeRun(const Sys::string& Text, bool RightToLeft, int32_t Start = 0) {
    auto run = std::make_unique<TGPURun>();
    run->SetText(Text, Start, int32_t(Text.size()) - Start, RightToLeft);
    if (RightToLeft) run->PrepareComplexArabicCombinations();
    return run;
}

std::u32string AtomsOf(const TGPURun& Run) {
    return {Run.Atoms().begin(), Run.Atoms().end()};
}

// A line of runs given by their widths, with a screen order, the runs placed side by side.
std::unique_ptr<TGPULine> MakeLine(std::vector<float> Widths, std::vector<int32_t> Visual) {
    auto line = std::make_unique<TGPULine>();
    for (size_t i = 0; i < Widths.size(); ++i) {
        auto run = std::make_unique<TGPURun>();
        run->SetText(u"abcdefghij", int32_t(i), 1, false);
        line->Add(std::move(run));
    }
    line->SetVisualOrderList(Visual);
    float x = 0;
    for (int32_t p : Visual) {
        (*line)[p].FImageRect = {x, 0, x + Widths[size_t(p)], 10};
        x += Widths[size_t(p)];
    }
    return line;
}

std::vector<int32_t> StartsOnScreen(const TGPULine& Line) {
    std::vector<int32_t> starts;
    for (int32_t p = 0; p < Line.Count(); ++p) starts.push_back(Line.GetItemByVisualOrder(p).FStartIndex);
    return starts;
}

} // namespace

TEST(GPURun, AtomsStandForTheirSourceUnits) {
    // A surrogate pair is one atom of two units; lam-alef one atom of two letters; a lam-alef typed
    // as its presentation form one atom of one unit.
    const struct {
        const char16_t* Text;
        bool RightToLeft;
        std::u32string Atoms;
        std::vector<int32_t> Utf16OfAtom; // UCS4IndexToUTF16Index for 0..atoms
        std::vector<int32_t> AtomOfUtf16; // UTF16IndexToUCS4Index for 0..length
    } cases[] = {
        {u"ab", false, U"ab", {0, 1, 2}, {0, 1, 2}},
        {u"a\U0001F600b", false, U"a\U0001F600b", {0, 1, 3, 4}, {0, 1, 1, 2, 3}},
        {u"\u0644\u0627", true, U"\uFEFB", {0, 2}, {0, 0, 1}},
        {u"\u0628\u0644\u0627", true, U"\uFE91\uFEFC", {0, 1, 3}, {0, 1, 1, 2}},
        {u"\uFEFB\u0628", true, U"\uFEFB\uFE8F", {0, 1, 2}, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Sys::StringToUtf8(c.Text));
        const auto run = MakeRun(c.Text, c.RightToLeft);
        EXPECT_EQ(AtomsOf(*run), c.Atoms);
        EXPECT_EQ(run->FLength, int32_t(Sys::string(c.Text).size()));
        int32_t units = 0;
        for (int32_t i = 0; i < run->UCS4Length(); ++i) units += run->AtomUnits(i);
        EXPECT_EQ(units, run->FLength);
        std::vector<int32_t> utf16, atom;
        for (int32_t i = 0; i <= run->UCS4Length(); ++i) utf16.push_back(run->UCS4IndexToUTF16Index(i));
        for (int32_t u = 0; u <= run->FLength; ++u) atom.push_back(run->UTF16IndexToUCS4Index(u));
        EXPECT_EQ(utf16, c.Utf16OfAtom);
        EXPECT_EQ(atom, c.AtomOfUtf16);
        EXPECT_EQ(run->UCS4IndexToUTF16Index(-1), -1);
    }
}

TEST(GPURun, SplitsAndDeletesKeepUnitsAndFields) {
    // "ب" "لا" "😀" "c": atoms of 1, 2, 2 and 1 units.
    const Sys::string text = u"x\u0628\u0644\u0627\U0001F600c";
    auto run = MakeRun(text, true, 1);
    ASSERT_EQ(run->UCS4Length(), 4);
    run->SetColor(0xFF112233, false);
    run->FFont = std::make_shared<FMX::TFont>();
    auto tail = run->Split({2, run->UCS4IndexToUTF16Index(2)});
    EXPECT_EQ(run->FStartIndex, 1);
    EXPECT_EQ(run->FLength, 3);
    EXPECT_EQ(run->UCS4Length(), 2);
    EXPECT_EQ(tail->FStartIndex, 4);
    EXPECT_EQ(tail->FLength, 3);
    EXPECT_EQ(AtomsOf(*tail), U"\U0001F600c");
    EXPECT_TRUE(tail->FRightToLeft);
    EXPECT_EQ(tail->FColor, 0xFF112233u);
    EXPECT_FALSE(tail->FIsDefaultColor);
    EXPECT_EQ(tail->FFont, run->FFont);

    // The space at the split belongs to neither run.
    auto words = MakeRun(u"ab cd", false);
    auto second = words->SplitAndSkipSpace({2, 2});
    EXPECT_EQ(AtomsOf(*words), U"ab");
    EXPECT_EQ(words->FLength, 2);
    EXPECT_EQ(AtomsOf(*second), U"cd");
    EXPECT_EQ(second->FStartIndex, 3);
    EXPECT_EQ(second->FLength, 2);

    tail->DeleteTextFromStart(1); // the pair: two units
    EXPECT_EQ(tail->FStartIndex, 6);
    EXPECT_EQ(tail->FLength, 1);
    run->DeleteTextFromEnd(1); // the lam-alef: two units
    EXPECT_EQ(run->FLength, 1);
    EXPECT_EQ(run->UCS4Length(), 1);
    run->DeleteTextFromEnd(5); // more than there is
    EXPECT_EQ(run->FLength, 0);
    EXPECT_EQ(run->UCS4Length(), 0);
}

TEST(GPURun, ColoursTagsAndGlyphChecks) {
    TGPURun run;
    run.SetColor(0xFF0000FF, true);
    EXPECT_EQ(run.FColor, 0xFF0000FFu);
    run.SetColor(0xFFFF0000, false);
    run.SetColor(0xFF00FF00, true); // an attribute's colour stays
    EXPECT_EQ(run.FColor, 0xFFFF0000u);

    run.SetText(u"a\tb", 0, 3, false);
    EXPECT_FALSE(run.HasDrawTags());
    run.EnsureDrawTagsPresence();
    ASSERT_TRUE(run.HasDrawTags());
    EXPECT_EQ(run.DrawTag(1).TagType, TDrawTagRec::TTagType::None);
    try {
        run.DrawTag(1).TabAdvance();
        ADD_FAILURE() << "no exception";
    } catch (const Sys::Exception& e) {
        EXPECT_EQ(Sys::StringToUtf8(e.Message()), "Internal Error");
    }
    run.DrawTag(1) = TDrawTagRec::Create(12.5f);
    EXPECT_EQ(run.DrawTag(1).TabAdvance(), 12.5f);

    auto layout = NewLayout();
    TAtomDic& dic = layout->GetAtomDictionary(nullptr);
    EXPECT_ASSERTION(run.AddOrGetAtomGlyph(nullptr, -1, dic, layout->Font(), 1, false),
                     "AtomIndex must be greater than 0");
    EXPECT_ASSERTION(run.AddOrGetAtomGlyph(nullptr, 3, dic, layout->Font(), 1, false),
                     "AtomIndex=3, Count=3");
    EXPECT_GT(run.AddOrGetAtomGlyph(nullptr, 0, dic, layout->Font(), 1, false).Glyph->Advance(), 0);
}

TEST(GPULine, ScreenOrderFollowsInsertsAndDeletes) {
    // Logical runs 0 1 2 shown as 2 0 1.
    auto line = MakeLine({10, 20, 30}, {2, 0, 1});
    EXPECT_EQ(line->GetItemIndexByVisualOrderBidi(false, 0), 2);
    EXPECT_EQ(line->GetItemIndexByVisualOrderBidi(true, 0), 1);
    EXPECT_EQ(&line->VisualFirst(), &(*line)[2]);
    EXPECT_EQ(&line->VisualLast(), &(*line)[1]);
    EXPECT_EQ(line->FindVisualIndexOf(0), 1);
    EXPECT_EQ(line->FindVisualIndexOf(7), -1);

    auto run = std::make_unique<TGPURun>();
    run->FStartIndex = 9;
    line->Insert(std::move(run), 1, 0); // logical 1, leftmost on screen
    EXPECT_EQ(line->FVisualOrderList, (std::vector<int32_t>{1, 3, 0, 2}));
    auto last = std::make_unique<TGPURun>();
    line->Insert(std::move(last), 4, 17); // beyond the end: appended
    EXPECT_EQ(line->FVisualOrderList, (std::vector<int32_t>{1, 3, 0, 2, 4}));
    line->Delete(0);
    EXPECT_EQ(line->FVisualOrderList, (std::vector<int32_t>{0, 2, 1, 3}));
    line->DeleteByVisualOrderIndex(0);
    EXPECT_EQ(line->FVisualOrderList, (std::vector<int32_t>{1, 0, 2}));
    line->DeleteRange(0, 2);
    EXPECT_EQ(line->FVisualOrderList, (std::vector<int32_t>{0}));
}

TEST(GPULine, BreaksKeepScreenOrderAndStartAtZero) {
    // Runs of width 10, 20, 30 shown as 2 0 1: break inside run 0 after 0 atoms of its 1.
    {
        auto line = MakeLine({10, 20, 30}, {2, 0, 1});
        auto next = line->BreakLine((*line)[1], {0, 0}, false);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(line->Count(), 2);
        EXPECT_EQ(line->FVisualOrderList, (std::vector<int32_t>{0, 1})); // run 1 kept its empty head
        EXPECT_EQ(next->Count(), 2);
        // The second half of run 1 and run 2, in their screen order: run 2 was left of run 1.
        EXPECT_EQ(StartsOnScreen(*next), (std::vector<int32_t>{2, 1}));
        EXPECT_EQ(next->VisualFirst().FImageRect, (FMX::TRectF{0, 0, 30, 10}));
    }
    {
        // At the very end of the last run nothing breaks.
        auto line = MakeLine({10, 20}, {0, 1});
        EXPECT_EQ(line->BreakLine((*line)[1], {1, 1}, false), nullptr);
        EXPECT_EQ(line->SplitBeforeRun((*line)[0]), nullptr);
        auto next = line->SplitBeforeRun((*line)[1]);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(StartsOnScreen(*line), (std::vector<int32_t>{0}));
        EXPECT_EQ(StartsOnScreen(*next), (std::vector<int32_t>{1}));
        EXPECT_EQ(next->VisualFirst().FImageRect, (FMX::TRectF{0, 0, 20, 10}));
    }
    {
        auto line = MakeLine({10, 20}, {0, 1});
        line->RepositionFrom(1, 5);
        EXPECT_EQ(line->VisualLast().FImageRect, (FMX::TRectF{15, 0, 35, 10}));
        line->OffsetEachRunXPosition(-5);
        EXPECT_EQ(line->VisualFirst().FImageRect, (FMX::TRectF{-5, 0, 5, 10}));
        line->FWidth = 3;
        line->ResetSize();
        EXPECT_EQ(line->FWidth, 0);
        EXPECT_EQ(line->VisualFirst().FImageRect, (FMX::TRectF{}));
    }
}

TEST(TextLayoutNGRTL, DirectionOfTheText) {
    const struct {
        const char16_t* Text;
        TTextAlign Align;
        bool RightToLeft;
    } cases[] = {
        {u"", TTextAlign::Center, false},
        {u"123", TTextAlign::Center, true}, // digits alone: not a leading-aligned control
        {u"123", TTextAlign::Trailing, true},
        {u"123", TTextAlign::Leading, false},
        {u"1,000 - 2", TTextAlign::Center, true}, // a comma after digits belongs to the number
        {u"1,000", TTextAlign::Leading, false},
        {u"abc, سلام", TTextAlign::Center, false},
        {u"(سلام) abc", TTextAlign::Leading, true},
        {u"\u200Fabc", TTextAlign::Leading, true},
        {u"\u200Eسلام", TTextAlign::Leading, false},
        {u"?سلام", TTextAlign::Center, false},
        {u"12 \u06F1\u06F2", TTextAlign::Leading, true},
        {u"\uFEFB abc", TTextAlign::Leading, false}, // presentation forms do not decide
        {u"-- ...", TTextAlign::Center, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Sys::StringToUtf8(c.Text));
        TLayoutSettings settings;
        settings.Align = c.Align;
        EXPECT_EQ(Lay(c.Text, settings)->RightToLeft(), c.RightToLeft);
    }
    // A layout that is right-to-left stays so.
    auto layout = Lay(u"سلام");
    layout->SetText(u"abc");
    EXPECT_TRUE(layout->RightToLeft());
    layout->SetBidiSelectionType(TBidiSelectionType::btManual);
    layout->SetRightToLeft(false);
    EXPECT_FALSE(layout->RightToLeft());
    EXPECT_EQ(TRTLTextLayoutHelper::GetManualBidi(*layout), TBidiSelectionType::btManual);
}

TEST(TextLayoutNGRTL, FramesOfParagraphs) {
    const struct {
        const char16_t* Text;
        int RightToLeft;
        const char* Frame;
    } cases[] = {
        {u"", -1, ">"},
        {u"\n", -1, "> / >"},
        {u"abc\ndef", -1, "abc> / def>"},
        {u"abc\r\n\r\ndef\n", -1, "abc> / > / def> / >"},
        {u"abc سلام def", -1, "abc > سلام<  def>"},
        {u"سلام abc دنیا", -1, " دنیا< abc> سلام <"},
        {u"abc سلام def", 1, "def>  سلام < abc>"},
        {u"\u0633\u0644\u0627\u0645 123", -1, "123> سلام <"},
        // Latin words and numbers that the splitter leaves inside a right-to-left run still read left
        // to right.
        {u"سلام (abc)+def", -1, "def> +< (abc)> سلام <"},
        {u"سلام -12 است", -1, " است< 12> سلام -<"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Sys::StringToUtf8(c.Text));
        TLayoutSettings settings;
        settings.RightToLeft = c.RightToLeft;
        auto layout = Lay(c.Text, settings);
        EXPECT_EQ(Describe(*layout), c.Frame);
        const TGPUFrame& frame = layout->Frame();
        // Each line's runs cover its paragraph without overlap, in logical order.
        for (int32_t l = 0; l < frame.Count(); ++l)
            for (int32_t r = 1; r < frame[l].Count(); ++r)
                EXPECT_EQ(frame[l][r].FStartIndex, frame[l][r - 1].FStartIndex + frame[l][r - 1].FLength);
    }
}

TEST(TextLayoutNGRTL, ParagraphStartsAndEmptyRuns) {
    auto layout = Lay(u"ab\n\ncd\n");
    const TGPUFrame& frame = layout->Frame();
    // The splitter takes two line feeds as one break.
    ASSERT_EQ(frame.Count(), 3);
    EXPECT_EQ(frame[0].FStartIndex, 0);
    EXPECT_EQ(frame[1].FStartIndex, 2);
    EXPECT_EQ(frame[1][0].FStartIndex, 4);
    EXPECT_EQ(frame[2].FStartIndex, 6);
    EXPECT_EQ(frame[2][0].FStartIndex, 7); // the empty last paragraph stands at the end of the text
    EXPECT_EQ(frame[2][0].FLength, 0);
    EXPECT_EQ(frame[2][0].FColor, layout->Color());
}

TEST(TextLayoutNGRTL, DigitsQuotesAndShaping) {
    TSettingsGuard guard;
    using TDigits = TRTLGlobalSettings::TArabicDigitType;
    const struct {
        const char16_t* Text;
        TDigits Digits;
        bool Primes;
        // Each run's atoms in logical order, runs in logical order, joined by "|".
        std::u32string Atoms;
    } cases[] = {
        {u"abc 12", TDigits::ArabicDigitType1, false, U"abc 12"}, // a Latin word keeps its digits
        {u"12 abc", TDigits::ArabicDigitType2, false, U"12 abc"}, // nor do digits before one
        {u"12 - 3", TDigits::ArabicDigitType2, false, U"\u06F1\u06F2 - \u06F3"},
        {u"سلام 12", TDigits::ArabicDigitType1, false, U"\uFEB3\uFEFC\uFEE1 |\u0661\u0662"},
        {u"سلام 12", TDigits::Latin, false, U"\uFEB3\uFEFC\uFEE1 |12"},
        // Digits that stay inside a shaped right-to-left run take the Arabic forms too.
        // Brackets in a right-to-left run are mirrored.
        {u"(سلام 12)", TDigits::ArabicDigitType2, false, U")\uFEB3\uFEFC\uFEE1 |\u06F1\u06F2|("},
        {u"5\" abc", TDigits::Latin, true, U"5\u2033 abc"},
        // A quote that opens a right-to-left run after a number is a reversed double prime.
        {u"\u0637\u0648\u0644 5\"\u0627\u0633\u062A", TDigits::Latin, true,
         U"\uFEC3\uFEEE\uFEDD |5|\u2036\uFE8D\uFEB3\uFE96"},
        {u"\u0637\u0648\u0644 5\"\u0627\u0633\u062A", TDigits::Latin, false,
         U"\uFEC3\uFEEE\uFEDD |5|\"\uFE8D\uFEB3\uFE96"},
        {u"\u0637\u0648\u0644 5\" \u0627\u0633\u062A", TDigits::Latin, true,
         U"\uFEC3\uFEEE\uFEDD |5\u2033| \uFE8D\uFEB3\uFE96"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Sys::StringToUtf8(c.Text));
        TRTLGlobalSettings::ArabicDigitType = c.Digits;
        if (c.Primes)
            TRTLGlobalSettings::Options.Include(TRTLGlobalOption::ReplaceQuoteWithPrimeInMeasures);
        else
            TRTLGlobalSettings::Options.Exclude(TRTLGlobalOption::ReplaceQuoteWithPrimeInMeasures);
        auto layout = Lay(c.Text);
        std::u32string atoms;
        const TGPULine& line = layout->Frame()[0];
        for (int32_t r = 0; r < line.Count(); ++r) atoms += (r ? U"|" : U"") + AtomsOf(line[r]);
        EXPECT_EQ(atoms, c.Atoms);
    }
}

TEST(TextLayoutNGRTL, AttributeRanges) {
    const FMX::TAlphaColor red = 0xFFFF0000;
    const struct {
        const char16_t* Text;
        FMX::TTextRange Range;
        bool Selection;
        int RightToLeft;
        const char* Frame;
        // The source of every red run, in screen order of each line.
        const char* Red;
    } cases[] = {
        {u"abc def", {1, 2}, false, -1, "a> bc>  def>", "bc"},
        // Ending where the next run begins: nothing split at the end, no empty run.
        {u"abc سلام def", {0, 4}, false, -1, "abc > سلام<  def>", "abc "},
        {u"abc سلام def", {2, 5}, false, -1, "ab> c > م< سلا<  def>", "c |سلا"},
        // A selection colours what lies between its ends on screen. In a right-to-left layout "abc"
        // is the rightmost run; a selection from its "b" to the "ا" of "سلام" covers " سلا" and,
        // lying between them on screen, "a" as well.
        {u"abc سلام def", {1, 6}, true, 1, "def> م <  سلا< a> bc>", " سلا|a|bc"},
        {u"abc سلام def", {1, 6}, false, 1, "def> م <  سلا< a> bc>", " سلا|bc"},
        {u"abc\ndef\nghi", {2, 7}, false, -1, "ab> c> / def> / g> hi>", "c|def|g"},
        {u"abc\ndef", {3, 3}, false, -1, "abc> / de> f>", "de"}, // starts on the paragraph break
        {u"abc\ndef", {3, 1}, false, -1, "abc> / def>", ""},     // only the break: nothing
        {u"abc", {2, 99}, false, -1, "ab> c>", "c"},             // clipped to the text
        {u"abc", {-5, 6}, false, -1, "a> bc>", "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Sys::StringToUtf8(c.Text) + " " + std::to_string(c.Range.Pos));
        auto layout = NewLayout();
        layout->BeginUpdate();
        if (c.RightToLeft >= 0) {
            layout->SetBidiSelectionType(TBidiSelectionType::btManual);
            layout->SetRightToLeft(c.RightToLeft == 1);
        }
        layout->SetText(c.Text);
        layout->AddAttribute(std::make_unique<TTextAttributedRangeBidi>(
            c.Range, FMX::TTextAttribute{nullptr, red}, c.Selection));
        layout->EndUpdate();
        EXPECT_EQ(Describe(*layout), c.Frame);
        std::string coloured;
        const TGPUFrame& frame = layout->Frame();
        for (int32_t l = 0; l < frame.Count(); ++l)
            for (int32_t p = 0; p < frame[l].Count(); ++p) {
                const TGPURun& run = frame[l].GetItemByVisualOrder(p);
                if (run.FIsDefaultColor) continue;
                EXPECT_EQ(run.FColor, red);
                coloured += (coloured.empty() ? "" : "|") + Sys::StringToUtf8(SourceOf(*layout, run));
            }
        EXPECT_EQ(coloured, c.Red);
    }
}

TEST(TextLayoutNGRTL, AttributeFontsAreMergedIntoCopies) {
    auto big = std::make_shared<FMX::TFont>();
    big->SetSize(20);
    auto bold = std::make_shared<FMX::TFont>();
    bold->SetFamily(u"Noto Sans");
    bold->SetStyle({FMX::TFontStyle::fsBold});
    auto layout = NewLayout();
    layout->BeginUpdate();
    layout->SetText(u"abcdef");
    layout->AddAttribute({0, 4}, {big, 0xFF000001});
    layout->AddAttribute({2, 4}, {bold, 0xFF000002});
    layout->EndUpdate();
    const TGPULine& line = layout->Frame()[0];
    ASSERT_EQ(Describe(*layout), "ab> cd> ef>");
    EXPECT_EQ(line[0].FFont, big); // taken as it is
    EXPECT_EQ(line[2].FFont, bold);
    const FMX::TFont& merged = *line[1].FFont;
    EXPECT_EQ(merged.Family(), u"Noto Sans");
    EXPECT_EQ(merged.Size(), 12);
    EXPECT_TRUE(merged.Style().Contains(FMX::TFontStyle::fsBold));
    EXPECT_EQ(big->Family(), FMX::TFont::DefaultFamily); // the attribute's font is untouched
    EXPECT_EQ(line[1].FColor, 0xFF000002u);
    // Its own font's glyphs are measured in a dictionary of their own.
    EXPECT_NE(&layout->GetAtomDictionary(line[0].FFont.get()), &layout->GetAtomDictionary(nullptr));
    EXPECT_GT(line[0].GetWidth(), 1.5f * AtomsWidth(*layout, line[0]));
}

TEST(TextLayoutNGRTL, FontKeysTellFontsApart) {
    FMX::TFont a, b;
    a.SetFamily(u"DejaVu Sans");
    b.SetFamily(u"dejavu sans");
    EXPECT_EQ(FontKey(a, 1), FontKey(b, 1)); // families compare without regard to case
    b.SetStyle({FMX::TFontStyle::fsUnderline, FMX::TFontStyle::fsStrikeOut});
    EXPECT_EQ(FontKey(a, 1), FontKey(b, 1)); // underline and strike-out draw the same glyphs
    const auto differs = [&](auto Change, float Scale) {
        FMX::TFont c;
        c.SetFamily(u"DejaVu Sans");
        Change(c);
        return !(FontKey(c, Scale) == FontKey(a, 1));
    };
    EXPECT_TRUE(differs([](FMX::TFont& F) { F.SetSize(12.5f); }, 1));
    EXPECT_TRUE(differs([](FMX::TFont& F) { F.SetStyle({FMX::TFontStyle::fsBold}); }, 1));
    EXPECT_TRUE(differs([](FMX::TFont& F) { F.SetFamily(u"DejaVu Snas"); }, 1)); // same letters
    EXPECT_TRUE(differs([](FMX::TFont&) {}, 2));
    FMX::TFont c;
    c.SetFamily(u"DejaVu Sans");
    EXPECT_FALSE(FontKey(c, 1.5f) == FontKey(c, 2));
}

TEST(TextLayoutNGRTL, ANewFontMeasuresTheSameTextAgain) {
    // The layout keeps its font's glyph dictionary between passes; a new size must not reuse it.
    TTextLayoutNGRTL layout(TTextLayoutNGRTL::ClassRecord(), nullptr);
    layout.SetText(u"abc");
    const float small = layout.TextWidth();
    layout.Font().SetSize(24);
    EXPECT_NEAR(layout.TextWidth(), 2 * small, 0.05);
    layout.Font().SetStyle({FMX::TFontStyle::fsBold});
    EXPECT_GT(layout.TextWidth(), 2 * small + 0.5);
}
