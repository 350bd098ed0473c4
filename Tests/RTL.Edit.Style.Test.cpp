// The right-to-left styled edit driven as a person drives it, through a form, with the tool's key
// scripts: where the caret stands beside Persian, Latin, digits and spaces in both directions, the
// direction toggle and the swapped arrows, editing by characters, words and surrogate pairs, the
// clipboard, selection and its handles, scrolling, the mouse, the context menu with spelling
// suggestions, and password mode.
#include "CanvasTestSupport.h"
#include "KeyScript.h"
#include "TestSupport.h"

#include "FMX.Clipboard.h"
#include "FMX.Edit.h"
#include "FMX.Forms.h"
#include "RTL.Edit.Style.h"

#include <gtest/gtest.h>

using namespace Zarvel;
using FMX::TTextAlign;
using ZarvelTest::U;

namespace {

constexpr float EditX = 8, EditY = 8;

// A form with one edit, its text set and the focus given to it (which selects the text).
struct TEditRig {
    explicit TEditRig(const Sys::string& Text, TTextAlign Align = TTextAlign::Leading, float Width = 200) {
        Form.SetSize(Width + 2 * EditX, 22 + 2 * EditY);
        Edit = Form.AddObject(std::make_unique<FMX::TEdit>());
        Edit->SetBounds({EditX, EditY, EditX + Width, EditY + 22});
        Presentation = dynamic_cast<TRTLStyledEdit*>(Edit->Presentation());
        EXPECT_NE(Presentation, nullptr);
        Model().TextSettings().SetHorzAlign(Align);
        Edit->SetText(Text);
        Edit->SetFocus();
        Paint();
    }
    FMX::TCustomEditModel& Model() { return Edit->Model(); }
    // The form painted as its window paints it; the edit takes its direction from each paint.
    void Paint() {
        FMX::TBitmap window(int(Form.Width()), int(Form.Height()));
        Form.PaintTo(window);
    }
    void Keys(const std::string& Script) {
        ZarvelTool::ReplayKeyScript(Form, ZarvelTool::ParseKeyScript(Script), {EditX, EditY}, 11);
    }
    // Text typed unit by unit, commas included (a script would split at them).
    void Type(const Sys::string& Text) {
        ZarvelTool::TKeyStep step;
        step.Kind = ZarvelTool::TKeyStep::TKind::Type;
        step.Text = Text;
        ZarvelTool::ReplayKeyScript(Form, {step}, {EditX, EditY}, 11);
    }
    int32_t Caret() { return Model().CaretPosition(); }
    float CaretX() { return Model().Caret().Pos.X; }
    // The box of character Index of the text as the edit draws it, in the edit's coordinates: the
    // text from the first visible character laid out in the content's padded box, as the text service
    // draws it.
    FMX::TRectF Box(int32_t Index) {
        const Sys::string& all = Presentation->TextLayout().Text();
        const FMX::TControl* content = Presentation->FindStyleResource("content");
        const FMX::TRectF box = content->BoundsRect();
        const FMX::TBounds& padding = content->Padding();
        auto drawn = FMX::TTextLayoutManager::CreateDefaultTextLayout();
        drawn->BeginUpdate();
        drawn->Font().Assign(Model().TextSettings().Font());
        drawn->SetHorizontalAlign(Model().TextSettings().HorzAlign());
        drawn->SetVerticalAlign(Model().TextSettings().VertAlign());
        drawn->SetTopLeft({box.Left + padding.Left, box.Top + padding.Top});
        drawn->SetMaxSize(
            {box.Width() - padding.Left - padding.Right, box.Height() - padding.Top - padding.Bottom});
        drawn->SetRightToLeft(Presentation->FillTextFlags().Contains(FMX::TFillTextFlag::RightToLeft));
        drawn->SetText(all.substr(size_t(Presentation->FirstVisibleChar() - 1)));
        drawn->EndUpdate();
        const auto boxes = drawn->RegionForRange({Index - (Presentation->FirstVisibleChar() - 1), 1});
        EXPECT_FALSE(boxes.empty()) << "no box for character " << Index;
        return boxes.empty() ? FMX::TRectF{} : boxes.front();
    }

    FMX::TCommonCustomForm Form;
    FMX::TEdit* Edit = nullptr;
    TRTLStyledEdit* Presentation = nullptr;
};

std::shared_ptr<FMX::IFMXClipboardService> Clipboard() {
    std::shared_ptr<FMX::IFMXClipboardService> clipboard;
    EXPECT_TRUE(FMX::TPlatformServices::Current()->SupportsPlatformService(clipboard));
    return clipboard;
}

} // namespace

