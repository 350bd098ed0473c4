// Styles of the UI stand-in: resources a module exports, style streaming from them (the library's two
// style fragments read as the framework reads them), and controls read from and written to form text.
#include "FMX.Objects.h"
#include "FMX.StdCtrls.h"
#include "FMX.Styles.h"
#include "RTL.TabControl.h"
#include "System.Resources.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

Sys::HMODULE LibraryModule() {
    return Sys::FindHInstance(reinterpret_cast<const void*>(&Zarvel::InitializeRTLTabControl));
}

} // namespace

TEST(PlatformResources, FoundByNameInTheirModule) {
    const Sys::HMODULE library = LibraryModule();
    ASSERT_NE(library, nullptr);
    const struct {
        const char* Name;
        bool Found;
    } cases[] = {
        {"CloseButtonStyle", true},   {"closebuttonstyle", true}, // names match without regard to case
        {"NEWTABBUTTONSTYLE", true},  {"MissingStyle", false},    {"", false},
        {"Close.ButtonStyle", false}, // no symbol can carry such a name
    };
    for (const auto& c : cases) EXPECT_EQ(Sys::FindResource(library, c.Name) != nullptr, c.Found) << c.Name;
    // The platform's module holds none of the library's.
    EXPECT_EQ(Sys::FindResource(Sys::FindHInstance(reinterpret_cast<const void*>(&FMX::RegisterFmxClasses)),
                                "CloseButtonStyle"),
              nullptr);
    EXPECT_EQ(Sys::FindResource(nullptr, "CloseButtonStyle"), nullptr);
}

// The fragments as the tab control gets them: every object and setting of each.
TEST(PlatformStyleStreaming, TheLibrarysFragments) {
    const Sys::HMODULE library = LibraryModule();
    const std::unique_ptr<FMX::TControl> layout =
        FMX::TStyleStreaming::LoadFromResource(library, "CloseButtonStyle");
    ASSERT_EQ(layout->ClassName(), "TLayout");
    EXPECT_EQ(layout->StyleName(), "buttonlayout");
    EXPECT_EQ(layout->Align(), FMX::TAlignLayout::Left);
    EXPECT_EQ(layout->Size(), (FMX::TSizeF{1, 26}));
    EXPECT_EQ(layout->TabOrder(), 0);
    ASSERT_EQ(layout->Controls().size(), 1u);
    const auto* close = dynamic_cast<const FMX::TSpeedButton*>(layout->Controls()[0].get());
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->StyleName(), "CloseButton");
    EXPECT_EQ(close->BoundsRect(), (FMX::TRectF{2, 2, 17, 17}));
    EXPECT_EQ(close->StyleLookup(), "cleareditbutton");

    const std::unique_ptr<FMX::TControl> button =
        FMX::TStyleStreaming::LoadFromResource(library, "NewTabButtonStyle");
    const auto* newTab = dynamic_cast<const FMX::TButton*>(button.get());
    ASSERT_NE(newTab, nullptr);
    EXPECT_EQ(newTab->StyleName(), "NewTabButton");
    EXPECT_EQ(newTab->BoundsRect(), (FMX::TRectF{2, 2, 23, 23}));
    using enum FMX::TStyledSetting;
    EXPECT_EQ(newTab->StyledSettings(), (FMX::TStyledSettings{Family, Style, FontColor}));
    EXPECT_EQ(newTab->StyleLookup(), "addtoolbutton");
    EXPECT_EQ(newTab->TabOrder(), 0);
    EXPECT_TRUE(newTab->Controls().empty());

    EXPECT_THROW(FMX::TStyleStreaming::LoadFromResource(library, "MissingStyle"), Sys::EResNotFound);
}

// A tree of controls: each child in its parent's block with what differs from the defaults; read back,
// each is its parent's child again.
TEST(PlatformStyleStreaming, ControlsInFormText) {
    FMX::TLayout root;
    root.Name = u"Panel";
    root.SetSize(200, 100);
    auto* button = root.AddObject(std::make_unique<FMX::TButton>());
    button->Name = u"OK";
    button->SetText(u"تأیید");
    button->SetAlign(FMX::TAlignLayout::Bottom);
    button->SetMargins({0, 4, 0, 0});
    const std::string text = Sys::WriteComponentText(root);
    EXPECT_EQ(text, "object Panel: TLayout\n"
                    "  Size.Width = 200\n"
                    "  Size.Height = 100\n"
                    "  object OK: TButton\n"
                    "    Align = Bottom\n"
                    "    Position.Y = 78\n"
                    "    Size.Width = 200\n"
                    "    Size.Height = 22\n"
                    "    Margins.Top = 4\n"
                    "    Text = #1578#1571#1740#1740#1583\n"
                    "  end\n"
                    "end\n");
    const auto back = Sys::ReadComponentText(text);
    auto* panel = dynamic_cast<FMX::TLayout*>(back.get());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Controls().size(), 1u);
    EXPECT_EQ(panel->Controls()[0]->Parent(), panel);
    EXPECT_EQ(Sys::WriteComponentText(*panel), text);
}

// A style looked up by name: an application's in place of the platform's; the style object lies
// under the control's children and is not written with them.
TEST(PlatformStyles, LookedUpByName) {
    EXPECT_NE(FMX::TStyleManager::LookupStyle("ButtonStyle"), nullptr);
    EXPECT_EQ(FMX::TStyleManager::LookupStyle("nostyle"), nullptr);
    FMX::TStyleManager::RegisterStyle("redbutton", [] {
        auto style = std::make_unique<FMX::TLayout>();
        auto* text = style->AddObject(std::make_unique<FMX::TText>());
        text->SetStyleName("text");
        return style;
    });
    FMX::TButton button;
    button.SetText(u"x");
    button.SetStyleLookup("RedButton");
    button.PrepareForPaint();
    ASSERT_NE(button.ResourceLink(), nullptr);
    EXPECT_EQ(button.Controls().front().get(), button.ResourceLink());
    EXPECT_EQ(button.ResourceLink()->Controls().size(), 1u);
    auto* text = dynamic_cast<FMX::TText*>(button.FindStyleResource("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), u"x");
    EXPECT_EQ(Sys::WriteComponentText(button).find("TLayout"), std::string::npos);
    FMX::TStyleManager::UnregisterStyle("redbutton");
}
