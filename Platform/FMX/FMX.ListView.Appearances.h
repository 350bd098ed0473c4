// List view appearances of the UI framework stand-in. An appearance owns the six objects a list item is
// drawn from (a text, a detail text, an image, an accessory, a text button and a glyph button), each
// with its settings and a holder of default values, and places them whenever the item's size changes;
// the registry finds appearances by name and knows which serve as the defaults for items, edit-mode
// items, headers and footers.
#pragma once

#include "FMX.Types.h"
#include "System.Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace FMX {

class TControl;
class TCustomItemObjects;

// Where an object stands in its item, on either axis: Leading is the left (top) side and Trailing
// the right (bottom) side, whatever the direction of the text.
enum class TListItemAlign : uint8_t { Leading, Center, Trailing };

// The glyph of a glyph button: a plus, a minus on a red disc, a check box.
enum class TGlyphButtonType : uint8_t { Add, Delete, Checkbox };

// The accessory's mark: a chevron, a tick, a detail disc.
enum class TAccessoryType : uint8_t { More, Checkmark, Detail };

// Which of the six objects an object is.
enum class TItemObjectKind : uint8_t { Text, Detail, Image, Accessory, TextButton, GlyphButton };

// The settings of one object; its holder of default values holds another set.
struct TItemObjectValues {
    bool Visible = false;
    TListItemAlign Align = TListItemAlign::Leading;
    TListItemAlign VertAlign = TListItemAlign::Center;
    // Where a text stands inside its object's box.
    TTextAlign TextAlign = TTextAlign::Leading;
    TTextAlign TextVertAlign = TTextAlign::Center;
    // Moves the object from where its alignment puts it.
    TPointF PlaceOffset;
    // 0: as wide, respectively as tall, as the item.
    float Width = 0;
    float Height = 0;
    // For the texts: whether a long text wraps in its box rather than being cut with an ellipsis.
    bool WordWrap = false;
    float FontSize = 14;
    TAlphaColor TextColor = TAlphaColors::Black;
    TGlyphButtonType ButtonType = TGlyphButtonType::Delete;
    TAccessoryType AccessoryType = TAccessoryType::More;
};

// One object of an appearance. The holder of its default values (GetDefaultValues) is an object of the
// same kind without a holder of its own; RestoreDefaults makes the object's settings its defaults'.
class TCommonObjectAppearance {
public:
    TCommonObjectAppearance(TItemObjectKind Kind, std::string Name);
    TCommonObjectAppearance(const TCommonObjectAppearance&) = delete;
    TCommonObjectAppearance& operator=(const TCommonObjectAppearance&) = delete;

    TItemObjectKind Kind() const { return FKind; }
    const std::string& Name() const { return FName; }
    const TItemObjectValues& Values() const { return FValues; }

    bool Visible() const { return FValues.Visible; }
    void SetVisible(bool Value) { FValues.Visible = Value; }
    TListItemAlign Align() const { return FValues.Align; }
    void SetAlign(TListItemAlign Value) { FValues.Align = Value; }
    TListItemAlign VertAlign() const { return FValues.VertAlign; }
    void SetVertAlign(TListItemAlign Value) { FValues.VertAlign = Value; }
    TTextAlign TextAlign() const { return FValues.TextAlign; }
    void SetTextAlign(TTextAlign Value) { FValues.TextAlign = Value; }
    TTextAlign TextVertAlign() const { return FValues.TextVertAlign; }
    void SetTextVertAlign(TTextAlign Value) { FValues.TextVertAlign = Value; }
    TPointF PlaceOffset() const { return FValues.PlaceOffset; }
    void SetPlaceOffset(TPointF Value) { FValues.PlaceOffset = Value; }
    void SetPlaceOffsetX(float Value) { FValues.PlaceOffset.X = Value; }
    void SetPlaceOffsetY(float Value) { FValues.PlaceOffset.Y = Value; }
    float Width() const { return FValues.Width; }
    void SetWidth(float Value) { FValues.Width = Value; }
    float Height() const { return FValues.Height; }
    void SetHeight(float Value) { FValues.Height = Value; }
    bool WordWrap() const { return FValues.WordWrap; }
    void SetWordWrap(bool Value) { FValues.WordWrap = Value; }
    float FontSize() const { return FValues.FontSize; }
    void SetFontSize(float Value) { FValues.FontSize = Value; }
    TAlphaColor TextColor() const { return FValues.TextColor; }
    void SetTextColor(TAlphaColor Value) { FValues.TextColor = Value; }
    TGlyphButtonType ButtonType() const { return FValues.ButtonType; }
    void SetButtonType(TGlyphButtonType Value) { FValues.ButtonType = Value; }
    TAccessoryType AccessoryType() const { return FValues.AccessoryType; }
    void SetAccessoryType(TAccessoryType Value) { FValues.AccessoryType = Value; }

    // The holder of default values. Asked of a holder, an assertion: holders have none.
    TCommonObjectAppearance& GetDefaultValues();
    // The settings become the defaults'; the width the appearance gave the object is forgotten.
    void RestoreDefaults();

    // The width the appearance gave the object for the present item size (an object's internal width);
    // ClearInternalWidth goes back to the object's own width.
    void SetInternalWidth(float Value);
    void ClearInternalWidth() { FHasInternalWidth = false; }
    bool HasInternalWidth() const { return FHasInternalWidth; }
    // The width the object takes when it shows: its internal width when it has one, else its own
    // width, else the item's.
    float GetWidthWhenVisible() const;
    // The width it takes in the item: that width when visible, else 0.
    float GetActualWidth() const { return FValues.Visible ? GetWidthWhenVisible() : 0; }
    // Its place offset when visible, else none.
    TPointF GetActualPlaceOffset() const { return FValues.Visible ? FValues.PlaceOffset : TPointF{}; }
    // The object's box in an item of the size the appearance was last laid out for, in the item's
    // coordinates: aligned on either axis, then moved by the place offset.
    TRectF Place() const;

private:
    friend class TCustomItemObjects;
    TItemObjectKind FKind;
    std::string FName;
    TItemObjectValues FValues;
    std::unique_ptr<TCommonObjectAppearance> FDefaults; // null for a holder
    float FInternalWidth = 0;
    bool FHasInternalWidth = false;
    TSizeF FItemSize;
};

