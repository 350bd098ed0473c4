/*
 * Turns a comma-separated script into TKeyStep values and replays them on a form as key, pointer,
 * wheel and clock events. ParseKeyScript first cuts the script at unescaped commas. It then sorts
 * each step by its prefix: type:, a pointer kind with coordinates, wheel:, wait:, or else a
 * plus-joined key chord. ReplayKeyScript walks the steps in order and paints the form before the
 * first step and after each event it sends, either into the caller's Window or into a local bitmap
 * the size of the form. A step that does not read throws TUsageError quoting that step.
 */
#include "KeyScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace ZarvelTool {

namespace {

using FMX::TShiftStateItem;

// The named keys a chord may end with, built once on first use; Enter and Return give the same key
// code.
const std::map<std::string, uint16_t>& KeyNames() {
    static const std::map<std::string, uint16_t> names{
        {"Left", FMX::vk::Left},     {"Right", FMX::vk::Right},   {"Up", FMX::vk::Up},
        {"Down", FMX::vk::Down},     {"Home", FMX::vk::Home},     {"End", FMX::vk::End},
        {"PageUp", FMX::vk::Prior},  {"PageDown", FMX::vk::Next}, {"Backspace", FMX::vk::Back},
        {"Delete", FMX::vk::Delete}, {"Insert", FMX::vk::Insert}, {"Return", FMX::vk::Return},
        {"Enter", FMX::vk::Return},  {"Escape", FMX::vk::Escape}, {"Tab", FMX::vk::Tab},
        {"Space", FMX::vk::Space}};
    return names;
}

// 1 to 12 for F1 to F12, else 0.
int FunctionKey(const std::string& Name) {
    // Only "F" followed by one or two digits gets this far. For example, "F10" gives 10, "F0" and
    // "F13" fail the range check below and give 0, and "F1x" fails the digit check.
    if (Name.size() < 2 || Name.size() > 3 || Name[0] != 'F') return 0;
    int number = 0;
    for (size_t i = 1; i < Name.size(); ++i) {
        if (Name[i] < '0' || Name[i] > '9') return 0;
        number = number * 10 + (Name[i] - '0');
    }
    return number >= 1 && number <= 12 ? number : 0;
}

// Steps split at commas that no backslash escapes; escapes are kept for the step to read.
std::vector<std::string> SplitSteps(const std::string& Script) {
    std::vector<std::string> steps;
    std::string current;
    for (size_t i = 0; i < Script.size(); ++i) {
        // A backslash takes the next character with it, so "a\,b" stays one step "a\,b". A
        // backslash at the very end is kept as an ordinary character.
        if (Script[i] == '\\' && i + 1 < Script.size()) {
            current += Script.substr(i, 2);
            ++i;
        } else if (Script[i] == ',') {
            steps.push_back(current);
            current.clear();
        } else
            current += Script[i];
    }
    // An empty script gives no steps. A trailing comma, as in "a,", gives a final empty step,
    // which then fails as an unknown key.
    if (!current.empty() || !steps.empty()) steps.push_back(current);
    return steps;
}

std::string Unescaped(const std::string& S) {
    std::string out;
    // Drops each backslash and keeps the character after it, so "\," becomes ","; a backslash at
    // the very end is kept.
    for (size_t i = 0; i < S.size(); ++i) out += S[i] == '\\' && i + 1 < S.size() ? S[++i] : S[i];
    return out;
}

// Reads coordinates, wheel notches and wait times alike. The whole value must be consumed and
// finite, so "12px" and "" throw while "1e3" gives 1000.
float ClickX(const std::string& Step, const std::string& Value) {
    char* end = nullptr;
    const double x = std::strtod(Value.c_str(), &end);
    if (Value.empty() || *end != 0 || !std::isfinite(x)) throw TUsageError("a click needs a number: " + Step);
    return float(x);
}

// click, shift-click and dblclick all replay as Click; the caller adds ssShift or ssDouble from
// the name.
std::optional<TKeyStep::TKind> PointerKind(const std::string& Name) {
    if (Name == "click" || Name == "shift-click" || Name == "dblclick") return TKeyStep::TKind::Click;
    if (Name == "press") return TKeyStep::TKind::Press;
    if (Name == "move") return TKeyStep::TKind::Move;
    if (Name == "release") return TKeyStep::TKind::Release;
    return std::nullopt;
}

} // namespace

