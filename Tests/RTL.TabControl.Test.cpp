// The right-to-left tab control: closing tabs (the minimum, the next active tab, refusal), the new-tab
// button (its numbering, the class it makes, where it stands and when it shows), the headers mirrored
// on a right-to-left form, the mirrored scroll buttons, the close buttons' wiring, and the persisted
// properties.
#include "FMX.Forms.h"
#include "FMX.Styles.h"
#include "RTL.TabControl.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <typeinfo>

using ZarvelTest::U;

namespace {

// A tab of a class of the test's own, for the new-tab button to make.
class TMarkedTab : public Zarvel::TTabItem {
public:
    static Sys::TComponentClass ComponentClass() {
        return {"TMarkedTab", [] { return std::make_unique<TMarkedTab>(); }};
    }
};

class RTLTabControl : public ::testing::Test {
protected:
    RTLTabControl() {
        FForm.SetSize(400, 120);
        FTabs = FForm.AddObject(std::make_unique<Zarvel::TTabControl>());
        FTabs->SetBounds({0, 0, 400, 120});
        FTabs->SetOnNewTabButtonClick(
            [this](Zarvel::TTabControl&, Sys::TComponentClass& Class, bool& Accept) {
                FEvents.push_back("NewTabButtonClick");
                if (FNewTabClass) Class = FNewTabClass;
                Accept = FAccept;
            });
        FTabs->SetOnNewTab([this](Zarvel::TTabControl&, FMX::TTabItem& Tab) {
            FEvents.push_back("NewTab " + Sys::StringToUtf8(Tab.Text()));
        });
        FTabs->SetOnCloseTabButtonClick([this](Zarvel::TTabControl&, Zarvel::TTabItem& Tab, bool& Accept) {
            FEvents.push_back("CloseTabButtonClick " + Sys::StringToUtf8(Tab.Text()));
            Accept = FAccept;
        });
        FTabs->SetOnRemoveTabItem([this](Zarvel::TTabControl&, FMX::TTabItem& Tab) {
            FEvents.push_back("RemoveTabItem " + Sys::StringToUtf8(Tab.Text()));
        });
    }

    void RightToLeft() { FForm.BiDiMode = FMX::TBiDiMode::bdRightToLeft; }

    // Tabs A, B, C… of the unit's class, each Width wide (as wide as its text when Width is 0).
    void AddTabs(int Count, float Width = 0) {
        for (int i = 0; i < Count; ++i) {
            FMX::TTabItem* tab = FTabs->Add(Zarvel::TTabItem::ComponentClass());
            tab->SetText(Sys::string(1, char16_t(u'A' + FTabs->GetTabCount() - 1)));
            if (Width > 0) {
                tab->SetAutoSize(false);
                tab->SetSize(Width, tab->Height());
            }
        }
    }

    void Paint() { FForm.PrepareForPaint(); }

    // Presses and releases the mouse over the middle of Control, as a user clicks it.
    void ClickOn(const FMX::TControl& Control) {
        const FMX::TPointF p = Control.LocalToAbsolute({Control.Width() / 2, Control.Height() / 2});
        FForm.MouseDown(FMX::TMouseButton::mbLeft, {FMX::TShiftStateItem::ssLeft}, p.X, p.Y);
        FForm.MouseUp(FMX::TMouseButton::mbLeft, {}, p.X, p.Y);
    }

    FMX::TControl* CloseButton(int Index) const {
        return FTabs->GetTabItem(Index)->FindStyleResource("CloseButton");
    }
    FMX::TControl* NewTabButton() const { return FTabs->FindStyleResource("NewTabButton"); }

    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (int i = 0; i < FTabs->GetTabCount(); ++i)
            captions.push_back(Sys::StringToUtf8(FTabs->GetTabItem(i)->Text()));
        return captions;
    }

    FMX::TCommonCustomForm FForm;
    Zarvel::TTabControl* FTabs;
    std::vector<std::string> FEvents;
    Sys::TComponentClass FNewTabClass;
    bool FAccept = true;
};

} // namespace

