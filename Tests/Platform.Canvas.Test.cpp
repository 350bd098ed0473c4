// The canvas stand-in draws for real into a bitmap; scenes dispatch through the class record so that a
// class generated at run time can bracket them; the managers hand out the classes registered first.
#include "FMX.Canvas.h"
#include "FMX.TextLayoutManager.h"
#include "VirtualClass.h"

#include <gtest/gtest.h>

#include <vector>

using namespace FMX;
using Sys::TClassRecord;
using Sys::TObject;

namespace {

// Puts the process-wide registrations back as they were when the test ends.
class TManagersGuard {
public:
    // Copies the current registrations and the software flag first, then empties both managers and
    // switches the software canvas off, so each test starts with nothing registered.
    TManagersGuard()
        : FCanvases(TCanvasManager::CanvasList()), FLayouts(TTextLayoutManager::LayoutList()),
          FSoftware(TCanvasManager::SoftwareCanvasEnabled()) {
        TCanvasManager::UnInitialize();
        TTextLayoutManager::UnInitialize();
        TCanvasManager::EnableSoftwareCanvas(false);
    }
    // Re-registers in the saved order with the saved flags; order matters because the first
    // default registration is the one GetDefaultCanvas returns.
    ~TManagersGuard() {
        TCanvasManager::UnInitialize();
        TTextLayoutManager::UnInitialize();
        for (const auto& rec : FCanvases)
            TCanvasManager::RegisterCanvas(*rec.CanvasClass, rec.Default, rec.PrinterCanvas);
        for (const auto& rec : FLayouts)
            TTextLayoutManager::RegisterTextLayout(*rec.LayoutClass, *rec.CanvasClass);
        TCanvasManager::EnableSoftwareCanvas(FSoftware);
    }

private:
    std::vector<TCanvasManager::TCanvasClassRec> FCanvases;
    std::vector<TTextLayoutManager::TTextLayoutRec> FLayouts;
    bool FSoftware;
};

// Pixels are row-major and must hold Width * Height entries: index i goes to (i % Width, i /
// Width), so in a 2 x 2 bitmap index 3 is (1, 1).
TBitmap MakeBitmap(int Width, int Height, const std::vector<TAlphaColor>& Pixels) {
    TBitmap bitmap(Width, Height);
    TBitmapData data;
    bitmap.Map(TMapAccess::Write, data);
    for (int i = 0; i < Width * Height; ++i) data.SetPixel(i % Width, i / Width, Pixels[i]);
    bitmap.Unmap(data);
    return bitmap;
}

std::vector<TAlphaColor> Row(const TBitmap& Bitmap, int Y) {
    std::vector<TAlphaColor> row;
    for (int x = 0; x < Bitmap.Width(); ++x) row.push_back(Bitmap.Pixel(x, Y));
    return row;
}

// The record passed is TCanvasGpu's, so the created object is taken to be a TCustomCanvasGpu and
// is cast down to reach SetModulateColor; Scale passes through, and 0 throws.
std::unique_ptr<TCustomCanvasGpu> GpuCanvas(TBitmap& Target, float Scale = 1) {
    auto canvas = TCanvas::CreateFromBitmap(TCanvasGpu::ClassRecord(), Target, Scale);
    return std::unique_ptr<TCustomCanvasGpu>(static_cast<TCustomCanvasGpu*>(canvas.release()));
}

// A class record with only a name: layouts the managers hand out but nobody builds.
TClassRecord Named(const char* Name) {
    // Only the name is set; handing such a record to CreateFromBitmap throws EArgumentException.
    TClassRecord r;
    r.ClassName = Name;
    return r;
}

constexpr TAlphaColor Red = 0xFFFF0000;
constexpr TAlphaColor Blue = 0xFF0000FF;

} // namespace