// A class of appearances: its name, its parent class, and how an appearance of it is made for a list
// view. Compared by address: one record a class.
struct TItemObjectsClassRec {
    const char* ClassName;
    const TItemObjectsClassRec* Parent;
    // Null for an abstract class.
    std::unique_ptr<TCustomItemObjects> (*Create)(TControl* Owner);

    bool InheritsFrom(const TItemObjectsClassRec* Other) const;
};
using TItemObjectsClass = const TItemObjectsClassRec*;

// An appearance: the six objects, those of them it lays out and draws, and their placement.
class TCustomItemObjects {
public:
    explicit TCustomItemObjects(TControl* Owner);
    virtual ~TCustomItemObjects() = default;
    TCustomItemObjects(const TCustomItemObjects&) = delete;
    TCustomItemObjects& operator=(const TCustomItemObjects&) = delete;

    virtual TItemObjectsClass ClassType() const = 0;
    TControl* Owner() const { return FOwner; }

    TCommonObjectAppearance& Text() { return FText; }
    TCommonObjectAppearance& Detail() { return FDetail; }
    TCommonObjectAppearance& Image() { return FImage; }
    TCommonObjectAppearance& Accessory() { return FAccessory; }
    TCommonObjectAppearance& TextButton() { return FTextButton; }
    TCommonObjectAppearance& GlyphButton() { return FGlyphButton; }
    const TCommonObjectAppearance& Object(TItemObjectKind Kind) const;
    TCommonObjectAppearance& Object(TItemObjectKind Kind);

    // Adds one of the six objects to the appearance's list, in order. An active object is laid out and
    // drawn while it is visible; an inactive one keeps its settings but is not drawn. Adding an object
    // again only changes its flag; an object of another appearance is a programming error.
    void AddObject(TCommonObjectAppearance& Object, bool Active);
    // The objects added, in order, each with its flag.
    const std::vector<std::pair<TCommonObjectAppearance*, bool>>& Objects() const { return FObjects; }
    // Whether the object is added and active.
    bool IsActive(const TCommonObjectAppearance& Object) const;

    // Changes between BeginUpdate and its EndUpdate count as one.
    void BeginUpdate() { ++FUpdating; }
    void EndUpdate();
    bool IsUpdating() const { return FUpdating > 0; }

    // Places the objects for an item of FinalSize. Here: each object learns the item's size and
    // forgets the internal width a former size gave it.
    virtual void UpdateSizes(const TSizeF& FinalSize);
    // The size of the last UpdateSizes.
    TSizeF ItemSize() const { return FItemSize; }
    // The height of an item, header or footer drawn with this appearance when the list asks for none.
    virtual float DefaultHeight() const { return 44; }
    // Calls after every EndUpdate that closes the outermost update.
    std::function<void(TCustomItemObjects& Sender)> OnChange;

private:
    TControl* FOwner;
    TCommonObjectAppearance FText, FDetail, FImage, FAccessory, FTextButton, FGlyphButton;
    std::vector<std::pair<TCommonObjectAppearance*, bool>> FObjects;
    int32_t FUpdating = 0;
    TSizeF FItemSize;
};

// The base of the preset appearances: each belongs to a group (the appearance family whose edit-mode
// variants it may be) and says whether it is meant for the list's edit mode.
class TPresetItemObjects : public TCustomItemObjects {
public:
    using TGroupClass = TItemObjectsClass;
    using TCustomItemObjects::TCustomItemObjects;
    virtual TGroupClass GetGroupClass() const = 0;
    virtual bool GetIsItemEdit() const = 0;
};

// Bits 0 to 3: usable for headers, footers, items, items in edit mode; bits 4 to 7: the default for
// headers, footers, items, items in edit mode.
enum class TRegisterAppearanceOption : uint8_t {
    Header,
    Footer,
    Item,
    ItemEdit,
    DefaultHeader,
    DefaultFooter,
    DefaultItem,
    DefaultItemEdit
};
using TRegisterAppearanceOptions = Sys::TSet<TRegisterAppearanceOption, uint8_t>;

// What a list view draws with an appearance.
enum class TAppearanceType : uint8_t { Item, ItemEdit, Header, Footer };

struct TRegisteredAppearance {
    std::string Name;
    TItemObjectsClass Class;
    TRegisterAppearanceOptions Options;
    std::string UnitName;
    // Whether the options make it usable, respectively the default, for that type.
    bool IsFor(TAppearanceType Type) const;
    bool IsDefaultFor(TAppearanceType Type) const;
};

// Process-wide, not locked: filled while the program starts. Names are matched case-sensitively.
class TAppearancesRegistry {
public:
    // EArgumentException for a null or abstract class (one that makes no objects), an empty name, or a
    // name registered already.
    static void RegisterAppearance(TItemObjectsClass Class, const std::string& Name,
                                   TRegisterAppearanceOptions Options, const std::string& UnitName);
    // In registration order.
    static const std::vector<TRegisteredAppearance>& Appearances();
    // Null when none has that name.
    static const TRegisteredAppearance* Find(const std::string& Name);
    // The last registered whose options make it the default for Type; null when none.
    static const TRegisteredAppearance* DefaultAppearance(TAppearanceType Type);
};

} // namespace FMX