// Closing is refused while there are at most MinTab tabs: nothing happens and nothing is told.
TEST_F(RTLTabControl, MinTab) {
    const struct {
        int MinTab, Tabs;
        bool Closes;
    } cases[] = {{1, 1, false}, {0, 1, true}, {2, 2, false}, {1, 2, true}, {-1, 1, true}};
    for (const auto& c : cases) {
        while (FTabs->GetTabCount() > 0) FTabs->GetTabItem(0)->DisposeOf();
        FEvents.clear();
        AddTabs(c.Tabs);
        FTabs->SetMinTab(c.MinTab);
        Paint();
        ClickOn(*CloseButton(0));
        EXPECT_EQ(FTabs->GetTabCount(), c.Closes ? c.Tabs - 1 : c.Tabs)
            << "MinTab " << c.MinTab << ", " << c.Tabs;
        EXPECT_EQ(FEvents.empty(), !c.Closes) << "MinTab " << c.MinTab << ", " << c.Tabs;
    }
}

// The next tab takes the place of an active tab that closes, the one before when it was the last; an
// inactive tab leaves the active one as it is.
TEST_F(RTLTabControl, TheTabActiveAfterAClose) {
    const struct {
        int Active, Closed;
        const char* NowActive;
        std::vector<std::string> Left;
    } cases[] = {
        {2, 2, "B", {"A", "B"}}, // the active last tab
        {0, 0, "B", {"B", "C"}}, // the active first tab: the old second is the new first
        {1, 1, "C", {"A", "C"}}, {1, 0, "B", {"B", "C"}}, // an inactive tab
        {0, 2, "A", {"A", "B"}},
    };
    for (const auto& c : cases) {
        while (FTabs->GetTabCount() > 0) FTabs->GetTabItem(0)->DisposeOf();
        FEvents.clear();
        AddTabs(3);
        FTabs->SetTabIndex(c.Active);
        Paint();
        const std::string closed = Captions()[size_t(c.Closed)];
        ClickOn(*CloseButton(c.Closed));
        EXPECT_EQ(Captions(), c.Left) << "closing " << c.Closed << " of 3 with " << c.Active << " active";
        ASSERT_NE(FTabs->GetActiveTab(), nullptr);
        EXPECT_EQ(Sys::StringToUtf8(FTabs->GetActiveTab()->Text()), c.NowActive);
        EXPECT_EQ(FEvents,
                  (std::vector<std::string>{"CloseTabButtonClick " + closed, "RemoveTabItem " + closed}));
    }
}

TEST_F(RTLTabControl, ARefusedCloseKeepsTheTab) {
    AddTabs(2);
    FAccept = false;
    Paint();
    ClickOn(*CloseButton(1));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(FTabs->TabIndex(), 0);
    EXPECT_EQ(FEvents, (std::vector<std::string>{"CloseTabButtonClick B"}));
}

// The counter counts the new-tab button's tabs alone and never goes back.
TEST_F(RTLTabControl, NewTabsAreNumberedByTheButton) {
    AddTabs(1);
    FTabs->SetShowButtons(true);
    Paint();
    ASSERT_NE(NewTabButton(), nullptr);
    ClickOn(*NewTabButton());
    AddTabs(2);
    FTabs->GetTabItem(1)->DisposeOf();
    FTabs->GetTabItem(0)->DisposeOf();
    ClickOn(*NewTabButton());
    const std::string first = "\u0635\u0641\u062D\u0647 1", second = "\u0635\u0641\u062D\u0647 2";
    EXPECT_EQ(Captions(), (std::vector<std::string>{"C", "D", second}));
    EXPECT_EQ(FEvents,
              (std::vector<std::string>{"NewTabButtonClick", "NewTab " + first, "RemoveTabItem " + first,
                                        "RemoveTabItem A", "NewTabButtonClick", "NewTab " + second}));
}

