// The list box of the UI framework stand-in: a column of items, each showing one string, placed top
// down in the list's content (item positions are the content's, from 0) and scrolled so that the
// selected one shows; items not wholly in view are hidden. One item is selected (ItemIndex). The
// strings it is given by AddString reach its strings-change handler, as a string list's changes do.
#pragma once

#include "FMX.StdCtrls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace FMX {

// How a list of strings changed: a string added, or the others (kept for handlers that tell them
// apart).
enum class TStringsChangeOp : uint8_t { Added, Deleted, Clear };

enum class TMultiSelectStyle : uint8_t { None, Default, Extended };

class TCustomListBox;

// One row of a list box, showing its text.
class TListBoxItem : public TTextControl {
public:
    TListBoxItem();
    std::string ClassName() const override { return "TListBoxItem"; }
    // Its place in the list box; −1 while it is in none.
    int32_t Index() const { return FIndex; }
    bool IsSelected() const { return FIsSelected; }
    void SetIsSelected(bool Value);
    // Locked items are not moved or sized by a designer; kept for form files.
    bool Locked = false;
    // Applies the style now, so that its parts can be measured.
    void ApplyStyleNow() { ApplyStyleLookup(); }

protected:
    std::string DefaultStyleLookupName() const override { return "listboxitemstyle"; }
    void Paint(TCanvas& Canvas) override;

private:
    friend class TCustomListBox;
    int32_t FIndex = -1;
    bool FIsSelected = false;
};

class TCustomListBox : public TStyledControl {
public:
    TCustomListBox();
    std::string ClassName() const override { return "TCustomListBox"; }

    int32_t Count() const { return int32_t(FItems.size()); }
    // The item at Index; null when there is none there.
    TListBoxItem* ListItems(int32_t Index) const;
    // −1 for none; out of range counts as none.
    int32_t ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int32_t Value);
    TListBoxItem* Selected() const { return ListItems(FItemIndex); }
    // The control holding the items, moved up by the scroll.
    TControl& Content() const { return *FContent; }
    // The item under a point of the list box; null when none.
    TListBoxItem* ItemByPoint(float X, float Y) const;
    // Takes Item over as the last item.
    TListBoxItem* AddItem(std::unique_ptr<TListBoxItem> Item);
    // A new item showing S, added; the strings-change handler hears of it.
    void AddString(const Sys::string& S);
    // Removes every item and selects none.
    void Clear();
    // The height every item gets; 0: each keeps its own.
    float ItemHeight() const { return FItemHeight; }
    void SetItemHeight(float Value);
    // The frame's top and bottom edges together.
    float BorderHeight() const { return 2; }
    bool ShowCheckboxes = false;
    TMultiSelectStyle MultiSelectStyle = TMultiSelectStyle::None;

    // Between BeginUpdate and EndUpdate the items are not placed.
    void BeginUpdate() { ++FUpdating; }
    void EndUpdate();

    std::function<void(const Sys::string& S, TStringsChangeOp Op)> OnStringsChanged;

    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    void KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) override;

protected:
    std::string DefaultStyleLookupName() const override { return "listboxstyle"; }
    // The items become the list's; other controls are placed as children.
    void DoAddObject(std::unique_ptr<TControl> Child) override;
    std::unique_ptr<TControl> DoRemoveObject(TControl& Child) override;
    void DoRealign() override;
    // The selection changed.
    virtual void DoChange() {}

private:
    // Places the items top down, scrolled so that the selected item shows.
    void PlaceItems();
    void Reindex();

    TControl* FContent = nullptr;
    std::vector<TListBoxItem*> FItems;
    int32_t FItemIndex = -1;
    float FItemHeight = 0;
    float FScroll = 0;
    int FUpdating = 0;
};

} // namespace FMX