// Source pixel (sx, sy) lands on device columns 1 + 2sx to 2 + 2sx and rows 2 + 2sy to 3 + 2sy, so
// rows 2 and 3 hold white then half red from column 1, row 5 holds blue at columns 3 and 4, and
// rows 1 and 6 stay empty.
TEST(PlatformCanvas, DrawBitmapUnderMatrixWithOpacityAndModulateColour) {
    // White coverage, half-covered red, nothing, blue.
    const TBitmap source = MakeBitmap(2, 2, {TAlphaColors::White, 0x80800000, 0, Blue});
    struct TCase {
        TAlphaColor Modulate;
        float Opacity;
        TAlphaColor White, HalfRed, BlueOut;
    };
    // The modulate colour scales every channel, so red keeps only the red of white and leaves blue
    // with just its alpha; a modulate colour with alpha 0x80 gives the same row as opacity 0.5.
    const TCase cases[] = {
        {TAlphaColors::White, 1, TAlphaColors::White, 0x80800000, Blue},
        {Red, 1, Red, 0x80800000, TAlphaColors::Black}, // white text drawn red; blue has no red
        {TAlphaColors::White, 0.5f, 0x80808080, 0x40400000, 0x80000080},
        {Red, 0.5f, 0x80800000, 0x40400000, 0x80000000},
        {0x80FFFFFF, 1, 0x80808080, 0x40400000, 0x80000080}, // a translucent modulate colour
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Opacity);
        TBitmap target(8, 8);
        auto canvas = GpuCanvas(target);
        canvas->SetModulateColor(c.Modulate);
        // Scaled by 2 and then moved by (1, 2): each source pixel becomes a 2 x 2 block at (1, 2).
        canvas->SetMatrix(TMatrix::CreateScaling(2, 2) * TMatrix::CreateTranslation(1, 2));
        ASSERT_TRUE(canvas->BeginScene());
        // The final true picks high-speed drawing, which is nearest-neighbour, so each 2 x 2 block
        // copies one source pixel exactly.
        canvas->DrawBitmap(source, {0, 0, 2, 2}, {0, 0, 2, 2}, c.Opacity, true);
        canvas->EndScene();
        EXPECT_EQ(Row(target, 2),
                  (std::vector<TAlphaColor>{0, c.White, c.White, c.HalfRed, c.HalfRed, 0, 0, 0}));
        EXPECT_EQ(Row(target, 3), Row(target, 2));
        EXPECT_EQ(Row(target, 5), (std::vector<TAlphaColor>{0, 0, 0, c.BlueOut, c.BlueOut, 0, 0, 0}));
        EXPECT_EQ(Row(target, 1), std::vector<TAlphaColor>(8, 0));
        EXPECT_EQ(Row(target, 6), std::vector<TAlphaColor>(8, 0));
    }
}

TEST(PlatformCanvas, DrawBitmapBlendsOverAndTheSoftwareCanvasIgnoresTheModulateColour) {
    TBitmap target(2, 1);
    auto canvas = TCanvas::CreateFromBitmap(TCanvas::ClassRecord(), target);
    canvas->Clear(0xFF000000 | 0x00FF00); // opaque green
    const TBitmap halfRed = MakeBitmap(1, 1, {0x80800000});
    canvas->DrawBitmap(halfRed, {0, 0, 1, 1}, {0, 0, 1, 1}, 1, false);
    // Source-over on the software canvas: the green channel keeps 0xFF * (0xFF - 0x80) / 0xFF =
    // 0x7F while red comes from the source at 0x80, and the alpha stays opaque.
    EXPECT_EQ(target.Pixel(0, 0), 0xFF807F00u);
    EXPECT_EQ(target.Pixel(1, 0), 0xFF00FF00u);

    // A bitmap drawn into itself reads what it held before.
    TBitmap strip = MakeBitmap(3, 1, {Red, Blue, 0});
    auto self = GpuCanvas(strip);
    // The two source pixels are copied one to the right. Reading the already written column 1
    // would copy red into column 2 as well, so blue at column 2 shows the old contents were read.
    self->DrawBitmap(strip, {0, 0, 2, 1}, {1, 0, 3, 1}, 1, true);
    EXPECT_EQ(Row(strip, 0), (std::vector<TAlphaColor>{Red, Red, Blue}));
}

