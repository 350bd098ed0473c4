/*
 * Derives, at run time, a text layout class from the platform's GDI+ layout class, replacing only
 * its layout pass. RegisterTextLayout finds the pass's slot in the template record from
 * ClassRecord and saves the parent's pass from the same slot. It then generates the class with
 * TGDIPlusRTLFields per object and registers it for the canvas. Each layout pass sets the
 * direction and then calls the saved parent pass.
 */
#include "RTL.Canvas.GDIP.h"

#include "FMX.TextLayoutManager.h"
#include "VirtualClass.h"

namespace Zarvel {

namespace {

constexpr const char* UnitName = "RTL.Canvas.GDIP";

} // namespace

// Stays null until RegisterTextLayout runs; DoRenderLayout calls it without a check.
constinit FMX::TTextLayout::TDoRenderLayout TTextLayoutGDIPlusRTLFake::TTextLayoutGDIPlus_DoRenderLayout =
    nullptr;

const Sys::TClassRecord& TTextLayoutGDIPlusRTLFake::ClassRecord() {
    // The base record with one slot overridden, read only to find that slot's index.
    static const Sys::TClassRecord record = [] {
        Sys::TClassRecord r = FMX::TTextLayout::ClassRecord();
        r.ClassName = "TTextLayoutGDIPlusRTLFake";
        r.UnitName = UnitName;
        r.Parent = &FMX::TTextLayout::ClassRecord();
        r.SetSlot(DoRenderLayoutSlot, DoRenderLayout);
        return r;
    }();
    return record;
}

void TTextLayoutGDIPlusRTLFake::DoRenderLayout(Sys::TObject& Self) {
    const TGDIPlusRTLFields* fields = Self.Fields<TGDIPlusRTLFields>();
    // An object with no fields is treated as manual selection.
    UpdateRightToLeft(static_cast<FMX::TTextLayout&>(Self),
                      fields ? fields->ManualBidi : TBidiSelectionType::btManual);
    TTextLayoutGDIPlus_DoRenderLayout(Self);
}

const Sys::TClassRecord& RTLCanvasGDIP::RegisterTextLayout(const Sys::TClassRecord& CanvasClass,
                                                           const Sys::TClassRecord& LayoutClass) {
    // The same index picks the parent's pass out of LayoutClass.
    const size_t render = TVmt::GetVMT(TTextLayoutGDIPlusRTLFake::ClassRecord())
                              .GetMethodIndex(Sys::CodePointer(TTextLayoutGDIPlusRTLFake::DoRenderLayout));
    TTextLayoutGDIPlusRTLFake::TTextLayoutGDIPlus_DoRenderLayout =
        TVmt::GetVMT(LayoutClass).GetMethod(render).As<FMX::TTextLayout::TDoRenderLayout>();
    // The generated class keeps LayoutClass's instance size; each new object gets default
    // TGDIPlusRTLFields.
    const Sys::TClassRecord* generated = TVirtualClassGenerator::CreateNewClass(
        LayoutClass, UnitName, LayoutClass.ClassName + "RTL",
        {{int32_t(render), Sys::CodePointer(TTextLayoutGDIPlusRTLFake::DoRenderLayout)}}, {}, {},
        LayoutClass.InstanceSize, [] { return std::any(TGDIPlusRTLFields{}); });
    FMX::TTextLayoutManager::RegisterTextLayout(*generated, CanvasClass);
    return *generated;
}

} // namespace Zarvel
