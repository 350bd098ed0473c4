// Small value types of the UI framework stand-in: points, sizes, rectangles, bounds (margins and
// padding), colours, text alignment, a range of text, and what input events carry (shift state, mouse
// buttons, virtual key codes).
#pragma once

#include "System.Types.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace FMX {

// Leading and Trailing follow the paragraph's direction: Trailing is the right edge of a
// left-to-right paragraph and the left edge of a right-to-left one.
enum class TTextAlign : uint8_t { Center, Leading, Trailing };

// Pos and Length in UTF-16 units.
struct TTextRange {
    int32_t Pos = 0;
    int32_t Length = 0;
    bool operator==(const TTextRange&) const = default;
};

// A place in multi-line text: a line and a UTF-16 index in it, both from 0. (−1, −1) is no place.
struct TCaretPosition {
    int32_t Line = 0;
    int32_t Pos = 0;
    static constexpr TCaretPosition Invalid() { return {-1, -1}; }
    constexpr bool IsInvalid() const { return Line < 0 || Pos < 0; }
    constexpr bool operator==(const TCaretPosition&) const = default;
    // By line, then by position in it.
    constexpr auto operator<=>(const TCaretPosition&) const = default;
};

// An integer point: a glyph's origin, a place in a texture.
struct TPoint {
    int X = 0;
    int Y = 0;
    constexpr bool operator==(const TPoint&) const = default;
};

struct TPointF {
    float X = 0;
    float Y = 0;
    constexpr TPointF operator+(TPointF P) const { return {X + P.X, Y + P.Y}; }
    constexpr TPointF operator-(TPointF P) const { return {X - P.X, Y - P.Y}; }
    constexpr TPointF operator*(float F) const { return {X * F, Y * F}; }
    constexpr bool operator==(const TPointF&) const = default;
};

struct TSizeF {
    float Width = 0;
    float Height = 0;
    constexpr bool operator==(const TSizeF&) const = default;
};

// An integer rectangle; Right and Bottom are exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool operator==(const TRect&) const = default;
};

struct TRectF {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
    constexpr float Width() const { return Right - Left; }
    constexpr float Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr void Offset(float DX, float DY) {
        Left += DX;
        Right += DX;
        Top += DY;
        Bottom += DY;
    }
    constexpr bool operator==(const TRectF&) const = default;
};

// Space around a box or inside its edges (margins, padding), one value a side.
struct TBounds {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
    constexpr bool operator==(const TBounds&) const = default;
};

// How close two values must be to count as equal.
namespace TEpsilon {
inline constexpr float Scale = 1e-4f;
inline constexpr float Position = 1e-3f;
inline constexpr float FontSize = 1e-2f;
} // namespace TEpsilon

constexpr bool SameValue(float A, float B, float Epsilon) {
    return (A > B ? A - B : B - A) <= Epsilon;
}

// A colour as 0xAARRGGBB; in memory (little-endian) the bytes are blue, green, red, alpha.
using TAlphaColor = Sys::TAlphaColor;

namespace TAlphaColors {
inline constexpr TAlphaColor Null = 0x00000000;
inline constexpr TAlphaColor Black = 0xFF000000;
inline constexpr TAlphaColor White = 0xFFFFFFFF;
} // namespace TAlphaColors

struct TAlphaColorRec {
    static constexpr uint8_t A(TAlphaColor C) { return static_cast<uint8_t>(C >> 24); }
    static constexpr uint8_t R(TAlphaColor C) { return static_cast<uint8_t>(C >> 16); }
    static constexpr uint8_t G(TAlphaColor C) { return static_cast<uint8_t>(C >> 8); }
    static constexpr uint8_t B(TAlphaColor C) { return static_cast<uint8_t>(C); }
    static constexpr TAlphaColor Make(uint8_t A, uint8_t R, uint8_t G, uint8_t B) {
        return (TAlphaColor(A) << 24) | (TAlphaColor(R) << 16) | (TAlphaColor(G) << 8) | TAlphaColor(B);
    }
};

// Straight alpha to premultiplied alpha and back, rounding to the nearest value.
TAlphaColor PremultiplyAlpha(TAlphaColor C);
TAlphaColor UnpremultiplyAlpha(TAlphaColor C);

