// The scroll box presentation: a viewport that shows part of a larger content. The content's bounds
// are what the presentation says they are; the viewport's position is kept inside them, and every move
// of it is reported to the presentation, which places what it draws accordingly.
#pragma once

#include "FMX.Presentation.h"

namespace FMX {

// The model of a control that scrolls: the bounds of its content and the size of what shows of it.
class TCustomScrollBoxModel : public TDataModel {
public:
    using TDataModel::TDataModel;
    TRectF ContentBounds() const { return FContentBounds; }

private:
    friend class TStyledCustomScrollBox;
    TRectF FContentBounds;
    TSizeF FViewportSize;
};

class TStyledCustomScrollBox : public TStyledPresentation {
public:
    TStyledCustomScrollBox(TCustomScrollBoxModel& Model, TPresentedControl& Control);

    TCustomScrollBoxModel& ScrollBoxModel() const { return static_cast<TCustomScrollBoxModel&>(Model()); }
    // The content point at the viewport's top-left corner, kept so that the viewport stays inside the
    // content bounds (at their top-left when the content is smaller).
    TPointF GetViewportPosition() const { return FViewportPosition; }
    void SetViewportPosition(TPointF Value);
    // The size of the "content" part, or the presentation's own without one.
    TSizeF GetViewportSize() const;
    TRectF GetContentBounds() const { return ScrollBoxModel().ContentBounds(); }
    // New bounds keep the viewport inside them.
    void SetContentBounds(const TRectF& Value);

    // Touch tracking of the scroll animation: whether a finger drag scrolls in that direction.
    void SetHorizontalTouchTracking(bool Value) { FHorizontalTouchTracking = Value; }

protected:
    // The viewport moved from Old to New; ContentSizeChanged: the viewport's size changed.
    virtual void DoViewportPositionChange(TPointF Old, TPointF New, bool ContentSizeChanged);
    // The scroll animation's pointer events: a finger dragging the content.
    virtual void AniMouseDown(bool Touch, float X, float Y);
    virtual void AniMouseMove(bool Touch, float X, float Y);
    virtual void AniMouseUp(bool Touch, float X, float Y);
    // After the parts are arranged: a new viewport size keeps the viewport inside the content and is
    // reported as a move.
    void DoRealign() override;

private:
    TPointF Clamped(TPointF P) const;

    TPointF FViewportPosition;
    bool FHorizontalTouchTracking = true;
    bool FVerticalTouchTracking = true;
    bool FAniTracking = false;
    TPointF FAniLast;
};

} // namespace FMX
