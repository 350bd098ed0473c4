/*
 * Keeps a viewport's top-left position inside content bounds that live in the model, and reports
 * each change of position through DoViewportPositionChange. SetViewportPosition, SetContentBounds
 * and DoRealign all re-clamp through Clamped, so a move, new bounds or a new viewport size all end
 * in the allowed range. Touch drags feed AniMouseMove, which turns pointer motion into position
 * changes.
 */
#include "FMX.ScrollBox.h"

namespace FMX {

TStyledCustomScrollBox::TStyledCustomScrollBox(TCustomScrollBoxModel& Model, TPresentedControl& Control)
    : TStyledPresentation(Model, Control) {}

TSizeF TStyledCustomScrollBox::GetViewportSize() const {
    if (const TControl* content = FindStyleResource("content")) return content->Size();
    return Size();
}

// With bounds Left 0 and Right 500 and a viewport 200 wide, X is kept in [0, 300]. With Right 150,
// the upper limit is max(0, -50) = 0, so X is pinned to 0.
TPointF TStyledCustomScrollBox::Clamped(TPointF P) const {
    const TRectF bounds = GetContentBounds();
    const TSizeF view = GetViewportSize();
    return {std::clamp(P.X, bounds.Left, std::max(bounds.Left, bounds.Right - view.Width)),
            std::clamp(P.Y, bounds.Top, std::max(bounds.Top, bounds.Bottom - view.Height))};
}

void TStyledCustomScrollBox::SetViewportPosition(TPointF Value) {
    const TPointF old = FViewportPosition;
    FViewportPosition = Clamped(Value);
    // Only a real change is reported; a value that clamps back to the old position reports
    // nothing.
    if (!(old == FViewportPosition)) DoViewportPositionChange(old, FViewportPosition, false);
}

void TStyledCustomScrollBox::SetContentBounds(const TRectF& Value) {
    ScrollBoxModel().FContentBounds = Value;
    // Re-applies the current position so that it is clamped against the new bounds.
    SetViewportPosition(FViewportPosition);
}

void TStyledCustomScrollBox::DoViewportPositionChange(TPointF, TPointF, bool) {}

void TStyledCustomScrollBox::DoRealign() {
    TStyledPresentation::DoRealign();
    const TSizeF old = ScrollBoxModel().FViewportSize;
    ScrollBoxModel().FViewportSize = GetViewportSize();
    if (old == ScrollBoxModel().FViewportSize) return;
    const TPointF before = FViewportPosition;
    FViewportPosition = Clamped(FViewportPosition);
    // Reported even when clamping left the position unchanged, because the size changed.
    DoViewportPositionChange(before, FViewportPosition, true);
}

void TStyledCustomScrollBox::AniMouseDown(bool Touch, float X, float Y) {
    FAniTracking = Touch;
    FAniLast = {X, Y};
}

void TStyledCustomScrollBox::AniMouseMove(bool Touch, float X, float Y) {
    // Only a drag that began with a touch moves the viewport; mouse moves are ignored.
    if (!FAniTracking || !Touch) return;
    // Last minus current: a finger moving 10 right moves the position 10 left.
    const TPointF delta{FHorizontalTouchTracking ? FAniLast.X - X : 0,
                        FVerticalTouchTracking ? FAniLast.Y - Y : 0};
    FAniLast = {X, Y};
    SetViewportPosition(FViewportPosition + delta);
}

void TStyledCustomScrollBox::AniMouseUp(bool, float, float) {
    FAniTracking = false;
}

} // namespace FMX
