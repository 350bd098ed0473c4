// The combo edit and the search box on a form, driven by keys, the wheel and the pointer as a person
// drives them: choosing items with the arrows at the ends of the list, the drop-down and what Escape
// brings back, the wheel, Return on a combo that cannot change, the popup over the form, the list
// box's failure to be made; the search box's alignment in either form direction and its clear button.
#include "KeyScript.h"
#include "TestSupport.h"

#include "FMX.ComboEdit.h"
#include "FMX.Forms.h"
#include "FMX.SearchBox.h"
#include "RTL.ComboEdit.Style.h"
#include "RTL.SearchBox.Style.h"

#include <gtest/gtest.h>

using namespace Zarvel;
using FMX::TShiftStateItem;
using ZarvelTest::U;

namespace {

// Left and Top give the combo's and the search box's top-left on the form. They are also passed
// with 11 to every ReplayKeyScript call.
constexpr float Left = 8, Top = 8;

// Sets up a 240 × 200 form holding one 160 × 22 combo edit at (8, 8), together with its styled
// presentation. The combo ends up focused, so keys sent to the form reach it.
struct TComboRig {
    explicit TComboRig(std::vector<Sys::string> Items, int32_t Index = -1) {
        Form.SetSize(240, 200);
        Combo = Form.AddObject(std::make_unique<FMX::TComboEdit>());
        Combo->SetBounds({Left, Top, Left + 160, Top + 22});
        Presentation = dynamic_cast<TRTLStyledComboEdit*>(Combo->Presentation());
        EXPECT_NE(Presentation, nullptr);
        // The items are set before the index, so that a start index such as 2 refers to an item
        // that already exists.
        Combo->SetItems(std::move(Items));
        Combo->SetItemIndex(Index);
        Combo->SetFocus();
    }
    FMX::TComboEditModel& Model() { return Combo->Model(); }
    // Keys parses a comma-separated script such as "Alt+Down,Down" and replays each step on the
    // form.
    void Keys(const std::string& Script) {
        ZarvelTool::ReplayKeyScript(Form, ZarvelTool::ParseKeyScript(Script), {Left, Top}, 11);
    }
    // One key, with what is left of it after the form handled it.
    std::pair<uint16_t, char16_t> Key(uint16_t Key, FMX::TShiftState Shift = {}) {
        char16_t character = 0;
        Form.KeyDown(Key, character, Shift);
        return {Key, character};
    }
    // ListIndex is the drop-down list's own index. While an open list is browsed it can differ
    // from the model's ItemIndex.
    int32_t ListIndex() { return Presentation->ListBox().ItemIndex(); }