// Where the caret stands after a script: at an edge of one character's box.
TEST(RTLStyledEdit, TheCaretStandsAtTheEdgeItsNeighboursGiveIt) {
    struct TCase {
        const char* Text;
        TTextAlign Align;
        const char* Keys;
        int32_t Caret;
        int32_t Char; // whose box
        char Edge;    // 'L' or 'R'
    } cases[] = {
        // Persian only, right to left: after the last letter its left edge; after a trailing space
        // the space's left edge.
        {"سلام", TTextAlign::Trailing, "End", 4, 3, 'L'},
        {"سلام ", TTextAlign::Trailing, "End", 5, 4, 'L'},
        {"سلام دنیا", TTextAlign::Trailing, "Home,Left,Left", 2, 1, 'L'}, // Left moves forward here
        {"hello world", TTextAlign::Leading, "Home,Right,Right", 2, 1, 'R'},
        {"hello 123", TTextAlign::Leading, "End", 9, 8, 'R'},
        // After a Latin letter its right edge, after a Persian letter its left edge, whatever follows.
        {"سلام world", TTextAlign::Leading, "End", 10, 9, 'R'},
        {"abcسلام", TTextAlign::Leading, "Home,Right,Right,Right", 3, 2, 'R'},
        {"سلامabc", TTextAlign::Leading, "Home,Right,Right,Right,Right", 4, 3, 'L'},
        {"سلام world", TTextAlign::Trailing, "End", 10, 9, 'R'},
        {"قیمت 120 تومان", TTextAlign::Trailing, "Home,Left,Left,Left,Left,Left,Left,Left,Left", 8, 7, 'R'},
    };
    for (const TCase& c : cases) {
        TEditRig rig(U(c.Text), c.Align);
        rig.Keys(c.Keys);
        SCOPED_TRACE(std::string(c.Text) + " " + c.Keys);
        EXPECT_EQ(rig.Caret(), c.Caret);
        const FMX::TRectF box = rig.Box(c.Char);
        EXPECT_NEAR(rig.CaretX(), c.Edge == 'L' ? box.Left : box.Right, 0.01);
    }
}

TEST(RTLStyledEdit, ArrowsAreSwappedOnlyInARightToLeftEditOnTheGpuCanvas) {
    {
        TEditRig rtl(U("سلام"), TTextAlign::Trailing);
        EXPECT_TRUE(rtl.Presentation->FillTextFlags().Contains(FMX::TFillTextFlag::RightToLeft));
        rtl.Keys("Home,Left");
        EXPECT_EQ(rtl.Caret(), 1);
        rtl.Keys("Right");
        EXPECT_EQ(rtl.Caret(), 0);
        TEditRig ltr(U("abc"), TTextAlign::Leading);
        EXPECT_TRUE(ltr.Presentation->FillTextFlags().IsEmpty());
        ltr.Keys("Home,Right,Right,Left");
        EXPECT_EQ(ltr.Caret(), 1);
    }
    // The Direct2D canvas mirrors right-to-left text itself: no flag, no swap.
    ZarvelTest::TInstalled d2d(FMX::TCanvasKind::D2D);
    TEditRig rig(U("سلام"), TTextAlign::Trailing);
    EXPECT_TRUE(rig.Presentation->FillTextFlags().IsEmpty());
    EXPECT_FALSE(rig.Presentation->IsRightToLeft());
    rig.Keys("Home,Right");
    EXPECT_EQ(rig.Caret(), 1);
}

TEST(RTLStyledEdit, CtrlShiftTogglesTheDirectionAndDoesNothingElse) {
    TEditRig rig(u"abc", TTextAlign::Leading);
    rig.Keys("End");
    // Ctrl, then Shift while Ctrl is held.
    rig.Keys("Ctrl,Ctrl+Shift");
    EXPECT_TRUE(rig.Presentation->IsRightToLeft());
    EXPECT_EQ(rig.Model().TextSettings().HorzAlign(), TTextAlign::Trailing);
    rig.Paint(); // a paint keeps it: the alignment agrees
    EXPECT_TRUE(rig.Presentation->IsRightToLeft());
    EXPECT_EQ(rig.Caret(), 3);
    // Ctrl+Shift+Left toggles back instead of selecting a word.
    rig.Keys("Ctrl+Shift+Left");
    EXPECT_FALSE(rig.Presentation->IsRightToLeft());
    EXPECT_EQ(rig.Model().TextSettings().HorzAlign(), TTextAlign::Leading);
    EXPECT_EQ(rig.Caret(), 3);
    EXPECT_EQ(rig.Model().SelLength(), 0);
    EXPECT_EQ(rig.Model().Text(), u"abc");
}

