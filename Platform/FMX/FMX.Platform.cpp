/*
 * Holds the process's one services registry in a function-local static and builds this platform's
 * default set of services into it. CreateDefault registers services by identifier, and because
 * registering an identifier again replaces the earlier service, the order of its steps decides
 * which clipboard wins. The registry made there becomes current, and the one it displaces is
 * dropped.
 */
#include "FMX.Platform.h"

#include "FMX.Canvas.h"
#include "FMX.Clipboard.h"
#include "FMX.Platform.Linux.h"
#include "FMX.SpellChecker.h"
#include "FMX.Text.h"

namespace FMX {

namespace {
std::unique_ptr<TPlatformServices>& CurrentServices() {
    static std::unique_ptr<TPlatformServices> current;
    return current;
}
} // namespace

TPlatformServices* TPlatformServices::Current() {
    return CurrentServices().get();
}

std::unique_ptr<TPlatformServices>
TPlatformServices::SetCurrent(std::unique_ptr<TPlatformServices> Services) {
    // After the swap, Services holds the previous registry (or null), which is handed back to the
    // caller.
    std::swap(CurrentServices(), Services);
    return Services;
}

TPlatformServices& TPlatformServices::CreateDefault() {
    auto services = std::make_unique<TPlatformServices>();
    services->AddPlatformService(IFMXCanvasService::GUID, std::make_shared<TPlatformCanvasService>(
                                                              TPlatformCanvasService::KindFromEnvironment()));
    services->AddPlatformService(IFMXScreenService::GUID, std::make_shared<TPlatformScreenService>());
    services->AddPlatformService(IFMXClipboardService::GUID, std::make_shared<TInProcessClipboardService>());
    // This runs after the in-process clipboard is added, so with a display the system clipboard
    // registered here takes its place under the same identifier.
    AddWindowServices(*services);
    AddSpellCheckerService(*services);
    services->AddPlatformService(IFMXTextService::GUID, std::make_shared<TPlatformTextService>());
    // The registry that was current before is returned by SetCurrent and discarded here, which
    // destroys it.
    SetCurrent(std::move(services));
    return *Current();
}

void TPlatformServices::AddPlatformService(const std::string& GUID, std::shared_ptr<IInterface> Service) {
    // A second service under the same identifier replaces the first.
    FServices[GUID] = std::move(Service);
}

void TPlatformServices::RemovePlatformService(const std::string& GUID) {
    FServices.erase(GUID);
}

} // namespace FMX
