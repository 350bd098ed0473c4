// Right-to-left list view appearances: eighteen mirror images of the framework's own, registered by
// name at load, each name ending in "-RTL". The main text stands at the right, images and glyph buttons
// at the right edge, the accessory and the detail text at the left. TListViewAppearanceRTL is the
// class the component palette shows.
#pragma once

#include "FMX.ListView.Appearances.h"
#include "System.Classes.h"

#include <initializer_list>
#include <string>

namespace FMX {
class TControl;
}

namespace Zarvel {

// The base of the unit's appearances: the family an appearance belongs to, whether it is meant for
// the list's edit mode, and the common mirror layout.
class TPresetBase : public FMX::TPresetItemObjects {
public:
    static FMX::TItemObjectsClass ClassRef();
    // The family: the base appearance whose edit-mode variants this may be. An assertion when it is
    // not set, which no constructor here leaves it.
    TGroupClass GetGroupClass() const override;
    bool GetIsItemEdit() const override { return FIsItemEdit; }
    // The mirror layout: the text and its alignment trailing, the image and the glyph button at the
    // right edge, the detail, accessory and text button leading; a visible glyph button takes the
    // right edge, the image stands 9 to its left and the text 9 left of the image.
    void UpdateSizes(const FMX::TSizeF& FinalSize) override;

protected:
    TPresetBase(FMX::TControl* Owner, TGroupClass GroupClass, bool IsItemEdit);
    // The construction of a base appearance: the objects visible by default (in the order Text, Detail,
    // Image, Accessory, TextButton) made so and reset, then added active, then the glyph button added,
    // active in edit mode.
    void ShowByDefault(std::initializer_list<FMX::TCommonObjectAppearance*> Objects);
    // The construction of an edit-mode variant: no accessory, the glyph button of Type shown.
    void MakeVariant(FMX::TGlyphButtonType Type);
    // The tails of the families. The text's room is measured from its own place to the object B at
    // the left, less Gap when B shows; never below 1.
    void TextBesideTail(float Width, const FMX::TCommonObjectAppearance& B, float Gap);
    void RightDetailTail(float Width);
    void BottomDetailTail(float Width, const FMX::TCommonObjectAppearance& B);

