// The platform's GDI+ canvas kind: a canvas that draws text with cairo into its bitmap, and its own text
// layout "TTextLayoutGDIPlus", which shares the Pango layout of the Direct2D kind.
#pragma once

#include "FMX.Canvas.Cairo.h"

namespace FMX {

class TCanvasGdiPlus : public TCairoCanvas {
public:
    using TCairoCanvas::TCairoCanvas;
    static const Sys::TClassRecord& ClassRecord();
};

class TTextLayoutGDIPlus : public TPangoTextLayout {
public:
    using TPangoTextLayout::TPangoTextLayout;
    static const Sys::TClassRecord& ClassRecord();
};

} // namespace FMX
