/*
 * Turns keys into editing commands for both single-line and multi-line controls, finds the caret's
 * places on screen in a GPU text layout, searches text line by line, and builds the editing and
 * spelling menus. Visual caret moves chain here: VisualCaretStops lists the stops of a laid-out
 * text, StopOf finds the one for the current caret, NextStop steps along its line, CaretAtStop
 * records where the caret landed, and VisualCaretX measures that record again later. TLineFinder
 * keeps a per-line match cache that SetQuery marks stale and Refresh rebuilds, so searches can run
 * a few lines at a time. Menu items are named so that EnableEditingMenu and RemoveItems can find
 * them afterwards.
 */
#include "RTL.EditingCore.h"

#include "FMX.Consts.h"
#include "RTL.TextLayout.GPU.h"
#include "RTL.TextMatch.h"
#include "System.Character.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Zarvel::Editing {

namespace {

using FMX::TShiftStateItem;
namespace vk = FMX::vk;

// Any accepts the modifier either way; Held needs it present and Free needs it absent.
enum class TNeed : uint8_t { Any, Held, Free };
// Bits of TRow::Kinds: a row applies to a control only when it shares the control's bit.
constexpr uint8_t Single = 1, Multi = 2, Both = Single | Multi;

// One key in one state: the first row that matches decides. Where the edit and the memo differ, each
// has rows of its own.
struct TRow {
    uint16_t Key;
    // Typed is tested only as "a character came or not", never by its value.
    TNeed Ctrl, Shift, Alt, Typed; // Typed: a character came with the key
    uint8_t Kinds;
    TCommand Command;
};

constexpr TNeed A = TNeed::Any, H = TNeed::Held, F = TNeed::Free;

// CommandOf takes the first matching row, so order decides. Ctrl+Shift+Delete in the edit skips
// the Shift-alone row (Ctrl is not free), the Alt row and the next Ctrl row (both memo only), and
// lands on DeleteWordForward; in the memo it stops at DeleteWordForwardOrCut first.
constexpr TRow Rows[] = {
    {vk::Left, F, A, A, A, Both, TCommand::CharBack},
    {vk::Left, H, A, A, A, Both, TCommand::WordBack},
    {vk::Right, F, A, A, A, Both, TCommand::CharForward},
    {vk::Right, H, A, A, A, Both, TCommand::WordForward},
    {vk::Up, F, A, A, A, Multi, TCommand::LineUp},
    {vk::Up, H, A, A, A, Multi, TCommand::ScrollUp},
    {vk::Down, F, A, A, A, Multi, TCommand::LineDown},
    {vk::Down, H, A, A, A, Multi, TCommand::ScrollDown},
    {vk::Home, F, A, A, A, Both, TCommand::LineStart},
    {vk::Home, H, A, A, A, Both, TCommand::TextStart},
    {vk::End, F, A, A, A, Both, TCommand::LineEnd},
    {vk::End, H, A, A, A, Both, TCommand::TextEnd},
    {vk::Prior, A, A, A, A, Multi, TCommand::PageUp},
    {vk::Next, A, A, A, A, Multi, TCommand::PageDown},
    {vk::Back, F, A, A, A, Both, TCommand::DeleteBack},
    {vk::Back, H, A, A, A, Both, TCommand::DeleteWordBack},
    // Shift+Delete cuts a selection: in the edit with Shift alone, in the memo with Shift whatever else.
    {vk::Delete, F, H, F, A, Both, TCommand::DeleteForwardOrCut},
    {vk::Delete, F, H, H, A, Multi, TCommand::DeleteForwardOrCut},
    {vk::Delete, H, H, A, A, Multi, TCommand::DeleteWordForwardOrCut},
    {vk::Delete, H, A, A, A, Both, TCommand::DeleteWordForward},
    {vk::Delete, F, A, A, A, Both, TCommand::DeleteForward},
    // Shift+Insert pastes: in the edit with Shift alone, in the memo with Shift whatever else.
    {vk::Insert, F, H, F, A, Both, TCommand::Paste},
    {vk::Insert, A, H, A, A, Multi, TCommand::Paste},
    {vk::Insert, H, A, A, A, Both, TCommand::Copy},
    // Ctrl with a letter: in the edit only when the key typed nothing, and Ctrl+Shift+A does nothing
    // there; the edit has no undo and takes Ctrl+Z for nothing.
    {'A', H, F, F, F, Single, TCommand::SelectAll},
    {'A', H, H, F, F, Single, TCommand::Swallow},
    {'A', H, A, F, A, Multi, TCommand::SelectAll},
    {'C', H, A, F, F, Single, TCommand::Copy},
    {'C', H, A, F, A, Multi, TCommand::Copy},
    {'V', H, A, F, F, Single, TCommand::Paste},
    {'V', H, A, F, A, Multi, TCommand::Paste},
    {'X', H, A, F, F, Single, TCommand::Cut},
    {'X', H, A, F, A, Multi, TCommand::Cut},
    {'Z', H, A, F, F, Single, TCommand::Undo},
    {'Z', H, A, F, A, Multi, TCommand::Undo},
};

// (Need == Held) == Present makes Held require true and Free require false.
bool Meets(TNeed Need, bool Present) {
    return Need == TNeed::Any || (Need == TNeed::Held) == Present;
}

} // namespace

