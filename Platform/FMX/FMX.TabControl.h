// The tab control of the UI framework stand-in: tabs whose headers stand in a bar along the top or the
// bottom edge, laid out from the left; one active tab, whose page shows beside the bar; and a pair of
// scroll buttons when the headers are wider than the bar.
#pragma once

#include "FMX.StdCtrls.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace FMX {

// Where the headers stand. Callers compute with the ordinals: None (2) and Dots (3) show no headers,
// Dots a row of dots in their place; PlatformDefault is Top here.
enum class TTabPosition : uint8_t { Top, Bottom, None, Dots, PlatformDefault };

class TTabControl;

// A tab: its header in the tab bar, and its page, shown while it is the active tab.
class TTabItem : public TTextControl {
public:
    TTabItem();
    ~TTabItem() override;
    std::string ClassName() const override { return "TTabItem"; }
    // The class reference of this class.
    static Sys::TComponentClass ComponentClass();
    // The inherited ones but the header's place and height, which the tab control gives it; then
    // AutoSize.
    const std::vector<Sys::TPropertyInfo>& Properties() const override;
    // The page's stored controls.
    std::vector<const Sys::TComponent*> GetChildren() const override;

    // The tab control the tab belongs to; null for none.
    TTabControl* TabControl() const { return FTabControl; }
    // The tab's place among its parent's children, which the tabs lead; −1 without a parent.
    int32_t Index() const;
    bool IsSelected() const;
    // The page: what shows while the tab is active. Controls added to the tab are put there.
    TControl& Content() const { return *FContent; }
    // Whether the header is as wide as its text needs (the default), or keeps the width it is given.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);

    // A press on the header makes the tab the active one.
    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;

protected:
    std::string DefaultStyleLookupName() const override { return "tabitemstyle"; }
    void ApplyStyle() override;
    void TextChanged() override;
    void DoAddObject(std::unique_ptr<TControl> Child) override;
    std::unique_ptr<TControl> DoRemoveObject(TControl& Child) override;

private:
    friend class TTabControl;
    friend class TTabControlContent;
    // The header's background shows whether the tab is active.
    void UpdateLook();
    // An automatically sized header takes the width of its text and the text's margins.
    void FitWidth();

    TTabControl* FTabControl = nullptr;
    // The page while the tab belongs to no tab control; a tab control holds the pages of its tabs.
    std::unique_ptr<TControl> FOwnContent;
    TControl* FContent;
    bool FAutoSize = true;
};

// The container of the headers: the tabs lead its children. Tabs added to it or taken from it go
// through its tab control.
class TTabControlContent : public TControl {
public:
    explicit TTabControlContent(TTabControl& Owner);
    std::string ClassName() const override { return "TTabControlContent"; }

protected:
    void DoAddObject(std::unique_ptr<TControl> Child) override;
    std::unique_ptr<TControl> DoRemoveObject(TControl& Child) override;

private:
    friend class TTabControl;
    TTabControl& FOwner;
};

class TTabControl : public TStyledControl {
public:
    // The scroll buttons: the first scrolls towards the first tab, the second away from it; null when
    // they do not show.
    using TTabBarButtons = std::array<TControl*, 2>;

    TTabControl();
    ~TTabControl() override;
    std::string ClassName() const override { return "TTabControl"; }
    // TabPosition, TabHeight and TabIndex after the inherited ones.
    const std::vector<Sys::TPropertyInfo>& Properties() const override;
    // The tabs, then the stored children.
    std::vector<const Sys::TComponent*> GetChildren() const override;
    // A TabIndex read from a form takes effect once the tabs are read too.
    void Loaded() override;

    int32_t GetTabCount() const { return FTabCount; }
    // The tab at Index; null when there is none there.
    TTabItem* GetTabItem(int32_t Index) const;
    // The active tab; null only when there is no tab.
    TTabItem* GetActiveTab() const { return FActiveTab; }
    // Shows Value's page. A tab of another control, or null, changes nothing.
    void SetActiveTab(TTabItem* Value);
    int32_t TabIndex() const { return FActiveTab ? FActiveTab->Index() : -1; }
    void SetTabIndex(int32_t Value) { SetActiveTab(GetTabItem(Value)); }
    // A new tab of ItemClass (a class derived from TTabItem; TTabItem for the empty reference), added
    // as the last tab and returned. EInvalidCast when ItemClass makes no tab.
    TTabItem* Add(const Sys::TComponentClass& ItemClass = {});

    TTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TTabPosition Value);
    TTabPosition GetEffectiveTabPosition() const;
    float TabHeight() const { return FTabHeight; }
    void SetTabHeight(float Value);
    // Where the headers are laid out, in the control's coordinates: the tab bar, empty when headers do
    // not show.
    TRectF TabBarRect() const;
    // The container of the headers, which covers the tab bar.
    TControl& Content() const { return *FContent; }
    // The scroll buttons, shown or not.
    TTabBarButtons TabBarButtons() const { return {FScrollButtons[0], FScrollButtons[1]}; }
    // Lays the visible headers out from the left edge of the bar, each as wide as it is and as high as
    // the bar; scrolled when they are wider than the bar, with the scroll buttons showing.
    virtual void RealignTabs();

    // Ctrl+Tab and Ctrl+PageDown activate the next tab, with Shift or Ctrl+PageUp the one before.
    void KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) override;

    // The active tab changed.
    std::function<void(TTabControl& Sender)> OnChange;

protected:
    std::string DefaultStyleLookupName() const override { return "tabcontrolstyle"; }
    // A tab goes to the header container, after the tabs there, and its page to the pages.
    void DoAddObject(std::unique_ptr<TControl> Child) override;
    // A tab leaves with its page; the tab that takes its place, or the one before it, becomes active
    // when it was.
    std::unique_ptr<TControl> DoRemoveObject(TControl& Child) override;
    // The scroll buttons are placed: the first at the left end of the header container's room inside
    // its padding, the second at the right end, centred in the bar's height.
    virtual void DoUpdateTabBarButtons(const TTabBarButtons& Buttons);
    void DoRealign() override;
    void Paint(TCanvas& Canvas) override;

private:
    friend class TTabItem;
    friend class TTabControlContent;
    void AttachTab(std::unique_ptr<TTabItem> Item);
    std::unique_ptr<TControl> DetachTab(TTabItem& Item);
    // Moves the first header shown by Step, within the tabs.
    void Scroll(int32_t Step);
    void ActivateNeighbour(int32_t Step);

    TTabControlContent* FContent;
    // The pages of the tabs, the active one visible.
    TControl* FPages;
    std::array<TTextControl*, 2> FScrollButtons{};
    TTabItem* FActiveTab = nullptr;
    int32_t FTabCount = 0;
    // The first visible tab whose header shows at the start of the bar while the headers scroll.
    int32_t FFirstTab = 0;
    int32_t FLoadedTabIndex = -1;
    TTabPosition FTabPosition = TTabPosition::PlatformDefault;
    float FTabHeight = 26;
};

} // namespace FMX