TEST(PlatformCanvas, HighSpeedIsNearestNeighbourAndSmoothIsBilinear) {
    const TBitmap source = MakeBitmap(2, 1, {TAlphaColors::Black, TAlphaColors::White});
    for (const bool highSpeed : {true, false}) {
        TBitmap target(4, 1);
        auto canvas = GpuCanvas(target);
        // Two pixels stretched over four. Smooth drawing maps target centres 0.5 to 3.5 onto
        // source x 0.25, 0.75, 1.25 and 1.75. The outer two clamp to black and white, and the
        // inner two lie a quarter and three quarters from black to white: 0x40 and 0xBF.
        canvas->DrawBitmap(source, {0, 0, 2, 1}, {0, 0, 4, 1}, 1, highSpeed);
        EXPECT_EQ(Row(target, 0),
                  highSpeed ? (std::vector<TAlphaColor>{0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF})
                            : (std::vector<TAlphaColor>{0xFF000000, 0xFF404040, 0xFFBFBFBF, 0xFFFFFFFF}));
    }
    // Unscaled at whole pixels, smooth drawing copies exactly; and sampling stays inside the source
    // rectangle, so the neighbours of a glyph in a shared texture never bleed in.
    const TBitmap texture = MakeBitmap(3, 1, {TAlphaColors::White, Red, TAlphaColors::White});
    TBitmap target(5, 1);
    auto canvas = GpuCanvas(target);
    canvas->DrawBitmap(texture, {0, 0, 3, 1}, {2, 0, 5, 1}, 1, false);
    EXPECT_EQ(Row(target, 0),
              (std::vector<TAlphaColor>{0, 0, TAlphaColors::White, Red, TAlphaColors::White}));
    // Only the red middle pixel is the source, stretched over four pixels; smooth sampling clamps
    // to that one pixel, so no white from either side mixes in, and column 4 keeps its white from
    // the draw before.
    canvas->DrawBitmap(texture, {1, 0, 2, 1}, {0, 0, 4, 1}, 1, false);
    EXPECT_EQ(Row(target, 0), (std::vector<TAlphaColor>{Red, Red, Red, Red, TAlphaColors::White}));
}

// Pixel 3 lies in two clip rectangles, so drawing once per rectangle would give it about 0xC0
// alpha instead of 0x80. The "sample" case widens the target by a hair so the bitmap is resampled
// rather than copied.
TEST(PlatformCanvas, ScenesDrawInsideTheirClipRectangles) {
    // Four pixels; the scene is clipped to the second, and to the third and fourth twice over (an
    // overlap must not draw twice). Fills, bitmaps (copied and sampled) and lines all keep inside.
    const TBitmap red = MakeBitmap(4, 1, {Red, Red, Red, Red});
    const struct {
        const char* Name;
        void (*Draw)(TCanvas&, const TBitmap&);
    } draws[] = {
        {"fill",
         [](TCanvas& C, const TBitmap&) {
             C.FillRect({0, 0, 4, 1}, 0.5f);
         }},
        {"copy",
         [](TCanvas& C, const TBitmap& B) {
             C.DrawBitmap(B, {0, 0, 4, 1}, {0, 0, 4, 1}, 0.5f);
         }},
        {"sample",
         [](TCanvas& C, const TBitmap& B) {
             C.DrawBitmap(B, {0, 0, 4, 1}, {0, 0, 4.0001f, 1}, 0.5f);
         }},
        {"line",
         [](TCanvas& C, const TBitmap&) {
             TStrokeBrush brush{Red, 1};
             C.DrawLine({0, 0.5f}, {4, 0.5f}, 0.5f, brush);
         }},
    };
    for (const auto& d : draws) {
        TBitmap target(4, 1);
        auto canvas = GpuCanvas(target);
        canvas->Fill().Color = Red;
        const TClipRects clip{{1, 0, 2, 1}, {2, 0, 4, 1}, {3, 0, 4, 1}};
        ASSERT_TRUE(canvas->BeginScene(&clip));
        d.Draw(*canvas, red);
        canvas->EndScene();
        const std::vector<TAlphaColor> row = Row(target, 0);
        EXPECT_EQ(row[0], 0u) << d.Name;
        // Opacity 0.5 of an opaque red rounds to within one of 0x80.
        for (int x = 1; x < 4; ++x) EXPECT_NEAR(TAlphaColorRec::A(row[x]), 0x80, 1) << d.Name << " " << x;
        EXPECT_EQ(row[2], row[3]) << d.Name;
    }
    // After the scene nothing clips; an empty rectangle lets nothing through.
    TBitmap target(4, 1);
    auto canvas = GpuCanvas(target);
    // A rectangle of zero width; drawing in this scene must reach no pixel at all.
    const TClipRects nothing{{2, 0, 2, 1}};
    canvas->Fill().Color = Red;
    canvas->BeginScene(&nothing);
    canvas->FillRect({0, 0, 4, 1}, 1);
    canvas->EndScene();
    EXPECT_EQ(Row(target, 0), (std::vector<TAlphaColor>{0, 0, 0, 0}));
    // Drawing also works outside a scene, and after EndScene the scene's clip no longer applies,
    // so all four pixels fill.
    canvas->FillRect({0, 0, 4, 1}, 1);
    EXPECT_EQ(Row(target, 0), (std::vector<TAlphaColor>{Red, Red, Red, Red}));
}

