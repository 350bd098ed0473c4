// The design-time package unit: says what the package is and which units it holds, for the designer
// that loads it, and runs its units' initialisations when it is loaded (after those of the runtime
// package it requires) and their finalisations in reverse when it is unloaded.
#include "RTLSystem.Generics.ThreadDic.h"
#include "System.Packages.h"

extern "C" {

// In the order they are initialised; the designer calls the Register procedure of each that has one.
const char* const ZarvelD280Units[] = {"RTLSystem.Generics.ThreadDic", "ZarvelReg", "RTLAddOnsReg"};

extern const Sys::TPackageInfo PackageInfo;
const Sys::TPackageInfo PackageInfo{"Zarvel: right-to-left and complex-script correction for FMX", true,
                                    ZarvelD280Units, std::size(ZarvelD280Units)};
}

namespace Zarvel {

namespace {

struct TDesignPackage {
    TDesignPackage() { InitializeRTLSystemGenericsThreadDic(); }
    ~TDesignPackage() { FinalizeRTLSystemGenericsThreadDic(); }
};

const TDesignPackage Package;

} // namespace

} // namespace Zarvel