    FMX::TCommonCustomForm Form;
    FMX::TComboEdit* Combo = nullptr;
    TRTLStyledComboEdit* Presentation = nullptr;
};

// The middle item is a Persian word, so choosing index 1 also exercises right-to-left text.
const std::vector<Sys::string> Fruit = {u"apple", U("موز"), u"cherry"};

// Each case starts a fresh rig. With no item chosen, Up as well as Down goes to item 0. The arrows
// never move past either end, and the list stays closed throughout.
TEST(ComboEdit, ArrowKeysStopAtTheEndsAndStartFromNothingAtTheFirstItem) {
    struct TCase {
        const char* Name;
        int32_t Start;
        const char* Keys;
        int32_t Index;
    } cases[] = {
        {"Up on the first item stays", 0, "Up", 0},
        {"Down on the last item stays", 2, "Down", 2},
        {"Up from none goes to the first", -1, "Up", 0},
        {"Down from none goes to the first", -1, "Down", 0},
        {"Down, Down moves two", 0, "Down,Down", 2},
        {"Down past the end stays at the end", 1, "Down,Down,Down", 2},
    };
    for (const TCase& c : cases) {
        TComboRig rig(Fruit, c.Start);
        rig.Keys(c.Keys);
        EXPECT_EQ(rig.Model().ItemIndex(), c.Index) << c.Name;
        EXPECT_EQ(rig.Combo->Text(), Fruit[size_t(c.Index)]) << c.Name;
        EXPECT_FALSE(rig.Model().DroppedDown()) << c.Name;
    }
}

// The first Alt+Down is swallowed (key 0). It opens the list with the list index at the model's 0,
// and the form counts one open popup.
TEST(ComboEdit, AltDownOpensTheListAndOnAnOpenListMovesToTheNextItem) {
    TComboRig rig(Fruit, 0);
    const auto [key, character] = rig.Key(FMX::vk::Down, {TShiftStateItem::ssAlt});
    EXPECT_EQ(key, 0) << "Alt+Down is taken";
    EXPECT_TRUE(rig.Model().DroppedDown());
    EXPECT_TRUE(rig.Presentation->Popup().IsOpen());
    EXPECT_EQ(rig.ListIndex(), 0);
    EXPECT_EQ(rig.Form.OpenPopups().size(), 1u);
    // On the open list, Alt+Down only moves the list's index, to 1. Return then commits 1 to the
    // model and closes the popup.
    rig.Keys("Alt+Down");
    EXPECT_TRUE(rig.Model().DroppedDown()) << "the open list stays open";
    EXPECT_EQ(rig.ListIndex(), 1);
    EXPECT_EQ(rig.Model().ItemIndex(), 0) << "browsing the open list commits nothing";
    rig.Keys("Return");
    EXPECT_FALSE(rig.Model().DroppedDown());
    EXPECT_FALSE(rig.Presentation->Popup().IsOpen());
    EXPECT_TRUE(rig.Form.OpenPopups().empty());
    EXPECT_EQ(rig.Model().ItemIndex(), 1);
    EXPECT_EQ(rig.Combo->Text(), Fruit[1]);
}

// Escape brings back the state saved when the list opened, and leaves the key for the next
// handler. For example, a start of 2 followed by Down, Down stays at 2; after the list shrinks to
// one item, the saved 2 is past the end and becomes 0.
TEST(ComboEdit, EscapeAfterBrowsingRestoresTheSavedStateAndIsNotConsumed) {
    struct TCase {
        const char* Name;
        int32_t Start;
        Sys::string Text; // typed over the selection before the list opens, when not empty
        bool ShrinkList;  // the list loses its items from the saved index on while open
        int32_t Index;    // after Escape
        Sys::string ExpectedText;
    } cases[] = {
        {"the saved index comes back", 1, u"", false, 1, Fruit[1]},
        {"a saved index past the shrunk list's end is its last item", 2, u"", true, 0, Fruit[0]},
        {"nothing chosen: none, with the typed text", -1, u"kiwi", false, -1, u"kiwi"},
    };
    for (const TCase& c : cases) {
        TComboRig rig(Fruit, c.Start);
        // Typed text is replayed as one hand-built Type step, before the list opens.
        if (!c.Text.empty()) {
            ZarvelTool::TKeyStep step;
            step.Kind = ZarvelTool::TKeyStep::TKind::Type;
            step.Text = c.Text;
            ZarvelTool::ReplayKeyScript(rig.Form, {step}, {Left, Top}, 11);
        }
        rig.Keys("Alt+Down,Down,Down");
        ASSERT_TRUE(rig.Model().DroppedDown()) << c.Name;
        // The items are replaced while the list is open, so the saved index no longer fits.
        if (c.ShrinkList) rig.Combo->SetItems({Fruit[0]});
        const auto [key, character] = rig.Key(FMX::vk::Escape);
        EXPECT_EQ(key, FMX::vk::Escape) << c.Name << ": Escape goes on to whoever handles it next";
        EXPECT_FALSE(rig.Model().DroppedDown()) << c.Name;
        EXPECT_EQ(rig.Model().ItemIndex(), c.Index) << c.Name;
        EXPECT_EQ(rig.Combo->Text(), c.ExpectedText) << c.Name;
    }
}

// RestoreState is called directly after the list is emptied. The saved index 2 becomes -1, but the
// saved text "cherry" comes back.
TEST(ComboEdit, ASavedIndexThatNoLongerExistsInAnEmptiedListIsNoneWithTheSavedText) {
    TComboRig rig(Fruit, 2);
    rig.Keys("Alt+Down,Up");
    rig.Combo->SetItems({});
    rig.Presentation->RestoreState();
    EXPECT_EQ(rig.Model().ItemIndex(), -1);
    EXPECT_EQ(rig.Combo->Text(), Fruit[2]);
}

// A delta of 0 or any positive delta moves to the previous item, and a negative delta moves to the
// next. The wheel is marked handled even on an empty combo. For example, a start of 2 with delta 0
// gives 1, and none with delta 120 gives 0.
TEST(ComboEdit, TheWheelMovesUpForZeroAndPositiveDeltasAndIsAlwaysHandled) {
    struct TCase {
        const char* Name;
        std::vector<Sys::string> Items;
        int32_t Start;
        int32_t Delta;
        int32_t Index;
    } cases[] = {
        {"delta 0 is the previous item", Fruit, 2, 0, 1},
        {"away from the user is the previous item", Fruit, 1, 120, 0},
        {"towards the user is the next item", Fruit, 1, -120, 2},
        {"up from none is the first", Fruit, -1, 120, 0},
        {"at the end it stays", Fruit, 2, -120, 2},
        {"an empty combo keeps none", {}, -1, -120, -1},
    };
    for (const TCase& c : cases) {
        TComboRig rig(c.Items, c.Start);
        bool handled = false;
        rig.Presentation->MouseWheel({}, c.Delta, handled);
        EXPECT_TRUE(handled) << c.Name;
        EXPECT_EQ(rig.Model().ItemIndex(), c.Index) << c.Name;
    }
    // Through the form, over the combo.
    TComboRig rig(Fruit, 0);
    // The point (28, 18) falls inside the combo's rectangle, which runs from (8, 8) to (168, 30).
    // A delta of -120 there moves the index from 0 to 1.
    rig.Form.MouseWheel({}, -120, Left + 20, Top + 10);
    EXPECT_EQ(rig.Model().ItemIndex(), 1);
}

// On a read-only combo, Return is swallowed with no modifiers or with Alt alone, and passed on
// whenever Ctrl is held. On an empty combo it is swallowed with no modifiers and passed on with
// Shift. The index never changes.
TEST(ComboEdit, ReturnIsSwallowedWhenThereIsNothingToChooseUnlessCtrlIsHeld) {
    struct TCase {
        const char* Name;
        std::vector<Sys::string> Items;
        bool ReadOnly;
        FMX::TShiftState Shift;
        bool Swallowed;
    } cases[] = {
        {"read-only, no modifiers", Fruit, true, {}, true},
        {"read-only, Alt", Fruit, true, {TShiftStateItem::ssAlt}, true},
        {"read-only, Ctrl", Fruit, true, {TShiftStateItem::ssCtrl}, false},
        {"read-only, Alt+Ctrl", Fruit, true, {TShiftStateItem::ssAlt, TShiftStateItem::ssCtrl}, false},
        {"empty, no modifiers", {}, false, {}, true},
        {"empty, Shift", {}, false, {TShiftStateItem::ssShift}, false},
    };
    for (const TCase& c : cases) {
        // The rig starts at item 1 when there are items, and at none otherwise.
        TComboRig rig(c.Items, c.Items.empty() ? -1 : 1);
        rig.Combo->SetReadOnly(c.ReadOnly);
        const auto [key, character] = rig.Key(FMX::vk::Return, c.Shift);
        EXPECT_EQ(key == 0, c.Swallowed) << c.Name;
        EXPECT_EQ(rig.Model().ItemIndex(), c.Items.empty() ? -1 : 1) << c.Name;
    }
}

// A disabled combo leaves Down untaken and keeps index 0.
TEST(ComboEdit, ADisabledComboDoesNotChooseByKeys) {
    TComboRig rig(Fruit, 0);
    rig.Combo->SetEnabled(false);
    // The form sends no keys to a disabled control; its presentation is asked directly.
    uint16_t key = FMX::vk::Down;
    char16_t character = 0;
    rig.Presentation->KeyDown(key, character, {});
    EXPECT_EQ(rig.Model().ItemIndex(), 0);
    EXPECT_EQ(key, FMX::vk::Down) << "not taken";
}

// On an empty list, DropDown only toggles the DroppedDown flag and never opens the popup. A second
// call clears the flag.
TEST(ComboEdit, DropDownOnAnEmptyListSetsTheFlagOnlyAndTheNextClearsIt) {
    TComboRig rig({});
    rig.Combo->DropDown();
    EXPECT_TRUE(rig.Model().DroppedDown());
    EXPECT_FALSE(rig.Presentation->Popup().IsOpen());
    rig.Combo->DropDown();
    EXPECT_FALSE(rig.Model().DroppedDown());
}

// Clicking the arrow opens the popup at (8, 30), the combo's bottom-left corner, at the combo's
// width of 160.
TEST(ComboEdit, ThePopupListsTheItemsUnderTheComboAndAClickChoosesOne) {
    TComboRig rig(Fruit, -1);
    // A press on the arrow opens the list; its popup lies over the form under the combo.
    FMX::TControl* arrow = rig.Presentation->ArrowButton();
    ASSERT_NE(arrow, nullptr);
    const FMX::TPointF a = arrow->LocalToAbsolute({arrow->Width() / 2, arrow->Height() / 2});
    EXPECT_EQ(rig.Form.ControlAtPoint(a), arrow);
    rig.Form.MouseDown(FMX::TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, a.X, a.Y);
    rig.Form.MouseUp(FMX::TMouseButton::mbLeft, {}, a.X, a.Y);
    FMX::TPopup& popup = rig.Presentation->Popup();
    ASSERT_TRUE(popup.IsOpen());
    // The arrow press does not leave the combo in the pressed state.
    EXPECT_FALSE(rig.Combo->Pressed()) << "the pressed state is restored";
    const FMX::TPointF p = popup.LocalToAbsolute({});
    EXPECT_FLOAT_EQ(p.X, Left);
    EXPECT_FLOAT_EQ(p.Y, Top + 22);
    EXPECT_FLOAT_EQ(popup.Width(), 160);
    TComboEditListBox& list = rig.Presentation->ListBox();
    ASSERT_EQ(list.Count(), 3);
    const float rowHeight = list.ListItems(0)->Height();
    EXPECT_GT(rowHeight, 0);
    // The frame, the list's border and three rows.
    EXPECT_FLOAT_EQ(popup.Height(), 1 + 3 * rowHeight + list.BorderHeight() + 1);
    // The pointer over the second row selects it; a release there chooses it and closes the list.
    const FMX::TPointF row = list.ListItems(1)->LocalToAbsolute({10, rowHeight / 2});
    // ControlAtPoint finding the list shows the popup lies over the form.
    EXPECT_EQ(rig.Form.ControlAtPoint(row), &list) << "the popup is over the form";
    // Hovering alone moves the list's index to 1. The press and release there then commit 1 to the
    // model and close the popup.
    rig.Form.MouseMove({}, row.X, row.Y);
    EXPECT_EQ(list.ItemIndex(), 1);
    rig.Form.MouseDown(FMX::TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, row.X, row.Y);
    rig.Form.MouseUp(FMX::TMouseButton::mbLeft, {}, row.X, row.Y);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_FALSE(rig.Model().DroppedDown());
    EXPECT_EQ(rig.Model().ItemIndex(), 1);
    EXPECT_EQ(rig.Combo->Text(), Fruit[1]);
    EXPECT_TRUE(rig.Combo->IsFocused()) << "the combo kept the focus while its list had the keys";
}

// There are five ways to close the list: 0 disables the combo, 1 hides it, 2 takes the focus away,
// 3 presses at (230, 190), outside both the combo and its popup, and 4 removes the combo from the
// form. Each way closes the list and keeps index 0.
TEST(ComboEdit, ThePopupClosesWhenTheComboIsDisabledHiddenLeftOrTakenOffTheFormAndAPressOutsideOnlyClosesIt) {
    for (int way = 0; way < 5; ++way) {
        // Declared first, so that a combo taken off the form outlives the form.
        std::unique_ptr<FMX::TControl> kept;
        TComboRig rig(Fruit, 0);
        rig.Keys("Alt+Down");
        ASSERT_TRUE(rig.Presentation->Popup().IsOpen());
        if (way == 0) rig.Combo->SetEnabled(false);
        if (way == 1) rig.Combo->SetVisible(false);
        if (way == 2) rig.Form.SetFocused(nullptr);
        if (way == 3) rig.Form.MouseDown(FMX::TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, 230, 190);
        // Taken off the form and kept: its popup must not point to the form any more.
        if (way == 4) kept = rig.Form.RemoveObject(*rig.Combo);
        EXPECT_TRUE(rig.Form.OpenPopups().empty()) << way;
        EXPECT_FALSE(rig.Presentation->Popup().IsOpen()) << way;
        EXPECT_FALSE(rig.Model().DroppedDown()) << way;
        EXPECT_EQ(rig.Model().ItemIndex(), 0) << way;
    }
}

TEST(ComboEdit, StringsGivenToTheListBoxReachTheModel) {
    TComboRig rig({u"one"});
    // A string added through the list box shows up in the model's items, and the list then holds
    // two.
    rig.Presentation->ListBox().AddString(u"two");
    EXPECT_EQ(rig.Combo->Items(), (std::vector<Sys::string>{u"one", u"two"}));
    EXPECT_EQ(rig.Presentation->ListBox().Count(), 2);
}

// The subclass uses the base constructor that does not create the drop-down, then calls
// CreateDropDown itself. A virtual call made inside the base constructor would reach the base's
// CreateListBox, so only a call from this body reaches the null-returning override.
class TNoListBoxCombo : public TRTLStyledComboEdit {
public:
    TNoListBoxCombo(FMX::TDataModel& Model, FMX::TPresentedControl& Control)
        : TRTLStyledComboEdit(Model, Control, TDeferDropDown{}) {
        CreateDropDown();
    }

protected:
    // Returning null makes construction throw EArgumentNilException, carrying the message the test
    // checks.
    std::unique_ptr<TComboEditListBox> CreateListBox() override { return nullptr; }
};

// Registers the failing class under TComboEdit's styled presentation name, then registers the
// library's class again, so that later combos get TRTLStyledComboEdit.
TEST(ComboEdit, AListBoxThatIsNotMadeFailsTheConstructionWithItsError) {
    const std::string name =
        FMX::TPresentationProxyFactory::PresentationName("TComboEdit", FMX::TControlType::Styled);
    FMX::TPresentationProxyFactory::Register(name,
                                             FMX::TPresentationClass::Of<TNoListBoxCombo>("TNoListBoxCombo"));
    try {
        FMX::TComboEdit combo;
        ADD_FAILURE() << "no error";
    } catch (const Sys::EArgumentNilException& e) {
        EXPECT_EQ(e.Message(), u"Result of CreateListBox cannot be nil");
    }
    FMX::TPresentationProxyFactory::Register(name, TRTLStyledComboEdit::PresentationClass());
    FMX::TComboEdit combo;
    EXPECT_NE(dynamic_cast<TRTLStyledComboEdit*>(combo.Presentation()), nullptr);
}

// ---- The search box

struct TSearchRig {
    // The form's BiDiMode and the box's alignment are set before LoadStyle runs again. LoadStyle
    // is where the alignment is turned.
    explicit TSearchRig(FMX::TBiDiMode Mode, FMX::TTextAlign Align) {
        Form.BiDiMode = Mode;
        Form.SetSize(220, 40);
        Box = Form.AddObject(std::make_unique<FMX::TSearchBox>());
        Box->SetBounds({Left, Top, Left + 200, Top + 22});
        Box->Model().TextSettings().SetHorzAlign(Align);
        Presentation = dynamic_cast<TRTLStyledSearchBox*>(Box->Presentation());
        EXPECT_NE(Presentation, nullptr);
        // Its style is applied again now that it stands on the form.
        Presentation->LoadStyle();
    }
    FMX::TTextAlign Align() { return Box->Model().TextSettings().HorzAlign(); }