// Only Left and Right are exchanged, and only in right-to-left mode; every other key passes
// through.
uint16_t ExchangedKey(uint16_t Key, bool RightToLeft) {
    if (!RightToLeft) return Key;
    return Key == vk::Left ? vk::Right : Key == vk::Right ? vk::Left : Key;
}

// Ctrl counts as held with either Ctrl or Command. The result also carries whether Shift was held,
// so a move can extend the selection; with no matching row it is a default TKeyCommand.
TKeyCommand CommandOf(uint16_t Key, char16_t Typed, FMX::TShiftState Shift, TControlKind Kind) {
    const bool ctrl = CtrlHeld(Shift), shift = Shift.Contains(TShiftStateItem::ssShift),
               alt = Shift.Contains(TShiftStateItem::ssAlt);
    // Any kind other than SingleLine is matched as a multi-line control.
    const uint8_t kind = Kind == TControlKind::SingleLine ? Single : Multi;
    for (const TRow& row : Rows)
        if (row.Key == Key && (row.Kinds & kind) && Meets(row.Ctrl, ctrl) && Meets(row.Shift, shift) &&
            Meets(row.Alt, alt) && Meets(row.Typed, Typed != 0))
            return {row.Command, shift};
    return {};
}

// Relies on TCommand declaring every move command contiguously from CharBack to PageDown.
bool IsMove(TCommand Command) {
    return Command >= TCommand::CharBack && Command <= TCommand::PageDown;
}

bool CtrlHeld(FMX::TShiftState Shift) {
    return Shift.Contains(TShiftStateItem::ssCtrl) || Shift.Contains(TShiftStateItem::ssCommand);
}

// 2 only when the two units before Index form a surrogate pair, else 1, also for an Index out of
// range. With a letter then a pair, Index 3 reads a low at 2 and a high at 1, giving 2.
int32_t UnitsBefore(const Sys::string& Text, int32_t Index) {
    return Index >= 2 && size_t(Index) <= Text.size() &&
                   Sys::TCharacter::IsLowSurrogate(Text[size_t(Index - 1)]) &&
                   Sys::TCharacter::IsHighSurrogate(Text[size_t(Index - 2)])
               ? 2
               : 1;
}

// 2 only when a high surrogate at Index is followed by a low one; at the last unit there is no
// follower, so 1.
int32_t UnitsAt(const Sys::string& Text, int32_t Index) {
    return Index >= 0 && size_t(Index) + 1 < Text.size() &&
                   Sys::TCharacter::IsHighSurrogate(Text[size_t(Index)]) &&
                   Sys::TCharacter::IsLowSurrogate(Text[size_t(Index + 1)])
               ? 2
               : 1;
}

// ---- Places on screen