std::vector<TKeyStep> ParseKeyScript(const std::string& Script) {
    std::vector<TKeyStep> steps;
    for (const std::string& step : SplitSteps(Script)) {
        TKeyStep s;
        // rfind at position 0 is a prefix test. type: is tried first, so typed text may hold
        // colons of its own.
        if (step.rfind("type:", 0) == 0) {
            s.Kind = TKeyStep::TKind::Type;
            s.Text = Sys::Utf8ToString(Unescaped(step.substr(5)));
        } else if (const size_t colon = step.find(':');
                   colon != std::string::npos && PointerKind(step.substr(0, colon))) {
            // Reached only when the name before the first colon is a pointer kind; "wheel:3" and
            // "wait:5" give nullopt there and fall through to their own branches.
            const std::string kind = step.substr(0, colon);
            s.Kind = *PointerKind(kind);
            if (kind == "shift-click") s.Shift.Include(TShiftStateItem::ssShift);
            if (kind == "dblclick") s.Shift.Include(TShiftStateItem::ssDouble);
            const std::string value = step.substr(colon + 1);
            // "click:10:20" gives X 10 and Y 20, while "click:10" leaves Y empty so replay uses
            // DefaultY. With "click:1:2:3" the Y text "2:3" fails ClickX.
            const size_t second = value.find(':');
            s.X = ClickX(step, value.substr(0, second));
            if (second != std::string::npos) s.Y = ClickX(step, value.substr(second + 1));
        } else if (step.rfind("wheel:", 0) == 0) {
            s.Kind = TKeyStep::TKind::Wheel;
            const float notches = ClickX(step, step.substr(6));
            // Whole notches within ±1000 only, so the int32_t cast below is exact; "wheel:1.5"
            // throws.
            if (notches != std::trunc(notches) || std::abs(notches) > 1000)
                throw TUsageError("a wheel step takes a whole number of notches, -1000 to 1000: " + step);
            s.Notches = int32_t(notches);
        } else if (step.rfind("wait:", 0) == 0) {
            s.Kind = TKeyStep::TKind::Wait;
            const float ms = ClickX(step, step.substr(5));
            if (ms < 0 || ms > 3600000) throw TUsageError("a wait takes 0 to 3600000 milliseconds: " + step);
            // The cast drops any fraction: "wait:2.7" advances the clock by 2 ms.
            s.Milliseconds = uint32_t(ms);
        } else {
            // Modifiers, then the key; a chord of modifiers alone presses its last one.
            std::vector<std::string> parts;
            size_t start = 0;
            while (start <= step.size()) {
                // find gives npos past the last '+', which min clamps to the end. Because the loop
                // runs while start <= size, "Ctrl+" yields a trailing empty part that then throws
                // as an unknown key.
                const size_t plus = std::min(step.find('+', start), step.size());
                parts.push_back(step.substr(start, plus - start));
                start = plus + 1;
            }
            for (size_t i = 0; i < parts.size(); ++i) {
                const std::string& part = parts[i];
                const bool last = i + 1 == parts.size();
                uint16_t modifierKey = 0;
                if (part == "Ctrl") {
                    s.Shift.Include(TShiftStateItem::ssCtrl);
                    modifierKey = FMX::vk::Control;
                } else if (part == "Shift") {
                    s.Shift.Include(TShiftStateItem::ssShift);
                    modifierKey = FMX::vk::Shift;
                } else if (part == "Alt") {
                    s.Shift.Include(TShiftStateItem::ssAlt);
                    modifierKey = FMX::vk::Menu;
                } else if (part == "Cmd") {
                    s.Shift.Include(TShiftStateItem::ssCommand);
                    // Cmd sets ssCommand but presses the Control key code when it ends the chord.
                    modifierKey = FMX::vk::Control;
                } else if (!last)
                    throw TUsageError("a key step names its modifiers first: " + step);
                if (modifierKey) {
                    // A chord of modifiers alone, such as "Ctrl+Shift", presses Shift with both
                    // flags set.
                    if (last) s.Key = modifierKey;
                    continue;
                }
                // Keys are looked up in this order: the named keys, then F1 to F12 as an offset
                // from vk::F1 (so "F3" gives F1 + 2), then one uppercase letter or digit, whose
                // ASCII code is used as the key code. Lowercase letters are rejected.
                if (const auto found = KeyNames().find(part); found != KeyNames().end())
                    s.Key = found->second;
                else if (const int f = FunctionKey(part); f > 0)
                    s.Key = uint16_t(FMX::vk::F1 + f - 1);
                else if (part.size() == 1 &&
                         ((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= '0' && part[0] <= '9')))
                    s.Key = uint16_t(part[0]);
                else
                    throw TUsageError("unknown key in the script: " + step);
            }
        }
        steps.push_back(std::move(s));
    }
    return steps;
}

