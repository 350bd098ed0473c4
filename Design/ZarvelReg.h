// Registers the fixer component on the designer's "RTL" palette page.
#pragma once

namespace Zarvel::ZarvelReg {

// Puts TZarvel on the "RTL" page.
void Register();

} // namespace Zarvel::ZarvelReg

// Register, under the name a designer looks it up by.
extern "C" void ZarvelReg_Register();
