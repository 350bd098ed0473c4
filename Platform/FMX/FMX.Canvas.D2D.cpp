/*
 * Builds the Direct2D kind's class records once, on first call. The canvas's record is TCanvas's,
 * with its slots, under its own name, unit and size. The layout's record comes from
 * TPangoTextLayout::Record.
 */
#include "FMX.Canvas.D2D.h"

namespace FMX {

const Sys::TClassRecord& TCanvasD2D::ClassRecord() {
    static const Sys::TClassRecord record = [] {
        Sys::TClassRecord r = TCanvas::ClassRecord();
        r.ClassName = "TCanvasD2D";
        r.UnitName = "FMX.Canvas.D2D";
        r.Parent = &TCanvas::ClassRecord();
        r.InstanceSize = sizeof(TCanvasD2D);
        // The factory builds the derived class, so a canvas created from this record is a
        // TCanvasD2D.
        r.Factory = [](const Sys::TClassRecord& Class) -> std::unique_ptr<Sys::TObject> {
            return std::make_unique<TCanvasD2D>(Class);
        };
        return r;
    }();
    return record;
}

const Sys::TClassRecord& TTextLayoutD2D::ClassRecord() {
    static const Sys::TClassRecord record =
        TPangoTextLayout::Record("TTextLayoutD2D", "FMX.Canvas.D2D", sizeof(TTextLayoutD2D));
    return record;
}

} // namespace FMX
