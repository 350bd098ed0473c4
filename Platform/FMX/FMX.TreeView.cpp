/*
 * Tree items live in one of two states. Outside a tree, a parent item owns its children through
 * FOwnItems. Inside a tree, the tree's content owns every item as a flat child, and each FItems
 * vector is only a non-owning, ordered link. AttachItem and DetachItem move a whole subtree
 * between these states. Adds from the content, an item or the tree all reach AttachItem when the
 * item is in a tree. DoRealign sizes the content inside the padding, and RealignContent lays out
 * the rows through DoCalcContentBounds.
 */
#include "FMX.TreeView.h"

#include "FMX.Canvas.h"
#include "FMX.Objects.h"

#include <algorithm>
#include <utility>

namespace FMX {

namespace {

// Fill of the selected item's row, drawn by TTreeViewItem::Paint.
constexpr TAlphaColor SelectedRow = 0xFFCCE4FF;
// The expander's width with its margins: a press left of it opens or closes the item.
constexpr float ExpanderWidth = 16;

} // namespace

// The content of a tree: it holds the items in the tree's order. Items added to it or taken from it
// go through its tree.
class TTreeViewContent : public TLayout {
public:
    explicit TTreeViewContent(TTreeView& Owner) : FOwner(Owner) {
        // The tree builds its content in its own constructor, so the content is not streamed with
        // it.
        SetStored(false);
        // DoRealign and RealignContent place and size the content by hand.
        SetAlign(TAlignLayout::None);
    }
    std::string ClassName() const override { return "TTreeViewContent"; }

protected:
    // A tree item dropped on the content becomes a top-level item through the tree's AttachItem;
    // other controls stay plain children of the content.
    void DoAddObject(std::unique_ptr<TControl> Child) override {
        if (dynamic_cast<TTreeViewItem*>(Child.get()))
            FOwner.DoAddObject(std::move(Child));
        else
            TLayout::DoAddObject(std::move(Child));
    }
    std::unique_ptr<TControl> DoRemoveObject(TControl& Child) override {
        // Only items of this tree go through DetachItem, which also unlinks their subtree and the
        // selection.
        if (auto* item = dynamic_cast<TTreeViewItem*>(&Child); item && item->FTreeView == &FOwner)
            return FOwner.DoRemoveObject(Child);
        return TLayout::DoRemoveObject(Child);
    }

private:
    friend class TTreeView;
    TTreeView& FOwner;
};

// ---- TTreeViewItem

TTreeViewItem::TTreeViewItem() {
    // A starting size only; once the item is in a tree, DoCalcContentBounds sets its bounds.
    SetSize(100, 20);
}

TTreeViewItem::~TTreeViewItem() = default;

const std::vector<Sys::TPropertyInfo>& TTreeViewItem::Properties() const {
    // The tree places the item and sizes it.
    static const std::vector<Sys::TPropertyInfo> properties = Sys::WithProperties(
        Sys::WithoutProperties(TTextControl::Properties(),
                               {"Position.X", "Position.Y", "Size.Width", "Size.Height"}),
        {{.Name = "TextAlign",
          .Type = Sys::TPropertyType::Enumeration,
          .Get =
              [](const Sys::TComponent& C) {
                  // Stored as the enum's integer; Names follows the enum's order, so 1 reads as
                  // Leading.
                  return Sys::TValue::From(int64_t(static_cast<const TTreeViewItem&>(C).FTextAlign));
              },
          .Set =
              [](Sys::TComponent& C, const Sys::TValue& V) {
                  // Goes through SetTextAlign so the text object picks up the new alignment.
                  static_cast<TTreeViewItem&>(C).SetTextAlign(TTextAlign(V.AsInteger()));
              },
          .Default = Sys::TValue::From(int64_t(TTextAlign::Leading)),
          .Names = {"Center", "Leading", "Trailing"}},
         {.Name = "IsExpanded",
          .Type = Sys::TPropertyType::Boolean,
          .Get =
              [](const Sys::TComponent& C) {
                  // Set goes through SetIsExpanded, so the expander and the layout are refreshed.
                  return Sys::TValue::From(static_cast<const TTreeViewItem&>(C).FIsExpanded);
              },
          .Set = [](Sys::TComponent& C,
                    const Sys::TValue& V) { static_cast<TTreeViewItem&>(C).SetIsExpanded(V.AsBoolean()); },
          .Default = Sys::TValue::From(false)}});
    return properties;
}

std::vector<const Sys::TComponent*> TTreeViewItem::GetChildren() const {
    std::vector<const Sys::TComponent*> children = TTextControl::GetChildren();
    // Child items follow the inherited children in FItems order, which is the sorted order when
    // the tree sorts.
    children.insert(children.end(), FItems.begin(), FItems.end());
    return children;
}

int32_t TTreeViewItem::Level() const {
    int32_t level = 1;
    // One per ancestor: a child of a top-level item gets 2.
    for (const TTreeViewItem* p = FParentItem; p; p = p->FParentItem) ++level;
    return level;
}

TTreeViewItem* TTreeViewItem::ItemByIndex(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FItems[size_t(Index)] : nullptr;
}

void TTreeViewItem::SetIsExpanded(bool Value) {
    // Skips the relayout when nothing changes.
    if (Value == FIsExpanded) return;
    FIsExpanded = Value;
    UpdateExpander();
    // RealignContent does nothing while the tree is between BeginUpdate and EndUpdate.
    if (FTreeView) FTreeView->RealignContent();
}

void TTreeViewItem::SetIndentStep(float Value) {
    FIndentStep = Value;
    if (FTreeView) FTreeView->RealignContent();
}

void TTreeViewItem::SetTextAlign(TTextAlign Value) {
    FTextAlign = Value;
    TextChanged();
}

bool TTreeViewItem::IsSelected() const {
    return FTreeView && FTreeView->Selected() == this;
}

void TTreeViewItem::MouseDown(TMouseButton Button, TShiftState, float X, float) {
    if (Button != TMouseButton::mbLeft) return;
    // X is in the item's own coordinates. A leaf never toggles: a press at X = 5 selects it, while
    // the same press on an item with children opens or closes it.
    if (Count() > 0 && X < ExpanderWidth)
        SetIsExpanded(!FIsExpanded);
    else if (FTreeView)
        FTreeView->SetSelected(this);
}

void TTreeViewItem::ApplyStyle() {
    TTextControl::ApplyStyle();
    // Applying the style brings a new expander resource, so its shape is drawn again for the
    // current state.
    UpdateExpander();
}

void TTreeViewItem::TextChanged() {
    TTextControl::TextChanged();
    // The item's own alignment, whatever the style says.
    if (TText* text = TextObject()) text->TextSettings().SetHorzAlign(FTextAlign);
}

void TTreeViewItem::UpdateExpander() {
    // Without a "button" path in the style, the item has no expander to update.
    auto* button = dynamic_cast<TPath*>(FindStyleResource("button"));
    if (!button) return;
    button->SetVisible(Count() > 0);
    button->Data.Clear();
    button->Data.MoveTo({0, 0});
    // A unit triangle: (0,0)–(1,0.5)–(0,1) while collapsed, (0,0)–(1,0)–(0.5,1) while expanded.
    button->Data.LineTo(FIsExpanded ? TPointF{1, 0} : TPointF{1, 0.5f});
    button->Data.LineTo(FIsExpanded ? TPointF{0.5f, 1} : TPointF{0, 1});
    button->Data.ClosePath();
    button->Repaint();
}

void TTreeViewItem::DoAddObject(std::unique_ptr<TControl> Child) {
    auto* item = dynamic_cast<TTreeViewItem*>(Child.get());
    if (!item) {
        TTextControl::DoAddObject(std::move(Child));
        return;
    }
    // Ownership moves to a unique_ptr of the item's own type; Child is emptied first, so the item
    // is never owned twice.
    Child.release();
    std::unique_ptr<TTreeViewItem> owned(item);
    if (FTreeView) {
        // In a tree, the tree takes the item into its content and links it under this item.
        FTreeView->AttachItem(std::move(owned), this);
        return;
    }
    item->FParentItem = this;
    FItems.push_back(item);
    // Outside a tree, the item itself holds its children.
    FOwnItems.push_back(std::move(owned));
    UpdateExpander();
}

std::unique_ptr<TControl> TTreeViewItem::DoRemoveObject(TControl& Child) {
    auto* item = dynamic_cast<TTreeViewItem*>(&Child);
    // Only direct child items are handled here; anything else goes to the inherited removal.
    if (!item || item->FParentItem != this) return TTextControl::DoRemoveObject(Child);
    if (FTreeView) return FTreeView->DetachItem(*item);
    std::erase(FItems, item);
    // Outside a tree, every child in FItems is also in FOwnItems, because DoAddObject and
    // DetachItem both keep it so; that makes found valid.
    const auto found =
        std::find_if(FOwnItems.begin(), FOwnItems.end(), [&](const auto& c) { return c.get() == item; });
    std::unique_ptr<TControl> removed = std::move(*found);
    FOwnItems.erase(found);
    item->FParentItem = nullptr;
    UpdateExpander();
    return removed;
}

void TTreeViewItem::Paint(TCanvas& Canvas) {
    // An item that is not selected paints nothing of its own.
    if (!IsSelected()) return;
    Canvas.Fill().Color = SelectedRow;
    Canvas.FillRect(LocalRect(), AbsoluteOpacity());
}

// ---- TTreeView

TTreeView::TTreeView() {
    auto content = std::make_unique<TTreeViewContent>(*this);
    // A raw pointer is kept because Adopt takes ownership of the content.
    FContent = content.get();
    Adopt(std::move(content));
    SetClipChildren(true);
    SetPadding({1, 1, 1, 1});
    SetSize(200, 200);
    NeedStyleLookup();
}

TTreeView::~TTreeView() {
    // The items go with the content; none of them is to come back here.
    for (const auto& child : FContent->Controls())
        if (auto* item = dynamic_cast<TTreeViewItem*>(child.get())) item->FTreeView = nullptr;
    // Nothing is repainted here, unlike in SetSelected.
    FSelected = nullptr;
}

std::vector<const Sys::TComponent*> TTreeView::GetChildren() const {
    std::vector<const Sys::TComponent*> children = TStyledControl::GetChildren();
    // Only top-level items are listed; each item lists its own children, so every item appears
    // once.
    children.insert(children.end(), FItems.begin(), FItems.end());
    return children;
}

TTreeViewItem* TTreeView::ItemByIndex(int32_t Index) const {
    // Out-of-range indexes, negative ones included, give null.
    return Index >= 0 && Index < Count() ? FItems[size_t(Index)] : nullptr;
}

template <typename F> TTreeViewItem* TTreeView::Find(F Condition) const {
    // Depth first with a stack of its own: an outline may be deeper than the call stack allows.
    std::vector<TTreeViewItem*> stack(FItems.rbegin(), FItems.rend());
    while (!stack.empty()) {
        TTreeViewItem* item = stack.back();
        stack.pop_back();
        if (Condition(*item)) return item;
        // Children are pushed in reverse so the first child is popped next. For A with children A1
        // and A2, followed by B, the order is A, A1, A2, B.
        stack.insert(stack.end(), item->FItems.rbegin(), item->FItems.rend());
    }
    return nullptr;
}

int32_t TTreeView::GlobalCount() const {
    int32_t count = 0;
    // The visitor never returns true, so every item is counted.
    Find([&](const TTreeViewItem&) { return ++count, false; });
    return count;
}

TTreeViewItem* TTreeView::ItemByGlobalIndex(int32_t Index) const {
    int32_t at = 0;
    // Index 2 matches the third item in pre-order; an index past the end gives null.
    return Index < 0 ? nullptr : Find([&](const TTreeViewItem&) { return at++ == Index; });
}

TTreeViewItem* TTreeView::ItemByPoint(float X, float Y) const {
    // Points come in the tree's coordinates, and the items' bounds are in the content's.
    const TPointF p = TPointF{X, Y} - FContent->Position();
    return Find([&](const TTreeViewItem& item) {
        const TRectF r = item.BoundsRect();
        // Hidden rows are skipped; Right and Bottom are exclusive, so a point on the border
        // between two rows belongs to the lower row.
        return item.Visible() && p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
    });
}

TTreeViewItem* TTreeView::ItemByText(const Sys::string& Text) const {
    return Find([&](const TTreeViewItem& item) { return item.Text() == Text; });
}

void TTreeView::SetSelected(TTreeViewItem* Value) {
    // Rejects an item outside any tree as well as one of another tree.
    if (Value == FSelected || (Value && Value->FTreeView != this)) return;
    if (FSelected) FSelected->Repaint();
    FSelected = Value;
    if (Value) Value->Repaint();
    // OnChange fires only when the selection really changes.
    if (OnChange) OnChange(*this);
}

void TTreeView::SetIndentStep(float Value) {
    FIndentStep = Value;
    // Each item's SetIndentStep would relayout; the update bracket leaves a single relayout at
    // EndUpdate.
    BeginUpdate();
    Find([&](TTreeViewItem& item) { return item.SetIndentStep(Value), false; });
    EndUpdate();
}

void TTreeView::SetItemHeight(float Value) {
    // At least 1: a value of 0 gives rows 1 high.
    FItemHeight = std::max(1.f, Value);
    RealignContent();
}

void TTreeView::SetSorted(bool Value) {
    FSorted = Value;
    // Switching sorting off keeps the current order.
    if (!Value) return;
    Sort(FItems);
    // Find visits every item, so every level is sorted.
    Find([&](TTreeViewItem& item) { return Sort(item.FItems), false; });
    RealignContent();
}

void TTreeView::Sort(std::vector<TTreeViewItem*>& Items) {
    // A stable sort keeps equal items in the order they were added. A negative OnCompare puts A
    // before B.
    std::stable_sort(Items.begin(), Items.end(), [this](TTreeViewItem* A, TTreeViewItem* B) {
        return OnCompare ? OnCompare(*A, *B) < 0 : A->Text() < B->Text();
    });
}

void TTreeView::EndUpdate() {
    // An EndUpdate with no BeginUpdate does nothing; only the outermost EndUpdate relayouts.
    if (FUpdating > 0 && --FUpdating == 0) RealignContent();
}

void TTreeView::DoRealign() {
    AlignFillingChildren();
    const TBounds& p = Padding();
    FContent->SetPosition({p.Left, p.Top});
    // A 200 × 200 tree with padding 1 puts the content at (1,1), 198 wide. The height is set later
    // by RealignContent.
    FContent->SetSize(std::max(0.f, Width() - p.Left - p.Right), FContent->Height());
    RealignContent();
}

void TTreeView::RealignContent() {
    if (IsUpdating()) return;
    const TRectF bounds = DoCalcContentBounds();
    // The content is never shorter than the inner area: 3 rows of 20 in that tree still give 198.
    FContent->SetSize(FContent->Width(),
                      std::max(bounds.Height(), Height() - Padding().Top - Padding().Bottom));
    Repaint();
}

TRectF TTreeView::DoCalcContentBounds() {
    const float width = FContent->Width();
    float y = 0;
    // Depth first: each item with whether it shows.
    std::vector<std::pair<TTreeViewItem*, bool>> stack;
    for (auto item = FItems.rbegin(); item != FItems.rend(); ++item) stack.emplace_back(*item, true);
    while (!stack.empty()) {
        const auto [item, shown] = stack.back();
        stack.pop_back();
        // An item's margins narrow its row on either side.
        const TBounds& margins = item->Margins();
        // A level-2 item with indent step 19 and margins 0 starts at X = 19.
        const float x = float(item->Level() - 1) * item->IndentStep() + margins.Left;
        // A hidden row still gets bounds at the current Y, but Y does not move on.
        item->SetVisible(shown);
        // std::max keeps Right from falling below Left when the indent exceeds the width.
        item->SetBounds({x, y, std::max(x, width - margins.Right), y + FItemHeight});
        if (shown) y += FItemHeight;
        for (auto child = item->FItems.rbegin(); child != item->FItems.rend(); ++child)
            stack.emplace_back(*child, shown && item->IsExpanded());
    }
    return {0, 0, width, y};
}

void TTreeView::DoAddObject(std::unique_ptr<TControl> Child) {
    if (auto* item = dynamic_cast<TTreeViewItem*>(Child.get())) {
        Child.release();
        // Items added straight to the tree become top-level items.
        AttachItem(std::unique_ptr<TTreeViewItem>(item), nullptr);
    } else
        TStyledControl::DoAddObject(std::move(Child));
}

std::unique_ptr<TControl> TTreeView::DoRemoveObject(TControl& Child) {
    auto* item = dynamic_cast<TTreeViewItem*>(&Child);
    // Items of other trees fall through to the inherited removal.
    if (item && item->FTreeView == this) return DetachItem(*item);
    return TStyledControl::DoRemoveObject(Child);
}

void TTreeView::AttachItem(std::unique_ptr<TTreeViewItem> Item, TTreeViewItem* Parent) {
    TTreeViewItem& item = *Item;
    item.FParentItem = Parent;
    std::vector<TTreeViewItem*>& siblings = Parent ? Parent->FItems : FItems;
    // The item is linked into its siblings before the content takes ownership of it.
    siblings.push_back(&item);
    static_cast<TTreeViewContent*>(FContent)->Adopt(std::move(Item));
    // The subtree it held comes along, each item in place under its parent.
    item.FTreeView = this;
    item.FIndentStep = FIndentStep;
    std::vector<TTreeViewItem*> pending{&item};
    while (!pending.empty()) {
        TTreeViewItem* holder = pending.back();
        pending.pop_back();
        for (std::unique_ptr<TTreeViewItem>& child : holder->FOwnItems) {
            child->FTreeView = this;
            child->FIndentStep = FIndentStep;
            pending.push_back(child.get());
            // Ownership moves to the content while FItems stays as it is, so the subtree keeps its
            // shape.
            static_cast<TTreeViewContent*>(FContent)->Adopt(std::move(child));
        }
        // The entries are empty after the moves, so the list is cleared.
        holder->FOwnItems.clear();
    }
    // Only the new item's siblings are sorted here; the order inside the subtree it brought is
    // kept.
    if (FSorted) Sort(siblings);
    // The parent's first child makes its expander appear.
    if (Parent) Parent->UpdateExpander();
    RealignContent();
}

std::unique_ptr<TTreeViewItem> TTreeView::DetachItem(TTreeViewItem& Item) {
    TTreeViewItem* parent = Item.FParentItem;
    // The item leaves its parent's links, or the top-level ones.
    std::erase(parent ? parent->FItems : FItems, &Item);
    Item.FParentItem = nullptr;
    // Every item of the subtree leaves the content; each is held again by its parent item.
    std::vector<TTreeViewItem*> subtree{&Item};
    // Breadth-first by index, because the insert may reallocate the vector and would make
    // iterators invalid.
    for (size_t i = 0; i < subtree.size(); ++i)
        subtree.insert(subtree.end(), subtree[i]->FItems.begin(), subtree[i]->FItems.end());
    std::unique_ptr<TTreeViewItem> removed;
    auto* content = static_cast<TTreeViewContent*>(FContent);
    for (TTreeViewItem* item : subtree) {
        // Clearing a selection that sits in the subtree fires OnChange.
        if (item == FSelected) SetSelected(nullptr);
        std::unique_ptr<TTreeViewItem> taken(
            static_cast<TTreeViewItem*>(content->ExtractChild(*item).release()));
        item->FTreeView = nullptr;
        if (item == &Item)
            removed = std::move(taken);
        else
            item->FParentItem->FOwnItems.push_back(std::move(taken));
    }
    if (parent) parent->UpdateExpander();
    // The rows are laid out again without the subtree.
    RealignContent();
    return removed;
}

} // namespace FMX
