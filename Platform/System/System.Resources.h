// Named raw-data resources compiled into a module (a shared library or the program): each is a
// constant record the module exports under a symbol made from its name, so that the module itself
// holds it and a name finds it without anything run at load. Names match without regard to case.
#pragma once

#include "System.SysUtils.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Sys {

// A loaded module, as the dynamic loader knows it; null for none.
using HMODULE = void*;

// A resource: its bytes.
struct TResourceData {
    size_t Size;
    const char* Data;
    std::string_view View() const { return {Data, Size}; }
};

// The module that holds Address (a function or an object of it); null when none does.
HMODULE FindHInstance(const void* Address);
// The symbol a module exports resource Name under: "RCDATA_" and the name in upper case; empty for a
// name of other characters than ASCII letters, digits and "_".
std::string ResourceSymbol(std::string_view Name);
// Resource Name of Module; null when the module has none of that name.
const TResourceData* FindResource(HMODULE Module, std::string_view Name);

class EResNotFound : public Exception {
    using Exception::Exception;
};

} // namespace Sys