// The keys and buttons held while an input event happens; ssDouble marks a double click.
enum class TShiftStateItem : uint8_t {
    ssShift,
    ssAlt,
    ssCtrl,
    ssLeft,
    ssRight,
    ssMiddle,
    ssDouble,
    ssCommand
};
using TShiftState = Sys::TSet<TShiftStateItem, uint16_t>;

enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// The pointer's shape over a control.
enum class TCursor : int16_t { crDefault = 0, crArrow = -2, crHandPoint = -21 };

// Virtual key codes as key events carry them: the keys that have no character.
namespace vk {
inline constexpr uint16_t Back = 0x08;
inline constexpr uint16_t Tab = 0x09;
inline constexpr uint16_t Return = 0x0D;
inline constexpr uint16_t Shift = 0x10;
inline constexpr uint16_t Control = 0x11;
inline constexpr uint16_t Menu = 0x12;
inline constexpr uint16_t Pause = 0x13;
inline constexpr uint16_t Capital = 0x14;
inline constexpr uint16_t Escape = 0x1B;
inline constexpr uint16_t Space = 0x20;
inline constexpr uint16_t Prior = 0x21;
inline constexpr uint16_t Next = 0x22;
inline constexpr uint16_t End = 0x23;
inline constexpr uint16_t Home = 0x24;
inline constexpr uint16_t Left = 0x25;
inline constexpr uint16_t Up = 0x26;
inline constexpr uint16_t Right = 0x27;
inline constexpr uint16_t Down = 0x28;
inline constexpr uint16_t Snapshot = 0x2C;
inline constexpr uint16_t Insert = 0x2D;
inline constexpr uint16_t Delete = 0x2E;
// Letters and digits have their ASCII upper-case codes ('A' is 0x41).
inline constexpr uint16_t LWin = 0x5B;
inline constexpr uint16_t RWin = 0x5C;
inline constexpr uint16_t Apps = 0x5D;
// Numpad0 to Numpad9 follow one another.
inline constexpr uint16_t Numpad0 = 0x60;
inline constexpr uint16_t Multiply = 0x6A;
inline constexpr uint16_t Add = 0x6B;
inline constexpr uint16_t Subtract = 0x6D;
inline constexpr uint16_t Decimal = 0x6E;
inline constexpr uint16_t Divide = 0x6F;
// F1 to F24 follow one another.
inline constexpr uint16_t F1 = 0x70;
inline constexpr uint16_t F3 = F1 + 2;
inline constexpr uint16_t NumLock = 0x90;
inline constexpr uint16_t Scroll = 0x91;
// The punctuation keys, named by what they carry on a US keyboard.
inline constexpr uint16_t Semicolon = 0xBA;
inline constexpr uint16_t Equal = 0xBB;
inline constexpr uint16_t Comma = 0xBC;
inline constexpr uint16_t Minus = 0xBD;
inline constexpr uint16_t Period = 0xBE;
inline constexpr uint16_t Slash = 0xBF;
inline constexpr uint16_t Tilde = 0xC0;
inline constexpr uint16_t LeftBracket = 0xDB;
inline constexpr uint16_t Backslash = 0xDC;
inline constexpr uint16_t RightBracket = 0xDD;
inline constexpr uint16_t Quote = 0xDE;
// The extra key beside the left Shift of a European keyboard.
inline constexpr uint16_t Oem102 = 0xE2;
} // namespace vk

// A timer on the platform's clock. The clock stands still until the one who drives the process moves
// it on: the window's event loop by the time that passed, a test by hand. Timers fire in the order
// they fall due, each as often as its interval fits; a timer switched off while others fire does not.
class TTimer {
public:
    TTimer() = default;
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    // Milliseconds; a change takes effect from the next time the timer is switched on.
    void SetInterval(uint32_t Value) { FInterval = std::max<uint32_t>(1, Value); }
    bool Enabled() const { return FEnabled; }
    // Switching on starts the interval from now.
    void SetEnabled(bool Value);
    std::function<void(TTimer& Sender)> OnTimer;

    // The clock, in milliseconds since the process started it.
    static uint64_t Now();
    // Moves the clock on, firing what falls due on the way.
    static void AdvanceClock(uint64_t Milliseconds);
    // Milliseconds until the next timer that is on falls due; UINT64_MAX when none is on.
    static uint64_t UntilNextDue();

private:
    uint32_t FInterval = 1000;
    bool FEnabled = false;
    uint64_t FDue = 0;
};

} // namespace FMX
