/*
 * Holds the appearance objects a list item is drawn from, their placement in an item, and the
 * process-wide table of registered appearances. Each object starts from the framework defaults for
 * its kind. The appearance that owns it also gives it a second object, built the same way, to hold
 * default values. Place reads the item size that the owning appearance's UpdateSizes last passed
 * in, so UpdateSizes must run before Place gives a current box. The registry is a plain vector,
 * searched linearly. Lookups by name take the first match, and the default search takes the last
 * match.
 */
#include "FMX.ListView.Appearances.h"

#include "System.SysUtils.h"

#include <algorithm>

namespace FMX {

namespace {

constexpr const char* UnitName = "FMX.ListView.Appearances";

// The framework's defaults of each kind of object: hidden; the texts as wide and tall as the item,
// the detail smaller and grey; the others of a fixed size.
TItemObjectValues FrameworkDefaults(TItemObjectKind Kind) {
    // Starts from the struct's defaults: hidden, width and height 0 (the item's size). The Text
    // case keeps exactly these.
    TItemObjectValues v;
    switch (Kind) {
    case TItemObjectKind::Text: break;
    case TItemObjectKind::Detail:
        v.FontSize = 12;
        v.TextColor = 0xFF707070;
        break;
    case TItemObjectKind::Image: v.Width = v.Height = 32; break;
    case TItemObjectKind::Accessory: v.Width = v.Height = 16; break;
    case TItemObjectKind::TextButton:
        v.Width = 64;
        v.Height = 26;
        v.TextAlign = TTextAlign::Center;
        v.FontSize = 12;
        v.TextColor = 0xFF1060C0;
        break;
    case TItemObjectKind::GlyphButton: v.Width = v.Height = 22; break;
    }
    return v;
}

// Built on first call, so a registration made while another unit's statics are being initialised
// still finds the vector constructed.
std::vector<TRegisteredAppearance>& Registry() {
    static std::vector<TRegisteredAppearance> registry;
    return registry;
}

} // namespace

// ---- TCommonObjectAppearance

TCommonObjectAppearance::TCommonObjectAppearance(TItemObjectKind Kind, std::string Name)
    : FKind(Kind), FName(std::move(Name)), FValues(FrameworkDefaults(Kind)) {}

TCommonObjectAppearance& TCommonObjectAppearance::GetDefaultValues() {
    // Only objects made through a TCustomItemObjects have a holder; the holders themselves and
    // standalone objects have none.
    ZARVEL_ASSERT(FDefaults);
    return *FDefaults;
}

void TCommonObjectAppearance::RestoreDefaults() {
    // Copies the whole value set, Visible included, not single fields.
    FValues = GetDefaultValues().FValues;
    FHasInternalWidth = false;
}

void TCommonObjectAppearance::SetInternalWidth(float Value) {
    FInternalWidth = Value;
    FHasInternalWidth = true;
}

float TCommonObjectAppearance::GetWidthWhenVisible() const {
    // Example: no internal width, Width 0, item 320 wide gives 320; with Width 32 it gives 32.
    if (FHasInternalWidth) return FInternalWidth;
    return FValues.Width > 0 ? FValues.Width : FItemSize.Width;
}

// Example: 32x32 Image in a 320x44 item, Align Trailing, VertAlign Center, offset (-8, 0): x =
// 320-32-8 = 280, y = (44-32)/2 = 6, box {280, 6, 312, 38}. The width is used even when the object
// is hidden.
TRectF TCommonObjectAppearance::Place() const {
    const float width = GetWidthWhenVisible();
    const float height = FValues.Height > 0 ? FValues.Height : FItemSize.Height;
    const auto start = [](TListItemAlign Align, float Room, float Size) {
        switch (Align) {
        case TListItemAlign::Leading: return 0.f;
        case TListItemAlign::Center: return (Room - Size) / 2;
        case TListItemAlign::Trailing: return Room - Size;
        }
        // Reached only for a value outside the three enumerators.
        return 0.f;
    };
    const float x = start(FValues.Align, FItemSize.Width, width) + FValues.PlaceOffset.X;
    const float y = start(FValues.VertAlign, FItemSize.Height, height) + FValues.PlaceOffset.Y;
    return {x, y, x + width, y + height};
}

// ---- TItemObjectsClassRec

bool TItemObjectsClassRec::InheritsFrom(const TItemObjectsClassRec* Other) const {
    // The walk starts at the record itself, so a class inherits from itself. A null Other never
    // matches, because the loop ends before c is null.
    for (const TItemObjectsClassRec* c = this; c; c = c->Parent)
        if (c == Other) return true;
    return false;
}

// ---- TCustomItemObjects

TCustomItemObjects::TCustomItemObjects(TControl* Owner)
    : FOwner(Owner), FText(TItemObjectKind::Text, "Text"), FDetail(TItemObjectKind::Detail, "Detail"),
      FImage(TItemObjectKind::Image, "Image"), FAccessory(TItemObjectKind::Accessory, "Accessory"),
      FTextButton(TItemObjectKind::TextButton, "TextButton"),
      FGlyphButton(TItemObjectKind::GlyphButton, "GlyphButton") {
    // Each holder is built by the same constructor, so it starts at the framework defaults and
    // gets no holder of its own.
    for (TCommonObjectAppearance* o : {&FText, &FDetail, &FImage, &FAccessory, &FTextButton, &FGlyphButton})
        o->FDefaults = std::make_unique<TCommonObjectAppearance>(o->FKind, o->FName);
}

TCommonObjectAppearance& TCustomItemObjects::Object(TItemObjectKind Kind) {
    switch (Kind) {
    case TItemObjectKind::Text: return FText;
    case TItemObjectKind::Detail: return FDetail;
    case TItemObjectKind::Image: return FImage;
    case TItemObjectKind::Accessory: return FAccessory;
    case TItemObjectKind::TextButton: return FTextButton;
    // GlyphButton, like any out-of-range value, falls through to the return below.
    case TItemObjectKind::GlyphButton: break;
    }
    return FGlyphButton;
}

const TCommonObjectAppearance& TCustomItemObjects::Object(TItemObjectKind Kind) const {
    return const_cast<TCustomItemObjects&>(*this).Object(Kind);
}

void TCustomItemObjects::AddObject(TCommonObjectAppearance& Object, bool Active) {
    // The object must be this appearance's own member of its kind, not an equal object from
    // elsewhere.
    ZARVEL_ASSERT(&Object == &this->Object(Object.Kind()));
    // Re-adding an object keeps its first position in the order and only updates the flag.
    for (auto& [object, active] : FObjects)
        if (object == &Object) {
            active = Active;
            return;
        }
    FObjects.emplace_back(&Object, Active);
}

bool TCustomItemObjects::IsActive(const TCommonObjectAppearance& Object) const {
    return std::any_of(FObjects.begin(), FObjects.end(),
                       [&](const auto& entry) { return entry.first == &Object && entry.second; });
}

void TCustomItemObjects::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes negative.
    if (FUpdating == 0) return;
    if (--FUpdating == 0 && OnChange) OnChange(*this);
}

