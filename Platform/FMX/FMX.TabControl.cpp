/*
 * A tab control and its tabs. Each tab is a header in the control's clipped header bar
 * (TTabControlContent) and owns a page. While the tab belongs to a control, that page lives in the
 * control's page area. Children added to a tab go to its page. Tabs added to the control or to its
 * bar pass through AttachTab, which moves the page into the page area, and leave through
 * DetachTab, which gives the page back, so a tab carries its children with it. The bar holds the
 * FTabCount tabs first and then the two scroll buttons; RealignTabs lays them out after each
 * change, and only the active tab's page is shown.
 */
#include "FMX.TabControl.h"

#include "FMX.Canvas.h"
#include "FMX.Objects.h"
#include "FMX.TextLayoutManager.h"

#include <algorithm>
#include <cmath>

namespace FMX {

namespace {

// Header fills: white for the selected tab and light grey for the others. Frame is the colour of
// the page area's border.
constexpr TAlphaColor ActiveHeader = TAlphaColors::White;
constexpr TAlphaColor InactiveHeader = 0xFFE0E0E0;
constexpr TAlphaColor Frame = 0xFFB0B0B0;
// The side of each square scroll button, and the room the bar keeps at its start for the left one.
constexpr float ScrollButtonSize = 20;
// The height of the row of dots that stands in for the headers.
constexpr float DotsHeight = 16;

// A page: it fills the room of the pages, and the pointer passes through where it shows nothing.
std::unique_ptr<TControl> NewPage() {
    auto page = std::make_unique<TLayout>();
    page->SetAlign(TAlignLayout::Contents);
    // The page is not written to form files; its children appear among the tab's children through
    // GetChildren.
    page->SetStored(false);
    return page;
}

} // namespace

// ---- TTabItem

TTabItem::TTabItem() : FOwnContent(NewPage()), FContent(FOwnContent.get()) {
    // The tab control replaces this height with the bar's height when it lays out the header.
    SetSize(80, 26);
}

TTabItem::~TTabItem() = default;

Sys::TComponentClass TTabItem::ComponentClass() {
    return {"TTabItem", [] { return std::make_unique<TTabItem>(); }};
}

// AutoSize is stored with a default of true, so a tab fits its width to its text unless AutoSize
// is turned off.
const std::vector<Sys::TPropertyInfo>& TTabItem::Properties() const {
    // The tab control places the header and gives it the bar's height.
    static const std::vector<Sys::TPropertyInfo> properties = Sys::WithProperties(
        Sys::WithoutProperties(TTextControl::Properties(), {"Position.X", "Position.Y", "Size.Height"}),
        {{.Name = "AutoSize",
          .Type = Sys::TPropertyType::Boolean,
          .Get =
              [](const Sys::TComponent& C) {
                  return Sys::TValue::From(static_cast<const TTabItem&>(C).FAutoSize);
              },
          .Set = [](Sys::TComponent& C,
                    const Sys::TValue& V) { static_cast<TTabItem&>(C).SetAutoSize(V.AsBoolean()); },
          .Default = Sys::TValue::From(true)}});
    return properties;
}

// The tab's own children come first, then its page's, so a form file sees what was added to the
// tab even though the page holds it.
std::vector<const Sys::TComponent*> TTabItem::GetChildren() const {
    std::vector<const Sys::TComponent*> children = TComponent::GetChildren();
    for (const Sys::TComponent* c : FContent->GetChildren()) children.push_back(c);
    return children;
}

// Gives the tab's position among its parent's controls, or -1 without a parent. In a tab control
// the tabs come first in the bar, so this is also the tab's index there.
int32_t TTabItem::Index() const {
    if (!Parent()) return -1;
    const auto& siblings = Parent()->Controls();
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    return int32_t(found - siblings.begin());
}

bool TTabItem::IsSelected() const {
    // Only the control's active tab counts as selected; a tab outside any control never does.
    return FTabControl && FTabControl->GetActiveTab() == this;
}

void TTabItem::SetAutoSize(bool Value) {
    // Setting the same value again still refits the width.
    FAutoSize = Value;
    FitWidth();
}

void TTabItem::MouseDown(TMouseButton Button, TShiftState, float, float) {
    // A left press on the header selects the tab at once, without waiting for the release.
    if (Button == TMouseButton::mbLeft && FTabControl) FTabControl->SetActiveTab(this);
}

void TTabItem::ApplyStyle() {
    TTextControl::ApplyStyle();
    // A new style brings a new background, so its fill is set again for the current selection.
    UpdateLook();
}

void TTabItem::TextChanged() {
    // The base class updates the element first, so FitWidth measures with the font the element now
    // has.
    TTextControl::TextChanged();
    FitWidth();
}

void TTabItem::UpdateLook() {
    // The fill follows the selection; a style without a TRectangle "background" keeps its own
    // look.
    if (auto* background = dynamic_cast<TRectangle*>(FindStyleResource("background"))) {
        background->FillBrush.Color = IsSelected() ? ActiveHeader : InactiveHeader;
        background->Repaint();
    }
}

// Makes the text element exactly as wide as the text, rounded up, and keeps the room the style
// adds around it. Example: an 80-wide header whose text element is 64 wide (8 of margin each
// side), with text 41.3 wide, becomes 80 - 64 + 42 = 58.
void TTabItem::FitWidth() {
    TText* text = TextObject();
    // Nothing happens without AutoSize, or before a style has given a text element.
    if (!FAutoSize || !text) return;
    std::unique_ptr<TTextLayout> layout = TTextLayoutManager::CreateDefaultTextLayout();
    // Without a default text layout, the width stays as it is.
    if (!layout) return;
    layout->BeginUpdate();
    layout->SetText(Text());
    layout->Font().Assign(text->TextSettings().Font());
    layout->EndUpdate();
    // What the style puts around its text (margins, a button beside it) stays around it.
    const float width = Width() - text->Width() + std::ceil(layout->TextWidth());
    // An unchanged width neither resizes the header nor realigns the bar.
    if (width == Width()) return;
    SetSize(width, Height());
    // A change in one header's width moves the headers after it.
    if (FTabControl) FTabControl->RealignTabs();
}

void TTabItem::DoAddObject(std::unique_ptr<TControl> Child) {
    // Children given to the tab go to its page, whether that page sits in the tab or in a
    // control's page area.
    FContent->AddObject(std::move(Child));
}

std::unique_ptr<TControl> TTabItem::DoRemoveObject(TControl& Child) {
    // Children of the page leave through the page; any other child leaves through the base class.
    if (Child.Parent() == FContent) return FContent->RemoveObject(Child);
    return TTextControl::DoRemoveObject(Child);
}

// ---- TTabControlContent

TTabControlContent::TTabControlContent(TTabControl& Owner) : FOwner(Owner) {
    // The control builds the bar itself, so the bar is not stored; it takes no hit tests itself.
    SetStored(false);
    SetHitTest(false);
    // Headers scrolled out of the bar neither show nor take the pointer.
    SetClipChildren(true);
}

void TTabControlContent::DoAddObject(std::unique_ptr<TControl> Child) {
    // A tab added to the bar is attached by the owning control, which puts it back into this bar
    // among the tabs through Adopt rather than AddObject, so the call does not come back here. Any
    // other child is added as a plain child.
    if (dynamic_cast<TTabItem*>(Child.get()))
        FOwner.DoAddObject(std::move(Child));
    else
        TControl::DoAddObject(std::move(Child));
}

std::unique_ptr<TControl> TTabControlContent::DoRemoveObject(TControl& Child) {
    // Only a tab of this bar's own control is detached; other tabs and other children are removed
    // as plain children.
    if (auto* item = dynamic_cast<TTabItem*>(&Child); item && item->FTabControl == &FOwner)
        return FOwner.DoRemoveObject(Child);
    return TControl::DoRemoveObject(Child);
}

// ---- TTabControl

TTabControl::TTabControl() {
    // The control can take the focus, which lets the Ctrl key combinations reach KeyDown.
    SetCanFocus(true);
    // The control keeps raw pointers to the bar and the page area and owns both; neither is
    // stored.
    auto content = std::make_unique<TTabControlContent>(*this);
    FContent = content.get();
    Adopt(std::move(content));
    auto pages = std::make_unique<TLayout>();
    pages->SetStored(false);
    FPages = pages.get();
    Adopt(std::move(pages));
    // The two scroll buttons are speed buttons with the arrow styles, hidden until the headers
    // overflow; the left one scrolls back one tab and the right one forward. They are adopted
    // while there are no tabs, and AttachTab inserts each tab at index FTabCount, so the buttons
    // stay behind the tabs and GetTabItem's index stays correct.
    const char* lookups[] = {"scrollbarleftbutton", "scrollbarrightbutton"};
    for (int i = 0; i < 2; ++i) {
        auto button = std::make_unique<TSpeedButton>();
        button->SetStored(false);
        button->SetStyleLookup(lookups[i]);
        button->SetSize(ScrollButtonSize, ScrollButtonSize);
        button->SetVisible(false);
        button->OnClick = [this, i](TControl&) { Scroll(i == 0 ? -1 : 1); };
        FScrollButtons[size_t(i)] = button.get();
        FContent->Adopt(std::move(button));
    }
    SetSize(200, 200);
    NeedStyleLookup();
}

TTabControl::~TTabControl() {
    // The tabs and their pages go with the containers; none of them is to come back here.
    for (int32_t i = 0; i < FTabCount; ++i) GetTabItem(i)->FTabControl = nullptr;
    FActiveTab = nullptr;
}

// TabPosition is stored as the enum's integer, with its names listed in enum order.
const std::vector<Sys::TPropertyInfo>& TTabControl::Properties() const {
    static const std::vector<Sys::TPropertyInfo> properties = Sys::WithProperties(
        TStyledControl::Properties(),
        {{.Name = "TabPosition",
          .Type = Sys::TPropertyType::Enumeration,
          .Get =
              [](const Sys::TComponent& C) {
                  return Sys::TValue::From(int64_t(static_cast<const TTabControl&>(C).FTabPosition));
              },
          .Set =
              [](Sys::TComponent& C, const Sys::TValue& V) {
                  static_cast<TTabControl&>(C).SetTabPosition(TTabPosition(V.AsInteger()));
              },
          .Default = Sys::TValue::From(int64_t(TTabPosition::PlatformDefault)),
          .Names = {"Top", "Bottom", "None", "Dots", "PlatformDefault"}},
         {.Name = "TabHeight",
          .Type = Sys::TPropertyType::Float,
          .Get =
              [](const Sys::TComponent& C) {
                  return Sys::TValue::From(double(static_cast<const TTabControl&>(C).FTabHeight));
              },
          .Set = [](Sys::TComponent& C,
                    const Sys::TValue& V) { static_cast<TTabControl&>(C).SetTabHeight(float(V.AsFloat())); },
          .Default = Sys::TValue::From(26.0)},
         {.Name = "TabIndex",
          .Type = Sys::TPropertyType::Integer,
          .Get =
              [](const Sys::TComponent& C) {
                  return Sys::TValue::From(int64_t(static_cast<const TTabControl&>(C).TabIndex()));
              },
          .Set =
              [](Sys::TComponent& C, const Sys::TValue& V) {
                  auto& control = static_cast<TTabControl&>(C);
                  // While loading, the index is only kept, because the tabs may not have been read
                  // yet; Loaded applies it.
                  if (control.ComponentState().Contains(Sys::TComponentStateItem::csLoading))
                      control.FLoadedTabIndex = int32_t(V.AsInteger());
                  else
                      control.SetTabIndex(int32_t(V.AsInteger()));
              },
          .Default = Sys::TValue::From(int64_t(-1))}});
    return properties;
}

std::vector<const Sys::TComponent*> TTabControl::GetChildren() const {
    // The tabs come first, in header order, followed by what the base class reports.
    std::vector<const Sys::TComponent*> children;
    for (int32_t i = 0; i < FTabCount; ++i) children.push_back(GetTabItem(i));
    for (const Sys::TComponent* c : TStyledControl::GetChildren()) children.push_back(c);
    return children;
}

void TTabControl::Loaded() {
    TStyledControl::Loaded();
    // exchange clears the kept index before it is applied, so -1 again means that no index is
    // waiting.
    if (FLoadedTabIndex >= 0) SetTabIndex(std::exchange(FLoadedTabIndex, -1));
}

TTabItem* TTabControl::GetTabItem(int32_t Index) const {
    // An index out of range, including -1, gives null. The tabs are the bar's first FTabCount
    // controls.
    if (Index < 0 || Index >= FTabCount) return nullptr;
    return static_cast<TTabItem*>(FContent->Controls()[size_t(Index)].get());
}

void TTabControl::SetActiveTab(TTabItem* Value) {
    // Selecting the active tab again, null, or a tab of another control does nothing and fires no
    // OnChange.
    if (Value == FActiveTab || !Value || Value->FTabControl != this) return;
    TTabItem* previous = std::exchange(FActiveTab, Value);
    // The old page is hidden before the new one shows, and both headers are recoloured. OnChange
    // runs last, with FActiveTab already set to the new tab.
    if (previous) {
        previous->FContent->SetVisible(false);
        previous->UpdateLook();
    }
    Value->FContent->SetVisible(true);
    Value->UpdateLook();
    Repaint();
    if (OnChange) OnChange(*this);
}

TTabItem* TTabControl::Add(const Sys::TComponentClass& ItemClass) {
    // An empty class means TTabItem. A class that makes something other than a TTabItem is freed
    // by made as EInvalidCast leaves.
    std::unique_ptr<Sys::TComponent> made = (ItemClass ? ItemClass : TTabItem::ComponentClass()).Create();
    auto* item = dynamic_cast<TTabItem*>(made.get());
    if (!item) throw Sys::EInvalidCast(u"Invalid class typecast");
    made.release();
    // AddObject goes through DoAddObject and so reaches AttachTab.
    return AddObject(std::unique_ptr<TTabItem>(item));
}

void TTabControl::SetTabPosition(TTabPosition Value) {
    // Every call realigns and repaints, even when the value is unchanged.
    FTabPosition = Value;
    DoRealign();
    Repaint();
}

TTabPosition TTabControl::GetEffectiveTabPosition() const {
    // PlatformDefault behaves as Top.
    return FTabPosition == TTabPosition::PlatformDefault ? TTabPosition::Top : FTabPosition;
}

void TTabControl::SetTabHeight(float Value) {
    // Negative heights are clamped to 0.
    FTabHeight = std::max(0.f, Value);
    DoRealign();
}

// FTabHeight tall at the top or the bottom, DotsHeight tall at the bottom for Dots, and of no
// height at the top for None. Example: a 200 by 200 control with its bar at the bottom, 26 tall,
// gets {0, 174, 200, 200}.
TRectF TTabControl::TabBarRect() const {
    switch (GetEffectiveTabPosition()) {
    case TTabPosition::Bottom: return {0, Height() - FTabHeight, Width(), Height()};
    case TTabPosition::None: return {0, 0, Width(), 0};
    case TTabPosition::Dots: return {0, Height() - DotsHeight, Width(), Height()};
    default: return {0, 0, Width(), FTabHeight};
    }
}

void TTabControl::DoRealign() {
    const TTabPosition position = GetEffectiveTabPosition();
    const TRectF bar = TabBarRect();
    const bool headers = position == TTabPosition::Top || position == TTabPosition::Bottom;
    // The header bar shows only for Top and Bottom. For Dots, the bar's room holds the dots that
    // Paint draws.
    FContent->SetVisible(headers);
    FContent->SetBounds(bar);
    // The pages take what the bar leaves: below it for Top, the whole control for None, and above
    // the bar's upper edge for Bottom and Dots.
    FPages->SetBounds(position == TTabPosition::Top    ? TRectF{0, bar.Bottom, Width(), Height()}
                      : position == TTabPosition::None ? LocalRect()
                                                       : TRectF{0, 0, Width(), bar.Top});
    AlignFillingChildren();
    RealignTabs();
}

// Lays the visible headers side by side in tab order, shifted left by the widths of the first
// FFirstTab visible ones. Scrolling starts only when their widths together exceed the bar and more
// than one header is visible; a single wide header is just clipped.
void TTabControl::RealignTabs() {
    const TRectF bar = TabBarRect();
    float total = 0;
    int32_t visible = 0;
    for (int32_t i = 0; i < FTabCount; ++i)
        if (TTabItem* tab = GetTabItem(i); tab->Visible()) {
            total += tab->Width();
            ++visible;
        }
    const bool scroll = total > bar.Width() && visible > 1;
    // FFirstTab is clamped to the visible headers, so Scroll can step past either end; without
    // scrolling it returns to 0. Example: 5 visible headers and FFirstTab 7 give 4.
    FFirstTab = scroll ? std::clamp(FFirstTab, 0, visible - 1) : 0;
    // Room for the scroll buttons at both ends while they show; the headers before the first one shown
    // stand left of the bar.
    float x = scroll ? ScrollButtonSize : 0;
    // shown counts only visible headers. Example: with widths 60, 70 and 80, scrolling on and
    // FFirstTab 1, x goes from 20 to -40, so the headers sit at -40, 20 and 90.
    for (int32_t i = 0, shown = 0; i < FTabCount; ++i)
        if (TTabItem* tab = GetTabItem(i); tab->Visible() && shown++ < FFirstTab) x -= tab->Width();
    for (int32_t i = 0; i < FTabCount; ++i) {
        TTabItem* tab = GetTabItem(i);
        if (!tab->Visible()) continue;
        // Each visible header spans the bar's full height at its own width; hidden tabs keep their
        // bounds.
        tab->SetBounds({x, 0, x + tab->Width(), bar.Height()});
        x += tab->Width();
    }
    for (TTextControl* button : FScrollButtons) button->SetVisible(scroll);
    // While the buttons are hidden, DoUpdateTabBarButtons receives null for both.
    DoUpdateTabBarButtons(scroll ? TTabBarButtons{FScrollButtons[0], FScrollButtons[1]}
                                 : TTabBarButtons{nullptr, nullptr});
    Repaint();
}

void TTabControl::DoUpdateTabBarButtons(const TTabBarButtons& Buttons) {
    // Puts the left button at the bar's left padding and the right one against its right padding,
    // each centred in the bar's height, and skips null entries. Example: a bar 26 high and buttons
    // 20 high give y = 3.
    const TBounds& padding = FContent->Padding();
    const float left = padding.Left, right = FContent->Width() - padding.Right;
    for (size_t i = 0; i < Buttons.size(); ++i) {
        TControl* button = Buttons[i];
        if (!button) continue;
        const float y = (TabBarRect().Height() - button->Height()) / 2;
        button->SetPosition({i == 0 ? left : right - button->Width(), y});
    }
}

void TTabControl::Scroll(int32_t Step) {
    // Scroll does no clamping itself; RealignTabs brings FFirstTab back into range.
    FFirstTab += Step;
    RealignTabs();
}

void TTabControl::ActivateNeighbour(int32_t Step) {
    if (FTabCount == 0) return;
    // Starts from the tab index, or from 0 when it is -1, and moves Step at a time with
    // wrap-around, skipping hidden tabs. The double modulo keeps the index non-negative: from 0, a
    // Step of -1 with 4 tabs gives ((-1 % 4) + 4) % 4 = 3. The last step lands back on the start,
    // and when no tab is visible nothing is selected.
    const int32_t from = std::max(0, TabIndex());
    for (int32_t n = 1; n <= FTabCount; ++n) {
        TTabItem* tab = GetTabItem(((from + Step * n) % FTabCount + FTabCount) % FTabCount);
        if (tab->Visible()) {
            SetActiveTab(tab);
            return;
        }
    }
}

void TTabControl::KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
    // Only Ctrl combinations switch tabs: Tab goes forward and Shift+Tab back, Next goes forward
    // and Prior back.
    if (!Shift.Contains(TShiftStateItem::ssCtrl)) return;
    int32_t step = 0;
    if (Key == vk::Tab) step = Shift.Contains(TShiftStateItem::ssShift) ? -1 : 1;
    if (Key == vk::Next) step = 1;
    if (Key == vk::Prior) step = -1;
    if (step == 0) return;
    ActivateNeighbour(step);
    // Key and character are cleared, so the key counts as handled even when no other tab could be
    // selected.
    Key = 0;
    KeyChar = 0;
}