TEST(RTLStyledEdit, AutomaticDirectionFollowsTheFirstStrongCharacter) {
    struct TCase {
        const char* Text;
        TTextAlign Align;
        FMX::TBiDiMode Form;
        TTextAlign Expected;
    } cases[] = {
        {"سلام world", TTextAlign::Leading, FMX::TBiDiMode::bdLeftToRight, TTextAlign::Trailing},
        {"hello سلام", TTextAlign::Trailing, FMX::TBiDiMode::bdLeftToRight, TTextAlign::Leading},
        {"سلام", TTextAlign::Center, FMX::TBiDiMode::bdLeftToRight, TTextAlign::Center},
        // Nothing strong: the form decides.
        {"123", TTextAlign::Leading, FMX::TBiDiMode::bdRightToLeft, TTextAlign::Trailing},
        {"123", TTextAlign::Trailing, FMX::TBiDiMode::bdLeftToRight, TTextAlign::Leading},
    };
    for (const TCase& c : cases) {
        TEditRig rig(u"", c.Align);
        rig.Form.BiDiMode = c.Form;
        rig.Presentation->SetAutoDirection(true);
        rig.Keys(std::string("type:") + c.Text);
        EXPECT_EQ(rig.Model().TextSettings().HorzAlign(), c.Expected) << c.Text;
    }
}

TEST(RTLStyledEdit, EditingByCharactersWordsAndSurrogatePairs) {
    struct TCase {
        const char* Text;
        const char* Keys;
        const char* Result;
        int32_t Caret;
    } cases[] = {
        {"hello world", "Home,Right,Right,Ctrl+Delete", "heworld", 2},
        {"hello world", "End,Ctrl+Backspace", "hello ", 6},
        {"سلام دنیا", "End,Ctrl+Backspace", "سلام ", 5},
        {"سلام دنیا", "Home,Ctrl+Delete", "دنیا", 0},
        {"hello world", "Home,Ctrl+Right,Ctrl+Right", "hello world", 11},
        {"hello world", "End,Ctrl+Left", "hello world", 6},
        {"a😀b", "Home,Right,Right", "a😀b", 3},
        {"a😀b", "End,Left,Backspace", "ab", 1},
        {"a😀b", "Home,Right,Delete", "ab", 1},
        {"😀", "End,Backspace", "", 0},
        {"ab", "End,type:😀", "ab😀", 4},
        {"abc", "type:x", "x", 1}, // the focus selected the text: typing replaces it
        {"abc", "End,Left,Shift+Home,Delete", "c", 0},
        {"abc", "End,Shift+Left,Shift+Left,type:ی", "aی", 2},
        {"abc", "End,Return", "abc", 3},
    };
    for (const TCase& c : cases) {
        TEditRig rig(U(c.Text));
        rig.Keys(c.Keys);
        EXPECT_EQ(rig.Model().Text(), U(c.Result)) << c.Text << " " << c.Keys;
        EXPECT_EQ(rig.Caret(), c.Caret) << c.Text << " " << c.Keys;
    }
}

TEST(RTLStyledEdit, TypingKeepsToTheModelsRules) {
    TEditRig filtered(u"");
    filtered.Model().SetFilterChar(u"0123456789۰۱۲۳۴۵۶۷۸۹");
    filtered.Keys("type:a1b۲");
    EXPECT_EQ(filtered.Model().Text(), U("1۲"));
    TEditRig limited(u"");
    limited.Model().SetMaxLength(3);
    limited.Keys("type:ab😀cd");
    EXPECT_EQ(limited.Model().Text(), u"abc"); // a pair that does not fit whole stays out
    TEditRig upper(u"");
    upper.Model().SetCharCase(FMX::TEditCharCase::ecUpperCase);
    upper.Keys("type:straße");
    EXPECT_EQ(upper.Model().Text(), u"STRASSE");
    TEditRig readOnly(u"abc");
    readOnly.Model().SetReadOnly(true);
    readOnly.Keys("End,Backspace,type:x,Ctrl+X");
    EXPECT_EQ(readOnly.Model().Text(), u"abc");
}

TEST(RTLStyledEdit, ReturnStaysVisibleAndEndsTheChange) {
    TEditRig rig(u"abc");
    int changes = 0;
    rig.Model().OnChange = [&](FMX::TEdit&) { ++changes; };
    rig.Keys("End,type:d");
    uint16_t key = FMX::vk::Return;
    char16_t character = 0;
    rig.Form.KeyDown(key, character, {});
    EXPECT_EQ(key, FMX::vk::Return);
    EXPECT_EQ(changes, 1);
    rig.Model().SetKillFocusByReturn(true);
    rig.Form.KeyDown(key, character, {});
    EXPECT_EQ(rig.Form.Focused(), nullptr);
    EXPECT_EQ(changes, 1);
}

