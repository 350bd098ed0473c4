// The installation into the framework: which canvas kind is the default decides what is replaced.
#include "RTL.Controls.h"

#include "FMX.Canvas.h"
#include "FMX.Platform.h"
#include "FMX.TextLayoutManager.h"
#include "RTL.Canvas.D2D.h"
#include "RTL.Canvas.GDIP.h"
#include "RTL.Canvas.GPU.h"

namespace Zarvel {

void RTLReady() {
    FMX::TPlatformServices* services = FMX::TPlatformServices::Current();
    std::shared_ptr<FMX::IFMXCanvasService> canvasService;
    if (!services || !services->SupportsPlatformService(canvasService)) return;
    canvasService->RegisterCanvasClasses();
    const Sys::TClassRecord* canvas = FMX::TCanvasManager::GetDefaultCanvas();
    const Sys::TClassRecord* printer = FMX::TCanvasManager::GetDefaultPrinterCanvas();
    // The managers hand out what is registered first, also after the platform registers its own
    // classes again: the library's go in first.
    const auto restart = [] {
        FMX::TCanvasManager::UnInitialize();
        FMX::TTextLayoutManager::UnInitialize();
        FMX::TCanvasManager::EnableSoftwareCanvas(false);
    };
    if (canvas) {
        const bool replacedGpu = canvas->Parent && canvas->Parent->ClassName == "TCanvasGpu";
        if (canvas->ClassName == "TCanvasGpu" && !replacedGpu) {
            restart();
            RegisterCanvasClasses(*canvas);
            canvasService->RegisterCanvasClasses();
        } else if (canvas->ClassName == "TCanvasD2D" || canvas->ClassName == "TCanvasGdiPlus") {
            const Sys::TClassRecord* layout = FMX::TTextLayoutManager::TextLayoutByCanvas(*canvas);
            restart();
            if (layout) {
                if (canvas->ClassName == "TCanvasD2D")
                    RTLCanvasD2D::RegisterTextLayout(*canvas, *layout);
                else
                    RTLCanvasGDIP::RegisterTextLayout(*canvas, *layout);
            }
            canvasService->RegisterCanvasClasses();
        }
    }
    // The printer canvas stays.
    if (printer && !FMX::TCanvasManager::GetDefaultPrinterCanvas())
        FMX::TCanvasManager::RegisterCanvas(*printer, false, true);
}

} // namespace Zarvel
