// Start-up does not depend on the order in which object files are linked: each shared library (the
// design-time plug-in too) has one translation unit that runs code at load, its package unit, which
// initialises the other units in its listed order. The symbols of the built libraries show which units have a
// dynamic initialiser.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

namespace {

// The names of the dynamic initialisers in a shared library (GCC and Clang name them
// _GLOBAL__sub_I_<file>, with the priority between for an init_priority object).
std::set<std::string> DynamicInitialisers(const std::string& Library) {
    const std::string command = "nm --defined-only -P '" + Library + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::set<std::string> found;
    size_t symbols = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe.get())) {
        ++symbols;
        const std::string name = std::string(line).substr(0, std::string(line).find(' '));
        if (name.rfind("_GLOBAL__sub_I", 0) == 0) found.insert(name);
    }
    // A library nm could not read would otherwise pass as one without initialisers.
    if (symbols == 0) throw std::runtime_error("no symbols from " + command);
    return found;
}

} // namespace

TEST(PackageStartUp, OnlyThePackageUnitsRunCodeAtLoad) {
    const struct {
        const char* Library;
        std::set<std::string> Expected;
    } cases[] = {
        {ZARVEL_LIBRARY, {"_GLOBAL__sub_I_Zarvel280.cpp"}},
        {ZARVEL_PLATFORM_LIBRARY, {"_GLOBAL__sub_I_ZarvelPlatform.cpp"}},
        {ZARVEL_DESIGN_PACKAGE, {"_GLOBAL__sub_I_ZarvelD280.cpp"}},
    };
    for (const auto& c : cases) EXPECT_EQ(DynamicInitialisers(c.Library), c.Expected) << c.Library;
}
