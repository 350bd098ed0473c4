#include "FMX.Canvas.h"

#include "FMX.Canvas.D2D.h"
#include "FMX.Canvas.GDIP.h"
#include "FMX.TextLayout.GPU.h"
#include "FMX.TextLayoutManager.h"

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <cmath>
#include <cstdlib>
#include <string>

namespace FMX {

// ---- Matrix

TMatrix TMatrix::operator*(const TMatrix& O) const {
    return {M11 * O.M11 + M12 * O.M21, M11 * O.M12 + M12 * O.M22,         M21 * O.M11 + M22 * O.M21,
            M21 * O.M12 + M22 * O.M22, M31 * O.M11 + M32 * O.M21 + O.M31, M31 * O.M12 + M32 * O.M22 + O.M32};
}

TMatrix TMatrix::Inverse() const {
    const float det = Determinant();
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const float i11 = M22 / det, i12 = -M12 / det, i21 = -M21 / det, i22 = M11 / det;
    return {i11, i12, i21, i22, -(M31 * i11 + M32 * i21), -(M31 * i12 + M32 * i22)};
}

namespace {

// ---- Pixels

// A premultiplied colour in floats of 0 to 255, for blending without losing precision.
struct TPixelF {
    float A = 0, R = 0, G = 0, B = 0;
};

TPixelF ToPixelF(TAlphaColor C) {
    return {float(TAlphaColorRec::A(C)), float(TAlphaColorRec::R(C)), float(TAlphaColorRec::G(C)),
            float(TAlphaColorRec::B(C))};
}

// Rounds half away from zero into 0 to 255, as lround and a clamp would, without their cost; NaN is 0.
uint8_t ToByte(float V) {
    return V > 0 ? static_cast<uint8_t>(std::min(V, 255.0f) + 0.5f) : 0;
}

// Premultiplied source over premultiplied destination.
inline void BlendOver(TAlphaColor& Dst, const TPixelF& Src) {
    // An opaque source keeps nothing of what is under it (most of a glyph's inside).
    if (Src.A >= 255) {
        Dst = TAlphaColorRec::Make(ToByte(Src.A), ToByte(Src.R), ToByte(Src.G), ToByte(Src.B));
        return;
    }
    if (Src.A <= 0 && Src.R <= 0 && Src.G <= 0 && Src.B <= 0) return;
    const TPixelF d = ToPixelF(Dst);
    const float keep = 1 - Src.A / 255;
    Dst = TAlphaColorRec::Make(ToByte(Src.A + d.A * keep), ToByte(Src.R + d.R * keep),
                               ToByte(Src.G + d.G * keep), ToByte(Src.B + d.B * keep));
}

TPixelF Scaled(const TPixelF& P, float F) {
    return {P.A * F, P.R * F, P.G * F, P.B * F};
}

float ClampOpacity(float Opacity) {
    return std::isnan(Opacity) ? 0 : std::clamp(Opacity, 0.0f, 1.0f);
}

// The device pixels, clipped to the bitmap, that can hold a point of R under M.
TRect DeviceBounds(const TMatrix& M, const TRectF& R, int Width, int Height) {
    const TPointF corners[] = {M.Transform({R.Left, R.Top}), M.Transform({R.Right, R.Top}),
                               M.Transform({R.Left, R.Bottom}), M.Transform({R.Right, R.Bottom})};
    float left = corners[0].X, right = corners[0].X, top = corners[0].Y, bottom = corners[0].Y;
    for (const TPointF& c : corners) {
        left = std::min(left, c.X);
        right = std::max(right, c.X);
        top = std::min(top, c.Y);
        bottom = std::max(bottom, c.Y);
    }
    const auto clip = [](float V, int Limit) {
        return std::isnan(V) ? 0 : int(std::clamp(V, 0.0f, float(Limit)));
    };
    return {clip(std::floor(left), Width), clip(std::floor(top), Height), clip(std::ceil(right), Width),
            clip(std::ceil(bottom), Height)};
}

TRect Intersect(const TRect& A, const TRect& B) {
    return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
            std::min(A.Bottom, B.Bottom)};
}

// The device pixels of Box that the clip lets through: Box itself without a clip, or its part inside
// the one clip rectangle; with several rectangles, Box and a test per pixel.
struct TClipped {
    TRect Box;
    const std::vector<TRect>* Rects = nullptr; // tested per pixel when set

