// The right-to-left text service class: what GetPlatformFakeTextServiceClass hands out, and a class
// derived at run time from the platform's service with it, handed out by the library's text-service
// factory, drawing a scrolled line cut for view.
#include "RTL.Platform.Linux.h"

#include "FMX.Canvas.h"
#include "RTL.Text.h"
#include "VirtualClass.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Zarvel;

namespace {

// Puts the platform's text-input service and the factory's class back when the test ends.
class TTextInputServiceGuard {
public:
    TTextInputServiceGuard() { FMX::TPlatformServices::Current()->SupportsPlatformService(FSaved); }
    ~TTextInputServiceGuard() {
        TFMXTextService::FTextServiceClass = nullptr;
        FMX::TPlatformServices::Current()->AddPlatformService(FMX::IFMXTextService::GUID, FSaved);
    }

private:
    std::shared_ptr<FMX::IFMXTextService> FSaved;
};

std::vector<FMX::TAlphaColor> Drawn(const std::function<void(FMX::TCanvas&)>& Draw) {
    FMX::TBitmap bitmap(200, 30);
    auto canvas = FMX::TCanvasManager::CreateFromBitmap(bitmap);
    canvas->BeginScene();
    canvas->Clear(FMX::TAlphaColors::White);
    canvas->Fill().Color = FMX::TAlphaColors::Black;
    Draw(*canvas);
    canvas->EndScene();
    std::vector<FMX::TAlphaColor> pixels;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) pixels.push_back(bitmap.Pixel(x, y));
    return pixels;
}

} // namespace

TEST(RTLPlatformLinux, DerivedTextServiceDrawsTheLineCutForView) {
    Sys::TCodePointer entry;
    const Sys::TClassRecord& fake = GetPlatformFakeTextServiceClass(entry);
    EXPECT_EQ(fake.ClassName, "TTextServiceLinuxRTLFake");
    EXPECT_EQ(fake.Parent, &FMX::TTextServiceLinux::ClassRecord());
    EXPECT_EQ(fake.Slots.at(FMX::TTextService::DrawSingleLineSlot.Index), entry);
    // Nothing is registered at start-up: the platform's own class is handed out.
    EXPECT_EQ(FMX::TTextService::Create(nullptr, false)->ClassName(), "TTextServiceLinux");
    EXPECT_EQ(TFMXTextService().GetTextServiceClass(), nullptr);

    // Derived from the platform's class as the library derives its layouts.
    const Sys::TClassRecord& platform = FMX::TTextServiceLinux::ClassRecord();
    const int32_t slot = int32_t(TVmt::GetVMT(fake).GetMethodIndex(entry));
    const Sys::TClassRecord* derived =
        TVirtualClassGenerator::CreateNewClass(platform, "RTL.Platform.Linux", platform.ClassName + "RTL",
                                               {{slot, entry}}, {}, {}, fake.InstanceSize);
    const TTextInputServiceGuard guard;
    TFMXTextService::FTextServiceClass = derived;
    FMX::TPlatformServices::Current()->AddPlatformService(FMX::IFMXTextService::GUID,
                                                          std::make_shared<TFMXTextService>());
    auto service = FMX::TTextService::Create(nullptr, false);
    EXPECT_EQ(service->ClassName(), "TTextServiceLinuxRTL");

    // A Latin run in a right-to-left line scrolled by six characters keeps its start, not its end.
    service->SetText(u"سلام abc");
    service->SetCaretPosition({8, 0});
    service->SetMarkedText(u" def", {}, 0);
    FMX::TFont font;
    const FMX::TRectF rect{0, 0, 200, 30};
    const FMX::TFillTextFlags rightToLeft{FMX::TFillTextFlag::RightToLeft};
    const auto viaOverride = Drawn([&](FMX::TCanvas& Canvas) {
        service->DrawSingleLine(Canvas, rect, 7, font, 1, rightToLeft, FMX::TTextAlign::Trailing,
                                FMX::TTextAlign::Center, false);
    });
    EXPECT_EQ(CutTextForView(u"سلام abc def", true, 6), u"abc de");
    const auto expected = Drawn([&](FMX::TCanvas& Canvas) {
        service->DrawSingleLine(Canvas, u"abc de", rect, font, 1, rightToLeft, FMX::TTextAlign::Trailing,
                                FMX::TTextAlign::Center, false);
    });
    EXPECT_EQ(viaOverride, expected);
    const auto platformDrawn = Drawn([&](FMX::TCanvas& Canvas) {
        FMX::TTextService::DoDrawSingleLine(*service, Canvas, rect, 7, font, 1, rightToLeft,
                                            FMX::TTextAlign::Trailing, FMX::TTextAlign::Center, false);
    });
    EXPECT_NE(viaOverride, platformDrawn); // the platform's own drops the first six characters instead
}
