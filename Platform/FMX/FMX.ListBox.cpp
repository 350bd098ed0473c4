#include "FMX.ListBox.h"

#include "FMX.Canvas.h"

#include <algorithm>

namespace FMX {

TListBoxItem::TListBoxItem() {
    SetSize(100, 19);
    // The list box takes the pointer over its items.
    SetHitTest(false);
    TextSettings().SetHorzAlign(TTextAlign::Leading);
    TextSettings().SetVertAlign(TTextAlign::Center);
    // The row's alignment is the item's own, not the style's.
    SetStyledSettings(AllStyledSettings - TStyledSettings{TStyledSetting::Other});
}

void TListBoxItem::SetIsSelected(bool Value) {
    if (FIsSelected == Value) return;
    FIsSelected = Value;
    Repaint();
}

void TListBoxItem::Paint(TCanvas& Canvas) {
    if (!FIsSelected) return;
    Canvas.Fill().Color = 0xFFCCE4F7;
    Canvas.FillRect(LocalRect(), 1);
}

TCustomListBox::TCustomListBox() {
    SetClipChildren(true);
    SetCanFocus(true);
    NeedStyleLookup();
}

TListBoxItem* TCustomListBox::ListItems(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FItems[size_t(Index)] : nullptr;
}

void TCustomListBox::SetItemIndex(int32_t Value) {
    if (Value < -1 || Value >= Count()) Value = -1;
    if (Value == FItemIndex) return;
    if (TListBoxItem* old = Selected()) old->SetIsSelected(false);
    FItemIndex = Value;
    if (TListBoxItem* now = Selected()) now->SetIsSelected(true);
    PlaceItems();
    DoChange();
    Repaint();
}

TListBoxItem* TCustomListBox::ItemByPoint(float X, float Y) const {
    for (TListBoxItem* item : FItems)
        if (item->Visible() && X >= item->Position().X && X < item->Position().X + item->Width() &&
            Y >= item->Position().Y && Y < item->Position().Y + item->Height())
            return item;
    return nullptr;
}

TListBoxItem* TCustomListBox::AddItem(std::unique_ptr<TListBoxItem> Item) {
    return AddObject(std::move(Item));
}

void TCustomListBox::AddString(const Sys::string& S) {
    auto item = std::make_unique<TListBoxItem>();
    item->SetText(S);
    item->SetStored(false);
    AddItem(std::move(item));
    if (const auto handler = OnStringsChanged) handler(S, TStringsChangeOp::Added);
}

void TCustomListBox::Clear() {
    BeginUpdate();
    while (!FItems.empty()) RemoveObject(*FItems.back());
    FItemIndex = -1;
    FScroll = 0;
    EndUpdate();
}

void TCustomListBox::SetItemHeight(float Value) {
    FItemHeight = std::max(0.f, Value);
    PlaceItems();
}

void TCustomListBox::EndUpdate() {
    if (FUpdating > 0) --FUpdating;
    if (FUpdating == 0) PlaceItems();
}

void TCustomListBox::DoAddObject(std::unique_ptr<TControl> Child) {
    auto* item = dynamic_cast<TListBoxItem*>(Child.get());
    Adopt(std::move(Child));
    if (!item) return;
    FItems.push_back(item);
    Reindex();
    PlaceItems();
}

std::unique_ptr<TControl> TCustomListBox::DoRemoveObject(TControl& Child) {
    std::unique_ptr<TControl> removed = ExtractChild(Child);
    if (!removed) return removed;
    if (auto* item = dynamic_cast<TListBoxItem*>(removed.get())) {
        const int32_t index = item->FIndex;
        std::erase(FItems, item);
        item->FIndex = -1;
        item->FIsSelected = false;
        // The selection stays on the item it was on, or none when that one went.
        if (index == FItemIndex)
            FItemIndex = -1;
        else if (index < FItemIndex)
            --FItemIndex;
        Reindex();
        PlaceItems();
    }
    return removed;
}

void TCustomListBox::Reindex() {
    for (size_t i = 0; i < FItems.size(); ++i) FItems[i]->FIndex = int32_t(i);
}

void TCustomListBox::DoRealign() {
    AlignFillingChildren();
    PlaceItems();
}

void TCustomListBox::PlaceItems() {
    if (FUpdating > 0) return;
    const float inner = std::max(0.f, Height() - BorderHeight());
    float total = 0, selectedTop = 0, selectedBottom = 0;
    for (TListBoxItem* item : FItems) {
        const float height = FItemHeight > 0 ? FItemHeight : item->Height();
        if (item->FIndex == FItemIndex) {
            selectedTop = total;
            selectedBottom = total + height;
        }
        total += height;
    }
    // Scrolled as little as shows the selected item, never past the end.
    if (FItemIndex >= 0) {
        if (selectedTop < FScroll) FScroll = selectedTop;
        if (selectedBottom > FScroll + inner) FScroll = selectedBottom - inner;
    }
    FScroll = std::clamp(FScroll, 0.f, std::max(0.f, total - inner));
    float y = 1 - FScroll;
    for (TListBoxItem* item : FItems) {
        const float height = FItemHeight > 0 ? FItemHeight : item->Height();
        item->SetBounds({1, y, std::max(1.f, Width() - 1), y + height});
        y += height;
    }
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState, float X, float Y) {
    if (Button != TMouseButton::mbLeft) return;
    if (TListBoxItem* item = ItemByPoint(X, Y)) SetItemIndex(item->Index());
}

void TCustomListBox::KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState) {
    int32_t index = FItemIndex;
    switch (Key) {
    case vk::Up: index = std::max(0, index - 1); break;
    case vk::Down: index = std::min(Count() - 1, index + 1); break;
    case vk::Home: index = 0; break;
    case vk::End: index = Count() - 1; break;
    default: return;
    }
    if (Count() > 0) SetItemIndex(index);
    Key = 0;
    KeyChar = 0;
}

} // namespace FMX