// At scale 2 one unit is two device pixels: the target rectangle {1,0,2,1} covers device columns 2
// to 3 and rows 0 to 1.
TEST(PlatformCanvas, ScaleMapsUnitsToDevicePixelsAndAlignsToThem) {
    TBitmap target(4, 4);
    auto canvas = GpuCanvas(target, 2);
    const TBitmap dot = MakeBitmap(1, 1, {Blue});
    canvas->DrawBitmap(dot, {0, 0, 1, 1}, {1, 0, 2, 1}, 1, true);
    EXPECT_EQ(Row(target, 0), (std::vector<TAlphaColor>{0, 0, Blue, Blue}));
    EXPECT_EQ(Row(target, 1), Row(target, 0));
    EXPECT_EQ(Row(target, 2), std::vector<TAlphaColor>(4, 0));

    struct TCase {
        float Value, Aligned;
    };
    // Values snap to the nearest device pixel, halves to the even one: 1.25 is 2.5 device pixels
    // and snaps to 2, which is 1 unit; 1.75 is 3.5 and snaps to 4, which is 2 units; 0.3 is 0.6,
    // which snaps to 1, or 0.5 units.
    for (const TCase c : {TCase{0.3f, 0.5f}, {0.2f, 0}, {1.25f, 1}, {1.75f, 2}, {-0.3f, -0.5f}})
        EXPECT_EQ(canvas->AlignToPixelHorizontally(c.Value), c.Aligned) << c.Value;
    EXPECT_EQ(canvas->AlignToPixel(TPointF{0.3f, 0.2f}), (TPointF{0.5f, 0}));
    // Each edge aligns on its own: the bottom 1.76 is 3.52 device pixels, snapped to 4, or 2
    // units.
    EXPECT_EQ(canvas->AlignToPixel(TRectF{0.3f, 0.2f, 1.3f, 1.76f}), (TRectF{0.5f, 0, 1.5f, 2}));

    EXPECT_THROW(TCanvas::CreateFromBitmap(TCanvasGpu::ClassRecord(), target, 0), Sys::EArgumentException);
}

// The canvas Stroke brush draws each line, outside any scene, and the line is checked pixel by
// pixel against a rectangle. Under scale 2, from (0.5, 1) to (4.5, 1) becomes device (1, 2) to (9,
// 2), and the thickness doubles to 2, so it covers rows 1 and 2.
TEST(PlatformCanvas, DrawLineCoversThePixelsOfItsStroke) {
    struct TCase {
        const char* Name;
        TPointF From, To;
        float Thickness, Opacity;
        TMatrix Matrix;
        TRect Covered; // the pixels fully painted; every other pixel stays transparent
    };
    const TCase cases[] = {
        {"horizontal on pixel centres", {1, 5.5f}, {9, 5.5f}, 1, 1, TMatrix::Identity(), {1, 5, 9, 6}},
        {"vertical, two wide", {5, 1}, {5, 9}, 2, 1, TMatrix::Identity(), {4, 1, 6, 9}},
        {"translated", {1, 5.5f}, {9, 5.5f}, 1, 1, TMatrix::CreateTranslation(1, -2), {2, 3, 10, 4}},
        {"scaled widens the stroke", {0.5f, 1}, {4.5f, 1}, 1, 1, TMatrix::CreateScaling(2, 2), {1, 1, 9, 3}},
        {"half opacity", {1, 5.5f}, {9, 5.5f}, 1, 0.5f, TMatrix::Identity(), {1, 5, 9, 6}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap target(10, 10);
        auto canvas = GpuCanvas(target);
        canvas->SetMatrix(c.Matrix);
        canvas->Stroke().Color = Red;
        canvas->Stroke().Thickness = c.Thickness;
        canvas->DrawLine(c.From, c.To, c.Opacity);
        const TAlphaColor painted = c.Opacity == 1 ? Red : 0x80800000;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool inside =
                    x >= c.Covered.Left && x < c.Covered.Right && y >= c.Covered.Top && y < c.Covered.Bottom;
                // ASSERT ends a case at its first wrong pixel instead of reporting every one of
                // the hundred.
                ASSERT_EQ(target.Pixel(x, y), inside ? painted : 0u) << x << "," << y;
            }
    }

    // A line between pixel rows covers both halfway; a diagonal passes through the pixels it crosses.
    TBitmap target(10, 10);
    auto canvas = GpuCanvas(target);
    // A line centred on y = 5 spans 4.5 to 5.5, half of row 4 and half of row 5, so each of them
    // gets alpha 0x80.
    canvas->DrawLine({0, 5}, {10, 5}, 1);
    EXPECT_EQ(target.Pixel(3, 4), 0x80000000u);
    EXPECT_EQ(target.Pixel(3, 5), 0x80000000u);
    // Clearing to 0 makes the target transparent again, so the diagonal is checked on its own.
    canvas->Clear(0);
    canvas->DrawLine({0, 0}, {10, 10}, 1);
    for (int i = 1; i < 8; ++i) {
        // Pixels on the diagonal are mostly covered; those two rows below it must stay untouched.
        EXPECT_GT(TAlphaColorRec::A(target.Pixel(i, i)), 0xC0) << i;
        EXPECT_EQ(target.Pixel(i, i + 2), 0u) << i;
    }
}