void TTabControl::DoAddObject(std::unique_ptr<TControl> Child) {
    // A tab is attached as a tab instead of as a plain child; release passes ownership on, so
    // AttachTab receives the same object typed.
    if (auto* item = dynamic_cast<TTabItem*>(Child.get())) {
        Child.release();
        AttachTab(std::unique_ptr<TTabItem>(item));
    } else
        TStyledControl::DoAddObject(std::move(Child));
}

void TTabControl::AttachTab(std::unique_ptr<TTabItem> Item) {
    TTabItem& item = *Item;
    // After the tabs, before whatever else the container holds.
    FContent->Adopt(std::move(Item), size_t(FTabCount));
    ++FTabCount;
    // The page is hidden and moved from the tab into the page area, which it then fills; the tab
    // keeps FContent pointing at it.
    item.FTabControl = this;
    item.FContent->SetVisible(false);
    FPages->AddObject(std::move(item.FOwnContent))->SetBounds(FPages->LocalRect());
    // The first tab attached becomes active, which fires OnChange.
    if (!FActiveTab) SetActiveTab(&item);
    // The header is recoloured even when it did not become active, so it takes the inactive fill.
    item.UpdateLook();
    RealignTabs();
}

std::unique_ptr<TControl> TTabControl::DoRemoveObject(TControl& Child) {
    auto* item = dynamic_cast<TTabItem*>(&Child);
    // A tab belonging to another control falls to the base class as a plain child.
    if (item && item->FTabControl == this) return DetachTab(*item);
    return TStyledControl::DoRemoveObject(Child);
}

