/*
 * Adapts a tab control and its tab items for right-to-left forms, and adds optional close and
 * new-tab buttons taken from style fragments embedded as resources. GetStyleObject grafts the
 * fragments into the default styles. ApplyStyle then finds the new-tab button, moves it into the
 * header container and wires its click. Close buttons are wired when a tab is added and again
 * before each paint; each button's tag object holds its tab, so CloseTab can find it. Events let
 * the owner veto or customize new and closed tabs, and InitializeRTLTabControl registers the
 * classes for streaming.
 */
#include "RTL.TabControl.h"

#include "FMX.Forms.h"
#include "FMX.Styles.h"
#include "RTL.TabControl.Styles.inc"
#include "System.Resources.h"
#include "System.SysUtils.h"

#include <utility>

// The style fragments, resources of this library in the form file's text.
extern "C" {
extern const Sys::TResourceData RCDATA_CLOSEBUTTONSTYLE;
extern const Sys::TResourceData RCDATA_NEWTABBUTTONSTYLE;
// sizeof on the text array counts its terminating null, so one is taken off to give the text's
// length.
const Sys::TResourceData RCDATA_CLOSEBUTTONSTYLE{sizeof CloseButtonStyleText - 1, CloseButtonStyleText};
const Sys::TResourceData RCDATA_NEWTABBUTTONSTYLE{sizeof NewTabButtonStyleText - 1, NewTabButtonStyleText};
}