// The class the event gives is the class made; none gives the unit's own; a refusal makes nothing and
// leaves the counter.
TEST_F(RTLTabControl, TheClassOfANewTab) {
    FTabs->SetShowButtons(true);
    Paint();
    FAccept = false;
    ClickOn(*NewTabButton());
    EXPECT_EQ(FTabs->GetTabCount(), 0);
    FAccept = true;
    ClickOn(*NewTabButton());
    FNewTabClass = TMarkedTab::ComponentClass();
    ClickOn(*NewTabButton());
    ASSERT_EQ(FTabs->GetTabCount(), 2);
    const FMX::TTabItem &plain = *FTabs->GetTabItem(0), &marked = *FTabs->GetTabItem(1);
    EXPECT_TRUE(typeid(plain) == typeid(Zarvel::TTabItem));
    EXPECT_TRUE(typeid(marked) == typeid(TMarkedTab));
    EXPECT_EQ(FTabs->GetTabItem(0)->Text(), U("صفحه 1"));
    // A class that makes no tab is refused before the counter moves.
    FNewTabClass = {"TLayout", [] { return std::make_unique<FMX::TLayout>(); }};
    EXPECT_THROW(ClickOn(*NewTabButton()), Sys::EInvalidCast);
    FNewTabClass = {};
    ClickOn(*NewTabButton());
    EXPECT_EQ(FTabs->GetTabItem(2)->Text(), U("صفحه 3"));
}

// A text the counter cannot be put in fails before a tab is made or the counter moves.
TEST_F(RTLTabControl, ANewTabTextThatTakesNoNumber) {
    FTabs->SetShowButtons(true);
    Paint();
    FTabs->SetNewTabText(u"Tab %s");
    EXPECT_THROW(ClickOn(*NewTabButton()), Sys::EConvertError);
    EXPECT_EQ(FTabs->GetTabCount(), 0);
    FTabs->SetNewTabText(u"Tab %d");
    ClickOn(*NewTabButton());
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Tab 1"}));
}

// Where the new-tab button stands: beside the headers at the end they run towards, centred in the bar;
// with no tab on a right-to-left form, mirrored where the style put it.
TEST_F(RTLTabControl, WhereTheNewTabButtonStands) {
    const struct {
        bool RightToLeft;
        int Tabs;
        FMX::TPointF Position;
        bool InHeaders;
    } cases[] = {
        {false, 2, {377, 2.5f}, true},
        {true, 2, {2, 2.5f}, true},
        {true, 0, {377, 2}, false},
        {false, 0, {377, 2.5f}, true}, // no first tab: the header container all the same
    };
    for (const auto& c : cases) {
        FMX::TCommonCustomForm form;
        form.BiDiMode = c.RightToLeft ? FMX::TBiDiMode::bdRightToLeft : FMX::TBiDiMode::bdLeftToRight;
        auto* tabs = form.AddObject(std::make_unique<Zarvel::TTabControl>());
        tabs->SetBounds({0, 0, 400, 120});
        for (int i = 0; i < c.Tabs; ++i) tabs->Add();
        tabs->SetShowButtons(true);
        FMX::TControl* button = tabs->FindStyleResource("NewTabButton");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Position(), c.Position) << c.RightToLeft << " " << c.Tabs;
        EXPECT_EQ(button->Parent() == &tabs->Content(), c.InHeaders) << c.RightToLeft << " " << c.Tabs;
        button->Click();
        EXPECT_EQ(tabs->GetTabCount(), c.Tabs + 1) << "the button makes a tab";
    }
}