std::unique_ptr<TControl> TTabControl::DetachTab(TTabItem& Item) {
    // The index is read before the tab leaves the bar; after removal, the tab that followed it has
    // this index.
    const int32_t index = Item.Index();
    const bool wasActive = &Item == FActiveTab;
    // The page returns to the tab, visible again, so it shows if the tab is placed elsewhere.
    Item.FOwnContent = FPages->RemoveObject(*Item.FContent);
    Item.FContent->SetVisible(true);
    Item.FTabControl = nullptr;
    std::unique_ptr<TControl> removed = FContent->ExtractChild(Item);
    --FTabCount;
    // FActiveTab is cleared first, so SetActiveTab does not skip the change and does not touch the
    // removed tab. The tab that took the index is selected, or else the one before it. Example:
    // removing the active last tab of 3 selects index 1. With no tab left, OnChange still fires,
    // with no active tab.
    if (wasActive) {
        FActiveTab = nullptr;
        TTabItem* next = GetTabItem(index) ? GetTabItem(index) : GetTabItem(index - 1);
        if (next)
            SetActiveTab(next);
        else if (OnChange)
            OnChange(*this);
    }
    RealignTabs();
    return removed;
}

void TTabControl::Paint(TCanvas& Canvas) {
    const TRectF bar = TabBarRect();
    const TTabPosition position = GetEffectiveTabPosition();
    const TRectF pages = FPages->BoundsRect();
    Canvas.Fill().Color = TAlphaColors::White;
    // The page area is painted white with a 1-unit frame drawn half a unit inside it, so the line
    // stays inside the area. The headers paint themselves.
    Canvas.FillRect(pages, AbsoluteOpacity());
    Canvas.Stroke() = {Frame, 1};
    Canvas.DrawRect({pages.Left + 0.5f, pages.Top + 0.5f, pages.Right - 0.5f, pages.Bottom - 0.5f},
                    AbsoluteOpacity());
    if (position != TTabPosition::Dots) return;
    // A dot a tab, the active one filled dark.
    for (int32_t i = 0; i < FTabCount; ++i) {
        // The dots are 12 apart and centred on the bar's middle. Example: 3 tabs in a 200-wide bar
        // put them at x = 88, 100 and 112.
        const float x = bar.Left + bar.Width() / 2 + (float(i) - float(FTabCount - 1) / 2) * 12;
        Canvas.Fill().Color = GetTabItem(i) == FActiveTab ? 0xFF404040 : 0xFFB0B0B0;
        // Each dot is 6 across and centred in the height of the row of dots.
        Canvas.FillEllipse({x - 3, bar.Top + DotsHeight / 2 - 3, x + 3, bar.Top + DotsHeight / 2 + 3},
                           AbsoluteOpacity());
    }
}

} // namespace FMX
