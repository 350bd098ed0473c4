// Internal header: the editing core that the right-to-left edit and memo share: which editing command
// a key gives in a control of a kind and a direction, the caret's step over a surrogate pair, and the
// context menu every editing control shows.
#pragma once

#include "FMX.Menus.h"
#include "FMX.Types.h"
#include "System.Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Zarvel::Editing {

// What a key asks an editing control to do. Back and Forward are in the text's order.
enum class TCommand : uint8_t {
    None,    // the key is not an editing key here: the control lets it go on
    Swallow, // taken and ignored
    CharBack,
    CharForward,
    WordBack,
    WordForward,
    LineUp,
    LineDown,
    ScrollUp,
    ScrollDown,
    LineStart,
    LineEnd,
    TextStart,
    TextEnd,
    PageUp,
    PageDown,
    // Each deletion deletes the selection when there is one; the OrCut ones cut it instead.
    DeleteBack,
    DeleteWordBack,
    DeleteForward,
    DeleteWordForward,
    DeleteForwardOrCut,
    DeleteWordForwardOrCut,
    Copy,
    Paste,
    Cut,
    SelectAll,
    Undo,
};

enum class TControlKind : uint8_t { SingleLine, MultiLine };

struct TKeyCommand {
    TCommand Command = TCommand::None;
    // A move made with Shift held extends the selection.
    bool Extend = false;
};

// The key as a control of that direction handles it: a right-to-left control exchanges Left and Right,
// so that they move forward and back in the text's order.
uint16_t ExchangedKey(uint16_t Key, bool RightToLeft);
// The command Key (as ExchangedKey gives it) asks for with Shift held in a control of that kind; Typed
// is the character the key typed, 0 for none. Ctrl stands for Ctrl or Command.
TKeyCommand CommandOf(uint16_t Key, char16_t Typed, FMX::TShiftState Shift, TControlKind Kind);
// Whether the move commands go by character, word, line, line end or page.
bool IsMove(TCommand Command);

bool CtrlHeld(FMX::TShiftState Shift);

// The UTF-16 units of the character that ends at Index, and of the one that starts there: 2 for a
// surrogate pair, 1 for anything else (a lone surrogate included).
int32_t UnitsBefore(const Sys::string& Text, int32_t Index);
int32_t UnitsAt(const Sys::string& Text, int32_t Index);

// ---- The context menu

// What each item of an editing control's context menu does; a control without undo leaves Undo empty
// and gets no undo item.
struct TMenuCommands {
    std::function<void()> Undo, Cut, Copy, Paste, Delete, SelectAll;
};
// Which of the items can be used now.
struct TMenuState {
    bool Undo = false, Cut = false, Copy = false, Paste = false, Delete = false, SelectAll = false;
};

// The menu: undo and a separator when there is undo, cut, copy, paste, delete, a separator, select all.
std::unique_ptr<FMX::TPopupMenu> CreateEditingMenu(const TMenuCommands& Commands);
void EnableEditingMenu(FMX::TPopupMenu& Menu, const TMenuState& State);
// Over a misspelled word, at the top of Menu: the suggestions in bold, each handed to Replace when
// chosen; "Add to dictionary", which calls Add; a separator. Returns the items put in.
std::vector<FMX::TMenuItem*> InsertSpellingItems(FMX::TPopupMenu& Menu,
                                                 const std::vector<Sys::string>& Suggestions,
                                                 std::function<void(const Sys::string&)> Replace,
                                                 std::function<void()> Add);
// Takes Items out of Menu and empties the list.
void RemoveItems(FMX::TPopupMenu& Menu, std::vector<FMX::TMenuItem*>& Items);

} // namespace Zarvel::Editing
