// Packages: shared libraries a program loads while it runs (a designer its design-time packages), each
// saying what it is and which units it holds, and exporting the Register procedure of each unit that
// registers something.
#pragma once

#include "System.Resources.h"
#include "System.SysUtils.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Sys {

// What a package says of itself, exported under PackageInfoSymbol: a line shown to the user, whether it
// is meant for designers only, and its units in the order they are initialised.
struct TPackageInfo {
    const char* Description;
    bool DesignOnly;
    const char* const* Units;
    size_t UnitCount;
};
inline constexpr char PackageInfoSymbol[] = "PackageInfo";

using TRegisterProc = void (*)();
// The symbol the Register procedure of unit UnitName is exported under: the unit's name with its dots
// as "_", then "_Register" ("RTLAddOnsReg_Register").
std::string RegisterProcSymbol(std::string_view UnitName);

class EPackageError : public Exception {
    using Exception::Exception;
};

// Loads the package at FileName with the libraries it requires, whose units initialise first.
// EPackageError ("Can't load package X: why") when it cannot be loaded or says nothing of itself.
HMODULE LoadPackage(const std::string& FileName);
// Unloads a package LoadPackage loaded; its units are finalised.
void UnloadPackage(HMODULE Module);
const TPackageInfo& GetPackageInfo(HMODULE Module);
// The Register procedure of one of the package's units; null when the unit has none.
TRegisterProc GetRegisterProc(HMODULE Module, std::string_view UnitName);

} // namespace Sys
