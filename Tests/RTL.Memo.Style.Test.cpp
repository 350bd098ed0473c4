// The right-to-left memo driven as a person drives it, through a form, with the tool's key scripts:
// where the caret stands beside Persian, Latin and spaces, the exchanged arrows, selection bands
// across a direction boundary, undo with its merging rules, the automatic scroll on its timers, the
// line store's boxes and layouts, spelling marks, and properties over random edit scripts.
#include "KeyScript.h"
#include "TestSupport.h"

#include "FMX.Forms.h"
#include "FMX.Memo.h"
#include "RTL.Memo.Style.h"

#include <gtest/gtest.h>

#include <random>

using namespace Zarvel;
using FMX::TCaretPosition;
using FMX::TTextAlign;
using ZarvelTest::U;

namespace {

constexpr float MemoX = 8, MemoY = 8;

// A form with one memo, its lines set, the focus given to it and the caret at the start.
struct TMemoRig {
    explicit TMemoRig(const Sys::string& Text, TTextAlign Align = TTextAlign::Leading, bool RtlForm = false,
                      float Width = 300, float Height = 200) {
        Form.BiDiMode = RtlForm ? FMX::TBiDiMode::bdRightToLeft : FMX::TBiDiMode::bdLeftToRight;
        Form.SetSize(Width + 2 * MemoX, Height + 2 * MemoY);
        Memo = Form.AddObject(std::make_unique<FMX::TMemo>());
        Memo->SetBounds({MemoX, MemoY, MemoX + Width, MemoY + Height});
        Presentation = dynamic_cast<TRTLStyledMemo*>(Memo->Presentation());
        EXPECT_NE(Presentation, nullptr);
        Model().TextSettings().SetHorzAlign(Align);
        Memo->SetText(Text);
        Memo->SetFocus();
        Presentation->SetCaretPosition({0, 0});
        Paint();
    }
    FMX::TCustomMemoModel& Model() { return Memo->Model(); }
    void Paint() {
        FMX::TBitmap window(int(Form.Width()), int(Form.Height()));
        Form.PaintTo(window);
    }
    // With Window, the form paints into it only what it asks to be painted again.
    void Keys(const std::string& Script, FMX::TBitmap* Window = nullptr) {
        ZarvelTool::ReplayKeyScript(Form, ZarvelTool::ParseKeyScript(Script), {MemoX, MemoY}, 8, Window);
    }
    void Type(const Sys::string& Text) {
        ZarvelTool::TKeyStep step;
        step.Kind = ZarvelTool::TKeyStep::TKind::Type;
        step.Text = Text;
        ZarvelTool::ReplayKeyScript(Form, {step}, {MemoX, MemoY}, 8);
    }
    TCaretPosition Caret() const { return Presentation->CaretPosition(); }
    std::vector<Sys::string> Lines() {
        std::vector<Sys::string> lines;
        for (int32_t i = 0; i < Model().Lines().Count(); ++i) lines.push_back(Model().Lines()[i]);
        return lines;
    }
    // The caret's x in the viewport, where the line store's boxes are.
    float CaretX() { return Model().Caret().Pos.X - Presentation->ContentRect().Left; }
    FMX::TRectF Box(int32_t Line, int32_t Pos) {
        const auto region = Presentation->LineObjects().GetRegionForRange(Line, Pos, 1);
        EXPECT_FALSE(region.empty());
        return region.empty() ? FMX::TRectF{} : region.front();
    }

    FMX::TCommonCustomForm Form;
    FMX::TMemo* Memo = nullptr;
    TRTLStyledMemo* Presentation = nullptr;
};

} // namespace

