// Shared by the suites that install the library for a canvas kind: the platform's canvas service and
// a guard that installs the library as if that kind had been chosen at load.
#pragma once

#include "FMX.Canvas.h"
#include "FMX.Platform.h"
#include "FMX.TextLayoutManager.h"
#include "RTL.Controls.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ZarvelTest {

inline FMX::TPlatformCanvasService& CanvasService() {
    std::shared_ptr<FMX::IFMXCanvasService> service;
    EXPECT_TRUE(FMX::TPlatformServices::Current()->SupportsPlatformService(service));
    return dynamic_cast<FMX::TPlatformCanvasService&>(*service);
}

// Installs the library for a canvas kind as if the platform had chosen it at load, and puts the
// registrations of the load back when the test ends.
class TInstalled {
public:
    explicit TInstalled(std::optional<FMX::TCanvasKind> Kind = std::nullopt)
        : FCanvases(FMX::TCanvasManager::CanvasList()), FLayouts(FMX::TTextLayoutManager::LayoutList()),
          FKind(CanvasService().DefaultKind) {
        if (!Kind) return;
        CanvasService().DefaultKind = *Kind;
        FMX::TCanvasManager::UnInitialize();
        FMX::TTextLayoutManager::UnInitialize();
        Zarvel::RTLReady();
    }
    ~TInstalled() {
        CanvasService().DefaultKind = FKind;
        FMX::TCanvasManager::UnInitialize();
        FMX::TTextLayoutManager::UnInitialize();
        for (const auto& rec : FCanvases)
            FMX::TCanvasManager::RegisterCanvas(*rec.CanvasClass, rec.Default, rec.PrinterCanvas);
        for (const auto& rec : FLayouts)
            FMX::TTextLayoutManager::RegisterTextLayout(*rec.LayoutClass, *rec.CanvasClass);
    }

private:
    std::vector<FMX::TCanvasManager::TCanvasClassRec> FCanvases;
    std::vector<FMX::TTextLayoutManager::TTextLayoutRec> FLayouts;
    FMX::TCanvasKind FKind;
};

} // namespace ZarvelTest
