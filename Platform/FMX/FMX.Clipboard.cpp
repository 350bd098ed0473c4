/*
 * Both methods hold FLock for their whole body, so a read and a write of the held text never
 * overlap.
 */
#include "FMX.Clipboard.h"

namespace FMX {

std::optional<Sys::string> TInProcessClipboardService::GetClipboard() {
    const std::lock_guard lock(FLock);
    return FValue;
}

void TInProcessClipboardService::SetClipboard(const Sys::string& Value) {
    const std::lock_guard lock(FLock);
    FValue = Value;
}

} // namespace FMX
