// The key scripts of zarvel edit and zarvel memo: steps of typed text, key chords and clicks, read
// from one option and replayed on a form as its window would deliver them.
#pragma once

#include "Arguments.h"

#include "FMX.Forms.h"
#include "System.Character.h"

#include <optional>
#include <string>
#include <vector>

namespace ZarvelTool {

struct TKeyStep {
    // Click presses and releases; Press, Move and Release are the parts of a drag; Wait moves the
    // platform's clock on by Milliseconds; Wheel turns the wheel by Notches over the control.
    enum class TKind : uint8_t { Type, Key, Click, Press, Move, Release, Wait, Wheel };
    TKind Kind = TKind::Key;
    Sys::string Text;       // Type
    uint16_t Key = 0;       // Key
    FMX::TShiftState Shift; // Key and the pointer steps (ssDouble for a double click)
    float X = 0;            // the pointer steps
    std::optional<float> Y; // the pointer steps; the default y when absent
    uint32_t Milliseconds = 0;
    int32_t Notches = 0; // Wheel: positive away from the user
};

// The steps of SCRIPT (see zarvel edit --help); TUsageError names a step it cannot read.
std::vector<TKeyStep> ParseKeyScript(const std::string& Script);
// Sends each step to Form: a typed unit as a key-down with key code 0, a key with no character, the
// pointer at (Origin.X + X, Origin.Y + Y), Y being DefaultY when the step names none, the wheel at
// (Origin.X + 4, Origin.Y + DefaultY), 120 a notch. Origin is the
// control's top-left in the form. The form is painted whenever it asks to be, before the first step
// and after each event, as its window would paint it: into Window, when given, only what it asked
// for (Window holds the form's last paint).
void ReplayKeyScript(FMX::TCommonCustomForm& Form, const std::vector<TKeyStep>& Steps, FMX::TPointF Origin,
                     float DefaultY, FMX::TBitmap* Window = nullptr);

} // namespace ZarvelTool