namespace {

// A canvas class generated from the GPU canvas whose scene operations count, per object and over all
// objects of the class, and call the parent's.
struct TSceneFields {
    // Per-object counts, reached through Fields and made fresh for each object by the factory
    // passed to CreateNewClass.
    int Begins = 0;
    int Ends = 0;
};
// GlobalScenes counts scenes open on all counting canvases together; the Outermost counters count
// its steps from 0 to 1 and from 1 to 0.
int GlobalScenes = 0;
int OutermostBegins = 0;
int OutermostEnds = 0;
// Filled from the parent's method table by CountingCanvasClass; the counting functions call
// through these, so that function has to run before any counting canvas opens a scene.
TDoBeginScene InheritedBeginScene = nullptr;
TDoEndScene InheritedEndScene = nullptr;

// The parent runs first and its result is returned unchanged, but the counts rise even when it
// fails.
bool CountingBeginScene(TObject& Self, const TClipRects* ClipRects, uintptr_t ContextHandle) {
    const bool result = InheritedBeginScene(Self, ClipRects, ContextHandle);
    ++Self.Fields<TSceneFields>()->Begins;
    if (GlobalScenes++ == 0) ++OutermostBegins;
    return result;
}

void CountingEndScene(TObject& Self) {
    InheritedEndScene(Self);
    ++Self.Fields<TSceneFields>()->Ends;
    if (--GlobalScenes == 0) ++OutermostEnds;
}

// A copy of the GPU canvas record with the two scene slots replaced; it only serves to find the
// slot indices that hold the counting functions.
const TClassRecord& CountingTemplate() {
    static const TClassRecord record = [] {
        TClassRecord r = TCanvasGpu::ClassRecord();
        r.ClassName = "TCountingCanvasTemplate";
        r.SetSlot(TCanvas::DoBeginSceneSlot, CountingBeginScene);
        r.SetSlot(TCanvas::DoEndSceneSlot, CountingEndScene);
        return r;
    }();
    return record;
}

// Built on the first call only, so later calls ignore Parent. It takes the parent's methods at the
// template's slot indices to chain to. It then generates a subclass that overrides those two
// slots, keeps the parent's instance size and gives each object its own TSceneFields.
const TClassRecord& CountingCanvasClass(const TClassRecord& Parent) {
    static const TClassRecord* generated = [&] {
        const auto vmt = Zarvel::TVmt::GetVMT(CountingTemplate());
        const size_t begin = vmt.GetMethodIndex(Sys::CodePointer(CountingBeginScene));
        const size_t end = vmt.GetMethodIndex(Sys::CodePointer(CountingEndScene));
        EXPECT_EQ(end, 8u);
        InheritedBeginScene = Zarvel::TVmt::GetVMT(Parent).GetMethod(begin).As<TDoBeginScene>();
        InheritedEndScene = Zarvel::TVmt::GetVMT(Parent).GetMethod(end).As<TDoEndScene>();
        return Zarvel::TVirtualClassGenerator::CreateNewClass(
            Parent, "Tests.Canvas", "TCanvasGpu",
            {{int32_t(begin), Sys::CodePointer(CountingBeginScene)},
             {int32_t(end), Sys::CodePointer(CountingEndScene)}},
            {}, {}, Parent.InstanceSize, [] { return std::any(TSceneFields{}); });
    }();
    return *generated;
}

} // namespace

