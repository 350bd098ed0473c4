/*
 * Loads packages with dlopen and looks up their exported record and Register procedures with
 * dlsym. LoadPackage accepts a library only if it exports PackageInfoSymbol, which is what lets
 * GetPackageInfo dereference its lookup. GetRegisterProc builds each unit's symbol name with
 * RegisterProcSymbol and passes on dlsym's null when that symbol is absent.
 */
#include "System.Packages.h"

#include <dlfcn.h>

namespace Sys {

std::string RegisterProcSymbol(std::string_view UnitName) {
    // Every dot becomes an underscore, so "A.B" gives "A_B_Register".
    std::string symbol(UnitName);
    for (char& c : symbol)
        if (c == '.') c = '_';
    return symbol + "_Register";
}

HMODULE LoadPackage(const std::string& FileName) {
    // Its symbols stay its own: two packages may export the same names.
    HMODULE module = dlopen(FileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        throw EPackageError("Can't load package " + FileName + ": " + (why ? why : "unknown error"));
    }
    if (!dlsym(module, PackageInfoSymbol)) {
        // The reference taken by dlopen is dropped before throwing, so a rejected library is not
        // left loaded by this call.
        dlclose(module);
        throw EPackageError("Can't load package " + FileName + ": it is no package (it exports no " +
                            PackageInfoSymbol + ")");
    }
    return module;
}

void UnloadPackage(HMODULE Module) {
    if (Module) dlclose(Module);
}

const TPackageInfo& GetPackageInfo(HMODULE Module) {
    return *static_cast<const TPackageInfo*>(dlsym(Module, PackageInfoSymbol));
}

TRegisterProc GetRegisterProc(HMODULE Module, std::string_view UnitName) {
    return reinterpret_cast<TRegisterProc>(dlsym(Module, RegisterProcSymbol(UnitName).c_str()));
}

} // namespace Sys