    TClipped(const TRect& ABox, const std::vector<TRect>& Clip) : Box(ABox) {
        if (Clip.size() == 1)
            Box = Intersect(Box, Clip.front());
        else if (Clip.size() > 1)
            Rects = &Clip;
    }
    bool Contains(int X, int Y) const {
        if (!Rects) return true;
        for (const TRect& r : *Rects)
            if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) return true;
        return false;
    }
};

// Calls Visit(pixel, point in canvas units) for every device pixel of the target inside the clip
// whose centre lies in R (right and bottom edges excluded) under the canvas's device matrix.
template <typename F>
void ForEachPixelIn(TBitmap& Target, const TMatrix& Device, const std::vector<TRect>& Clip, const TRectF& R,
                    F Visit) {
    if (R.IsEmpty() || Target.IsEmpty() || Device.Determinant() == 0) return;
    const TMatrix inverse = Device.Inverse();
    const TClipped area(DeviceBounds(Device, R, Target.Width(), Target.Height()), Clip);
    const TRect& box = area.Box;
    if (box.IsEmpty()) return;
    TBitmapData data;
    Target.Map(TMapAccess::ReadWrite, data);
    // Without rotation or shear a row's points share their y, and x grows with the pixel: a row's run
    // inside R is found by bisection with the same test, so that the same pixels are visited.
    const bool axisAligned = inverse.M12 == 0 && inverse.M21 == 0 && inverse.M11 > 0;
    const auto firstAtOrRight = [&](float Edge, int Y) {
        int lo = box.Left, hi = box.Right;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (inverse.Transform({mid + 0.5f, Y + 0.5f}).X >= Edge)
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
    for (int y = box.Top; y < box.Bottom; ++y) {
        TAlphaColor* row = data.GetScanline(y);
        if (axisAligned) {
            const float py = inverse.Transform({box.Left + 0.5f, y + 0.5f}).Y;
            if (!(py >= R.Top && py < R.Bottom)) continue;
            const int from = firstAtOrRight(R.Left, y), to = firstAtOrRight(R.Right, y);
            // One clip rectangle is already in the box: the row's loop has no test, and a visitor
            // that ignores the point (a fill) becomes a plain store the compiler can widen.
            if (!area.Rects) {
                for (int x = from; x < to; ++x) Visit(row[x], inverse.Transform({x + 0.5f, y + 0.5f}));
                continue;
            }
            for (int x = from; x < to; ++x)
                if (area.Contains(x, y)) Visit(row[x], inverse.Transform({x + 0.5f, y + 0.5f}));
            continue;
        }
        for (int x = box.Left; x < box.Right; ++x) {
            const TPointF p = inverse.Transform({x + 0.5f, y + 0.5f});
            if (p.X >= R.Left && p.X < R.Right && p.Y >= R.Top && p.Y < R.Bottom && area.Contains(x, y))
                Visit(row[x], p);
        }
    }
    Target.Unmap(data);
}

bool IsWhole(float V) {
    return std::fabs(V - std::nearbyint(V)) < 1e-3f;
}

TCanvas& AsCanvas(Sys::TObject& Self) {
    return static_cast<TCanvas&>(Self);
}

} // namespace

// A glyph's pixels are white coverage (A = R = G = B): the blend of each of the 256 coverages with a
// modulate factor is worked out once and kept while the factor stays, giving the same bytes BlendOver
// gives.
struct TCoverageBlend {
    TPixelF Factor{-1, -1, -1, -1};
    // The modulated source of each coverage in the bytes' order in memory (B, G, R, A), so that SSE2
    // can take the four channels at once.
    alignas(16) float Src[256][4];
    float Keep[256];
    TAlphaColor Opaque[256];
    uint8_t Kind[256]; // 0: blend; 1: opaque, written; 2: nothing to add

