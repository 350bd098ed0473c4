// The UI stand-in's tab control: headers laid out from the left and scrolled when they do not fit,
// pages shown for the active tab, the tab that takes a removed active tab's place, keys, and tabs
// with their pages in form text.
#include "FMX.Forms.h"
#include "FMX.TabControl.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

FMX::TTabItem* AddTab(FMX::TTabControl& Tabs, float Width) {
    FMX::TTabItem* tab = Tabs.Add();
    tab->SetAutoSize(false);
    tab->SetSize(Width, 26);
    Tabs.RealignTabs();
    return tab;
}

} // namespace

TEST(PlatformTabControl, HeadersPagesAndTheActiveTab) {
    FMX::TCommonCustomForm form;
    form.SetSize(400, 120);
    auto* tabs = form.AddObject(std::make_unique<FMX::TTabControl>());
    tabs->SetBounds({0, 0, 400, 120});
    FMX::TTabItem* first = AddTab(*tabs, 60);
    FMX::TTabItem* second = AddTab(*tabs, 80);
    auto* edit = second->AddObject(std::make_unique<FMX::TControl>());
    EXPECT_EQ(edit->Parent(), &second->Content()) << "a control added to a tab goes to its page";
    EXPECT_EQ(tabs->GetActiveTab(), first) << "the first tab is active";
    EXPECT_EQ(first->BoundsRect(), (FMX::TRectF{0, 0, 60, 26}));
    EXPECT_EQ(second->BoundsRect(), (FMX::TRectF{60, 0, 140, 26}));
    EXPECT_EQ(second->Index(), 1);
    EXPECT_TRUE(first->Content().Visible());
    EXPECT_FALSE(second->Content().Visible());

    // A press on a header shows its page; what had the focus in the page that hides loses it.
    first->AddObject(std::make_unique<FMX::TControl>())->SetCanFocus(true);
    first->Content().Controls()[0]->SetFocus();
    form.MouseDown(FMX::TMouseButton::mbLeft, {FMX::TShiftStateItem::ssLeft}, 100, 10);
    EXPECT_EQ(tabs->GetActiveTab(), second);
    EXPECT_TRUE(second->Content().Visible());
    EXPECT_NE(form.Focused(), first->Content().Controls()[0].get());

    uint16_t key = FMX::vk::Tab;
    char16_t character = 0;
    tabs->KeyDown(key, character, {FMX::TShiftStateItem::ssCtrl});
    EXPECT_EQ(tabs->GetActiveTab(), first) << "Ctrl+Tab goes round";

    EXPECT_THROW(tabs->Add({"TControl", [] { return std::make_unique<FMX::TControl>(); }}),
                 Sys::EInvalidCast);
    EXPECT_EQ(tabs->GetTabCount(), 2);
}

// A removed active tab's place goes to the tab after it, or the one before when it was the last.
TEST(PlatformTabControl, RemovingTheActiveTab) {
    FMX::TTabControl tabs;
    FMX::TTabItem* a = AddTab(tabs, 50);
    FMX::TTabItem* b = AddTab(tabs, 50);
    FMX::TTabItem* c = AddTab(tabs, 50);
    tabs.SetActiveTab(b);
    std::unique_ptr<FMX::TControl> removed = tabs.RemoveObject(*b);
    EXPECT_EQ(removed.get(), b);
    EXPECT_EQ(tabs.GetActiveTab(), c);
    EXPECT_FALSE(b->TabControl());
    c->DisposeOf();
    EXPECT_EQ(tabs.GetActiveTab(), a);
    a->DisposeOf();
    EXPECT_EQ(tabs.GetActiveTab(), nullptr);
    // The removed tab keeps its page and can join again.
    tabs.AddObject(std::move(removed));
    EXPECT_EQ(tabs.GetActiveTab(), b);
}

// Headers wider than the bar scroll, with a button at each end: the first brings the earlier tabs back.
TEST(PlatformTabControl, ScrollButtons) {
    FMX::TTabControl tabs;
    tabs.SetSize(300, 100);
    for (int i = 0; i < 4; ++i) AddTab(tabs, 100);
    const FMX::TTabControl::TTabBarButtons buttons = tabs.TabBarButtons();
    ASSERT_TRUE(buttons[0]->Visible());
    EXPECT_EQ(buttons[0]->Position(), (FMX::TPointF{0, 3}));
    EXPECT_EQ(buttons[1]->Position(), (FMX::TPointF{280, 3}));
    EXPECT_EQ(tabs.GetTabItem(0)->Position().X, 20);
    buttons[1]->Click();
    buttons[1]->Click();
    EXPECT_EQ(tabs.GetTabItem(2)->Position().X, 20);
    buttons[0]->Click();
    EXPECT_EQ(tabs.GetTabItem(1)->Position().X, 20);
    tabs.SetSize(500, 100);
    EXPECT_FALSE(buttons[0]->Visible()) << "all the headers fit";
    EXPECT_EQ(tabs.GetTabItem(0)->Position().X, 0);
}

// The tabs and what their pages hold are written in the control's block; the active tab is read last.
TEST(PlatformTabControl, TabsAndPagesInFormText) {
    FMX::TTabControl tabs;
    tabs.Name = u"Tabs";
    tabs.SetSize(300, 100);
    AddTab(tabs, 60)->Name = u"First";
    FMX::TTabItem* second = AddTab(tabs, 70);
    second->Name = u"Second";
    second->AddObject(std::make_unique<FMX::TLayout>())->Name = u"OnThePage";
    tabs.SetActiveTab(second);
    const std::string text = Sys::WriteComponentText(tabs);
    EXPECT_EQ(text, "object Tabs: TTabControl\n"
                    "  Size.Width = 300\n"
                    "  Size.Height = 100\n"
                    "  TabIndex = 1\n"
                    "  object First: TTabItem\n"
                    "    Size.Width = 60\n"
                    "    AutoSize = False\n"
                    "  end\n"
                    "  object Second: TTabItem\n"
                    "    Size.Width = 70\n"
                    "    AutoSize = False\n"
                    "    object OnThePage: TLayout\n"
                    "      Size.Width = 0\n"
                    "      Size.Height = 0\n"
                    "    end\n"
                    "  end\n"
                    "end\n");
    const auto back = Sys::ReadComponentText(text);
    auto* read = dynamic_cast<FMX::TTabControl*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->TabIndex(), 1);
    EXPECT_EQ(read->GetTabItem(1)->Content().Controls().size(), 1u);
    EXPECT_EQ(Sys::WriteComponentText(*read), text);
}
