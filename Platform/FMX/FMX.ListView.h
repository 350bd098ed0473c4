// The list view of the UI framework stand-in: rows of items, headers and footers, one under another,
// each drawn from the objects of an appearance that the list finds by name in the appearance registry
// (the registry's default for the row's type when it names none). In edit mode items are drawn with
// the edit-mode appearance. Before a row is drawn its appearance places its objects for the row's size;
// the row is then drawn from those places: texts through the framework's text layout, the image, a
// chevron accessory, a text button, and the delete or check-box glyph.
#pragma once

#include "FMX.Controls.h"
#include "FMX.ListView.Appearances.h"
#include "FMX.TextLayout.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace FMX {

// What a row is.
enum class TListItemPurpose : uint8_t { None, Header, Footer };

// The data of a row, which its appearance's objects show: the text, the detail, the text button's
// caption, the image, and whether the check-box glyph is ticked.
struct TListViewItem {
    Sys::string Text;
    Sys::string Detail;
    Sys::string ButtonText;
    TListItemPurpose Purpose = TListItemPurpose::None;
    // None: the image object shows nothing.
    std::shared_ptr<const TBitmap> Bitmap;
    bool Checked = false;
};

class TListView : public TStyledControl {
public:
    TListView();
    ~TListView() override;
    std::string ClassName() const override { return "TListView"; }

    // ---- Rows

    int32_t Count() const { return int32_t(FItems.size()); }
    // A new row at the end; the reference stays valid until the row is deleted.
    TListViewItem& Add();
    // EArgumentOutOfRangeException for an index that names no row.
    TListViewItem& Items(int32_t Index);
    const TListViewItem& Items(int32_t Index) const;
    void Delete(int32_t Index);
    void Clear();

    // ---- Appearances

    // The name of the appearance each type of row is drawn with; empty: the registry's default.
    const std::string& AppearanceName(TAppearanceType Type) const { return FNames[size_t(Type)]; }
    // EArgumentException for a name that is not registered, or not for that type of row; the
    // appearance in use then stays.
    void SetAppearanceName(TAppearanceType Type, const std::string& Name);
    // The appearance in use for that type of row, made when first asked for; null when the registry
    // has none for it.
    TCustomItemObjects* Appearance(TAppearanceType Type);
    // Items are drawn with the edit-mode appearance while this is on.
    bool EditMode() const { return FEditMode; }
    void SetEditMode(bool Value);
    // The type of row an item is drawn as.
    TAppearanceType TypeOf(const TListViewItem& Item) const;

    // ---- Sizes

    // The height of items, respectively of headers and footers; 0 (the default): the height of their
    // appearance (DefaultHeight).
    float ItemHeight() const { return FItemHeight; }
    void SetItemHeight(float Value);
    float HeaderHeight() const { return FHeaderHeight; }
    void SetHeaderHeight(float Value);
    // The height of the row of Index.
    float RowHeight(int32_t Index);
    // The row of Index in the list's coordinates: as wide as the list less its padding, under the rows
    // before it.
    TRectF ItemRect(int32_t Index);
    // The rows' heights together.
    float ContentHeight();
    // The appearance of the row of Index with its objects placed for the row's size; null when there is
    // no appearance for the row.
    TCustomItemObjects* LayoutItem(int32_t Index);

protected:
    void Paint(TCanvas& Canvas) override;

private:
    void DrawObject(TCanvas& Canvas, const TListViewItem& Item, const TCommonObjectAppearance& Object,
                    const TRectF& Row);
    void DrawText(TCanvas& Canvas, const Sys::string& Text, const TCommonObjectAppearance& Object,
                  const TRectF& Box);
    void DrawGlyph(TCanvas& Canvas, const TListViewItem& Item, TGlyphButtonType Type, const TRectF& Box);
    void DrawAccessory(TCanvas& Canvas, TAccessoryType Type, const TRectF& Box, bool PointsLeft);

    std::vector<std::unique_ptr<TListViewItem>> FItems;
    std::array<std::string, 4> FNames;
    std::array<std::unique_ptr<TCustomItemObjects>, 4> FAppearances;
    bool FEditMode = false;
    float FItemHeight = 0;
    float FHeaderHeight = 0;
    std::unique_ptr<TTextLayout> FLayout;
};

} // namespace FMX