    // Blends a coverage texel into Dst; false for a texel that is not one.
    bool Blend(TAlphaColor& Dst, TAlphaColor Texel) const {
        const uint32_t a = Texel >> 24;
        if (Texel != a * 0x01010101u) return false;
        switch (Kind[a]) {
        case 1: Dst = Opaque[a]; return true;
        case 2: return true;
        default: break;
        }
#ifdef __SSE2__
        // The same operations as below on each channel, so the same bytes: max with 0 and min with 255
        // stand for ToByte's test and clamp, truncation after adding a half for its rounding.
        const __m128i zero = _mm_setzero_si128();
        const __m128i bytes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(Dst)), zero), zero);
        __m128 v = _mm_add_ps(_mm_load_ps(Src[a]), _mm_mul_ps(_mm_cvtepi32_ps(bytes), _mm_set1_ps(Keep[a])));
        v = _mm_add_ps(_mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f));
        const __m128i words = _mm_packs_epi32(_mm_cvttps_epi32(v), zero);
        Dst = TAlphaColor(_mm_cvtsi128_si32(_mm_packus_epi16(words, zero)));
#else
        const TPixelF d = ToPixelF(Dst);
        const float* src = Src[a];
        const float keep = Keep[a];
        Dst = TAlphaColorRec::Make(ToByte(src[3] + d.A * keep), ToByte(src[2] + d.R * keep),
                                   ToByte(src[1] + d.G * keep), ToByte(src[0] + d.B * keep));
#endif
        return true;
    }
};

// Text is drawn in few colours, one glyph after another: the table is remade only when the colour or
// opacity changes.
const TCoverageBlend& CoverageBlend(std::shared_ptr<TCoverageBlend>& Table, const TPixelF& Factor) {
    if (!Table) Table = std::make_shared<TCoverageBlend>();
    TCoverageBlend& table = *Table;
    const TPixelF& f = table.Factor;
    if (f.A == Factor.A && f.R == Factor.R && f.G == Factor.G && f.B == Factor.B) return table;
    table.Factor = Factor;
    for (int a = 0; a < 256; ++a) {
        const float s = float(a);
        const TPixelF src{s * Factor.A, s * Factor.R, s * Factor.G, s * Factor.B};
        table.Src[a][0] = src.B;
        table.Src[a][1] = src.G;
        table.Src[a][2] = src.R;
        table.Src[a][3] = src.A;
        table.Keep[a] = 1 - src.A / 255;
        table.Kind[a] = src.A >= 255 ? 1 : (src.A <= 0 && src.R <= 0 && src.G <= 0 && src.B <= 0) ? 2 : 0;
        table.Opaque[a] = TAlphaColorRec::Make(ToByte(src.A), ToByte(src.R), ToByte(src.G), ToByte(src.B));
    }
    return table;
}

// ---- Canvas

std::unique_ptr<TCanvas> TCanvas::CreateFromBitmap(const Sys::TClassRecord& Class, TBitmap& Target,
                                                   float Scale) {
    if (!Class.InheritsFrom(ClassRecord()))
        throw Sys::EArgumentException("Class " + Class.ClassName + " is not a canvas class");
    if (!(Scale > 0) || !std::isfinite(Scale))
        throw Sys::EArgumentException(std::string("Canvas scale must be positive"));
    auto object = Class.Create();
    auto* canvas = dynamic_cast<TCanvas*>(object.get());
    if (!canvas) throw Sys::EArgumentException("Class " + Class.ClassName + " does not build a canvas");
    object.release();
    canvas->FBitmap = &Target;
    canvas->FScale = Scale;
    return std::unique_ptr<TCanvas>(canvas);
}

bool TCanvas::BeginScene(const TClipRects* ClipRects, uintptr_t ContextHandle) {
    if (FBeginSceneCount == 0) {
        if (!Dispatch(DoBeginSceneSlot, ClipRects, ContextHandle)) return false;
        // The scene draws inside its clip rectangles, taken in canvas units as the scene begins.
        FClip.clear();
        if (ClipRects && FBitmap) {
            for (const TRectF& r : *ClipRects) {
                const TRect box = DeviceBounds(DeviceMatrix(), r, FBitmap->Width(), FBitmap->Height());
                // An empty rectangle lets nothing through, which an empty list would not say.
                FClip.push_back(box.IsEmpty() ? TRect{} : box);
            }
        }
    }
    ++FBeginSceneCount;
    return true;
}

void TCanvas::EndScene() {
    if (FBeginSceneCount == 0) return;
    if (--FBeginSceneCount == 0) {
        FClip.clear();
        Dispatch(DoEndSceneSlot);
    }
}