    TGroupClass FGroupClass = nullptr;
    bool FIsItemEdit = false;
};

// Every object; none shown and none placed beyond the mirror layout.
class TCustomizeItemObjectsRTL : public TPresetBase {
public:
    explicit TCustomizeItemObjectsRTL(FMX::TControl* Owner);
    static FMX::TItemObjectsClass ClassRef();
    FMX::TItemObjectsClass ClassType() const override { return ClassRef(); }
};

// The text at the right, the accessory at the left.
class TListItemAppearanceRTL : public TPresetBase {
public:
    explicit TListItemAppearanceRTL(FMX::TControl* Owner) : TListItemAppearanceRTL(Owner, false) {}
    static FMX::TItemObjectsClass ClassRef();
    FMX::TItemObjectsClass ClassType() const override { return ClassRef(); }
    void UpdateSizes(const FMX::TSizeF& FinalSize) override;

protected:
    TListItemAppearanceRTL(FMX::TControl* Owner, bool IsItemEdit);
};

class TListItemDeleteAppearanceRTL : public TListItemAppearanceRTL {
public:
    explicit TListItemDeleteAppearanceRTL(FMX::TControl* Owner);
    static FMX::TItemObjectsClass ClassRef();
    FMX::TItemObjectsClass ClassType() const override { return ClassRef(); }
};

class TListItemShowCheckAppearanceRTL : public TListItemAppearanceRTL {
public:
    explicit TListItemShowCheckAppearanceRTL(FMX::TControl* Owner);
    static FMX::TItemObjectsClass ClassRef();
    FMX::TItemObjectsClass ClassType() const override { return ClassRef(); }
};

// The text at the right over 60 % of the item, the detail and the accessory at the left.
class TListItemRightDetailAppearanceRTL : public TPresetBase {
public:
    explicit TListItemRightDetailAppearanceRTL(FMX::TControl* Owner)
        : TListItemRightDetailAppearanceRTL(Owner, false) {}
    static FMX::TItemObjectsClass ClassRef();
    FMX::TItemObjectsClass ClassType() const override { return ClassRef(); }
    void UpdateSizes(const FMX::TSizeF& FinalSize) override;

protected:
    TListItemRightDetailAppearanceRTL(FMX::TControl* Owner, bool IsItemEdit);
};

class TListItemRightDetailDeleteAppearanceRTL : public TListItemRightDetailAppearanceRTL {
public:
    explicit TListItemRightDetailDeleteAppearanceRTL(FMX::TControl* Owner);
    static FMX::TItemObjectsClass ClassRef();
    FMX::TItemObjectsClass ClassType() const override { return ClassRef(); }
};

class TListItemRightDetailShowCheckAppearanceRTL : public TListItemRightDetailAppearanceRTL {
public:
    explicit TListItemRightDetailShowCheckAppearanceRTL(FMX::TControl* Owner);
    static FMX::TItemObjectsClass ClassRef();
    FMX::TItemObjectsClass ClassType() const override { return ClassRef(); }
};

// The image at the right edge, the text left of it, the accessory at the left.
class TImageListItemAppearanceRTL : public TPresetBase {
public:
    explicit TImageListItemAppearanceRTL(FMX::TControl* Owner) : TImageListItemAppearanceRTL(Owner, false) {}
    static FMX::TItemObjectsClass ClassRef();
    FMX::TItemObjectsClass ClassType() const override { return ClassRef(); }
    void UpdateSizes(const FMX::TSizeF& FinalSize) override;

protected:
    TImageListItemAppearanceRTL(FMX::TControl* Owner, bool IsItemEdit);
};

class TImageListItemDeleteAppearanceRTL : public TImageListItemAppearanceRTL {
public:
    explicit TImageListItemDeleteAppearanceRTL(FMX::TControl* Owner);
    static FMX::TItemObjectsClass ClassRef();
    FMX::TItemObjectsClass ClassType() const override { return ClassRef(); }
};

class TImageListItemShowCheckAppearanceRTL : public TImageListItemAppearanceRTL {
public:
    explicit TImageListItemShowCheckAppearanceRTL(FMX::TControl* Owner);
    static FMX::TItemObjectsClass ClassRef();
    FMX::TItemObjectsClass ClassType() const override { return ClassRef(); }
};

// The image at the right edge, the text above the detail left of it, the accessory at the left.
class TImageListItemBottomDetailAppearanceRTL : public TPresetBase {
public:
    explicit TImageListItemBottomDetailAppearanceRTL(FMX::TControl* Owner)
        : TImageListItemBottomDetailAppearanceRTL(Owner, false) {}
    static FMX::TItemObjectsClass ClassRef();
    FMX::TItemObjectsClass ClassType() const override { return ClassRef(); }
    void UpdateSizes(const FMX::TSizeF& FinalSize) override;

protected:
    TImageListItemBottomDetailAppearanceRTL(FMX::TControl* Owner, bool IsItemEdit);
};

class TImageListItemBottomDetailShowCheckAppearanceRTL : public TImageListItemBottomDetailAppearanceRTL {
public:
    explicit TImageListItemBottomDetailShowCheckAppearanceRTL(FMX::TControl* Owner);
    static FMX::TItemObjectsClass ClassRef();
    FMX::TItemObjectsClass ClassType() const override { return ClassRef(); }
};

// As the bottom detail, with a text button at the left in place of the accessory.
class TImageListItemBottomDetailRightButtonAppearanceRTL : public TPresetBase {
public:
    explicit TImageListItemBottomDetailRightButtonAppearanceRTL(FMX::TControl* Owner)
        : TImageListItemBottomDetailRightButtonAppearanceRTL(Owner, false) {}
    static FMX::TItemObjectsClass ClassRef();
    FMX::TItemObjectsClass ClassType() const override { return ClassRef(); }
    void UpdateSizes(const FMX::TSizeF& FinalSize) override;

protected:
    TImageListItemBottomDetailRightButtonAppearanceRTL(FMX::TControl* Owner, bool IsItemEdit);
};

class TImageListItemBottomDetailRightButtonShowCheckAppearanceRTL
    : public TImageListItemBottomDetailRightButtonAppearanceRTL {
public:
    explicit TImageListItemBottomDetailRightButtonShowCheckAppearanceRTL(FMX::TControl* Owner);
    static FMX::TItemObjectsClass ClassRef();
    FMX::TItemObjectsClass ClassType() const override { return ClassRef(); }
};

// The image at the right edge, the text left of it, a text button at the left.
class TImageListItemRightButtonAppearanceRTL : public TPresetBase {
public:
    explicit TImageListItemRightButtonAppearanceRTL(FMX::TControl* Owner)
        : TImageListItemRightButtonAppearanceRTL(Owner, false) {}
    static FMX::TItemObjectsClass ClassRef();
    FMX::TItemObjectsClass ClassType() const override { return ClassRef(); }
    void UpdateSizes(const FMX::TSizeF& FinalSize) override;

protected:
    TImageListItemRightButtonAppearanceRTL(FMX::TControl* Owner, bool IsItemEdit);
};

class TImageListItemRightButtonDeleteAppearanceRTL : public TImageListItemRightButtonAppearanceRTL {
public:
    explicit TImageListItemRightButtonDeleteAppearanceRTL(FMX::TControl* Owner);
    static FMX::TItemObjectsClass ClassRef();
    FMX::TItemObjectsClass ClassType() const override { return ClassRef(); }
};

class TImageListItemRightButtonShowCheckAppearanceRTL : public TImageListItemRightButtonAppearanceRTL {
public:
    explicit TImageListItemRightButtonShowCheckAppearanceRTL(FMX::TControl* Owner);
    static FMX::TItemObjectsClass ClassRef();
    FMX::TItemObjectsClass ClassType() const override { return ClassRef(); }
};

// Headers and footers: the text at the right, across the whole row.
class TListHeaderObjectsRTL : public TPresetBase {
public:
    explicit TListHeaderObjectsRTL(FMX::TControl* Owner);
    static FMX::TItemObjectsClass ClassRef();
    FMX::TItemObjectsClass ClassType() const override { return ClassRef(); }
    void UpdateSizes(const FMX::TSizeF& FinalSize) override;
    float DefaultHeight() const override { return 24; }
};

// The names the appearances are registered under.
struct TRTLAppearanceNames {
    static constexpr const char* Custom = "Custom-RTL";
    static constexpr const char* ListItem = "ListItem-RTL";
    static constexpr const char* ListItemDelete = "ListItemDelete-RTL";
    static constexpr const char* ListItemShowCheck = "ListItemShowCheck-RTL";
    static constexpr const char* ListItemRightDetail = "ListItemRightDetail-RTL";
    static constexpr const char* ListItemRightDetailDelete = "ListItemRightDetailDelete-RTL";
    static constexpr const char* ListItemRightDetailShowCheck = "ListItemRightDetailShowCheck-RTL";
    static constexpr const char* ImageListItem = "ImageListItem-RTL";
    static constexpr const char* ImageListItemDelete = "ImageListItemDelete-RTL";
    static constexpr const char* ImageListItemShowCheck = "ImageListItemShowCheck-RTL";
    static constexpr const char* ImageListItemBottomDetail = "ImageListItemBottomDetail-RTL";
    static constexpr const char* ImageListItemBottomDetailShowCheck =
        "ImageListItemBottomDetailShowCheck-RTL";
    static constexpr const char* ImageListItemBottomDetailRightButton =
        "ImageListItemBottomDetailRightButton-RTL";
    static constexpr const char* ImageListItemBottomDetailRightButtonShowCheck =
        "ImageListItemBottomDetailRightButtonShowCheck-RTL";
    static constexpr const char* ImageListItemRightButton = "ImageListItemRightButton-RTL";
    static constexpr const char* ImageListItemRightButtonDelete = "ImageListItemRightButtonDelete-RTL";
    static constexpr const char* ImageListItemRightButtonShowCheck = "ImageListItemRightButtonShowCheck-RTL";
    static constexpr const char* ListHeader = "ListHeader-RTL";
};

// The palette's list view appearances: a plain component.
class TListViewAppearanceRTL : public Sys::TComponent {
public:
    std::string ClassName() const override { return "TListViewAppearanceRTL"; }
};

// The unit's initialisation, run by the package unit: the eighteen appearances registered once, in
// order, and TListViewAppearanceRTL made known to form files.
void InitializeRTLListViewAppearances();

} // namespace Zarvel
