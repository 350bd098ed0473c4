// The memo's find bar driven by keys as a person drives it: Ctrl+F, a query typed into the bar in one
// spelling finding words written in another, Return, F3 and Shift+F3 going round the matches, Escape
// closing the bar with the selection kept, the marks of the matches in view, and a long document whose
// search goes on after the key that asked for it.
#include "KeyScript.h"
#include "TestSupport.h"

#include "FMX.Forms.h"
#include "FMX.Memo.h"
#include "RTL.Memo.Style.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Zarvel;
using Editing::TLineMatch;
using FMX::TCaretPosition;
using ZarvelTest::U;

namespace {

constexpr float MemoX = 8, MemoY = 40;

// A right-to-left memo with room above it, the caret at the start.
struct TFindRig {
    explicit TFindRig(const Sys::string& Text) {
        Form.BiDiMode = FMX::TBiDiMode::bdRightToLeft;
        Form.SetSize(416, 300);
        Memo = Form.AddObject(std::make_unique<FMX::TMemo>());
        Memo->SetBounds({MemoX, MemoY, MemoX + 400, MemoY + 240});
        Presentation = dynamic_cast<TRTLStyledMemo*>(Memo->Presentation());
        EXPECT_NE(Presentation, nullptr);
        Memo->Model().TextSettings().SetHorzAlign(FMX::TTextAlign::Trailing);
        Memo->Model().SetCheckSpelling(false);
        Memo->SetText(Text);
        Memo->SetFocus();
        Presentation->SetCaretPosition({0, 0});
        Paint();
    }
    void Paint() { Form.PaintTo(Window); }
    void Keys(const std::string& Script) {
        ZarvelTool::ReplayKeyScript(Form, ZarvelTool::ParseKeyScript(Script), {MemoX, MemoY}, 8);
    }
    void Type(const Sys::string& Text) {
        ZarvelTool::TKeyStep step;
        step.Kind = ZarvelTool::TKeyStep::TKind::Type;
        step.Text = Text;
        ZarvelTool::ReplayKeyScript(Form, {step}, {MemoX, MemoY}, 8);
    }
    // The selection as a match.
    TLineMatch Selected() const {
        const TCaretPosition from = Presentation->GetSelBeg(), to = Presentation->GetSelEnd();
        EXPECT_EQ(from.Line, to.Line);
        return {from.Line, {from.Pos, to.Pos - from.Pos}};
    }

    FMX::TCommonCustomForm Form;
    FMX::TMemo* Memo = nullptr;
    TRTLStyledMemo* Presentation = nullptr;
    FMX::TBitmap Window{416, 300};
};

} // namespace

// A query typed on one keyboard finds the words another keyboard wrote, on whatever line they stand;
// the first match from the caret on is selected.
TEST(MemoFind, AQueryInOneSpellingFindsWordsInAnother) {
    const struct {
        const char* Why;
        const char* Query;
        std::vector<TLineMatch> Matches;
    } cases[] = {
        {"Arabic yeh finds Persian yeh", "ايران", {{1, {7, 5}}}},
        {"Arabic kaf finds Persian kaf", "كتاب", {{0, {0, 4}}, {3, {0, 4}}}},
        {"alef without hamza finds alef with hamza and madda", "اسلام امد", {{2, {0, 9}}}},
        {"heh finds heh with hamza", "خانه", {{4, {0, 4}}}},
        {"no harakat finds harakat", "محمد", {{5, {0, 8}}}},
        {"harakat find no harakat", "كِتاب", {{0, {0, 4}}, {3, {0, 4}}}},
        {"Persian digits find Latin and Arabic-Indic digits", "۱۴۰۳", {{6, {4, 4}}, {6, {11, 4}}}},
        {"no ZWNJ finds a ZWNJ and a space", "میروم", {{7, {0, 6}}, {7, {7, 6}}}},
        {"Latin in any case", "zarvel", {{1, {0, 6}}}},
        {"nothing found", "قلم", {}},
    };
    const Sys::string text = U("کتاب‌ها را بخوانید\n"
                               "Zarvel ایران\n"
                               "إسلام آمد\n"
                               "کتاب\n"
                               "خانۀ ما\n"
                               "مُحَمَّد\n"
                               "سال 1403 و ١٤٠٣\n"
                               "می‌روم می روم");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        TFindRig rig(text);
        rig.Keys("Ctrl+F");
        ASSERT_NE(rig.Presentation->FindBar(), nullptr);
        EXPECT_TRUE(rig.Presentation->FindBar()->IsFocused());
        rig.Type(U(c.Query));
        EXPECT_EQ(rig.Presentation->AllMatches(), c.Matches);
        if (c.Matches.empty())
            EXPECT_FALSE(rig.Presentation->CurrentMatch());
        else
            EXPECT_EQ(rig.Selected(), c.Matches.front());
    }
}

