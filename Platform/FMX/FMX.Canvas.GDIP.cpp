/*
 * Builds the GDI+ kind's class records once, on first call. The canvas's record copies TCanvas's
 * record and slots under its own name, unit and size. The layout's record comes from
 * TPangoTextLayout::Record, like the Direct2D layout's.
 */
#include "FMX.Canvas.GDIP.h"

namespace FMX {

const Sys::TClassRecord& TCanvasGdiPlus::ClassRecord() {
    static const Sys::TClassRecord record = [] {
        Sys::TClassRecord r = TCanvas::ClassRecord();
        r.ClassName = "TCanvasGdiPlus";
        r.UnitName = "FMX.Canvas.GDIP";
        r.Parent = &TCanvas::ClassRecord();
        r.InstanceSize = sizeof(TCanvasGdiPlus);
        // The copied record's factory would build a plain TCanvas; this one builds a
        // TCanvasGdiPlus instead.
        r.Factory = [](const Sys::TClassRecord& Class) -> std::unique_ptr<Sys::TObject> {
            return std::make_unique<TCanvasGdiPlus>(Class);
        };
        return r;
    }();
    return record;
}

const Sys::TClassRecord& TTextLayoutGDIPlus::ClassRecord() {
    static const Sys::TClassRecord record =
        TPangoTextLayout::Record("TTextLayoutGDIPlus", "FMX.Canvas.GDIP", sizeof(TTextLayoutGDIPlus));
    return record;
}

} // namespace FMX
