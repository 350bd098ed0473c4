// A tab control for right-to-left forms: on a form that reads right to left its headers are laid out
// from the right edge; the two scroll buttons of its tab bar are mirrored; an optional new-tab button
// makes numbered tabs; and every tab of this unit's item class carries a close button. TTabControlRTL is
// the class the component palette shows.
#pragma once

#include "FMX.TabControl.h"
#include "System.Classes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zarvel {

class TTabControl;

// A tab whose header carries a close button: its style's "top" element gets the library's close-button
// layout, and the caption moves aside for it.
class TTabItem : public FMX::TTabItem {
public:
    std::string ClassName() const override { return "TTabItem"; }
    static Sys::TComponentClass ComponentClass();

protected:
    std::unique_ptr<FMX::TControl> GetStyleObject() override;
};

// Asked before the new-tab button makes a tab: TabItemClass is the class to make (empty on entry, which
// makes a TTabItem); Accept (true on entry) set to false makes none.
using TNewTabButtonClickEvent =
    Sys::TEvent<void(TTabControl& Sender, Sys::TComponentClass& TabItemClass, bool& Accept)>;
// Told after the new-tab button made NewTabItem.
using TNewTabItemEvent = Sys::TEvent<void(TTabControl& Sender, FMX::TTabItem& NewTabItem)>;
// Asked before a close button closes its tab; Accept (true on entry) set to false keeps it.
using TOnCloseTabButtonEvent = Sys::TEvent<void(TTabControl& Sender, TTabItem& ClosingTabItem, bool& Accept)>;
// Told before a tab leaves the control, however it leaves.
using TRemoveTabItemEvent = Sys::TEvent<void(TTabControl& Sender, FMX::TTabItem& RemovingTabItem)>;

class TTabControl : public FMX::TTabControl {
public:
    // The caption of a new tab before the counter is put in: the Persian word for "page", then "%d".
    static constexpr char16_t DefaultNewTabText[] = u"\u0635\u0641\u062D\u0647 %d";

    TTabControl();
    std::string ClassName() const override { return "TTabControl"; }
    // ShowButtons, NewTabText, MinTab and the four events after the inherited ones.
    const std::vector<Sys::TPropertyInfo>& Properties() const override;
    void Loaded() override;

    // Whether the style gets the new-tab button. Setting it looks the style up again, also when the
    // value does not change.
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool Value);
    // The caption of a new tab: its one placeholder takes the counter.
    const Sys::string& NewTabText() const { return FNewTabText; }
    void SetNewTabText(const Sys::string& Value) { FNewTabText = Value; }
    // While there are at most this many tabs, a close button closes none.
    int32_t MinTab() const { return FMinTab; }
    void SetMinTab(int32_t Value) { FMinTab = Value; }

    const TNewTabButtonClickEvent& OnNewTabButtonClick() const { return FOnNewTabButtonClick; }
    void SetOnNewTabButtonClick(TNewTabButtonClickEvent Value) { FOnNewTabButtonClick = std::move(Value); }
    const TNewTabItemEvent& OnNewTab() const { return FOnNewTab; }
    void SetOnNewTab(TNewTabItemEvent Value) { FOnNewTab = std::move(Value); }
    const TRemoveTabItemEvent& OnRemoveTabItem() const { return FOnRemoveTabItem; }
    void SetOnRemoveTabItem(TRemoveTabItemEvent Value) { FOnRemoveTabItem = std::move(Value); }
    const TOnCloseTabButtonEvent& OnCloseTabButtonClick() const { return FOnCloseTabButtonClick; }
    void SetOnCloseTabButtonClick(TOnCloseTabButtonEvent Value) { FOnCloseTabButtonClick = std::move(Value); }

    // The number of tabs the new-tab button has made, this one included; it never goes back.
    int32_t NewTabCounter();
    // The new-tab button's click: asks OnNewTabButtonClick, makes the tab, captions it with the
    // counter and tells OnNewTab. A NewTabText the counter cannot be put in raises EConvertError before
    // anything is made.
    void NewTabButtonClicked(FMX::TControl& Sender);
    // A close button's click: closes the tab the button stands for (its tag object), unless there are
    // at most MinTab tabs or OnCloseTabButtonClick refuses; the next tab, or the one before when it
    // was the last, becomes active in its place. EInvalidCast when the button stands for no TTabItem.
    void CloseTab(FMX::TControl& Sender);

    // On a right-to-left form, the headers the framework laid out from the left are mirrored within
    // the bar.
    void RealignTabs() override;
    // Close buttons that appeared with the tabs' styles are wired before they are painted.
    void PrepareForPaint() override;

protected:
    // Wires the close button of a tab added other than from a form file.
    void DoAddObject(std::unique_ptr<FMX::TControl> Child) override;
    // OnRemoveTabItem is told of a tab before it leaves.
    std::unique_ptr<FMX::TControl> DoRemoveObject(FMX::TControl& Child) override;
    // With ShowButtons and no custom style, the style gets the library's new-tab button.
    std::unique_ptr<FMX::TControl> GetStyleObject() override;
    // Places and wires the style's new-tab button, when it has one.
    void ApplyStyle() override;
    void FreeStyle() override;
    // The scroll buttons trade places within the header container, and their arrows with them.
    void DoUpdateTabBarButtons(const TTabBarButtons& Buttons) override;

private:
    // The form reads right to left.
    bool IsRightToLeft() const;
    // The close button of Tab's style, when it has one, closes Tab.
    void WireCloseButton(FMX::TTabItem& Tab);

    // Set while RealignTabs mirrors the tabs; a call inside it returns at once.
    bool FSkipAlignment = false;
    // The style's "NewTabButton"; the style tree, or the header container, holds it.
    FMX::TControl* FNewTabButton = nullptr;
    Sys::string FNewTabText = DefaultNewTabText;
    int32_t FNewTabCounter = 0;
    TNewTabButtonClickEvent FOnNewTabButtonClick;
    TNewTabItemEvent FOnNewTab;
    TRemoveTabItemEvent FOnRemoveTabItem;
    TOnCloseTabButtonEvent FOnCloseTabButtonClick;
    int32_t FMinTab = 0;
    bool FShowButtons = false;
};

// The palette's tab control: a plain component.
class TTabControlRTL : public Sys::TComponent {
public:
    std::string ClassName() const override { return "TTabControlRTL"; }
};

// The unit's initialisation, run by the package unit: the unit's classes made known to form files,
// its tab control and tab item in place of the framework's.
void InitializeRTLTabControl();

} // namespace Zarvel
