/*
 * Keeps an owned list of rows and draws each with an appearance chosen by row kind: header,
 * footer, item, or item in edit mode. Each kind's appearance is created on demand from the
 * registry, cached, and discarded when its name changes. One appearance instance serves every row
 * of its kind, so it is re-laid out for each row before that row's objects are placed and drawn.
 * Row heights come from the heights the list was asked for or, failing that, from the appearance.
 * All texts are drawn through one text layout that is created once and reused.
 */
#include "FMX.ListView.h"

#include "FMX.Canvas.h"
#include "FMX.Forms.h"
#include "FMX.TextLayoutManager.h"
#include "System.SysUtils.h"

#include <algorithm>
#include <cmath>

namespace FMX {

namespace {

constexpr TAlphaColor Background = TAlphaColors::White;
constexpr TAlphaColor HeaderBackground = 0xFFEFEFF4;
constexpr TAlphaColor Separator = 0xFFDADADA;
constexpr TAlphaColor Mark = 0xFF8E8E93;
constexpr TAlphaColor Accent = 0xFF1060C0;
constexpr TAlphaColor DeleteRed = 0xFFE0352B;
constexpr TAlphaColor AddGreen = 0xFF34A853;

// The largest square centred in R, shrunk by Inset on every side.
TRectF CentredSquare(const TRectF& R, float Inset) {
    // Example: R {0,0,40,20}, Inset 2: side = 20-4 = 16, x = (0+40-16)/2 = 12, y = (0+20-16)/2 =
    // 2, giving {12,2,28,18}. The side never goes below 0.
    const float side = std::max(0.f, std::min(R.Width(), R.Height()) - 2 * Inset);
    const float x = (R.Left + R.Right - side) / 2, y = (R.Top + R.Bottom - side) / 2;
    return {x, y, x + side, y + side};
}

} // namespace

TListView::TListView() {
    SetSize(300, 200);
    SetClipChildren(true);
}

TListView::~TListView() = default;

TListViewItem& TListView::Add() {
    // Each row is held by unique_ptr, so the returned reference survives later adds and lasts
    // until that row is deleted or cleared.
    FItems.push_back(std::make_unique<TListViewItem>());
    Repaint();
    return *FItems.back();
}

TListViewItem& TListView::Items(int32_t Index) {
    if (Index < 0 || Index >= Count())
        throw Sys::EArgumentOutOfRangeException("List index out of bounds (" + std::to_string(Index) + ")");
    return *FItems[size_t(Index)];
}

const TListViewItem& TListView::Items(int32_t Index) const {
    return const_cast<TListView&>(*this).Items(Index);
}

void TListView::Delete(int32_t Index) {
    // Called only for its range check, so an invalid Index throws before the erase.
    Items(Index);
    FItems.erase(FItems.begin() + Index);
    Repaint();
}

void TListView::Clear() {
    FItems.clear();
    Repaint();
}

void TListView::SetAppearanceName(TAppearanceType Type, const std::string& Name) {
    // An empty name is not checked; it means the registry's default for the type.
    if (!Name.empty()) {
        const TRegisteredAppearance* found = TAppearancesRegistry::Find(Name);
        if (!found) throw Sys::EArgumentException("No appearance is registered as \"" + Name + "\"");
        static constexpr const char* TypeNames[] = {"items", "items in edit mode", "headers", "footers"};
        if (!found->IsFor(Type))
            throw Sys::EArgumentException("Appearance \"" + Name + "\" is not for " +
                                          TypeNames[size_t(Type)]);
    }
    FNames[size_t(Type)] = Name;
    // Drops the cached appearance so that the next Appearance call builds one from the new name.
    FAppearances[size_t(Type)].reset();
    Repaint();
}

TCustomItemObjects* TListView::Appearance(TAppearanceType Type) {
    std::unique_ptr<TCustomItemObjects>& made = FAppearances[size_t(Type)];
    if (!made) {
        const std::string& name = FNames[size_t(Type)];
        const TRegisteredAppearance* found =
            name.empty() ? TAppearancesRegistry::DefaultAppearance(Type) : TAppearancesRegistry::Find(name);
        // Create is non-null here, because RegisterAppearance refuses abstract classes. When
        // nothing is found, nothing is cached and the lookup is repeated on the next call.
        if (found) made = found->Class->Create(this);
    }
    return made.get();
}

void TListView::SetEditMode(bool Value) {
    FEditMode = Value;
    Repaint();
}

TAppearanceType TListView::TypeOf(const TListViewItem& Item) const {
    switch (Item.Purpose) {
    case TListItemPurpose::Header: return TAppearanceType::Header;
    case TListItemPurpose::Footer: return TAppearanceType::Footer;
    case TListItemPurpose::None: break;
    }
    // Headers and footers keep their own appearance in edit mode; only plain rows switch.
    return FEditMode ? TAppearanceType::ItemEdit : TAppearanceType::Item;
}

void TListView::SetItemHeight(float Value) {
    // A negative height is clamped to 0, which means the appearance's default height.
    FItemHeight = std::max(0.f, Value);
    Repaint();
}

void TListView::SetHeaderHeight(float Value) {
    FHeaderHeight = std::max(0.f, Value);
    Repaint();
}

float TListView::RowHeight(int32_t Index) {
    const TAppearanceType type = TypeOf(Items(Index));
    const bool item = type == TAppearanceType::Item || type == TAppearanceType::ItemEdit;
    // Footers share the header height.
    const float asked = item ? FItemHeight : FHeaderHeight;
    if (asked > 0) return asked;
    const TCustomItemObjects* appearance = Appearance(type);
    // Example: FItemHeight 0 and the base appearance give 44. With no appearance, plain rows get
    // 44 and headers and footers 24. Creating the appearance is a side effect of this call.
    return appearance ? appearance->DefaultHeight() : (item ? 44 : 24);
}

TRectF TListView::ItemRect(int32_t Index) {
    Items(Index);
    float top = Padding().Top;
    // Sums the heights of the rows before Index. Example: Padding top 4, rows of 44 and 24 put row
    // 2 at top 72.
    for (int32_t i = 0; i < Index; ++i) top += RowHeight(i);
    // The right edge is clamped to the left edge, so a row is never of negative width.
    return {Padding().Left, top, std::max(Padding().Left, Width() - Padding().Right), top + RowHeight(Index)};
}

float TListView::ContentHeight() {
    float height = 0;
    // Excludes padding.
    for (int32_t i = 0; i < Count(); ++i) height += RowHeight(i);
    return height;
}

TCustomItemObjects* TListView::LayoutItem(int32_t Index) {
    TCustomItemObjects* appearance = Appearance(TypeOf(Items(Index)));
    if (!appearance) return nullptr;
    const TRectF row = ItemRect(Index);
    // The appearance is shared, so its placement holds only until another row is laid out or
    // painted.
    appearance->UpdateSizes({row.Width(), row.Height()});
    return appearance;
}

void TListView::Paint(TCanvas& Canvas) {
    Canvas.Fill().Color = Background;
    Canvas.FillRect(LocalRect(), AbsoluteOpacity());
    float top = Padding().Top;
    // Stops at the first row that starts at or below the bottom edge.
    for (int32_t i = 0; i < Count() && top < Height(); ++i) {
        const TListViewItem& item = *FItems[size_t(i)];
        const float height = RowHeight(i);
        const TRectF row{Padding().Left, top, std::max(Padding().Left, Width() - Padding().Right),
                         top + height};
        top += height;
        if (item.Purpose != TListItemPurpose::None) {
            Canvas.Fill().Color = HeaderBackground;
            Canvas.FillRect(row, AbsoluteOpacity());
        }
        // Half a pixel up, so the 1-wide line falls inside the row's last pixel row.
        Canvas.DrawLine({row.Left, row.Bottom - 0.5f}, {row.Right, row.Bottom - 0.5f}, AbsoluteOpacity(),
                        TStrokeBrush{Separator, 1});
        TCustomItemObjects* appearance = Appearance(TypeOf(item));
        // A row without an appearance still gets its background and separator.
        if (!appearance) continue;
        appearance->UpdateSizes({row.Width(), row.Height()});
        const TCanvasSaveState saved = Canvas.SaveState();
        // Clipping keeps objects moved by their offsets from painting over neighbouring rows.
        Canvas.IntersectClipRect(row);
        // Objects paint in list order, so later ones cover earlier ones.
        for (const auto& [object, active] : appearance->Objects())
            if (active && object->Visible()) DrawObject(Canvas, item, *object, row);
        Canvas.RestoreState(saved);
    }
}

void TListView::DrawObject(TCanvas& Canvas, const TListViewItem& Item, const TCommonObjectAppearance& Object,
                           const TRectF& Row) {
    TRectF box = Object.Place();
    // Place gives item coordinates; shifting by the row's top-left makes them the list's.
    box.Offset(Row.Left, Row.Top);
    // A box of zero width or height draws nothing.
    if (box.IsEmpty()) return;
    switch (Object.Kind()) {
    case TItemObjectKind::Text: DrawText(Canvas, Item.Text, Object, box); break;
    case TItemObjectKind::Detail: DrawText(Canvas, Item.Detail, Object, box); break;
    case TItemObjectKind::Image:
        if (Item.Bitmap && !Item.Bitmap->IsEmpty())
            Canvas.DrawBitmap(*Item.Bitmap, {0, 0, float(Item.Bitmap->Width()), float(Item.Bitmap->Height())},
                              box, AbsoluteOpacity());
        break;
    case TItemObjectKind::Accessory:
        // The chevron points to the edge it stands at.
        DrawAccessory(Canvas, Object.AccessoryType(), box,
                      (box.Left + box.Right) / 2 < (Row.Left + Row.Right) / 2);
        break;
    case TItemObjectKind::TextButton: {
        // The box is inset by half the 1-wide stroke, so the outline stays inside the box.
        const float h = 0.5f;
        Canvas.Stroke() = TStrokeBrush{Accent, 1};
        Canvas.DrawRect({box.Left + h, box.Top + h, box.Right - h, box.Bottom - h}, AbsoluteOpacity());
        DrawText(Canvas, Item.ButtonText, Object, box);
        break;
    }
    case TItemObjectKind::GlyphButton: DrawGlyph(Canvas, Item, Object.ButtonType(), box); break;
    }
}

void TListView::DrawText(TCanvas& Canvas, const Sys::string& Text, const TCommonObjectAppearance& Object,
                         const TRectF& Box) {
    if (Text.empty()) return;
    // Created on first use and kept. If creation yields nothing, texts are skipped.
    if (!FLayout) FLayout = TTextLayoutManager::CreateDefaultTextLayout();
    if (!FLayout) return;
    const TCommonCustomForm* form = Root();
    // The settings are batched between BeginUpdate and EndUpdate so the layout is recomputed once.
    FLayout->BeginUpdate();
    FLayout->SetText(Text);
    FLayout->Font().SetSize(Object.FontSize());
    FLayout->SetColor(Object.TextColor());
    FLayout->SetHorizontalAlign(Object.TextAlign());
    FLayout->SetVerticalAlign(Object.TextVertAlign());
    FLayout->SetWordWrap(Object.WordWrap());
    // A text longer than its box ends in an ellipsis rather than running under its neighbours.
    FLayout->SetTrimming(Object.WordWrap() ? TTextTrimming::None : TTextTrimming::Character);
    FLayout->SetTopLeft({Box.Left, Box.Top});
    FLayout->SetMaxSize({Box.Width(), Box.Height()});
    FLayout->SetOpacity(AbsoluteOpacity());
    // Follows the root form's BiDi mode; without a form the text runs left to right.
    FLayout->SetRightToLeft(form && form->BiDiMode == TBiDiMode::bdRightToLeft);
    FLayout->EndUpdate();
    FLayout->DrawLayout(&Canvas);
}

void TListView::DrawGlyph(TCanvas& Canvas, const TListViewItem& Item, TGlyphButtonType Type,
                          const TRectF& Box) {
    const TRectF r = CentredSquare(Box, 2);
    const float opacity = AbsoluteOpacity();
    // Example: a 22x22 box gives an 18-wide square, so arm = 18 × 0.28 = 5.04.
    const float cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2, arm = r.Width() * 0.28f;
    const TStrokeBrush white{TAlphaColors::White, 2};
    switch (Type) {
    case TGlyphButtonType::Add:
    case TGlyphButtonType::Delete:
        Canvas.Fill().Color = Type == TGlyphButtonType::Add ? AddGreen : DeleteRed;
        Canvas.FillEllipse(r, opacity);
        Canvas.DrawLine({cx - arm, cy}, {cx + arm, cy}, opacity, white);
        // Both glyphs share the horizontal bar; only Add gets the vertical one, which makes the
        // plus.
        if (Type == TGlyphButtonType::Add) Canvas.DrawLine({cx, cy - arm}, {cx, cy + arm}, opacity, white);
        break;
    case TGlyphButtonType::Checkbox:
        if (Item.Checked) {
            Canvas.Fill().Color = Accent;
            Canvas.FillRect(r, opacity);
            Canvas.DrawLine({cx - arm, cy}, {cx - arm / 3, cy + arm * 0.7f}, opacity, white);
            Canvas.DrawLine({cx - arm / 3, cy + arm * 0.7f}, {cx + arm, cy - arm * 0.7f}, opacity, white);
        } else {
            Canvas.Stroke() = TStrokeBrush{Mark, 1.5f};
            // The inset of 0.75 is half the 1.5 stroke, keeping the outline inside the square.
            Canvas.DrawRect({r.Left + 0.75f, r.Top + 0.75f, r.Right - 0.75f, r.Bottom - 0.75f}, opacity);
        }
        break;
    }
}

void TListView::DrawAccessory(TCanvas& Canvas, TAccessoryType Type, const TRectF& Box, bool PointsLeft) {
    const TRectF r = CentredSquare(Box, 3);
    const float opacity = AbsoluteOpacity();
    // Example: a 16x16 box gives a 10-wide square, so arm = 5.
    const float cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2, arm = r.Width() / 2;
    const TStrokeBrush stroke{Mark, 2};
    switch (Type) {
    case TAccessoryType::More: {
        // The tip and the open end sit arm/2 either side of the centre; the two strokes span cy ±
        // arm.
        const float tip = PointsLeft ? cx - arm / 2 : cx + arm / 2;
        const float back = PointsLeft ? cx + arm / 2 : cx - arm / 2;
        Canvas.DrawLine({back, cy - arm}, {tip, cy}, opacity, stroke);
        Canvas.DrawLine({tip, cy}, {back, cy + arm}, opacity, stroke);
        break;
    }
    case TAccessoryType::Checkmark:
        Canvas.DrawLine({cx - arm, cy}, {cx - arm / 3, cy + arm * 0.7f}, opacity, TStrokeBrush{Accent, 2});
        Canvas.DrawLine({cx - arm / 3, cy + arm * 0.7f}, {cx + arm, cy - arm * 0.7f}, opacity,
                        TStrokeBrush{Accent, 2});
        break;
    case TAccessoryType::Detail:
        Canvas.Fill().Color = Accent;
        Canvas.FillEllipse(r, opacity);
        // A short white bar from just above the centre down to half an arm below it.
        Canvas.DrawLine({cx, cy - arm / 6}, {cx, cy + arm / 2}, opacity,
                        TStrokeBrush{TAlphaColors::White, 2});
        break;
    }
}

} // namespace FMX