// In a right-to-left memo the caret is drawn at the leading edge of the character it stands before:
// the right edge of a Persian letter, the left edge of a Latin one; a space takes the direction of
// the strong characters around it when they agree, and is right to left otherwise.
TEST(RTLStyledMemo, TheCaretStandsAtTheLeadingEdgeOfTheCharacterAfterIt) {
    struct TCase {
        const char* Name;
        const char* Line;
        int32_t Pos;
        bool RightEdge;
    } cases[] = {
        {"before a Persian letter", "سلام دنیا", 1, true},
        {"before a Latin letter", "سلام hello", 6, false},
        {"before a space between Persian words", "سلام دنیا", 4, true},
        {"before a space between Persian and Latin", "سلام hello", 4, true},
        {"before a space between Latin words", "سلام hello world", 10, false},
        {"before a space with no strong character before it", " hello", 0, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemoRig rig(U(c.Line), TTextAlign::Trailing, true);
        ASSERT_FALSE(rig.Presentation->IsBidiLeftToRight());
        rig.Presentation->SetCaretPosition({0, c.Pos});
        const FMX::TRectF box = rig.Box(0, c.Pos);
        EXPECT_NEAR(rig.CaretX(), c.RightEdge ? box.Right : box.Left, 0.01);
    }
}

TEST(RTLStyledMemo, TheCaretAtALineEndStandsAfterTheLastCharacter) {
    TMemoRig rtl(U("سلام"), TTextAlign::Trailing, true);
    rtl.Keys("End");
    EXPECT_NEAR(rtl.CaretX(), rtl.Box(0, 3).Left, 0.01);
    TMemoRig ltr(u"hello");
    ltr.Keys("End");
    EXPECT_NEAR(ltr.CaretX(), ltr.Box(0, 4).Right, 0.01);
}

// Left and Right move logically; in a trailing-aligned memo Left is forward, on any canvas and form.
TEST(RTLStyledMemo, ArrowsMoveLogicallyAndAreExchangedInATrailingMemo) {
    struct TCase {
        TTextAlign Align;
        bool RtlForm;
        const char* Keys;
        TCaretPosition Expected;
    } cases[] = {
        {TTextAlign::Trailing, true, "Left,Left", {0, 2}},
        {TTextAlign::Trailing, false, "Left,Left,Right", {0, 1}},
        {TTextAlign::Leading, false, "Right,Right", {0, 2}},
        {TTextAlign::Trailing, true, "End,Left", {1, 0}},
        // Down goes to the place under the caret: before the Persian word's first letter, at the
        // right end of its run, over the end of "hello".
        {TTextAlign::Leading, false, "Down,Left", {1, 4}},
        {TTextAlign::Trailing, true, "Ctrl+Left", {0, 5}},
        {TTextAlign::Leading, false, "Ctrl+End,Ctrl+Home,Ctrl+Right,Ctrl+Right", {0, 9}},
        {TTextAlign::Leading, false, "Ctrl+Right,Ctrl+Right,Ctrl+Right", {1, 0}},
        {TTextAlign::Leading, false, "Down,Home,Ctrl+Left", {0, 9}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Keys);
        TMemoRig rig(U("سلام دنیا\nhello"), c.Align, c.RtlForm);
        rig.Keys(c.Keys);
        EXPECT_EQ(rig.Caret(), c.Expected);
    }
}

TEST(RTLStyledMemo, ASurrogatePairIsOneStepAndOneDeletion) {
    TMemoRig rig(U("a😀b"));
    rig.Keys("Right,Right");
    EXPECT_EQ(rig.Caret(), (TCaretPosition{0, 3}));
    rig.Keys("Left");
    EXPECT_EQ(rig.Caret(), (TCaretPosition{0, 1}));
    rig.Keys("Delete");
    EXPECT_EQ(rig.Lines(), std::vector<Sys::string>{u"ab"});
    rig.Type(U("😀"));
    rig.Keys("Backspace");
    EXPECT_EQ(rig.Lines(), std::vector<Sys::string>{u"ab"});
}

// A lone surrogate is a unit of its own: Backspace after a lone low surrogate takes it and not the
// letter before it, and Delete before a lone high surrogate takes it and not the letter after it.
TEST(RTLStyledMemo, ALoneSurrogateIsOneStep) {
    TMemoRig rig(Sys::string(u"a\xDC00\xD800") + u"b");
    rig.Keys("Right,Right,Backspace");
    EXPECT_EQ(rig.Lines(), std::vector<Sys::string>{Sys::string(u"a\xD800") + u"b"});
    rig.Keys("Delete");
    EXPECT_EQ(rig.Lines(), std::vector<Sys::string>{u"ab"});
}

TEST(RTLStyledMemo, ASelectionAcrossADirectionBoundaryPaintsSeparateBands) {
    TMemoRig rig(U("سلام hello"), TTextAlign::Trailing, true);
    // The Persian word and the Latin one: in a right-to-left line they stand apart from each other.
    rig.Keys("Home,Shift+Left,Shift+Left,Shift+Left,Shift+Left,Shift+Left,Shift+Left,Shift+Left");
    const auto region = rig.Presentation->GetSelectionRegion();
    ASSERT_EQ(region.size(), 2u);
    EXPECT_TRUE(region[0].Right <= region[1].Left + 0.01 || region[1].Right <= region[0].Left + 0.01);
    EXPECT_EQ(rig.Model().SelStart(), 0);
    EXPECT_EQ(rig.Model().SelLength(), 7);
}

TEST(RTLStyledMemo, ShiftEndSelectsToTheLineEndAndEndEndsTheSelection) {
    TMemoRig rig(u"hello world\nsecond");
    rig.Keys("Right,Right,Shift+End");
    EXPECT_TRUE(rig.Presentation->Selected());
    EXPECT_EQ(rig.Presentation->GetSelBeg(), (TCaretPosition{0, 2}));
    EXPECT_EQ(rig.Presentation->GetSelEnd(), (TCaretPosition{0, 11}));
    EXPECT_EQ(rig.Model().SelectedText(), u"llo world");
    rig.Keys("End");
    EXPECT_FALSE(rig.Presentation->Selected());
    EXPECT_EQ(rig.Model().SelLength(), 0);
    EXPECT_EQ(rig.Model().SelStart(), 11);
    // Shift+Down across a line break counts the break.
    rig.Keys("Home,Shift+Down");
    EXPECT_EQ(rig.Model().SelLength(), 12);
}

// Undo: consecutive typing is one action, typing over a selection undoes with the selection's text,
// Backspaces merge, Deletes at one place do not, and undoing records nothing.
TEST(RTLStyledMemo, UndoFollowsTheMergingRules) {
    struct TCase {
        const char* Name;
        const char* Keys;
        const char* After;
        int Undos;
        const char* Undone;
    } cases[] = {
        {"typing a, b, c", "End,type:abc", "one twoabc", 1, "one two"},
        {"typing over a selected word", "Ctrl+Right,Shift+End,type:x", "one x", 1, "one two"},
        {"three Backspaces", "End,Backspace,Backspace,Backspace", "one ", 1, "one two"},
        {"three Deletes", "Delete,Delete,Delete", " two", 3, "one two"},
        {"a new line over a selection", "Right,Shift+Right,Return", "o\ne two", 1, "one two"},
        {"typing, a move, typing", "type:a,End,type:b", "aone twob", 2, "one two"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemoRig rig(u"one two");
        const Sys::string before = rig.Memo->Text();
        rig.Keys(c.Keys);
        EXPECT_EQ(rig.Memo->Text(), U(c.After));
        for (int i = 0; i < c.Undos; ++i) {
            EXPECT_GT(rig.Presentation->ActionStack().Count(), 0) << "undo " << i;
            rig.Keys("Ctrl+Z");
            if (i + 1 < c.Undos) {
                EXPECT_NE(rig.Memo->Text(), before) << "undo " << i;
            }
        }
        EXPECT_EQ(rig.Memo->Text(), U(c.Undone));
        EXPECT_EQ(rig.Presentation->ActionStack().Count(), 0);
    }
}

TEST(RTLStyledMemo, UndoInAReadOnlyMemoDoesNothingAndItsMenuItemIsOff) {
    TMemoRig rig(u"one two");
    rig.Keys("End,type:x");
    rig.Model().SetReadOnly(true);
    rig.Keys("Ctrl+Z,Backspace,type:y");
    EXPECT_EQ(rig.Memo->Text(), u"one twox");
    rig.Presentation->ShowContextMenu(rig.Memo->LocalToAbsolute({20, 10}));
    FMX::TPopupMenu* menu = rig.Presentation->MemoPopupMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->FindItem("undo")->Enabled());
    rig.Model().SetReadOnly(false);
    rig.Presentation->ShowContextMenu(rig.Memo->LocalToAbsolute({20, 10}));
    EXPECT_TRUE(menu->FindItem("undo")->Enabled());
    EXPECT_FALSE(menu->FindItem("cut")->Enabled());
    menu->FindItem("undo")->Click();
    EXPECT_EQ(rig.Memo->Text(), u"one two");
}

TEST(RTLStyledMemo, DraggingLeftOfTheContentScrollsBackOneUnitEvery100msAfterHalfASecond) {
    // A line longer than the view, scrolled to its end.
    TMemoRig rig(u"abcdefghijklmnopqrstuvwxyz0123456789", TTextAlign::Leading, false, 100, 60);
    rig.Keys("End");
    ASSERT_GT(rig.Presentation->GetViewportPosition().X, 0);
    rig.Keys("press:60:8,move:-20:8");
    // The pointer left of the content selects to the first character in view.
    const TCaretPosition start = rig.Caret();
    ASSERT_GT(start.Pos, 3);
    rig.Keys("wait:499");
    EXPECT_EQ(rig.Caret(), start);
    rig.Keys("wait:1");
    EXPECT_EQ(rig.Caret(), start);
    rig.Keys("wait:100");
    EXPECT_EQ(rig.Caret().Pos, start.Pos - 1);
    rig.Keys("wait:200");
    EXPECT_EQ(rig.Caret().Pos, start.Pos - 3);
    rig.Keys("wait:10000");
    EXPECT_EQ(rig.Caret().Pos, 0);
    EXPECT_EQ(rig.Presentation->GetViewportPosition().X, 0);
    EXPECT_TRUE(rig.Presentation->Selected());
    EXPECT_EQ(rig.Presentation->GetSelBeg(), (TCaretPosition{0, 0}));
    rig.Keys("release:-20:8");
    EXPECT_FALSE(rig.Presentation->StartAutoScrollTimer().Enabled());
    EXPECT_GT(rig.Model().SelLength(), 3);
}

TEST(RTLStyledMemo, RenderingWithMismatchedLineCountsIsAnError) {
    TMemoRig rig(u"one\ntwo");
    rig.Presentation->LineObjects().DeleteLine(1);
    try {
        rig.Presentation->LineObjects().RenderLayouts();
        FAIL() << "no error";
    } catch (const Sys::EInvalidOpException& e) {
        EXPECT_EQ(e.Message(), u"RenderLayouts(): Text lines are not matching rendering lines");
    }
}

// Right-aligned lines are laid out in a box reaching 2000 units left of the view, so that a long one
// can be scrolled; the view starts at its right end and follows the caret.
TEST(RTLStyledMemo, ARightAlignedLineLivesInTheWideBox) {
    TMemoRig rig(u"", TTextAlign::Trailing, true, 200, 100);
    EXPECT_TRUE(rig.Presentation->LineObjects().IsShifted());
    const Sys::string line = U("این یک سطر بلند فارسی است که از پهنای دید بیشتر است و باید پیمایش شود");
    rig.Type(line);
    const FMX::TRectF content = rig.Presentation->GetContentBounds();
    const float view = rig.Presentation->GetViewportSize().Width;
    EXPECT_NEAR(content.Right - 1, view + TRTLStyledMemo::TLines::ShiftWidth, 1.01);
    // The caret after the last character stands at the line's left end: the view went there.
    EXPECT_LT(rig.Presentation->GetViewportPosition().X, TRTLStyledMemo::TLines::ShiftWidth);
    EXPECT_GE(rig.CaretX(), 0);
    EXPECT_LE(rig.CaretX(), view);
    rig.Keys("Home");
    EXPECT_NEAR(rig.Presentation->GetViewportPosition().X + view, content.Right, 1.01);
    EXPECT_NEAR(rig.Presentation->LineObjects().BoxOf(0).Left, -rig.Presentation->GetViewportPosition().X,
                0.01);
    EXPECT_GE(rig.CaretX(), 0);
    EXPECT_LE(rig.CaretX(), view);
}

TEST(RTLStyledMemo, ACentredMemoWrapsItsLines) {
    TMemoRig rig(u"", TTextAlign::Center, false, 120, 100);
    EXPECT_TRUE(rig.Presentation->LineObjects().IsWordWrap());
    EXPECT_FALSE(rig.Presentation->LineObjects().IsShifted());
    rig.Type(u"one two three four five six seven eight nine ten");
    const auto& line = rig.Presentation->LineObjects().GetItem(0);
    EXPECT_GT(line.Size().Height, 2 * rig.Presentation->LineObjects().GetDefaultLineHeight() - 0.5);
}

TEST(RTLStyledMemo, OnlyTheLinesInViewKeepALayout) {
    Sys::string text;
    for (int i = 0; i < 2000; ++i)
        text += U("سطر شماره ") + Sys::string(1, char16_t(u'0' + i % 10)) + u" line\n";
    TMemoRig rig(text, TTextAlign::Trailing, true, 300, 200);
    const int32_t visible = int32_t(200 / rig.Presentation->GetLineHeight()) + 2;
    EXPECT_LE(rig.Presentation->LineObjects().LayoutCount(), visible);
    for (int i = 0; i < 20; ++i) rig.Keys("PageDown");
    EXPECT_GT(rig.Caret().Line, 100);
    EXPECT_LE(rig.Presentation->LineObjects().LayoutCount(), visible);
    // The caret's line shows.
    const FMX::TRectF box = rig.Presentation->LineObjects().BoxOf(rig.Caret().Line);
    EXPECT_GE(box.Top, -0.01);
    EXPECT_LE(box.Bottom, rig.Presentation->GetViewportSize().Height + 0.01);
    rig.Keys("Ctrl+End");
    EXPECT_EQ(rig.Caret().Line, 1999);
}

TEST(RTLStyledMemo, AnEmptyMemoAndADeferredDeletion) {
    TMemoRig rig(u"");
    EXPECT_EQ(rig.Caret(), (TCaretPosition{0, 0}));
    EXPECT_EQ(rig.Presentation->GetContentBounds().Height(), 0);
    rig.Keys("Backspace,Delete,Left,Up,Ctrl+Z");
    EXPECT_EQ(rig.Memo->Text(), u"");

    TMemoRig three(u"a\nb\nc");
    const float height = three.Presentation->GetContentBounds().Height();
    three.Memo->BeginUpdate();
    three.Model().Lines().Delete(1);
    EXPECT_EQ(three.Presentation->GetContentBounds().Height(), height);
    three.Memo->EndUpdate();
    EXPECT_LT(three.Presentation->GetContentBounds().Height(), height);
    EXPECT_EQ(three.Lines(), (std::vector<Sys::string>{u"a", u"c"}));
}

TEST(RTLStyledMemo, ClickingAndDraggingSelect) {
    TMemoRig rig(u"hello world\nsecond line");
    const float left = rig.Presentation->ContentRect().Left;
    const FMX::TRectF w = rig.Box(0, 6);
    rig.Keys("click:" + std::to_string(left + w.Left + 1) + ":8");
    EXPECT_EQ(rig.Caret(), (TCaretPosition{0, 6}));
    const float lineHeight = rig.Presentation->GetLineHeight();
    rig.Keys("shift-click:2:" + std::to_string(8 + lineHeight));
    EXPECT_EQ(rig.Model().SelectedText(), u"world\n");
    rig.Keys("dblclick:" + std::to_string(left + w.Left + 1) + ":8");
    EXPECT_EQ(rig.Model().SelectedText(), u"world");
}

TEST(RTLStyledMemo, TheClipboardCopiesCutsAndPastesAcrossLines) {
    TMemoRig rig(u"one\ntwo");
    rig.Keys("Shift+Down,Ctrl+C,Ctrl+End,Ctrl+V");
    EXPECT_EQ(rig.Lines(), (std::vector<Sys::string>{u"one", u"twoone", u""}));
    EXPECT_NE(rig.Memo->Text(), u"one\ntwo");
    rig.Keys("Ctrl+Z");
    EXPECT_EQ(rig.Memo->Text(), u"one\ntwo");
    rig.Keys("Ctrl+A,Ctrl+X");
    EXPECT_EQ(rig.Memo->Text(), u"");
    rig.Keys("Ctrl+Z");
    EXPECT_EQ(rig.Memo->Text(), u"one\ntwo");
}

TEST(RTLStyledMemo, MisspelledWordsAreMarkedAndFollowTheirLines) {
    std::shared_ptr<FMX::IFMXSpellCheckerService> spelling;
    ASSERT_TRUE(FMX::TPlatformServices::Current()->SupportsPlatformService(spelling))
        << "no spelling service: the dictionaries are missing";
    ASSERT_TRUE(spelling->CheckSpelling(u"wrold").has_value())
        << "the English dictionary takes a misspelled word";
    TMemoRig rig(u"hello wrold\nfine");
    rig.Model().SetCheckSpelling(true);
    ASSERT_EQ(rig.Presentation->SpellingWords().size(), 1u);
    EXPECT_EQ(rig.Presentation->SpellingWords()[0]->Position(), (TCaretPosition{0, 6}));
    rig.Keys("Return");
    EXPECT_EQ(rig.Presentation->SpellingWords()[0]->Position(), (TCaretPosition{1, 6}));
    rig.Paint();
    EXPECT_TRUE(rig.Presentation->SpellingWords()[0]->HasBounds());
    rig.Keys("End,Left");
    EXPECT_TRUE(rig.Presentation->IsCurrentWordWrong());
    const auto suggestions = rig.Presentation->GetListOfPrepositions();
    ASSERT_NE(std::find(suggestions.begin(), suggestions.end(), u"world"), suggestions.end());
    rig.Presentation->Spell(u"world");
    EXPECT_EQ(rig.Lines(), (std::vector<Sys::string>{u"", u"hello world", u"fine"}));
    EXPECT_TRUE(rig.Presentation->SpellingWords().empty());

    // Through lines put in, taken out and exchanged, every mark stays on a rejected word of its line,
    // in the order of lines.
    rig.Keys("Ctrl+Home,type:teh cat,Return,type:a dgo,Down,Down,End,type: wrold");
    rig.Model().Lines().Exchange(0, 3);
    rig.Keys("Ctrl+Home,Down,Delete,Ctrl+Z");
    const auto& words = rig.Presentation->SpellingWords();
    EXPECT_EQ(words.size(), 3u);
    for (size_t i = 0; i < words.size(); ++i) {
        const TCaretPosition at = words[i]->Position();
        if (i > 0) {
            EXPECT_LE(words[i - 1]->Position().Line, at.Line);
        }
        ASSERT_LT(at.Line, rig.Model().Lines().Count());
        const Sys::string line = rig.Model().Lines()[at.Line];
        ASSERT_LE(size_t(at.Pos + words[i]->Length()), line.size());
        EXPECT_TRUE(spelling->CheckSpelling(line.substr(size_t(at.Pos), size_t(words[i]->Length()))));
    }
}

// "Add to dictionary" over a misspelled word removes the marks of that word on every line, and the
// personal dictionary keeps it.
TEST(RTLStyledMemo, AWordAddedToTheDictionaryIsRightOnEveryLine) {
    const ZarvelTest::TPersonalDictionary personal;
    TMemoRig rig(u"zarvl here\nwrold\nand zarvl there");
    rig.Model().SetCheckSpelling(true);
    ASSERT_EQ(rig.Presentation->SpellingWords().size(), 3u);
    rig.Paint();
    const FMX::TRectF word = rig.Box(0, 1);
    ASSERT_TRUE(rig.Presentation->ShowContextMenu(
        rig.Memo->LocalToAbsolute({rig.Presentation->ContentRect().Left + word.Left + 1,
                                   rig.Presentation->ContentRect().Top + word.Top + 2})));
    FMX::TMenuItem* add = rig.Presentation->MemoPopupMenu()->FindItem("addtodictionary");
    ASSERT_NE(add, nullptr);
    add->Click();
    ASSERT_EQ(rig.Presentation->SpellingWords().size(), 1u);
    EXPECT_EQ(rig.Presentation->SpellingWords()[0]->Position(), (TCaretPosition{1, 0}));
    EXPECT_EQ(personal.Text(), "zarvl\n");
}

// Random edit scripts over mixed text: the store follows the model, the caret and selection stay in
// the text, and undoing every recorded action gives back the text exactly.
TEST(RTLStyledMemo, PropertiesOverRandomEditScripts) {
    // Marks stacked over tall letters and set below reach into the lines around: typed, deleted and
    // moved with their lines, they are painted again with what they touch.
    const char* steps[] = {"Left",        "Right",      "Up",         "Down",       "Home",
                           "End",         "Ctrl+Left",  "Ctrl+Right", "Shift+Left", "Shift+Right",
                           "Shift+End",   "Shift+Down", "Backspace",  "Delete",     "Ctrl+Backspace",
                           "Ctrl+Delete", "Return",     "PageDown",   "PageUp",     "type:ب",
                           "type:x",      "type:۱۲",    "type: ",     "type:😀",     "type:أُ",
                           "type:لَّ",      "type:ِ",      "type:إ",     "type:שָׁ",     "type:ְ"};
    const Sys::string original = U("سلام دنیا و hello world\nقیمت ۱۲۰ تومان (9%)\n\nMeeting «جلسه» at 10:30\n"
                                   "آمِن وَ أُمَّت\nשָׁלוֹם עוֹלָם\nإِلَى اللَّهِ");
    for (const TTextAlign align : {TTextAlign::Leading, TTextAlign::Trailing}) {
        std::mt19937 random(align == TTextAlign::Leading ? 7u : 11u);
        for (int script = 0; script < 12; ++script) {
            TMemoRig rig(original, align, align == TTextAlign::Trailing, 240, 60);
            // A window painting again only what the memo says changed shows what a full paint shows.
            FMX::TBitmap window(int(rig.Form.Width()), int(rig.Form.Height()));
            rig.Form.PaintTo(window);
            std::string trace;
            for (int n = 0; n < 30; ++n) {
                const std::string step = steps[random() % std::size(steps)];
                trace += step + ",";
                rig.Keys(step, &window);
                SCOPED_TRACE(trace);
                FMX::TBitmap full(window.Width(), window.Height());
                rig.Form.PaintTo(full);
                int differing = 0;
                for (int y = 0; y < full.Height(); ++y)
                    for (int x = 0; x < full.Width(); ++x)
                        differing += window.Pixel(x, y) != full.Pixel(x, y);
                ASSERT_EQ(differing, 0);
                FMX::TCustomMemoModel& model = rig.Model();
                ASSERT_EQ(rig.Presentation->LineObjects().GetCount(), model.Lines().Count());
                const TCaretPosition caret = rig.Caret();
                ASSERT_GE(caret.Line, 0);
                ASSERT_LT(caret.Line, std::max(1, model.Lines().Count()));
                if (model.Lines().Count() > 0) {
                    ASSERT_LE(caret.Pos, int32_t(model.Lines()[caret.Line].size()));
                }
                const int32_t length = int32_t(rig.Memo->Text().size());
                ASSERT_GE(std::min(model.SelStart(), model.SelStart() + model.SelLength()), 0);
                ASSERT_LE(std::max(model.SelStart(), model.SelStart() + model.SelLength()), length);
            }
            SCOPED_TRACE(trace);
            // Each undo takes one entry or more off the stack, so the recorded depth bounds the loop.
            for (auto depth = rig.Presentation->ActionStack().Count(); depth > 0;) {
                rig.Keys("Ctrl+Z");
                const auto after = rig.Presentation->ActionStack().Count();
                ASSERT_LT(after, depth) << "an undo took nothing off the stack";
                depth = after;
            }
            EXPECT_EQ(rig.Memo->Text(), original);
        }
    }
}

TEST(RTLStyledMemo, ANewFontMeasuresEveryLineAgain) {
    TMemoRig rig(u"one\ntwo\nthree");
    const float height = rig.Presentation->GetContentBounds().Height();
    const float caret = rig.Model().Caret().Size.Height;
    rig.Model().TextSettings().Font().SetSize(24);
    rig.Paint();
    EXPECT_GT(rig.Presentation->GetContentBounds().Height(), 1.5 * height);
    EXPECT_GT(rig.Model().Caret().Size.Height, 1.5 * caret);
    rig.Keys("Ctrl+End");
    EXPECT_NEAR(rig.Model().Caret().Pos.Y - rig.Presentation->ContentRect().Top,
                rig.Presentation->LineObjects().BoxOf(2).Top, 0.01);
}

// An input method's composition shows in the caret's line, drawn with the line's text around it, and
// leaves the text as it was when cancelled.
TEST(RTLStyledMemo, ACompositionShowsInTheCaretsLine) {
    TMemoRig rig(U("سلام\nدنیا"), TTextAlign::Trailing, true);
    rig.Keys("End");
    FMX::TTextService* service = rig.Presentation->GetTextService();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->Text(), U("سلام"));
    FMX::ITextInput& input = *rig.Presentation;
    service->SetMarkedText(U("خوب"), {}, 3);
    input.IMEStateUpdated();
    EXPECT_EQ(service->CombinedText(), U("سلامخوب"));
    rig.Paint();
    const FMX::TPointF below = input.GetTargetClausePointF();
    EXPECT_GT(below.Y, rig.Memo->LocalToAbsolute({0, 0}).Y);
    service->CancelMarkedText();
    input.IMEStateUpdated();
    rig.Paint();
    EXPECT_EQ(rig.Memo->Text(), U("سلام\nدنیا"));
}