namespace Zarvel {

namespace {

constexpr const char* CloseButtonStyle = "CloseButtonStyle";
constexpr const char* NewTabButtonStyle = "NewTabButtonStyle";

// This library's module, which holds its resources.
Sys::HMODULE HInstance() {
    // The module is found from the address of one of its own resources, so it is the module this
    // code is linked into.
    return Sys::FindHInstance(&RCDATA_CLOSEBUTTONSTYLE);
}

// A style fragment of this library, or null when the library holds none of that name.
std::unique_ptr<FMX::TControl> LoadStyleResource(const char* Name) {
    const Sys::HMODULE module = HInstance();
    // A fragment of that name is looked up first, so a missing one yields null instead of reaching
    // the loader.
    if (!Sys::FindResource(module, Name)) return nullptr;
    return FMX::TStyleStreaming::LoadFromResource(module, Name);
}

// The element Name of a tab's style: among Object's direct children first (style names compared
// exactly), then in each child's subtree in turn, depth first.
FMX::TControl* FindItemStyle(const FMX::TControl& Object, const std::string& Name) {
    // Every direct child is checked before any subtree is searched, so a direct child wins over a
    // deeper element of the same name.
    for (const auto& child : Object.Controls())
        if (child->StyleName() == Name) return child.get();
    for (const auto& child : Object.Controls())
        if (FMX::TControl* found = FindItemStyle(*child, Name)) return found;
    return nullptr;
}

// Sets a flag for a scope; cleared however the scope ends.
class TFlagScope {
public:
    explicit TFlagScope(bool& Flag) : FFlag(Flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};

} // namespace

// ---- TTabItem

Sys::TComponentClass TTabItem::ComponentClass() {
    return {"TTabItem", [] { return std::make_unique<TTabItem>(); }};
}

std::unique_ptr<FMX::TControl> TTabItem::GetStyleObject() {
    std::unique_ptr<FMX::TControl> style = FMX::TTabItem::GetStyleObject();
    // Only the default style, with an empty StyleLookup, gets the close button; a style chosen by
    // lookup is returned unchanged.
    if (!style || !StyleLookup().empty()) return style;
    std::unique_ptr<FMX::TControl> layout = LoadStyleResource(CloseButtonStyle);
    if (!layout) return style;
    // Without a "top" the loaded layout has nowhere to go, and is dropped.
    FMX::TControl* top = FindItemStyle(*style, "top");
    if (!top) return style;
    FMX::TControl* added = top->AddObject(std::move(layout));
    // The caption's left margin grows by the width of the layout's first child so the text clears
    // the button: a margin of 2 beside a 16-wide button becomes 18.
    if (FMX::TControl* text = FindItemStyle(*top, "text"); text && !added->Controls().empty()) {
        FMX::TBounds margins = text->Margins();
        margins.Left += added->Controls().front()->Width();
        text->SetMargins(margins);
    }
    return style;
}

// ---- TTabControl

TTabControl::TTabControl() = default;

const std::vector<Sys::TPropertyInfo>& TTabControl::Properties() const {
    // Built once and shared by every instance: the base properties plus three value properties and
    // four events.
    static const std::vector<Sys::TPropertyInfo> properties = Sys::WithProperties(
        FMX::TTabControl::Properties(),
        {{.Name = "ShowButtons",
          .Type = Sys::TPropertyType::Boolean,
          .Get =
              [](const Sys::TComponent& C) {
                  return Sys::TValue::From(static_cast<const TTabControl&>(C).FShowButtons);
              },
          .Set = [](Sys::TComponent& C,
                    const Sys::TValue& V) { static_cast<TTabControl&>(C).SetShowButtons(V.AsBoolean()); },
          .Default = Sys::TValue::From(false)},
         {.Name = "NewTabText",
          .Type = Sys::TPropertyType::String,
          .Get =
              [](const Sys::TComponent& C) {
                  return Sys::TValue::From(static_cast<const TTabControl&>(C).FNewTabText);
              },
          .Set = [](Sys::TComponent& C,
                    const Sys::TValue& V) { static_cast<TTabControl&>(C).FNewTabText = V.AsString(); },
          .Default = Sys::TValue::From(Sys::string(DefaultNewTabText))},
         {.Name = "MinTab",
          .Type = Sys::TPropertyType::Integer,
          .Get =
              [](const Sys::TComponent& C) {
                  return Sys::TValue::From(int64_t(static_cast<const TTabControl&>(C).FMinTab));
              },
          .Set = [](Sys::TComponent& C,
                    const Sys::TValue& V) { static_cast<TTabControl&>(C).FMinTab = int32_t(V.AsInteger()); },
          .Default = Sys::TValue::From(int64_t(0))},
         Sys::MethodProperty("OnNewTabButtonClick", &TTabControl::FOnNewTabButtonClick),
         Sys::MethodProperty("OnNewTab", &TTabControl::FOnNewTab),
         Sys::MethodProperty("OnCloseTabButtonClick", &TTabControl::FOnCloseTabButtonClick),
         Sys::MethodProperty("OnRemoveTabItem", &TTabControl::FOnRemoveTabItem)});
    return properties;
}

void TTabControl::Loaded() {
    FMX::TTabControl::Loaded();
}

bool TTabControl::IsRightToLeft() const {
    const FMX::TCommonCustomForm* form = Root();
    // A control with no root form counts as left-to-right.
    return form && form->BiDiMode == FMX::TBiDiMode::bdRightToLeft;
}

void TTabControl::SetShowButtons(bool Value) {
    FShowButtons = Value;
    ApplyStyleLookup();
}

int32_t TTabControl::NewTabCounter() {
    // Pre-increment, so the first tab made gets 1.
    return ++FNewTabCounter;
}

void TTabControl::NewTabButtonClicked(FMX::TControl&) {
    Sys::TComponentClass itemClass;
    bool accept = true;
    // The handler may choose the item class or veto the new tab by clearing accept.
    if (FOnNewTabButtonClick) FOnNewTabButtonClick(*this, itemClass, accept);
    if (!accept) return;
    if (!itemClass) itemClass = TTabItem::ComponentClass();
    // A text the counter does not fit fails here, before a tab is made or the counter moves.
    Sys::Format(FNewTabText, {FNewTabCounter + 1});
    FMX::TTabItem* item = Add(itemClass);
    item->SetText(Sys::Format(FNewTabText, {NewTabCounter()}));
    if (FOnNewTab) FOnNewTab(*this, *item);
}

void TTabControl::CloseTab(FMX::TControl& Sender) {
    // Closing is refused while the tab count is at or below MinTab: with MinTab 1 and one tab, 1
    // >= 1 returns.
    if (FMinTab >= GetTabCount()) return;
    // Sender is the close button, whose tag object WireCloseButton set to its tab.
    auto* tab = dynamic_cast<TTabItem*>(Sender.TagObject());
    if (!tab) throw Sys::EInvalidCast(u"Invalid class typecast");
    bool accept = true;
    if (FOnCloseTabButtonClick) FOnCloseTabButtonClick(*this, *tab, accept);
    if (!accept) return;
    // Before the active tab goes, a neighbour is activated: the next one, or the previous one when
    // it is last. Closing active index 2 of three activates index 1.
    if (GetTabCount() > 1 && tab == GetActiveTab()) {
        const int32_t index = tab->Index();
        SetActiveTab(GetTabItem(index == GetTabCount() - 1 ? index - 1 : index + 1));
    }
    tab->DisposeOf();
}

void TTabControl::WireCloseButton(FMX::TTabItem& Tab) {
    FMX::TControl* button = Tab.FindStyleResource("CloseButton");
    if (!button) return;
    // Rewiring overwrites the handler and tag, so repeating it for the same tab leaves one
    // handler.
    button->OnClick = [this](FMX::TControl& Sender) { CloseTab(Sender); };
    button->SetTagObject(&Tab);
}

void TTabControl::DoAddObject(std::unique_ptr<FMX::TControl> Child) {
    FMX::TControl* added = Child.get();
    FMX::TTabControl::DoAddObject(std::move(Child));
    // Tabs streamed in while loading are not wired here; PrepareForPaint wires every tab later.
    if (ComponentState().Contains(Sys::TComponentStateItem::csLoading)) return;
    if (auto* tab = dynamic_cast<TTabItem*>(added)) WireCloseButton(*tab);
}

std::unique_ptr<FMX::TControl> TTabControl::DoRemoveObject(FMX::TControl& Child) {
    // The handler runs before the base removes the child, while the tab is still in the control.
    if (auto* tab = dynamic_cast<FMX::TTabItem*>(&Child); tab && FOnRemoveTabItem)
        FOnRemoveTabItem(*this, *tab);
    return FMX::TTabControl::DoRemoveObject(Child);
}

void TTabControl::PrepareForPaint() {
    FMX::TTabControl::PrepareForPaint();
    // Runs before each paint, catching tabs whose style was built after they were added.
    for (int32_t i = 0; i < GetTabCount(); ++i) WireCloseButton(*GetTabItem(i));
}

std::unique_ptr<FMX::TControl> TTabControl::GetStyleObject() {
    std::unique_ptr<FMX::TControl> style = FMX::TTabControl::GetStyleObject();
    // The new-tab button is added only when ShowButtons is set and the default style is in use.
    if (!style || !FShowButtons || !StyleLookup().empty()) return style;
    if (std::unique_ptr<FMX::TControl> button = LoadStyleResource(NewTabButtonStyle))
        style->AddObject(std::move(button));
    return style;
}

void TTabControl::ApplyStyle() {
    FMX::TTabControl::ApplyStyle();
    FNewTabButton = FindStyleResource("NewTabButton");
    if (!FNewTabButton) return;
    FMX::TControl& button = *FNewTabButton;
    // Tab positions None and Dots show no headers, and no button beside them.
    if (const int position = int(GetEffectiveTabPosition()); position == 2 || position == 3) {
        button.SetVisible(false);
        return;
    }
    const FMX::TRectF bar = TabBarRect();
    const auto mirror = [&] {
        // Reflects the button across the bar: in a 300-wide bar, x 10 and width 20 become x 270.
        button.SetPosition({bar.Width() - button.Position().X - button.Width(), button.Position().Y});
    };
    // With no tabs on a right-to-left form the button stays in the style tree and is only
    // mirrored.
    if (GetTabCount() == 0 && IsRightToLeft()) {
        mirror();
    } else {
        // With no tab on a left-to-right form, the header container the first tab would have is
        // taken all the same, so that the button stands where it will stand once there are tabs.
        FMX::TControl* headers = GetTabCount() > 0 ? GetTabItem(0)->Parent() : &Content();
        // The button is reparented only when needed, then centred vertically in the bar;
        // left-to-right forms also mirror its x.
        if (button.Parent() != headers) headers->AddObject(button.Parent()->RemoveObject(button));
        button.SetPosition({button.Position().X, (bar.Height() - button.Height()) / 2});
        if (!IsRightToLeft()) mirror();
    }
    button.OnClick = [this](FMX::TControl& Sender) { NewTabButtonClicked(Sender); };
}

void TTabControl::FreeStyle() {
    // The button may have left the style tree for the header container; detached, it is freed here.
    if (FNewTabButton && FNewTabButton->Parent()) FNewTabButton->Parent()->RemoveObject(*FNewTabButton);
    FNewTabButton = nullptr;
    FMX::TTabControl::FreeStyle();
}

void TTabControl::RealignTabs() {
    if (!IsRightToLeft()) {
        FMX::TTabControl::RealignTabs();
        return;
    }
    // A call arriving while this one is mirroring the tabs returns at once, so bounds already
    // mirrored are not mirrored again; TFlagScope clears the flag even if the base throws.
    if (FSkipAlignment) return;
    const TFlagScope skipping(FSkipAlignment);
    FMX::TTabControl::RealignTabs();
    const float width = TabBarRect().Width();
    for (int32_t i = 0; i < GetTabCount(); ++i) {
        FMX::TTabItem* tab = GetTabItem(i);
        if (!tab->Visible()) continue;
        const FMX::TRectF r = tab->BoundsRect();
        // Each visible tab is reflected across the bar width: left 0, right 80 in a 300-wide bar
        // becomes 220 to 300.
        tab->SetBounds({width - r.Right, r.Top, width - r.Left, r.Bottom});
    }
}

void TTabControl::DoUpdateTabBarButtons(const TTabBarButtons& Buttons) {
    FMX::TTabControl::DoUpdateTabBarButtons(Buttons);
    const FMX::TBounds& padding = Content().Padding();
    // Positions are reflected against the content's inner right edge, its width less right
    // padding.
    const float right = Content().LocalRect().Right - padding.Right;
    const char* lookups[] = {"scrollbarrightbutton", "scrollbarleftbutton"};
    for (size_t i = 0; i < Buttons.size(); ++i) {
        FMX::TControl* button = Buttons[i];
        if (!button) continue;
        button->SetPosition({right - button->Position().X - button->Width(), button->Position().Y});
        // The first button takes the right scroll button's look and the second the left's,
        // matching their swapped positions.
        if (auto* styled = dynamic_cast<FMX::TStyledControl*>(button)) styled->SetStyleLookup(lookups[i]);
    }
}

void InitializeRTLTabControl() {
    // Registered under the base class names, so forms that stream TTabControl or TTabItem get
    // these classes.
    Sys::RegisterClass("TTabControl", [] { return std::make_unique<TTabControl>(); });
    Sys::RegisterClass("TTabItem", [] { return std::make_unique<TTabItem>(); });
    Sys::RegisterClass("TTabControlRTL", [] { return std::make_unique<TTabControlRTL>(); });
}

} // namespace Zarvel
