// Canvases of the UI framework stand-in: a software canvas that draws into a bitmap in memory, the
// GPU canvas classes the library derives from at run time, the canvas manager that hands out the
// default canvas class, and this platform's canvas service. Overridable operations go through the
// class record's slots, so that a class generated at run time can replace them.
#pragma once

#include "FMX.Graphics.h"
#include "FMX.Platform.h"
#include "System.ClassRecords.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace FMX {

// A 2D affine transformation for row vectors: (x, y) becomes
// (x * M11 + y * M21 + M31, x * M12 + y * M22 + M32).
struct TMatrix {
    float M11 = 1, M12 = 0;
    float M21 = 0, M22 = 1;
    float M31 = 0, M32 = 0;

    static constexpr TMatrix Identity() { return {}; }
    static constexpr TMatrix CreateTranslation(float DX, float DY) { return {1, 0, 0, 1, DX, DY}; }
    static constexpr TMatrix CreateScaling(float SX, float SY) { return {SX, 0, 0, SY, 0, 0}; }
    // This transformation followed by Other.
    TMatrix operator*(const TMatrix& Other) const;
    TPointF Transform(TPointF P) const { return {P.X * M11 + P.Y * M21 + M31, P.X * M12 + P.Y * M22 + M32}; }
    float Determinant() const { return M11 * M22 - M12 * M21; }
    // The inverse; a singular matrix gives one that maps everything to the origin.
    TMatrix Inverse() const;
    bool operator==(const TMatrix&) const = default;
};

struct TBrush {
    TAlphaColor Color = TAlphaColors::White;
};

// How a stroke is broken along its length.
enum class TStrokeDash : uint8_t { Solid, Dash, Dot };

struct TStrokeBrush {
    TAlphaColor Color = TAlphaColors::Black;
    float Thickness = 1;
    // A dash is three thicknesses long and a dot one; the gap after either is one thickness.
    TStrokeDash Dash = TStrokeDash::Solid;
};

// Flags of a text drawn on a canvas.
enum class TFillTextFlag : uint8_t { RightToLeft };
using TFillTextFlags = Sys::TSet<TFillTextFlag, uint8_t>;

// The rectangles a scene is limited to, in canvas units: nothing is drawn outside their union.
using TClipRects = std::vector<TRectF>;

// What SaveState keeps of a canvas and RestoreState puts back: the matrix, the brushes and the clip.
struct TCanvasSaveState {
    TMatrix Matrix;
    TBrush Fill;
    TStrokeBrush Stroke;
    std::vector<TRect> Clip;
};

class TCanvas : public Sys::TObject {
public:
    // The overridable operations' slots. The library replaces the scene slots of the GPU canvas and
    // checks that DoEndScene is where it expects it.
    static constexpr Sys::TSlot<void(TAlphaColor)> DoClearSlot{0};
    static constexpr Sys::TSlot<void(const TRectF&, TAlphaColor)> DoClearRectSlot{1};
    static constexpr Sys::TSlot<void(const TMatrix&)> DoSetMatrixSlot{2};
    static constexpr Sys::TSlot<void(const TRectF&, float, const TBrush&)> DoFillRectSlot{3};
    static constexpr Sys::TSlot<void(const TRectF&, float, const TStrokeBrush&)> DoDrawRectSlot{4};
    static constexpr Sys::TSlot<void(const TBitmap&, const TRectF&, const TRectF&, float, bool)>
        DoDrawBitmapSlot{5};
    static constexpr Sys::TSlot<void(const TPointF&, const TPointF&, float, const TStrokeBrush&)>
        DoDrawLineSlot{6};
    static constexpr Sys::TSlot<bool(const TClipRects*, uintptr_t)> DoBeginSceneSlot{7};
    static constexpr Sys::TSlot<void()> DoEndSceneSlot{8};
    static constexpr size_t SlotCount = 9;

    explicit TCanvas(const Sys::TClassRecord& Class) : Sys::TObject(Class) {}

    // The software canvas class.
    static const Sys::TClassRecord& ClassRecord();
    // An object of Class (which must inherit from TCanvas: EArgumentException otherwise) drawing into
    // Target at Scale device pixels per unit. The canvas does not own the bitmap.
    static std::unique_ptr<TCanvas> CreateFromBitmap(const Sys::TClassRecord& Class, TBitmap& Target,
                                                     float Scale = 1);

    TBitmap* Bitmap() const { return FBitmap; }
    float Scale() const { return FScale; }
    int Width() const { return FBitmap ? FBitmap->Width() : 0; }
    int Height() const { return FBitmap ? FBitmap->Height() : 0; }

