// The UI stand-in's controls: parents own their children, and a control cannot be placed inside
// itself.
#include "FMX.Controls.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(PlatformControls, ParentsOwnTheirChildren) {
    FMX::TControl root;
    auto* panel = root.AddObject(std::make_unique<FMX::TStyledControl>());
    auto* inner = panel->AddObject(std::make_unique<FMX::TControl>());
    EXPECT_EQ(panel->Parent(), &root);
    EXPECT_EQ(inner->Parent(), panel);
    ASSERT_EQ(root.Controls().size(), 1u);
    EXPECT_EQ(root.Controls()[0].get(), panel);

    FMX::TControl stranger;
    EXPECT_EQ(root.RemoveObject(stranger), nullptr);
    std::unique_ptr<FMX::TControl> removed = root.RemoveObject(*panel);
    ASSERT_EQ(removed.get(), panel);
    EXPECT_EQ(panel->Parent(), nullptr);
    EXPECT_TRUE(root.Controls().empty());
    // The subtree stays whole and can be placed again.
    EXPECT_EQ(inner->Parent(), panel);
    EXPECT_EQ(stranger.AddObject(std::move(removed)), panel);
    EXPECT_EQ(panel->Parent(), &stranger);
}

TEST(PlatformControls, NoControlInsideItself) {
    auto root = std::make_unique<FMX::TControl>();
    FMX::TControl* rootPointer = root.get();
    auto* child = root->AddObject(std::make_unique<FMX::TControl>());
    // The tree would own itself and never be freed.
    EXPECT_ASSERTION(child->AddObject(std::move(root)), "Assertion failure");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root.get(), rootPointer);
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_ASSERTION(child->AddObject(std::unique_ptr<FMX::TControl>()), "Assertion failure");
}
