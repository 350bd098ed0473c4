// Registers the right-to-left controls and the binding settings on the designer's "RTL" palette page,
// and has the designer load the package when it starts, so that forms show right-to-left text from the
// start.
#pragma once

namespace Zarvel::RTLAddOnsReg {

// Disables demand loading, then puts TTreeViewRTL, TTabControlRTL, TListViewAppearanceRTL and
// TBindingRTL on the "RTL" page, in that order.
void Register();

} // namespace Zarvel::RTLAddOnsReg

// Register, under the name a designer looks it up by.
extern "C" void RTLAddOnsReg_Register();