TEST(PlatformCanvas, GeneratedCanvasBracketsNestedScenesOnTwoCanvases) {
    TManagersGuard guard;
    TPlatformCanvasService service;
    service.RegisterCanvasClasses();
    const TClassRecord* platform = TCanvasManager::GetDefaultCanvas();
    ASSERT_EQ(platform, &TCanvasGpu::ClassRecord());

    // What the library does on load: empty the managers, register its class, let the platform
    // register its own again.
    const TClassRecord& generated = CountingCanvasClass(*platform);
    // The generated class is registered first as a default, so it stays the default when the
    // service registers the platform canvas again.
    TCanvasManager::UnInitialize();
    TCanvasManager::RegisterCanvas(generated, true, false);
    service.RegisterCanvasClasses();
    ASSERT_EQ(TCanvasManager::GetDefaultCanvas(), &generated);
    EXPECT_EQ(generated.ClassName, "TCanvasGpu");
    EXPECT_EQ(generated.Parent->ClassName, "TCanvasGpu");

    TBitmap first(4, 4), second(4, 4), empty;
    auto a = TCanvasManager::CreateFromBitmap(first);
    auto b = TCanvasManager::CreateFromBitmap(second);
    ASSERT_EQ(&a->ClassType(), &generated);
    // The counters are file-wide and would keep counts from earlier work.
    OutermostBegins = OutermostEnds = 0;

    EXPECT_TRUE(a->BeginScene());
    // Only the outermost BeginScene reaches DoBeginScene, so a's Begins stays 1.
    EXPECT_TRUE(a->BeginScene()); // nested: no second DoBeginScene
    EXPECT_TRUE(b->BeginScene());
    EXPECT_EQ(OutermostBegins, 1);
    a->EndScene();
    a->EndScene();
    EXPECT_EQ(OutermostEnds, 0); // b's scene is still open
    b->EndScene();
    // Ends stays 1 for b, so an EndScene with no open scene never reaches DoEndScene.
    b->EndScene(); // no open scene: nothing
    EXPECT_EQ(a->Fields<TSceneFields>()->Begins, 1);
    EXPECT_EQ(a->Fields<TSceneFields>()->Ends, 1);
    EXPECT_EQ(b->Fields<TSceneFields>()->Ends, 1);
    EXPECT_EQ(OutermostEnds, 1);
    EXPECT_EQ(GlobalScenes, 0);

    // The parent's result comes back: a canvas with nothing to draw into opens no scene.
    auto none = TCanvasManager::CreateFromBitmap(empty);
    EXPECT_FALSE(none->BeginScene());
    EXPECT_EQ(none->BeginSceneCount(), 0);
    // The failed begin still counted one open scene, and no EndScene will undo it.
    GlobalScenes = 0;

    // Everything else is the platform canvas's: the modulate colour still tints drawn bitmaps.
    auto& gpu = dynamic_cast<TCustomCanvasGpu&>(*a);
    gpu.SetModulateColor(Red);
    gpu.DrawBitmap(MakeBitmap(1, 1, {TAlphaColors::White}), {0, 0, 1, 1}, {0, 0, 1, 1}, 1, false);
    // White modulated by red gives red, so the parent's drawing and modulate state work unchanged
    // in the generated class.
    EXPECT_EQ(first.Pixel(0, 0), Red);
}

