// The UI stand-in's tree view: items placed top-down and indented from the left, collapsed subtrees
// hidden, items taken out with their subtrees, the lookups, and an outline far deeper than the call
// stack would allow recursion for.
#include "FMX.TreeView.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<FMX::TTreeViewItem> NewItem(const char16_t* Text) {
    auto item = std::make_unique<FMX::TTreeViewItem>();
    item->SetText(Text);
    return item;
}

} // namespace

// Builds a 302-wide tree whose content comes out 300 wide, one unit of padding on each side. Rows
// are 20 high and each level indents 19: apple at level 2 starts at x 19, and red at level 3
// starts at 38. GlobalCount counts all 5 items, the hidden red among them.
TEST(PlatformTreeView, PlacedTopDownFromTheLeft) {
    FMX::TTreeView tree;
    tree.SetSize(302, 200);
    // A subtree made before it joins the tree comes along whole.
    auto fruit = NewItem(u"fruit");
    FMX::TTreeViewItem* apple = fruit->AddObject(NewItem(u"apple"));
    FMX::TTreeViewItem* red = apple->AddObject(NewItem(u"red"));
    FMX::TTreeViewItem* pear = fruit->AddObject(NewItem(u"pear"));
    fruit->SetIsExpanded(true);
    FMX::TTreeViewItem* top = tree.AddObject(std::move(fruit));
    FMX::TTreeViewItem* nuts = tree.AddObject(NewItem(u"nuts"));
    EXPECT_EQ(tree.Content()->Width(), 300);
    EXPECT_EQ(red->Level(), 3);
    EXPECT_EQ(tree.GlobalCount(), 5);
    const struct {
        FMX::TTreeViewItem* Item;
        FMX::TRectF Rect;
        bool Shown;
    } placed[] = {
        {top, {0, 0, 300, 20}, true},    {apple, {19, 20, 300, 40}, true},
        {red, {38, 40, 300, 60}, false}, // below a collapsed item: where it would begin
        {pear, {19, 40, 300, 60}, true}, {nuts, {0, 60, 300, 80}, true},
    };
    for (const auto& p : placed) {
        EXPECT_EQ(p.Item->BoundsRect(), p.Rect) << Sys::StringToUtf8(p.Item->Text());
        EXPECT_EQ(p.Item->Visible(), p.Shown) << Sys::StringToUtf8(p.Item->Text());
    }
    // Margins narrow a row on either side.
    pear->SetMargins({5, 0, 40, 0});
    tree.RealignContent();
    EXPECT_EQ(pear->BoundsRect(), (FMX::TRectF{24, 40, 260, 60}));

    EXPECT_EQ(tree.ItemByText(u"red"), red);
    // Global indexes follow the depth-first order with hidden items counted: fruit 0, apple 1, red
    // 2, pear 3, nuts 4. Index 5 is past the end and gives null.
    EXPECT_EQ(tree.ItemByGlobalIndex(3), pear);
    EXPECT_EQ(tree.ItemByGlobalIndex(5), nullptr);
    // The point (100, 30) lies in apple's row, 20 to 40. At y 200 the point is below the last row,
    // which ends at 80.
    EXPECT_EQ(tree.ItemByPoint(100, 30), apple);
    EXPECT_EQ(tree.ItemByPoint(100, 200), nullptr);
}

// An item taken out takes its subtree and the selection in it; the rest closes up.
TEST(PlatformTreeView, TakenOutWithItsSubtree) {
    FMX::TTreeView tree;
    tree.SetSize(202, 200);
    FMX::TTreeViewItem* a = tree.AddObject(NewItem(u"a"));
    FMX::TTreeViewItem* b = a->AddObject(NewItem(u"b"));
    FMX::TTreeViewItem* c = b->AddObject(NewItem(u"c"));
    FMX::TTreeViewItem* d = tree.AddObject(NewItem(u"d"));
    a->SetIsExpanded(true);
    b->SetIsExpanded(true);
    tree.SetSelected(c);
    // RemoveObject hands back ownership as a TControl. Further down it is cast back to a tree item
    // so that d can take it.
    std::unique_ptr<FMX::TControl> removed = tree.RemoveObject(*b);
    ASSERT_EQ(removed.get(), b);
    EXPECT_EQ(tree.Selected(), nullptr);
    // Only a and d are left. d closes up to y 20 because a no longer has a visible child.
    EXPECT_EQ(tree.GlobalCount(), 2);
    EXPECT_EQ(d->Position().Y, 20);
    EXPECT_EQ(b->ItemByIndex(0), c);
    EXPECT_EQ(b->TreeView(), nullptr);
    EXPECT_EQ(c->TreeView(), nullptr);
    // release moves ownership into d. c rejoins the tree at level 3, under d and then b.
    d->AddObject(std::unique_ptr<FMX::TTreeViewItem>(static_cast<FMX::TTreeViewItem*>(removed.release())));
    EXPECT_EQ(c->TreeView(), &tree);
    EXPECT_EQ(c->Level(), 3);
    c->DisposeOf();
    // DisposeOf takes c out of b's children. That leaves a, d and b, three items in all.
    EXPECT_EQ(b->Count(), 0);
    EXPECT_EQ(tree.GlobalCount(), 3);
}

// Builds a chain of 2000 items, each expanded, between BeginUpdate and EndUpdate. The last item
// sits at level 2000, and its y is 1999 × 20 because each ancestor takes one 20-high row above it.
TEST(PlatformTreeView, AVeryDeepOutline) {
    FMX::TTreeView tree;
    tree.BeginUpdate();
    FMX::TTreeViewItem* item = tree.AddObject(NewItem(u"0"));
    for (int i = 1; i < 2000; ++i) {
        item->SetIsExpanded(true);
        item = item->AddObject(NewItem(u"x"));
    }
    tree.EndUpdate();
    EXPECT_EQ(item->Level(), 2000);
    EXPECT_EQ(item->Position().Y, 1999 * 20);
    EXPECT_EQ(tree.ItemByText(u"0"), tree.ItemByIndex(0));
}

// In the written form text the tree's padding of 1 appears on all four sides. Items are written as
// nameless nested objects. a's IsExpanded = True appears, while b, which was never expanded, has
// no IsExpanded line.
TEST(PlatformTreeView, ItemsInFormText) {
    FMX::TTreeView tree;
    tree.Name = u"Tree";
    tree.SetSize(100, 50);
    FMX::TTreeViewItem* a = tree.AddObject(NewItem(u"a"));
    a->AddObject(NewItem(u"b"))->SetTextAlign(FMX::TTextAlign::Trailing);
    a->SetIsExpanded(true);
    const std::string text = Sys::WriteComponentText(tree);
    EXPECT_EQ(text, "object Tree: TTreeView\n"
                    "  Size.Width = 100\n"
                    "  Size.Height = 50\n"
                    "  Padding.Left = 1\n"
                    "  Padding.Top = 1\n"
                    "  Padding.Right = 1\n"
                    "  Padding.Bottom = 1\n"
                    "  object TTreeViewItem\n"
                    "    Text = 'a'\n"
                    "    IsExpanded = True\n"
                    "    object TTreeViewItem\n"
                    "      Text = 'b'\n"
                    "      TextAlign = Trailing\n"
                    "    end\n"
                    "  end\n"
                    "end\n");
}
