// The combo edit's presentation: the arrow and the drop-down messages (base), the popup and its list
// box or the platform's picker, the saved state, and the keys and the wheel that choose an item.
#include "RTL.ComboEdit.Style.h"

#include "FMX.Forms.h"
#include "System.SysUtils.h"

#include <algorithm>
#include <cmath>

namespace Zarvel {

namespace {

using FMX::TShiftStateItem;

// An ItemWidth within this of zero counts as unset, and the popup takes the edit's width.
constexpr float WidthTolerance = 0.001f;

// When Low exceeds High, Low wins: Clamp(5, 0, -1) gives 0.
int32_t Clamp(int32_t Value, int32_t Low, int32_t High) {
    return std::max(Low, std::min(Value, High));
}

// Whether an edit link observes the control; none does on this platform, but the steps for one stay
// where they belong.
bool EditLinkObserving(FMX::TObservers& Observers) {
    return Observers.IsObserving(FMX::TObservers::EditLinkID);
}

} // namespace

// ---- The base: arrow and messages

TRTLStyledComboEditBase::TRTLStyledComboEditBase(FMX::TDataModel& Model, FMX::TPresentedControl& Control)
    : TRTLStyledEdit(Model, Control) {
    // A default value, when the service has one, decides the focus step; the comparison ignores
    // letter case, so "True" and "TRUE" both turn it on and any other text turns it off.
    if (const auto defaults =
            FMX::TPlatformServices::CurrentService<FMX::IFMXDefaultPropertyValueService>()) {
        // The class name of the presentation being made: the combo's is the one this platform has.
        const std::string value =
            defaults->GetDefaultPropertyValue("TRTLStyledComboEdit", "NeedSetFocusAfterButtonClick");
        if (!value.empty())
            FNeedSetFocusAfterButtonClick = Sys::LowerCase(Sys::Utf8ToString(value)) == u"true";
    }
}

void TRTLStyledComboEditBase::ApplyStyle() {
    TRTLStyledEdit::ApplyStyle();
    // Without an "arrow" part, clicking the arrow does nothing; the rest of the style still
    // applies.
    FArrowButton = FindStyleResource("arrow");
    if (!FArrowButton) return;
    FArrowButton->SetHitTest(true);
    FArrowButton->SetCursor(FMX::TCursor::crArrow);
    // The handler holds this; FreeStyle clears it before dropping the pointer.
    FArrowButton->OnMouseDown = [this](FMX::TControl& Sender, FMX::TMouseButton Button,
                                       FMX::TShiftState Shift, float X,
                                       float Y) { DoComboMouseDown(Sender, Button, Shift, X, Y); };
    // On touch screens the arrow's hit area grows beyond its bounds.
    if (const auto device = FMX::TPlatformServices::CurrentService<FMX::IFMXDeviceService>())
        if (device->GetFeatures() & FMX::IFMXDeviceService::HasTouchScreen)
            FArrowButton->SetTouchTargetExpansion({0, 6, 6, 0});
}

void TRTLStyledComboEditBase::FreeStyle() {
    // The handler is cleared before the base FreeStyle runs, so no click reaches this after the
    // style is gone.
    if (FArrowButton) FArrowButton->OnMouseDown = nullptr;
    FArrowButton = nullptr;
    TRTLStyledEdit::FreeStyle();
}

bool TRTLStyledComboEditBase::CanDropDown(FMX::TMouseButton Button, FMX::TShiftState) const {
    // Only the left button drops the list down; the shift state is not looked at.
    return Button == FMX::TMouseButton::mbLeft;
}

void TRTLStyledComboEditBase::DoComboMouseDown(FMX::TControl&, FMX::TMouseButton Button,
                                               FMX::TShiftState Shift, float, float) {
    if (!CanDropDown(Button, Shift)) return;
    FMX::TPresentedControl& control = PresentedControl();
    if (FNeedSetFocusAfterButtonClick) control.SetFocus();
    // The control stays pressed for the whole DropDown, so PreferedDisplay picks display 0 for a
    // drop-down opened from the arrow.
    const bool pressed = control.Pressed();
    control.SetPressed(true);
    // The pressed state comes back also when dropping down fails.
    struct TRestore {
        FMX::TControl& Control;
        bool Pressed;
        // It restores the state held before the click, not false.
        ~TRestore() { Control.SetPressed(Pressed); }
    } restore{control, pressed};
    DropDown();
}

void TRTLStyledComboEditBase::MouseDown(FMX::TMouseButton Button, FMX::TShiftState Shift, float X, float Y) {
    TRTLStyledEdit::MouseDown(Button, Shift, X, Y);
    // A combo whose text cannot be typed opens its list wherever it is clicked.
    if (!GetModel().InputSupport()) DoComboMouseDown(*this, Button, Shift, X, Y);
}

void TRTLStyledComboEditBase::Change() {
    // The repaint comes before the base Change.
    Repaint();
    TRTLStyledEdit::Change();
}

void TRTLStyledComboEditBase::DispatchMessage(FMX::TMessage& Message) {
    switch (Message.Id) {
    case FMX::TMessageId::PMDropDown: DropDown(); break;
    case FMX::TMessageId::PMCloseDropDown: CloseDropDown(); break;
    default: TRTLStyledEdit::DispatchMessage(Message); break;
    }
}

// ---- The list box of the popup

TComboEditListBox::TComboEditListBox(FMX::TControl* Owner)
    : FStyledComboEdit(dynamic_cast<TRTLStyledComboEdit*>(Owner)) {
    // Only additions reach the model; other string changes are ignored.
    OnStringsChanged = [this](const Sys::string& S, FMX::TStringsChangeOp Op) {
        HandleStringsChanged(S, Op);
    };
}

FMX::TObservers& TComboEditListBox::GetObservers() {
    // With a model, the list reports the combo control's observers, so both are checked against
    // the same edit link.
    return FModel ? FModel->Owner().Observers() : Observers();
}

void TComboEditListBox::HandleStringsChanged(const Sys::string& S, FMX::TStringsChangeOp Op) {
    if (FModel && Op == FMX::TStringsChangeOp::Added) FModel->AddItem(S);
}

void TComboEditListBox::KeyDown(uint16_t& Key, char16_t& KeyChar, FMX::TShiftState Shift) {
    // A key that arrives while one is being handled is dropped; the reset object clears the flag
    // on every exit, including an exception.
    if (FInKeyDown) return;
    FInKeyDown = true;
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{FInKeyDown};
    // The arrows, Return and Escape act as they do on the edit.
    if (FStyledComboEdit)
        FStyledComboEdit->KeyDown(Key, KeyChar, Shift);
    else
        TCustomListBox::KeyDown(Key, KeyChar, Shift);
}

void TComboEditListBox::MouseMove(FMX::TShiftState Shift, float X, float Y) {
    TCustomListBox::MouseMove(Shift, X, Y);
    FMX::TListBoxItem* item = ItemByPoint(X, Y);
    // Hovering over the selected item or over no item changes nothing.
    if (!item || item == Selected()) return;
    FMX::TObservers& observers = GetObservers();
    // An edit link that is read-only or refuses to edit keeps the selection where it is.
    if (EditLinkObserving(observers)) return;
    const int32_t old = ItemIndex();
    switch (MultiSelectStyle) {
    // With no multiple selection, hovering moves the selection to the item under the pointer.
    case FMX::TMultiSelectStyle::None: SetItemIndex(item->Index()); break;
    case FMX::TMultiSelectStyle::Default:
        if (Shift.Contains(TShiftStateItem::ssCtrl))
            item->SetIsSelected(!item->IsSelected());
        else
            for (int32_t i = std::min(std::max(0, old), item->Index()); i <= item->Index(); ++i)
                if (FMX::TListBoxItem* ranged = ListItems(i)) ranged->SetIsSelected(true);
        SetItemIndex(item->Index());
        break;
    case FMX::TMultiSelectStyle::Extended: break;
    }
}

void TComboEditListBox::MouseUp(FMX::TMouseButton Button, FMX::TShiftState Shift, float X, float Y) {
    TCustomListBox::MouseUp(Button, Shift, X, Y);
    auto* popup = dynamic_cast<FMX::TPopup*>(Parent());
    // Only a list shown in an open popup with a model acts on a release.
    if (!popup || !popup->IsOpen() || !FModel) return;
    // A release outside the list's bounds picks nothing, but the popup still closes below.
    const bool inside = X >= 0 && Y >= 0 && X < Width() && Y < Height();
    if (FMX::TListBoxItem* item = inside ? ItemByPoint(X, Y) : nullptr) {
        // With an edit link, only one that is editing takes the choice; none observes here.
        if (!EditLinkObserving(GetObservers())) FModel->SetItemIndex(item->Index());
        // The choice is saved before Change, so a later Escape restores to it.
        if (FStyledComboEdit) FStyledComboEdit->SaveState();
        FModel->Change();
    }
    // Every release that passes the first check closes the popup, with or without a choice.
    popup->ClosePopup();
}

// ---- The combo: construction

TRTLStyledComboEdit::TRTLStyledComboEdit(FMX::TDataModel& Model, FMX::TPresentedControl& Control)
    : TRTLStyledComboEditBase(Model, Control) {
    // The plain constructor builds the popup and list at once; the deferring one below leaves
    // FPopup and FListBox unset, and the methods that use them need CreateDropDown to have run.
    CreateDropDown();
}

TRTLStyledComboEdit::TRTLStyledComboEdit(FMX::TDataModel& Model, FMX::TPresentedControl& Control,
                                         TDeferDropDown)
    : TRTLStyledComboEditBase(Model, Control) {}

void TRTLStyledComboEdit::CreateDropDown() {
    // The picker is optional; without one a native drop-down only sets the model's dropped-down
    // state.
    if (const auto pickers = FMX::TPlatformServices::CurrentService<FMX::IFMXPickerService>()) {
        FListPicker = pickers->CreateListPicker();
        if (FListPicker) {
            FListPicker->OnValueChanged = [this](FMX::TControl& Sender, int32_t Index) {
                DoOnValueChangedFromDropDownList(Sender, Index);
            };
            // The picker and the popup share the same open and close handlers.
            FListPicker->OnHide = [this](FMX::TControl&) { DoClosePopup(); };
            FListPicker->OnPopup = [this](FMX::TControl&) { DoPopup(); };
        }
    }
    auto popup = std::make_unique<FMX::TPopup>();
    popup->SetStyleLookup("combopopupstyle");
    popup->SetPlacementTarget(this);
    popup->SetStored(false);
    popup->DragWithParent = true;
    popup->OnClosePopup = [this](FMX::TPopup&) { DoClosePopup(); };
    popup->OnPopup = [this](FMX::TPopup&) { DoPopup(); };
    std::unique_ptr<TComboEditListBox> listBox = CreateListBox();
    // The exception comes before the popup is added, so nothing has been attached to the control
    // yet.
    if (!listBox) throw Sys::EArgumentNilException(Sys::Format(Sys::SResultCanNotBeNil, {u"CreateListBox"}));
    // Ownership passes to the control tree; FPopup and FListBox refer to children there.
    FPopup = AddObject(std::move(popup));
    listBox->SetStored(false);
    listBox->SetAlign(FMX::TAlignLayout::Client);
    listBox->ShowCheckboxes = false;
    listBox->SetItemIndex(-1);
    listBox->SetModel(&GetModel());
    FListBox = FPopup->AddObject(std::move(listBox));
    // Until the first SaveState, RestoreState leaves the model alone.
    FSavedState.Saved = false;
}

TRTLStyledComboEdit::~TRTLStyledComboEdit() {
    // The picker goes first; the popup's close handler is cleared before ClosePopup so
    // DoClosePopup does not run while the control is torn down.
    FDestroying = true;
    FListPicker.reset();
    if (FPopup) {
        FPopup->OnClosePopup = nullptr;
        FPopup->ClosePopup();
        RemoveObject(*FPopup);
        FPopup = nullptr;
        FListBox = nullptr;
    }
}

std::unique_ptr<TComboEditListBox> TRTLStyledComboEdit::CreateListBox() {
    // CreateDropDown throws if this returns null.
    return std::make_unique<TComboEditListBox>(this);
}

const FMX::TPresentationClass& TRTLStyledComboEdit::PresentationClass() {
    // Made once, on first use.
    static const FMX::TPresentationClass presentation =
        FMX::TPresentationClass::Of<TRTLStyledComboEdit>("TRTLStyledComboEdit");
    return presentation;
}

void TRTLStyledComboEdit::Initialize() {
    // After this, every styled TComboEdit gets this presentation.
    FMX::TPresentationProxyFactory::Replace("TComboEdit", FMX::TControlType::Styled, PresentationClass());
}

FMX::TComboEditModel& TRTLStyledComboEdit::GetModel() const {
    return static_cast<FMX::TComboEditModel&>(Model());
}

FMX::TCustomComboEdit& TRTLStyledComboEdit::GetComboEdit() const {
    return static_cast<FMX::TCustomComboEdit&>(PresentedControl());
}

// ---- Dropping down and closing

void TRTLStyledComboEdit::DropDown() {
    FMX::TComboEditModel& model = GetModel();
    // A second DropDown while open closes the list, so the arrow toggles it.
    if (model.DroppedDown()) {
        CloseDropDown();
        return;
    }
    // The state before opening is what Escape brings back.
    SaveState();
    // Set also for an empty list, so that the next DropDown clears it.
    model.SetDroppedDown(true);
    if (model.Count() == 0) return;
    // A custom drop-down shows the popup sized to its items; a native one shows the platform
    // picker if there is one.
    if (model.DropDownKind() == FMX::TDropDownKind::Custom) {
        RecalculatePopupSize();
        FPopup->Popup();
        // The list takes focus only if the popup actually opened, so the keys then go through its
        // KeyDown.
        if (FPopup->IsOpen()) FListBox->SetFocus();
    } else if (FListPicker) {
        // The selection and caret are hidden while the picker shows; DoClosePopup brings the caret
        // back.
        model.SetSelLength(0);
        model.Caret().Visible = false;
        InitPicker(*FListPicker);
        FListPicker->Show();
    }
}

void TRTLStyledComboEdit::CloseDropDown() {
    FMX::TComboEditModel& model = GetModel();
    // Closing a closed list does nothing, so DoExit and DoAbsoluteChanged can call this at any
    // time.
    if (!model.DroppedDown()) return;
    model.SetDroppedDown(false);
    if (model.DropDownKind() == FMX::TDropDownKind::Custom)
        FPopup->ClosePopup();
    else if (FListPicker && FListPicker->IsShown())
        FListPicker->Hide();
}

void TRTLStyledComboEdit::DoPopup() {
    // The handler gets the presented control, not this presentation.
    if (const auto handler = GetModel().OnPopup) handler(PresentedControl());
}

void TRTLStyledComboEdit::DoClosePopup() {
    if (Destroying()) return;
    FMX::TComboEditModel& model = GetModel();
    // The update bracket groups the state, selection start and length changes into one update.
    model.BeginUpdate();
    model.SetDroppedDown(false);
    // The caret goes to the end of the text with nothing selected: for "abc", start 3, length 0.
    model.SetSelStart(int32_t(model.Text().size()));
    model.SetSelLength(0);
    model.EndUpdate();
    model.Caret().Visible = true;
    Repaint();
    if (const auto handler = model.OnClosePopup) handler(PresentedControl());
}

void TRTLStyledComboEdit::DoOnValueChangedFromDropDownList(FMX::TControl&, int32_t Index) {
    FMX::TComboEditModel& model = GetModel();
    // A read-only combo ignores the picker's choice; DoClosePopup still runs on hide.
    if (model.ReadOnly()) return;
    // An edit link that refuses to start editing keeps the value; none observes on this platform.
    if (EditLinkObserving(PresentedControl().Observers())) return;
    model.SetItemIndex(Index);
    // The choice is saved before Change, as on the list's mouse release.
    SaveState();
    model.Change();
}

int32_t TRTLStyledComboEdit::PreferedDisplay() const {
    // One display on this platform: the one under the pointer is the first.
    return PresentedControl().Pressed() ? 0 : -1;
}

void TRTLStyledComboEdit::InitPicker(FMX::TCustomListPicker& ListPicker) {
    const FMX::TComboEditModel& model = GetModel();
    ListPicker.PreferedDisplayIndex = PreferedDisplay();
    // The picker gets the model's current items, index, width and row count each time it opens.
    ListPicker.Values = model.Items();
    ListPicker.ItemIndex = model.ItemIndex();
    ListPicker.ItemWidth = model.ItemWidth();
    ListPicker.CountVisibleItems = model.DropDownCount();
}

void TRTLStyledComboEdit::RecalculatePopupSize() {
    const FMX::TComboEditModel& model = GetModel();
    // The framework finds style parts by name whatever their letter case: the edit's part is "content".
    const FMX::TControl* content = FindStyleResource("content");
    for (int32_t i = 0; i < FListBox->Count(); ++i) {
        FMX::TListBoxItem* item = FListBox->ListItems(i);
        // An item with no height gets the model's ItemHeight, or the "content" part's height when
        // that is 0; without the part it keeps 0.
        if (content && item->Height() == 0)
            item->SetSize(item->Width(), model.ItemHeight() != 0 ? model.ItemHeight() : content->Height());
        item->ApplyStyleNow();
    }
    FPopup->ApplyStyleLookupNow();
    FPopup->PreferedDisplayIndex = PreferedDisplay();
    // A zero ItemWidth lets the popup match the edit's width.
    const float width = std::abs(model.ItemWidth()) > WidthTolerance ? model.ItemWidth() : Width();
    const int32_t rows = model.DropDownCount();
    float listHeight = 0;
    // With a fixed item height the list is that times the visible rows: height 20, 12 items and 8
    // rows give 160.
    if (FListBox->ItemHeight() > 0)
        listHeight = float(std::min(FListBox->Count(), rows)) * FListBox->ItemHeight();
    else
        for (int32_t i = 0, counted = 0; i < FListBox->Count() && counted < rows; ++i) {
            const FMX::TListBoxItem* item = FListBox->ListItems(i);
            // Items placed above the list's top are not counted among the rows.
            if (item->Position().Y < 0) continue;
            listHeight += item->Height();
            ++counted;
        }
    const FMX::TBounds& padding = FPopup->Padding();
    // The padding and the list's border are added to the rows' height.
    FPopup->SetSize(width, padding.Top + listHeight + FListBox->BorderHeight() + padding.Bottom);
}

// ---- Realigning and leaving

void TRTLStyledComboEdit::DoRealign() {
    TRTLStyledComboEditBase::DoRealign();
    // Setting the popup's size can realign again; the flag stops that loop.
    if (FInRealign || !FPopup) return;
    FInRealign = true;
    // On each realign the popup takes the edit's width.
    FPopup->SetSize(Width(), FPopup->Height());
    FInRealign = false;
}

void TRTLStyledComboEdit::DoAbsoluteChanged() {
    TRTLStyledComboEditBase::DoAbsoluteChanged();
    if (!FPopup || !FPopup->IsOpen()) return;
    // An open list closes once the edit is disabled, hidden or clipped out of view.
    if (!AbsoluteEnabled() || !ParentedVisible() || AbsoluteClipRect().IsEmpty()) CloseDropDown();
}

void TRTLStyledComboEdit::DoExit() {
    TRTLStyledComboEditBase::DoExit();
    CloseDropDown();
}

// ---- State

void TRTLStyledComboEdit::SaveState() {
    // Both index and text are kept, so a typed text with no item can come back.
    FSavedState.Saved = true;
    FSavedState.ItemIndex = GetModel().ItemIndex();
    FSavedState.Text = GetModel().Text();
}

void TRTLStyledComboEdit::RestoreState() {
    if (!FSavedState.Saved) return;
    FMX::TComboEditModel& model = GetModel();
    // The saved index is fitted to the current list: saved 7 with 3 items gives 2; with no items
    // it gives -1.
    const int32_t index = Clamp(FSavedState.ItemIndex, -1, model.Count() - 1);
    model.SetItemIndex(index);
    // Only when no item is chosen is the saved text set back.
    if (index == -1) SetText(FSavedState.Text);
}

void TRTLStyledComboEdit::RefreshSelectedItem() {
    FMX::TComboEditModel& model = GetModel();
    const int32_t index = model.ItemIndex();
    // The picker is updated only for a native drop-down; the list box always is.
    if (model.DropDownKind() == FMX::TDropDownKind::Native && FListPicker) FListPicker->ItemIndex = index;
    FListBox->SetItemIndex(index);
    if (index >= 0 && index < model.Count()) {
        SetTextInternal(model.Items()[size_t(index)]);
        SetCaretPosition(int32_t(model.Text().size()));
        // The caret shows only when text can be typed, and the text is selected unless read-only.
        model.Caret().Visible = model.InputSupport();
        if (!model.ReadOnly()) SelectAll();
    }
    Repaint();
}

void TRTLStyledComboEdit::Clear() {
    // Only the popup's items go; the model keeps its items.
    FListBox->Clear();
}

void TRTLStyledComboEdit::RebuildList() {
    if (Destroying()) return;
    const FMX::TComboEditModel& model = GetModel();
    FListBox->BeginUpdate();
    // The old index is read before Clear and fitted to the new count: index 4 in a rebuilt list of
    // 2 becomes 1.
    const int32_t index = FListBox->ItemIndex();
    FListBox->Clear();
    for (const Sys::string& s : model.Items()) {
        auto item = std::make_unique<FMX::TListBoxItem>();
        // A model ItemHeight of 0 leaves the height for RecalculatePopupSize to fill in.
        item->SetSize(item->Width(), model.ItemHeight());
        item->SetStored(false);
        item->Locked = true;
        item->SetText(s);
        FListBox->AddItem(std::move(item));
    }
    FListBox->EndUpdate();
    FListBox->SetItemIndex(Clamp(index, -1, FListBox->Count() - 1));
}

// ---- Keys and the wheel

void TRTLStyledComboEdit::KeyDown(uint16_t& Key, char16_t& KeyChar, FMX::TShiftState Shift) {
    FMX::TComboEditModel& model = GetModel();
    // 1. An edit link must agree to editing before a character or an arrow changes the value.
    if (EditLinkObserving(PresentedControl().Observers()) &&
        (KeyChar > 32 || Key == FMX::vk::Up || Key == FMX::vk::Down))
        return;
    // 2.
    TRTLStyledComboEditBase::KeyDown(Key, KeyChar, Shift);
    // 3. The index the keys move from: the open list's, else the model's.
    int32_t n = model.ItemIndex();
    // While the list is open the keys move its highlight, not the model's index.
    if (model.DroppedDown())
        n = model.DropDownKind() == FMX::TDropDownKind::Native && FListPicker ? FListPicker->ItemIndex
                                                                              : FListBox->ItemIndex();
    const int32_t count = model.Count();
    // 4. The state flag the navigation needs is the control's enabled state.
    if (count > 0 && !model.ReadOnly() && PresentedControl().Enabled()) {
        switch (Key) {
        case FMX::vk::Return:
            // Return commits the highlighted index, saves it and closes.
            model.SetItemIndex(n);
            model.Change();
            SaveState();
            CloseDropDown();
            break;
        case FMX::vk::Escape:
            // Escape brings back the saved state and shows its item; the key stays set for the
            // caller.
            RestoreState();
            CloseDropDown();
            RefreshSelectedItem();
            return; // not consumed
        // From -1, Up and Down both land on an item: Up gives 0, Down gives 0.
        case FMX::vk::Up: n = Clamp(n - 1, 0, count - 1); break;
        case FMX::vk::Down:
            // Alt+Down opens a closed list; the index stays as it was and goes to the list's
            // highlight.
            if (Shift == FMX::TShiftState{TShiftStateItem::ssAlt} && !model.DroppedDown())
                DropDown();
            else
                n = Clamp(n + 1, 0, count - 1);
            break;
        // Other keys are left unconsumed.
        default: return;
        }
        // With the list closed, an arrow commits at once; with it open, only the highlight moves
        // until Return.
        if (!model.DroppedDown()) {
            model.SetItemIndex(n);
            model.Change();
            SaveState();
            RefreshSelectedItem();
        } else if (model.DropDownKind() == FMX::TDropDownKind::Native && FListPicker)
            FListPicker->ItemIndex = n;
        else
            FListBox->SetItemIndex(n);
        // A handled key is consumed.
        Key = 0;
        KeyChar = 0;
        return;
    }
    // 5. Return alone or with Alt is taken even when there is nothing to choose.
    if (Key == FMX::vk::Return && (Shift.IsEmpty() || Shift == FMX::TShiftState{TShiftStateItem::ssAlt})) {
        Key = 0;
        KeyChar = 0;
    }
}

void TRTLStyledComboEdit::MouseWheel(FMX::TShiftState Shift, int32_t WheelDelta, bool& Handled) {
    TRTLStyledComboEditBase::MouseWheel(Shift, WheelDelta, Handled);
    FMX::TComboEditModel& model = GetModel();
    if (model.Count() > 0) {
        // A zero or positive delta moves one item up, a negative one down, from -1 to 0 either
        // way.
        const int32_t step = WheelDelta >= 0 ? -1 : 1;
        // The wheel changes the index without Change or SaveState.
        model.SetItemIndex(Clamp(model.ItemIndex() + step, 0, model.Count() - 1));
    }
    // The wheel is consumed even with no items.
    Handled = true;
}

// ---- Messages

void TRTLStyledComboEdit::DispatchMessage(FMX::TMessage& Message) {
    using FMX::TMessageId;
    FMX::TComboEditModel& model = GetModel();
    switch (Message.Id) {
    case TMessageId::PMInit:
        // The base handles init before the list box takes the item height.
        TRTLStyledComboEditBase::DispatchMessage(Message);
        FListBox->SetItemHeight(model.ItemHeight());
        break;
    case TMessageId::MMItemHeightChanged:
        FListBox->SetItemHeight(model.ItemHeight());
        // The picker follows the item height only if there is one.
        if (FListPicker) FListPicker->ItemHeight = model.ItemHeight();
        break;
    case TMessageId::MMItemWidthChanged:
        if (model.DropDownKind() == FMX::TDropDownKind::Native && FListPicker)
            FListPicker->ItemWidth = model.ItemWidth();
        else
            FPopup->SetSize(model.ItemWidth(), FPopup->Height());
        break;
    case TMessageId::MMItemsChanged:
        // The list is rebuilt first; the picker's values are refreshed unless the control is
        // loading or being destroyed.
        RebuildList();
        if (FListPicker && !IsLoading() && !Destroying()) FListPicker->Values = model.Items();
        // The text follows the current item when the index is in range.
        if (model.ItemIndex() >= 0 && model.ItemIndex() < model.Count())
            SetText(model.Items()[size_t(model.ItemIndex())]);
        break;
    // A new index shows its item's text and moves the list's highlight.
    case TMessageId::MMItemIndexChanged: RefreshSelectedItem(); break;
    default: TRTLStyledComboEditBase::DispatchMessage(Message); break;
    }
}

} // namespace Zarvel
