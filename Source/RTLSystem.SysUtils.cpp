/*
 * Thin forwarders: a date-time's milliseconds by the platform's rule, and two fixed Unix-style
 * paths.
 */
#include "RTLSystem.SysUtils.h"

#include "System.DateUtils.h"

namespace Zarvel {

int64_t DateTimeToMilliseconds(double DateTime) {
    return Sys::DateTimeToMilliseconds(DateTime);
}

Sys::string GetSystemPath() {
    return u"/usr/lib";
}

Sys::string GetWindowsPath() {
    return u"/";
}

} // namespace Zarvel