    FMX::TCommonCustomForm Form;
    FMX::TSearchBox* Box = nullptr;
    TRTLStyledSearchBox* Presentation = nullptr;
};

// Leading in a right-to-left form, including reading-only right-to-left, becomes Trailing. After
// the form switches to left-to-right and the style is loaded again, it goes back to Leading.
// Center, and a Trailing that was chosen, never change.
TEST(SearchBox, TheAlignmentFollowsTheFormOnlyFromLeading) {
    using FMX::TBiDiMode;
    using FMX::TTextAlign;
    struct TCase {
        const char* Name;
        TBiDiMode First;
        TTextAlign Start;
        TTextAlign InFirst;
        TTextAlign AfterLeftToRight;
    } cases[] = {
        {"leading in a right-to-left form turns trailing, and back", TBiDiMode::bdRightToLeft,
         TTextAlign::Leading, TTextAlign::Trailing, TTextAlign::Leading},
        {"reading-only right to left counts as right to left", TBiDiMode::bdRightToLeftReadingOnly,
         TTextAlign::Leading, TTextAlign::Trailing, TTextAlign::Leading},
        {"centred stays centred", TBiDiMode::bdRightToLeft, TTextAlign::Center, TTextAlign::Center,
         TTextAlign::Center},
        {"trailing chosen stays trailing", TBiDiMode::bdRightToLeft, TTextAlign::Trailing,
         TTextAlign::Trailing, TTextAlign::Trailing},
        {"leading in a left-to-right form stays leading", TBiDiMode::bdLeftToRight, TTextAlign::Leading,
         TTextAlign::Leading, TTextAlign::Leading},
    };
    for (const TCase& c : cases) {
        TSearchRig rig(c.First, c.Start);
        EXPECT_EQ(rig.Align(), c.InFirst) << c.Name;
        rig.Presentation->FillTextFlags();
        // After FillTextFlags, IsRightToLeft is true exactly when the alignment in the first form
        // is Trailing, and that includes a Trailing that was chosen.
        EXPECT_EQ(rig.Presentation->IsRightToLeft(), c.InFirst == TTextAlign::Trailing) << c.Name;
        rig.Form.BiDiMode = TBiDiMode::bdLeftToRight;
        rig.Presentation->LoadStyle();
        EXPECT_EQ(rig.Align(), c.AfterLeftToRight) << c.Name;
    }
}

// The "buttons" layout is 0 wide while the text is empty, and as wide as the clear button
// otherwise. "leftbuttons" is always as wide as the magnifying glass.
TEST(SearchBox, TheClearButtonsLayoutIsZeroWideExactlyWhileTheTextIsEmpty) {
    TSearchRig rig(FMX::TBiDiMode::bdLeftToRight, FMX::TTextAlign::Leading);
    FMX::TControl* buttons = rig.Presentation->FindStyleResource("buttons");
    FMX::TControl* left = rig.Presentation->FindStyleResource("leftbuttons");
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(rig.Presentation->ClearButton(), nullptr);
    ASSERT_NE(rig.Presentation->MagGlass(), nullptr);
    EXPECT_EQ(left->Width(), rig.Presentation->MagGlass()->Width());
    const float clearWidth = rig.Presentation->ClearButton()->Width();
    EXPECT_GT(clearWidth, 0);
    rig.Box->SetFocus();
    struct TStep {
        const char* Keys;
        bool Empty;
    } steps[] = {{"", true},          {"type:a", false}, {"type:b", false},      {"Backspace", false},
                 {"Backspace", true}, {"type:س", false}, {"Ctrl+A,Delete", true}};
    for (const TStep& s : steps) {
        // The first step has an empty script, so nothing is replayed and only the starting state
        // is checked.
        if (*s.Keys)
            ZarvelTool::ReplayKeyScript(rig.Form, ZarvelTool::ParseKeyScript(s.Keys), {Left, Top}, 11);
        EXPECT_EQ(rig.Box->Text().empty(), s.Empty) << s.Keys;
        EXPECT_EQ(buttons->Width(), s.Empty ? 0 : clearWidth) << s.Keys;
    }
    // The clear button empties the text, and its room closes.
    ZarvelTool::ReplayKeyScript(rig.Form, ZarvelTool::ParseKeyScript("type:xyz"), {Left, Top}, 11);
    // The point (10, 10) in the clear button's own coordinates lies on the button. The click there
    // empties the text and closes the button's room.
    const FMX::TPointF clear = rig.Presentation->ClearButton()->LocalToAbsolute({10, 10});
    rig.Form.MouseDown(FMX::TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, clear.X, clear.Y);
    rig.Form.MouseUp(FMX::TMouseButton::mbLeft, {}, clear.X, clear.Y);
    EXPECT_EQ(rig.Box->Text(), u"");
    EXPECT_EQ(buttons->Width(), 0);
}

} // namespace