    // Scenes nest: only the outermost BeginScene calls DoBeginScene, whose result it returns; a
    // failed begin opens no scene. Inner begins succeed. The outermost scene's clip rectangles, under
    // the matrix of that moment, limit every drawing until it ends; inner scenes' are not read. Only the
    // EndScene that closes the outermost scene calls DoEndScene; an EndScene with no open scene does nothing.
    bool BeginScene(const TClipRects* ClipRects = nullptr, uintptr_t ContextHandle = 0);
    void EndScene();
    int BeginSceneCount() const { return FBeginSceneCount; }
    // The open scene's clip in device pixels; empty when it has none.
    const std::vector<TRect>& ClipBoxes() const { return FClip; }
    // Limits the drawing until the scene ends, or a state saved before is restored, to R (in canvas
    // units under the present matrix) as well.
    void IntersectClipRect(const TRectF& R);
    // Whether nothing drawn inside R (in canvas units) could reach a pixel: R lies outside the bitmap
    // or the clip. A control painting part of itself passes over what the clip shuts out.
    bool IsClippedOut(const TRectF& R) const;

    TCanvasSaveState SaveState() const { return {FMatrix, FFill, FStroke, FClip}; }
    void RestoreState(const TCanvasSaveState& State);

    // Canvas units to canvas units before the scale is applied.
    const TMatrix& Matrix() const { return FMatrix; }
    void SetMatrix(const TMatrix& M) { Dispatch(DoSetMatrixSlot, M); }
    // Canvas units to device pixels: the matrix, then the scale.
    TMatrix DeviceMatrix() const { return FMatrix * TMatrix::CreateScaling(FScale, FScale); }

    TBrush& Fill() { return FFill; }
    TStrokeBrush& Stroke() { return FStroke; }

    // Every pixel, respectively the pixels of a rectangle, replaced by Color (straight alpha).
    void Clear(TAlphaColor Color) { Dispatch(DoClearSlot, Color); }
    void ClearRect(const TRectF& R, TAlphaColor Color) { Dispatch(DoClearRectSlot, R, Color); }
    void FillRect(const TRectF& R, float Opacity) { Dispatch(DoFillRectSlot, R, Opacity, FFill); }
    void DrawRect(const TRectF& R, float Opacity) { Dispatch(DoDrawRectSlot, R, Opacity, FStroke); }
    // The ellipse inside R, filled with the fill brush: one rectangle per row of device pixels.
    void FillEllipse(const TRectF& R, float Opacity);
    // SrcRect of Source (in its pixels) stretched over DstRect (in canvas units), source-over at
    // Opacity; nearest neighbour when HighSpeed, bilinear otherwise.
    void DrawBitmap(const TBitmap& Source, const TRectF& SrcRect, const TRectF& DstRect, float Opacity,
                    bool HighSpeed = false) {
        Dispatch(DoDrawBitmapSlot, Source, SrcRect, DstRect, Opacity, HighSpeed);
    }
    // A straight line with flat ends, as wide as the brush's thickness, dashed as the brush says.
    void DrawLine(const TPointF& From, const TPointF& To, float Opacity) {
        DrawLine(From, To, Opacity, FStroke);
    }
    void DrawLine(const TPointF& From, const TPointF& To, float Opacity, const TStrokeBrush& Brush) {
        Dispatch(DoDrawLineSlot, From, To, Opacity, Brush);
    }

    // A value in canvas units moved to the nearest device pixel boundary at the canvas scale (halves
    // to even).
    float AlignToPixelHorizontally(float Value) const;
    float AlignToPixelVertically(float Value) const { return AlignToPixelHorizontally(Value); }
    TPointF AlignToPixel(TPointF P) const;
    TRectF AlignToPixel(const TRectF& R) const;

    // The software canvas's operations, for records that keep some of them.
    static void DoClear(Sys::TObject& Self, TAlphaColor Color);
    static void DoClearRect(Sys::TObject& Self, const TRectF& R, TAlphaColor Color);
    static void DoSetMatrix(Sys::TObject& Self, const TMatrix& M);
    static void DoFillRect(Sys::TObject& Self, const TRectF& R, float Opacity, const TBrush& Brush);
    static void DoDrawRect(Sys::TObject& Self, const TRectF& R, float Opacity, const TStrokeBrush& Brush);
    static void DoDrawBitmap(Sys::TObject& Self, const TBitmap& Source, const TRectF& SrcRect,
                             const TRectF& DstRect, float Opacity, bool HighSpeed);
    static void DoDrawLine(Sys::TObject& Self, const TPointF& From, const TPointF& To, float Opacity,
                           const TStrokeBrush& Brush);
    // Succeeds when there is a non-empty bitmap to draw into.
    static bool DoBeginScene(Sys::TObject& Self, const TClipRects* ClipRects, uintptr_t ContextHandle);
    static void DoEndScene(Sys::TObject& Self);

protected:
    // The bitmap drawing shared by the canvas classes; the source is multiplied by Modulate.
    void DrawBitmapModulated(const TBitmap& Source, const TRectF& SrcRect, const TRectF& DstRect,
                             float Opacity, bool HighSpeed, TAlphaColor Modulate);

private:
    TBitmap* FBitmap = nullptr;
    float FScale = 1;
    TMatrix FMatrix;
    int FBeginSceneCount = 0;
    // The scene's clip in device pixels; empty: the whole bitmap.
    std::vector<TRect> FClip;
    TBrush FFill;
    TStrokeBrush FStroke;
    // Glyph blending worked out for the colour last drawn with; made at the first glyph.
    std::shared_ptr<struct TCoverageBlend> FCoverage;
};

