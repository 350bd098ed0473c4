/*
 * Defines the right-to-left list-view item appearances. Each class chooses which objects (text,
 * detail, image, accessory, glyph button, text button) are shown by default. Each UpdateSizes runs
 * the inherited layout, then TPresetBase::UpdateSizes mirrors the alignments and offsets, and then
 * a tail step sizes the text and detail to the room that is left. Every class has a constant
 * record that names it, points to its parent's record and holds a factory.
 * InitializeRTLListViewAppearances registers all of these records with the appearance registry
 * once. Layout work runs inside a TUpdateBracket.
 */
#include "RTL.ListView.Appearances.h"

#include "System.SysUtils.h"

#include <algorithm>

namespace Zarvel {

namespace {

constexpr const char* UnitName = "RTL.ListView.Appearances";

using FMX::TCommonObjectAppearance;
using FMX::TItemObjectsClassRec;
using FMX::TListItemAlign;
using FMX::TTextAlign;

// This is the factory stored in each record: it constructs T with only its owner. Because of that,
// a constructor that also takes IsItemEdit must default it, or the call would not compile.
template <class T> std::unique_ptr<FMX::TCustomItemObjects> Make(FMX::TControl* Owner) {
    return std::make_unique<T>(Owner);
}

// Changes made while it lives count as one; closed also when they fail.
class TUpdateBracket {
public:
    // BeginUpdate in the constructor pairs with EndUpdate in the destructor, even when an
    // exception leaves the scope. A subclass's UpdateSizes opens a bracket and then calls
    // TPresetBase::UpdateSizes, which opens another, so each side is called twice.
    explicit TUpdateBracket(FMX::TCustomItemObjects& Objects) : FObjects(Objects) { FObjects.BeginUpdate(); }
    ~TUpdateBracket() { FObjects.EndUpdate(); }
    // Copying is deleted so that no copy can issue a second EndUpdate.
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;

private:
    FMX::TCustomItemObjects& FObjects;
};

// One class record a class, its parent the record of the class it derives from.
constinit const TItemObjectsClassRec PresetBaseRec{"TPresetBase", nullptr, nullptr};
// PresetBaseRec holds no factory, so only the concrete appearances below can be created from a
// record.
constinit const TItemObjectsClassRec CustomRec{"TCustomizeItemObjectsRTL", &PresetBaseRec,
                                               Make<TCustomizeItemObjectsRTL>};
constinit const TItemObjectsClassRec ListItemRec{"TListItemAppearanceRTL", &PresetBaseRec,
                                                 Make<TListItemAppearanceRTL>};
// Delete and show-check variants take their base appearance's record as parent. The base
// appearances themselves hang off PresetBaseRec.
constinit const TItemObjectsClassRec ListItemDeleteRec{"TListItemDeleteAppearanceRTL", &ListItemRec,
                                                       Make<TListItemDeleteAppearanceRTL>};
constinit const TItemObjectsClassRec ListItemShowCheckRec{"TListItemShowCheckAppearanceRTL", &ListItemRec,
                                                          Make<TListItemShowCheckAppearanceRTL>};
constinit const TItemObjectsClassRec RightDetailRec{"TListItemRightDetailAppearanceRTL", &PresetBaseRec,
                                                    Make<TListItemRightDetailAppearanceRTL>};
constinit const TItemObjectsClassRec RightDetailDeleteRec{"TListItemRightDetailDeleteAppearanceRTL",
                                                          &RightDetailRec,
                                                          Make<TListItemRightDetailDeleteAppearanceRTL>};
constinit const TItemObjectsClassRec RightDetailShowCheckRec{
    "TListItemRightDetailShowCheckAppearanceRTL", &RightDetailRec,
    Make<TListItemRightDetailShowCheckAppearanceRTL>};
constinit const TItemObjectsClassRec ImageRec{"TImageListItemAppearanceRTL", &PresetBaseRec,
                                              Make<TImageListItemAppearanceRTL>};
constinit const TItemObjectsClassRec ImageDeleteRec{"TImageListItemDeleteAppearanceRTL", &ImageRec,
                                                    Make<TImageListItemDeleteAppearanceRTL>};
constinit const TItemObjectsClassRec ImageShowCheckRec{"TImageListItemShowCheckAppearanceRTL", &ImageRec,
                                                       Make<TImageListItemShowCheckAppearanceRTL>};
constinit const TItemObjectsClassRec BottomDetailRec{
    "TImageListItemBottomDetailAppearanceRTL", &PresetBaseRec, Make<TImageListItemBottomDetailAppearanceRTL>};
constinit const TItemObjectsClassRec BottomDetailShowCheckRec{
    "TImageListItemBottomDetailShowCheckAppearanceRTL", &BottomDetailRec,
    Make<TImageListItemBottomDetailShowCheckAppearanceRTL>};
constinit const TItemObjectsClassRec BottomDetailButtonRec{
    "TImageListItemBottomDetailRightButtonAppearanceRTL", &PresetBaseRec,
    Make<TImageListItemBottomDetailRightButtonAppearanceRTL>};
constinit const TItemObjectsClassRec BottomDetailButtonShowCheckRec{
    "TImageListItemBottomDetailRightButtonShowCheckAppearanceRTL", &BottomDetailButtonRec,
    Make<TImageListItemBottomDetailRightButtonShowCheckAppearanceRTL>};
constinit const TItemObjectsClassRec RightButtonRec{"TImageListItemRightButtonAppearanceRTL", &PresetBaseRec,
                                                    Make<TImageListItemRightButtonAppearanceRTL>};
constinit const TItemObjectsClassRec RightButtonDeleteRec{"TImageListItemRightButtonDeleteAppearanceRTL",
                                                          &RightButtonRec,
                                                          Make<TImageListItemRightButtonDeleteAppearanceRTL>};
constinit const TItemObjectsClassRec RightButtonShowCheckRec{
    "TImageListItemRightButtonShowCheckAppearanceRTL", &RightButtonRec,
    Make<TImageListItemRightButtonShowCheckAppearanceRTL>};
constinit const TItemObjectsClassRec HeaderRec{"TListHeaderObjectsRTL", &PresetBaseRec,
                                               Make<TListHeaderObjectsRTL>};

} // namespace

// ---- TPresetBase

TPresetBase::TPresetBase(FMX::TControl* Owner, TGroupClass GroupClass, bool IsItemEdit)
    : FMX::TPresetItemObjects(Owner), FGroupClass(GroupClass), FIsItemEdit(IsItemEdit) {}

// Returns TPresetBase's own record. GetGroupClass instead returns the record given to the
// constructor, which each subclass sets to its own.
FMX::TItemObjectsClass TPresetBase::ClassRef() {
    return &PresetBaseRec;
}

TPresetBase::TGroupClass TPresetBase::GetGroupClass() const {
    // Every constructor in this file passes a non-null record.
    ZARVEL_ASSERT(FGroupClass);
    return FGroupClass;
}

// Each object's default is made visible, and RestoreDefaults then applies it to the current
// values. The objects are added with true, and the glyph button is added last with
// GetIsItemEdit(), so it is true only in the delete and show-check variants.
void TPresetBase::ShowByDefault(std::initializer_list<TCommonObjectAppearance*> Objects) {
    for (TCommonObjectAppearance* object : Objects) {
        object->GetDefaultValues().SetVisible(true);
        object->RestoreDefaults();
    }
    for (TCommonObjectAppearance* object : Objects) AddObject(*object, true);
    AddObject(GlyphButton(), GetIsItemEdit());
}

// Turns an appearance into its delete or checkbox variant. The accessory's default becomes hidden
// and the glyph button's default becomes visible with the given type, and each is restored so its
// current values follow. Variant constructors call this after their base constructor's
// ShowByDefault, so it overrides that choice.
void TPresetBase::MakeVariant(FMX::TGlyphButtonType Type) {
    Accessory().GetDefaultValues().SetVisible(false);
    Accessory().RestoreDefaults();
    GlyphButton().GetDefaultValues().SetButtonType(Type);
    GlyphButton().GetDefaultValues().SetVisible(true);
    GlyphButton().RestoreDefaults();
}

// The inherited layout runs first, then is mirrored. Text, glyph button and image move to the
// trailing side; accessory, detail and text button move to the leading side.
void TPresetBase::UpdateSizes(const FMX::TSizeF& FinalSize) {
    const TUpdateBracket bracket(*this);
    FMX::TPresetItemObjects::UpdateSizes(FinalSize);
    Text().SetTextAlign(TTextAlign::Trailing);
    Text().SetAlign(TListItemAlign::Trailing);
    Accessory().SetAlign(TListItemAlign::Leading);
    Detail().SetTextAlign(TTextAlign::Leading);
    Detail().SetAlign(TListItemAlign::Leading);
    GlyphButton().SetAlign(TListItemAlign::Trailing);
    Image().SetAlign(TListItemAlign::Trailing);
    TextButton().SetAlign(TListItemAlign::Leading);
    // A visible glyph button pushes the image and text left by its width plus 9. For example, a
    // 20-wide button gives an offset of -7 - 20 - 2 = -29.
    if (GlyphButton().Visible()) {
        const float g = GlyphButton().GetWidthWhenVisible();
        Image().SetPlaceOffsetX(-7 - g - 2);
        Text().SetPlaceOffsetX(-7 - g - 2);
    }
    // When the image has width, the text is placed left of it, overriding the offset set just
    // above. For example, image offset -29 and image width 40 give -29 - 40 - 9 = -78.
    if (Image().GetActualWidth() > 0)
        Text().SetPlaceOffsetX(Image().GetActualPlaceOffset().X - Image().GetActualWidth() - 7 - 2);
}

// A trailing object's place offset is 0 or negative: its right edge stands at the item's width plus the
// offset, so that is the room to its left. (Subtracting the offset would make a text standing left of
// an image or glyph button wider than the room there, reaching over the accessory and out of the item.)
void TPresetBase::TextBesideTail(float Width, const TCommonObjectAppearance& B, float Gap) {
    // Room equals the item width plus the text's offset, less B's width. For example, width 320,
    // offset -78, a 16-wide accessory and gap 7 give 320 - 78 - 16 - 7 = 219.
    float w = Width + Text().GetActualPlaceOffset().X - B.GetActualWidth();
    // The gap is subtracted only when B takes space, so a zero-width B leaves no gap.
    if (B.GetActualWidth() > 0) w -= Gap;
    // Clamped to 1, so a narrow item never yields a zero or negative width.
    Text().SetInternalWidth(std::max(1.f, w));
}

void TPresetBase::RightDetailTail(float Width) {
    // W × 0.6, exact for whole widths.
    Text().SetInternalWidth(std::max(1.f, Width * 3 / 5));
    TCommonObjectAppearance& d = Detail();
    float w;
    // The detail's word wrap chooses the placement. Off (the default): the detail stands at the left,
    // beside the accessory, and reaches to 4 short of the text's box, whose left edge is the item's
    // width plus the text's (trailing) offset less its width. On: it starts 4 past the text's width
    // and reaches to the accessory.
    if (!d.WordWrap()) {
        // Worked example for the word-wrap-off case: width 320, accessory 16, text offset 0 and
        // text width 192. The detail offset becomes 23, and its width is 320 + 0 - 196 - 23 = 101.
        d.SetPlaceOffsetX(Accessory().GetActualWidth() + 7);
        w = Width + Text().GetActualPlaceOffset().X - (Text().GetActualWidth() + 4) -
            d.GetActualPlaceOffset().X;
    } else {
        // Worked example for the word-wrap-on case with the same numbers and no glyph button. The
        // offset is 0 + 192 - 0 + 4 = 196, and the width is 320 - 196 - 16 = 108.
        d.SetPlaceOffsetX(Text().GetActualPlaceOffset().X + Text().GetActualWidth() -
                          GlyphButton().GetActualWidth() + 4);
        w = Width - d.GetActualPlaceOffset().X - Accessory().GetActualWidth();
    }
    // The detail's width is clamped to at least 1, like the text's.
    d.SetInternalWidth(std::max(1.f, w));
}

void TPresetBase::BottomDetailTail(float Width, const TCommonObjectAppearance& B) {
    // Room is measured from a trailing offset: the item width plus the offset, less B's width and
    // a gap of 4 when B has width, with a minimum of 1. For example, 320, -29 and a 16-wide B give
    // 320 - 29 - 20 = 271.
    const auto room = [&](float Offset) {
        float w = Width + Offset;
        if (B.GetActualWidth() > 0) w -= B.GetActualWidth() + 4;
        return std::max(1.f, w);
    };
    Text().SetInternalWidth(room(Text().GetActualPlaceOffset().X));
    // The text is offset -9 vertically and the detail +9, so the two stand one above the other.
    Text().SetPlaceOffsetY(-9);
    TCommonObjectAppearance& d = Detail();
    d.SetAlign(TListItemAlign::Trailing);
    d.SetTextAlign(TTextAlign::Trailing);
    // Uses the text's set offset (PlaceOffset, not the actual one), moved further left by the
    // glyph button's width.
    d.SetPlaceOffsetX(Text().PlaceOffset().X - GlyphButton().GetActualWidth());
    d.SetPlaceOffsetY(9);
    // The detail's room is measured from its own place, which a glyph button moves further left than
    // the text's.
    d.SetInternalWidth(room(d.GetActualPlaceOffset().X));
}

// ---- The appearances

TCustomizeItemObjectsRTL::TCustomizeItemObjectsRTL(FMX::TControl* Owner)
    : TPresetBase(Owner, &CustomRec, false) {
    // Adds all six objects without touching any default visibility. It passes true for text,
    // detail and image, and false for the rest.
    AddObject(GlyphButton(), false);
    AddObject(Text(), true);
    AddObject(Detail(), true);
    AddObject(Image(), true);
    AddObject(Accessory(), false);
    AddObject(TextButton(), false);
}

FMX::TItemObjectsClass TCustomizeItemObjectsRTL::ClassRef() {
    return &CustomRec;
}

TListItemAppearanceRTL::TListItemAppearanceRTL(FMX::TControl* Owner, bool IsItemEdit)
    : TPresetBase(Owner, &ListItemRec, IsItemEdit) {
    // Only text and accessory are shown; ShowByDefault then adds the glyph button.
    ShowByDefault({&Text(), &Accessory()});
}

FMX::TItemObjectsClass TListItemAppearanceRTL::ClassRef() {
    return &ListItemRec;
}

void TListItemAppearanceRTL::UpdateSizes(const FMX::TSizeF& FinalSize) {
    const TUpdateBracket bracket(*this);
    TPresetBase::UpdateSizes(FinalSize);
    // The text's room runs to the accessory, with a gap of 7.
    TextBesideTail(FinalSize.Width, Accessory(), 7);
}

TListItemDeleteAppearanceRTL::TListItemDeleteAppearanceRTL(FMX::TControl* Owner)
    : TListItemAppearanceRTL(Owner, true) {
    // IsItemEdit is true, so ShowByDefault added the glyph button with true before MakeVariant
    // reveals it.
    MakeVariant(FMX::TGlyphButtonType::Delete);
}

FMX::TItemObjectsClass TListItemDeleteAppearanceRTL::ClassRef() {
    return &ListItemDeleteRec;
}

TListItemShowCheckAppearanceRTL::TListItemShowCheckAppearanceRTL(FMX::TControl* Owner)
    : TListItemAppearanceRTL(Owner, true) {
    MakeVariant(FMX::TGlyphButtonType::Checkbox);
}

FMX::TItemObjectsClass TListItemShowCheckAppearanceRTL::ClassRef() {
    return &ListItemShowCheckRec;
}

TListItemRightDetailAppearanceRTL::TListItemRightDetailAppearanceRTL(FMX::TControl* Owner, bool IsItemEdit)
    : TPresetBase(Owner, &RightDetailRec, IsItemEdit) {
    // The detail trails by default; the mirror layout sets it leading at every placement.
    Detail().GetDefaultValues().SetAlign(TListItemAlign::Trailing);
    Detail().GetDefaultValues().SetTextAlign(TTextAlign::Trailing);
    // The detail's align defaults are set before ShowByDefault, whose RestoreDefaults applies them
    // together with visibility.
    ShowByDefault({&Text(), &Detail(), &Accessory()});
}

FMX::TItemObjectsClass TListItemRightDetailAppearanceRTL::ClassRef() {
    return &RightDetailRec;
}

void TListItemRightDetailAppearanceRTL::UpdateSizes(const FMX::TSizeF& FinalSize) {
    const TUpdateBracket bracket(*this);
    TPresetBase::UpdateSizes(FinalSize);
    // Text and detail widths both come from RightDetailTail.
    RightDetailTail(FinalSize.Width);
}

TListItemRightDetailDeleteAppearanceRTL::TListItemRightDetailDeleteAppearanceRTL(FMX::TControl* Owner)
    : TListItemRightDetailAppearanceRTL(Owner, true) {
    MakeVariant(FMX::TGlyphButtonType::Delete);
}

FMX::TItemObjectsClass TListItemRightDetailDeleteAppearanceRTL::ClassRef() {
    return &RightDetailDeleteRec;
}

TListItemRightDetailShowCheckAppearanceRTL::TListItemRightDetailShowCheckAppearanceRTL(FMX::TControl* Owner)
    : TListItemRightDetailAppearanceRTL(Owner, true) {
    MakeVariant(FMX::TGlyphButtonType::Checkbox);
}

FMX::TItemObjectsClass TListItemRightDetailShowCheckAppearanceRTL::ClassRef() {
    return &RightDetailShowCheckRec;
}

TImageListItemAppearanceRTL::TImageListItemAppearanceRTL(FMX::TControl* Owner, bool IsItemEdit)
    : TPresetBase(Owner, &ImageRec, IsItemEdit) {
    // The image is shown too, and the base UpdateSizes places the text to its left.
    ShowByDefault({&Text(), &Image(), &Accessory()});
}

FMX::TItemObjectsClass TImageListItemAppearanceRTL::ClassRef() {
    return &ImageRec;
}

void TImageListItemAppearanceRTL::UpdateSizes(const FMX::TSizeF& FinalSize) {
    const TUpdateBracket bracket(*this);
    TPresetBase::UpdateSizes(FinalSize);
    // Same room rule as the plain list item: the text runs to the accessory with a gap of 7.
    TextBesideTail(FinalSize.Width, Accessory(), 7);
}

TImageListItemDeleteAppearanceRTL::TImageListItemDeleteAppearanceRTL(FMX::TControl* Owner)
    : TImageListItemAppearanceRTL(Owner, true) {
    MakeVariant(FMX::TGlyphButtonType::Delete);
}

FMX::TItemObjectsClass TImageListItemDeleteAppearanceRTL::ClassRef() {
    return &ImageDeleteRec;
}

TImageListItemShowCheckAppearanceRTL::TImageListItemShowCheckAppearanceRTL(FMX::TControl* Owner)
    : TImageListItemAppearanceRTL(Owner, true) {
    MakeVariant(FMX::TGlyphButtonType::Checkbox);
}

FMX::TItemObjectsClass TImageListItemShowCheckAppearanceRTL::ClassRef() {
    return &ImageShowCheckRec;
}

TImageListItemBottomDetailAppearanceRTL::TImageListItemBottomDetailAppearanceRTL(FMX::TControl* Owner,
                                                                                 bool IsItemEdit)
    : TPresetBase(Owner, &BottomDetailRec, IsItemEdit) {
    // Text, detail, image and accessory are shown, and the tail stacks text over detail.
    ShowByDefault({&Text(), &Detail(), &Image(), &Accessory()});
}

FMX::TItemObjectsClass TImageListItemBottomDetailAppearanceRTL::ClassRef() {
    return &BottomDetailRec;
}

void TImageListItemBottomDetailAppearanceRTL::UpdateSizes(const FMX::TSizeF& FinalSize) {
    const TUpdateBracket bracket(*this);
    TPresetBase::UpdateSizes(FinalSize);
    // The accessory is the object that limits the room of both lines.
    BottomDetailTail(FinalSize.Width, Accessory());
}

TImageListItemBottomDetailShowCheckAppearanceRTL::TImageListItemBottomDetailShowCheckAppearanceRTL(
    FMX::TControl* Owner)
    : TImageListItemBottomDetailAppearanceRTL(Owner, true) {
    MakeVariant(FMX::TGlyphButtonType::Checkbox);
}

FMX::TItemObjectsClass TImageListItemBottomDetailShowCheckAppearanceRTL::ClassRef() {
    return &BottomDetailShowCheckRec;
}

TImageListItemBottomDetailRightButtonAppearanceRTL::TImageListItemBottomDetailRightButtonAppearanceRTL(
    FMX::TControl* Owner, bool IsItemEdit)
    : TPresetBase(Owner, &BottomDetailButtonRec, IsItemEdit) {
    // There is no accessory here; the text button takes its place.
    ShowByDefault({&Text(), &Detail(), &Image(), &TextButton()});
}

FMX::TItemObjectsClass TImageListItemBottomDetailRightButtonAppearanceRTL::ClassRef() {
    return &BottomDetailButtonRec;
}

void TImageListItemBottomDetailRightButtonAppearanceRTL::UpdateSizes(const FMX::TSizeF& FinalSize) {
    const TUpdateBracket bracket(*this);
    TPresetBase::UpdateSizes(FinalSize);
    // The text button, not the accessory, limits the room of both lines.
    BottomDetailTail(FinalSize.Width, TextButton());
}

TImageListItemBottomDetailRightButtonShowCheckAppearanceRTL::
    TImageListItemBottomDetailRightButtonShowCheckAppearanceRTL(FMX::TControl* Owner)
    : TImageListItemBottomDetailRightButtonAppearanceRTL(Owner, true) {
    MakeVariant(FMX::TGlyphButtonType::Checkbox);
}

FMX::TItemObjectsClass TImageListItemBottomDetailRightButtonShowCheckAppearanceRTL::ClassRef() {
    return &BottomDetailButtonShowCheckRec;
}

TImageListItemRightButtonAppearanceRTL::TImageListItemRightButtonAppearanceRTL(FMX::TControl* Owner,
                                                                               bool IsItemEdit)
    : TPresetBase(Owner, &RightButtonRec, IsItemEdit) {
    // Text, image and text button are shown.
    ShowByDefault({&Text(), &Image(), &TextButton()});
}

FMX::TItemObjectsClass TImageListItemRightButtonAppearanceRTL::ClassRef() {
    return &RightButtonRec;
}

void TImageListItemRightButtonAppearanceRTL::UpdateSizes(const FMX::TSizeF& FinalSize) {
    const TUpdateBracket bracket(*this);
    TPresetBase::UpdateSizes(FinalSize);
    // Against the text button the gap is 8 rather than 7.
    TextBesideTail(FinalSize.Width, TextButton(), 8);
}

TImageListItemRightButtonDeleteAppearanceRTL::TImageListItemRightButtonDeleteAppearanceRTL(
    FMX::TControl* Owner)
    : TImageListItemRightButtonAppearanceRTL(Owner, true) {
    MakeVariant(FMX::TGlyphButtonType::Delete);
}

FMX::TItemObjectsClass TImageListItemRightButtonDeleteAppearanceRTL::ClassRef() {
    return &RightButtonDeleteRec;
}

TImageListItemRightButtonShowCheckAppearanceRTL::TImageListItemRightButtonShowCheckAppearanceRTL(
    FMX::TControl* Owner)
    : TImageListItemRightButtonAppearanceRTL(Owner, true) {
    MakeVariant(FMX::TGlyphButtonType::Checkbox);
}

FMX::TItemObjectsClass TImageListItemRightButtonShowCheckAppearanceRTL::ClassRef() {
    return &RightButtonShowCheckRec;
}

TListHeaderObjectsRTL::TListHeaderObjectsRTL(FMX::TControl* Owner) : TPresetBase(Owner, &HeaderRec, false) {
    // A header shows only its text. It skips ShowByDefault, so no glyph button is added.
    Text().GetDefaultValues().SetVisible(true);
    Text().RestoreDefaults();
    AddObject(Text(), true);
}

FMX::TItemObjectsClass TListHeaderObjectsRTL::ClassRef() {
    return &HeaderRec;
}

void TListHeaderObjectsRTL::UpdateSizes(const FMX::TSizeF& FinalSize) {
    const TUpdateBracket bracket(*this);
    TPresetBase::UpdateSizes(FinalSize);
    // The header text takes the full item width, at least 1.
    Text().SetInternalWidth(std::max(1.f, FinalSize.Width));
}

// ---- Registration

void InitializeRTLListViewAppearances() {
    // RegisterClass runs on every call, before the guard; the appearances below are registered
    // only once per process.
    Sys::RegisterClass("TListViewAppearanceRTL", [] { return std::make_unique<TListViewAppearanceRTL>(); });
    static bool registered = false;
    if (registered) return;
    registered = true;
    using Names = TRTLAppearanceNames;
    struct TEntry {
        FMX::TItemObjectsClass Class;
        const char* Name;
        uint8_t Options;
    };
    // Bits 0–3: for headers, footers, items, edit-mode items; bits 4–7: the default for each.
    const TEntry entries[] = {
        {&CustomRec, Names::Custom, 0x0F},
        {&ListItemRec, Names::ListItem, 0x44},
        {&ListItemDeleteRec, Names::ListItemDelete, 0x08},
        {&ListItemShowCheckRec, Names::ListItemShowCheck, 0x88},
        {&RightDetailRec, Names::ListItemRightDetail, 0x04},
        {&RightDetailDeleteRec, Names::ListItemRightDetailDelete, 0x08},
        {&RightDetailShowCheckRec, Names::ListItemRightDetailShowCheck, 0x08},
        {&ImageRec, Names::ImageListItem, 0x04},
        {&ImageDeleteRec, Names::ImageListItemDelete, 0x08},
        {&ImageShowCheckRec, Names::ImageListItemShowCheck, 0x08},
        {&BottomDetailRec, Names::ImageListItemBottomDetail, 0x04},
        {&BottomDetailShowCheckRec, Names::ImageListItemBottomDetailShowCheck, 0x08},
        {&BottomDetailButtonRec, Names::ImageListItemBottomDetailRightButton, 0x04},
        {&BottomDetailButtonShowCheckRec, Names::ImageListItemBottomDetailRightButtonShowCheck, 0x08},
        {&RightButtonRec, Names::ImageListItemRightButton, 0x04},
        {&RightButtonDeleteRec, Names::ImageListItemRightButtonDelete, 0x08},
        {&RightButtonShowCheckRec, Names::ImageListItemRightButtonShowCheck, 0x08},
        {&HeaderRec, Names::ListHeader, 0x33},
    };
    // For example, 0x44 (bits 2 and 6) makes ListItem available for items and their default. 0x88
    // does the same for edit-mode items. 0x33 makes the header available and default for headers
    // and footers. 0x0F makes Custom available everywhere but the default nowhere.
    for (const TEntry& e : entries)
        FMX::TAppearancesRegistry::RegisterAppearance(
            e.Class, e.Name, FMX::TRegisterAppearanceOptions::FromBits(e.Options), "");
}

} // namespace Zarvel