void TCanvas::FillEllipse(const TRectF& R, float Opacity) {
    if (R.IsEmpty()) return;
    const float rx = R.Width() / 2, ry = R.Height() / 2, cx = R.Left + rx, cy = R.Top + ry;
    // Rows as thin as a device pixel, each as wide as the ellipse at its middle.
    const float step = 1 / std::max(FScale, 1e-3f);
    for (float top = R.Top; top < R.Bottom; top += step) {
        const float bottom = std::min(R.Bottom, top + step);
        const float dy = ((top + bottom) / 2 - cy) / ry;
        if (dy * dy >= 1) continue;
        const float half = rx * std::sqrt(1 - dy * dy);
        FillRect({cx - half, top, cx + half, bottom}, Opacity);
    }
}

void TCanvas::IntersectClipRect(const TRectF& R) {
    const TRect box = DeviceBounds(DeviceMatrix(), R, Width(), Height());
    std::vector<TRect> clip;
    if (FClip.empty())
        clip.push_back(box);
    else
        for (const TRect& r : FClip)
            if (const TRect both = Intersect(r, box); !both.IsEmpty()) clip.push_back(both);
    // An empty rectangle lets nothing through, which an empty list would not say.
    if (clip.empty() || clip.front().IsEmpty()) clip = {TRect{}};
    FClip = std::move(clip);
}

bool TCanvas::IsClippedOut(const TRectF& R) const {
    if (!FBitmap) return true;
    const TRect box = DeviceBounds(DeviceMatrix(), R, Width(), Height());
    if (box.IsEmpty()) return true;
    if (FClip.empty()) return false;
    return std::none_of(FClip.begin(), FClip.end(),
                        [&](const TRect& C) { return !Intersect(C, box).IsEmpty(); });
}

void TCanvas::RestoreState(const TCanvasSaveState& State) {
    SetMatrix(State.Matrix);
    FFill = State.Fill;
    FStroke = State.Stroke;
    FClip = State.Clip;
}

float TCanvas::AlignToPixelHorizontally(float Value) const {
    return std::nearbyint(Value * FScale) / FScale;
}

TPointF TCanvas::AlignToPixel(TPointF P) const {
    return {AlignToPixelHorizontally(P.X), AlignToPixelVertically(P.Y)};
}

TRectF TCanvas::AlignToPixel(const TRectF& R) const {
    return {AlignToPixelHorizontally(R.Left), AlignToPixelVertically(R.Top),
            AlignToPixelHorizontally(R.Right), AlignToPixelVertically(R.Bottom)};
}

void TCanvas::DoClear(Sys::TObject& Self, TAlphaColor Color) {
    TBitmap* target = AsCanvas(Self).FBitmap;
    if (target && !target->IsEmpty()) target->Clear(Color);
}

void TCanvas::DoClearRect(Sys::TObject& Self, const TRectF& R, TAlphaColor Color) {
    TCanvas& canvas = AsCanvas(Self);
    if (!canvas.FBitmap) return;
    const TAlphaColor premultiplied = PremultiplyAlpha(Color);
    ForEachPixelIn(*canvas.FBitmap, canvas.DeviceMatrix(), canvas.FClip, R,
                   [&](TAlphaColor& Pixel, TPointF) { Pixel = premultiplied; });
}

void TCanvas::DoSetMatrix(Sys::TObject& Self, const TMatrix& M) {
    AsCanvas(Self).FMatrix = M;
}

void TCanvas::DoFillRect(Sys::TObject& Self, const TRectF& R, float Opacity, const TBrush& Brush) {
    TCanvas& canvas = AsCanvas(Self);
    if (!canvas.FBitmap) return;
    const float opacity = ClampOpacity(Opacity);
    const TAlphaColor premultiplied = PremultiplyAlpha(Brush.Color);
    // An opaque colour covers what is there: written, not blended (the blend would give the same).
    if (opacity == 1 && TAlphaColorRec::A(premultiplied) == 255) {
        ForEachPixelIn(*canvas.FBitmap, canvas.DeviceMatrix(), canvas.FClip, R,
                       [&](TAlphaColor& Pixel, TPointF) { Pixel = premultiplied; });
        return;
    }
    const TPixelF color = Scaled(ToPixelF(premultiplied), opacity);
    ForEachPixelIn(*canvas.FBitmap, canvas.DeviceMatrix(), canvas.FClip, R,
                   [&](TAlphaColor& Pixel, TPointF) { BlendOver(Pixel, color); });
}