// The overridable operations as they sit in the slots; every one takes the canvas first.
using TDoBeginScene = decltype(TCanvas::DoBeginSceneSlot)::TOperation;
using TDoEndScene = decltype(TCanvas::DoEndSceneSlot)::TOperation;

// The GPU canvas: drawn bitmaps are multiplied by the modulate colour, which is how text is tinted.
class TCustomCanvasGpu : public TCanvas {
public:
    using TCanvas::TCanvas;
    static const Sys::TClassRecord& ClassRecord();

    // Straight alpha; white draws bitmaps as they are.
    TAlphaColor ModulateColor() const { return FModulateColor; }
    void SetModulateColor(TAlphaColor Color) { FModulateColor = Color; }

    static void DoDrawBitmap(Sys::TObject& Self, const TBitmap& Source, const TRectF& SrcRect,
                             const TRectF& DstRect, float Opacity, bool HighSpeed);

private:
    TAlphaColor FModulateColor = TAlphaColors::White;
};

// This platform's GPU canvas, the class its canvas service registers.
class TCanvasGpu : public TCustomCanvasGpu {
public:
    using TCustomCanvasGpu::TCustomCanvasGpu;
    static const Sys::TClassRecord& ClassRecord();
};

// The registry of canvas classes. Process-wide, not locked: used while the UI is set up.
class TCanvasManager {
public:
    struct TCanvasClassRec {
        const Sys::TClassRecord* CanvasClass;
        bool Default;
        bool PrinterCanvas;
    };

    // Registering the same class with the same flags again changes nothing.
    static void RegisterCanvas(const Sys::TClassRecord& CanvasClass, bool Default, bool PrinterCanvas);
    // The first screen canvas registered as default, else the first screen canvas registered, else
    // the software canvas when it is enabled, else null.
    static const Sys::TClassRecord* GetDefaultCanvas();
    // The first printer canvas registered as default, else the first printer canvas, else null.
    static const Sys::TClassRecord* GetDefaultPrinterCanvas();
    // Forgets every registration.
    static void UnInitialize();
    // Whether the software canvas stands in when no screen canvas is registered; off at start.
    static void EnableSoftwareCanvas(bool Enable);
    static bool SoftwareCanvasEnabled();
    static const std::vector<TCanvasClassRec>& CanvasList();

    // A canvas of the default class drawing into Target; EInvalidOpException when there is none.
    static std::unique_ptr<TCanvas> CreateFromBitmap(TBitmap& Target, float Scale = 1);
};

// Whether the default canvas is of the GPU kind (the text layouts of the other kinds mirror
// right-to-left text themselves).
bool GlobalUseGPUCanvas();

// The canvas kinds of this platform: the GPU canvas drawing into a bitmap, and the Direct2D and GDI+
// kinds, which draw text with cairo and lay it out with Pango.
enum class TCanvasKind : uint8_t { Gpu, D2D, GdiPlus };

// This platform's canvas service: registers the canvas classes, one kind as the default, and the text
// layout of each.
class TPlatformCanvasService : public IFMXCanvasService {
public:
    explicit TPlatformCanvasService(TCanvasKind Default = TCanvasKind::Gpu) : DefaultKind(Default) {}

    // Registers each canvas class that is not registered yet, the default kind's first and as the
    // default screen canvas, and each canvas's own text layout where none is registered for it, so
    // that classes registered before keep being handed out.
    void RegisterCanvasClasses() override;
    // Registrations stay for the life of the process.
    void UnregisterCanvasClasses() override {}

    // The kind that ZARVEL_CANVAS names: "gpu", "d2d" or "gdiplus"; the GPU canvas when it is unset
    // or names none of them.
    static TCanvasKind KindFromEnvironment();

    TCanvasKind DefaultKind;
};

} // namespace FMX
