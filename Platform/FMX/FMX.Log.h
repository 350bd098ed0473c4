// The framework's debug log. Lines go to a sink that an application or a test sets; without a sink
// nothing is formatted, so tracing costs a test of one pointer.
#pragma once

#include "System.SysUtils.h"

namespace FMX {

class Log {
public:
    using TSink = void (*)(const Sys::string& Line, void* Context);

    // Null stops the log.
    static void SetSink(TSink Sink, void* Context = nullptr);
    static bool Active() { return FSink != nullptr; }

    static void d(const char16_t* Message);
    // Formats with Sys::Format, only when a sink is set. The arguments are built by the caller, so a
    // hot loop tests Active() first.
    static void d(const char16_t* Fmt, std::initializer_list<Sys::TVarRec> Args);

private:
    static TSink FSink;
    static void* FContext;
};

} // namespace FMX
