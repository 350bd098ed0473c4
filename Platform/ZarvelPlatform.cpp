// The platform's package unit: runs the platform units' one-time initialisations when the shared
// library is loaded, in the order listed, and their finalisations in reverse when it is unloaded. It
// is the platform library's one dynamic initialiser; the library's package runs after it, as a
// library's initialisers run after those of the libraries it links.
#include "FMX.Canvas.Cairo.h"
#include "FMX.Objects.h"
#include "FMX.Platform.Linux.h"
#include "FMX.Platform.h"
#include "FMX.SpellChecker.h"
#include "FMX.Styles.h"
#include "System.Character.h"
#include "System.SysUtils.h"

namespace {

struct TPlatformPackage {
    TPlatformPackage() {
        Sys::InitializeCharacter();
        Sys::InitializeSysUtils();
        // The services an application starts with, and the canvas classes with their layouts, before
        // any library that extends the framework initialises.
        std::shared_ptr<FMX::IFMXCanvasService> canvases;
        if (FMX::TPlatformServices::CreateDefault().SupportsPlatformService(canvases))
            canvases->RegisterCanvasClasses();
        FMX::RegisterFmxClasses();
    }
    ~TPlatformPackage() {
        FMX::FinalizeWindowServices();
        FMX::FinalizeSpellChecker();
        FMX::FinalizeCanvasCairo();
        Sys::FinalizeSysUtils();
    }
};

const TPlatformPackage Package;

} // namespace
