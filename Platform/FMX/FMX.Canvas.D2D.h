// The platform's Direct2D canvas kind: a canvas that draws text with cairo into its bitmap, and its own
// text layout "TTextLayoutD2D", laid out and hit-tested by Pango.
#pragma once

#include "FMX.Canvas.Cairo.h"

namespace FMX {

class TCanvasD2D : public TCairoCanvas {
public:
    using TCairoCanvas::TCairoCanvas;
    static const Sys::TClassRecord& ClassRecord();
};

class TTextLayoutD2D : public TPangoTextLayout {
public:
    using TPangoTextLayout::TPangoTextLayout;
    static const Sys::TClassRecord& ClassRecord();
};

} // namespace FMX
