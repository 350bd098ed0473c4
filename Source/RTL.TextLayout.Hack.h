// The private fields of the framework's text layout, reached by the library's layout code without the
// notifications their setters send (a layout pass that sets its own direction is not a change).
#pragma once

#include "FMX.TextLayout.h"

namespace Zarvel {

struct TTextLayoutHack {
    static bool NeedUpdate(FMX::TTextLayout& Layout) { return FMX::TTextLayoutFields::NeedUpdate(Layout); }
    static void SetNeedUpdate(FMX::TTextLayout& Layout, bool Value) {
        FMX::TTextLayoutFields::NeedUpdate(Layout) = Value;
    }
    // The direction as it is, without asking for a layout pass.
    static void SetRightToLeft(FMX::TTextLayout& Layout, bool Value) {
        FMX::TTextLayoutFields::RightToLeft(Layout) = Value;
    }
    static int32_t Updating(FMX::TTextLayout& Layout) { return FMX::TTextLayoutFields::Updating(Layout); }
    static FMX::TCanvas* Canvas(FMX::TTextLayout& Layout) { return FMX::TTextLayoutFields::Canvas(Layout); }
    static int32_t MessageId(FMX::TTextLayout& Layout) { return FMX::TTextLayoutFields::MessageId(Layout); }
};

} // namespace Zarvel
