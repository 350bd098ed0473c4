/*
 * Keeps a popup menu's items in order, each owned by the menu, and lets code add, insert, remove,
 * find and click them; popping up only records the point. Both AddItem overloads end in InsertItem
 * at the list's end, so the raw pointer each returns stays valid until RemoveItem frees that item
 * or the menu goes.
 */
#include "FMX.Menus.h"

#include <algorithm>

namespace FMX {

void TMenuItem::Click() {
    // A disabled item or a separator ignores the click; OnClick gets the item itself as its
    // sender.
    if (Enabled() && !IsSeparator() && OnClick) OnClick(*this);
}

TMenuItem* TPopupMenu::AddItem(std::unique_ptr<TMenuItem> Item) {
    return InsertItem(FItems.size(), std::move(Item));
}

TMenuItem* TPopupMenu::AddItem(std::string StyleName, const Sys::string& Caption,
                               std::function<void()> Action) {
    auto item = std::make_unique<TMenuItem>();
    item->SetStyleName(std::move(StyleName));
    item->Text = Caption;
    // The plain action is wrapped to fit OnClick's signature and drops the sender; a null action
    // leaves OnClick empty, so Click does nothing.
    if (Action) item->OnClick = [Action = std::move(Action)](TMenuItem&) { Action(); };
    return AddItem(std::move(item));
}

TMenuItem* TPopupMenu::InsertItem(size_t Index, std::unique_ptr<TMenuItem> Item) {
    TMenuItem* added = Item.get();
    // An index past the end is clamped to the size: InsertItem(99, x) on a menu of 2 items appends
    // x as the third.
    FItems.insert(FItems.begin() + std::ptrdiff_t(std::min(Index, FItems.size())), std::move(Item));
    return added;
}

void TPopupMenu::RemoveItem(const TMenuItem& Item) {
    // Matched by address, not by style name or caption; erasing the owning pointer frees the item,
    // so pointers to it dangle afterwards.
    std::erase_if(FItems, [&](const auto& i) { return i.get() == &Item; });
}

TMenuItem* TPopupMenu::FindItem(const std::string& StyleName) const {
    // Searches in list order, so with a repeated style name the earliest item wins.
    for (const auto& item : FItems)
        if (item->StyleName() == StyleName) return item.get();
    return nullptr;
}

void TPopupMenu::Popup(float X, float Y) {
    FShown = true;
    FPopupPoint = {X, Y};
}

} // namespace FMX
