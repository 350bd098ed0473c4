/*
 * Derives, at run time, a canvas class from a given GPU canvas class whose scene begin and end
 * also open and close the GPU text layout's render batch. A process-wide count of open scenes
 * makes the first begin open the batch and the last end close it, whichever canvases they belong
 * to. RegisterCanvasClasses finds both slots from the template record, saves the parent's
 * operations from them, and generates and registers the new class. It also registers the GPU
 * layout for it.
 */
#include "RTL.Canvas.GPU.h"

#include "FMX.TextLayoutManager.h"
#include "RTL.TextLayout.GPU.h"
#include "VirtualClass.h"

namespace Zarvel {

namespace {

constexpr const char* UnitName = "RTL.Canvas.GPU";

} // namespace

// Counts begun, not yet ended scenes across every canvas of the generated class; 0 means no batch
// is open.
constinit int32_t TCanvasGpu::FGlobalBeginScene = 0;
constinit FMX::TDoBeginScene TCanvasGpu::Inherited_DoBeginScenePtr = nullptr;
constinit FMX::TDoEndScene TCanvasGpu::Inherited_DoEndScenePtr = nullptr;

const Sys::TClassRecord& TCanvasGpu::ClassRecord() {
    static const Sys::TClassRecord record = [] {
        Sys::TClassRecord r = FMX::TCustomCanvasGpu::ClassRecord();
        r.ClassName = "TCanvasGpu";
        r.UnitName = UnitName;
        r.Parent = &FMX::TCustomCanvasGpu::ClassRecord();
        r.SetSlot(DoBeginSceneSlot, DoBeginScene);
        r.SetSlot(DoEndSceneSlot, DoEndScene);
        return r;
    }();
    return record;
}

// Nested scenes on other canvases only raise the count, so the batch opens once per outermost
// scene.
bool TCanvasGpu::DoBeginScene(Sys::TObject& Self, const FMX::TClipRects* ClipRects, uintptr_t ContextHandle) {
    // A scene that fails to begin never ends, so only one that begins opens the batch.
    if (!Inherited_DoBeginScenePtr(Self, ClipRects, ContextHandle)) return false;
    if (FGlobalBeginScene == 0) TTextLayoutNGRTL::BeginRender();
    ++FGlobalBeginScene;
    return true;
}

void TCanvasGpu::DoEndScene(Sys::TObject& Self) {
    // The parent ends its scene before the count drops, so the batch closes only after the last
    // scene's drawing.
    Inherited_DoEndScenePtr(Self);
    if (--FGlobalBeginScene == 0) TTextLayoutNGRTL::EndRender();
}

const Sys::TClassRecord& RegisterCanvasClasses(const Sys::TClassRecord& CanvasClass) {
    const TVmt vmt = TVmt::GetVMT(TCanvasGpu::ClassRecord());
    const size_t endScene = vmt.GetMethodIndex(Sys::CodePointer(TCanvasGpu::DoEndScene));
    // The end-scene operation is expected in slot 8 of the template record.
    ZARVEL_ASSERT(endScene == 8);
    const size_t beginScene = vmt.GetMethodIndex(Sys::CodePointer(TCanvasGpu::DoBeginScene));
    const TVmt parent = TVmt::GetVMT(CanvasClass);
    // Both parent operations come from the same slots in CanvasClass; the generated operations
    // call them unchecked.
    TCanvasGpu::Inherited_DoBeginScenePtr = parent.GetMethod(beginScene).As<FMX::TDoBeginScene>();
    TCanvasGpu::Inherited_DoEndScenePtr = parent.GetMethod(endScene).As<FMX::TDoEndScene>();
    const Sys::TClassRecord* generated = TVirtualClassGenerator::CreateNewClass(
        CanvasClass, UnitName, "TCanvasGpu",
        {{int32_t(beginScene), Sys::CodePointer(TCanvasGpu::DoBeginScene)},
         {int32_t(endScene), Sys::CodePointer(TCanvasGpu::DoEndScene)}},
        {}, {}, CanvasClass.InstanceSize);
    // From here new canvases of this kind are made from the generated class.
    FMX::TCanvasManager::RegisterCanvas(*generated, true, false);
    FMX::TTextLayoutManager::RegisterTextLayout(TTextLayoutNGRTL::ClassRecord(), *generated);
    return *generated;
}

} // namespace Zarvel
