// The platform's canvases that draw text with cairo into their bitmap (the Direct2D and GDI+ kinds) and
// their own text layout over Pango: laid out, drawn, measured and hit-tested by Pango, with the
// DirectWrite-style queries that a correction of the layout calls as thin adapters.
#pragma once

#include "FMX.Canvas.h"
#include "FMX.TextLayout.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace FMX {

// Whatever a canvas can draw, drawn into its bitmap; text through cairo.
class TCairoCanvas : public TCanvas {
public:
    using TCanvas::TCanvas;
};

// The metrics a DirectWrite layout reports of its text, relative to the layout's box.
struct TDWriteTextMetrics {
    float left = 0;
    float top = 0;
    float width = 0;
    float widthIncludingTrailingWhitespace = 0;
    float height = 0;
    float layoutWidth = 0;
    float layoutHeight = 0;
    uint32_t maxBidiReorderingDepth = 0;
    uint32_t lineCount = 0;
};

// The box of a character position: its cluster, its place relative to the layout's box, its
// direction (an odd level reads right to left).
struct TDWriteHitTestMetrics {
    uint32_t textPosition = 0;
    uint32_t length = 0;
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    uint32_t bidiLevel = 0;
    bool isText = false;
    bool isTrimmed = false;
};

// The platform layout of the cairo canvases. Leading and Trailing follow the paragraph's direction,
// which RightToLeft sets.
class TPangoTextLayout : public TTextLayout {
public:
    TPangoTextLayout(const Sys::TClassRecord& Class, TCanvas* ACanvas);
    ~TPangoTextLayout() override;

    // The text as laid out by the last pass; false until then.
    bool HasLayout() const;
    // Lines that word wrap ends inside their paragraph fill the box's width by widening their spaces,
    // as DirectWrite's justified alignment does; the next pass takes it.
    bool Justified() const { return FJustified; }
    void SetJustified(bool Value) { FJustified = Value; }
    const TDWriteTextMetrics& Metrics() const { return FMetrics; }

    // The character position at a point given relative to the layout's box (TopLeft and padding
    // taken off): the UTF-16 index of the cluster under it, whether the point is on its trailing
    // half, and whether it lies on the text at all.
    uint32_t HitTestPoint(float X, float Y, bool& IsTrailingHit, bool& IsInside) const;
    // The boxes of the characters of [Position, Position + Length), one per cluster, relative to the
    // layout's box moved by (OriginX, OriginY).
    std::vector<TDWriteHitTestMetrics> HitTestTextRange(uint32_t Position, uint32_t Length, float OriginX,
                                                        float OriginY) const;

    // The operations in the class record's slots.
    static void DoRenderLayout(Sys::TObject& Self);
    static void DoDrawLayout(Sys::TObject& Self, TCanvas* Canvas);
    static float GetTextHeight(Sys::TObject& Self);
    static float GetTextWidth(Sys::TObject& Self);
    static TRectF GetTextRect(Sys::TObject& Self);
    static int32_t DoPositionAtPoint(Sys::TObject& Self, TPointF Point);
    static std::vector<TRectF> DoRegionForRange(Sys::TObject& Self, TTextRange Range);
    static void ConvertToPath(Sys::TObject& Self, TPathData& Path);

    // A layout class of these operations named Name.
    static Sys::TClassRecord Record(const char* Name, const char* UnitName, uint32_t InstanceSize);

private:
    struct TState;
    std::unique_ptr<TState> F;
    TDWriteTextMetrics FMetrics;
    TRectF FTextRect;
    bool FJustified = false;
};

// Unit finalisation: releases the font map of the layouts.
void FinalizeCanvasCairo();

} // namespace FMX
