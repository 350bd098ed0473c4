// Hexadecimal digit tests for bytes and UTF-16 units.
#pragma once

namespace Zarvel {

constexpr bool IsHexDigit(char C) {
    return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f');
}
// A UTF-16 unit is a hex digit only when its high byte is 0.
constexpr bool IsHexDigit(char16_t C) {
    return (C >> 8) == 0 && IsHexDigit(static_cast<char>(C));
}

} // namespace Zarvel