namespace {

// A cluster as drawn: its text range, its run's direction and its box.
struct TCluster {
    FMX::TTextRange Range;
    bool RightToLeft = false;
    FMX::TRectF Box;
};

// Treats the categories from Mn through Me, in the enum's order, as marks that take no caret
// place.
bool IsMark(char16_t C) {
    const Sys::TUnicodeCategory c = Sys::TCharacter::GetUnicodeCategory(C);
    return c >= Sys::TUnicodeCategory::Mn && c <= Sys::TUnicodeCategory::Me;
}

// An atom of the frame: its line, its run, the text it stands for (a ligature or a surrogate pair
// whole) and its run's direction.
struct TAtomPlace {
    int32_t Line, Run;
    FMX::TTextRange Range;
    bool RightToLeft;
};

// Every atom of the frame, line by line and run by run in the text's order. Read before any box is
// asked for: measuring may lay a clipped line out again, and with it its runs.
std::vector<TAtomPlace> AtomsOf(const TGPUFrame& Frame, size_t TextLength) {
    std::vector<TAtomPlace> atoms;
    for (int32_t l = 0; l < Frame.Count(); ++l)
        for (int32_t r = 0; r < Frame[l].Count(); ++r) {
            const TGPURun& run = Frame[l][r];
            // Each atom's start is the run's start plus the units of the atoms before it, so a
            // ligature or surrogate pair is one atom spanning several units.
            for (int32_t a = 0, offset = 0; a < run.UCS4Length(); offset += run.AtomUnits(a), ++a) {
                const int32_t start = run.FStartIndex + offset;
                // The first atom beyond the text ends the run's scan.
                if (start < 0 || size_t(start) >= TextLength) break;
                atoms.push_back({l, r, {start, run.AtomUnits(a)}, run.FRightToLeft});
            }
        }
    return atoms;
}

// The clusters of each line, from left to right. A mark and anything else drawn without width (a
// joiner, ZWNJ) go with the cluster before them in their run, or the one after at the run's start: no
// caret place lies inside them. A run of nothing drawn has no place of its own.
std::vector<std::vector<TCluster>> ClustersOf(FMX::TTextLayout& Layout, const std::vector<TAtomPlace>& Atoms,
                                              int32_t Lines) {
    const Sys::string& text = Layout.Text();
    // One cluster list per frame line; a negative count gives none.
    std::vector<std::vector<TCluster>> lines(size_t(std::max(0, Lines)));
    std::vector<TCluster> run;
    const auto flush = [&](int32_t Line) {
        // A run that ends as a single cluster of no width (nothing drawn) is dropped, so it yields
        // no caret stop.
        if (!(run.size() == 1 && run.front().Box.Width() <= 0.01f))
            lines[size_t(Line)].insert(lines[size_t(Line)].end(), run.begin(), run.end());
        run.clear();
    };
    for (size_t i = 0; i < Atoms.size(); ++i) {
        const TAtomPlace& atom = Atoms[i];
        // Marks are not measured and so count as not drawn, which joins them to a neighbouring
        // cluster.
        const std::vector<FMX::TRectF> boxes = IsMark(text[size_t(atom.Range.Pos)])
                                                   ? std::vector<FMX::TRectF>{}
                                                   : Layout.RegionForRange(atom.Range);
        const bool drawn = !boxes.empty() && boxes.front().Width() > 0.01f;
        // An undrawn atom extends the cluster before it; a drawn atom after a zero-width start
        // absorbs it and takes its box and direction. A joiner at 0 then a letter at 1 thus become
        // one cluster {0, 2}.
        if (!drawn && !run.empty())
            run.back().Range.Length += atom.Range.Length;
        else if (drawn && !run.empty() && run.back().Box.Width() <= 0.01f)
            run.back() = {{run.back().Range.Pos, run.back().Range.Length + atom.Range.Length},
                          atom.RightToLeft,
                          boxes.front()};
        else
            run.push_back({atom.Range, atom.RightToLeft, boxes.empty() ? FMX::TRectF{} : boxes.front()});
        // Flushing at each run's end keeps marks from joining clusters across runs.
        if (i + 1 == Atoms.size() || Atoms[i + 1].Line != atom.Line || Atoms[i + 1].Run != atom.Run)
            flush(atom.Line);
    }
    // Runs were added in text order; sorting by Left puts right-to-left clusters into screen
    // order, and stable_sort keeps text order for equal edges.
    for (std::vector<TCluster>& line : lines)
        std::stable_sort(line.begin(), line.end(),
                         [](const TCluster& A, const TCluster& B) { return A.Box.Left < B.Box.Left; });
    return lines;
}

// The text position at a cluster's edge: its end on the side its reading leaves it, else its start.
int32_t IndexAtEdge(const TCluster& Cluster, bool RightEdge) {
    // A left-to-right cluster ends at its right edge, a right-to-left one at its left.
    // Right-to-left {4, 2}: right edge 4, left edge 6.
    const bool end = RightEdge != Cluster.RightToLeft;
    return Cluster.Range.Pos + (end ? Cluster.Range.Length : 0);
}

} // namespace