// No button without ShowButtons, unless the control's own style has one, which works the same; none
// beside headers that do not show.
TEST_F(RTLTabControl, WhenTheNewTabButtonShows) {
    AddTabs(1);
    Paint();
    EXPECT_EQ(NewTabButton(), nullptr);
    FMX::TStyleManager::RegisterStyle("tabswithabutton", [] {
        auto style = std::make_unique<FMX::TLayout>();
        style->AddObject(std::make_unique<FMX::TButton>())->SetStyleName("NewTabButton");
        return style;
    });
    FTabs->SetStyleLookup("tabswithabutton");
    Paint();
    ASSERT_NE(NewTabButton(), nullptr);
    NewTabButton()->Click();
    EXPECT_EQ(FTabs->GetTabCount(), 2);
    // A custom style keeps the library's button out.
    FTabs->SetShowButtons(true);
    int buttons = 0;
    for (const auto& c : FTabs->Content().Controls()) buttons += c->StyleName() == "NewTabButton";
    EXPECT_EQ(buttons, 1);
    FMX::TStyleManager::UnregisterStyle("tabswithabutton");

    FTabs->SetStyleLookup("");
    for (const FMX::TTabPosition position : {FMX::TTabPosition::None, FMX::TTabPosition::Dots,
                                             FMX::TTabPosition::Top, FMX::TTabPosition::Bottom}) {
        FTabs->SetTabPosition(position);
        FTabs->SetShowButtons(true);
        ASSERT_NE(NewTabButton(), nullptr);
        EXPECT_EQ(NewTabButton()->Visible(), int(position) < 2) << "tab position " << int(position);
    }
}

// On a right-to-left form the headers the framework laid out from the left are mirrored within the
// bar; a hidden tab is passed over; on a left-to-right form they stay.
TEST_F(RTLTabControl, HeadersFromTheRightEdge) {
    AddTabs(2);
    FTabs->GetTabItem(0)->SetAutoSize(false);
    FTabs->GetTabItem(0)->SetSize(60, 26);
    FTabs->GetTabItem(1)->SetAutoSize(false);
    FTabs->GetTabItem(1)->SetSize(80, 26);
    Paint();
    EXPECT_EQ(FTabs->GetTabItem(0)->BoundsRect(), (FMX::TRectF{0, 0, 60, 26}));
    EXPECT_EQ(FTabs->GetTabItem(1)->BoundsRect(), (FMX::TRectF{60, 0, 140, 26}));
    RightToLeft();
    FTabs->RealignTabs();
    EXPECT_EQ(FTabs->GetTabItem(0)->BoundsRect(), (FMX::TRectF{340, 0, 400, 26}));
    EXPECT_EQ(FTabs->GetTabItem(1)->BoundsRect(), (FMX::TRectF{260, 0, 340, 26}));
    FTabs->GetTabItem(0)->SetVisible(false);
    FTabs->RealignTabs();
    EXPECT_EQ(FTabs->GetTabItem(1)->BoundsRect(), (FMX::TRectF{320, 0, 400, 26}));
}

// The scroll buttons trade ends and arrows, on a form of either direction.
TEST_F(RTLTabControl, MirroredScrollButtons) {
    for (const bool rtl : {false, true}) {
        FForm.BiDiMode = rtl ? FMX::TBiDiMode::bdRightToLeft : FMX::TBiDiMode::bdLeftToRight;
        while (FTabs->GetTabCount() > 0) FTabs->GetTabItem(0)->DisposeOf();
        AddTabs(5, 100);
        const FMX::TTabControl::TTabBarButtons buttons = FTabs->TabBarButtons();
        ASSERT_TRUE(buttons[0]->Visible() && buttons[1]->Visible());
        EXPECT_EQ(buttons[0]->Position().X, 380) << rtl;
        EXPECT_EQ(buttons[1]->Position().X, 0) << rtl;
        EXPECT_EQ(static_cast<FMX::TStyledControl*>(buttons[0])->StyleLookup(), "scrollbarrightbutton");
        EXPECT_EQ(static_cast<FMX::TStyledControl*>(buttons[1])->StyleLookup(), "scrollbarleftbutton");
    }
    // The first tab stands beside the first button, at the right end.
    EXPECT_EQ(FTabs->GetTabItem(0)->BoundsRect(), (FMX::TRectF{280, 0, 380, 26}));
}

