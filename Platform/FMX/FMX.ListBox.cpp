/*
 * Keeps a list box's items inside an inner content layout, in FItems order, with each item knowing
 * its index and the box holding the selected index. Adding goes through DoAddObject to AddItem,
 * and removing goes through DoRemoveObject, which renumbers the items and keeps the selection on
 * the same item. PlaceItems stacks the rows, scrolls just enough to show the selection and hides
 * rows not wholly in view; it does nothing while an update is open. A left click or the Up, Down,
 * Home and End keys change the selection through SetItemIndex.
 */
#include "FMX.ListBox.h"

#include "FMX.Canvas.h"
#include "FMX.Objects.h"

#include <algorithm>

namespace FMX {

TListBoxItem::TListBoxItem() {
    // The item's own height is used for its row unless the box sets a positive ItemHeight.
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
    // Only a selected item paints, a full-rect highlight.
    if (!FIsSelected) return;
    Canvas.Fill().Color = 0xFFCCE4F7;
    Canvas.FillRect(LocalRect(), 1);
}

TCustomListBox::TCustomListBox() {
    auto content = std::make_unique<TLayout>();
    content->SetStored(false);
    // The raw pointer is kept before Adopt takes ownership.
    FContent = content.get();
    Adopt(std::move(content));
    SetClipChildren(true);
    SetCanFocus(true);
    NeedStyleLookup();
}

TListBoxItem* TCustomListBox::ListItems(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FItems[size_t(Index)] : nullptr;
}

void TCustomListBox::SetItemIndex(int32_t Value) {
    // Out-of-range values, e.g. 5 in a three-item box, clear the selection instead.
    if (Value < -1 || Value >= Count()) Value = -1;
    if (Value == FItemIndex) return;
    if (TListBoxItem* old = Selected()) old->SetIsSelected(false);
    FItemIndex = Value;
    if (TListBoxItem* now = Selected()) now->SetIsSelected(true);
    // Runs before DoChange so the new selection is already scrolled into view.
    PlaceItems();
    DoChange();
    Repaint();
}

TListBoxItem* TCustomListBox::ItemByPoint(float X, float Y) const {
    X -= FContent->Position().X;
    // Converts from box to content coordinates; with FScroll 40 the content sits at y -39, so a
    // click at y 10 lands at 49.
    Y -= FContent->Position().Y;
    // Hidden rows are skipped, so a row not wholly shown cannot be hit.
    for (TListBoxItem* item : FItems)
        if (item->Visible() && X >= item->Position().X && X < item->Position().X + item->Width() &&
            Y >= item->Position().Y && Y < item->Position().Y + item->Height())
            return item;
    return nullptr;
}

TListBoxItem* TCustomListBox::AddItem(std::unique_ptr<TListBoxItem> Item) {
    TListBoxItem* item = FContent->AddObject(std::move(Item));
    FItems.push_back(item);
    // The new item's index is its position, the last.
    Reindex();
    PlaceItems();
    return item;
}

void TCustomListBox::AddString(const Sys::string& S) {
    auto item = std::make_unique<TListBoxItem>();
    item->SetText(S);
    item->SetStored(false);
    AddItem(std::move(item));
    // The handler is copied before it is called.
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
    // Negative heights become 0, which means each item uses its own height.
    FItemHeight = std::max(0.f, Value);
    PlaceItems();
}

void TCustomListBox::EndUpdate() {
    // An extra EndUpdate does not go below zero, and it still lays out.
    if (FUpdating > 0) --FUpdating;
    if (FUpdating == 0) PlaceItems();
}

void TCustomListBox::DoAddObject(std::unique_ptr<TControl> Child) {
    // Items go into the content layout; other children belong to the box itself.
    if (dynamic_cast<TListBoxItem*>(Child.get())) {
        AddItem(std::unique_ptr<TListBoxItem>(static_cast<TListBoxItem*>(Child.release())));
        return;
    }
    Adopt(std::move(Child));
}

std::unique_ptr<TControl> TCustomListBox::DoRemoveObject(TControl& Child) {
    // Whether the child is an item is decided by membership in FItems.
    const bool isItem = std::find(FItems.begin(), FItems.end(), &Child) != FItems.end();
    std::unique_ptr<TControl> removed = isItem ? FContent->RemoveObject(Child) : ExtractChild(Child);
    // Null means it was not a child; nothing changes.
    if (!removed) return removed;
    if (auto* item = isItem ? static_cast<TListBoxItem*>(removed.get()) : nullptr) {
        const int32_t index = item->FIndex;
        std::erase(FItems, item);
        item->FIndex = -1;
        // Set directly rather than through SetIsSelected, so the detached item is not repainted.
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
        // Example: an ItemHeight of 20 makes every row 20 high whatever the items' heights.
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
        // Example: with 60 inner height, 20-high rows and item 4 selected, it spans 80 to 100, so
        // FScroll becomes 40.
        if (selectedBottom > FScroll + inner) FScroll = selectedBottom - inner;
    }
    // Clamped so a short list scrolls to 0 and a long one cannot scroll past its last row.
    FScroll = std::clamp(FScroll, 0.f, std::max(0.f, total - inner));
    const float width = std::max(0.f, Width() - 2);
    // The content is inset one pixel on each side and shifted up by the scroll.
    FContent->SetBounds({1, 1 - FScroll, 1 + width, 1 - FScroll + total});
    float y = 0;
    for (TListBoxItem* item : FItems) {
        const float height = FItemHeight > 0 ? FItemHeight : item->Height();
        item->SetBounds({0, y, width, y + height});
        // Painting is not cut at the box's edges: a row not wholly in view is not shown.
        item->SetVisible(y >= FScroll - 0.5f && y + height <= FScroll + inner + 0.5f);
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
    // From no selection (-1), both Up and Down pick the first item.
    case vk::Up: index = std::max(0, index - 1); break;
    case vk::Down: index = std::min(Count() - 1, index + 1); break;
    case vk::Home: index = 0; break;
    case vk::End: index = Count() - 1; break;
    default: return;
    }
    // An empty box skips the change, but the key is still cleared as handled.
    if (Count() > 0) SetItemIndex(index);
    Key = 0;
    KeyChar = 0;
}

} // namespace FMX
