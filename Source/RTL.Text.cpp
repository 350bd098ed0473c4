#include "RTL.Text.h"

#include "RTLSystem.GlobalSettings.h"
#include "System.SysUtils.h"
#include "Unicode.Engine.Types.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace Zarvel {

namespace {

constexpr const char* UnitName = "RTL.Text";

using FMX::TRectF;

// Puts a canvas's state back when it goes out of scope, on every path.
class TCanvasStateGuard {
public:
    explicit TCanvasStateGuard(FMX::TCanvas& Canvas) : FCanvas(Canvas), FState(Canvas.SaveState()) {}
    ~TCanvasStateGuard() { FCanvas.RestoreState(FState); }
    TCanvasStateGuard(const TCanvasStateGuard&) = delete;
    TCanvasStateGuard& operator=(const TCanvasStateGuard&) = delete;

private:
    FMX::TCanvas& FCanvas;
    FMX::TCanvasSaveState FState;
};

float LeadingEdge(const TRectF& R, bool RightToLeft) {
    return RightToLeft ? R.Right : R.Left;
}

float TrailingEdge(const TRectF& R, bool RightToLeft) {
    return RightToLeft ? R.Left : R.Right;
}

// The caret computation's view of one laid-out line.
class TCaretLine {
public:
    TCaretLine(FMX::TTextLayout& Layout, const TRectF& Rect)
        : FLayout(Layout), FText(Layout.Text()), FRightToLeft(Layout.RightToLeft()) {
        const FMX::TTextAlign align = Layout.HorizontalAlign();
        RightSide = align == FMX::TTextAlign::Center ? FRightToLeft
                                                     : FRightToLeft != (align == FMX::TTextAlign::Trailing);
        SideX = RightSide ? Rect.Right : Rect.Left;
        FSideTop = Rect.Top;
    }

    // Whether an empty or naturally placed caret sits at the box's right side, and that side's x.
    bool RightSide;
    float SideX;

    // The direction of a character: its own, else the layout's.
    bool CharRTL(int32_t Index) const {
        return TDirectiveChars::CharDirectionRTL(FText[size_t(Index)], FRightToLeft);
    }
    // Whether a character is strong in the direction of the side the caret starts from.
    bool MatchesSide(int32_t Index) const {
        const char16_t c = FText[size_t(Index)];
        return RightSide ? TDirectiveChars::IsRTL(c) : TDirectiveChars::IsLTR(c);
    }

    // The first rectangle of character Index. One without a rectangle (hidden, say) gets an empty one
    // at the nearest character's edge that faces it: the trailing edge of one before it, the leading
    // edge of one after it; with no rectangle at all, at the box's side.
    TRectF CharBox(int32_t Index) const {
        if (TRectF box; First(Index, box)) return box;
        const int32_t length = int32_t(FText.size());
        for (int32_t distance = 1; distance < length; ++distance) {
            TRectF box;
            if (Index - distance >= 0 && First(Index - distance, box))
                return Edge(TrailingEdge(box, CharRTL(Index - distance)), box.Top);
            if (Index + distance < length && First(Index + distance, box))
                return Edge(LeadingEdge(box, CharRTL(Index + distance)), box.Top);
        }
        return Edge(SideX, FSideTop);
    }

    // The far end of the whole text on the caret's side: its leftmost x on the right side, else its
    // rightmost; Fallback's edge when the text has no rectangle.
    float FarEnd(const TRectF& Fallback) const {
        const std::vector<TRectF> whole = FLayout.RegionForRange({0, int32_t(FText.size())});
        if (whole.empty()) return RightSide ? Fallback.Left : Fallback.Right;
        float x = RightSide ? whole.front().Left : whole.front().Right;
        for (const TRectF& r : whole) x = RightSide ? std::min(x, r.Left) : std::max(x, r.Right);
        return x;
    }

private:
    bool First(int32_t Index, TRectF& Box) const {
        const std::vector<TRectF> region = FLayout.RegionForRange({Index, 1});
        if (region.empty()) return false;
        Box = region.front();
        return true;
    }
    static TRectF Edge(float X, float Top) { return {X, Top, X, Top}; }

