/*
 * Narrows the framework's tree view to this unit's item class and lays its items out from the
 * right. Getters forward to the framework and cast the result by pointer, and the callback
 * accessors wrap functions in both directions so each side sees its own item type. Layout lets the
 * framework place items first, then rewrites only their horizontal position.
 */
#include "RTL.TreeView.h"

#include "System.SysUtils.h"

#include <vector>

namespace Zarvel {

namespace {

// Pointer cast: a null item and an item of another class both come back as null, never as an
// exception.
TTreeViewItem* Typed(FMX::TTreeViewItem* Item) {
    return dynamic_cast<TTreeViewItem*>(Item);
}

// An item reaching a callback typed with this unit's items must be one of them.
TTreeViewItem& Typed(FMX::TTreeViewItem& Item) {
    auto* typed = dynamic_cast<TTreeViewItem*>(&Item);
    if (!typed) throw Sys::EInvalidCast(u"Invalid class typecast");
    return *typed;
}

} // namespace

// ---- TTreeViewItem

TTreeViewItem::TTreeViewItem() {
    SetTextAlign(FMX::TTextAlign::Trailing);
}

const std::vector<Sys::TPropertyInfo>& TTreeViewItem::Properties() const {
    // A function-local static, built on first call from the framework's list and shared by every
    // item afterwards.
    static const std::vector<Sys::TPropertyInfo> properties = Sys::WithDefault(
        FMX::TTreeViewItem::Properties(), "TextAlign", Sys::TValue::From(int64_t(FMX::TTextAlign::Trailing)));
    return properties;
}

// ---- TTreeView

TTreeViewItem* TTreeView::Selected() const {
    return Typed(FMX::TTreeView::Selected());
}

TOnCompareTreeViewItemEvent TTreeView::OnCompare() const {
    if (!FMX::TTreeView::OnCompare) return nullptr;
    // The wrapper reads the framework's handler each time it runs, so it follows later changes
    // made through SetOnCompare.
    return [this](TTreeViewItem& Item1, TTreeViewItem& Item2) {
        return FMX::TTreeView::OnCompare(Item1, Item2);
    };
}

void TTreeView::SetOnCompare(TOnCompareTreeViewItemEvent Value) {
    // Cleared first, so an empty Value leaves no earlier handler installed.
    FMX::TTreeView::OnCompare = nullptr;
    if (Value)
        FMX::TTreeView::OnCompare = [Value](FMX::TTreeViewItem& Item1, FMX::TTreeViewItem& Item2) {
            // Reference casts: a foreign item throws instead of reaching Value as null.
            return Value(Typed(Item1), Typed(Item2));
        };
}

TOnTreeViewDragChange TTreeView::OnDragChange() const {
    if (!FMX::TTreeView::OnDragChange) return nullptr;
    // Allow is passed through by reference, so the framework sees what the handler decides.
    return [this](TTreeViewItem& Source, TTreeViewItem& Dest, bool& Allow) {
        FMX::TTreeView::OnDragChange(Source, Dest, Allow);
    };
}

void TTreeView::SetOnDragChange(TOnTreeViewDragChange Value) {
    FMX::TTreeView::OnDragChange = nullptr;
    if (Value)
        FMX::TTreeView::OnDragChange = [Value](FMX::TTreeViewItem& Source, FMX::TTreeViewItem& Dest,
                                               bool& Allow) { Value(Typed(Source), Typed(Dest), Allow); };
}

TTreeViewItem* TTreeView::GetTreeItem(int32_t Index) const {
    return Typed(FMX::TTreeView::GetTreeItem(Index));
}

TTreeViewItem* TTreeView::ItemByIndex(int32_t Index) const {
    return Typed(FMX::TTreeView::ItemByIndex(Index));
}

TTreeViewItem* TTreeView::ItemByGlobalIndex(int32_t Index) const {
    return Typed(FMX::TTreeView::ItemByGlobalIndex(Index));
}

TTreeViewItem* TTreeView::ItemByPoint(float X, float Y) const {
    return Typed(FMX::TTreeView::ItemByPoint(X, Y));
}

TTreeViewItem* TTreeView::ItemByText(const Sys::string& Text) const {
    return Typed(FMX::TTreeView::ItemByText(Text));
}

FMX::TRectF TTreeView::DoCalcContentBounds() {
    const FMX::TRectF bounds = FMX::TTreeView::DoCalcContentBounds();
    // Without a content control there is no width to align against.
    if (IsUpdating() || !Content()) return bounds;
    const float width = Content()->LocalRect().Width();
    // The items in index order, each before its children: an explicit stack, as an outline may be
    // deeper than the call stack allows.
    std::vector<FMX::TTreeViewItem*> stack;
    // Pushed in reverse so that index 0 is popped first.
    for (int32_t i = FMX::TTreeView::Count() - 1; i >= 0; --i)
        stack.push_back(FMX::TTreeView::ItemByIndex(i));
    while (!stack.empty()) {
        FMX::TTreeViewItem& item = *stack.back();
        stack.pop_back();
        const FMX::TRectF r = item.BoundsRect();
        // With content width 300, item width 200 and indent step 20, a level-1 item gets X = 100
        // and sits flush right, and a level-2 item gets X = 80.
        const float x = width - r.Width() - float(item.Level() - 1) * item.IndentStep();
        item.SetBounds({x, r.Top, x + r.Width(), r.Bottom});
        // An item wider than the room left at its level gets a negative X from the formula above;
        // it is pulled back to 0.
        if (item.Position().X < 0) item.SetPosition({0, item.Position().Y});
        // Only expanded items push their children, in reverse for the same order.
        if (item.Count() > 0 && item.IsExpanded())
            for (int32_t i = item.Count() - 1; i >= 0; --i) stack.push_back(item.ItemByIndex(i));
    }
    return bounds;
}

void InitializeRTLTreeView() {
    Sys::RegisterClass("TTreeView", [] { return std::make_unique<TTreeView>(); });
    Sys::RegisterClass("TTreeViewItem", [] { return std::make_unique<TTreeViewItem>(); });
    Sys::RegisterClass("TTreeViewRTL", [] { return std::make_unique<TTreeViewRTL>(); });
}

} // namespace Zarvel