void TCanvas::DoDrawRect(Sys::TObject& Self, const TRectF& R, float Opacity, const TStrokeBrush& Brush) {
    TCanvas& canvas = AsCanvas(Self);
    // The outline is centred on the edges; each side runs half a stroke past its corners so that the
    // corners are filled once.
    const float h = Brush.Thickness / 2;
    canvas.DrawLine({R.Left - h, R.Top}, {R.Right + h, R.Top}, Opacity, Brush);
    canvas.DrawLine({R.Left - h, R.Bottom}, {R.Right + h, R.Bottom}, Opacity, Brush);
    canvas.DrawLine({R.Left, R.Top + h}, {R.Left, R.Bottom - h}, Opacity, Brush);
    canvas.DrawLine({R.Right, R.Top + h}, {R.Right, R.Bottom - h}, Opacity, Brush);
}

void TCanvas::DoDrawBitmap(Sys::TObject& Self, const TBitmap& Source, const TRectF& SrcRect,
                           const TRectF& DstRect, float Opacity, bool HighSpeed) {
    AsCanvas(Self).DrawBitmapModulated(Source, SrcRect, DstRect, Opacity, HighSpeed, TAlphaColors::White);
}

void TCanvas::DrawBitmapModulated(const TBitmap& Source, const TRectF& SrcRect, const TRectF& DstRect,
                                  float Opacity, bool HighSpeed, TAlphaColor Modulate) {
    if (!FBitmap || Source.IsEmpty() || SrcRect.IsEmpty() || DstRect.IsEmpty()) return;
    // The source rectangle's pixels that exist; samples never leave them, so that neighbours in a
    // shared texture do not bleed into the drawn rectangle.
    const int sx0 = std::max(0, int(std::floor(SrcRect.Left)));
    const int sy0 = std::max(0, int(std::floor(SrcRect.Top)));
    const int sx1 = std::min(Source.Width(), int(std::ceil(SrcRect.Right))) - 1;
    const int sy1 = std::min(Source.Height(), int(std::ceil(SrcRect.Bottom))) - 1;
    if (sx1 < sx0 || sy1 < sy0) return;

    // Drawing a bitmap into itself reads from a copy, so that written pixels are not read again.
    TBitmap copy;
    const TBitmap* source = &Source;
    if (&Source == FBitmap) {
        copy.SetSize(Source.Width(), Source.Height());
        TBitmapData data;
        copy.Map(TMapAccess::Write, data);
        for (int y = 0; y < Source.Height(); ++y)
            for (int x = 0; x < Source.Width(); ++x) data.SetPixel(x, y, Source.Pixel(x, y));
        copy.Unmap(data);
        source = &copy;
    }

    const TPixelF m = ToPixelF(Modulate);
    const float opacity = ClampOpacity(Opacity);
    // Premultiplied modulate colour, scaled to factors, with the opacity folded in.
    const TPixelF factor{m.A / 255 * opacity, m.R * m.A / 65025 * opacity, m.G * m.A / 65025 * opacity,
                         m.B * m.A / 65025 * opacity};
    const auto blend = [&factor](TAlphaColor& Pixel, const TPixelF& S) {
        BlendOver(Pixel, {S.A * factor.A, S.R * factor.R, S.G * factor.G, S.B * factor.B});
    };

    // Source pixels that land one to one on whole device pixels (text drawn at its scale, snapped to
    // the grid) are copied without sampling; sampling would give the same colours.
    const TMatrix device = DeviceMatrix();
    const TPointF d0 = device.Transform({DstRect.Left, DstRect.Top});
    const TPointF d1 = device.Transform({DstRect.Right, DstRect.Bottom});
    if (device.M12 == 0 && device.M21 == 0 && IsWhole(d0.X) && IsWhole(d0.Y) && IsWhole(SrcRect.Left) &&
        IsWhole(SrcRect.Top) && std::fabs(d1.X - d0.X - SrcRect.Width()) < 1e-3f &&
        std::fabs(d1.Y - d0.Y - SrcRect.Height()) < 1e-3f) {
        const int dx = int(std::nearbyint(d0.X)), dy = int(std::nearbyint(d0.Y));
        const int sx = int(std::nearbyint(SrcRect.Left)), sy = int(std::nearbyint(SrcRect.Top));
        const TRect whole{std::max({0, dx, dx + sx0 - sx}), std::max({0, dy, dy + sy0 - sy}),
                          std::min({FBitmap->Width(), int(std::nearbyint(d1.X)), dx + sx1 - sx + 1}),
                          std::min({FBitmap->Height(), int(std::nearbyint(d1.Y)), dy + sy1 - sy + 1})};
        const TClipped area(whole, FClip);
        if (area.Box.IsEmpty()) return;
        const TCoverageBlend& coverage = CoverageBlend(FCoverage, factor);
        TBitmapData data;
        FBitmap->Map(TMapAccess::ReadWrite, data);
        for (int y = area.Box.Top; y < area.Box.Bottom; ++y) {
            TAlphaColor* row = data.GetScanline(y);
            for (int x = area.Box.Left; x < area.Box.Right; ++x) {
                const TAlphaColor texel = source->Pixel(x - dx + sx, y - dy + sy);
                if (texel == 0 || (area.Rects && !area.Contains(x, y))) continue;
                if (!coverage.Blend(row[x], texel)) blend(row[x], ToPixelF(texel));
            }
        }
        FBitmap->Unmap(data);
        return;
    }
    const float kx = SrcRect.Width() / DstRect.Width();
    const float ky = SrcRect.Height() / DstRect.Height();
    const auto texel = [&](int X, int Y) {
        return ToPixelF(source->Pixel(std::clamp(X, sx0, sx1), std::clamp(Y, sy0, sy1)));
    };

    ForEachPixelIn(*FBitmap, device, FClip, DstRect, [&](TAlphaColor& Pixel, TPointF P) {
        const float u = SrcRect.Left + (P.X - DstRect.Left) * kx;
        const float v = SrcRect.Top + (P.Y - DstRect.Top) * ky;
        TPixelF s;
        if (HighSpeed) {
            s = texel(int(std::floor(u)), int(std::floor(v)));
        } else {
            const float fu = u - 0.5f, fv = v - 0.5f;
            const int x0 = int(std::floor(fu)), y0 = int(std::floor(fv));
            const float tx = fu - x0, ty = fv - y0;
            const TPixelF p00 = texel(x0, y0), p10 = texel(x0 + 1, y0), p01 = texel(x0, y0 + 1),
                          p11 = texel(x0 + 1, y0 + 1);
            const auto mix = [&](float A, float B, float C, float D) {
                return (A * (1 - tx) + B * tx) * (1 - ty) + (C * (1 - tx) + D * tx) * ty;
            };
            s = {mix(p00.A, p10.A, p01.A, p11.A), mix(p00.R, p10.R, p01.R, p11.R),
                 mix(p00.G, p10.G, p01.G, p11.G), mix(p00.B, p10.B, p01.B, p11.B)};
        }
        blend(Pixel, s);
    });
}

