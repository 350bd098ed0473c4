// The memo's line store: sizes, boxes and the layouts of the lines in view.
#include "RTL.Memo.Style.h"

#include "FMX.Consts.h"
#include "RTL.TextLayout.GPU.h"

#include <algorithm>
#include <cmath>

namespace Zarvel {

namespace {

// Returns a moved copy of R and leaves the caller's rectangle unchanged. BoxOf uses it to turn a
// content rectangle into viewport coordinates.
FMX::TRectF Moved(FMX::TRectF R, float DX, float DY) {
    R.Offset(DX, DY);
    return R;
}

} // namespace

// Keeps a reference to the memo, so the memo must outlive the store. Every line text, setting and
// viewport value is read through it.
TRTLStyledMemo::TLines::TLines(TRTLStyledMemo& Memo) : FMemo(Memo) {}

TRTLStyledMemo::TLines::~TLines() = default;

// Line text comes from the model, not from the line objects. Index must be a valid model line, so
// the model and FLines must hold the same count, which RenderLayouts checks.
const Sys::string& TRTLStyledMemo::TLines::Text(int32_t Index) const {
    return FMemo.GetModel().Lines()[Index];
}

// Wrapping is on not only when the settings ask for it. Centred text and any justification also
// force it, so such lines are laid out within the view width.
bool TRTLStyledMemo::TLines::IsWordWrap() const {
    const FMX::TTextSettings& settings = FMemo.GetModel().TextSettings();
    return settings.WordWrap() || settings.HorzAlign() == FMX::TTextAlign::Center ||
           FMemo.Justification() != TTextJustification::None;
}

// Since centred text forces wrapping, with the library's three horizontal alignments this holds
// only for trailing alignment without word wrap.
bool TRTLStyledMemo::TLines::IsShifted() const {
    // A wrapped line never reaches past the view, so only lines that do not wrap are shifted.
    return !IsWordWrap() && FMemo.GetModel().TextSettings().HorzAlign() != FMX::TTextAlign::Leading;
}

// Sets one layout to the memo's current settings between BeginUpdate and EndUpdate, so the layout
// recomputes once rather than after each setter.
void TRTLStyledMemo::TLines::UpdateLayoutParams(FMX::TTextLayout& Layout) {
    FMX::TTextSettings& settings = FMemo.GetModel().TextSettings();
    const float view = FMemo.GetViewportSize().Width;
    Layout.BeginUpdate();
    Layout.SetHorizontalAlign(settings.HorzAlign());
    Layout.SetVerticalAlign(FMX::TTextAlign::Leading);
    Layout.Font().Assign(settings.Font());
    Layout.SetColor(settings.FontColor());
    Layout.SetWordWrap(IsWordWrap());
    TRTLTextLayoutHelper::SetJustification(Layout, FMemo.Justification());
    Layout.SetRightToLeft(!FMemo.IsBidiLeftToRight());
    // Wrapped lines get the view width, but at least 1, so a view of width 0 still yields a usable
    // layout. Shifted lines get view + ShiftWidth, the same width BoxWidth gives their boxes. Any
    // other line is unbounded. Example: a view of 200 gives wrapped lines a maximum width of 200,
    // and a view of 0 gives 1.
    if (IsWordWrap())
        Layout.SetMaxSize({std::max(1.f, view), FMX::TTextLayout::MaxLayoutSize});
    else if (IsShifted())
        Layout.SetMaxSize({view + ShiftWidth, FMX::TTextLayout::MaxLayoutSize});
    else
        Layout.SetMaxSize({FMX::TTextLayout::MaxLayoutSize, FMX::TTextLayout::MaxLayoutSize});
    Layout.SetOpacity(FMemo.AbsoluteOpacity());
    Layout.EndUpdate();
}

// The outer BeginUpdate holds back recomputation until the parameters and text are both set. The
// caller owns the returned layout.
std::unique_ptr<FMX::TTextLayout> TRTLStyledMemo::TLines::CreateLayout(const Sys::string& Text) {
    std::unique_ptr<FMX::TTextLayout> layout = TTextLayoutNGRTL::CreateDefaultOrOwn();
    layout->BeginUpdate();
    UpdateLayoutParams(*layout);
    // An empty text would leave the layout as it was: a space first marks it for measuring.
    if (Text.empty()) layout->SetText(u" ");
    layout->SetText(Text);
    layout->EndUpdate();
    return layout;
}

// The height is computed lazily and cached. A value of zero or below means it is not yet known, so
// the first call measures a sample with the current font.
float TRTLStyledMemo::TLines::GetDefaultLineHeight() {
    if (FDefaultHeight <= 0) CalculateDefaultLineMetrics();
    return FDefaultHeight;
}

// Only the height of the sample is kept; its width is of no use here.
void TRTLStyledMemo::TLines::CalculateDefaultLineMetrics() {
    const std::unique_ptr<FMX::TTextLayout> sample = CreateLayout(u"Sample Text");
    FDefaultHeight = sample->TextHeight();
}

// Width is at least 1, so a measured size never carries the -1 width that InsertLine and
// ReplaceLine use for lines still to be measured. GetDefaultLineHeight may fill its cache, hence
// the const_cast.
FMX::TSizeF TRTLStyledMemo::TLines::Measure(FMX::TTextLayout& Layout) const {
    // An empty line is as high as a line of text.
    const float height =
        Layout.Text().empty() ? const_cast<TLines*>(this)->GetDefaultLineHeight() : Layout.TextHeight();
    return {std::max(1.f, Layout.TextWidth()), height};
}

// at() throws std::out_of_range for a bad Index. For a line without its own layout, the reference
// returned is the shared FMeasure. It holds this line's text only until LayoutOf is called for
// another line.
FMX::TTextLayout& TRTLStyledMemo::TLines::LayoutOf(int32_t Index) {
    TLineObject& line = *FLines.at(size_t(Index));
    if (line.FLayout) return *line.FLayout;
    // One measuring layout serves every line out of view: its parameters are set once.
    if (!FMeasure) FMeasure = CreateLayout(Text(Index));
    FMeasure->SetText(Text(Index));
    return *FMeasure;
}

// Shifted lines all get the same box width, whatever their text width, to match the maximum size
// UpdateLayoutParams gives their layouts.
float TRTLStyledMemo::TLines::BoxWidth(const TLineObject& Line) const {
    return IsShifted() ? FMemo.GetViewportSize().Width + ShiftWidth : Line.FSize.Width;
}

// Stacks boxes from Index on: each top is the previous bottom, and 0 for the first line. A change
// of height therefore needs only a restack from that line. Unmeasured heights of -1 count as 0.
// Example: heights 16, 16, -1 and 20 give tops 0, 16, 32 and 32.
void TRTLStyledMemo::TLines::PlaceFrom(int32_t Index) {
    float top = Index > 0 ? FLines[size_t(Index - 1)]->FRect.Bottom : 0;
    for (size_t k = size_t(std::max(0, Index)); k < FLines.size(); ++k) {
        TLineObject& line = *FLines[k];
        const float height = std::max(0.f, line.FSize.Height);
        line.FRect = {0, top, std::max(0.f, BoxWidth(line)), top + height};
        top += height;
    }
}

// FRect is in content coordinates, and subtracting the viewport position gives viewport
// coordinates. Example: a line with top 300 in a view scrolled to 280 has a box top of 20.
FMX::TRectF TRTLStyledMemo::TLines::BoxOf(int32_t Index) const {
    const FMX::TPointF p = FMemo.GetViewportPosition();
    return Moved(FLines.at(size_t(Index))->FRect, -p.X, -p.Y);
}

// R is in content coordinates. Example: with a view height of 100 scrolled to 280, a line from 250
// to 266 gives -30 < 100 but -14 > 0 fails, so it is out of view. A view of width 0 shows no line.
bool TRTLStyledMemo::TLines::InView(const FMX::TRectF& R) const {
    const FMX::TSizeF view = FMemo.GetViewportSize();
    const FMX::TPointF p = FMemo.GetViewportPosition();
    // Only the vertical span decides: a line reaching into the view keeps its layout however far it
    // runs sideways.
    return R.Top - p.Y < view.Height && R.Bottom - p.Y > 0 && view.Width > 0;
}

// Y is in viewport coordinates. upper_bound finds the first line whose bottom lies below y, which
// relies on the bottoms rising as PlaceFrom keeps them. Example: with bottoms 16, 32 and 48, y 20
// gives 1, y 16 also gives 1 (a bottom edge belongs to the next line), y -5 gives 0, and y 60
// gives GetCount(), meaning no line.
int32_t TRTLStyledMemo::TLines::LineAt(float Y) const {
    const float y = Y + FMemo.GetViewportPosition().Y;
    const auto found =
        std::upper_bound(FLines.begin(), FLines.end(), y,
                         [](float V, const std::unique_ptr<TLineObject>& L) { return V < L->FRect.Bottom; });
    return int32_t(found - FLines.begin());
}

// FWithLayout lists the lines owning a layout, so RenderLayouts can free those that leave the view
// without scanning every line. The early return keeps that list free of duplicates.
void TRTLStyledMemo::TLines::GiveLayout(int32_t Index) {
    TLineObject& line = *FLines[size_t(Index)];
    if (line.FLayout) return;
    line.FLayout = CreateLayout(Text(Index));
    FWithLayout.push_back(&line);
}

// std::find relies on a line being listed whenever it has a layout. GiveLayout and this method
// keep that true.
void TRTLStyledMemo::TLines::DropLayout(TLineObject& Line) {
    if (!Line.FLayout) return;
    Line.FreeLayout();
    FWithLayout.erase(std::find(FWithLayout.begin(), FWithLayout.end(), &Line));
}

// FWidths counts lines per measured width and leaves negative, unmeasured widths out. The widest
// text is then the map's last key, with no scan over all lines. Example: {100:2, 150:1}, with the
// 150 line resized to 80, becomes {80:1, 100:2}, and the maximum becomes 100. A size SizeValid
// rejects raises FNeedMeasure, so RenderLayouts measures the line later.
void TRTLStyledMemo::TLines::SetSize(TLineObject& Line, FMX::TSizeF Size) {
    if (Line.FSize.Width >= 0) {
        const auto found = FWidths.find(Line.FSize.Width);
        if (found != FWidths.end() && --found->second == 0) FWidths.erase(found);
    }
    Line.FSize = Size;
    if (Size.Width >= 0) ++FWidths[Size.Width];
    if (!Line.SizeValid()) FNeedMeasure = true;
    FMaxTextWidth = FWidths.empty() ? 0 : FWidths.rbegin()->first;
}

// Height is the last line's bottom. Shifted content ends at view + ShiftWidth and reaches left by
// the widest line or the view width, whichever is more. Example: view 200, widest 300 gives Left =
// 200 + ShiftWidth - 300. Wrapped content is as wide as the view, and other content runs from 0 to
// the widest line.
FMX::TRectF TRTLStyledMemo::TLines::ContentRect() const {
    const float height = FLines.empty() ? 0 : FLines.back()->FRect.Bottom;
    // Compared in ten-thousandths, so that a width measured again with a rounding difference is the same.
    const float widest = std::round(FMaxTextWidth * 10000) / 10000;
    if (IsShifted()) {
        const float right = FMemo.GetViewportSize().Width + ShiftWidth;
        return {right - std::max(widest, FMemo.GetViewportSize().Width), 0, right, height};
    }
    return {0, 0, IsWordWrap() ? FMemo.GetViewportSize().Width : widest, height};
}

// Widens the content by the caret's width, but at least 1, so the caret has room after the end of
// the widest line.
void TRTLStyledMemo::TLines::UpdateContentBounds(FMX::TRectF Rect) {
    Rect.Right += std::max(1.f, FMemo.CaretWidth());
    FMemo.SetContentBounds(Rect);
}

// While the store or the memo is updating, the bounds are only noted and EndUpdate applies them. A
// batch of line changes thus sets the content bounds once.
void TRTLStyledMemo::TLines::ContentChanged() {
    FMemo.FFinder.TextChanged();
    if (IsUpdating() || FMemo.IsUpdating()) {
        FNewContentBounds = ContentRect();
        FNeedUpdateContentSize = true;
        return;
    }
    UpdateContentBounds(ContentRect());
}

// Extra EndUpdate calls leave the count at 0. The bounds are computed anew here rather than taken
// from FNewContentBounds, so they reflect every change of the batch.
void TRTLStyledMemo::TLines::EndUpdate() {
    if (FUpdating > 0) --FUpdating;
    if (FUpdating == 0 && FNeedUpdateContentSize) {
        FNeedUpdateContentSize = false;
        UpdateContentBounds(ContentRect());
    }
}

void TRTLStyledMemo::TLines::InsertLine(int32_t Index, const Sys::string& Text) {
    // The text is the model's line Index, read from there when the line is measured.
    (void)Text;
    // An Index out of range is clamped, so an insert past the end appends.
    Index = std::clamp(Index, 0, GetCount());
    auto line = std::make_unique<TLineObject>();
    TLineObject& added = *line;
    FLines.insert(FLines.begin() + Index, std::move(line));
    // A new line starts with an unmeasured width. Without wrap its height is taken as the default
    // line height, so the lines below can be placed before measuring; a wrapped line's height
    // stays unknown at -1.
    SetSize(added, {-1, IsWordWrap() ? -1 : GetDefaultLineHeight()});
    // During a memo update measuring waits for RenderLayouts, which SetSize has flagged through
    // FNeedMeasure.
    if (!FMemo.IsUpdating()) SetSize(added, Measure(LayoutOf(Index)));
    PlaceFrom(Index);
    if (!FMemo.IsUpdating() && InView(added.FRect)) GiveLayout(Index);
    // Lines pushed out of the view below lose their layouts at the next render.
    ContentChanged();
    FMemo.Repaint();
}

void TRTLStyledMemo::TLines::DeleteLine(int32_t Index) {
    // Out-of-range indices are ignored. The layout and the width count go before erase destroys
    // the line, so neither FWithLayout nor FWidths keeps an entry for it.
    if (Index < 0 || Index >= GetCount()) return;
    TLineObject& line = *FLines[size_t(Index)];
    DropLayout(line);
    SetSize(line, {-1, -1});
    FLines.erase(FLines.begin() + Index);
    PlaceFrom(Index);
    ContentChanged();
    FMemo.Repaint();
}

void TRTLStyledMemo::TLines::ReplaceLine(int32_t Index, const Sys::string& Text) {
    if (Index < 0 || Index >= GetCount()) return;
    FMemo.FFinder.TextChanged();
    TLineObject& line = *FLines[size_t(Index)];
    // The ink of the line as it was: its marks may reach into the lines around, and go with it.
    const FMX::TRectF inkBefore = line.FLayout ? TTextLayoutNGRTL::InkRectOf(*line.FLayout) : FMX::TRectF{};
    // Without a layout of its own, LayoutOf reads the model's text, so the model must already hold
    // the new line.
    if (line.FLayout) line.FLayout->SetText(Text);
    // During an update only the width is marked unmeasured. The old height is kept, so the lines
    // below stay in place until RenderLayouts.
    if (FMemo.IsUpdating()) {
        SetSize(line, {-1, line.FSize.Height});
        return;
    }
    const FMX::TSizeF old = line.FSize;
    SetSize(line, Measure(LayoutOf(Index)));
    // A line that keeps its height moves nothing: only it is painted again.
    if (std::abs(old.Height - line.FSize.Height) > 0.001f) {
        PlaceFrom(Index);
        FMemo.Repaint();
    } else {
        // The width may change while the height stays the same, so the right edge of the box is
        // refreshed without moving other lines.
        line.FRect.Right = line.FRect.Left + BoxWidth(line);
        FMemo.RepaintLine(Index, inkBefore);
    }
    ContentChanged();
}

void TRTLStyledMemo::TLines::ExchangeLines(int32_t A, int32_t B) {
    if (A < 0 || B < 0 || A >= GetCount() || B >= GetCount() || A == B) return;
    std::swap(FLines[size_t(A)], FLines[size_t(B)]);
    // Only the two pointers swap. Restacking from the smaller index replaces both lines and
    // everything between them, since their heights may differ.
    PlaceFrom(std::min(A, B));
    ContentChanged();
    FMemo.Repaint();
}

void TRTLStyledMemo::TLines::Clear() {
    FWithLayout.clear();
    FLines.clear();
    FWidths.clear();
    FMaxTextWidth = 0;
    FNeedMeasure = false;
    // -1 marks that no line is at the top of the view.
    FTopLine = -1;
    ContentChanged();
}

// Frees every layout, the shared measuring one included, so all layouts are rebuilt with new
// settings. Each line will be counted again in FWidths when measured. Boxes keep their old places
// until then.
void TRTLStyledMemo::TLines::InvalidateAll() {
    FWithLayout.clear();
    FMeasure.reset();
    for (auto& line : FLines) {
        line->FreeLayout();
        line->InvalidateSize();
    }
    FWidths.clear();
    FMaxTextWidth = 0;
    FNeedMeasure = !FLines.empty();
}

// First it measures stale lines with the shared layout and restacks from the first one. Next it
// frees layouts that left the view. Then it gives layouts to the lines in view and re-measures
// each with its own layout. The content bounds are set once, at the end, if anything changed.
void TRTLStyledMemo::TLines::RenderLayouts() {
    if (FMemo.GetModel().Lines().Count() != GetCount())
        throw Sys::EInvalidOpException(u"RenderLayouts(): Text lines are not matching rendering lines");
    // With no lines, nothing below can set changed, so an empty store updates its bounds only when
    // they differ.
    bool changed = FLines.empty() && !(ContentRect() == FMemo.GetContentBounds());
    const FMX::TSizeF view = FMemo.GetViewportSize();
    if (view.Width <= 0 || view.Height <= 0) return;
    // Lines not measured yet, measured out of view with the one measuring layout.
    int32_t firstStale = -1;
    for (int32_t k = 0; FNeedMeasure && k < GetCount(); ++k) {
        TLineObject& line = *FLines[size_t(k)];
        if (line.SizeValid()) continue;
        SetSize(line, Measure(LayoutOf(k)));
        if (firstStale < 0) firstStale = k;
    }
    FNeedMeasure = false;
    if (firstStale >= 0) {
        PlaceFrom(firstStale);
        changed = true;
    }
    // Layouts for the lines in view; none for the others.
    for (size_t i = FWithLayout.size(); i-- > 0;)
        if (!InView(FWithLayout[i]->FRect)) {
            FWithLayout[i]->FreeLayout();
            FWithLayout.erase(FWithLayout.begin() + std::ptrdiff_t(i));
        }
    const int32_t first = LineAt(0);
    // LineAt returns GetCount() when no line reaches below the view top, and then FTopLine becomes
    // -1.
    FTopLine = first < GetCount() ? first : -1;
    for (int32_t k = first; k < GetCount() && InView(FLines[size_t(k)]->FRect); ++k) {
        TLineObject& line = *FLines[size_t(k)];
        if (line.FLayout) continue;
        GiveLayout(k);
        const FMX::TSizeF size = Measure(*line.FLayout);
        if (!(size == line.FSize)) {
            const FMX::TSizeF old = line.FSize;
            SetSize(line, size);
            // Only a change of height moves the lines below.
            if (std::abs(old.Height - size.Height) > 0.001f) PlaceFrom(k);
            changed = true;
        }
    }
    if (changed) UpdateContentBounds(ContentRect());
}

// Pos and Length are in the flat text, where each line break counts LineBreak().size() characters.
// Pos applies to the first line only, and later lines start at 0. Example with a break of 2: Pos 3
// and Length 10 on a 5-character line take 2, leaving 10 - 4 = 6. On an 8-character next line that
// takes 6, leaving -2, and the loop stops.
std::vector<FMX::TRectF> TRTLStyledMemo::TLines::GetRegionForRange(int32_t Line, int32_t Pos, int32_t Length,
                                                                   bool RoundToWord) {
    (void)RoundToWord;
    std::vector<FMX::TRectF> region;
    const int32_t lineBreak = int32_t(FMX::TCustomMemoModel::LineBreak().size());
    int32_t remaining = Length;
    for (int32_t line = std::max(0, Line); line < GetCount() && remaining >= 0; ++line, Pos = 0) {
        const int32_t length = int32_t(Text(line).size());
        const int32_t count = std::max(0, std::min(remaining, length - Pos));
        const FMX::TRectF box = BoxOf(line);
        for (FMX::TRectF r : LayoutOf(line).RegionForRange({Pos, count})) {
            r.Offset(box.Left, box.Top);
            // Rectangles are clipped vertically to the line's box, so the region of one line never
            // overlaps its neighbours.
            r.Top = std::max(r.Top, box.Top);
            r.Bottom = std::min(r.Bottom, box.Bottom);
            r.Right = std::min(r.Right, FMX::TTextLayout::MaxLayoutSize);
            region.push_back(r);
        }
        // A line break takes its length of the flat range.
        remaining -= count + lineBreak;
        if (remaining <= 0) break;
    }
    return region;
}

FMX::TCaretPosition TRTLStyledMemo::TLines::GetPointPosition(FMX::TPointF Point, bool RoundToWord) {
    (void)RoundToWord;
    if (FLines.empty()) return {0, 0};
    const auto hit = [&](int32_t Line, FMX::TPointF P, bool Last) -> FMX::TCaretPosition {
        const FMX::TRectF box = BoxOf(Line);
        FMX::TTextLayout& layout = LayoutOf(Line);
        const FMX::TRectF text = layout.TextRect();
        FMX::TPointF local{P.X - box.Left, P.Y - box.Top};
        // X is kept inside the text rectangle, a hundredth short of its right edge, so a point
        // past the text still hits its end.
        local.X = std::clamp(local.X, text.Left, std::max(text.Left, text.Right - 0.01f));
        const float lineHeight = GetDefaultLineHeight();
        if (Last)
            local.Y = text.Bottom - lineHeight / 2;
        else if (local.Y < text.Top)
            local.Y = text.Top + lineHeight / 2;
        int32_t position = layout.Text().empty() ? 0 : layout.PositionAtPoint(local);
        // A point that misses is tried again on the last row, and a second miss throws
        // ETextLayoutException.
        if (position < 0) position = layout.PositionAtPoint({local.X, text.Bottom - lineHeight / 2});
        if (position < 0) throw FMX::ETextLayoutException(Sys::string(FMX::SPointInTextLayoutError));
        // Without wrap, a position whose character starts below the point's y is stepped back by
        // one.
        if (!IsWordWrap() && position > 0) {
            const auto chars = layout.RegionForRange({position, 1});
            if (!chars.empty() && chars.front().Top > local.Y) --position;
        }
        return {Line, position};
    };
    const int32_t line = LineAt(Point.Y);
    if (line >= GetCount()) return hit(GetCount() - 1, Point, true);
    if (Point.Y < BoxOf(0).Top - 0.001f) return hit(0, Point, false);
    return hit(line, Point, false);
}

} // namespace Zarvel
