// Styles of the UI framework stand-in: the style objects controls look up by name (the platform's own,
// made in code, and those an application registers), and style streaming, which reads a style object
// from a module's resource in the form file's text.
#pragma once

#include "FMX.Controls.h"
#include "System.Resources.h"

#include <functional>
#include <memory>
#include <string>

namespace FMX {

class TStyleManager {
public:
    using TStyleBuilder = std::function<std::unique_ptr<TControl>()>;

    // A new style object of the style named Name (letter case ignored): the application's when it
    // registered one, else the platform's; null when there is neither.
    static std::unique_ptr<TControl> LookupStyle(const std::string& Name);
    // Registers an application's style under Name, in place of one registered before.
    static void RegisterStyle(const std::string& Name, TStyleBuilder Builder);
    static void UnregisterStyle(const std::string& Name);
};

class TStyleStreaming {
public:
    // The object tree held as resource ResourceName of Instance, in the form file's text. EResNotFound
    // ("Resource X not found") when Instance has no such resource; EReadError when its text cannot be
    // read or its object is no control.
    static std::unique_ptr<TControl> LoadFromResource(Sys::HMODULE Instance, const std::string& ResourceName);
};

// The unit's initialisation, run by the platform's package unit: the framework's controls made known
// to form files and style resources by their class names.
void RegisterFmxClasses();

} // namespace FMX