TEST(PlatformCanvas, CanvasManagerOrderPrinterAndSoftwareCanvas) {
    TManagersGuard guard;
    const TClassRecord& gpu = TCanvasGpu::ClassRecord();
    const TClassRecord& custom = TCustomCanvasGpu::ClassRecord();
    const TClassRecord& software = TCanvas::ClassRecord();
    EXPECT_EQ(TCanvasManager::GetDefaultCanvas(), nullptr);
    EXPECT_EQ(TCanvasManager::GetDefaultPrinterCanvas(), nullptr);
    TBitmap target(1, 1);
    // With nothing registered and the software canvas off there is no default, so creation throws.
    EXPECT_THROW(TCanvasManager::CreateFromBitmap(target), Sys::EInvalidOpException);

    TCanvasManager::EnableSoftwareCanvas(true);
    // While the software canvas is enabled it is the default even with an empty list.
    EXPECT_EQ(TCanvasManager::GetDefaultCanvas(), &software);
    TCanvasManager::EnableSoftwareCanvas(false);

    TCanvasManager::RegisterCanvas(custom, false, false);
    EXPECT_EQ(TCanvasManager::GetDefaultCanvas(), &custom); // the only screen canvas
    TCanvasManager::RegisterCanvas(gpu, true, false);
    TCanvasManager::RegisterCanvas(software, true, false);
    EXPECT_EQ(TCanvasManager::GetDefaultCanvas(), &gpu); // the first default
    EXPECT_EQ(TCanvasManager::GetDefaultPrinterCanvas(), nullptr);

    // A printer canvas registered as non-default is still the printer canvas; it is never the screen's.
    TCanvasManager::RegisterCanvas(software, false, true);
    EXPECT_EQ(TCanvasManager::GetDefaultPrinterCanvas(), &software);
    TCanvasManager::RegisterCanvas(custom, true, true);
    EXPECT_EQ(TCanvasManager::GetDefaultPrinterCanvas(), &custom);
    EXPECT_EQ(TCanvasManager::GetDefaultCanvas(), &gpu);

    TCanvasManager::UnInitialize();
    EXPECT_EQ(TCanvasManager::GetDefaultCanvas(), nullptr);
    EXPECT_EQ(TCanvasManager::GetDefaultPrinterCanvas(), nullptr);

    // The service registers its canvas once, however often it is asked.
    TPlatformCanvasService service;
    service.RegisterCanvasClasses();
    service.RegisterCanvasClasses();
    // The second call adds nothing: the list still holds one entry.
    ASSERT_EQ(TCanvasManager::CanvasList().size(), 1u);
    EXPECT_EQ(TCanvasManager::GetDefaultCanvas(), &gpu);
    EXPECT_EQ(TCanvasManager::CreateFromBitmap(target)->ClassName(), "TCanvasGpu");

    const TClassRecord notACanvas = Named("TNotACanvas");
    EXPECT_THROW(TCanvas::CreateFromBitmap(notACanvas, target), Sys::EArgumentException);
}

// child is a separate record whose Parent is the GPU canvas record, so lookups for it must walk up
// one level.
TEST(PlatformCanvas, TextLayoutByCanvasTakesTheFirstForTheNearestClass) {
    TManagersGuard guard;
    const TClassRecord first = Named("TFirstLayout"), second = Named("TSecondLayout"),
                       parentLayout = Named("TParentLayout");
    const TClassRecord child = [] {
        TClassRecord r = TCanvasGpu::ClassRecord();
        r.Parent = &TCanvasGpu::ClassRecord();
        return r;
    }();
    TTextLayoutManager::RegisterTextLayout(parentLayout, TCustomCanvasGpu::ClassRecord());
    TTextLayoutManager::RegisterTextLayout(first, TCanvasGpu::ClassRecord());
    TTextLayoutManager::RegisterTextLayout(second, TCanvasGpu::ClassRecord());
    EXPECT_EQ(TTextLayoutManager::TextLayoutByCanvas(TCanvasGpu::ClassRecord()), &first);
    // child has no layout of its own yet, so the lookup walks to its parent and takes the first
    // one registered there.
    EXPECT_EQ(TTextLayoutManager::TextLayoutByCanvas(child), &first);
    EXPECT_EQ(TTextLayoutManager::TextLayoutByCanvas(TCustomCanvasGpu::ClassRecord()), &parentLayout);
    // Layouts registered for the GPU canvas classes do not answer for TCanvas.
    EXPECT_EQ(TTextLayoutManager::TextLayoutByCanvas(TCanvas::ClassRecord()), nullptr);

    // A layout registered for the derived class wins over its parent's, whatever came first.
    TTextLayoutManager::RegisterTextLayout(second, child);
    EXPECT_EQ(TTextLayoutManager::TextLayoutByCanvas(child), &second);

    // UnInitialize empties the layout list, so no lookup finds anything afterwards.
    TTextLayoutManager::UnInitialize();
    EXPECT_EQ(TTextLayoutManager::TextLayoutByCanvas(TCanvasGpu::ClassRecord()), nullptr);
    EXPECT_TRUE(TTextLayoutManager::LayoutList().empty());
}