void TCanvas::DoDrawLine(Sys::TObject& Self, const TPointF& From, const TPointF& To, float Opacity,
                         const TStrokeBrush& Brush) {
    TCanvas& canvas = AsCanvas(Self);
    TBitmap* target = canvas.FBitmap;
    if (!target || target->IsEmpty() || !(Brush.Thickness > 0)) return;
    const TMatrix device = canvas.DeviceMatrix();
    const TPointF a = device.Transform(From), b = device.Transform(To);
    const float dx = b.X - a.X, dy = b.Y - a.Y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0) || !std::isfinite(length)) return;
    // The stroke widens with the transformation's average scale.
    const float half = Brush.Thickness * std::sqrt(std::fabs(device.Determinant())) / 2;
    const float ux = dx / length, uy = dy / length;
    const TPixelF color = Scaled(ToPixelF(PremultiplyAlpha(Brush.Color)), ClampOpacity(Opacity));
    // The drawn part of each period of the dash pattern, both in device pixels along the line.
    const float dash = Brush.Dash == TStrokeDash::Dash ? 6 * half : 2 * half;
    const float period = dash + 2 * half;
    const auto drawn = [&](float Along) {
        return Brush.Dash == TStrokeDash::Solid || std::fmod(std::max(Along, 0.0f), period) < dash;
    };

    const TRectF reach{std::min(a.X, b.X) - half - 1, std::min(a.Y, b.Y) - half - 1,
                       std::max(a.X, b.X) + half + 1, std::max(a.Y, b.Y) + half + 1};
    const TClipped area(DeviceBounds(TMatrix::Identity(), reach, target->Width(), target->Height()),
                        canvas.FClip);
    const TRect& box = area.Box;
    if (box.IsEmpty()) return;
    TBitmapData data;
    target->Map(TMapAccess::ReadWrite, data);
    for (int y = box.Top; y < box.Bottom; ++y)
        for (int x = box.Left; x < box.Right; ++x) {
            if (!area.Contains(x, y)) continue;
            // Coverage of the pixel, approximated from its centre's distances to the stroke's sides
            // and flat ends.
            const float px = x + 0.5f - a.X, py = y + 0.5f - a.Y;
            const float along = px * ux + py * uy;
            const float across = std::fabs(px * uy - py * ux);
            const float sides = std::clamp(half + 0.5f - across, 0.0f, 1.0f);
            const float ends = std::clamp(std::min(along, length - along) + 0.5f, 0.0f, 1.0f);
            const float coverage = std::min(sides, 2 * half) * ends;
            if (coverage > 0 && drawn(along)) BlendOver(data.GetScanline(y)[x], Scaled(color, coverage));
        }
    target->Unmap(data);
}

