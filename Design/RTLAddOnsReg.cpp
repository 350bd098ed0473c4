/*
 * Turns demand loading off, then puts four right-to-left classes, found by name, on the designer's
 * "RTL" page; RTLAddOnsReg_Register exposes this with C linkage.
 */
#include "RTLAddOnsReg.h"

#include "DesignIntf.h"
#include "System.Classes.h"

namespace Zarvel::RTLAddOnsReg {

void Register() {
    Sys::ForceDemandLoadState(Sys::TDemandLoadState::dlDisable);
    Sys::RegisterComponents(u"RTL",
                            {Sys::FindClass("TTreeViewRTL"), Sys::FindClass("TTabControlRTL"),
                             Sys::FindClass("TListViewAppearanceRTL"), Sys::FindClass("TBindingRTL")});
}

} // namespace Zarvel::RTLAddOnsReg

void RTLAddOnsReg_Register() {
    Zarvel::RTLAddOnsReg::Register();
}