TEST(RTLStyledEdit, TheClipboard) {
    auto clipboard = Clipboard();
    TEditRig rig(u"hello");
    rig.Keys("Ctrl+A,Ctrl+C,End,Ctrl+V");
    EXPECT_EQ(rig.Model().Text(), u"hellohello");
    rig.Keys("Home,Shift+End,Ctrl+X");
    EXPECT_EQ(rig.Model().Text(), u"");
    EXPECT_EQ(clipboard->GetClipboard(), u"hellohello");
    // One line: a pasted text ends at its first line break.
    clipboard->SetClipboard(u"ab\ncd");
    rig.Keys("Shift+Insert");
    EXPECT_EQ(rig.Model().Text(), u"ab");
    // A password never reaches the clipboard.
    TEditRig password(u"secret");
    password.Model().SetPassword(true);
    password.Keys("Ctrl+A,Ctrl+C,Ctrl+X");
    EXPECT_EQ(clipboard->GetClipboard(), u"ab\ncd");
    EXPECT_EQ(password.Model().Text(), u"secret");
}

TEST(RTLStyledEdit, ASelectionMadeRightwardsReversesTheBandAndTheHandles) {
    TEditRig rig(u"hello");
    rig.Keys("Home,Shift+Right,Shift+Right");
    EXPECT_EQ(rig.Model().SelStart(), 2);
    EXPECT_EQ(rig.Model().SelLength(), -2);
    EXPECT_EQ(rig.Presentation->GetSelection(), u"he");
    bool reversed = false;
    const FMX::TRectF band = rig.Presentation->GetSelRect(reversed);
    EXPECT_TRUE(reversed);
    EXPECT_GE(band.Left, band.Right);
    EXPECT_NEAR(band.Right, rig.Box(0).Left, 0.01);
    EXPECT_NEAR(band.Left, rig.Box(1).Right, 0.01);
    // The handles stand at the band's two ends, the left one on the left.
    FMX::TSelectionPoint* left = rig.Presentation->LeftSelectionPoint();
    FMX::TSelectionPoint* right = rig.Presentation->RightSelectionPoint();
    ASSERT_TRUE(left && right);
    EXPECT_TRUE(left->Visible() && right->Visible());
    EXPECT_NEAR(left->Position().X, band.Right, 0.01);
    EXPECT_NEAR(right->Position().X, band.Left, 0.01);
    EXPECT_TRUE(rig.Model().Caret().TemporarilyHidden);
    // In Latin text the logical end of any selection lies to the right; in Persian text to the left,
    // and the start handle (the "left" one) keeps its place at the start, on the right.
    rig.Keys("End,Shift+Left");
    EXPECT_EQ(rig.Model().SelLength(), 1);
    rig.Presentation->GetSelRect(reversed);
    EXPECT_TRUE(reversed);
    rig.Form.SetFocused(nullptr);
    EXPECT_FALSE(left->Visible() || right->Visible());
    TEditRig persian(U("سلام"), TTextAlign::Trailing);
    persian.Keys("Home,Shift+Left,Shift+Left");
    EXPECT_EQ(persian.Presentation->GetSelection(), U("سل"));
    const FMX::TRectF rtlBand = persian.Presentation->GetSelRect(reversed);
    EXPECT_FALSE(reversed);
    EXPECT_NEAR(persian.Presentation->LeftSelectionPoint()->Position().X, rtlBand.Left, 0.01);
    EXPECT_NEAR(persian.Presentation->RightSelectionPoint()->Position().X, rtlBand.Right, 0.01);
}

// Select all (on focus or by Ctrl+A) leaves the caret at the end: extending the selection moves that
// end and keeps the start, and the selection never reaches past the text.
TEST(RTLStyledEdit, ASelectionOfTheWholeTextExtendsFromItsStart) {
    const struct {
        const char* Keys; // after the focus has selected everything
        const char16_t* Selected;
    } cases[] = {
        {"Shift+Right", u"hello world"},
        {"Shift+Left", u"hello worl"},
        {"Shift+Left,Shift+Right,Shift+Right", u"hello world"},
        {"Shift+Home", u""},
        {"Ctrl+A,Shift+Left,Shift+Left", u"hello wor"},
        {"Shift+Left,Shift+End", u"hello world"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keys);
        TEditRig rig(u"hello world");
        rig.Keys(c.Keys);
        EXPECT_EQ(rig.Presentation->GetSelection(), c.Selected);
        const int32_t a = rig.Model().SelStart(), b = a + rig.Model().SelLength();
        EXPECT_GE(std::min(a, b), 0);
        EXPECT_LE(std::max(a, b), 11);
    }
    // A Shift-click after Select all runs from the start to the click.
    TEditRig rig(u"hello world");
    rig.Keys("shift-click:" + std::to_string(rig.Box(6).Left + 1));
    EXPECT_EQ(rig.Presentation->GetSelection(), u"hello ");
}