// Empty unless the layout is the library's TTextLayoutNGRTL with text; RenderLayout is called
// before the frame is read. A line of n clusters gives n + 1 stops: one before each cluster and
// one after the last.
std::vector<TCaretStop> VisualCaretStops(FMX::TTextLayout& Layout) {
    auto* own = dynamic_cast<TTextLayoutNGRTL*>(&Layout);
    if (!own || Layout.Text().empty()) return {};
    Layout.RenderLayout();
    std::vector<TCaretStop> stops;
    const TGPUFrame& frame = own->Frame();
    const int32_t lines = frame.Count();
    const std::vector<TAtomPlace> atoms = AtomsOf(frame, Layout.Text().size());
    for (const std::vector<TCluster>& clusters : ClustersOf(Layout, atoms, lines)) {
        // k reaching size() adds the stop after the last cluster; an empty line adds none, so
        // every stop has a neighbour.
        for (size_t k = 0; k <= clusters.size() && !clusters.empty(); ++k) {
            const TCluster* left = k > 0 ? &clusters[k - 1] : nullptr;
            const TCluster* right = k < clusters.size() ? &clusters[k] : nullptr;
            const TCluster& any = right ? *right : *left;
            TCaretStop stop;
            // The stop lies at the right neighbour's left edge, or at the last cluster's right
            // edge at the line's end.
            stop.X = right ? right->Box.Left : left->Box.Right;
            stop.Top = any.Box.Top;
            stop.Bottom = any.Box.Bottom;
            // The two indices differ where directions meet: left-to-right {0, 1} beside
            // right-to-left {5, 1} gives LeftIndex 1 and RightIndex 6.
            stop.LeftIndex = left ? IndexAtEdge(*left, true) : IndexAtEdge(*right, false);
            stop.RightIndex = right ? IndexAtEdge(*right, false) : stop.LeftIndex;
            if (left) stop.LeftCluster = left->Range;
            if (right) stop.RightCluster = right->Range;
            stops.push_back(stop);
        }
    }
    return stops;
}

// Nearest line first (distance 0 inside a stop's band), then nearest x; on full ties the earlier
// stop wins. -1 when there are no stops.
int32_t StopAt(const std::vector<TCaretStop>& Stops, FMX::TPointF Point) {
    int32_t best = -1;
    float bestLine = 0, bestX = 0;
    for (size_t i = 0; i < Stops.size(); ++i) {
        const TCaretStop& stop = Stops[i];
        const float line = Point.Y < stop.Top ? stop.Top - Point.Y : std::max(0.f, Point.Y - stop.Bottom);
        const float x = std::abs(stop.X - Point.X);
        if (best < 0 || line < bestLine || (line == bestLine && x < bestX)) {
            best = int32_t(i);
            bestLine = line;
            bestX = x;
        }
    }
    return best;
}

int32_t StopOf(const std::vector<TCaretStop>& Stops, int32_t Index, const TVisualCaret* Caret, bool Before) {
    const auto holds = [](const FMX::TTextRange& Cluster, int32_t At) {
        return Cluster.Length > 0 && Cluster.Pos <= At && At < Cluster.Pos + Cluster.Length;
    };
    int32_t any = -1;
    for (size_t i = 0; i < Stops.size(); ++i) {
        const TCaretStop& stop = Stops[i];
        // With a remembered caret at this same index, only the stop showing the remembered cluster
        // on the caret's side counts; if none does the result is -1.
        if (Caret && Caret->Index == Index) {
            const FMX::TTextRange& cluster = Caret->RightEdge ? stop.LeftCluster : stop.RightCluster;
            if (cluster == Caret->Cluster) return int32_t(i);
            continue;
        }
        // Otherwise a stop whose cluster beside Index holds the character after it (with Before,
        // the one before it: Index 3 checks 2) is preferred, and the first stop at Index at all is
        // the fallback.
        const int32_t at = Before ? Index - 1 : Index;
        if (stop.LeftIndex == Index && holds(stop.LeftCluster, at)) return int32_t(i);
        if (stop.RightIndex == Index && holds(stop.RightCluster, at)) return int32_t(i);
        if (any < 0 && (stop.LeftIndex == Index || stop.RightIndex == Index)) any = int32_t(i);
    }
    return any;
}

