// The right-to-left edit's keys and pointer.
#include "RTL.Edit.Style.h"

#include "FMX.Forms.h"
#include "FMX.Text.h"
#include "RTL.EditingCore.h"
#include "RTL.TextLayout.GPU.h"
#include "RTLSystem.GlobalSettings.h"
#include "System.Character.h"

#include <algorithm>

namespace Zarvel {

namespace {

using FMX::TShiftStateItem;

bool Holds(FMX::TShiftState Shift, TShiftStateItem Item) {
    return Shift.Contains(Item);
}

// The end of the selection that stays when the caret extends it: the end the caret is not at, since
// Select all leaves the caret at the far end; the caret itself when nothing is selected.
int32_t SelectionAnchor(const FMX::TCustomEditModel& Model, int32_t Caret) {
    // With nothing selected, the caret is its own anchor, so a Shift move starts a fresh selection
    // there.
    if (Model.SelLength() == 0) return Caret;
    const int32_t end = Model.SelStart() + Model.SelLength();
    // The selection is kept as SelStart at the caret with a signed length. For example, an anchor
    // of 2 and a caret of 5 give SelStart 5 and SelLength −3, so end is 2. The caret is not at
    // end, so 2 is returned.
    return Caret == end ? Model.SelStart() : end;
}

} // namespace

// ---- Keys

void TRTLStyledEdit::MoveCaret(int32_t NewPosition, FMX::TShiftState Shift) {
    FMX::TCustomEditModel& model = GetModel();
    // The anchor is taken before the caret moves, because SelectionAnchor compares the selection
    // against the old caret.
    const int32_t anchor = SelectionAnchor(model, FTextService->CaretPosition().X);
    SetCaretPosition(NewPosition);
    // The caret is read back rather than NewPosition used, so the selection follows wherever
    // SetCaretPosition actually put it.
    const int32_t now = FTextService->CaretPosition().X;
    if (Holds(Shift, TShiftStateItem::ssShift)) {
        // The anchor stays; the moving end is the caret, at SelStart.
        model.SetSelLength(anchor - now);
        model.SetSelStart(now);
    } else {
        model.SetSelLength(0);
        model.SetSelStart(now);
    }
    Repaint();
    UpdateSelectionPointPositions();
}

void TRTLStyledEdit::KeyDown(uint16_t& Key, char16_t& KeyChar, FMX::TShiftState Shift) {
    FMX::TCustomEditModel& model = GetModel();
    if (!model.InputSupport()) return;
    // Only these four modifiers are compared, so other shift flags such as ssDouble do not stop
    // Ctrl+Shift from matching.
    const FMX::TShiftState modifiers =
        Shift * FMX::TShiftState{TShiftStateItem::ssShift, TShiftStateItem::ssAlt, TShiftStateItem::ssCtrl,
                                 TShiftStateItem::ssCommand};
    // Ctrl and Shift alone switch the direction, whatever key came with them.
    if (KeyChar == 0 && modifiers == FMX::TShiftState{TShiftStateItem::ssShift, TShiftStateItem::ssCtrl}) {
        // This returns before the inherited handler and the command lookup, leaving Key and
        // KeyChar as they came.
        ToggleBidiMode();
        return;
    }
    // pressed keeps the physical key for the visual move below; Key is swapped by ExchangedKey for
    // the edit's direction before anything else reads it.
    const uint16_t pressed = Key;
    Key = Editing::ExchangedKey(Key, IsRightToLeft());
    TStyledPresentation::KeyDown(Key, KeyChar, Shift);
    // FLastKey and FLastChar are recorded after the inherited handler, which may have changed
    // them.
    FLastKey = Key;
    FLastChar = KeyChar;

    const Editing::TKeyCommand command =
        Editing::CommandOf(Key, KeyChar, Shift, Editing::TControlKind::SingleLine);
    const bool charMove =
        command.Command == Editing::TCommand::CharBack || command.Command == Editing::TCommand::CharForward;
    // When the move is done visually, nothing else runs. When MoveVisually returns false, the
    // command falls through to the logical move of the next branch.
    if (charMove && VisualArrows() && MoveVisually(pressed == FMX::vk::Right, Shift))
        ;
    else if (Editing::IsMove(command.Command))
        MoveCaret(TargetOf(command.Command), Shift);
    else if (command.Command != Editing::TCommand::None)
        RunCommand(command.Command);
    else if (Key == FMX::vk::Return) {
        // Typing ends here. Change then notifies only if DoTyping marked a pending change since
        // the last one.
        model.SetTyping(false);
        Change();
        if (model.KillFocusByReturn())
            if (FMX::TCommonCustomForm* form = PresentedControl().Root()) form->SetFocused(nullptr);
        // Return stays visible to those who handle the key after the edit.
    }
    // Any recognised command consumes the key, so no character is inserted for it.
    if (command.Command != Editing::TCommand::None) {
        Key = 0;
        KeyChar = 0;
        return;
    }
    // Only a typed character goes on past this point.
    if (KeyChar == 0) return;
    // A typed character the filter does not allow is dropped.
    if (!model.FilterChar().empty() && model.FilterChar().find(KeyChar) == Sys::string::npos) {
        KeyChar = 0;
        return;
    }
    // Control characters below 32 are not inserted. In a read-only edit the character is left in
    // KeyChar.
    if (KeyChar >= 32 && !model.ReadOnly()) {
        FCharsBuffer += KeyChar;
        // A high surrogate waits in FCharsBuffer until its low half arrives, so the pair is
        // inserted and case-changed as one text.
        if (!Sys::TCharacter::IsHighSurrogate(KeyChar)) {
            Sys::string typed = FCharsBuffer;
            FCharsBuffer.clear();
            InsertText(FMX::ChangeCase(typed, model.CharCase()));
            DoTyping();
        }
        Key = 0;
        KeyChar = 0;
    }
}

bool TRTLStyledEdit::VisualArrows() const {
    // The edit's own setting, once set, overrides the process-wide editor option.
    return FVisualArrows.value_or(TRTLGlobalSettings::EditorOptions.VisualArrows);
}

void TRTLStyledEdit::SetVisualArrows(bool Value) {
    FVisualArrows = Value;
    // The remembered visual caret belongs to the previous mode, so it is dropped and the caret is
    // placed again.
    FVisualCaret.reset();
    UpdateCaretPosition();
}

bool TRTLStyledEdit::MoveVisually(bool Right, FMX::TShiftState Shift) {
    // In these cases false is returned, and KeyDown falls back to the logical character move.
    if (Password() || !FContent || FTextService->HasMarkedText() || GetModel().Text().empty()) return false;
    Editing::TVisualCaret target;
    // At the line's end the key is taken and the caret stays: a logical step from there would jump.
    if (!NextVisualCaret(Right, target)) return true;
    // The stop is kept so that the next step (through StopOf) and VisualCaretXOf start from this
    // exact stop, not only from the character index.
    FVisualCaret = target;
    // The flag is raised only for the length of this MoveCaret call.
    FMovingVisually = true;
    MoveCaret(target.Index, Shift);
    FMovingVisually = false;
    return true;
}

bool TRTLStyledEdit::NextVisualCaret(bool Right, Editing::TVisualCaret& Target) {
    const int32_t caret = FTextService->CaretPosition().X;
    // The first visible character is 1 and the text fits the padded width, so nothing is scrolled
    // or clipped.
    if (FFirstVisibleChar == 1 && FTextLayout->TextWidth() <= PaddedContentWidth()) {
        // The whole text shows: the places are those drawn, and the caret's is where it is drawn.
        const std::vector<Editing::TCaretStop> stops = Editing::VisualCaretStops(*FViewLayout);
        if (stops.empty()) return false;
        // The middle of the first stop's line serves as the height to look the caret up at.
        const float y = (stops.front().Top + stops.front().Bottom) / 2;
        // The caret's x is shifted by the content offset into the coordinates of FViewLayout's
        // stops.
        const int32_t to =
            Editing::NextStop(stops, Editing::StopAt(stops, {GetCharX(caret) - ContentOffsetX(), y}), Right);
        if (to >= 0) Target = Editing::CaretAtStop(stops[size_t(to)], Right);
        return to >= 0;
    }
    // Part of the text is scrolled or clipped away: the places of the whole line, unclipped; the edit
    // scrolls the caret into view afterwards.
    const std::unique_ptr<FMX::TTextLayout> line = TTextLayoutNGRTL::CreateDefaultOrOwn();
    line->BeginUpdate();
    line->Font().Assign(GetModel().TextSettings().Font());
    // In the edit's direction, as the text service draws it.
    line->SetRightToLeft(IsRightToLeft());
    line->SetText(FTextLayout->Text());
    line->EndUpdate();
    const std::vector<Editing::TCaretStop> stops = Editing::VisualCaretStops(*line);
    // The edit draws a caret beside the character it follows.
    const int32_t from = Editing::StopOf(stops, caret, FVisualCaret ? &*FVisualCaret : nullptr, true);
    const int32_t to = Editing::NextStop(stops, from, Right);
    if (to >= 0) Target = Editing::CaretAtStop(stops[size_t(to)], Right);
    return to >= 0;
}

bool TRTLStyledEdit::VisualCaretXOf(float& X) const {
    if (!FVisualCaret) return false;
    Editing::TVisualCaret shown = *FVisualCaret;
    // FViewLayout holds the text from the first visible character on, so the position is shifted
    // to match. With FFirstVisibleChar 4, a cluster at 10 is looked up at 7.
    shown.Cluster.Pos -= FFirstVisibleChar - 1;
    return Editing::VisualCaretX(*FViewLayout, shown, X);
}

int32_t TRTLStyledEdit::TargetOf(Editing::TCommand Command) const {
    using Editing::TCommand;
    const Sys::string text = GetModel().Text();
    const int32_t caret = FTextService->CaretPosition().X;
    const int32_t length = int32_t(text.size());
    switch (Command) {
    case TCommand::LineStart:
    case TCommand::TextStart: return 0;
    case TCommand::LineEnd:
    case TCommand::TextEnd: return length;
    // The step covers all the code units of the character before the caret, so the caret never
    // lands inside it. At 0 the caret stays.
    case TCommand::CharBack: return caret > 0 ? caret - Editing::UnitsBefore(text, caret) : caret;
    case TCommand::CharForward: return caret < length ? caret + Editing::UnitsAt(text, caret) : caret;
    // A negative result from the lexeme search is clamped to the text's start.
    case TCommand::WordBack: return std::max(0, FMX::GetPrevLexemeBegin(text, caret));
    case TCommand::WordForward: {
        const int32_t next = FMX::GetNextLexemeBegin(text, caret);
        // A negative result means no later word begins, so the caret stays.
        return next < 0 ? caret : next;
    }
    default: return caret; // no lines or pages in a single line
    }
}

void TRTLStyledEdit::RunCommand(Editing::TCommand Command) {
    using Editing::TCommand;
    FMX::TCustomEditModel& model = GetModel();
    const Sys::string text = model.Text();
    const int32_t caret = FTextService->CaretPosition().X;
    const int32_t length = int32_t(text.size());
    // Read-only and the selection are read once before the switch. Copy and SelectAll work even
    // when the edit is read-only.
    const bool editable = !model.ReadOnly();
    const bool selected = model.SelLength() != 0;
    switch (Command) {
    case TCommand::Paste:
        PasteFromClipboard();
        DoTyping();
        break;
    case TCommand::Copy: CopyToClipboard(); break;
    case TCommand::Cut:
        if (!editable) break;
        CutToClipboard();
        DoTyping();
        break;
    case TCommand::SelectAll: SelectAll(); break;
    case TCommand::DeleteBack:
    case TCommand::DeleteWordBack:
        if (!editable) break;
        if (selected)
            DeleteSelection();
        else if (Command == TCommand::DeleteWordBack) {
            // A negative start means no word begins before the caret, and nothing is removed.
            const int32_t start = FMX::GetPrevLexemeBegin(text, caret);
            if (start >= 0) RemoveText(start, caret - start);
        } else if (caret > 0) {
            const int32_t count = Editing::UnitsBefore(text, caret);
            RemoveText(caret - count, count);
        }
        DoTyping();
        break;
    case TCommand::DeleteForward:
    case TCommand::DeleteWordForward:
    case TCommand::DeleteForwardOrCut:
        if (!editable) break;
        // With a selection, DeleteForwardOrCut cuts it to the clipboard instead of only deleting
        // it.
        if (selected && Command == TCommand::DeleteForwardOrCut)
            CutToClipboard();
        else if (selected)
            DeleteSelection();
        else if (Command == TCommand::DeleteWordForward) {
            const int32_t end = FMX::GetNextLexemeBegin(text, caret);
            if (end >= 0) RemoveText(caret, end - caret);
            // The text removed lies after the caret, so the caret is set back to the same index.
            SetCaretPosition(caret);
        } else if (caret < length) {
            RemoveText(caret, Editing::UnitsAt(text, caret));
            SetCaretPosition(caret);
        }
        DoTyping();
        break;
    default: break; // Ctrl+Z and Ctrl+Shift+A: taken, and nothing to do in a single-line edit
    }
}

void TRTLStyledEdit::DoTyping() {
    // FNeedChange makes the next Change, on Return, notify the model once.
    FNeedChange = true;
    FUpdateSpelling = true;
    GetModel().DoTyping();
}

void TRTLStyledEdit::Change() {
    // Change runs at most once per run of typing, because the flag is cleared before the model is
    // notified.
    if (!FNeedChange) return;
    FNeedChange = false;
    GetModel().Change();
}

void TRTLStyledEdit::DoChangeTracking() {
    GetModel().DoChangeTracking();
}

// ---- Mouse

void TRTLStyledEdit::MouseDown(FMX::TMouseButton Button, FMX::TShiftState Shift, float X, float Y) {
    TStyledPresentation::MouseDown(Button, Shift, X, Y);
    FMX::TCustomEditModel& model = GetModel();
    if (Button != FMX::TMouseButton::mbLeft || !model.InputSupport()) return;
    // The character index under the click's x.
    const int32_t p = GetCaretPosition(X);
    if (Holds(Shift, TShiftStateItem::ssShift)) {
        // The anchor stays where the selection began; the click moves its other end.
        const int32_t anchor = SelectionAnchor(model, FTextService->CaretPosition().X);
        SetCaretPosition(p);
        model.SetSelStart(p);
        model.SetSelLength(anchor - p);
    } else {
        model.SetSelLength(0);
        SetCaretPosition(p);
        model.SetSelStart(p);
    }
    // A double click selects the word under the click, caret at its end with a negative length.
    // For a word from 4 to 9 this gives SelStart 9 and SelLength −5, so the anchor is 4.
    if (Holds(Shift, TShiftStateItem::ssDouble)) {
        int32_t start = 0, end = 0;
        if (FMX::FindWordBound(model.Text(), p, start, end)) {
            SetCaretPosition(end);
            model.SetSelStart(end);
            model.SetSelLength(start - end);
        }
    } else {
        // A single click starts a drag selection that MouseMove extends until MouseUp ends it.
        FSelectionMode = TSelectionMode::TextSelection;
        FTextService->BeginSelection();
    }
    UpdateSelectionPointPositions();
    Repaint();
}

void TRTLStyledEdit::MouseMove(FMX::TShiftState Shift, float X, float Y) {
    TStyledPresentation::MouseMove(Shift, X, Y);
    if (FSelectionMode == TSelectionMode::None) return;
    // Past the content's right edge one more character is added, so dragging beyond the edge
    // reaches the position after the last visible character.
    const int32_t p = GetCaretPosition(X) + (X > ContentRect().Right ? 1 : 0);
    if (FSelectionMode == TSelectionMode::TextSelection)
        MoveCaret(p, FMX::TShiftState{TShiftStateItem::ssShift});
    else
        SetCaretPosition(p);
}

void TRTLStyledEdit::MouseUp(FMX::TMouseButton Button, FMX::TShiftState Shift, float X, float Y) {
    TStyledPresentation::MouseUp(Button, Shift, X, Y);
    if (FSelectionMode == TSelectionMode::CursorPosChanging ||
        FSelectionMode == TSelectionMode::TextSelection)
        FTextService->EndSelection();
    // The mode is reset whichever mode was active, so a later MouseMove does nothing until the
    // next press.
    FSelectionMode = TSelectionMode::None;
    UpdateSelectionPointPositions();
}

} // namespace Zarvel