namespace {

// A centred edit on a small right-to-left form, focused, and the window the form paints into.
struct TEditWindow {
    FMX::TCommonCustomForm Form;
    FMX::TEdit* Edit = nullptr;
    FMX::TBitmap Window{120, 48}, Full{120, 48};

    TEditWindow(const Sys::string& Text, bool Password) {
        Form.BiDiMode = FMX::TBiDiMode::bdRightToLeft;
        Form.SetSize(120, 48);
        Edit = Form.AddObject(std::make_unique<FMX::TEdit>());
        Edit->SetBounds({4, 4, 116, 26});
        Edit->Model().TextSettings().SetHorzAlign(TTextAlign::Center);
        Edit->Model().SetPassword(Password);
        Edit->SetText(Text);
        Edit->SetFocus();
        Form.PaintTo(Window);
    }
    // The pixels in which the window differs from a full paint.
    int Differing() {
        Form.PaintTo(Full);
        int count = 0;
        for (int y = 0; y < Full.Height(); ++y)
            for (int x = 0; x < Full.Width(); ++x) count += Window.Pixel(x, y) != Full.Pixel(x, y);
        return count;
    }
};

} // namespace

// The selection's handles reach below the edit; a drag that moves them has the window paint them
// again where they were and where they go, as a full paint shows them.
TEST(RTLStyledEdit, MovedSelectionHandlesArePaintedAgain) {
    TEditWindow w(U("سلام دنیا و hello world"), true);
    FMX::TCommonCustomForm& form = w.Form;
    FMX::TEdit* edit = w.Edit;
    FMX::TBitmap& window = w.Window;
    const auto differing = [&] { return w.Differing(); };
    // Two compositions begun and given up (without them the handle is not where the press finds it).
    auto* presentation = dynamic_cast<TRTLStyledEdit*>(edit->Presentation());
    ASSERT_NE(presentation, nullptr);
    const std::pair<Sys::string, int32_t> compositions[] = {{U("سل\u202b"), 0}, {u"\u202b\t\ufefb", 1}};
    for (const auto& [marked, cursor] : compositions) {
        presentation->GetTextService()->SetMarkedText(marked, {}, cursor);
        presentation->IMEStateUpdated();
        form.PaintInvalid(window);
        presentation->GetTextService()->CancelMarkedText();
        presentation->IMEStateUpdated();
        form.PaintInvalid(window);
        EXPECT_EQ(differing(), 0);
    }
    // The end handle below the selected text dragged into it, the window painting what it is asked to
    // after each event.
    form.MouseDown(FMX::TMouseButton::mbLeft, {FMX::TShiftStateItem::ssLeft}, 36, 32);
    form.PaintInvalid(window);
    form.MouseMove({FMX::TShiftStateItem::ssLeft}, 30, 28);
    form.PaintInvalid(window);
    form.MouseMove({FMX::TShiftStateItem::ssLeft}, 24, 24);
    form.PaintInvalid(window);
    form.MouseUp(FMX::TMouseButton::mbLeft, {}, 24, 24);
    form.PaintInvalid(window);
    EXPECT_EQ(differing(), 0);
    EXPECT_NE(edit->Model().SelLength(), 0);
}

// Ctrl+Shift turns a centred edit's text the other way, and the next paint turns it back to the
// alignment's direction. That took place while painting, after the paint had read where the text
// starts (in a build that evaluates arguments from the left): the window showed the text scrolled
// otherwise than a full paint, and the repaint asked for was lost (found by the editors' fuzz target).
TEST(RTLStyledEdit, TurningTheDirectionPaintsLikeAFullPaint) {
    TEditWindow w(U("آمِن وَ أُمَّت\n😀x\u200cب"), false);
    const auto key = [&](uint16_t Key, char16_t Char, FMX::TShiftState Shift) {
        w.Form.KeyDown(Key, Char, Shift);
        w.Form.PaintInvalid(w.Window);
        w.Form.PaintTo(w.Full);
    };
    std::shared_ptr<FMX::IFMXClipboardService> clipboard;
    ASSERT_TRUE(FMX::TPlatformServices::Current()->SupportsPlatformService(clipboard));
    clipboard->SetClipboard(u"clip");
    key(uint16_t('C'), 0, {FMX::TShiftStateItem::ssCtrl});
    key(FMX::vk::Left, 0, {});
    key(FMX::vk::Insert, 0, {FMX::TShiftStateItem::ssShift});
    key(0, u'a', {});
    key(FMX::vk::Left, 0, {});
    key(FMX::vk::Insert, 0, {FMX::TShiftStateItem::ssShift});
    key(FMX::vk::Space, 0, {FMX::TShiftStateItem::ssShift, FMX::TShiftStateItem::ssCtrl});
    EXPECT_EQ(w.Differing(), 0);
}

