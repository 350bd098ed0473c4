// The tree view of the UI framework stand-in: items with child items, placed top-down in the tree's
// content, each level indented by the item's indent step from the left; an item's children show while
// it is expanded. The content holds every item, in the tree's order; the items know their parent item
// and their children.
#pragma once

#include "FMX.StdCtrls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace FMX {

class TTreeView;

class TTreeViewItem : public TTextControl {
public:
    TTreeViewItem();
    ~TTreeViewItem() override;
    std::string ClassName() const override { return "TTreeViewItem"; }
    // The inherited ones but the item's place and size, which the tree gives it; then TextAlign
    // (Leading by default) and IsExpanded.
    const std::vector<Sys::TPropertyInfo>& Properties() const override;
    // The child items.
    std::vector<const Sys::TComponent*> GetChildren() const override;

    TTreeView* TreeView() const { return FTreeView; }
    TTreeViewItem* ParentItem() const { return FParentItem; }
    // 1 for a top-level item, one more each level down.
    int32_t Level() const;
    int32_t Count() const { return int32_t(FItems.size()); }
    // The child item at Index; null when there is none there.
    TTreeViewItem* ItemByIndex(int32_t Index) const;
    bool IsExpanded() const { return FIsExpanded; }
    void SetIsExpanded(bool Value);
    // How far the framework moves the item to the right for each level below the top.
    float IndentStep() const { return FIndentStep; }
    void SetIndentStep(float Value);
    // Where the caption stands in the item's row.
    FMX::TTextAlign TextAlign() const { return FTextAlign; }
    void SetTextAlign(FMX::TTextAlign Value);
    bool IsSelected() const;

    // A press on the expander opens or closes the item; elsewhere it selects the item.
    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;

protected:
    std::string DefaultStyleLookupName() const override { return "treeviewitemstyle"; }
    void ApplyStyle() override;
    void TextChanged() override;
    // A tree item becomes a child item; other controls are placed in the item.
    void DoAddObject(std::unique_ptr<TControl> Child) override;
    std::unique_ptr<TControl> DoRemoveObject(TControl& Child) override;
    void Paint(TCanvas& Canvas) override;

private:
    friend class TTreeView;
    friend class TTreeViewContent;
    // The expander shows whether the item has children and is expanded.
    void UpdateExpander();

    TTreeView* FTreeView = nullptr;
    TTreeViewItem* FParentItem = nullptr;
    std::vector<TTreeViewItem*> FItems;
    // The children while the item belongs to no tree; a tree holds the items placed in it.
    std::vector<std::unique_ptr<TTreeViewItem>> FOwnItems;
    bool FIsExpanded = false;
    float FIndentStep = 19;
    FMX::TTextAlign FTextAlign = FMX::TTextAlign::Leading;
};

// The tree's callbacks: an ordering of two items (negative, zero or positive), and whether a dragged
// item may be dropped on another.
using TOnCompareTreeViewItemEvent = std::function<int32_t(TTreeViewItem& Item1, TTreeViewItem& Item2)>;
using TOnTreeViewDragChange =
    std::function<void(TTreeViewItem& SourceItem, TTreeViewItem& DestItem, bool& Allow)>;

class TTreeView : public TStyledControl {
public:
    TTreeView();
    ~TTreeView() override;
    std::string ClassName() const override { return "TTreeView"; }
    // The top-level items.
    std::vector<const Sys::TComponent*> GetChildren() const override;

    // The top-level items.
    int32_t Count() const { return int32_t(FItems.size()); }
    TTreeViewItem* ItemByIndex(int32_t Index) const;
    TTreeViewItem* GetTreeItem(int32_t Index) const { return ItemByIndex(Index); }
    // Every item in the tree's order, collapsed subtrees included.
    int32_t GlobalCount() const;
    TTreeViewItem* ItemByGlobalIndex(int32_t Index) const;
    // The shown item at a point of the tree view; null when none.
    TTreeViewItem* ItemByPoint(float X, float Y) const;
    // The first item in the tree's order with that caption; null when none.
    TTreeViewItem* ItemByText(const Sys::string& Text) const;

    TTreeViewItem* Selected() const { return FSelected; }
    // An item of another tree changes nothing; null clears the selection.
    void SetSelected(TTreeViewItem* Value);
    // The indent step given to every item of the tree, and to those added later.
    float IndentStep() const { return FIndentStep; }
    void SetIndentStep(float Value);
    float ItemHeight() const { return FItemHeight; }
    void SetItemHeight(float Value);
    // Sorted by OnCompare (by caption without one), at every level, each time an item is added.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);

    // The content that holds the items; its width is the room the items are placed in.
    TControl* Content() const { return FContent; }
    // Between BeginUpdate and its EndUpdate nothing is placed; EndUpdate places the items.
    void BeginUpdate() { ++FUpdating; }
    void EndUpdate();
    bool IsUpdating() const { return FUpdating > 0; }
    // Places the items again (DoCalcContentBounds) and sizes the content to the bounds.
    void RealignContent();

    TOnCompareTreeViewItemEvent OnCompare;
    // Kept for the code that sets it: this platform's tree has no dragging.
    TOnTreeViewDragChange OnDragChange;
    std::function<void(TTreeView& Sender)> OnChange;

protected:
    std::string DefaultStyleLookupName() const override { return "treeviewstyle"; }
    // Places every item top-down: an item below a collapsed one is hidden and stays at the place it
    // would begin at, the others shown; each at X = (Level − 1) × its indent step and as wide as the
    // rest of the content, both less the item's margins. Returns the content's bounds: the width of the
    // content, the height of the shown items.
    virtual TRectF DoCalcContentBounds();
    void DoAddObject(std::unique_ptr<TControl> Child) override;
    std::unique_ptr<TControl> DoRemoveObject(TControl& Child) override;
    void DoRealign() override;

private:
    friend class TTreeViewItem;
    friend class TTreeViewContent;
    // Places Item (with the children it holds) under Parent (null: at the top level), as the last one.
    void AttachItem(std::unique_ptr<TTreeViewItem> Item, TTreeViewItem* Parent);
    // Takes Item out with its subtree, which it holds again.
    std::unique_ptr<TTreeViewItem> DetachItem(TTreeViewItem& Item);
    void Sort(std::vector<TTreeViewItem*>& Items);
    // Calls F on every item in the tree's order until it returns true; that item, or null.
    template <typename F> TTreeViewItem* Find(F Condition) const;

    TControl* FContent;
    std::vector<TTreeViewItem*> FItems;
    TTreeViewItem* FSelected = nullptr;
    float FIndentStep = 19;
    float FItemHeight = 20;
    int32_t FUpdating = 0;
    bool FSorted = false;
};

} // namespace FMX
