// The installation into the framework at load and by RTLReady: the GPU canvas class derived with the
// library's layout, scenes bracketed by render batches, the Direct2D and GDI+ layouts derived from the
// platform's, the Direct2D hit test on a real Pango layout, the printer canvas kept, and nothing done
// without services.
#include "CanvasTestSupport.h"
#include "RTL.Canvas.D2D.h"
#include "RTL.Canvas.GDIP.h"
#include "RTL.Canvas.GPU.h"
#include "RTL.Controls.h"
#include "RTL.TextLayout.GPU.h"

#include "FMX.Canvas.D2D.h"
#include "FMX.Canvas.GDIP.h"
#include "FMX.Platform.h"
#include "FMX.TextLayoutManager.h"
#include "System.Character.h"

#include <gtest/gtest.h>

using namespace Zarvel;
using ZarvelTest::CanvasService;
using ZarvelTest::TInstalled;

namespace {

std::unique_ptr<FMX::TTextLayout> LayoutFor(FMX::TCanvas& Canvas, const Sys::string& Text,
                                            bool RightToLeft = false) {
    auto layout = FMX::TTextLayoutManager::CreateTextLayout(Canvas);
    if (!layout) return layout;
    layout->BeginUpdate();
    layout->Font().SetSize(20);
    layout->SetMaxSize({400, 100});
    TRTLTextLayoutHelper::SetManualBidi(*layout, TBidiSelectionType::btManual);
    layout->SetRightToLeft(RightToLeft);
    layout->SetText(Text);
    layout->RenderLayoutLater();
    layout->EndUpdate();
    return layout;
}

} // namespace

TEST(CanvasHooking, TheLibraryInstalledItselfAtLoad) {
    // The GPU canvas is the platform's default here: its class was derived, with the library's layout.
    const Sys::TClassRecord* canvas = FMX::TCanvasManager::GetDefaultCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->ClassName, "TCanvasGpu");
    ASSERT_NE(canvas->Parent, nullptr);
    EXPECT_EQ(canvas->Parent, &FMX::TCanvasGpu::ClassRecord());
    EXPECT_EQ(FMX::TTextLayoutManager::TextLayoutByCanvas(*canvas), &TTextLayoutNGRTL::ClassRecord());
    // Installing again changes nothing: the default canvas is the library's own already.
    TInstalled saved;
    RTLReady();
    EXPECT_EQ(FMX::TCanvasManager::GetDefaultCanvas(), canvas);
}

TEST(CanvasHooking, ScenesOnAllCanvasesFormOneRenderBatch) {
    TInstalled installed(FMX::TCanvasKind::Gpu);
    FMX::TBitmap a(10, 10), b(10, 10);
    auto first = FMX::TCanvasManager::CreateFromBitmap(a);
    auto second = FMX::TCanvasManager::CreateFromBitmap(b);
    ASSERT_EQ(first->ClassName(), "TCanvasGpu");
    const int before = TTextLayoutNGRTL::FRendering;
    ASSERT_TRUE(first->BeginScene());
    EXPECT_EQ(TTextLayoutNGRTL::FRendering, before + 1);
    ASSERT_TRUE(second->BeginScene());
    ASSERT_TRUE(first->BeginScene()); // nested on one canvas: the canvas calls its scene once
    EXPECT_EQ(TTextLayoutNGRTL::FRendering, before + 1);
    EXPECT_EQ(TCanvasGpu::FGlobalBeginScene, 2);
    first->EndScene();
    first->EndScene();
    EXPECT_EQ(TTextLayoutNGRTL::FRendering, before + 1);
    second->EndScene();
    EXPECT_EQ(TTextLayoutNGRTL::FRendering, before);
    EXPECT_EQ(TCanvasGpu::FGlobalBeginScene, 0);

    // A scene that cannot begin gets no end: it must not hold the batch open for good.
    FMX::TBitmap empty(0, 0);
    auto failing = FMX::TCanvasManager::CreateFromBitmap(empty);
    EXPECT_FALSE(failing->BeginScene());
    EXPECT_EQ(TCanvasGpu::FGlobalBeginScene, 0);
    EXPECT_EQ(TTextLayoutNGRTL::FRendering, before);
}

TEST(CanvasHooking, TheDirect2DAndGdiPlusLayoutsAreDerived) {
    {
        TInstalled installed(FMX::TCanvasKind::D2D);
        ASSERT_EQ(FMX::TCanvasManager::GetDefaultCanvas(), &FMX::TCanvasD2D::ClassRecord());
        FMX::TBitmap bitmap(10, 10);
        auto canvas = FMX::TCanvasManager::CreateFromBitmap(bitmap);
        auto layout = FMX::TTextLayoutManager::CreateTextLayout(*canvas);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->ClassName(), "TTextLayoutD2DRTL");
        EXPECT_EQ(layout->ClassType().Parent, &FMX::TTextLayoutD2D::ClassRecord());
        // The direction contract reaches it; a new one is manual, and with the text deciding it turns.
        EXPECT_EQ(TRTLTextLayoutHelper::GetManualBidi(*layout), TBidiSelectionType::btManual);
        TRTLTextLayoutHelper::SetManualBidi(*layout, TBidiSelectionType::btContext);
        layout->SetText(u"سلام abc");
        EXPECT_TRUE(layout->RightToLeft());
        layout->SetText(u"abc سلام");
        EXPECT_FALSE(layout->RightToLeft());
    }
    {
        TInstalled installed(FMX::TCanvasKind::GdiPlus);
        FMX::TBitmap bitmap(10, 10);
        auto canvas = FMX::TCanvasManager::CreateFromBitmap(bitmap);
        ASSERT_EQ(canvas->ClassName(), "TCanvasGdiPlus");
        auto layout = LayoutFor(*canvas, u"سلام");
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->ClassName(), "TTextLayoutGDIPlusRTL");
        EXPECT_FALSE(layout->RightToLeft()); // its direction step leaves the direction as set
    }
}

