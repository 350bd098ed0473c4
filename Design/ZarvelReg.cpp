/*
 * Puts the class found as "TZarvel" on the "RTL" page, with a C-linkage entry point.
 */
#include "ZarvelReg.h"

#include "System.Classes.h"

namespace Zarvel::ZarvelReg {

void Register() {
    Sys::RegisterComponents(u"RTL", {Sys::FindClass("TZarvel")});
}

} // namespace Zarvel::ZarvelReg

void ZarvelReg_Register() {
    Zarvel::ZarvelReg::Register();
}
