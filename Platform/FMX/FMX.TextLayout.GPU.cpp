/*
 * Builds the GPU layout's class record from a copy of the base record, replacing only the
 * colour-change slot, and keeps one process-wide glyph manager.
 */
#include "FMX.TextLayout.GPU.h"

namespace FMX {

namespace {

// A colour change lays nothing out again.
void DoColorChanaged(Sys::TObject&) {}

} // namespace

TGlyphsManager& TGlyphsManager::Default() {
    static TGlyphsManager manager;
    return manager;
}

const Sys::TClassRecord& TGPUTextLayout::ClassRecord() {
    static const Sys::TClassRecord record = [] {
        Sys::TClassRecord r = TTextLayout::ClassRecord();
        r.ClassName = "TGPUTextLayout";
        r.UnitName = "FMX.TextLayout.GPU";
        r.Parent = &TTextLayout::ClassRecord();
        r.InstanceSize = sizeof(TGPUTextLayout);
        r.SetSlot(DoColorChanagedSlot, DoColorChanaged);
        return r;
    }();
    return record;
}

} // namespace FMX