TEST(RTLStyledEdit, ALongLineScrollsBothWays) {
    const struct {
        const char* Text;
        TTextAlign Align;
    } cases[] = {
        {"The quick brown fox jumps over the lazy dog", TTextAlign::Leading},
        {"این یک متن بلند فارسی است که در جعبه جا نمی‌شود",
         TTextAlign::Trailing},
        {"نسخهٔ 3.2 نرم‌افزار Zarvel در تاریخ 1403/01/15 منتشر شد",
         TTextAlign::Trailing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TEditRig rig(U(c.Text), c.Align, 120);
        const FMX::TRectF content = rig.Presentation->ContentRect();
        rig.Keys("End");
        EXPECT_GT(rig.Presentation->FirstVisibleChar(), 1);
        EXPECT_GE(rig.CaretX(), content.Left);
        EXPECT_LE(rig.CaretX(), content.Right);
        // Moving back inside the visible part leaves the scroll and puts the caret by its character.
        rig.Keys(c.Align == TTextAlign::Leading ? "Left,Left,Left" : "Right,Right,Right");
        const int32_t caret = rig.Caret();
        EXPECT_EQ(caret, int32_t(U(c.Text).size()) - 3);
        const FMX::TRectF after = rig.Box(caret);
        const FMX::TRectF before = rig.Box(caret - 1);
        EXPECT_TRUE(
            std::abs(rig.CaretX() - after.Left) < 0.01 || std::abs(rig.CaretX() - after.Right) < 0.01 ||
            std::abs(rig.CaretX() - before.Left) < 0.01 || std::abs(rig.CaretX() - before.Right) < 0.01)
            << rig.CaretX();
        rig.Keys("Home");
        EXPECT_EQ(rig.Presentation->FirstVisibleChar(), 1);
    }
}

TEST(RTLStyledEdit, TheMouse) {
    TEditRig rig(u"hello world");
    const FMX::TRectF w = rig.Box(6);
    const FMX::TRectF d = rig.Box(10);
    // A press left of a character's middle stands before it.
    rig.Keys("click:" + std::to_string(w.Left + 1));
    EXPECT_EQ(rig.Caret(), 6);
    EXPECT_EQ(rig.Model().SelLength(), 0);
    // With Shift the selection runs from where the caret was to the press.
    rig.Keys("shift-click:" + std::to_string(d.Right - 1));
    EXPECT_EQ(rig.Presentation->GetSelection(), u"world");
    rig.Keys("click:" + std::to_string(w.Left + 1) + ",shift-click:1");
    EXPECT_EQ(rig.Presentation->GetSelection(), u"hello ");
    rig.Keys("dblclick:" + std::to_string(w.Right));
    EXPECT_EQ(rig.Presentation->GetSelection(), u"world");
}

TEST(RTLStyledEdit, TheContextMenuWithSpellingSuggestions) {
    TEditRig rig(u"hello wrold");
    rig.Model().SetCheckSpelling(true);
    rig.Keys("End");
    Clipboard()->SetClipboard(u"");
    const FMX::TRectF word = rig.Box(8);
    ASSERT_TRUE(rig.Presentation->ShowContextMenu(rig.Edit->LocalToAbsolute({word.Left + 1, 11})));
    FMX::TPopupMenu* menu = rig.Presentation->EditPopupMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Shown());
    const auto enabled = [&](const char* Name) { return menu->FindItem(Name)->Enabled(); };
    EXPECT_FALSE(enabled("cut"));
    EXPECT_FALSE(enabled("copy"));
    EXPECT_FALSE(enabled("paste"));
    EXPECT_FALSE(enabled("delete"));
    EXPECT_TRUE(enabled("selectall"));
    EXPECT_EQ(menu->FindItem("cut")->Text, u"Cut");
    std::shared_ptr<FMX::IFMXSpellCheckerService> spelling;
    ASSERT_TRUE(FMX::TPlatformServices::Current()->SupportsPlatformService(spelling))
        << "no spelling service: the English dictionary is missing";
    EXPECT_FALSE(rig.Presentation->SpellingRegions().empty());
    // The suggestions come first, in bold, then the item that adds the word to the dictionary, then a
    // separator.
    FMX::TMenuItem* world = nullptr;
    size_t index = 0;
    for (; index < menu->Items().size() && menu->Items()[index]->IsBold; ++index)
        if (menu->Items()[index]->Text == u"world") world = menu->Items()[index].get();
    ASSERT_NE(world, nullptr);
    ASSERT_LT(index + 1, menu->Items().size());
    EXPECT_EQ(menu->Items()[index]->Text, u"Add to dictionary");
    EXPECT_TRUE(menu->Items()[index + 1]->IsSeparator());
    world->Click();
    EXPECT_EQ(rig.Model().Text(), u"hello world");
    EXPECT_TRUE(rig.Presentation->SpellingRegions().empty());
    // Opened again over a right word, the menu has no suggestions and the old ones are gone.
    Clipboard()->SetClipboard(u"x");
    rig.Keys("Home,Shift+End");
    rig.Presentation->ShowContextMenu(rig.Edit->LocalToAbsolute({rig.Box(1).Left, 11}));
    EXPECT_FALSE(menu->Items().front()->IsBold);
    EXPECT_TRUE(enabled("cut") && enabled("copy") && enabled("paste") && enabled("delete"));
    EXPECT_FALSE(enabled("selectall"));
}