// Steps one stop only within the same line, judged by equal Top; -1 past the line's end or for a
// From out of range.
int32_t NextStop(const std::vector<TCaretStop>& Stops, int32_t From, bool Right) {
    if (From < 0 || size_t(From) >= Stops.size()) return -1;
    const int32_t next = From + (Right ? 1 : -1);
    if (next < 0 || size_t(next) >= Stops.size() || Stops[size_t(next)].Top != Stops[size_t(From)].Top)
        return -1;
    return next;
}

TVisualCaret CaretAtStop(const TCaretStop& Stop, bool MovedRight) {
    // Moving right the caret has passed the cluster on the stop's left; at a line's start there is
    // none, and the cluster on the right is the one it stands beside.
    const bool fromLeft = MovedRight ? Stop.LeftCluster.Length > 0 : Stop.RightCluster.Length == 0;
    // RightEdge true: the caret stands on the right edge of the cluster on the stop's left.
    if (fromLeft) return {Stop.LeftIndex, Stop.LeftCluster, true};
    return {Stop.RightIndex, Stop.RightCluster, false};
}

// False for an empty cluster or one beyond the layout's text; otherwise X is an edge of the
// cluster's first box.
bool VisualCaretX(FMX::TTextLayout& Layout, const TVisualCaret& Caret, float& X) {
    const int32_t length = int32_t(Layout.Text().size());
    if (Caret.Cluster.Length <= 0 || Caret.Cluster.Pos < 0 ||
        Caret.Cluster.Pos + Caret.Cluster.Length > length)
        return false;
    const std::vector<FMX::TRectF> boxes = Layout.RegionForRange(Caret.Cluster);
    if (boxes.empty()) return false;
    X = Caret.RightEdge ? boxes.front().Right : boxes.front().Left;
    return true;
}

// ---- Finding in many lines

void TLineFinder::SetQuery(const Sys::string& Query) {
    FQuery = Query;
    // Marking stale makes the next Refresh drop every cached line.
    FStale = true;
}

// The line count is read only when stale, so a text change must go through SetQuery for the cache
// to follow it.
int32_t TLineFinder::Refresh() {
    if (FStale) {
        FState.assign(size_t(std::max(0, FLineCount())), TLineState::Unknown);
        FMatches.clear();
        FStale = false;
    }
    return int32_t(FState.size());
}

const std::vector<FMX::TTextRange>& TLineFinder::MatchesOn(int32_t Line) {
    static const std::vector<FMX::TTextRange> none;
    if (Line < 0 || Line >= Refresh()) return none;
    TLineState& state = FState[size_t(Line)];
    // Lines are matched lazily, once each; an empty query matches nothing, and FMatches holds only
    // lines that have matches.
    if (state == TLineState::Unknown) {
        std::vector<FMX::TTextRange> found =
            FQuery.empty() ? std::vector<FMX::TTextRange>{} : FindMatches(FLineText(Line), FQuery);
        state = found.empty() ? TLineState::None : TLineState::Some;
        if (!found.empty()) FMatches[Line] = std::move(found);
    }
    return state == TLineState::Some ? FMatches[Line] : none;
}

TLineFinder::TSearch TLineFinder::StartSearch(FMX::TCaretPosition From, bool Forward, bool Inclusive) {
    TSearch search;
    search.From = From;
    search.Forward = Forward;
    search.Inclusive = Inclusive;
    return search;
}

// Resumable: each call looks at up to Budget lines starting at Search.Step and returns whether the
// search is finished, with Search.Match set when one was found. Step 0 is the starting line from
// the place on, later steps wrap round, and step count is the starting line again, whole.
bool TLineFinder::Continue(TSearch& Search, int32_t Budget) {
    const int32_t count = Refresh();
    if (count == 0 || FQuery.empty()) Search.Done = true;
    const int32_t first = std::clamp(Search.From.Line, 0, std::max(0, count - 1));
    // The place's own line is searched first from the place on, and last, when the search has gone
    // round the text, whole.
    for (; !Search.Done && Budget > 0 && Search.Step <= count; ++Search.Step, --Budget) {
        const int32_t offset = Search.Forward ? Search.Step : -Search.Step;
        // The double modulo keeps backward offsets in range: first 0, count 5, step 1 backward
        // gives 4.
        const int32_t line = ((first + offset) % count + count) % count;
        const std::vector<FMX::TTextRange>& matches = MatchesOn(line);
        const auto beyond = [&](const FMX::TTextRange& Match) {
            // The place and Inclusive matter only on the first step; every other line is taken
            // whole.
            if (Search.Step != 0) return true;
            if (Search.Forward)
                return Match.Pos > Search.From.Pos || (Search.Inclusive && Match.Pos == Search.From.Pos);
            return Match.Pos < Search.From.Pos;
        };
        const auto take = [&](const FMX::TTextRange& Match) {
            Search.Match = TLineMatch{line, Match};
            Search.Done = true;
        };
        if (Search.Forward) {
            for (const FMX::TTextRange& match : matches)
                if (beyond(match)) {
                    take(match);
                    break;
                }
        } else
            for (auto match = matches.rbegin(); match != matches.rend(); ++match)
                if (beyond(*match)) {
                    take(*match);
                    break;
                }
    }
    // A whole round without a match ends the search with no Match.
    if (Search.Step > count) Search.Done = true;
    return Search.Done;
}

