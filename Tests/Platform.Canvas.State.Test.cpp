// A canvas's saved state and its clip: what SaveState keeps RestoreState puts back, an intersected
// clip limits drawing until then; and dashed and dotted strokes leave their gaps.
#include "FMX.Canvas.h"

#include <gtest/gtest.h>

#include <string>

using namespace FMX;

namespace {

// Row counts a pixel as drawn when its red channel is above 128, so any fill these tests expect to
// see must use this colour or one with as strong a red channel.
constexpr TAlphaColor Red = 0xFFFF0000;

// Bitmap is declared before Canvas so that it is constructed first; the canvas is created from it
// and draws into it through the software canvas class.
struct TSurface {
    TBitmap Bitmap{24, 20};
    std::unique_ptr<TCanvas> Canvas = TCanvas::CreateFromBitmap(TCanvas::ClassRecord(), Bitmap);

    // The columns of row Y drawn on: '#' for a red pixel, '.' for an untouched one.
    std::string Row(int Y) const {
        std::string row;
        for (int x = 0; x < Bitmap.Width(); ++x)
            row += TAlphaColorRec::R(Bitmap.Pixel(x, Y)) > 128 ? '#' : '.';
        return row;
    }
    // The fill colour is set on every call so that a fill never depends on what an earlier test
    // step left in the brush.
    void Fill(const TRectF& R) {
        Canvas->Fill().Color = Red;
        Canvas->FillRect(R, 1);
    }
};

} // namespace

TEST(PlatformCanvasState, RestoreStatePutsBackMatrixBrushesAndClip) {
    TSurface s;
    ASSERT_TRUE(s.Canvas->BeginScene());
    const TCanvasSaveState saved = s.Canvas->SaveState();
    s.Canvas->SetMatrix(TMatrix::CreateTranslation(5, 0));
    s.Canvas->Fill().Color = Red;
    s.Canvas->Stroke() = {Red, 3, TStrokeDash::Dot};
    s.Canvas->IntersectClipRect({0, 0, 10, 10});
    // The rectangle is given in user units and stored in device pixels: under the translation by 5
    // the clip {0,0,10,10} becomes {5,0,15,10}.
    EXPECT_EQ(s.Canvas->ClipBoxes(), (std::vector<TRect>{{5, 0, 15, 10}})); // under the matrix
    s.Canvas->RestoreState(saved);
    EXPECT_EQ(s.Canvas->Matrix(), TMatrix::Identity());
    EXPECT_EQ(s.Canvas->Fill().Color, saved.Fill.Color);
    EXPECT_EQ(s.Canvas->Stroke().Thickness, saved.Stroke.Thickness);
    EXPECT_EQ(s.Canvas->Stroke().Dash, TStrokeDash::Solid);
    // BeginScene got no clip rectangles, so the saved state had no clip boxes, and restoring it
    // drops the intersected one.
    EXPECT_TRUE(s.Canvas->ClipBoxes().empty());
    s.Canvas->EndScene();
}

// Each case intersects clip rectangles and then fills the whole bitmap, so only the clip decides
// row 10; for example, the scene's {8..30} met with {4..12} leaves columns 8 to 11, and the two
// scene rectangles each met with {4..12} leave 4 to 5 and 10 to 11.
TEST(PlatformCanvasState, IntersectedClipLimitsDrawing) {
    const struct {
        const char* Name;
        std::vector<TRectF> SceneClip;
        std::vector<TRectF> Intersected;
        std::string Row;
    } cases[] = {
        {"no scene clip", {}, {{4, 0, 12, 20}}, "....########............"},
        {"with the scene's", {{8, 0, 30, 20}}, {{4, 0, 12, 20}}, "........####............"},
        {"twice", {}, {{4, 0, 12, 20}, {10, 0, 30, 20}}, "..........##............"},
        {"two scene ones", {{0, 0, 6, 20}, {10, 0, 20, 20}}, {{4, 0, 12, 20}}, "....##....##............"},
        {"nothing in common", {}, {{4, 0, 8, 20}, {10, 0, 14, 20}}, "........................"},
    };
    for (const auto& c : cases) {
        TSurface s;
        // A null pointer stands for a scene with no clip rectangles of its own.
        ASSERT_TRUE(s.Canvas->BeginScene(c.SceneClip.empty() ? nullptr : &c.SceneClip));
        for (const TRectF& r : c.Intersected) s.Canvas->IntersectClipRect(r);
        s.Fill({0, 0, 24, 20});
        s.Canvas->EndScene();
        EXPECT_EQ(s.Row(10), c.Row) << c.Name;
    }
}

// For each pattern, the row shows how on and off lengths scale with thickness: Dash at thickness 2
// draws 6 pixels and skips 2, and Dot draws and skips one thickness each, 2 and 2, or 1 and 1.
TEST(PlatformCanvasState, DashedAndDottedStrokesLeaveGaps) {
    const struct {
        TStrokeDash Dash;
        float Thickness;
        std::string Row;
    } cases[] = {
        {TStrokeDash::Solid, 2, "########################"},
        {TStrokeDash::Dash, 2, "######..######..######.."}, // three thicknesses, one gap
        {TStrokeDash::Dot, 2, "##..##..##..##..##..##.."},
        {TStrokeDash::Dot, 1, "#.#.#.#.#.#.#.#.#.#.#.#."},
    };
    for (const auto& c : cases) {
        TSurface s;
        ASSERT_TRUE(s.Canvas->BeginScene());
        // With y at 10.5 the line runs along the centres of row 10, so every pixel the pattern
        // leaves on lies fully in the row that Row checks.
        s.Canvas->DrawLine({0, 10.5f}, {24, 10.5f}, 1, {Red, c.Thickness, c.Dash});
        s.Canvas->EndScene();
        EXPECT_EQ(s.Row(10), c.Row) << int(c.Dash) << " " << c.Thickness;
    }
}
