// The UI stand-in's screen, forms and platform services.
#include "FMX.Canvas.h"
#include "FMX.Forms.h"
#include "FMX.Platform.h"

#include <gtest/gtest.h>

namespace {

// Reports a scale of 2, not the default service's 1, so a successful lookup can be told to have
// found this registered object.
struct TScale : FMX::IFMXScreenService {
    float GetScreenScale() override { return 2; }
};

} // namespace

TEST(PlatformFMX, ServicesAreFoundByIdentifierAndType) {
    FMX::TPlatformServices services;
    std::shared_ptr<FMX::IFMXScreenService> screen;
    std::shared_ptr<FMX::IFMXCanvasService> canvas;
    // SupportsPlatformService fills the shared pointer it is given only when a service is found;
    // until something is registered, the screen lookup fails.
    EXPECT_FALSE(services.SupportsPlatformService(screen));
    services.AddPlatformService(FMX::IFMXScreenService::GUID, std::make_shared<TScale>());
    ASSERT_TRUE(services.SupportsPlatformService(screen));
    EXPECT_EQ(screen->GetScreenScale(), 2);
    // Registering under the screen identifier makes nothing available under the canvas identifier.
    EXPECT_FALSE(services.SupportsPlatformService(canvas));
    // A service registered under another's identifier is not taken for it.
    services.AddPlatformService(FMX::IFMXCanvasService::GUID, std::make_shared<TScale>());
    // The TScale is no canvas service, so this lookup still fails even though the identifier
    // matches.
    EXPECT_FALSE(services.SupportsPlatformService(canvas));
    // Removal is by identifier, and afterwards the screen lookup fails again.
    services.RemovePlatformService(FMX::IFMXScreenService::GUID);
    EXPECT_FALSE(services.SupportsPlatformService(screen));
}

// A new screen has no active form; after SetActiveForm, ActiveForm gives back that same form, as
// the BiDiMode read through it shows.
TEST(PlatformFMX, ScreenAndActiveForm) {
    FMX::TScreen screen;
    EXPECT_EQ(screen.ActiveForm(), nullptr);
    FMX::TCommonCustomForm form;
    form.BiDiMode = FMX::TBiDiMode::bdRightToLeft;
    screen.SetActiveForm(&form);
    EXPECT_EQ(screen.ActiveForm()->BiDiMode, FMX::TBiDiMode::bdRightToLeft);
}

TEST(PlatformFMX, DefaultServicesOfAnApplication) {
    // The platform set them up when it was loaded.
    ASSERT_NE(FMX::TPlatformServices::Current(), nullptr);
    // The scale of 1 here, unlike TScale's 2, shows these are the default services and not ones a
    // test registered.
    FMX::TPlatformServices& services = FMX::TPlatformServices::CreateDefault();
    std::shared_ptr<FMX::IFMXScreenService> screen;
    std::shared_ptr<FMX::IFMXCanvasService> canvas;
    ASSERT_TRUE(services.SupportsPlatformService(screen));
    EXPECT_EQ(screen->GetScreenScale(), 1);
    EXPECT_TRUE(services.SupportsPlatformService(canvas));
}
