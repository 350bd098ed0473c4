/*
 * Builds the class record of TTextServiceLinuxRTLFake. It copies the platform text service's
 * record, renames it, points Parent at the original and puts this file's DrawSingleLine in its
 * slot. GetPlatformFakeTextServiceClass hands out that record together with the DrawSingleLine
 * entry. The override cuts the service's combined text for view and draws it through the service's
 * own string overload.
 */
#include "RTL.Platform.Linux.h"

#include "RTL.Text.h"

namespace Zarvel {

// Null to begin with, so TFMXTextService hands out no class until something sets this.
constinit const Sys::TClassRecord* TFMXTextService::FTextServiceClass = nullptr;

const Sys::TClassRecord& TTextServiceLinuxRTLFake::ClassRecord() {
    // Built once, on the first call; C++ makes that initialisation happen once even under
    // concurrent calls.
    static const Sys::TClassRecord record = [] {
        Sys::TClassRecord r = FMX::TTextServiceLinux::ClassRecord();
        r.ClassName = "TTextServiceLinuxRTLFake";
        r.UnitName = "RTL.Platform.Linux";
        r.Parent = &FMX::TTextServiceLinux::ClassRecord();
        r.SetSlot(DrawSingleLineSlot, DrawSingleLine);
        return r;
    }();
    return record;
}

void TTextServiceLinuxRTLFake::DrawSingleLine(Sys::TObject& Self, FMX::TCanvas& Canvas,
                                              const FMX::TRectF& Rect, int32_t FirstVisibleChar,
                                              const FMX::TFont& Font, float Opacity,
                                              FMX::TFillTextFlags Flags, FMX::TTextAlign TextAlign,
                                              FMX::TTextAlign VTextAlign, bool WordWrap) {
    auto& service = static_cast<FMX::TTextService&>(Self);
    const Sys::string text = CutTextForView(
        service.CombinedText(), Flags.Contains(FMX::TFillTextFlag::RightToLeft), FirstVisibleChar - 1);
    service.DrawSingleLine(Canvas, text, Rect, Font, Opacity, Flags, TextAlign, VTextAlign, WordWrap);
}

const Sys::TClassRecord& GetPlatformFakeTextServiceClass(Sys::TCodePointer& DrawSingleLineEntry) {
    DrawSingleLineEntry = Sys::CodePointer(TTextServiceLinuxRTLFake::DrawSingleLine);
    return TTextServiceLinuxRTLFake::ClassRecord();
}

} // namespace Zarvel
