// The canvas class the library derives at run time from the platform's GPU canvas: every scene on any
// canvas of that class is bracketed by the GPU layout's render batch, so that glyphs first drawn in a
// scene reach the glyph textures only when the last scene ends.
#pragma once

#include "FMX.Canvas.h"

namespace Zarvel {

// The template of the generated class: its own record holds these scene operations.
class TCanvasGpu : public FMX::TCustomCanvasGpu {
public:
    static const Sys::TClassRecord& ClassRecord();

    static bool DoBeginScene(Sys::TObject& Self, const FMX::TClipRects* ClipRects, uintptr_t ContextHandle);
    static void DoEndScene(Sys::TObject& Self);

    // Scenes open on all canvases of the generated class; the parent's scene operations.
    static int32_t FGlobalBeginScene;
    static FMX::TDoBeginScene Inherited_DoBeginScenePtr;
    static FMX::TDoEndScene Inherited_DoEndScenePtr;
};

// Derives the class "TCanvasGpu" from CanvasClass, registers it as the default screen canvas and the
// GPU layout for it. Returns it.
const Sys::TClassRecord& RegisterCanvasClasses(const Sys::TClassRecord& CanvasClass);
// Registrations stay for the life of the process.
inline void UnregisterCanvasClasses() {}

} // namespace Zarvel
