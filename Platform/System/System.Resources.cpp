#include "System.Resources.h"

#include <dlfcn.h>

namespace Sys {

HMODULE FindHInstance(const void* Address) {
    Dl_info info{};
    if (!dladdr(Address, &info) || !info.dli_fname) return nullptr;
    // A handle to a module already loaded; given back at once, it stays good while the module is loaded.
    HMODULE module = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    // The program itself may not be found by its path.
    if (!module) module = dlopen(nullptr, RTLD_LAZY);
    if (module) dlclose(module);
    return module;
}

std::string ResourceSymbol(std::string_view Name) {
    std::string symbol = "RCDATA_";
    for (const char c : Name) {
        if (c >= 'a' && c <= 'z')
            symbol += char(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
            symbol += c;
        else
            return {};
    }
    return Name.empty() ? std::string() : symbol;
}

const TResourceData* FindResource(HMODULE Module, std::string_view Name) {
    const std::string symbol = ResourceSymbol(Name);
    if (!Module || symbol.empty()) return nullptr;
    return static_cast<const TResourceData*>(dlsym(Module, symbol.c_str()));
}

} // namespace Sys
