/*
 * Keeps a memo's text as a vector of lines, with a table of flat line starts that is summed lazily
 * and maps (line, pos) places to flat offsets and back. Each line edit goes through TMemoLines,
 * which marks the start table stale from the edited line on, sends the matching line message to
 * the presentation and marks the model changed. The model's InsertAfter and DeleteFrom are built
 * on Put, Insert and Delete. Each can then report the fragment for undo, move the caret or select.
 * The control turns these into clipboard and selection commands and nests update brackets with a
 * counter.
 */
#include "FMX.Memo.h"

#include "FMX.Clipboard.h"
#include "FMX.Objects.h"
#include "FMX.Platform.h"
#include "System.SysUtils.h"

#include <algorithm>
#include <string>

namespace FMX {

namespace {

// Lets InsertAfter avoid cutting a surrogate pair in half when it shortens a fragment to
// MaxLength.
bool IsLowSurrogate(char16_t C) {
    return C >= 0xDC00 && C <= 0xDFFF;
}

// S broken at CR LF, LF and CR.
std::vector<Sys::string> SplitLines(const Sys::string& S) {
    std::vector<Sys::string> lines;
    size_t start = 0;
    for (;;) {
        // Example: u"a\r\nb\rc" gives "a", "b", "c"; an empty string gives one empty line, and a
        // break at the end gives an empty last line.
        const size_t end = S.find_first_of(u"\r\n", start);
        lines.emplace_back(S, start, end == Sys::string::npos ? Sys::string::npos : end - start);
        if (end == Sys::string::npos) break;
        start = end + (S[end] == u'\r' && end + 1 < S.size() && S[end + 1] == u'\n' ? 2 : 1);
    }
    return lines;
}

} // namespace

// ---- Lines

const Sys::string& TMemoLines::operator[](int32_t Index) const {
    // Valid indices are 0 .. Count − 1, so an empty list throws for every index.
    Check(Index, Count() - 1);
    return FLines[size_t(Index)];
}

void TMemoLines::Check(int32_t Index, int32_t Limit) const {
    // Limit is inclusive, which lets Insert pass Count to allow an append.
    if (Index < 0 || Index > Limit)
        throw Sys::EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

void TMemoLines::Invalidate(int32_t FromLine) const {
    FValidStarts = std::min(FValidStarts, std::max(0, FromLine + 1));
}

int64_t TMemoLines::LineStart(int32_t Index) const {
    // Out-of-range indices are clamped into 0 .. Count rather than rejected.
    Index = std::clamp(Index, 0, Count());
    // A change in the line count resizes the table; entries past Count are then no longer backed
    // by lines.
    if (FStarts.size() != FLines.size() + 1) {
        FStarts.resize(FLines.size() + 1);
        FValidStarts = std::min<int32_t>(FValidStarts, Count());
    }
    // Start 0 is always 0; seeding it lets the loop below start at 1.
    if (FValidStarts == 0) {
        FStarts[0] = 0;
        FValidStarts = 1;
    }
    const int64_t lineBreak = int64_t(TCustomMemoModel::LineBreak().size());
    // Only the stale entries up to Index are summed. Example: lines "ab" and "c" with a one-unit
    // break give starts 0, 3, 5, and 5 is the text length 4 plus one break.
    for (int32_t k = FValidStarts; k <= Index; ++k)
        FStarts[size_t(k)] = FStarts[size_t(k - 1)] + int64_t(FLines[size_t(k - 1)].size()) + lineBreak;
    FValidStarts = std::max(FValidStarts, Index + 1);
    return FStarts[size_t(Index)];
}

void TMemoLines::Insert(int32_t Index, Sys::string S) {
    Check(Index, Count());
    FLines.insert(FLines.begin() + Index, std::move(S));
    // Passing Index − 1 also recomputes the new line's own start.
    Invalidate(Index - 1);
    // The presentation reads the text from the model: the message carries only the index.
    FModel.SendMessage(TCustomMemoModel::MMLinesInsertLine, TLineMessage{Index, {}});
    FModel.Changed();
}

void TMemoLines::Delete(int32_t Index) {
    Check(Index, Count() - 1);
    FLines.erase(FLines.begin() + Index);
    Invalidate(Index - 1);
    FModel.SendMessage(TCustomMemoModel::MMLinesDeleteLine, TLineMessage{Index, {}});
    FModel.Changed();
}

void TMemoLines::Put(int32_t Index, const Sys::string& S) {
    Check(Index, Count() - 1);
    // Writing the same text sends no message and does not mark the model changed.
    if (FLines[size_t(Index)] == S) return;
    FLines[size_t(Index)] = S;
    Invalidate(Index);
    FModel.SendMessage(TCustomMemoModel::MMLinesPutLine, TLineMessage{Index, S});
    FModel.Changed();
}

void TMemoLines::Exchange(int32_t A, int32_t B) {
    Check(A, Count() - 1);
    Check(B, Count() - 1);
    // Swapping a line with itself does nothing and sends nothing.
    if (A == B) return;
    std::swap(FLines[size_t(A)], FLines[size_t(B)]);
    Invalidate(std::min(A, B));
    FModel.SendMessage(TCustomMemoModel::MMLinesExchangeLines, TLineMessage{A, {}, B});
    FModel.Changed();
}

void TMemoLines::Clear() {
    // Clearing an empty list sends no MMLinesClear and does not mark the model changed.
    if (FLines.empty()) return;
    FLines.clear();
    FValidStarts = 0;
    FModel.SendMessage(TCustomMemoModel::MMLinesClear);
    FModel.Changed();
}

Sys::string TMemoLines::Text() const {
    Sys::string text;
    // The reserve size is the text length plus one break, or 0 when there are no lines.
    text.reserve(size_t(LineStart(Count())));
    for (size_t i = 0; i < FLines.size(); ++i) {
        if (i > 0) text += TCustomMemoModel::LineBreak();
        text += FLines[i];
    }
    return text;
}

void TMemoLines::SetText(const Sys::string& Value) {
    // Clearing and adding line by line sends one message per line, so the whole rebuild is
    // bracketed. Example: "a\nb\n" gives two lines, "\n" gives one empty line, and "" gives no
    // lines.
    BeginUpdate();
    Clear();
    if (!Value.empty()) {
        std::vector<Sys::string> lines = SplitLines(Value);
        // A line break at the end ends the last line, as in a text file; it starts no empty one.
        if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
        for (Sys::string& line : lines) Add(std::move(line));
    }
    EndUpdate();
}

void TMemoLines::BeginUpdate() {
    // Assumes the model's owner is a TMemo; the static_cast is not checked.
    static_cast<TMemo&>(FModel.Owner()).BeginUpdate();
}

void TMemoLines::EndUpdate() {
    static_cast<TMemo&>(FModel.Owner()).EndUpdate();
}

// ---- Model

TCustomMemoModel::TCustomMemoModel(TPresentedControl& Owner) : TCustomScrollBoxModel(Owner), FLines(*this) {
    // Changes to the text settings reach the presentation as MMTextSettingsChanged.
    FTextSettings.SetVertAlign(TTextAlign::Leading);
    FTextSettings.OnChanged = [this](TTextSettings&) { SendMessage(MMTextSettingsChanged); };
}

const Sys::string& TCustomMemoModel::LineBreak() {
    static const Sys::string lineBreak = u"\n";
    return lineBreak;
}

void TCustomMemoModel::SetSelStart(int32_t Value) {
    // Places past the last line map to the flat text length, so this clamps into 0 .. length and
    // drops any selection length.
    FSelStart = std::clamp(Value, 0, PosToTextPos({FLines.Count(), 0}));
    FSelLength = 0;
    SendMessage(MMSetSelStart, FSelStart);
}

void TCustomMemoModel::SetSelLength(int32_t Value) {
    // The length may be negative, which selects backwards. Start + length stays within the text:
    // with start 2 in a 4-unit text the range is −2 .. 2.
    FSelLength = std::clamp(Value, -FSelStart, PosToTextPos({FLines.Count(), 0}) - FSelStart);
    SendMessage(MMSelLengthChanged, FSelLength);
}

Sys::string TCustomMemoModel::SelectedText() const {
    const int32_t from = std::min(FSelStart, FSelStart + FSelLength);
    const int32_t length = std::abs(FSelLength);
    if (length == 0) return {};
    // Example: lines "ab" and "c" with start 1 and length 2 give (0, 1) to (1, 0), and the text
    // "b\n".
    const TCaretPosition a = TextPosToPos(from), b = TextPosToPos(from + length);
    Sys::string text;
    for (int32_t line = a.Line; line <= b.Line && line < FLines.Count(); ++line) {
        const Sys::string& s = FLines[line];
        const size_t start = line == a.Line ? size_t(a.Pos) : 0;
        const size_t end = line == b.Line ? size_t(b.Pos) : s.size();
        if (line > a.Line) text += LineBreak();
        text += s.substr(start, end - start);
    }
    return text;
}

TCaretPosition TCustomMemoModel::CaretPosition() {
    const TMessageValue answer = SendMessage(MMGetCaretPosition);
    // Any answer that is not a caret position, such as having no presentation, gives (0, 0).
    return std::holds_alternative<TCaretPosition>(answer) ? std::get<TCaretPosition>(answer)
                                                          : TCaretPosition{};
}

void TCustomMemoModel::SetCaretPosition(TCaretPosition Value) {
    SendMessage(MMSetCaretPosition, Value);
}

int32_t TCustomMemoModel::PosToTextPos(TCaretPosition Pos) const {
    // Lines past the end give the text length, which is the start of Count minus the extra break.
    // Within a line, Pos is clamped to the line's length.
    if (FLines.Count() == 0 || Pos.Line < 0) return 0;
    if (Pos.Line >= FLines.Count())
        return int32_t(FLines.LineStart(FLines.Count()) - int64_t(LineBreak().size()));
    const int32_t length = int32_t(FLines[Pos.Line].size());
    return int32_t(FLines.LineStart(Pos.Line)) + std::clamp(Pos.Pos, 0, length);
}

TCaretPosition TCustomMemoModel::TextPosToPos(int32_t Offset) const {
    const int32_t count = FLines.Count();
    if (count == 0 || Offset <= 0) return {0, 0};
    // The last line starting at or before Offset.
    int32_t lo = 0, hi = count - 1;
    while (lo < hi) {
        // Rounding mid up keeps lo = mid moving, so the search ends. Example: with starts 0 and 3
        // in lines "ab" and "c", offset 2 finds (0, 2), 3 finds (1, 0), and 10 is clamped to (1,
        // 1).
        const int32_t mid = lo + (hi - lo + 1) / 2;
        if (FLines.LineStart(mid) <= Offset)
            lo = mid;
        else
            hi = mid - 1;
    }
    const int32_t length = int32_t(FLines[lo].size());
    return {lo, std::min(length, int32_t(Offset - FLines.LineStart(lo)))};
}

int32_t TCustomMemoModel::InsertAfter(TCaretPosition Pos, const Sys::string& Fragment,
                                      TInsertOptions Options) {
    Sys::string fragment = Fragment;
    if (FMaxLength > 0) {
        // The room is what MaxLength leaves beyond the current flat length, never below 0.
        // Example: with MaxLength 5 and length 4, "xyz" becomes "x".
        const int32_t room = std::max(0, FMaxLength - PosToTextPos({FLines.Count(), 0}));
        if (int32_t(fragment.size()) > room) {
            size_t cut = size_t(room);
            // fragment[cut] is the first unit dropped; a low surrogate there means its high half
            // would be kept alone, so that half is dropped too.
            if (cut > 0 && IsLowSurrogate(fragment[cut])) --cut;
            fragment.resize(cut);
        }
    }
    // An empty fragment, or one cut to nothing, changes nothing and sends nothing.
    if (fragment.empty()) return 0;
    if (FLines.Count() == 0) {
        // An empty memo gets one empty line, so the insertion has a line to land in.
        FLines.Insert(0, {});
        Pos = {0, 0};
    }
    Pos.Line = std::clamp(Pos.Line, 0, FLines.Count() - 1);
    Pos.Pos = std::clamp(Pos.Pos, 0, int32_t(FLines[Pos.Line].size()));
    // The insertion's flat offset is taken before the edit; undo and Selected use it.
    const int32_t start = PosToTextPos(Pos);
    const std::vector<Sys::string> parts = SplitLines(fragment);
    // The line is copied because Put overwrites it.
    const Sys::string line = FLines[Pos.Line];
    const Sys::string head = line.substr(0, size_t(Pos.Pos)), tail = line.substr(size_t(Pos.Pos));
    // The units the flat text grows by: line breaks in the fragment become the model's.
    int32_t length = 0;
    // Example: "a\r\nbc" splits into "a" and "bc" and adds 1 + 1 + 2 = 4 units, although the
    // fragment has 5.
    for (size_t i = 0; i < parts.size(); ++i)
        length += int32_t(parts[i].size()) + (i > 0 ? int32_t(LineBreak().size()) : 0);
    if (parts.size() == 1)
        FLines.Put(Pos.Line, head + parts[0] + tail);
    else {
        FLines.BeginUpdate();
        // Example: inserting "x\ny" into "HELLO" at 2 makes "HEx" and "yLLO"; the tail moves to
        // the last new line.
        FLines.Put(Pos.Line, head + parts[0]);
        for (size_t i = 1; i < parts.size(); ++i)
            FLines.Insert(Pos.Line + int32_t(i), i + 1 == parts.size() ? parts[i] + tail : parts[i]);
        FLines.EndUpdate();
    }
    if (Options.Contains(TInsertOption::CanUndo))
        SendMessage(PMFragmentInserted,
                    TFragmentInserted{start, length, Options.Contains(TInsertOption::UndoPairedWithPrev),
                                      Options.Contains(TInsertOption::Typed)});
    if (Options.Contains(TInsertOption::MoveCaret))
        SetCaretPosition(parts.size() == 1 ? TCaretPosition{Pos.Line, Pos.Pos + length}
                                           : TCaretPosition{Pos.Line + int32_t(parts.size()) - 1,
                                                            int32_t(parts.back().size())});
    if (Options.Contains(TInsertOption::Selected)) {
        // SetSelection sets the selection without a message; PMSelectText then tells the
        // presentation.
        SetSelection(start, length);
        SendMessage(PMSelectText);
    }
    // The return value counts units in the model's text after truncation.
    return length;
}

void TCustomMemoModel::DeleteFrom(TCaretPosition Pos, int32_t Length, TDeleteOptions Options) {
    // An empty memo, or a zero or negative length, deletes nothing.
    if (FLines.Count() == 0 || Length <= 0) return;
    Pos.Line = std::clamp(Pos.Line, 0, FLines.Count() - 1);
    Pos.Pos = std::clamp(Pos.Pos, 0, int32_t(FLines[Pos.Line].size()));
    const int32_t start = PosToTextPos(Pos);
    // Where the range ends, walked from Pos over the lines it spans (a line break counts its length).
    TCaretPosition last = Pos;
    // Example: on lines "ab" and "cd", from (0, 1) with length 3, the walk uses "b" and the break
    // and ends at (1, 1), deleting "b\nc". Length 2 from (0, 1) ends at (1, 0) and only joins the
    // lines.
    for (int64_t remaining = Length; remaining > 0;) {
        const int32_t room = int32_t(FLines[last.Line].size()) - last.Pos;
        if (remaining <= room) {
            last.Pos += int32_t(remaining);
            break;
        }
        // On the last line the range is clipped at the text's end.
        if (last.Line == FLines.Count() - 1) {
            last.Pos += room;
            break;
        }
        remaining -= room + int64_t(LineBreak().size());
        last = {last.Line + 1, 0};
    }
    // Nothing is left to delete, for example when Pos is at the text's end.
    if (last == Pos) return;
    Sys::string fragment;
    // The removed text is rebuilt with the model's breaks so the undo message can carry it.
    for (int32_t line = Pos.Line; line <= last.Line; ++line) {
        const Sys::string& s = FLines[line];
        const size_t from = line == Pos.Line ? size_t(Pos.Pos) : 0;
        const size_t to = line == last.Line ? size_t(last.Pos) : s.size();
        if (line > Pos.Line) fragment += LineBreak();
        fragment += s.substr(from, to - from);
    }
    const Sys::string joined =
        FLines[Pos.Line].substr(0, size_t(Pos.Pos)) + FLines[last.Line].substr(size_t(last.Pos));
    if (last.Line == Pos.Line)
        FLines.Put(Pos.Line, joined);
    else {
        FLines.BeginUpdate();
        // Lines are deleted from the bottom up so that the indices still to delete do not shift.
        for (int32_t line = last.Line; line > Pos.Line; --line) FLines.Delete(line);
        FLines.Put(Pos.Line, joined);
        FLines.EndUpdate();
    }
    if (Options.Contains(TDeleteOption::CanUndo))
        SendMessage(PMFragmentDeleted,
                    TFragmentDeleted{start, fragment, Options.Contains(TDeleteOption::Selected),
                                     Options.Contains(TDeleteOption::MoveCaret)});
    // The caret moves to the start of the removed range.
    if (Options.Contains(TDeleteOption::MoveCaret)) SetCaretPosition(Pos);
}

void TCustomMemoModel::Changed() {
    // Each line edit sets the flag and fires OnChangeTracking; Change later fires OnChange once
    // for all of them.
    FChanged = true;
    if (OnChangeTracking) OnChangeTracking(static_cast<TMemo&>(Owner()));
}

void TCustomMemoModel::Change() {
    // Without an edit since the last Change, OnChange does not fire.
    if (!FChanged) return;
    FChanged = false;
    if (OnChange) OnChange(static_cast<TMemo&>(Owner()));
}

// ---- Control

TMemo::TMemo() : TPresentedControl(FModel), FModel(*this) {
    SetCanFocus(true);
    SetSize(200, 100);
    LoadPresentation();
}

TMemo::~TMemo() {
    UnloadPresentation();
}

void TMemo::BeginUpdate() {
    // Only the outermost Begin/End pair sends MMUpdateStateChanged.
    if (FUpdating++ == 0) FModel.SendMessage(TCustomMemoModel::MMUpdateStateChanged, true);
}

void TMemo::EndUpdate() {
    // An EndUpdate with no open BeginUpdate is ignored, so the counter never goes below 0.
    if (FUpdating == 0) return;
    if (--FUpdating == 0) FModel.SendMessage(TCustomMemoModel::MMUpdateStateChanged, false);
}

void TMemo::CopyToClipboard() {
    std::shared_ptr<IFMXClipboardService> clipboard;
    const Sys::string selected = FModel.SelectedText();
    // An empty selection, or no platform services or clipboard service, leaves the clipboard as it
    // is.
    if (selected.empty() || !TPlatformServices::Current() ||
        !TPlatformServices::Current()->SupportsPlatformService(clipboard))
        return;
    clipboard->SetClipboard(selected);
}

void TMemo::DeleteSelection() {
    // In read-only mode, or with no selection, nothing happens.
    if (FModel.ReadOnly() || FModel.SelLength() == 0) return;
    const int32_t from = std::min(FModel.SelStart(), FModel.SelStart() + FModel.SelLength());
    const int32_t length = std::abs(FModel.SelLength());
    // The selection is collapsed to its lower end before the delete, which also reports it as a
    // selected deletion for undo.
    FModel.SetSelection(from, 0);
    FModel.DeleteFrom(FModel.TextPosToPos(from), length,
                      {TDeleteOption::MoveCaret, TDeleteOption::CanUndo, TDeleteOption::Selected});
    // Unlike SetSelection, this tells the presentation that the length is now 0.
    FModel.SetSelLength(0);
}

void TMemo::CutToClipboard() {
    // In read-only mode even the copy is skipped.
    if (FModel.ReadOnly()) return;
    CopyToClipboard();
    DeleteSelection();
}

void TMemo::PasteFromClipboard() {
    std::shared_ptr<IFMXClipboardService> clipboard;
    if (FModel.ReadOnly() || !TPlatformServices::Current() ||
        !TPlatformServices::Current()->SupportsPlatformService(clipboard))
        return;
    const std::optional<Sys::string> value = clipboard->GetClipboard();
    if (!value || value->empty()) return;
    // Read before DeleteSelection, which clears the selection. Only when a selection is replaced
    // is the insert flagged UndoPairedWithPrev, tying it to that deletion.
    const bool replaced = FModel.SelLength() != 0;
    DeleteSelection();
    // The caret is where DeleteSelection left it, at the start of the removed range.
    FModel.InsertAfter(FModel.CaretPosition(), *value,
                       replaced ? TInsertOptions{TInsertOption::MoveCaret, TInsertOption::CanUndo,
                                                 TInsertOption::UndoPairedWithPrev}
                                : TInsertOptions{TInsertOption::MoveCaret, TInsertOption::CanUndo});
}

void TMemo::SelectAll() {
    // The range runs from 0 to the flat text length, and PMSelectText then shows it.
    FModel.SetSelection(0, FModel.PosToTextPos({FModel.Lines().Count(), 0}));
    FModel.SendMessage(TCustomMemoModel::PMSelectText);
}

void TMemo::BuildDefaultStyle(TControl& Presentation) const {
    AddTextStyleBackground(Presentation);
    // The content layout sits between the background and the text style objects; it fills the
    // control inside 3-unit margins, ignores hits and clips its children.
    auto content = std::make_unique<TLayout>();
    content->SetStyleName("content");
    content->SetAlign(TAlignLayout::Client);
    content->SetMargins({3, 3, 3, 3});
    content->SetHitTest(false);
    content->SetClipChildren(true);
    Presentation.AddObject(std::move(content));
    AddTextStyleObjects(Presentation);
}

} // namespace FMX
