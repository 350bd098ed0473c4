/*
 * Builds the platform's styles in code and turns style names into new style objects. LookupStyle
 * lowers the name and asks first the map of application builders that RegisterStyle fills, then
 * the fixed table of platform builders. Each lookup builds a fresh tree. Every tree is a
 * Contents-aligned TLayout holding named parts such as "background", "text", "glyph", "top",
 * "button" and "content", which controls find by style name. The file also reads a control tree
 * from a module resource and registers the framework's classes by name for streaming.
 */
#include "FMX.Styles.h"

#include "FMX.Forms.h"
#include "FMX.ListView.h"
#include "FMX.Objects.h"
#include "FMX.StdCtrls.h"
#include "FMX.TabControl.h"
#include "FMX.TreeView.h"
#include "System.Classes.h"

#include <map>
#include <utility>

namespace FMX {

namespace {

// ---- The platform's styles, built in code

std::unique_ptr<TLayout> StyleRoot() {
    // Contents alignment makes the root cover the control it styles.
    auto root = std::make_unique<TLayout>();
    root->SetAlign(TAlignLayout::Contents);
    return root;
}

// Adds a part of type T under Parent and returns it; Parent owns it. Parts never take hit tests,
// so the pointer reaches the styled control. The StyleName set here is the name the control later
// searches for.
template <class T>
T* AddPart(TControl& Parent, const char* StyleName, TAlignLayout Align, TBounds Margins = {}) {
    auto part = std::make_unique<T>();
    part->SetStyleName(StyleName);
    part->SetAlign(Align);
    part->SetMargins(Margins);
    part->SetHitTest(false);
    return Parent.AddObject(std::move(part));
}

TRectangle* AddBackground(TControl& Parent, TAlphaColor Fill, TAlphaColor Stroke) {
    auto* background = AddPart<TRectangle>(Parent, "background", TAlignLayout::Contents);
    background->FillBrush.Color = Fill;
    // With no stroke colour, the stroke width is 0, so a borderless background draws no line; any
    // other colour gives a 1-unit frame.
    background->StrokeBrush = {Stroke, Stroke == TAlphaColors::Null ? 0.f : 1.f};
    return background;
}

TText* AddText(TControl& Parent, TBounds Margins) {
    // Client alignment fills what the margins leave. By default the text is centred and dark grey;
    // the control's own settings override these where its StyledSettings allow.
    auto* text = AddPart<TText>(Parent, "text", TAlignLayout::Client, Margins);
    text->TextSettings().SetHorzAlign(TTextAlign::Center);
    text->TextSettings().SetFontColor(0xFF202020);
    return text;
}

// A glyph of lines through Points (the unit square), Figures of them.
void AddGlyph(TControl& Parent, std::initializer_list<std::initializer_list<TPointF>> Figures,
              TBounds Margins) {
    // Each figure starts a new subpath at its first point and draws lines through the rest. An
    // empty figure adds nothing, and a one-point figure only moves. Example: {{0,0},{1,1}} and
    // {{1,0},{0,1}} give two crossing diagonals, the clear button's cross.
    auto* glyph = AddPart<TPath>(Parent, "glyph", TAlignLayout::Client, Margins);
    for (const auto& figure : Figures) {
        bool first = true;
        for (const TPointF p : figure) {
            first ? glyph->Data.MoveTo(p) : glyph->Data.LineTo(p);
            first = false;
        }
    }
}

std::unique_ptr<TControl> ButtonStyle() {
    auto root = StyleRoot();
    AddBackground(*root, 0xFFE8E8E8, 0xFFA0A0A0);
    AddText(*root, {4, 0, 4, 0});
    return root;
}

std::unique_ptr<TControl> SpeedButtonStyle() {
    auto root = StyleRoot();
    AddBackground(*root, TAlphaColors::Null, TAlphaColors::Null);
    AddText(*root, {2, 0, 2, 0});
    return root;
}

// A small flat button showing a glyph.
std::unique_ptr<TControl> GlyphButtonStyle(std::initializer_list<std::initializer_list<TPointF>> Figures,
                                           TAlphaColor Fill, float Inset) {
    auto root = StyleRoot();
    // A transparent fill also drops the frame; a filled glyph button gets a grey frame. The glyph
    // is inset by Inset on every side.
    AddBackground(*root, Fill, Fill == TAlphaColors::Null ? TAlphaColors::Null : 0xFFA0A0A0);
    AddGlyph(*root, Figures, {Inset, Inset, Inset, Inset});
    return root;
}

std::unique_ptr<TControl> ClearEditButtonStyle() {
    return GlyphButtonStyle({{{0, 0}, {1, 1}}, {{1, 0}, {0, 1}}}, TAlphaColors::Null, 4);
}

std::unique_ptr<TControl> AddToolButtonStyle() {
    return GlyphButtonStyle({{{0.5f, 0}, {0.5f, 1}}, {{0, 0.5f}, {1, 0.5f}}}, 0xFFF0F0F0, 5);
}

std::unique_ptr<TControl> ScrollBarLeftButtonStyle() {
    return GlyphButtonStyle({{{0.7f, 0}, {0.2f, 0.5f}, {0.7f, 1}}}, 0xFFF0F0F0, 5);
}

std::unique_ptr<TControl> ScrollBarRightButtonStyle() {
    return GlyphButtonStyle({{{0.3f, 0}, {0.8f, 0.5f}, {0.3f, 1}}}, 0xFFF0F0F0, 5);
}

std::unique_ptr<TControl> TabControlStyle() {
    return StyleRoot();
}

// The header: "top" holds its background and its "text".
std::unique_ptr<TControl> TabItemStyle() {
    auto root = StyleRoot();
    // The background and the text hang under "top", which fills the root, instead of under the
    // root itself.
    auto* top = AddPart<TLayout>(*root, "top", TAlignLayout::Client);
    AddBackground(*top, 0xFFE0E0E0, 0xFFB0B0B0);
    AddText(*top, {8, 0, 8, 0});
    return root;
}

std::unique_ptr<TControl> TreeViewStyle() {
    auto root = StyleRoot();
    AddBackground(*root, TAlphaColors::White, 0xFFA0A0A0);
    return root;
}

// The row of an item: the expander ("button", the item draws its state) at the left and the "text".
std::unique_ptr<TControl> TreeViewItemStyle() {
    auto root = StyleRoot();
    // The expander is an 8 by 8 path aligned left, with margins of 4 at the sides and 5 above and
    // below. It gets no path data here.
    auto* button = AddPart<TPath>(*root, "button", TAlignLayout::Left, {4, 5, 4, 5});
    button->SetSize(8, 8);
    AddText(*root, {2, 0, 4, 0});
    return root;
}

std::unique_ptr<TControl> EditButtonStyle() {
    return GlyphButtonStyle({}, TAlphaColors::Null, 4);
}

// A magnifier: a lens drawn as an octagon and its handle.
std::unique_ptr<TControl> SearchEditButtonStyle() {
    // The lens returns to its first point to close the octagon; the second figure is the handle,
    // from (0.62, 0.62) to the corner (1, 1).
    return GlyphButtonStyle({{{0.25f, 0},
                              {0.45f, 0},
                              {0.7f, 0.25f},
                              {0.7f, 0.45f},
                              {0.45f, 0.7f},
                              {0.25f, 0.7f},
                              {0, 0.45f},
                              {0, 0.25f},
                              {0.25f, 0}},
                             {{0.62f, 0.62f}, {1, 1}}},
                            TAlphaColors::Null, 4);
}

// A frame whose "content" keeps one unit between the frame and what the popup holds.
std::unique_ptr<TControl> ComboPopupStyle() {
    auto root = StyleRoot();
    AddBackground(*root, TAlphaColors::White, 0xFF808080);
    auto* content = AddPart<TLayout>(*root, "content", TAlignLayout::Contents);
    content->SetPadding({1, 1, 1, 1});
    return root;
}

std::unique_ptr<TControl> ListBoxStyle() {
    auto root = StyleRoot();
    AddBackground(*root, TAlphaColors::White, 0xFFA0A0A0);
    return root;
}

std::unique_ptr<TControl> ListBoxItemStyle() {
    auto root = StyleRoot();
    AddText(*root, {4, 0, 4, 0});
    return root;
}

// Pairs a lowercase style name with the function that builds a fresh tree of that style.
struct TPlatformStyle {
    const char* Name;
    std::unique_ptr<TControl> (*Build)();
};

// Searched in order after the application's styles, by exact comparison with the lowered name;
// every name here is already lowercase, so each one can match.
constexpr TPlatformStyle PlatformStyles[] = {
    {"buttonstyle", ButtonStyle},
    {"speedbuttonstyle", SpeedButtonStyle},
    {"cleareditbutton", ClearEditButtonStyle},
    {"addtoolbutton", AddToolButtonStyle},
    {"scrollbarleftbutton", ScrollBarLeftButtonStyle},
    {"scrollbarrightbutton", ScrollBarRightButtonStyle},
    {"tabcontrolstyle", TabControlStyle},
    {"tabitemstyle", TabItemStyle},
    {"treeviewstyle", TreeViewStyle},
    {"treeviewitemstyle", TreeViewItemStyle},
    {"editbuttonstyle", EditButtonStyle},
    {"searcheditbutton", SearchEditButtonStyle},
    {"combopopupstyle", ComboPopupStyle},
    {"listboxstyle", ListBoxStyle},
    {"listboxitemstyle", ListBoxItemStyle},
};

// Lowers only ASCII A to Z and keeps every other byte, so letter case is ignored for ASCII letters
// alone. Example: "ButtonStyle" becomes "buttonstyle".
std::string Lower(std::string S) {
    for (char& c : S)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return S;
}

// A function-local static is built at its first use, so it exists for a registration made during
// any unit's initialisation, whatever order those run in.
std::map<std::string, TStyleManager::TStyleBuilder>& ApplicationStyles() {
    static std::map<std::string, TStyleManager::TStyleBuilder> styles;
    return styles;
}

} // namespace

std::unique_ptr<TControl> TStyleManager::LookupStyle(const std::string& Name) {
    // Application styles come first, so registering a platform name overrides the platform's
    // style. The caller owns the new tree.
    const std::string name = Lower(Name);
    if (const auto found = ApplicationStyles().find(name); found != ApplicationStyles().end())
        return found->second();
    for (const TPlatformStyle& style : PlatformStyles)
        if (name == style.Name) return style.Build();
    return nullptr;
}

void TStyleManager::RegisterStyle(const std::string& Name, TStyleBuilder Builder) {
    // Assigning to an existing key replaces the builder registered before under the same name,
    // whatever its letter case.
    ApplicationStyles()[Lower(Name)] = std::move(Builder);
}

void TStyleManager::UnregisterStyle(const std::string& Name) {
    // Erasing an absent name does nothing. After erasing, a platform style of the same name is
    // found again.
    ApplicationStyles().erase(Lower(Name));
}

std::unique_ptr<TControl> TStyleStreaming::LoadFromResource(Sys::HMODULE Instance,
                                                            const std::string& ResourceName) {
    const Sys::TResourceData* resource = Sys::FindResource(Instance, ResourceName);
    if (!resource) throw Sys::EResNotFound("Resource " + ResourceName + " not found");
    std::unique_ptr<Sys::TComponent> object = Sys::ReadComponentText(std::string(resource->View()));
    // The parsed tree stays owned by object until the cast succeeds, so a tree that is not a
    // control is freed as the exception leaves. release then hands the same object to the typed
    // pointer.
    auto* control = dynamic_cast<TControl*>(object.get());
    if (!control) throw Sys::EReadError("Resource " + ResourceName + " holds no control");
    object.release();
    return std::unique_ptr<TControl>(control);
}

namespace {

// The factory makes a default-constructed T for the name.
template <class T> void RegisterFmxClass(const char* Name) {
    Sys::RegisterClass(Name, [] { return std::make_unique<T>(); });
}

} // namespace

void RegisterFmxClasses() {
    // Form files name forms TForm, and that name makes a TCommonCustomForm.
    RegisterFmxClass<TCommonCustomForm>("TForm");
    RegisterFmxClass<TControl>("TControl");
    RegisterFmxClass<TLayout>("TLayout");
    RegisterFmxClass<TRectangle>("TRectangle");
    RegisterFmxClass<TText>("TText");
    RegisterFmxClass<TButton>("TButton");
    RegisterFmxClass<TSpeedButton>("TSpeedButton");
    RegisterFmxClass<TTabControl>("TTabControl");
    RegisterFmxClass<TTabItem>("TTabItem");
    RegisterFmxClass<TTreeView>("TTreeView");
    RegisterFmxClass<TTreeViewItem>("TTreeViewItem");
    RegisterFmxClass<TListView>("TListView");
}

} // namespace FMX