TEST(RTLStyledEdit, PasswordModeMeasuresDots) {
    TEditRig rig(u"secret");
    rig.Model().SetPassword(true);
    rig.Keys("End");
    const float width = rig.Model().TextSettings().Font().Size() / 2;
    const float left = rig.Presentation->ContentRect().Left + 1;
    EXPECT_NEAR(rig.CaretX(), left + 6 * width, 0.01);
    rig.Keys("click:" + std::to_string(left + 2.5 * width));
    EXPECT_EQ(rig.Caret(), 2);
    FMX::TBitmap window(int(rig.Form.Width()), int(rig.Form.Height()));
    rig.Form.PaintTo(window);
    // Six dots and no letters: dark pixels on the text's middle line, only where the dots are.
    int dark = 0;
    const int y = int(EditY + 11);
    for (int x = int(EditX + left); x < int(EditX + left + 6 * width); ++x)
        if (FMX::TAlphaColorRec::R(window.Pixel(x, y)) < 128) ++dark;
    EXPECT_GE(dark, 6 * 3);
}

TEST(RTLStyledEdit, ThePromptShowsOnlyWhileTheTextIsEmpty) {
    TEditRig rig(u"");
    rig.Model().SetTextPrompt(U("جستجو"));
    auto* prompt = dynamic_cast<FMX::TText*>(rig.Presentation->FindStyleResource("prompt"));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->Text(), U("جستجو"));
    EXPECT_TRUE(prompt->Visible());
    rig.Keys("type:a");
    EXPECT_FALSE(prompt->Visible());
    rig.Keys("Backspace");
    EXPECT_TRUE(prompt->Visible());
}

// Properties over mixed lines as applications show them: typing gives the text; Home then Right
// visits every caret index once (a surrogate pair is one step); the caret stays in the content; Shift
// and Right n times selects n units. In both directions.
TEST(RTLStyledEdit, PropertiesOverMixedLines) {
    const char* lines[] = {
        "نسخه 2.5 از Zarvel آماده است.",
        "قیمت: ۱۲۰ هزار تومان (با 9% تخفیف)",
        "فایل report-2024.pdf را باز کنید 😀 و دوباره ذخیره کنید",
        "Meeting «جلسه» at 10:30, room B-12",
        "نام کاربری: ali.rezaei@example.com",
        "עברית and العربية and فارسی",
    };
    for (const TTextAlign align : {TTextAlign::Leading, TTextAlign::Trailing}) {
        for (const char* line : lines) {
            SCOPED_TRACE(std::string(line) + (align == TTextAlign::Trailing ? " trailing" : " leading"));
            const Sys::string text = U(line);
            TEditRig rig(u"", align, 160);
            rig.Type(text);
            EXPECT_EQ(rig.Model().Text(), text);
            const FMX::TRectF content = rig.Presentation->ContentRect();
            // Forward is Right in a left-to-right edit, Left in a right-to-left one.
            const std::string forward = align == TTextAlign::Trailing ? "Left" : "Right";
            rig.Keys("Home");
            std::vector<int32_t> visited{rig.Caret()};
            for (size_t i = 0; i < text.size() + 2; ++i) {
                rig.Keys(forward);
                if (rig.Caret() != visited.back()) visited.push_back(rig.Caret());
                EXPECT_GE(rig.CaretX(), content.Left - 0.01);
                EXPECT_LE(rig.CaretX(), content.Right + 0.01);
            }
            std::vector<int32_t> expected;
            for (int32_t i = 0; i <= int32_t(text.size()); ++i)
                if (i == 0 || i == int32_t(text.size()) ||
                    !(text[size_t(i)] >= 0xDC00 && text[size_t(i)] <= 0xDFFF))
                    expected.push_back(i);
            EXPECT_EQ(visited, expected);
            rig.Keys("Home");
            for (int n = 0; n < 5; ++n) rig.Keys("Shift+" + forward);
            EXPECT_EQ(std::abs(rig.Model().SelLength()), 5);
            EXPECT_EQ(rig.Presentation->GetSelection(), text.substr(0, 5));
        }
    }
}

