/*
 * Lays out, measures, hit-tests, draws and outlines text through Pango and cairo for the
 * platform's text-layout slots. DoRenderLayout encodes the UTF-16 text as UTF-8 and keeps a
 * unit-to-byte map. It applies font, colour ranges, wrapping, trimming and alignment, then records
 * where the Pango origin sits inside the padded box. The other members need that render first:
 * before it they return 0, −1, or nothing. They convert between UTF-16 units and Pango byte
 * indices through the map and shift by padding and the stored offsets. All layouts share one Pango
 * font map, made on first use and released by FinalizeCanvasCairo.
 */
#include "FMX.Canvas.Cairo.h"

#include "FMX.Graphics.h"
#include "System.Character.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace FMX {

namespace {

// The font map of the platform's layouts, made at the first layout, released when the platform is
// unloaded.
constinit PangoFontMap* FontMapInstance = nullptr;

// Every layout's context is made from this single map until FinalizeCanvasCairo releases it.
PangoFontMap* FontMap() {
    if (!FontMapInstance) FontMapInstance = pango_cairo_font_map_new();
    return FontMapInstance;
}

// Pango measures in units of 1/PANGO_SCALE of a device unit.
float FromPango(int V) {
    return float(V) / PANGO_SCALE;
}

// Rounds to the nearest Pango unit: 1.5 becomes 1536.
int ToPango(float V) {
    return int(std::lround(double(V) * PANGO_SCALE));
}

// The cast is unchecked: the slot functions receive the layout as a TObject, and the object passed
// must be a TPangoTextLayout.
TPangoTextLayout& Self(Sys::TObject& Object) {
    return static_cast<TPangoTextLayout&>(Object);
}

} // namespace

// Owns one reference each to the context and the layout, both dropped in the destructor, along
// with the UTF-8 copy of the text and the unit-to-byte map built at each render.
struct TPangoTextLayout::TState {
    PangoContext* Context = nullptr;
    PangoLayout* Layout = nullptr;
    std::string Utf8;
    std::vector<int> ByteOfUnit; // UTF-16 index → byte index, one past the end included
    float OffsetX = 0;           // where Pango's origin stands in the layout's box
    float OffsetY = 0;

    ~TState() {
        if (Layout) g_object_unref(Layout);
        if (Context) g_object_unref(Context);
    }
    // Out-of-range units clamp: a negative unit maps to byte 0, and one past the end maps to the
    // text's byte length. The map must be non-empty, so this holds only after a render.
    int Byte(int32_t Unit) const {
        return ByteOfUnit[size_t(std::clamp<int32_t>(Unit, 0, int32_t(ByteOfUnit.size()) - 1))];
    }
    // The map never decreases, so a binary search finds the first unit whose byte is not below the
    // given byte.
    int32_t Unit(int Byte) const {
        return int32_t(std::lower_bound(ByteOfUnit.begin(), ByteOfUnit.end(), Byte) - ByteOfUnit.begin());
    }
    // The embedding level of the run that holds the byte.
    uint32_t Level(int Byte) const {
        uint32_t level = 0;
        PangoLayoutIter* iter = pango_layout_get_iter(Layout);
        do {
            const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
            if (run && Byte >= run->item->offset && Byte < run->item->offset + run->item->length) {
                level = run->item->analysis.level;
                break;
            }
        } while (pango_layout_iter_next_run(iter));
        pango_layout_iter_free(iter);
        return level;
    }
};

// Only the state is allocated here. The Pango objects are made at the first render.
TPangoTextLayout::TPangoTextLayout(const Sys::TClassRecord& Class, TCanvas* ACanvas)
    : TTextLayout(Class, ACanvas), F(std::make_unique<TState>()) {}

TPangoTextLayout::~TPangoTextLayout() = default;

bool TPangoTextLayout::HasLayout() const {
    return F->Layout != nullptr;
}

