// A tree view whose items hang from the right edge: deeper levels are indented towards the left, and
// item captions stand at the trailing (right) side. TTreeViewRTL is the class the component palette
// shows.
#pragma once

#include "FMX.TreeView.h"
#include "System.Classes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Zarvel {

class TTreeViewItem;

// An ordering of two items: negative, zero or positive.
using TOnCompareTreeViewItemEvent = std::function<int32_t(TTreeViewItem& Item1, TTreeViewItem& Item2)>;
// Whether SourceItem may be dropped on DestItem; Allow is in and out.
using TOnTreeViewDragChange =
    std::function<void(TTreeViewItem& SourceItem, TTreeViewItem& DestItem, bool& Allow)>;

// An item whose caption stands at the trailing side unless told otherwise.
class TTreeViewItem : public FMX::TTreeViewItem {
public:
    TTreeViewItem();
    std::string ClassName() const override { return "TTreeViewItem"; }
    // The framework's, TextAlign with Trailing as its default: only other alignments are written.
    const std::vector<Sys::TPropertyInfo>& Properties() const override;
};

// The members that give items are those of the framework, typed with this unit's item class: an item
// of another class reads as null. The callbacks are the framework's, seen through this unit's item
// class; an item of another class reaching them raises EInvalidCast.
class TTreeView : public FMX::TTreeView {
public:
    std::string ClassName() const override { return "TTreeView"; }

    TTreeViewItem* Selected() const;
    void SetSelected(TTreeViewItem* Value) { FMX::TTreeView::SetSelected(Value); }
    TOnCompareTreeViewItemEvent OnCompare() const;
    void SetOnCompare(TOnCompareTreeViewItemEvent Value);
    TOnTreeViewDragChange OnDragChange() const;
    void SetOnDragChange(TOnTreeViewDragChange Value);

    TTreeViewItem* GetTreeItem(int32_t Index) const;
    TTreeViewItem* ItemByIndex(int32_t Index) const;
    TTreeViewItem* ItemByGlobalIndex(int32_t Index) const;
    TTreeViewItem* ItemByPoint(float X, float Y) const;
    TTreeViewItem* ItemByText(const Sys::string& Text) const;

protected:
    // After the framework's placement, each shown item is moved to hang from the right edge of the
    // content: X = content width − item width − (Level − 1) × indent step, raised to 0 when below;
    // its top and size stay. Collapsed subtrees keep the framework's places; nothing moves while the
    // tree is updating. The framework's bounds are returned unchanged.
    FMX::TRectF DoCalcContentBounds() override;
};

// The palette's tree view: a plain component.
class TTreeViewRTL : public Sys::TComponent {
public:
    std::string ClassName() const override { return "TTreeViewRTL"; }
};

// The unit's initialisation, run by the package unit: the unit's classes made known to form files,
// its tree view and item in place of the framework's.
void InitializeRTLTreeView();

} // namespace Zarvel
