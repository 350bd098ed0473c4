// The text layout class the library derives at run time from the platform's Direct2D layout: its
// direction follows the text before every layout pass, and its hit test takes the 2/5 and 3/5 sides of
// a character in the character's own direction.
#pragma once

#include "FMX.TextLayout.h"
#include "RTL.TextLayout.h"

namespace Zarvel {

// The template of the generated class: its own record holds these operations.
class TTextLayoutD2DRTLFake : public FMX::TTextLayout {
public:
    static const Sys::TClassRecord& ClassRecord();

    static void DoRenderLayout(Sys::TObject& Self);
    static int32_t DoPositionAtPoint(Sys::TObject& Self, FMX::TPointF Point);

    static void UpdateRightToLeft(FMX::TTextLayout& Layout, TBidiSelectionType SelectionBidi) {
        TRTLTextLayoutHelper::UpdateRightToLeft(Layout, SelectionBidi);
    }
    static TDirectionContext GetDirectionContext(FMX::TTextLayout& Layout, const Sys::string& AText) {
        return TRTLTextLayoutHelper::GetDirectionContext(Layout, AText);
    }

    // The parent's layout pass.
    static FMX::TTextLayout::TDoRenderLayout TTextLayoutD2D_DoRenderLayout;
};

namespace RTLCanvasD2D {
// Derives the class LayoutClass's name + "RTL" from LayoutClass and registers it for CanvasClass.
// Returns it.
const Sys::TClassRecord& RegisterTextLayout(const Sys::TClassRecord& CanvasClass,
                                            const Sys::TClassRecord& LayoutClass);
} // namespace RTLCanvasD2D

} // namespace Zarvel