TEST(CanvasHooking, TheDirect2DHitTestTakesTheCharactersDirection) {
    TInstalled installed(FMX::TCanvasKind::D2D);
    FMX::TBitmap bitmap(10, 10);
    auto canvas = FMX::TCanvasManager::CreateFromBitmap(bitmap);
    // "ab" then a Persian word: Pango lays it out; the boxes come from Pango too.
    auto layout = LayoutFor(*canvas, u"ab \u0633\u0644\u0645 x\U0001F600y");
    ASSERT_NE(layout, nullptr);
    auto& pango = dynamic_cast<FMX::TPangoTextLayout&>(*layout);
    const auto box = [&](uint32_t Index) { return pango.HitTestTextRange(Index, 1, 0, 0).front(); };
    const auto at = [&](uint32_t Index, float Fraction) {
        const FMX::TDWriteHitTestMetrics m = box(Index);
        return layout->PositionAtPoint({m.left + m.width * Fraction, m.top + m.height / 2});
    };
    EXPECT_EQ(box(0).bidiLevel % 2, 0u);
    EXPECT_EQ(box(4).bidiLevel % 2, 1u);
    const struct {
        uint32_t Index;
        float Fraction;
        int32_t Position;
    } cases[] = {
        {0, 0.2f, 0}, {0, 0.55f, 0},
        {0, 0.7f, 1}, // a left-to-right letter: its right two fifths are after it
        {4, 0.9f, 4}, {4, 0.45f, 4},
        {4, 0.3f, 5}, // a right-to-left letter: its left two fifths are after it
    };
    for (const auto& c : cases)
        EXPECT_EQ(at(c.Index, c.Fraction), c.Position) << c.Index << " " << c.Fraction;
    // Left of the text and within its height: 0; above or below it: -1.
    const FMX::TRectF rect = layout->TextRect();
    EXPECT_EQ(layout->PositionAtPoint({rect.Left - 5, rect.Top + 5}), 0);
    EXPECT_EQ(layout->PositionAtPoint({rect.Left + 5, rect.Top - 5}), -1);
    EXPECT_EQ(layout->PositionAtPoint({rect.Left + 5, rect.Bottom + 5}), -1);
    // A surrogate pair is never split.
    const uint32_t emoji = 8;
    ASSERT_TRUE(Sys::TCharacter::IsHighSurrogate(layout->Text()[emoji]));
    for (const float f : {0.1f, 0.5f, 0.9f}) EXPECT_NE(at(emoji, f), int32_t(emoji) + 1) << f;
}

TEST(CanvasHooking, ThePrinterCanvasStays) {
    TInstalled saved;
    Sys::TClassRecord printer = FMX::TCanvas::ClassRecord();
    printer.ClassName = "TCanvasPrinter";
    FMX::TCanvasManager::RegisterCanvas(printer, false, true);
    CanvasService().DefaultKind = FMX::TCanvasKind::D2D;
    FMX::TCanvasManager::UnInitialize();
    FMX::TCanvasManager::RegisterCanvas(printer, false, true);
    FMX::TTextLayoutManager::UnInitialize();
    RTLReady();
    EXPECT_EQ(FMX::TCanvasManager::GetDefaultPrinterCanvas(), &printer);
    EXPECT_EQ(FMX::TCanvasManager::GetDefaultCanvas(), &FMX::TCanvasD2D::ClassRecord());
}

TEST(CanvasHooking, NothingIsInstalledWithoutServices) {
    TInstalled saved;
    FMX::TCanvasManager::UnInitialize();
    FMX::TTextLayoutManager::UnInitialize();
    {
        // No services at all, then services without a canvas service.
        std::unique_ptr<FMX::TPlatformServices> loaded = FMX::TPlatformServices::SetCurrent(nullptr);
        ASSERT_NE(loaded, nullptr);
        RTLReady();
        EXPECT_TRUE(FMX::TCanvasManager::CanvasList().empty());
        FMX::TPlatformServices::SetCurrent(std::make_unique<FMX::TPlatformServices>());
        RTLReady();
        EXPECT_TRUE(FMX::TCanvasManager::CanvasList().empty());
        EXPECT_TRUE(FMX::TTextLayoutManager::LayoutList().empty());
        // The loaded services back, as they were.
        FMX::TPlatformServices::SetCurrent(std::move(loaded));
    }
}