// "Add to dictionary" over a misspelled word: its mark goes at once, the personal dictionary keeps it,
// and the other wrong word stays marked. Names and numbers are no words to mark.
TEST(RTLStyledEdit, AWordAddedToTheDictionaryIsRight) {
    const ZarvelTest::TPersonalDictionary personal;
    TEditRig rig(u"zarvl wrold report-2024.pdf", TTextAlign::Leading, 300);
    rig.Model().SetCheckSpelling(true);
    rig.Keys("End");
    ASSERT_EQ(rig.Presentation->SpellingRanges(), (std::vector<FMX::TTextRange>{{0, 5}, {6, 5}}));
    const FMX::TRectF word = rig.Box(1);
    ASSERT_TRUE(rig.Presentation->ShowContextMenu(rig.Edit->LocalToAbsolute({word.Left + 1, 11})));
    FMX::TMenuItem* add = rig.Presentation->EditPopupMenu()->FindItem("addtodictionary");
    ASSERT_NE(add, nullptr);
    add->Click();
    EXPECT_EQ(rig.Presentation->SpellingRanges(), (std::vector<FMX::TTextRange>{{6, 5}}));
    EXPECT_EQ(personal.Text(), "zarvl\n");
}

// Ctrl+Shift moves the text to the other side of the box, and its misspelled word's mark with it: the
// mark stayed where the word had been.
TEST(RTLStyledEdit, SpellingMarksFollowTheTextToTheOtherSide) {
    TEditRig rig(U("این کتابخانهه بزرگ است"), TTextAlign::Trailing, 300);
    rig.Model().SetCheckSpelling(true);
    ASSERT_EQ(rig.Presentation->SpellingRegions().size(), 1u) << "the Persian dictionary is missing";
    const float before = rig.Presentation->SpellingRegions().front().Left;
    rig.Keys("Ctrl+Shift+Space");
    rig.Paint();
    ASSERT_EQ(rig.Presentation->SpellingRegions().size(), 1u);
    // The text now starts at the box's left: about 300 - 130 pixels to the left of where it was.
    EXPECT_LT(rig.Presentation->SpellingRegions().front().Left, before - 100);
}

TEST(RTLStyledEdit, AMisspelledPersianWordIsMarkedAndCorrected) {
    std::shared_ptr<FMX::IFMXSpellCheckerService> spelling;
    ASSERT_TRUE(FMX::TPlatformServices::Current()->SupportsPlatformService(spelling))
        << "no spelling service: the dictionaries are missing";
    ASSERT_TRUE(spelling->CheckSpelling(U("کتابخانهه")).has_value())
        << "the Persian dictionary takes a misspelled word";
    TEditRig rig(U("این کتابخانهه بزرگ است"), TTextAlign::Trailing);
    rig.Model().SetCheckSpelling(true);
    rig.Keys("End");
    ASSERT_EQ(rig.Presentation->SpellingRegions().size(), 1u);
    const FMX::TRectF word = rig.Presentation->SpellingRegions().front();
    rig.Presentation->ShowContextMenu(rig.Edit->LocalToAbsolute({(word.Left + word.Right) / 2, 11}));
    FMX::TMenuItem* fix = nullptr;
    for (const auto& item : rig.Presentation->EditPopupMenu()->Items())
        if (item->IsBold && item->Text == U("کتابخانه")) fix = item.get();
    ASSERT_NE(fix, nullptr);
    fix->Click();
    EXPECT_EQ(rig.Model().Text(), U("این کتابخانه بزرگ است"));
    EXPECT_TRUE(rig.Presentation->SpellingRegions().empty());
}
