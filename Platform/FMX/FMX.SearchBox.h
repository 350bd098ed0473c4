// The search box of the UI framework stand-in: an edit with a magnifier glyph in its left buttons'
// layout ("leftbuttons" holding "magglass") and a button that clears the text in its right one
// ("buttons" holding "clearbutton"); its presentation is the one the factory has for "TSearchBox".
#pragma once

#include "FMX.Edit.h"

namespace FMX {

class TSearchBox : public TEdit {
public:
    TSearchBox();
    std::string ClassName() const override { return "TSearchBox"; }
    std::string PresentationClassName() const override { return "TSearchBox"; }
    void BuildDefaultStyle(TControl& Presentation) const override;
};

} // namespace FMX
