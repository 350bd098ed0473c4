// The framework's text layout for the GPU canvas: the base that a GPU layout derives from, and the
// glyph record through which it measures and draws a character.
#pragma once

#include "FMX.Graphics.h"
#include "FMX.TextLayout.h"

#include <memory>

namespace FMX {

// One character of one font at one scale, as a layout keeps it: the glyph with its metrics, and the
// pixels to draw it from, either a bitmap of the record's own or a rectangle of a shared texture.
struct TCharRec {
    std::unique_ptr<TFontGlyph> Glyph;
    // Inside Bitmap, in its pixels; empty when there is nothing to draw.
    TRectF SrcRect;
    // The record's own bitmap (OwnBitmap) or a cache texture (BitmapInCache); null for none.
    TBitmap* Bitmap = nullptr;
    bool BitmapInCache = false;
    std::unique_ptr<TBitmap> OwnBitmap;
    // What the glyph was made with: a glyph made without a bitmap has none to show for it yet.
    TFontGlyphSettings Settings;
    // The inked pixels of the glyph's bitmap, in its own coordinates; empty when it has none.
    TRect InkBounds;
};

// The framework's keeper of glyph textures. An application may forbid adding glyphs to textures, for
// instance while it renders from several threads; glyphs then keep bitmaps of their own.
class TGlyphsManager {
public:
    static TGlyphsManager& Default();
    bool DisableGlyphPopulation = false;
};

// A GPU layout re-colours its glyphs when it draws, so a change of colour lays nothing out again.
class TGPUTextLayout : public TTextLayout {
public:
    // Abstract: the rendering slots are its subclass's.
    static const Sys::TClassRecord& ClassRecord();

    TGPUTextLayout(const Sys::TClassRecord& Class, TCanvas* ACanvas) : TTextLayout(Class, ACanvas) {}
};

} // namespace FMX