    FMX::TTextLayout& FLayout;
    const Sys::string& FText;
    bool FRightToLeft;
    float FSideTop;
};

// The underline of each composition attribute, in the order of FMX::TMarkedTextAttribute.
constexpr struct {
    float Thickness;
    FMX::TStrokeDash Dash;
} CompositionStrokes[] = {
    {1, FMX::TStrokeDash::Dash},  // being input
    {2, FMX::TStrokeDash::Solid}, // target, converted
    {1, FMX::TStrokeDash::Solid}, // converted
    {4, FMX::TStrokeDash::Solid}, // target, not converted
    {1, FMX::TStrokeDash::Dot},   // input error
};

} // namespace

void TTextServiceHelper::GetCaretInfo(FMX::TTextService&, FMX::TTextLayout& Layout, const TRectF& Rect,
                                      int32_t CharIndex, TCaretInfo& Info) {
    const int32_t length = int32_t(Layout.Text().size());
    if (CharIndex < 0 || CharIndex > length)
        throw Sys::EArgumentOutOfRangeException("Caret index " + std::to_string(CharIndex) +
                                                " is outside the text of " + std::to_string(length));
    Info.CharIndex = CharIndex;
    const TCaretLine line(Layout, Rect);
    if (length == 0) {
        Info.DoubleFlasher = false;
        Info.MainFlasherPosition = {line.SideX, Rect.Top};
        return;
    }

    const bool atEnd = CharIndex == length;
    const int32_t i = atEnd ? length - 1 : CharIndex;
    const TRectF cur = line.CharBox(i);
    const bool curRTL = line.CharRTL(i);
    float x = LeadingEdge(cur, curRTL);
    float x2 = x;
    bool doubleFlasher = false;

    const TRTLEditorOptions& options = TRTLGlobalSettings::EditorOptions;
    if (options.FlasherOption != TRTLFlasherOption::DoubleFlasherInRTLMode) {
        const bool natural = options.CaretPositioning == TRTLCaretPositioningOption::NaturalView;
        if (atEnd)
            x = natural ? line.FarEnd(cur) : TrailingEdge(cur, curRTL);
        else if (i == 0 && natural)
            x = line.SideX;
    } else if (i == 0) {
        // Also a one-character text with the caret after it.
        if (line.MatchesSide(i)) {
            x2 = curRTL ? Rect.Right : Rect.Left;
            doubleFlasher = std::fabs(x - x2) > 1.5f;
        }
    } else if (atEnd) {
        x = TrailingEdge(cur, curRTL);
        if (line.MatchesSide(i)) {
            x2 = line.FarEnd(cur);
            doubleFlasher = std::fabs(x - x2) > 1.5f;
        }
    } else {
        const char16_t c = Layout.Text()[size_t(i)], p = Layout.Text()[size_t(i) - 1];
        // Neighbours of one class share one caret.
        if (TDirectiveChars::IsLTR(c) != TDirectiveChars::IsLTR(p) ||
            TDirectiveChars::IsRTL(c) != TDirectiveChars::IsRTL(p)) {
            const TRectF prev = line.CharBox(i - 1);
            if (std::fabs(cur.Left - prev.Right) <= 0.5f)
                x = cur.Left;
            else if (std::fabs(cur.Right - prev.Left) <= 0.5f)
                x = cur.Right;
            else {
                x2 = TrailingEdge(prev, line.CharRTL(i - 1));
                doubleFlasher = std::fabs(x - x2) > 0.5f;
            }
        }
    }
    Info.MainFlasherPosition = {x, cur.Top};
    Info.SecondFlasherPosition = {x2, cur.Top};
    Info.DoubleFlasher = doubleFlasher;
}

void TTextServiceHelper::DrawSingleLine(FMX::TTextService& Self, FMX::TTextLayout& Layout,
                                        FMX::TCanvas& Canvas, const TRectF& Rect, int32_t FirstVisibleChar) {
    const TCanvasStateGuard state(Canvas);
    Canvas.IntersectClipRect(Rect);
    Layout.RenderLayout();
    Layout.DrawLayout(&Canvas);
    InternalPostDrawSingleLine(Self, Canvas, Layout, Rect, FirstVisibleChar);
}