bool TCanvas::DoBeginScene(Sys::TObject& Self, const TClipRects*, uintptr_t) {
    const TBitmap* target = AsCanvas(Self).FBitmap;
    return target && !target->IsEmpty();
}

void TCanvas::DoEndScene(Sys::TObject&) {}

namespace {

std::unique_ptr<Sys::TObject> NewCanvas(const Sys::TClassRecord& Class) {
    return std::make_unique<TCanvas>(Class);
}
std::unique_ptr<Sys::TObject> NewCanvasGpu(const Sys::TClassRecord& Class) {
    return std::make_unique<TCanvasGpu>(Class);
}

// A class derived from Parent: its record with the parent's slots, to be changed where it overrides.
Sys::TClassRecord DerivedRecord(const Sys::TClassRecord& Parent, const char* Name, uint32_t InstanceSize) {
    Sys::TClassRecord r = Parent;
    r.ClassName = Name;
    r.Parent = &Parent;
    r.InstanceSize = InstanceSize;
    return r;
}

} // namespace

const Sys::TClassRecord& TCanvas::ClassRecord() {
    static const Sys::TClassRecord record = [] {
        Sys::TClassRecord r{"TCanvas", "FMX.Canvas", nullptr, sizeof(TCanvas), NewCanvas, nullptr, {}, {}};
        r.SetSlot(DoClearSlot, DoClear);
        r.SetSlot(DoClearRectSlot, DoClearRect);
        r.SetSlot(DoSetMatrixSlot, DoSetMatrix);
        r.SetSlot(DoFillRectSlot, DoFillRect);
        r.SetSlot(DoDrawRectSlot, DoDrawRect);
        r.SetSlot(DoDrawBitmapSlot, DoDrawBitmap);
        r.SetSlot(DoDrawLineSlot, DoDrawLine);
        r.SetSlot(DoBeginSceneSlot, DoBeginScene);
        r.SetSlot(DoEndSceneSlot, DoEndScene);
        return r;
    }();
    return record;
}

// ---- GPU canvas

void TCustomCanvasGpu::DoDrawBitmap(Sys::TObject& Self, const TBitmap& Source, const TRectF& SrcRect,
                                    const TRectF& DstRect, float Opacity, bool HighSpeed) {
    auto& canvas = static_cast<TCustomCanvasGpu&>(Self);
    canvas.DrawBitmapModulated(Source, SrcRect, DstRect, Opacity, HighSpeed, canvas.FModulateColor);
}

const Sys::TClassRecord& TCustomCanvasGpu::ClassRecord() {
    static const Sys::TClassRecord record = [] {
        Sys::TClassRecord r =
            DerivedRecord(TCanvas::ClassRecord(), "TCustomCanvasGpu", sizeof(TCustomCanvasGpu));
        r.Factory = NewCanvasGpu;
        r.SetSlot(DoDrawBitmapSlot, DoDrawBitmap);
        return r;
    }();
    return record;
}

const Sys::TClassRecord& TCanvasGpu::ClassRecord() {
    static const Sys::TClassRecord record =
        DerivedRecord(TCustomCanvasGpu::ClassRecord(), "TCanvasGpu", sizeof(TCanvasGpu));
    return record;
}

static_assert(TCanvas::DoEndSceneSlot.Index == 8 && TCanvas::SlotCount == 9,
              "the library replaces the scene slots by these indexes");

