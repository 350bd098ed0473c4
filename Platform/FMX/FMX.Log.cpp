/*
 * Keeps one process-wide sink and its context in two statics; each d call passes its line to the
 * sink, formatting only when one is set.
 */
#include "FMX.Log.h"

namespace FMX {

constinit Log::TSink Log::FSink = nullptr;
constinit void* Log::FContext = nullptr;

void Log::SetSink(TSink Sink, void* Context) {
    FSink = Sink;
    FContext = Context;
}

void Log::d(const char16_t* Message) {
    if (FSink) FSink(Message, FContext);
}

void Log::d(const char16_t* Fmt, std::initializer_list<Sys::TVarRec> Args) {
    if (FSink) FSink(Sys::Format(Fmt, Args), FContext);
}

} // namespace FMX