void TCustomItemObjects::UpdateSizes(const TSizeF& FinalSize) {
    FItemSize = FinalSize;
    // An override that sets internal widths must do so after this runs, since this clears them.
    // The holders' item sizes are not touched.
    for (TCommonObjectAppearance* o : {&FText, &FDetail, &FImage, &FAccessory, &FTextButton, &FGlyphButton}) {
        o->FItemSize = FinalSize;
        o->FHasInternalWidth = false;
    }
}

// ---- The registry

bool TRegisteredAppearance::IsFor(TAppearanceType Type) const {
    using enum TRegisterAppearanceOption;
    // In the order of TAppearanceType.
    constexpr TRegisterAppearanceOption Bits[] = {Item, ItemEdit, Header, Footer};
    // TRegisterAppearanceOption lists Header first while TAppearanceType lists Item first, so the
    // table maps between them: Type Header (2) reads Bits[2], the Header option.
    return Options.Contains(Bits[size_t(Type)]);
}

bool TRegisteredAppearance::IsDefaultFor(TAppearanceType Type) const {
    using enum TRegisterAppearanceOption;
    constexpr TRegisterAppearanceOption Bits[] = {DefaultItem, DefaultItemEdit, DefaultHeader, DefaultFooter};
    return Options.Contains(Bits[size_t(Type)]);
}

void TAppearancesRegistry::RegisterAppearance(TItemObjectsClass Class, const std::string& Name,
                                              TRegisterAppearanceOptions Options,
                                              const std::string& UnitName) {
    // The checks run in this order, and any failure throws before anything is stored.
    if (!Class) throw Sys::EArgumentException(std::string("An appearance needs a class"));
    if (!Class->Create)
        throw Sys::EArgumentException(std::string("Class ") + Class->ClassName + " is abstract");
    if (Name.empty()) throw Sys::EArgumentException(std::string("An appearance needs a name"));
    // Duplicates are found by exact, case-sensitive name.
    if (Find(Name)) throw Sys::EArgumentException("Appearance \"" + Name + "\" is already registered");
    Registry().push_back({Name, Class, Options, UnitName});
}

const std::vector<TRegisteredAppearance>& TAppearancesRegistry::Appearances() {
    return Registry();
}

const TRegisteredAppearance* TAppearancesRegistry::Find(const std::string& Name) {
    // The pointer stays valid only until the next registration, since push_back may move the
    // vector's elements.
    for (const TRegisteredAppearance& a : Registry())
        if (a.Name == Name) return &a;
    return nullptr;
}

const TRegisteredAppearance* TAppearancesRegistry::DefaultAppearance(TAppearanceType Type) {
    const std::vector<TRegisteredAppearance>& registry = Registry();
    // Scans from the end, so of several defaults for one type the last registered wins.
    for (auto a = registry.rbegin(); a != registry.rend(); ++a)
        if (a->IsDefaultFor(Type)) return &*a;
    return nullptr;
}

} // namespace FMX
