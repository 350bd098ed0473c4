// The design-time plug-in loaded as a designer loads it: what it says of itself, the libraries it
// requires, and its units' registrations, in order, on the "RTL" page, demand loading disabled before
// the second one.
#include "DesignIntf.h"
#include "System.Classes.h"
#include "System.Packages.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TRegistration {
    std::string Page;
    std::vector<std::string> Classes;
    Sys::TDemandLoadState DemandLoad; // as it was when the classes were registered
    bool operator==(const TRegistration&) const = default;
};

std::vector<TRegistration>& Registrations() {
    static std::vector<TRegistration> registrations;
    return registrations;
}

void Record(const Sys::string& Page, std::span<const Sys::TComponentClass> Classes) {
    TRegistration r{Sys::StringToUtf8(Page), {}, Sys::DemandLoadState()};
    for (const Sys::TComponentClass& c : Classes) r.Classes.push_back(c.ClassName);
    Registrations().push_back(r);
}

} // namespace

TEST(DesignPackage, RegistersTheRTLPage) {
    Registrations().clear();
    Sys::ForceDemandLoadState(Sys::TDemandLoadState::dlDefault);
    const Sys::HMODULE package = Sys::LoadPackage(ZARVEL_DESIGN_PACKAGE);
    const Sys::TPackageInfo& info = Sys::GetPackageInfo(package);
    EXPECT_TRUE(info.DesignOnly);
    EXPECT_NE(std::string(info.Description).find("right-to-left and complex-script correction for FMX"),
              std::string::npos);
    ASSERT_EQ(info.UnitCount, 3u);
    EXPECT_EQ(std::vector<std::string>(info.Units, info.Units + info.UnitCount),
              (std::vector<std::string>{"RTLSystem.Generics.ThreadDic", "ZarvelReg", "RTLAddOnsReg"}));
    EXPECT_EQ(Sys::GetRegisterProc(package, "RTLSystem.Generics.ThreadDic"), nullptr);

    Sys::RegisterComponentsProc = Record;
    for (size_t i = 0; i < info.UnitCount; ++i)
        if (const Sys::TRegisterProc registerProc = Sys::GetRegisterProc(package, info.Units[i]))
            registerProc();
    Sys::RegisterComponentsProc = nullptr;
    using enum Sys::TDemandLoadState;
    EXPECT_EQ(
        Registrations(),
        (std::vector<TRegistration>{
            {"RTL", {"TZarvel"}, dlDefault},
            {"RTL", {"TTreeViewRTL", "TTabControlRTL", "TListViewAppearanceRTL", "TBindingRTL"}, dlDisable},
        }));
    Sys::UnloadPackage(package);
    // Every class registered is made by its name.
    for (const TRegistration& r : Registrations())
        for (const std::string& name : r.Classes) EXPECT_EQ(Sys::FindClass(name).Create()->ClassName(), name);
}

// The plug-in names the runtime package as a library it requires, so that loading it loads the
// library first.
TEST(DesignPackage, RequiresTheRuntimePackage) {
    std::string needed;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(
        popen((std::string("readelf -d '") + ZARVEL_DESIGN_PACKAGE + "'").c_str(), "r"), pclose);
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) needed += buffer;
    EXPECT_NE(needed.find("[libZarvel280.so]"), std::string::npos) << needed;
}

TEST(DesignPackage, WhatIsNoPackageIsNotLoaded) {
    for (const std::string& path :
         {std::string("/nonexistent/libZarvelD280.so"), std::string(ZARVEL_LIBRARY)}) {
        try {
            Sys::LoadPackage(path);
            ADD_FAILURE() << "loaded " << path;
        } catch (const Sys::EPackageError& e) {
            EXPECT_EQ(std::string(e.what()).find("Can't load package " + path + ": "), 0u) << e.what();
        }
    }
    EXPECT_EQ(Sys::RegisterProcSymbol("RTLSystem.Generics.ThreadDic"),
              "RTLSystem_Generics_ThreadDic_Register");
}
