// The right-to-left tree view: items hang from the right edge of the content, deeper levels towards the
// left; an item too wide for its level stands at 0; collapsed subtrees and a tree being updated are left
// as the framework placed them; captions trail unless told otherwise, and only other alignments are
// written to a form; the members typed with the unit's items.
#include "RTL.TreeView.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The tree with its placement at hand, as the framework calls it.
class TPlacedTree : public Zarvel::TTreeView {
public:
    using Zarvel::TTreeView::DoCalcContentBounds;
};

std::unique_ptr<Zarvel::TTreeViewItem> NewItem(const char16_t* Text, float RightMargin = 0) {
    auto item = std::make_unique<Zarvel::TTreeViewItem>();
    item->SetText(Text);
    // The framework narrows an item by its right margin: how a test gives an item the width it wants.
    item->SetMargins({0, 0, RightMargin, 0});
    return item;
}

class RTLTreeView : public ::testing::Test {
protected:
    // Content width 300, indent step 19: a top-level item 300 wide, a level-2 item 281 wide and a
    // level-3 item 200 wide.
    RTLTreeView() {
        FTree.SetSize(302, 200);
        FTop = FTree.AddObject(NewItem(u"top"));
        FSecond = FTop->AddObject(NewItem(u"second"));
        FThird = FSecond->AddObject(NewItem(u"third", 62));
        FTop->SetIsExpanded(true);
        FSecond->SetIsExpanded(true);
    }
    TPlacedTree FTree;
    Zarvel::TTreeViewItem *FTop, *FSecond, *FThird;
};

} // namespace

TEST_F(RTLTreeView, ItemsHangFromTheRightEdge) {
    ASSERT_EQ(FTree.Content()->LocalRect().Width(), 300);
    EXPECT_EQ(FTop->BoundsRect(), (FMX::TRectF{0, 0, 300, 20}));
    EXPECT_EQ(FSecond->BoundsRect(), (FMX::TRectF{0, 20, 281, 40}));
    EXPECT_EQ(FThird->BoundsRect(), (FMX::TRectF{62, 40, 262, 60}));
    // The framework's bounds come back as they were.
    EXPECT_EQ(FTree.DoCalcContentBounds(), (FMX::TRectF{0, 0, 300, 60}));
}

TEST_F(RTLTreeView, AnItemTooWideForItsLevelStandsAtZero) {
    FThird->SetMargins({0, 0, -30, 0});
    FTree.RealignContent();
    EXPECT_EQ(FThird->BoundsRect(), (FMX::TRectF{0, 40, 292, 60})) << "300 − 292 − 38 = −30, raised to 0";
}

// A collapsed subtree keeps the places the framework gave it: indented from the left.
TEST_F(RTLTreeView, CollapsedChildrenKeepTheFrameworksPlaces) {
    FSecond->SetIsExpanded(false);
    EXPECT_FALSE(FThird->Visible());
    EXPECT_EQ(FThird->BoundsRect(), (FMX::TRectF{38, 40, 238, 60}));
    EXPECT_EQ(FSecond->BoundsRect(), (FMX::TRectF{0, 20, 281, 40}));
}

TEST_F(RTLTreeView, NothingMovesWhileUpdating) {
    FTree.BeginUpdate();
    FTree.DoCalcContentBounds();
    EXPECT_EQ(FSecond->Position().X, 19) << "the framework's place";
    EXPECT_EQ(FThird->Position().X, 38);
    FTree.EndUpdate();
    EXPECT_EQ(FThird->Position().X, 62);
}

// Trailing by default, so not written; another alignment is written and read back.
TEST(RTLTreeViewItem, TrailingCaptionsAndTheirDefault) {
    Zarvel::TTreeView tree;
    tree.Name = u"Tree";
    tree.SetSize(100, 50);
    Zarvel::TTreeViewItem* plain = tree.AddObject(NewItem(u"plain"));
    EXPECT_EQ(plain->TextAlign(), FMX::TTextAlign::Trailing);
    tree.AddObject(NewItem(u"leading"))->SetTextAlign(FMX::TTextAlign::Leading);
    const std::string text = Sys::WriteComponentText(tree);
    EXPECT_EQ(text.find("TextAlign = Trailing"), std::string::npos) << text;
    EXPECT_NE(text.find("TextAlign = Leading"), std::string::npos) << text;
    const auto back = Sys::ReadComponentText(text);
    auto* read = dynamic_cast<Zarvel::TTreeView*>(back.get());
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->ItemByIndex(1), nullptr);
    EXPECT_EQ(read->ItemByIndex(0)->TextAlign(), FMX::TTextAlign::Trailing);
    EXPECT_EQ(read->ItemByIndex(1)->TextAlign(), FMX::TTextAlign::Leading);
    EXPECT_EQ(Sys::WriteComponentText(*read), text);
    // The caption shows where the item says.
    read->PrepareForPaint();
    auto* caption = dynamic_cast<FMX::TText*>(read->ItemByIndex(0)->FindStyleResource("text"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->TextSettings().HorzAlign(), FMX::TTextAlign::Trailing);
}

// The typed members see the framework's items and callbacks through the unit's item class: an item of
// another class reads as null, and reaching a typed callback is an error.
TEST_F(RTLTreeView, MembersTypedWithTheUnitsItems) {
    FMX::TTreeViewItem* foreign = FTree.AddObject(std::make_unique<FMX::TTreeViewItem>());
    foreign->SetText(u"foreign");
    EXPECT_EQ(FTree.ItemByIndex(0), FTop);
    EXPECT_EQ(FTree.GetTreeItem(1), nullptr);
    EXPECT_EQ(FTree.ItemByText(u"third"), FThird);
    EXPECT_EQ(FTree.ItemByGlobalIndex(1), FSecond);
    EXPECT_EQ(FTree.ItemByPoint(150, 30), FSecond);
    FTree.SetSelected(FThird);
    EXPECT_EQ(FTree.Selected(), FThird);
    EXPECT_EQ(static_cast<FMX::TTreeView&>(FTree).Selected(), FThird) << "the framework's selection";

    int compared = 0;
    FTree.SetOnCompare([&](Zarvel::TTreeViewItem& A, Zarvel::TTreeViewItem& B) {
        ++compared;
        return B.Text().compare(A.Text());
    });
    ASSERT_TRUE(static_cast<FMX::TTreeView&>(FTree).OnCompare) << "stored as the framework's";
    EXPECT_LT(FTree.OnCompare()(*FTop, *FSecond), 0) << "\"second\" before \"top\"";
    EXPECT_THROW(FTree.SetSorted(true), Sys::EInvalidCast);
    foreign->DisposeOf();
    FTree.AddObject(NewItem(u"alpha"));
    FTree.AddObject(NewItem(u"omega"));
    FTree.SetSorted(true);
    EXPECT_GT(compared, 1);
    EXPECT_EQ(FTree.ItemByIndex(1)->Text(), u"omega");
    EXPECT_EQ(FTree.ItemByIndex(2)->Text(), u"alpha");
    FTree.SetOnCompare(nullptr);
    EXPECT_FALSE(FTree.OnCompare());
}