void ReplayKeyScript(FMX::TCommonCustomForm& Form, const std::vector<TKeyStep>& Steps, FMX::TPointF Origin,
                     float DefaultY, FMX::TBitmap* Window) {
    // With Window given, this bitmap is 0 by 0 and never painted. Without it, the bitmap is the
    // form's size, at least 1 by 1.
    FMX::TBitmap window(Window ? 0 : std::max(1, int(Form.Width())),
                        Window ? 0 : std::max(1, int(Form.Height())));
    const auto paint = [&] {
        // Into Window only the invalid parts are painted, so Window keeps the form's last full
        // picture. Otherwise the whole form is painted, and only when it needs it.
        if (Window)
            Form.PaintInvalid(*Window);
        else if (Form.NeedsPaint())
            Form.PaintTo(window);
    };
    paint();
    for (const TKeyStep& step : Steps) {
        switch (step.Kind) {
        case TKeyStep::TKind::Type:
            // Each UTF-16 unit becomes its own key-down with key 0 and an empty shift state, so a
            // surrogate pair arrives as two events. Fresh locals are used because KeyDown takes
            // key and character by reference.
            for (char16_t c : step.Text) {
                uint16_t key = 0;
                char16_t character = c;
                Form.KeyDown(key, character, {});
                paint();
            }
            break;
        case TKeyStep::TKind::Key: {
            uint16_t key = step.Key;
            // Space types a space; the other keys have no character.
            char16_t character =
                key == FMX::vk::Space &&
                        (step.Shift * FMX::TShiftState{TShiftStateItem::ssCtrl, TShiftStateItem::ssAlt})
                            .IsEmpty()
                    ? u' '
                    : 0;
            // With Ctrl or Alt held, Space sends no character, but Shift+Space still types a
            // space.
            Form.KeyDown(key, character, step.Shift);
            paint();
            break;
        }
        case TKeyStep::TKind::Click:
        case TKeyStep::TKind::Press:
        case TKeyStep::TKind::Move:
        case TKeyStep::TKind::Release: {
            // Step coordinates are relative to the control, so Origin moves them into form
            // coordinates.
            const float x = Origin.X + step.X, y = Origin.Y + step.Y.value_or(DefaultY);
            FMX::TShiftState down = step.Shift;
            // The press and the move carry ssLeft. The release below uses the step's own state,
            // since the button is up by then.
            down.Include(TShiftStateItem::ssLeft);
            if (step.Kind == TKeyStep::TKind::Click || step.Kind == TKeyStep::TKind::Press) {
                Form.MouseDown(FMX::TMouseButton::mbLeft, down, x, y);
                paint();
            }
            if (step.Kind == TKeyStep::TKind::Move) {
                Form.MouseMove(down, x, y);
                paint();
            }
            if (step.Kind == TKeyStep::TKind::Click || step.Kind == TKeyStep::TKind::Release) {
                Form.MouseUp(FMX::TMouseButton::mbLeft, step.Shift, x, y);
                paint();
            }
            break;
        }
        case TKeyStep::TKind::Wait:
            // Moves the timer clock on rather than sleeping, so timers fire as though that time
            // had passed.
            FMX::TTimer::AdvanceClock(step.Milliseconds);
            paint();
            break;
        case TKeyStep::TKind::Wheel:
            // Sends 120 units per notch, 4 pixels in from the control's left edge at DefaultY,
            // with no shift state.
            Form.MouseWheel({}, step.Notches * 120, Origin.X + 4, Origin.Y + DefaultY);
            paint();
            break;
        }
    }
}

} // namespace ZarvelTool
