// The editing core that the right-to-left edit and memo share: which editing command a key gives in a
// control of a kind and a direction, the caret's step over a surrogate pair, the places on screen
// where a caret can stand, finding a query in many lines, and the context menu every editing control
// shows.
#pragma once

#include "FMX.Menus.h"
#include "FMX.TextLayout.h"
#include "FMX.Types.h"
#include "System.Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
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

// ---- Places on screen

// A place on a line as it is drawn where the caret can stand: an edge of a cluster (a character with
// its marks, a ligature, a surrogate pair). Between two clusters of different directions two text
// positions share the place: the one at the edge of the cluster on its left (LeftIndex) and the one
// at the edge of the cluster on its right (RightIndex); elsewhere they are the same.
struct TCaretStop {
    float X = 0;
    // The line as drawn, in the layout's coordinates.
    float Top = 0, Bottom = 0;
    int32_t LeftIndex = 0, RightIndex = 0;
    // The clusters on each side as text ranges; Length 0 at a line's end.
    FMX::TTextRange LeftCluster, RightCluster;
};

// The caret stops of a laid-out text, line by line from the top and from left to right on each line,
// in the layout's coordinates. Empty for an empty text and for a layout that is not the library's.
std::vector<TCaretStop> VisualCaretStops(FMX::TTextLayout& Layout);
// The stop a caret drawn at Point stands at: the nearest on the nearest line; -1 without stops.
int32_t StopAt(const std::vector<TCaretStop>& Stops, FMX::TPointF Point);
// The stop one place to the right (or left) of stop From on its line; -1 at the line's end.
int32_t NextStop(const std::vector<TCaretStop>& Stops, int32_t From, bool Right);

// Where a visual move leaves the caret: its text position and the cluster whose edge it is drawn at.
// A caret moving onto a place two positions share keeps the position of the cluster it has just
// passed, so that one press moves past the place and the next press goes on from it.
struct TVisualCaret {
    int32_t Index = 0;
    FMX::TTextRange Cluster;
    // The caret is drawn at the cluster's right edge, else at its left.
    bool RightEdge = false;
};
TVisualCaret CaretAtStop(const TCaretStop& Stop, bool MovedRight);
// The stop a caret at Index stands at when only its position is known: the one at the edge of Caret's
// cluster when Caret (the last visual move, or null) is at Index, else the one at the edge of the
// character before Index (Before) or after it; -1 when no stop has Index.
int32_t StopOf(const std::vector<TCaretStop>& Stops, int32_t Index, const TVisualCaret* Caret, bool Before);
// The x where Caret is drawn in Layout, from its cluster's box; false when the cluster has none.
bool VisualCaretX(FMX::TTextLayout& Layout, const TVisualCaret& Caret, float& X);

// ---- Finding in many lines

// A match of a query on a line: the line and the UTF-16 range of it.
struct TLineMatch {
    int32_t Line = 0;
    FMX::TTextRange Range;
    bool operator==(const TLineMatch&) const = default;
};

// The matches of a query in a text of many lines (Persian-aware, as FindMatches finds them), found
// line by line as they are needed and kept until the text or the query changes: the lines in view
// when they are painted, the lines after a place when the next match is asked for. A long text thus
// never holds up typing the query.
class TLineFinder {
public:
    using TLineText = std::function<const Sys::string&(int32_t Line)>;
    using TLineCount = std::function<int32_t()>;

    TLineFinder(TLineText LineText, TLineCount LineCount)
        : FLineText(std::move(LineText)), FLineCount(std::move(LineCount)) {}

    const Sys::string& Query() const { return FQuery; }
    // A new query: every match found is forgotten.
    void SetQuery(const Sys::string& Query);
    // The text changed: its matches are found again as they are asked for. Cheap, so that a text
    // loaded line by line costs nothing here.
    void TextChanged() { FStale = true; }

    // The matches on Line, found now when they are not yet known; none for a line outside the text.
    const std::vector<FMX::TTextRange>& MatchesOn(int32_t Line);
    // A search for the match after a place (Forward) or before it, wrapping at the text's ends, done
    // a slice of lines at a time. A match that starts at the place counts as after it when Inclusive.
    struct TSearch {
        FMX::TCaretPosition From;
        bool Forward = true;
        bool Inclusive = false;
        int32_t Step = 0; // lines searched
        bool Done = false;
        std::optional<TLineMatch> Match;
    };
    static TSearch StartSearch(FMX::TCaretPosition From, bool Forward, bool Inclusive);
    // Searches at most Budget more lines; true once the search is done: a match found, or the whole
    // text searched without one.
    bool Continue(TSearch& Search, int32_t Budget);
    // Every match of the text, in order; finds what is not yet found.
    std::vector<TLineMatch> All();

private:
    enum class TLineState : uint8_t { Unknown, None, Some };
    // The lines' states for the text as it is now.
    int32_t Refresh();
    TLineText FLineText;
    TLineCount FLineCount;
    bool FStale = true;
    Sys::string FQuery;
    std::vector<TLineState> FState;
    std::unordered_map<int32_t, std::vector<FMX::TTextRange>> FMatches;
};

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
