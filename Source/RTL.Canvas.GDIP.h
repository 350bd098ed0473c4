// The text layout class the library derives at run time from the platform's GDI+ layout: its
// direction step runs before every layout pass.
#pragma once

#include "FMX.TextLayout.h"
#include "RTL.TextLayout.h"

namespace Zarvel {

// The direction state the GDI+ layout class keeps. Nothing sets ManualBidi: the direction contract
// recognises only the GPU and Direct2D layouts, so the step leaves the direction as the caller set it.
struct TGDIPlusRTLFields {
    float TabSize = 0;
    TBidiSelectionType ManualBidi = TBidiSelectionType::btManual;
    TTextResizeMode ResizeMode = TTextResizeMode::bmScale;
    FMX::TSizeF DefaultSize;
    float LineDistance = 0;
};

// The template of the generated class: its own record holds this operation.
class TTextLayoutGDIPlusRTLFake : public FMX::TTextLayout {
public:
    static const Sys::TClassRecord& ClassRecord();

    static void DoRenderLayout(Sys::TObject& Self);

    static void UpdateRightToLeft(FMX::TTextLayout& Layout, TBidiSelectionType SelectionBidi) {
        TRTLTextLayoutHelper::UpdateRightToLeft(Layout, SelectionBidi);
    }
    static TDirectionContext GetDirectionContext(FMX::TTextLayout& Layout, const Sys::string& AText) {
        return TRTLTextLayoutHelper::GetDirectionContext(Layout, AText);
    }

    // The parent's layout pass.
    static FMX::TTextLayout::TDoRenderLayout TTextLayoutGDIPlus_DoRenderLayout;
};

namespace RTLCanvasGDIP {
// Derives the class LayoutClass's name + "RTL" from LayoutClass and registers it for CanvasClass.
// Returns it.
const Sys::TClassRecord& RegisterTextLayout(const Sys::TClassRecord& CanvasClass,
                                            const Sys::TClassRecord& LayoutClass);
} // namespace RTLCanvasGDIP

} // namespace Zarvel
