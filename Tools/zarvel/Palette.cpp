// zarvel palette: loads the design-time plug-in as a designer does, has each of its units register
// their components, and lists the palette pages it filled; every class on them is made by its name and
// streamed to form text and back.
#include "Arguments.h"
#include "Commands.h"

#include "DesignIntf.h"
#include "RTL.TabControl.h"
#include "System.Character.h"
#include "System.Classes.h"
#include "System.Packages.h"

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <iostream>
#include <span>
#include <stdexcept>

namespace ZarvelTool {

namespace {

constexpr const char* Help = R"(usage: zarvel palette [--plugin PATH] [--json]

Loads the design-time plug-in (default: libZarvelD280.so beside the library the tool runs with) as a
designer loads it, calls the Register procedure of each of its units in the order the plug-in lists
them, and prints the palette pages they filled with their classes in order. Each class is made by its
name and streamed to form text and back; a class that does not come back as it went is an internal
error (exit status 3). A file that is no plug-in, or cannot be loaded, is bad input (exit status 1).
  --plugin PATH  the plug-in to load
  --json         {"package":D,"pages":[{"name":P,"classes":[C,...]}],"demandLoadDisabled":B}
Plain output: the package's description, a line for each page with its classes, and whether the plug-in
asked to be loaded when the designer starts (demand loading disabled).
)";

struct TPalettePage {
    Sys::string Name;
    std::vector<Sys::TComponentClass> Classes;
};

// The designer's palette, filled by the registrations.
std::vector<TPalettePage>& Palette() {
    // A function-local static shared by the AddToPalette callback and the Palette command. The
    // command clears it at the start of each run.
    static std::vector<TPalettePage> pages;
    return pages;
}

// This is the registration callback. It finds the page by name and appends an empty page at the
// end when there is none, so pages keep the order of their first registration. A class is added
// only if no class with the same ClassName is already on that page; registering A, B and then B, C
// on one page leaves A, B, C.
void AddToPalette(const Sys::string& Page, std::span<const Sys::TComponentClass> Classes) {
    auto page = std::find_if(Palette().begin(), Palette().end(),
                             [&](const TPalettePage& p) { return p.Name == Page; });
    if (page == Palette().end()) page = Palette().insert(Palette().end(), {Page, {}});
    for (const Sys::TComponentClass& c : Classes)
        if (std::none_of(page->Classes.begin(), page->Classes.end(),
                         [&](const Sys::TComponentClass& on) { return on.ClassName == c.ClassName; }))
            page->Classes.push_back(c);
}

// libZarvelD280.so in the folder of the library the tool runs with.
std::string DefaultPlugin() {
    // dladdr finds the shared object that holds this library function, and the default plug-in is
    // then looked for in that object's folder. When dladdr fails or gives no file name, the user
    // is told to give --plugin.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&Zarvel::InitializeRTLTabControl), &info) || !info.dli_fname)
        throw TInputError("cannot tell where the library is; give --plugin");
    return (std::filesystem::path(info.dli_fname).parent_path() / "libZarvelD280.so").string();
}

// A component of Class, made by its name, written to form text, read back and written again: the same
// text both times, or an internal error.
void RoundTrip(const Sys::TComponentClass& Class) {
    // The component is named after its class name without the first character plus "1", so a class
    // TFoo gives Foo1. The read-back component is written again and compared with the first text,
    // and a different class name also counts as a failure. The failure is a std::runtime_error,
    // not a TInputError.
    std::unique_ptr<Sys::TComponent> component = Sys::FindClass(Class.ClassName).Create();
    component->Name = Sys::Utf8ToString(Class.ClassName.substr(1) + "1");
    const std::string text = Sys::WriteComponentText(*component);
    const std::unique_ptr<Sys::TComponent> back = Sys::ReadComponentText(text);
    if (back->ClassName() != Class.ClassName || Sys::WriteComponentText(*back) != text)
        throw std::runtime_error(Class.ClassName + " does not come back from its form text as it went:\n" +
                                 text);
}

// Loads the plug-in and unloads it however the run ends.
class TLoadedPackage {
public:
    // Unloads in the destructor, so the package is released even when a Register procedure or a
    // round trip throws. Copying is deleted so the module is unloaded exactly once.
    explicit TLoadedPackage(const std::string& Path) : FModule(Sys::LoadPackage(Path)) {}
    ~TLoadedPackage() { Sys::UnloadPackage(FModule); }
    TLoadedPackage(const TLoadedPackage&) = delete;
    TLoadedPackage& operator=(const TLoadedPackage&) = delete;
    Sys::HMODULE Module() const { return FModule; }

private:
    Sys::HMODULE FModule;
};

} // namespace

int Palette(const std::vector<std::string>& Args) {
    const TArguments args(Args, {{"plugin", true}, {"json"}}, 0);
    if (args.Has("help")) {
        std::cout << Help;
        return 0;
    }
    // The default path is worked out only when --plugin is absent, so an explicit path never needs
    // dladdr.
    const std::string path = args.Has("plugin") ? args.Value("plugin", "") : DefaultPlugin();
    Palette().clear();
    // The callback is installed before the Register procedures run and cleared right after them,
    // so only this package's registrations reach the palette.
    Sys::RegisterComponentsProc = AddToPalette;
    const TLoadedPackage package(path);
    const Sys::TPackageInfo& info = Sys::GetPackageInfo(package.Module());
    // Units are visited in the package's own order, and a unit with no Register procedure is
    // skipped.
    for (size_t i = 0; i < info.UnitCount; ++i)
        if (const Sys::TRegisterProc registerProc = Sys::GetRegisterProc(package.Module(), info.Units[i]))
            registerProc();
    Sys::RegisterComponentsProc = nullptr;
    // Every class is round-tripped before anything is printed, so a failing class produces no
    // partial listing.
    for (const TPalettePage& page : Palette())
        for (const Sys::TComponentClass& c : page.Classes) RoundTrip(c);

    const bool disabled = Sys::DemandLoadState() == Sys::TDemandLoadState::dlDisable;
    // A null description is printed as empty.
    const std::string description = info.Description ? info.Description : "";
    if (args.Has("json")) {
        std::cout << "{\"package\":" << JsonString(Sys::Utf8ToString(description)) << ",\"pages\":[";
        for (size_t p = 0; p < Palette().size(); ++p) {
            std::cout << (p ? "," : "") << "{\"name\":" << JsonString(Palette()[p].Name) << ",\"classes\":[";
            for (size_t c = 0; c < Palette()[p].Classes.size(); ++c)
                std::cout << (c ? "," : "") << "\"" << Palette()[p].Classes[c].ClassName << "\"";
            std::cout << "]}";
        }
        std::cout << "],\"demandLoadDisabled\":" << (disabled ? "true" : "false") << "}\n";
    } else {
        std::cout << "package: " << description << (info.DesignOnly ? " (design only)" : "") << "\n";
        for (const TPalettePage& page : Palette()) {
            std::cout << "page " << Utf8(page.Name) << ":";
            for (const Sys::TComponentClass& c : page.Classes) std::cout << " " << c.ClassName;
            std::cout << "\n";
        }
        std::cout << "demand loading: " << (disabled ? "disabled" : "as the designer likes") << "\n";
    }
    return 0;
}

} // namespace ZarvelTool