void TPangoTextLayout::DoRenderLayout(Sys::TObject& Object) {
    TPangoTextLayout& self = Self(Object);
    TState& s = *self.F;
    // Auto-direction is turned off so that the base direction comes from RightToLeft, not from the
    // text's first strong character.
    if (!s.Layout) {
        s.Context = pango_font_map_create_context(FontMap());
        s.Layout = pango_layout_new(s.Context);
        pango_layout_set_auto_dir(s.Layout, false);
    }
    const bool rightToLeft = self.RightToLeft();
    pango_context_set_base_dir(s.Context, rightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
    // Pango requires this call after the context changes, or the layout keeps its old direction.
    pango_layout_context_changed(s.Layout);

    const Sys::string& text = self.Text();
    s.Utf8.clear();
    // One extra entry maps the end position, so the text's length maps to the byte length of the
    // UTF-8.
    s.ByteOfUnit.assign(text.size() + 1, 0);
    for (size_t i = 0; i < text.size(); ++i) {
        s.ByteOfUnit[i] = int(s.Utf8.size());
        size_t units = 1;
        // units reports whether the code point took one UTF-16 unit or two.
        const Sys::UCS4Char c = Sys::CodePointAt(text, i, &units);
        Sys::string one = Sys::CodePointToString(c);
        // Each code point is encoded on its own. For "aé", the bytes are 1 + 2, and the map
        // becomes {0, 1, 3}.
        s.Utf8 += Sys::StringToUtf8(one);
        // The second unit of a surrogate pair is mapped to the byte just after the character.
        if (units == 2) s.ByteOfUnit[++i] = int(s.Utf8.size());
    }
    s.ByteOfUnit[text.size()] = int(s.Utf8.size());
    pango_layout_set_text(s.Layout, s.Utf8.data(), int(s.Utf8.size()));

    const TFont& font = self.Font();
    PangoFontDescription* description = pango_font_description_new();
    const std::string family = Sys::StringToUtf8(font.Family());
    pango_font_description_set_family(description, family.c_str());
    // The font size is given as an absolute size in device units, not in points.
    pango_font_description_set_absolute_size(description, double(font.Size()) * PANGO_SCALE);
    const TFontStyles styles = font.Style();
    pango_font_description_set_weight(description, styles.Contains(TFontStyle::fsBold) ? PANGO_WEIGHT_BOLD
                                                                                       : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, styles.Contains(TFontStyle::fsItalic) ? PANGO_STYLE_ITALIC
                                                                                        : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(s.Layout, description);
    pango_font_description_free(description);

    // Underline and strikeout keep the attribute default range, so they cover the whole text.
    PangoAttrList* attributes = pango_attr_list_new();
    if (styles.Contains(TFontStyle::fsUnderline))
        pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (styles.Contains(TFontStyle::fsStrikeOut))
        pango_attr_list_insert(attributes, pango_attr_strikethrough_new(true));
    for (size_t a = 0; a < self.GetAttributesCount(); ++a) {
        const TTextAttributedRange& range = self.GetAttribute(a);
        const int start = s.Byte(range.Range.Pos), end = s.Byte(range.Range.Pos + range.Range.Length);
        const TAlphaColor c = range.Attribute.Color;
        // Multiplying by 257 spreads 0 to 255 over 0 to 65535: 255 × 257 = 65535.
        PangoAttribute* colour = pango_attr_foreground_new(guint16(TAlphaColorRec::R(c) * 257),
                                                           guint16(TAlphaColorRec::G(c) * 257),
                                                           guint16(TAlphaColorRec::B(c) * 257));
        colour->start_index = guint(start);
        colour->end_index = guint(end);
        pango_attr_list_insert(attributes, colour);
    }
    pango_layout_set_attributes(s.Layout, attributes);
    // The layout keeps its own reference, so the local one is dropped here.
    pango_attr_list_unref(attributes);

    const TBounds& padding = self.Padding();
    // The box is the maximum size less the padding. It can come out negative, which is why the
    // width is clamped to 0 below.
    const float boxWidth = self.MaxSize().X - padding.Left - padding.Right;
    const float boxHeight = self.MaxSize().Y - padding.Top - padding.Bottom;
    const bool wrap = self.WordWrap(), trim = self.Trimming() != TTextTrimming::None;
    // A width of −1 turns off Pango's wrapping and ellipsizing. Trimming needs a width as much as
    // wrapping does.
    pango_layout_set_width(s.Layout, wrap || trim ? ToPango(std::max(boxWidth, 0.0f)) : -1);
    pango_layout_set_wrap(s.Layout, PANGO_WRAP_WORD_CHAR);
    // Ellipsizing applies only when trimming without wrapping. With wrapping on, the Trimming
    // setting adds no ellipsis.
    pango_layout_set_ellipsize(s.Layout, trim && !wrap ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
    const TTextAlign align = self.HorizontalAlign();
    const bool startLeft = !rightToLeft;
    // Leading means left in left-to-right text and right in right-to-left text, and Trailing the
    // reverse. For example, right-to-left with Leading gives (true == false), which is false, so
    // PANGO_ALIGN_RIGHT.
    const PangoAlignment alignment = align == TTextAlign::Center                   ? PANGO_ALIGN_CENTER
                                     : (align == TTextAlign::Leading) == startLeft ? PANGO_ALIGN_LEFT
                                                                                   : PANGO_ALIGN_RIGHT;
    pango_layout_set_alignment(s.Layout, alignment);
    // Justification applies only when lines wrap at a set width.
    pango_layout_set_justify(s.Layout, self.FJustified && wrap);

    PangoRectangle logical;
    pango_layout_get_extents(s.Layout, nullptr, &logical);
    const float width = FromPango(logical.width), height = FromPango(logical.height);
    // Without a width Pango aligns the lines among themselves; the whole text is placed in the box.
    s.OffsetX = 0;
    // For example, a box 100 wide with text 60 wide and centre alignment gives an offset of 20.
    if (!(wrap || trim)) {
        if (alignment == PANGO_ALIGN_CENTER)
            s.OffsetX = (boxWidth - width) / 2;
        else if (alignment == PANGO_ALIGN_RIGHT)
            s.OffsetX = boxWidth - width;
    }
    const TTextAlign valign = self.VerticalAlign();
    // Any vertical alignment other than Center or Trailing puts the text at the top of the box.
    s.OffsetY = valign == TTextAlign::Center     ? (boxHeight - height) / 2
                : valign == TTextAlign::Trailing ? boxHeight - height
                                                 : 0;

    // The depth is the highest bidi embedding level plus one. All left-to-right text gives 1, and
    // a layout with no runs gives 0.
    uint32_t depth = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(s.Layout);
    do {
        if (const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter))
            depth = std::max(depth, uint32_t(run->item->analysis.level) + 1);
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    self.FMetrics = {s.OffsetX + FromPango(logical.x),
                     s.OffsetY + FromPango(logical.y),
                     width,
                     width,
                     height,
                     boxWidth,
                     boxHeight,
                     depth,
                     uint32_t(pango_layout_get_line_count(s.Layout))};
    const TPointF origin = self.TopLeft();
    // In canvas coordinates: the layout's top-left, plus the padding, plus the logical box's
    // shifted origin.
    self.FTextRect = {origin.X + padding.Left + self.FMetrics.left,
                      origin.Y + padding.Top + self.FMetrics.top,
                      origin.X + padding.Left + self.FMetrics.left + width,
                      origin.Y + padding.Top + self.FMetrics.top + height};
}

// X and Y are relative to the padded box. The offsets are removed so the point is in Pango's own
// coordinates. Without a layout, the result is 0 and both flags are false.
uint32_t TPangoTextLayout::HitTestPoint(float X, float Y, bool& IsTrailingHit, bool& IsInside) const {
    IsTrailingHit = IsInside = false;
    if (!F->Layout) return 0;
    int index = 0, trailing = 0;
    IsInside = pango_layout_xy_to_index(F->Layout, ToPango(X - F->OffsetX), ToPango(Y - F->OffsetY), &index,
                                        &trailing);
    // Pango reports a hit in a character's trailing half as a nonzero trailing count.
    IsTrailingHit = trailing > 0;
    return uint32_t(F->Unit(index));
}

std::vector<TDWriteHitTestMetrics> TPangoTextLayout::HitTestTextRange(uint32_t Position, uint32_t Length,
                                                                      float OriginX, float OriginY) const {
    std::vector<TDWriteHitTestMetrics> result;
    if (!F->Layout) return result;
    const uint32_t units = uint32_t(F->ByteOfUnit.size() - 1);
    // Always yields at least one box, even when Length is 0, and never goes past the end of the
    // text.
    for (uint32_t p = Position; p < std::min(units, Position + std::max(Length, 1u)); ++p) {
        const int byte = F->Byte(int32_t(p));
        if (p > Position && byte == F->Byte(int32_t(p) - 1)) continue; // the low half of a pair
        PangoRectangle box;
        // A right-to-left character gives a negative width, so min and abs turn it into a left
        // edge and a positive width.
        pango_layout_index_to_pos(F->Layout, byte, &box);
        const float left = FromPango(std::min(box.x, box.x + box.width));
        TDWriteHitTestMetrics m;
        m.textPosition = p;
        // The length in units runs from p up to the unit that maps to the next byte.
        m.length = uint32_t(F->Unit(byte + 1) - int32_t(p));
        m.left = OriginX + F->OffsetX + left;
        m.top = OriginY + F->OffsetY + FromPango(box.y);
        m.width = FromPango(std::abs(box.width));
        m.height = FromPango(box.height);
        // Each character walks the runs again through Level.
        m.bidiLevel = F->Level(byte);
        m.isText = true;
        result.push_back(m);
    }
    return result;
}

void TPangoTextLayout::DoDrawLayout(Sys::TObject& Object, TCanvas* Canvas) {
    TPangoTextLayout& self = Self(Object);
    auto* canvas = dynamic_cast<TCairoCanvas*>(Canvas);
    TBitmap* bitmap = canvas ? canvas->Bitmap() : nullptr;
    // Only a TCairoCanvas whose bitmap has pixels is drawn on. Any other canvas is left untouched.
    if (!self.F->Layout || !bitmap || bitmap->IsEmpty()) return;
    TBitmapData data;
    bitmap->Map(TMapAccess::ReadWrite, data);
    // Premultiplied 0xAARRGGBB words: cairo's own pixel format.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(data.Data, CAIRO_FORMAT_ARGB32, data.Width,
                                                                   data.Height, data.Pitch);
    cairo_t* cr = cairo_create(surface);
    for (const TRect& r : canvas->ClipBoxes()) cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
    // The boxes are added as one path and clipped together. With no boxes, nothing is clipped.
    if (!canvas->ClipBoxes().empty()) cairo_clip(cr);
    const TMatrix m = canvas->DeviceMatrix();
    cairo_matrix_t matrix;
    // The canvas matrix is passed to cairo as its affine transform: M11, M12, M21, M22 and the
    // M31, M32 translation.
    cairo_matrix_init(&matrix, m.M11, m.M12, m.M21, m.M22, m.M31, m.M32);
    cairo_set_matrix(cr, &matrix);
    const TAlphaColor c = self.Color();
    cairo_set_source_rgba(cr, TAlphaColorRec::R(c) / 255.0, TAlphaColorRec::G(c) / 255.0,
                          TAlphaColorRec::B(c) / 255.0,
                          TAlphaColorRec::A(c) / 255.0 * std::clamp(self.Opacity(), 0.0f, 1.0f));
    // pango_cairo_show_layout draws with the layout's top-left at the current point, so the point
    // carries the padding and the offsets.
    cairo_move_to(cr, self.TopLeft().X + self.Padding().Left + self.F->OffsetX,
                  self.TopLeft().Y + self.Padding().Top + self.F->OffsetY);
    pango_cairo_show_layout(cr, self.F->Layout);
    cairo_destroy(cr);
    // The surface is flushed and destroyed before Unmap, so cairo is done with the memory before
    // the bitmap releases it.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    bitmap->Unmap(data);
}

// As measured by the last DoRenderLayout.
float TPangoTextLayout::GetTextHeight(Sys::TObject& Object) {
    return Self(Object).FMetrics.height;
}

float TPangoTextLayout::GetTextWidth(Sys::TObject& Object) {
    return Self(Object).FMetrics.width;
}

TRectF TPangoTextLayout::GetTextRect(Sys::TObject& Object) {
    return Self(Object).FTextRect;
}

// The canvas point is shifted into the padded box first. A trailing hit moves the result one unit
// on, so a caret goes after the character.
int32_t TPangoTextLayout::DoPositionAtPoint(Sys::TObject& Object, TPointF Point) {
    TPangoTextLayout& self = Self(Object);
    bool trailing = false, inside = false;
    const uint32_t position =
        self.HitTestPoint(Point.X - self.TopLeft().X - self.Padding().Left,
                          Point.Y - self.TopLeft().Y - self.Padding().Top, trailing, inside);
    // Without a layout, HitTestPoint returns 0, and this slot turns that into −1.
    if (!self.F->Layout) return -1;
    return int32_t(position) + (trailing ? 1 : 0);
}

std::vector<TRectF> TPangoTextLayout::DoRegionForRange(Sys::TObject& Object, TTextRange Range) {
    TPangoTextLayout& self = Self(Object);
    TState& s = *self.F;
    std::vector<TRectF> rects;
    // A negative position or length gives no rectangles, as does a layout that has not been
    // rendered.
    if (!s.Layout || Range.Pos < 0 || Range.Length < 0) return rects;
    const int first = s.Byte(Range.Pos), last = s.Byte(Range.Pos + Range.Length);
    const float x0 = self.TopLeft().X + self.Padding().Left + s.OffsetX;
    const float y0 = self.TopLeft().Y + self.Padding().Top + s.OffsetY;
    PangoLayoutIter* iter = pango_layout_get_iter(s.Layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        int* ranges = nullptr;
        int count = 0;
        // max keeps the end byte from falling below the start byte. Pango fills ranges with start
        // and end pairs in Pango units, and the array is freed with g_free.
        pango_layout_line_get_x_ranges(line, first, std::max(first, last), &ranges, &count);
        for (int i = 0; i < count; ++i)
            rects.push_back({x0 + FromPango(ranges[2 * i]), y0 + FromPango(logical.y),
                             x0 + FromPango(ranges[2 * i + 1]), y0 + FromPango(logical.y + logical.height)});
        g_free(ranges);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return rects;
}

void TPangoTextLayout::ConvertToPath(Sys::TObject& Object, TPathData& Path) {
    TPangoTextLayout& self = Self(Object);
    if (!self.F->Layout) return;
    // A recording surface with no extents is unbounded, so glyphs outside any area still give
    // paths. Alpha content is enough because only the outlines are used.
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo_t* cr = cairo_create(surface);
    cairo_move_to(cr, self.TopLeft().X + self.Padding().Left + self.F->OffsetX,
                  self.TopLeft().Y + self.Padding().Top + self.F->OffsetY);
    // Adds the glyph outlines to the current path, starting at the point set by move_to.
    pango_cairo_layout_path(cr, self.F->Layout);
    cairo_path_t* path = cairo_copy_path(cr);
    // Each cairo path element is a header followed by its points, and header.length counts both.
    // So a move has one point at d[1], and a curve has three points at d[1] to d[3].
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* d = &path->data[i];
        const auto point = [d](int k) { return TPointF{float(d[k].point.x), float(d[k].point.y)}; };
        switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO: Path.MoveTo(point(1)); break;
        case CAIRO_PATH_LINE_TO: Path.LineTo(point(1)); break;
        case CAIRO_PATH_CURVE_TO: Path.CurveTo(point(1), point(2), point(3)); break;
        case CAIRO_PATH_CLOSE_PATH: Path.ClosePath(); break;
        }
    }
    cairo_path_destroy(path);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Copies the base layout's record and gives it this class's name, unit, parent and size. The
// factory makes layouts with no canvas, and SetLayoutSlots installs this class's slot functions.
Sys::TClassRecord TPangoTextLayout::Record(const char* Name, const char* UnitName, uint32_t InstanceSize) {
    Sys::TClassRecord r = TTextLayout::ClassRecord();
    r.ClassName = Name;
    r.UnitName = UnitName;
    r.Parent = &TTextLayout::ClassRecord();
    r.InstanceSize = InstanceSize;
    r.Factory = [](const Sys::TClassRecord& Class) -> std::unique_ptr<Sys::TObject> {
        return std::make_unique<TPangoTextLayout>(Class, nullptr);
    };
    SetLayoutSlots<TPangoTextLayout>(r);
    return r;
}

void FinalizeCanvasCairo() {
    if (!FontMapInstance) return;
    // Pango's caches go with the last font map. Fontconfig's default configuration stays: Pango may
    // still hold it from the thread it loads it on, and fontconfig aborts when it is finished while held.
    g_object_unref(FontMapInstance);
    // Cleared so that a later layout makes a new font map through FontMap().
    FontMapInstance = nullptr;
}

} // namespace FMX