// Matches every line, filling the whole cache.
std::vector<TLineMatch> TLineFinder::All() {
    std::vector<TLineMatch> all;
    for (int32_t line = 0; line < Refresh(); ++line)
        for (const FMX::TTextRange& match : MatchesOn(line)) all.push_back({line, match});
    return all;
}

// ---- The context menu

std::unique_ptr<FMX::TPopupMenu> CreateEditingMenu(const TMenuCommands& Commands) {
    auto menu = std::make_unique<FMX::TPopupMenu>();
    const auto add = [&](const char* Name, const char16_t* Caption, const std::function<void()>& Action) {
        menu->AddItem(Name, Caption, Action);
    };
    // The undo item and its separator exist only when an undo action is given.
    if (Commands.Undo) {
        add("undo", FMX::SEditUndo, Commands.Undo);
        add("", u"-", nullptr);
    }
    add("cut", FMX::SEditCut, Commands.Cut);
    add("copy", FMX::SEditCopy, Commands.Copy);
    add("paste", FMX::SEditPaste, Commands.Paste);
    add("delete", FMX::SEditDelete, Commands.Delete);
    add("", u"-", nullptr);
    add("selectall", FMX::SEditSelectAll, Commands.SelectAll);
    return menu;
}

// Items the menu lacks, such as undo, are skipped.
void EnableEditingMenu(FMX::TPopupMenu& Menu, const TMenuState& State) {
    const auto enable = [&](const char* Name, bool Enabled) {
        if (FMX::TMenuItem* item = Menu.FindItem(Name)) item->SetEnabled(Enabled);
    };
    enable("undo", State.Undo);
    enable("cut", State.Cut);
    enable("copy", State.Copy);
    enable("paste", State.Paste);
    enable("delete", State.Delete);
    enable("selectall", State.SelectAll);
}

std::vector<FMX::TMenuItem*> InsertSpellingItems(FMX::TPopupMenu& Menu,
                                                 const std::vector<Sys::string>& Suggestions,
                                                 std::function<void(const Sys::string&)> Replace,
                                                 std::function<void()> Add) {
    std::vector<FMX::TMenuItem*> items;
    size_t index = 0;
    const auto insert = [&](std::unique_ptr<FMX::TMenuItem> Item) {
        // Each item goes in above the menu's own items and after those inserted before it.
        items.push_back(Menu.InsertItem(index++, std::move(Item)));
    };
    for (const Sys::string& word : Suggestions) {
        auto item = std::make_unique<FMX::TMenuItem>();
        item->Text = word;
        item->IsBold = true;
        // The word is captured by value so each item replaces with its own suggestion.
        item->OnClick = [Replace, word](FMX::TMenuItem&) { Replace(word); };
        insert(std::move(item));
    }
    // The word is right for whoever keeps it: in this control now, and in later programs.
    auto add = std::make_unique<FMX::TMenuItem>();
    add->SetStyleName("addtodictionary");
    add->Text = u"Add to dictionary";
    add->OnClick = [Add](FMX::TMenuItem&) { Add(); };
    // After the suggestions come the add item and a separator; the returned list holds them all
    // for RemoveItems.
    insert(std::move(add));
    auto separator = std::make_unique<FMX::TMenuItem>();
    separator->Text = u"-";
    insert(std::move(separator));
    return items;
}

void RemoveItems(FMX::TPopupMenu& Menu, std::vector<FMX::TMenuItem*>& Items) {
    // The list is cleared so a later call removes nothing twice.
    for (FMX::TMenuItem* item : Items) Menu.RemoveItem(*item);
    Items.clear();
}

} // namespace Zarvel::Editing