void TTextServiceHelper::InternalPostDrawSingleLine(FMX::TTextService& Self, FMX::TCanvas& Canvas,
                                                    FMX::TTextLayout& Layout, const TRectF&,
                                                    int32_t FirstVisibleChar) {
    // The composition and its attributes are where the platform's service keeps them.
    auto* platform = dynamic_cast<FMX::TTextServiceLinux*>(&Self);
    if (!platform) return;
    const Sys::string& marked = FMX::TTextServiceLinuxFields::MarkedText(*platform);
    const std::vector<uint8_t>& attributes = FMX::TTextServiceLinuxFields::CompAttrBuf(*platform);
    if (marked.empty() || attributes.empty()) return;

    const TCanvasStateGuard state(Canvas);
    FMX::TStrokeBrush& stroke = Canvas.Stroke();
    stroke = {Canvas.Fill().Color, 2, FMX::TStrokeDash::Solid};
    // The composition stands at the caret, which lies no further than where it would still fit, in a
    // text whose first FirstVisibleChar − 1 characters were scrolled out.
    const int32_t start = std::max(0, std::min(Self.CaretPosition().X - std::max(0, FirstVisibleChar - 1),
                                               int32_t(Layout.Text().size()) - int32_t(marked.size())));
    const size_t count = std::min(attributes.size(), marked.size());
    for (size_t k = 0; k < count; ++k) {
        // An attribute the input method does not define keeps the stroke as it is.
        if (attributes[k] < std::size(CompositionStrokes)) {
            stroke.Thickness = CompositionStrokes[attributes[k]].Thickness;
            stroke.Dash = CompositionStrokes[attributes[k]].Dash;
        }
        const float h = stroke.Thickness / 2;
        for (const TRectF& r : Layout.RegionForRange({start + int32_t(k), 1})) {
            const TRectF a = Canvas.AlignToPixel(r);
            Canvas.DrawLine({a.Left - h, a.Bottom - h}, {a.Right - h, a.Bottom - h}, Layout.Opacity());
        }
    }
}

Sys::string CutTextForView(const Sys::string& Text, bool RightToLeft, int32_t FirstVisible) {
    if (FirstVisible <= 0) return Text;
    if (size_t(FirstVisible) >= Text.size()) return {};
    const auto plainCut = [&] { return Text.substr(size_t(FirstVisible)); };
    const char16_t c = Text[size_t(FirstVisible)];
    if (RightToLeft ? TDirectiveChars::IsRTL(c) : TDirectiveChars::IsLTR(c)) return plainCut();

    std::vector<int32_t> starts, orders;
    std::vector<TBidi> bidis;
    std::vector<TRange> ranges;
    TDirectiveChars::SplitByDirection(Text,
                                      RightToLeft ? TParagraphBidi::RightToLeft : TParagraphBidi::LeftToRight,
                                      starts, orders, bidis, ranges);
    if (bidis.size() == 1) return plainCut();
    ZARVEL_ASSERT(starts.size() == bidis.size() + 1);
    size_t k = 1;
    while (k < starts.size() && starts[k] <= FirstVisible) ++k;
    ZARVEL_ASSERT_MSG(k < starts.size(), u"Anything shall be resolved in the for loop statement.");
    if ((bidis[k - 1] == TBidi::RightToLeft) == RightToLeft) return plainCut();
    const size_t kept = size_t(starts[k] - FirstVisible);
    return Text.substr(size_t(starts[k - 1]), kept) + Text.substr(size_t(starts[k]));
}

FMX::TRectF ContentPaintClip(const FMX::TControl& Content) {
    const FMX::TBounds& room = Content.Margins();
    FMX::TRectF clip = Content.LocalRect();
    clip.Top -= std::max(0.f, room.Top - 1);
    clip.Bottom += std::max(0.f, room.Bottom - 1);
    return clip;
}

} // namespace Zarvel
