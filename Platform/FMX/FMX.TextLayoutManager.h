// The registry that tells which text layout class draws text on which canvas class.
#pragma once

#include "System.ClassRecords.h"

#include <memory>
#include <vector>

namespace FMX {

class TCanvas;
class TTextLayout;

// Process-wide, not locked: used while the UI is set up.
class TTextLayoutManager {
public:
    struct TTextLayoutRec {
        const Sys::TClassRecord* LayoutClass;
        const Sys::TClassRecord* CanvasClass;
    };

    static void RegisterTextLayout(const Sys::TClassRecord& LayoutClass,
                                   const Sys::TClassRecord& CanvasClass);
    // The first layout registered for CanvasClass; when none is, the first registered for its nearest
    // parent that has one; else null.
    static const Sys::TClassRecord* TextLayoutByCanvas(const Sys::TClassRecord& CanvasClass);
    // A new layout of the class registered for Canvas's class (as TextLayoutByCanvas finds it), made for
    // Canvas; null when none is registered.
    static std::unique_ptr<TTextLayout> CreateTextLayout(TCanvas& Canvas);
    // The layout class of the default canvas class; null when there is none.
    static const Sys::TClassRecord* DefaultTextLayout();
    // A new layout of that class, made for no canvas yet (it draws on whatever canvas it is given);
    // null when there is none or it is abstract.
    static std::unique_ptr<TTextLayout> CreateDefaultTextLayout();
    // Forgets every registration.
    static void UnInitialize();
    static const std::vector<TTextLayoutRec>& LayoutList();
};

} // namespace FMX