// Return and F3 go to the next match, Shift+F3 to the one before, round the ends either way; the
// memo's own F3 does the same once the bar is closed. Escape gives the memo its place and the focus
// back with the match still selected. A line edited afterwards is searched again.
TEST(MemoFind, NextAndPreviousGoRoundTheEnds) {
    TFindRig rig(U("یک کتاب\nدو\nسه كتاب و کتاب\nچهار"));
    rig.Presentation->SetCaretPosition({1, 0});
    rig.Keys("Ctrl+F");
    EXPECT_EQ(rig.Memo->BoundsRect().Top, MemoY + 28) << "the bar takes the top of the memo's place";
    rig.Type(U("کتاب"));
    const TLineMatch first{0, {3, 4}}, second{2, {3, 4}}, third{2, {10, 4}};
    const struct {
        const char* Keys;
        TLineMatch Selected;
    } steps[] = {
        {"", second},                        // the first from the caret on
        {"Return", third},    {"F3", first}, // round the end
        {"Shift+F3", third},                 // round the start
        {"Shift+F3", second}, {"Shift+Return", first},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Keys);
        if (*step.Keys) rig.Keys(step.Keys);
        EXPECT_EQ(rig.Selected(), step.Selected);
    }
    rig.Keys("Escape");
    EXPECT_EQ(rig.Presentation->FindBar(), nullptr);
    EXPECT_TRUE(rig.Memo->IsFocused());
    EXPECT_EQ(rig.Memo->BoundsRect().Top, MemoY);
    EXPECT_EQ(rig.Selected(), first);
    rig.Keys("F3");
    EXPECT_EQ(rig.Selected(), second);

    rig.Keys("Ctrl+End");
    rig.Type(U(" کتاب"));
    rig.Presentation->SetCaretPosition({3, 0});
    rig.Keys("F3");
    EXPECT_EQ(rig.Selected(), (TLineMatch{3, {5, 4}}));
}

// Every match in view is marked, the selected one painted as the selection; without the bar nothing
// is marked.
TEST(MemoFind, TheMatchesInViewAreMarked) {
    TFindRig rig(U("کتاب و کتاب"));
    rig.Keys("Ctrl+F");
    rig.Type(U("کتاب"));
    rig.Paint();
    // The share of the top row of a match's first letter in the marks' colour: no glyph fills it.
    const auto marked = [&](const TLineMatch& Match) {
        const auto boxes = rig.Presentation->LineObjects().GetRegionForRange(Match.Line, Match.Range.Pos, 1);
        EXPECT_FALSE(boxes.empty());
        const FMX::TPointF origin = rig.Memo->LocalToAbsolute(
            FMX::TPointF{rig.Presentation->ContentRect().Left, rig.Presentation->ContentRect().Top});
        const FMX::TRectF box = boxes.front();
        int inColour = 0, all = 0;
        for (int x = int(std::ceil(origin.X + box.Left)); x < int(origin.X + box.Right); ++x, ++all)
            inColour += rig.Window.Pixel(x, int(std::ceil(origin.Y + box.Top))) == 0xFFFFE08A;
        return all ? double(inColour) / all : 0.0;
    };
    const TLineMatch selected{0, {0, 4}}, other{0, {7, 4}};
    EXPECT_EQ(rig.Selected(), selected);
    EXPECT_GT(marked(other), 0.5);
    EXPECT_LT(marked(selected), 0.1);
    rig.Keys("Escape");
    rig.Paint();
    EXPECT_LT(marked(other), 0.1);
}

// In a long document the key that changes the query searches one slice of lines and lets typing go
// on; the timer searches the rest, and the match at the end is selected and scrolled into view.
TEST(MemoFind, ALongSearchGoesOnAfterTheKey) {
    constexpr int32_t Lines = 3 * TRTLStyledMemo::SearchSliceLines;
    Sys::string text;
    for (int32_t i = 0; i < Lines; ++i) text += i + 1 < Lines ? u"یک خط از متن\n" : u"کلمهٔ آخر";
    TFindRig rig(text);
    rig.Keys("Ctrl+F");
    rig.Type(U("كلمه"));
    EXPECT_TRUE(rig.Presentation->Searching());
    EXPECT_FALSE(rig.Presentation->CurrentMatch());
    const uint64_t deadline = FMX::TTimer::Now() + 10000;
    while (rig.Presentation->Searching() && FMX::TTimer::Now() < deadline) FMX::TTimer::AdvanceClock(1);
    EXPECT_FALSE(rig.Presentation->Searching()) << "the search did not end within 10 000 ticks";
    EXPECT_EQ(rig.Selected(), (TLineMatch{Lines - 1, {0, 5}}));
    const FMX::TRectF box = rig.Presentation->LineObjects().BoxOf(Lines - 1);
    EXPECT_GE(box.Top, 0);
    EXPECT_LE(box.Bottom, rig.Presentation->GetViewportSize().Height + 0.01f);
}