// ---- Canvas manager

namespace {

struct TCanvasRegistry {
    std::vector<TCanvasManager::TCanvasClassRec> List;
    bool SoftwareCanvas = false;
};

TCanvasRegistry& Registry() {
    static TCanvasRegistry registry;
    return registry;
}

const Sys::TClassRecord* FindCanvas(bool Printer) {
    const auto& list = Registry().List;
    for (const auto& rec : list)
        if (rec.PrinterCanvas == Printer && rec.Default) return rec.CanvasClass;
    for (const auto& rec : list)
        if (rec.PrinterCanvas == Printer) return rec.CanvasClass;
    return nullptr;
}

} // namespace

void TCanvasManager::RegisterCanvas(const Sys::TClassRecord& CanvasClass, bool Default, bool PrinterCanvas) {
    auto& list = Registry().List;
    for (const auto& rec : list)
        if (rec.CanvasClass == &CanvasClass && rec.Default == Default && rec.PrinterCanvas == PrinterCanvas)
            return;
    list.push_back({&CanvasClass, Default, PrinterCanvas});
}

const Sys::TClassRecord* TCanvasManager::GetDefaultCanvas() {
    if (const Sys::TClassRecord* found = FindCanvas(false)) return found;
    return Registry().SoftwareCanvas ? &TCanvas::ClassRecord() : nullptr;
}

const Sys::TClassRecord* TCanvasManager::GetDefaultPrinterCanvas() {
    return FindCanvas(true);
}

void TCanvasManager::UnInitialize() {
    Registry().List.clear();
}

void TCanvasManager::EnableSoftwareCanvas(bool Enable) {
    Registry().SoftwareCanvas = Enable;
}

bool TCanvasManager::SoftwareCanvasEnabled() {
    return Registry().SoftwareCanvas;
}

const std::vector<TCanvasManager::TCanvasClassRec>& TCanvasManager::CanvasList() {
    return Registry().List;
}

std::unique_ptr<TCanvas> TCanvasManager::CreateFromBitmap(TBitmap& Target, float Scale) {
    const Sys::TClassRecord* canvasClass = GetDefaultCanvas();
    if (!canvasClass) throw Sys::EInvalidOpException(std::string("No default canvas class is registered"));
    return TCanvas::CreateFromBitmap(*canvasClass, Target, Scale);
}

bool GlobalUseGPUCanvas() {
    const Sys::TClassRecord* canvas = TCanvasManager::GetDefaultCanvas();
    return canvas && canvas->InheritsFrom(TCustomCanvasGpu::ClassRecord());
}

// ---- Canvas service

void TPlatformCanvasService::RegisterCanvasClasses() {
    const struct {
        TCanvasKind Kind;
        const Sys::TClassRecord& Canvas;
        const Sys::TClassRecord& Layout;
    } kinds[] = {
        {TCanvasKind::Gpu, TCanvasGpu::ClassRecord(), TGPUTextLayout::ClassRecord()},
        {TCanvasKind::D2D, TCanvasD2D::ClassRecord(), TTextLayoutD2D::ClassRecord()},
        {TCanvasKind::GdiPlus, TCanvasGdiPlus::ClassRecord(), TTextLayoutGDIPlus::ClassRecord()},
    };
    for (const bool defaults : {true, false})
        for (const auto& k : kinds) {
            if ((k.Kind == DefaultKind) != defaults) continue;
            const auto& canvases = TCanvasManager::CanvasList();
            if (std::none_of(canvases.begin(), canvases.end(),
                             [&](const auto& Rec) { return Rec.CanvasClass == &k.Canvas; }))
                TCanvasManager::RegisterCanvas(k.Canvas, defaults, false);
            const auto& layouts = TTextLayoutManager::LayoutList();
            if (std::none_of(layouts.begin(), layouts.end(),
                             [&](const auto& Rec) { return Rec.CanvasClass == &k.Canvas; }))
                TTextLayoutManager::RegisterTextLayout(k.Layout, k.Canvas);
        }
}

TCanvasKind TPlatformCanvasService::KindFromEnvironment() {
    const char* value = std::getenv("ZARVEL_CANVAS");
    const std::string kind = value ? value : "";
    return kind == "d2d" ? TCanvasKind::D2D : kind == "gdiplus" ? TCanvasKind::GdiPlus : TCanvasKind::Gpu;
}

} // namespace FMX
