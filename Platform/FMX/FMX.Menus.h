// Menus of the UI framework stand-in: a popup menu holding items. This platform draws no menu
// windows; a menu that pops up records where, and an item is chosen by clicking it from code (or
// by the window service once it draws menus).
#pragma once

#include "FMX.Controls.h"

#include <functional>
#include <memory>
#include <vector>

namespace FMX {

class TMenuItem : public TStyledControl {
public:
    // "-" makes a separator.
    Sys::string Text;
    bool IsBold = false;
    std::function<void(TMenuItem& Sender)> OnClick;

    bool IsSeparator() const { return Text == u"-"; }
    // Runs OnClick when the item is enabled and not a separator.
    void Click();
};

class TPopupMenu {
public:
    const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return FItems; }
    TMenuItem* AddItem(std::unique_ptr<TMenuItem> Item);
    // An item of that style name and caption ("-": a separator) doing Action when clicked.
    TMenuItem* AddItem(std::string StyleName, const Sys::string& Caption, std::function<void()> Action);
    // At Index (clamped to the list); returns the item.
    TMenuItem* InsertItem(size_t Index, std::unique_ptr<TMenuItem> Item);
    // Removes and frees Item; nothing when it is not in the menu.
    void RemoveItem(const TMenuItem& Item);
    // The first item of that style name, or null.
    TMenuItem* FindItem(const std::string& StyleName) const;

    // Shows the menu at a point of the screen.
    void Popup(float X, float Y);
    bool Shown() const { return FShown; }
    TPointF PopupPoint() const { return FPopupPoint; }

private:
    std::vector<std::unique_ptr<TMenuItem>> FItems;
    bool FShown = false;
    TPointF FPopupPoint;
};

} // namespace FMX
