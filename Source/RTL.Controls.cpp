/*
 * Backs TZarvel's four properties with the process-wide fields of TRTLGlobalSettings and describes
 * them in a table for form files. It also holds the unit's start-up, a font copy that can take
 * chosen parts only, and the recording of font files in the glyph manager's table. The control
 * helpers end in SetSizeOfObject, which climbs from an inner object to the control being sized and
 * grows the wanted size one parent at a time through GrowToParent.
 */
#include "RTL.Controls.h"

#include "RTL.FontGlyphs.h"
#include "System.IOUtils.h"

#include <algorithm>
#include <utility>

namespace Zarvel {

// ---- TZarvel

bool TZarvel::ArabicDigits() const {
    // Derived from DigitTypes, so any digit type but Latin reads true: ArabicDigitType1 or
    // ArabicDigitType2 gives true, Latin gives false.
    return TRTLGlobalSettings::ArabicDigitType != TRTLGlobalSettings::TArabicDigitType::Latin;
}

void TZarvel::SetArabicDigits(bool) {}

TRTLGlobalSettings::TArabicDigitType TZarvel::DigitTypes() const {
    return TRTLGlobalSettings::ArabicDigitType;
}

void TZarvel::SetDigitTypes(TRTLGlobalSettings::TArabicDigitType Value) {
    TRTLGlobalSettings::ArabicDigitType = Value;
}

TRTLGlobalSettings::TMathOrder TZarvel::EquationOrder() const {
    return TRTLGlobalSettings::EquationOrder;
}

void TZarvel::SetEquationOrder(TRTLGlobalSettings::TMathOrder Value) {
    TRTLGlobalSettings::EquationOrder = Value;
}

TRTLGlobalOptions TZarvel::Options() const {
    return TRTLGlobalSettings::Options;
}

void TZarvel::SetOptions(TRTLGlobalOptions Value) {
    TRTLGlobalSettings::Options = Value;
}

namespace {

const TZarvel& AsZarvel(const Sys::TComponent& C) {
    return static_cast<const TZarvel&>(C);
}

TZarvel& AsZarvel(Sys::TComponent& C) {
    return static_cast<TZarvel&>(C);
}

} // namespace

// The table is a function-local static, built on the first call and shared by every instance; its
// lambdas reach the getters through static_cast, so the component given to Get or Set has to be a
// TZarvel.
const std::vector<Sys::TPropertyInfo>& TZarvel::Properties() const {
    using TArabicDigitType = TRTLGlobalSettings::TArabicDigitType;
    using TMathOrder = TRTLGlobalSettings::TMathOrder;
    // Enumerations pass through as their raw ordinal in both directions, so each Names list has to
    // follow the declaration order of its enum for a name to meet its value.
    static const std::vector<Sys::TPropertyInfo> properties = {
        {.Name = "ArabicDigits",
         .Type = Sys::TPropertyType::Boolean,
         .Get = [](const Sys::TComponent& C) { return Sys::TValue::From(AsZarvel(C).ArabicDigits()); },
         .Set = [](Sys::TComponent& C, const Sys::TValue& V) { AsZarvel(C).SetArabicDigits(V.AsBoolean()); }},
        {.Name = "DigitTypes",
         .Type = Sys::TPropertyType::Enumeration,
         .Get = [](const Sys::TComponent& C) { return Sys::TValue::From(int64_t(AsZarvel(C).DigitTypes())); },
         .Set = [](Sys::TComponent& C,
                   const Sys::TValue& V) { AsZarvel(C).SetDigitTypes(TArabicDigitType(V.AsInteger())); },
         .Names = {"ArabicDigitType1", "ArabicDigitType2", "Latin"}},
        {.Name = "EquationOrder",
         .Type = Sys::TPropertyType::Enumeration,
         .Get =
             [](const Sys::TComponent& C) { return Sys::TValue::From(int64_t(AsZarvel(C).EquationOrder())); },
         .Set = [](Sys::TComponent& C,
                   const Sys::TValue& V) { AsZarvel(C).SetEquationOrder(TMathOrder(V.AsInteger())); },
         .Names = {"ArabicRightToLeft", "LeftToRight"}},
        {.Name = "Options",
         .Type = Sys::TPropertyType::Set,
         .Get =
             [](const Sys::TComponent& C) {
                 // The set travels as its bit pattern widened to int64; Set narrows it back to
                 // uint16_t, so bits above 15 are dropped.
                 return Sys::TValue::From(int64_t(AsZarvel(C).Options().ToBits()));
             },
         .Set =
             [](Sys::TComponent& C, const Sys::TValue& V) {
                 AsZarvel(C).SetOptions(TRTLGlobalOptions::FromBits(uint16_t(V.AsInteger())));
             },
         // By bit, as TRTLGlobalOption declares them.
         .Names = {"ReplaceQuoteWithPrimeInMeasures", "MeasureSignsInRightSideOfDigits",
                   "PrimeInRightSideOfDigits", "PercentInRightSideOfDigits", "DigitsBeforeLatinAreLatin",
                   "EquationBeforeLatinIsLatin", "NeutralsFollowStickedStrongDirections", "RTLLineIndexOrder",
                   "RTLDate", "AcceptsLineFeedAsParagraphSeparator", "WeakFollowLineDirection"}},
    };
    return properties;
}

void TZarvel::ClassInitialize() {
    RTLReady();
}

void InitializeRTLControls() {
    // Runs before the class is registered, so the machinery is installed before any form file can
    // make a TZarvel.
    TZarvel::ClassInitialize();
    Sys::RegisterClass("TZarvel", [] { return std::make_unique<TZarvel>(); });
}

// ---- Fonts

namespace {

// Clears a font's change handler for the object's lifetime and puts it back after.
class TSilencedFont {
public:
    // std::exchange takes the handler out and leaves null in its place, so the setters called
    // while this object lives raise no change event.
    explicit TSilencedFont(FMX::TFont& Font) : FFont(Font), FSaved(std::exchange(Font.OnChanged, nullptr)) {}
    ~TSilencedFont() { FFont.OnChanged = std::move(FSaved); }
    TSilencedFont(const TSilencedFont&) = delete;
    TSilencedFont& operator=(const TSilencedFont&) = delete;

private:
    FMX::TFont& FFont;
    FMX::TFont::TNotifyEvent FSaved;
};

} // namespace

void AssignFont(FMX::TFont& Dest, const FMX::TFont& Source, TRTLFontSettingsFilter Filter) {
    using enum TRTLFontFilterOption;
    const TRTLFontSettingsFilter all{ffoFamily, ffoSize, ffoWeight, ffoItalic, ffoUnderline, ffoStrikeOut};
    // Only a Filter that holds all six parts leaves the difference empty; that case takes the
    // plain Assign path.
    if ((all - Filter).IsEmpty()) {
        Dest.Assign(Source);
        return;
    }
    // A Filter with none of the six parts copies nothing and raises no event.
    if ((Filter * all).IsEmpty()) return;
    {
        // The inner block ends the silencer's life, and so restores the handler, before the single
        // notification below.
        const TSilencedFont silenced(Dest);
        if (Filter.Contains(ffoFamily)) Dest.SetFamily(Source.Family());
        if (Filter.Contains(ffoSize)) Dest.SetSize(Source.Size());
        const FMX::TFontStyleExt& from = Source.StyleExt();
        if (Filter.Contains(ffoWeight) && Filter.Contains(ffoItalic) && Filter.Contains(ffoStrikeOut)) {
            // The whole style, underline included even when the filter leaves it out.
            Dest.SetStyleExt(from);
        } else {
            // Starts from Dest's own style, so parts outside Filter keep their values: with Filter
            // {ffoWeight} only Weight and fsBold come from Source, while Dest's slant, italic,
            // underline and strike-out stay.
            FMX::TFontStyleExt style = Dest.StyleExt();
            // Mirrors one flag of Source into the style: set when Source has it, cleared when it
            // does not.
            const auto take = [&](FMX::TFontStyle Flag) {
                if (from.SimpleStyle.Contains(Flag))
                    style.SimpleStyle.Include(Flag);
                else
                    style.SimpleStyle.Exclude(Flag);
            };
            if (Filter.Contains(ffoWeight)) {
                style.Weight = from.Weight;
                take(FMX::TFontStyle::fsBold);
            }
            if (Filter.Contains(ffoItalic)) {
                style.Slant = from.Slant;
                take(FMX::TFontStyle::fsItalic);
            }
            if (Filter.Contains(ffoUnderline)) take(FMX::TFontStyle::fsUnderline);
            if (Filter.Contains(ffoStrikeOut)) take(FMX::TFontStyle::fsStrikeOut);
            Dest.SetStyleExt(style);
        }
    }
    // One notification for all the parts copied.
    if (Dest.OnChanged) Dest.OnChanged(Dest);
}

void RegisterFont(const Sys::string& FamilyName, const Sys::string& FileName, bool RequireFontRenderer) {
    using TRTLFontResInfo = TFontGlyphManagerRTL::TRTLFontResInfo;
    // Only the presence of a slash is tested: "a.ttf" becomes a file in the documents folder,
    // while "fonts/a.ttf" is kept as given, relative or not.
    const Sys::string path = FileName.find(u'/') == Sys::string::npos
                                 ? Sys::TPath::Combine(Sys::TPath::GetDocumentsPath(), FileName)
                                 : FileName;
    // try_emplace never overwrites; .second is false when FamilyName is already a key, and the
    // earlier entry stays.
    const bool added =
        TFontGlyphManagerRTL::FFontsList
            ->try_emplace(FamilyName, TRTLFontResInfo{TRTLResourceType::File, path, RequireFontRenderer})
            .second;
    if (!added) throw Sys::EListError(u"Duplicates not allowed");
}

// ---- Controls

void SetBidiMode(std::span<FMX::TStyledControl* const> Controls, FMX::TBiDiMode BiDiMode) {
    for (FMX::TStyledControl* control : Controls)
        if (control) TControlHelper::SetBidiMode(*control, BiDiMode);
}

bool TControlHelper::IsRightToLeft(const FMX::TControl&) {
    return false;
}

FMX::TBiDiMode TControlHelper::GetBidiMode(const FMX::TControl& Self) {
    return IsRightToLeft(Self) ? FMX::TBiDiMode::bdRightToLeft : FMX::TBiDiMode::bdLeftToRight;
}

void TControlHelper::SetBidiMode(FMX::TControl&, FMX::TBiDiMode) {}

FMX::TFont* TControlHelper::GetParentFont(const FMX::TControl& Self) {
    // The search starts at the parent, so Self's own font is only the last resort.
    for (const FMX::TControl* ancestor = Self.Parent(); ancestor; ancestor = ancestor->Parent())
        if (FMX::TFont* font = ancestor->Font()) return font;
    return Self.Font();
}

namespace {

// Where an aligned object adds its margins (Margins) and its parent's padding (Padding) to the wanted
// size: bit 1 or 3 on the left and right, bit 0 or 2 on the top and bottom. Bit 3, respectively 2, of
// Margins also keeps a parent that is already wider, respectively taller.
struct TGrowMasks {
    uint8_t Margins;
    uint8_t Padding;
};

// By alignment ordinal, from None (which goes by anchors instead) to Vertical.
constexpr TGrowMasks GrowMasks[] = {
    {0, 0},   // None
    {4, 4},   // Top
    {8, 8},   // Left
    {8, 8},   // Right
    {4, 4},   // Bottom
    {4, 4},   // MostTop
    {8, 8},   // MostBottom: the masks of Left, not of Bottom
    {8, 8},   // MostLeft
    {4, 4},   // MostRight: the masks of Top, not of Right
    {3, 3},   // Client
    {3, 0},   // Contents: the object covers the parent's padding
    {12, 12}, // Center
    {4, 4},   // VertCenter
    {8, 8},   // HorzCenter
    {2, 2},   // Horizontal
    {1, 1},   // Vertical
};

constexpr bool Horizontally(uint8_t Mask) {
    // Bits 1 and 3 stand for the horizontal axis; Center's 12 sets bits 2 and 3, so it grows on
    // both axes and keeps a wider and taller parent.
    return (Mask & 0b1010) != 0;
}

constexpr bool Vertically(uint8_t Mask) {
    return (Mask & 0b0101) != 0;
}

// The size Parent must have so that Obj, aligned in it, gets S. Width and Height are the size first
// wanted for the innermost object.
FMX::TSizeF GrowToParent(const FMX::TControl& Obj, const FMX::TControl& Parent, FMX::TSizeF S, float Width,
                         float Height) {
    using FMX::TAlignLayout;
    const FMX::TBounds& margins = Obj.Margins();
    const FMX::TBounds& padding = Parent.Padding();
    // Each case returns the size this parent must have; the caller hands it on as S for the next
    // level up.
    switch (Obj.Align()) {
    case TAlignLayout::None: {
        using enum FMX::TAnchorKind;
        const FMX::TAnchors anchors = Obj.Anchors();
        const FMX::TPointF position = Obj.Position();
        // With akLeft and akRight both set, parent width 200, X 20, object width 100 and S.Width
        // 150: adding X gives 170, then 170 + 200 - 20 - 100 gives 250.
        if (anchors.Contains(akLeft)) S.Width += position.X;
        if (anchors.Contains(akTop)) S.Height += position.Y;
        if (anchors.Contains(akRight)) S.Width = S.Width + Parent.Width() - position.X - Obj.Width();
        if (anchors.Contains(akBottom)) S.Height = S.Height + Parent.Height() - position.Y - Obj.Height();
        return S;
    }
    case TAlignLayout::Scale:
        // A zero wanted size gives no scale to apply: the parent keeps that side rather than get an
        // infinite or undefined one.
        S.Width = Width != 0 ? S.Width / Width * Parent.Width() : Parent.Width();
        S.Height = Height != 0 ? S.Height / Height * Parent.Height() : Parent.Height();
        return S;
    case TAlignLayout::Fit:
    case TAlignLayout::FitLeft:
    case TAlignLayout::FitRight: {
        // The room the object needs inside the parent, counting the parent's padding and the
        // object's margins.
        const float w = S.Width + padding.Left + padding.Right + margins.Left + margins.Right;
        const float h = S.Height + padding.Top + padding.Bottom + margins.Top + margins.Bottom;
        // A parent no wider than w takes w and keeps its height; a parent wide enough but no
        // taller than h takes h and keeps its width.
        if (Parent.Width() <= w) return {w, Parent.Height()};
        if (Parent.Height() <= h) return {Parent.Width(), h};
        // Otherwise both sides scale by the larger ratio: parent 100x50 with w 50 and h 40 gives k
        // = max(0.5, 0.8) = 0.8, so 80x40.
        const float k = std::max(w / Parent.Width(), h / Parent.Height());
        return {Parent.Width() * k, Parent.Height() * k};
    }
    default: {
        const size_t ordinal = size_t(Obj.Align());
        // An alignment ordinal past the table's end adds nothing and keeps no parent side.
        const TGrowMasks masks = ordinal < std::size(GrowMasks) ? GrowMasks[ordinal] : TGrowMasks{0, 0};
        if (Horizontally(masks.Margins)) S.Width += margins.Left + margins.Right;
        if (Vertically(masks.Margins)) S.Height += margins.Top + margins.Bottom;
        if (Horizontally(masks.Padding)) S.Width += padding.Left + padding.Right;
        if (Vertically(masks.Padding)) S.Height += padding.Top + padding.Bottom;
        // Top (mask 4) with margins 5 and 5, no padding and S.Height 20 grows to 30; a parent 80
        // high then keeps its 80.
        if ((masks.Margins & 8) && Parent.Width() > S.Width) S.Width = Parent.Width();
        if ((masks.Margins & 4) && Parent.Height() > S.Height) S.Height = Parent.Height();
        return S;
    }
    }
}

} // namespace

void TControlHelper::SetSizeOfObject(FMX::TControl& Self, const FMX::TControl& Obj, float Width,
                                     float Height) {
    FMX::TSizeF size{Width, Height};
    // The loop climbs one parent per step, each result feeding the next step. The test for Self
    // comes after the step up, so an Obj equal to Self is never matched.
    for (const FMX::TControl* obj = &Obj;;) {
        const FMX::TControl* parent = obj->Parent();
        // Reaching a control with no parent before meeting Self ends the walk and leaves every
        // size as it was.
        if (!parent) return;
        // Width and Height stay the first wanted size on every step, since the Scale case divides
        // by them rather than by the grown size.
        size = GrowToParent(*obj, *parent, size, Width, Height);
        obj = parent;
        if (obj == &Self) {
            // Only Self is resized; the controls between Obj and Self keep their sizes.
            Self.SetSize(size);
            return;
        }
    }
}

} // namespace Zarvel