// A close button is wired once its tab's style shows it: before the first paint, or when the tab comes
// with its style already applied. One that stands for no tab of the unit's class is a programming
// error.
TEST_F(RTLTabControl, CloseButtonsAreWired) {
    AddTabs(1);
    EXPECT_EQ(CloseButton(0), nullptr) << "the style is looked up before the first paint";
    Paint();
    ASSERT_NE(CloseButton(0), nullptr);
    EXPECT_EQ(CloseButton(0)->TagObject(), FTabs->GetTabItem(0));

    auto styled = std::make_unique<Zarvel::TTabItem>();
    styled->ApplyStyleLookup();
    Zarvel::TTabItem* tab = FTabs->AddObject(std::move(styled));
    FMX::TControl* close = tab->FindStyleResource("CloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->TagObject(), tab) << "wired as it was added";
    close->Click();
    EXPECT_EQ(FTabs->GetTabCount(), 1);

    FMX::TSpeedButton stray;
    EXPECT_THROW(FTabs->CloseTab(stray), Sys::EInvalidCast);
    FMX::TTabItem frameworkTab;
    stray.SetTagObject(&frameworkTab);
    EXPECT_THROW(FTabs->CloseTab(stray), Sys::EInvalidCast);
    EXPECT_EQ(FTabs->GetTabCount(), 1);
}

namespace {

// A form's root that publishes the method its tab control's event is bound to.
class TDesignedForm : public FMX::TLayout {
public:
    std::string ClassName() const override { return "TDesignedForm"; }
    std::any MethodAddress(const std::string& Name) const override {
        if (Name != "Form1NewTab") return {};
        return std::function<void(Zarvel::TTabControl&, FMX::TTabItem&)>(
            [this](Zarvel::TTabControl&, FMX::TTabItem&) { ++NewTabs; });
    }
    mutable int NewTabs = 0;
};

} // namespace

// The added properties are written when they differ from their defaults and read back; a tab read from
// a form is wired before it is painted.
TEST(RTLTabControlForm, PropertiesRoundTrip) {
    Sys::RegisterClass("TDesignedForm", [] { return std::make_unique<TDesignedForm>(); });
    const std::string text = "object Form1: TDesignedForm\n"
                             "  Size.Width = 320\n"
                             "  Size.Height = 200\n"
                             "  object TabControl1: TTabControl\n"
                             "    Size.Width = 300\n"
                             "    Size.Height = 100\n"
                             "    TabIndex = 1\n"
                             "    ShowButtons = True\n"
                             "    NewTabText = 'Tab %d'\n"
                             "    MinTab = 1\n"
                             "    OnNewTab = Form1NewTab\n"
                             "    object TabItem1: TTabItem\n"
                             "      Size.Width = 80\n"
                             "      Text = 'One'\n"
                             "    end\n"
                             "    object TabItem2: TTabItem\n"
                             "      Size.Width = 80\n"
                             "      Text = 'Two'\n"
                             "    end\n"
                             "  end\n"
                             "end\n";
    const auto root = Sys::ReadComponentText(text);
    auto& form = static_cast<TDesignedForm&>(*root);
    auto* tabs = dynamic_cast<Zarvel::TTabControl*>(form.Controls().at(0).get());
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(tabs->ShowButtons());
    EXPECT_EQ(tabs->NewTabText(), u"Tab %d");
    EXPECT_EQ(tabs->MinTab(), 1);
    EXPECT_EQ(tabs->TabIndex(), 1);
    ASSERT_NE(dynamic_cast<Zarvel::TTabItem*>(tabs->GetTabItem(0)), nullptr);
    EXPECT_EQ(Sys::WriteComponentText(form), text);

    tabs->PrepareForPaint();
    ASSERT_NE(tabs->FindStyleResource("NewTabButton"), nullptr);
    tabs->FindStyleResource("NewTabButton")->Click();
    EXPECT_EQ(form.NewTabs, 1);
    EXPECT_EQ(tabs->GetTabItem(2)->Text(), u"Tab 1");
    FMX::TControl* close = tabs->GetTabItem(0)->FindStyleResource("CloseButton");
    ASSERT_NE(close, nullptr);
    close->Click();
    EXPECT_EQ(tabs->GetTabCount(), 2);

    // A control left as made writes none of them.
    Zarvel::TTabControl plain;
    plain.SetSize(300, 100);
    EXPECT_EQ(Sys::WriteComponentText(plain),
              "object TTabControl\n  Size.Width = 300\n  Size.Height = 100\nend\n");
    Sys::UnRegisterClass("TDesignedForm");
}
