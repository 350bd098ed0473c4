// The library's side of this platform's text-input service: a class that stands for the platform's
// service and carries the right-to-left drawing of a single line, for a class derived from the
// platform's at run time, and the platform's text-service factory it would be handed out by. Nothing
// here is registered or derived at start-up: the platform's own service stays in force.
#pragma once

#include "FMX.Text.h"

#include <functional>

namespace Zarvel {

// The template of the derived class: the platform service's record in which DrawSingleLine is the
// library's. Objects are always the platform's; the operations take them as a service.
class TTextServiceLinuxRTLFake : public FMX::TTextServiceLinux {
public:
    // Callbacks around the drawing on a canvas; nothing calls them.
    using TCanvasPrepareMethod = std::function<void(FMX::TCanvas&)>;
    using TCanvasUnprepareMethod = std::function<void(FMX::TCanvas&)>;

    static const Sys::TClassRecord& ClassRecord();

    // The override: CombinedText, cut for view by FirstVisibleChar − 1 in the direction Flags give,
    // drawn by the service's string overload.
    static void DrawSingleLine(Sys::TObject& Self, FMX::TCanvas& Canvas, const FMX::TRectF& Rect,
                               int32_t FirstVisibleChar, const FMX::TFont& Font, float Opacity,
                               FMX::TFillTextFlags Flags, FMX::TTextAlign TextAlign,
                               FMX::TTextAlign VTextAlign, bool WordWrap);
};

// TTextServiceLinuxRTLFake's record; DrawSingleLineEntry receives its nine-argument DrawSingleLine.
const Sys::TClassRecord& GetPlatformFakeTextServiceClass(Sys::TCodePointer& DrawSingleLineEntry);

// A text-input service handing out the class in FTextServiceClass: none until someone sets it.
class TFMXTextService : public FMX::IFMXTextService {
public:
    const Sys::TClassRecord* GetTextServiceClass() override { return FTextServiceClass; }
    static const Sys::TClassRecord* FTextServiceClass;
};

} // namespace Zarvel
