// The memo's caret, selection, keys and pointer.
#include "RTL.Memo.Style.h"

#include "FMX.Forms.h"
#include "FMX.TextLayoutManager.h"
#include "RTL.Canvas.GPU.h"
#include "RTL.EditingCore.h"
#include "RTL.TextLayout.GPU.h"
#include "RTLSystem.GlobalSettings.h"
#include "System.Character.h"
#include "Unicode.Engine.Types.h"

#include <algorithm>
#include <cmath>

namespace Zarvel {

namespace {

using FMX::TCaretPosition;
using FMX::TShiftStateItem;

} // namespace

// ---- Direction

bool TRTLStyledMemo::IsBidiLeftToRight() const {
    // Right to left only when all three hold: the GPU canvas is in use, the root form is
    // bdRightToLeft, and the alignment is not Leading. With no root form the memo counts as left
    // to right.
    const FMX::TCommonCustomForm* form = PresentedControl().Root();
    return !(FMX::GlobalUseGPUCanvas() && form && form->BiDiMode == FMX::TBiDiMode::bdRightToLeft &&
             GetModel().TextSettings().HorzAlign() != FMX::TTextAlign::Leading);
}

TRTLStyledMemo::TCharDirection TRTLStyledMemo::GetCharDirection(TCaretPosition Pos) const {
    const FMX::TMemoLines& lines = GetModel().Lines();
    // A line outside the text, or a position outside its line, takes the paragraph's direction.
    // That includes the end of a line, where Pos equals its length.
    if (Pos.Line < 0 || Pos.Line >= lines.Count())
        return IsBidiLeftToRight() ? TCharDirection::LTR : TCharDirection::RTL;
    const Sys::string& s = lines[Pos.Line];
    if (Pos.Pos < 0 || Pos.Pos >= int32_t(s.size()))
        return IsBidiLeftToRight() ? TCharDirection::LTR : TCharDirection::RTL;
    const char16_t c = s[size_t(Pos.Pos)];
    // A strong character gives its own direction; a neutral in a left-to-right memo is left to
    // right.
    if (TDirectiveChars::IsRTL(c)) return TCharDirection::RTL;
    if (TDirectiveChars::IsLTR(c) || IsBidiLeftToRight()) return TCharDirection::LTR;
    // A neutral in a right-to-left memo takes the direction of the strong characters around it when
    // they agree. Without a strong character before it, nothing agrees: it stays right to left.
    const auto strong = [](char16_t C) { return TDirectiveChars::IsRTL(C) || TDirectiveChars::IsLTR(C); };
    int32_t before = Pos.Pos - 1;
    while (before >= 0 && !strong(s[size_t(before)])) --before;
    if (before < 0) return TCharDirection::RTL;
    const bool rtlBefore = TDirectiveChars::IsRTL(s[size_t(before)]);
    // The scan starts just past the strong character behind, but everything up to Pos is neutral,
    // so the first strong one it meets is the first after Pos. Only left to right on both sides
    // gives LTR: a neutral between two left-to-right letters is LTR, and a right-to-left letter on
    // either side gives RTL.
    for (size_t i = size_t(before) + 1; i < s.size(); ++i)
        if (strong(s[i]))
            return TDirectiveChars::IsRTL(s[i]) == rtlBefore && !rtlBefore ? TCharDirection::LTR
                                                                           : TCharDirection::RTL;
    // No strong character after it: the paragraph's direction, which here is right to left.
    return TCharDirection::RTL;
}

TRTLStyledMemo::TCharDirection TRTLStyledMemo::GetNextCharDirection(TCaretPosition Pos) const {
    const FMX::TMemoLines& lines = GetModel().Lines();
    const TCharDirection paragraph = IsBidiLeftToRight() ? TCharDirection::LTR : TCharDirection::RTL;
    if (Pos.Line < 0 || Pos.Line >= lines.Count()) return paragraph;
    const Sys::string& s = lines[Pos.Line];
    if (s.empty()) return paragraph;
    // The character after Pos decides. In a 5-unit line, Pos 2 looks at index 3, Pos 4 at index 4
    // itself, and Pos 5 at index 5, which is outside the line and so gives the paragraph's
    // direction. A 1-unit line always looks at index 0.
    int32_t index = Pos.Pos + 1;
    if (s.size() == 1)
        index = 0;
    else if (Pos.Pos >= int32_t(s.size()) - 1)
        index = Pos.Pos;
    if (index < 0 || index >= int32_t(s.size())) return paragraph;
    const char16_t c = s[size_t(index)];
    if (TDirectiveChars::IsRTL(c)) return TCharDirection::RTL;
    // Unlike GetCharDirection, a neutral here takes the paragraph's direction without looking at
    // its neighbours.
    if (TDirectiveChars::IsLTR(c) || IsBidiLeftToRight()) return TCharDirection::LTR;
    return TCharDirection::RTL;
}

// ---- The caret's point

FMX::TPointF TRTLStyledMemo::GetPositionPoint(TCaretPosition Pos) {
    // FLineObjects is indexed by memo line: BoxOf gives a line's box and LayoutOf its layout. The
    // point returned is in the boxes' coordinates, and UpdateCaretPosition adds the content's
    // position to it.
    TLines& store = *FLineObjects;
    if (store.GetCount() == 0 || Pos.Line < 0 || Pos.Line >= store.GetCount()) {
        // No text: where the first character would stand.
        const float view = GetViewportSize().Width;
        const FMX::TTextAlign align = GetModel().TextSettings().HorzAlign();
        // Trailing keeps the caret's width inside the view, Center takes the middle, and any other
        // alignment gives 0: a 200-wide view and a 2-wide caret give 198, 100 or 0. The max keeps
        // a view narrower than the caret from giving a negative x.
        const float x = align == FMX::TTextAlign::Trailing ? view - CaretWidth()
                        : align == FMX::TTextAlign::Center ? view / 2
                                                           : 0;
        return {std::max(0.f, x), 0};
    }
    const FMX::TRectF box = store.BoxOf(Pos.Line);
    const int32_t length = int32_t(GetModel().Lines()[Pos.Line].size());
    // Pos is limited to 0..length, so a caret past the line's end is drawn at its end; the region
    // of the unit at Pos is only used while Pos is below length.
    Pos.Pos = std::clamp(Pos.Pos, 0, length);
    std::vector<FMX::TRectF> region = store.GetRegionForRange(Pos.Line, Pos.Pos, 1);
    float x;
    float y = box.Top;
    // The visual caret left by the last arrow move counts only while the caret still stands at its
    // index on its line; SetCaretPosition clears it for every other move.
    const bool visual =
        FVisualCaret && FVisualCaret->Line == Pos.Line && FVisualCaret->Caret.Index == Pos.Pos;
    std::vector<FMX::TRectF> cluster;
    if (visual) {
        const FMX::TTextRange range = FVisualCaret->Caret.Cluster;
        // A cluster range that does not fit inside the line leaves cluster empty, and the caret
        // falls back to the logical placement below.
        if (range.Pos >= 0 && range.Length > 0 && range.Pos + range.Length <= length)
            cluster = store.GetRegionForRange(Pos.Line, range.Pos, range.Length);
    }
    if (!cluster.empty()) {
        // Where the last visual move put it: the edge of the cluster it passed.
        x = FVisualCaret->Caret.RightEdge ? cluster.front().Right : cluster.front().Left;
        y = cluster.front().Top;
    } else if (Pos.Pos < length && !region.empty()) {
        const FMX::TRectF r = region.front();
        // The caret stands on the side where the character at Pos begins: its right edge for a
        // right-to-left character, its left edge otherwise.
        x = GetCharDirection(Pos) == TCharDirection::RTL ? r.Right : r.Left;
        y = r.Top;
    } else if (length > 0 && !(region = store.GetRegionForRange(Pos.Line, length - 1, 1)).empty()) {
        // At the line's end the caret stands after the last character, on its far side.
        const FMX::TRectF r = region.front();
        x = GetCharDirection({Pos.Line, length - 1}) == TCharDirection::RTL ? r.Left : r.Right;
        y = r.Top;
    } else {
        // An empty line: where its alignment starts a text.
        const FMX::TRectF text = store.LayoutOf(Pos.Line).TextRect();
        // Leading takes the left side of the text rect the layout would use; any other alignment
        // takes its right side.
        x = box.Left +
            (GetModel().TextSettings().HorzAlign() == FMX::TTextAlign::Leading ? text.Left : text.Right);
        if (!IsBidiLeftToRight() && GetModel().TextSettings().HorzAlign() == FMX::TTextAlign::Leading)
            x = box.Left + text.Right;
    }
    // A wrapped line is laid out across the view and aligned inside it, however narrow its text: its
    // caret may stand anywhere in the view, not only over the text's own width.
    const FMX::TTextAlign align = GetModel().TextSettings().HorzAlign();
    const float boxRight =
        store.IsWordWrap() ? box.Left + std::max(box.Width(), GetViewportSize().Width) : box.Right;
    // A caret at the right end of a right-aligned line stays inside the view.
    const float right =
        boxRight -
        (store.IsShifted() || (store.IsWordWrap() && align == FMX::TTextAlign::Trailing) ? CaretWidth() : 0);
    // The bounds are put in order with min and max because std::clamp needs the low bound not
    // above the high one. A shifted box with Left 10 and Right 11 and a 2-wide caret gives right
    // 9, so the range becomes 9 to 10.
    x = std::clamp(x, std::min(box.Left, right), std::max(box.Left, right));
    // y stays between the box's top and bottom; the max keeps a box of no height a valid range.
    y = std::clamp(y, box.Top, std::max(box.Top, box.Bottom));
    return {x, y};
}

float TRTLStyledMemo::GetLineHeight() {
    // A height of zero or below means not yet measured; once measured it is kept, and every later
    // call returns it.
    if (FLineHeight <= 0) {
        std::unique_ptr<FMX::TTextLayout> probe = FMX::TTextLayoutManager::CreateDefaultTextLayout();
        // Without a layout the store's default height is returned and nothing is kept, so the next
        // call tries to measure again.
        if (!probe) return FLineObjects->GetDefaultLineHeight();
        probe->BeginUpdate();
        probe->Font().Assign(GetModel().TextSettings().Font());
        // The font and the sample text are set between BeginUpdate and EndUpdate, and only then is
        // the height read.
        probe->SetText(u"Ply|");
        probe->EndUpdate();
        // Rounded to whole units: a measured 16.4 is kept as 16, and 16.5 as 17.
        FLineHeight = std::round(probe->TextHeight());
    }
    return FLineHeight;
}

float TRTLStyledMemo::GetPageSize() {
    // A fraction of lines: a 300-high view with 16-high lines gives 18.75, which the page moves
    // truncate.
    return GetViewportSize().Height / GetLineHeight();
}

void TRTLStyledMemo::ScrollToCaret() {
    // With no lines the view only returns to the top, keeping its horizontal scroll.
    if (FLineObjects->GetCount() == 0) {
        SetViewportPosition({GetViewportPosition().X, 0});
        return;
    }
    const FMX::TPointF p = GetPositionPoint(FCaretPosition);
    const FMX::TSizeF view = GetViewportSize();
    FMX::TPointF position = GetViewportPosition();
    // The position moves by the caret's overflow past either edge. In a 300-high view, a caret at
    // y 290 with 16-high lines ends at 306, so the view goes down 6; a caret at y -20 moves it up
    // 20.
    const float bottom = p.Y + GetLineHeight();
    if (bottom > view.Height)
        position.Y += bottom - view.Height;
    else if (p.Y < 0)
        position.Y += p.Y;
    // The caret and its width inside the view, moved by as much as it takes.
    const float right = p.X + CaretWidth();
    if (right > view.Width)
        position.X += right - view.Width;
    else if (p.X < 0)
        position.X += p.X;
    SetViewportPosition(position);
}

void TRTLStyledMemo::UpdateCaretPosition(bool Scroll) {
    if (Scroll && !IsLoading()) ScrollToCaret();
    FMX::TCaret& caret = GetModel().Caret();
    caret.BeginUpdate();
    // The caret is hidden while a selection shows in the focused memo, and shown by the next
    // update once that no longer holds. Its place and size are set between BeginUpdate and
    // EndUpdate as one change.
    caret.TemporarilyHidden = FSelected && FSelStart != FSelEnd && PresentedControl().IsFocused();
    const FMX::TPointF origin = FContent ? FContent->Position() : FMX::TPointF{};
    const FMX::TPointF p = GetPositionPoint(FCaretPosition);
    // The point is in the content's coordinates, so the content's position, when there is content,
    // is added to it.
    caret.Pos = origin + p;
    caret.Size = {CaretWidth(), GetLineHeight()};
    caret.EndUpdate();
}

void TRTLStyledMemo::SetCaretPosition(TCaretPosition Value) {
    // Any move that does not come from PutCaretAtStop forgets the visual caret, so
    // GetPositionPoint goes back to the logical placement.
    if (!FMovingVisually) FVisualCaret.reset();
    const FMX::TMemoLines& lines = GetModel().Lines();
    if (Value.IsInvalid()) Value = {0, 0};
    if (lines.Count() == 0)
        Value = {0, 0};
    else if (Value.Line >= lines.Count())
        Value = {lines.Count() - 1, int32_t(lines[lines.Count() - 1].size())};
    else
        Value.Pos = std::min(Value.Pos, int32_t(lines[Value.Line].size()));
    FCaretPosition = Value;
    // A selection that has shrunk to nothing is none: the anchor follows the caret again.
    if (!FSelected || FSelStart == FSelEnd) {
        FSelected = false;
        FSelStart = FSelEnd = Value;
        UpdateSelectionInModel();
    }
    // The text service sees only the caret's line. It gets that line's text when it differs from
    // what it holds, and the caret as the position in the line, then the line.
    if (FTextService) {
        const Sys::string line = lines.Count() > 0 ? lines[Value.Line] : Sys::string();
        if (FTextService->Text() != line) FTextService->SetText(line);
        FTextService->SetCaretPosition({Value.Pos, Value.Line});
    }
    // The form paints the caret's old and new places again itself; a selection shown needs the rest.
    if (!IsUpdating()) {
        UpdateCaretPosition(true);
        if (FSelected && FSelStart != FSelEnd) Repaint();
    }
}

// ---- Moves

TCaretPosition TRTLStyledMemo::GetPositionShift(TCaretPosition Pos, int32_t Delta) const {
    const FMX::TMemoLines& lines = GetModel().Lines();
    if (lines.Count() == 0) return {0, 0};
    // Delta counts units across lines, each line break being one unit. The line is first brought
    // inside the text, and a move past either end stops at the text's start or end.
    Pos.Line = std::clamp(Pos.Line, 0, lines.Count() - 1);
    int32_t pos = Pos.Pos + Delta;
    int32_t line = Pos.Line;
    while (pos < 0) {
        if (line == 0) return {0, 0};
        --line;
        pos += int32_t(lines[line].size()) + 1;
    }
    while (pos > int32_t(lines[line].size())) {
        if (line == lines.Count() - 1) return {line, int32_t(lines[line].size())};
        pos -= int32_t(lines[line].size()) + 1;
        ++line;
    }
    return {line, pos};
}

void TRTLStyledMemo::MoveCaretBy(int32_t Delta) {
    SetCaretPosition(GetPositionShift(FCaretPosition, Delta));
}

void TRTLStyledMemo::MoveCaretLeft() {
    // Despite its name this is the logical step back, the one Move runs for CharBack. It goes back
    // by as many units as Editing::UnitsBefore gives for what stands before the caret, or by one
    // when the caret's line is outside the text.
    const FMX::TMemoLines& lines = GetModel().Lines();
    int32_t delta = -1;
    if (FCaretPosition.Line < lines.Count()) {
        const Sys::string& s = lines[FCaretPosition.Line];
        delta = -Editing::UnitsBefore(s, FCaretPosition.Pos);
    }
    MoveCaretBy(delta);
}

void TRTLStyledMemo::MoveCaretRight() {
    // The logical step forward, for CharForward: by Editing::UnitsAt for what stands at the caret,
    // or by one unit when the caret's line is outside the text.
    const FMX::TMemoLines& lines = GetModel().Lines();
    int32_t delta = 1;
    if (FCaretPosition.Line < lines.Count()) {
        const Sys::string& s = lines[FCaretPosition.Line];
        delta = Editing::UnitsAt(s, FCaretPosition.Pos);
    }
    MoveCaretBy(delta);
}

bool TRTLStyledMemo::VisualArrows() const {
    // A value set on this memo wins; until one is set, the global editor option decides.
    return FVisualArrows.value_or(TRTLGlobalSettings::EditorOptions.VisualArrows);
}

void TRTLStyledMemo::SetVisualArrows(bool Value) {
    // The visual caret is dropped and the caret redrawn at its logical place, without scrolling.
    FVisualArrows = Value;
    FVisualCaret.reset();
    UpdateCaretPosition(false);
}

void TRTLStyledMemo::PutCaretAtStop(int32_t Line, const Editing::TCaretStop& Stop, bool Right) {
    // The visual caret is stored before SetCaretPosition, whose caret update calls
    // GetPositionPoint and so needs it. FMovingVisually keeps SetCaretPosition from clearing it,
    // and is reset at once so that later moves do clear it.
    const Editing::TVisualCaret caret = Editing::CaretAtStop(Stop, Right);
    FVisualCaret = TLineCaret{Line, caret};
    FMovingVisually = true;
    SetCaretPosition({Line, caret.Index});
    FMovingVisually = false;
}

bool TRTLStyledMemo::MoveVisually(bool Right) {
    TLines& store = *FLineObjects;
    // False means no visual move was made and KeyDown moves logically instead: there are no lines,
    // the caret's line is outside the store, or a composition is in progress.
    if (store.GetCount() == 0 || FCaretPosition.Line >= store.GetCount() || FTextService->HasMarkedText())
        return false;
    const int32_t line = FCaretPosition.Line;
    const FMX::TRectF box = store.BoxOf(line);
    const FMX::TPointF p = GetPositionPoint(FCaretPosition);
    const std::vector<Editing::TCaretStop> stops = Editing::VisualCaretStops(store.LayoutOf(line));
    // A line with text but no stops is left to the logical move; an empty line goes on.
    if (stops.empty() && !GetModel().Lines()[line].empty()) return false;
    // The caret's point is made local to the line's box and taken half a line down, so it falls
    // inside the drawn row rather than on its top edge.
    const int32_t from = Editing::StopAt(stops, {p.X - box.Left, p.Y - box.Top + GetLineHeight() / 2});
    if (const int32_t to = Editing::NextStop(stops, from, Right); to >= 0) {
        PutCaretAtStop(line, stops[size_t(to)], Right);
        return true;
    }
    // With no further stop on this row, the caret leaves it: from the row of its current stop, or
    // from 0 when it stands at none.
    MoveVisuallyPastLine(line, stops, from >= 0 ? stops[size_t(from)].Top : 0, Right);
    return true;
}

void TRTLStyledMemo::MoveVisuallyPastLine(int32_t Line, const std::vector<Editing::TCaretStop>& Stops,
                                          float Top, bool Right) {
    // Onto the next line drawn when the key goes the memo's way of reading, else onto the line
    // before: first another line drawn of the same wrapped line, then the next line of the text.
    const bool rightToLeft = GetModel().TextSettings().HorzAlign() == FMX::TTextAlign::Trailing;
    // A trailing memo reads right to left, so there Left goes down and Right goes up; in any other
    // memo it is the other way round.
    const bool down = Right != rightToLeft;
    std::optional<float> next;
    // The nearest row top below Top when going down, or above it when going up, among the stops of
    // the same wrapped line.
    for (const Editing::TCaretStop& stop : Stops)
        if (down ? stop.Top > Top && (!next || stop.Top < *next)
                 : stop.Top < Top && (!next || stop.Top > *next))
            next = stop.Top;
    if (next) return EnterLine(Line, Stops, *next, Right);
    const int32_t other = Line + (down ? 1 : -1);
    // Past the first or the last line nothing moves.
    if (other < 0 || other >= FLineObjects->GetCount()) return;
    const std::vector<Editing::TCaretStop> stops = Editing::VisualCaretStops(FLineObjects->LayoutOf(other));
    // A line with no stops is entered at its start. Otherwise going down enters the first stop's
    // row, and going up the last stop's.
    if (stops.empty())
        SetCaretPosition({other, 0});
    else
        EnterLine(other, stops, down ? stops.front().Top : stops.back().Top, Right);
}

void TRTLStyledMemo::EnterLine(int32_t Line, const std::vector<Editing::TCaretStop>& Stops, float Top,
                               bool Right) {
    // From the side the caret comes from: the line's leftmost stop when moving right, its rightmost
    // when moving left.
    int32_t pick = -1;
    for (size_t i = 0; i < Stops.size(); ++i)
        if (Stops[i].Top == Top && (pick < 0 || !Right)) pick = int32_t(i);
    if (pick >= 0) PutCaretAtStop(Line, Stops[size_t(pick)], Right);
}

TCaretPosition TRTLStyledMemo::GetNextWordBegin(TCaretPosition Pos) const {
    const FMX::TMemoLines& lines = GetModel().Lines();
    if (lines.Count() == 0) return {0, 0};
    const Sys::string& s = lines[Pos.Line];
    // At or past the line's end the next word begins at the start of the next line; on the last
    // line the position stays.
    if (Pos.Pos >= int32_t(s.size()))
        return Pos.Line + 1 < lines.Count() ? TCaretPosition{Pos.Line + 1, 0} : Pos;
    const int32_t next = FMX::GetNextLexemeBegin(s, Pos.Pos);
    // With no further word in the line, the result is the line's end.
    return {Pos.Line, next < 0 ? int32_t(s.size()) : next};
}

TCaretPosition TRTLStyledMemo::GetPrevWordBegin(TCaretPosition Pos) const {
    const FMX::TMemoLines& lines = GetModel().Lines();
    if (lines.Count() == 0) return {0, 0};
    // At a line's start the previous word begins at the end of the line before, so a word step
    // back crosses the line break; at 0:0 it stays.
    if (Pos.Pos <= 0)
        return Pos.Line > 0 ? TCaretPosition{Pos.Line - 1, int32_t(lines[Pos.Line - 1].size())}
                            : TCaretPosition{0, 0};
    const int32_t previous = FMX::GetPrevLexemeBegin(lines[Pos.Line], Pos.Pos);
    // A negative answer is taken as the line's start.
    return {Pos.Line, std::max(0, previous)};
}

void TRTLStyledMemo::MoveCaretVertical(int32_t LineDelta) {
    if (FLineObjects->GetCount() == 0) return;
    const float height = GetLineHeight();
    FMX::TPointF p = GetPositionPoint(FCaretPosition);
    // Half a line down puts the point in the middle of the caret's row, then LineDelta rows on.
    // With 16-high lines, a caret at y 32 and LineDelta 1 give 56, inside the row from 48 to 64. x
    // stays, so the caret keeps its horizontal place.
    p.Y += height / 2 + float(LineDelta) * height;
    const TCaretPosition target = FLineObjects->GetPointPosition(p);
    // A point that hits no text leaves the caret where it is.
    if (!target.IsInvalid()) SetCaretPosition(target);
}

void TRTLStyledMemo::MoveCaretPageUp() {
    // Whole lines that fit the view, at least one: a page of 18.75 lines moves 18, and one of 0.5
    // moves 1.
    MoveCaretVertical(-std::max(1, int32_t(std::trunc(GetPageSize()))));
}

void TRTLStyledMemo::MoveCaretPageDown() {
    MoveCaretVertical(std::max(1, int32_t(std::trunc(GetPageSize()))));
}

void TRTLStyledMemo::GotoLineBegin() {
    SetCaretPosition({FCaretPosition.Line, 0});
}

void TRTLStyledMemo::GotoLineEnd() {
    const FMX::TMemoLines& lines = GetModel().Lines();
    // An empty text has no line end to go to; GotoLineBegin needs no check, as SetCaretPosition
    // turns any place in an empty text into 0:0.
    if (lines.Count() == 0) return;
    SetCaretPosition({FCaretPosition.Line, int32_t(lines[FCaretPosition.Line].size())});
}

void TRTLStyledMemo::GotoTextBegin() {
    SetCaretPosition({0, 0});
}

void TRTLStyledMemo::GotoTextEnd() {
    const FMX::TMemoLines& lines = GetModel().Lines();
    if (lines.Count() == 0) return;
    SetCaretPosition({lines.Count() - 1, int32_t(lines[lines.Count() - 1].size())});
}

void TRTLStyledMemo::DoScroll(int32_t Lines) {
    const FMX::TPointF p = GetViewportPosition();
    // The view moves by whole line heights while the caret keeps its text position. The caret is
    // then redrawn without scrolling, which would pull the view back to it.
    SetViewportPosition({p.X, p.Y + float(Lines) * GetLineHeight()});
    UpdateCaretPosition(false);
    Repaint();
}

// ---- Selection

void TRTLStyledMemo::UpdateSelectionInModel() {
    FMX::TCustomMemoModel& model = GetModel();
    // The model keeps the selection as a text offset and a length. No selection becomes an empty
    // one at the caret; a selection runs from the offset of its beginning to that of its end.
    if (!FSelected || FSelStart == FSelEnd)
        model.SetSelection(model.PosToTextPos(FCaretPosition), 0);
    else {
        const int32_t start = model.PosToTextPos(GetSelBeg());
        model.SetSelection(start, model.PosToTextPos(GetSelEnd()) - start);
    }
}

void TRTLStyledMemo::DropSelection() {
    // The repaint is asked for before the fields change, as afterwards no selection would be seen
    // to need it; the anchor then collapses onto the caret.
    if (FSelected && FSelStart != FSelEnd) Repaint();
    FSelected = false;
    FSelStart = FSelEnd = FCaretPosition;
    UpdateSelectionInModel();
}

void TRTLStyledMemo::SelectAtPos(TCaretPosition Pos) {
    // The first call anchors the selection at the caret's current place, so callers call it before
    // moving the caret; later calls only move the selection's end.
    if (!FSelected) {
        FSelected = true;
        FSelStart = FCaretPosition;
    }
    FSelEnd = Pos;
}

bool TRTLStyledMemo::GetShowSelection() const {
    // The find bar's current match shows while the bar has the focus.
    return PresentedControl().IsFocused() || !GetModel().HideSelectionOnExit() || FindBar();
}

std::vector<FMX::TRectF> TRTLStyledMemo::GetSelectionRegion() {
    FMX::TCustomMemoModel& model = GetModel();
    TCaretPosition begin = GetSelBeg();
    // The length runs between text offsets, so a selection over several lines counts each line
    // break in between.
    const int32_t length = model.PosToTextPos(GetSelEnd()) - model.PosToTextPos(begin);
    if (FTextService && FTextService->HasMarkedText()) {
        // The composition shows in the caret's line: a selection after it moves by its length.
        const int32_t shift = int32_t(FTextService->CombinedText().size() - FTextService->Text().size());
        if (!(begin.Line == FCaretPosition.Line && begin.Pos < FCaretPosition.Pos)) begin.Pos += shift;
    }
    return FLineObjects->GetRegionForRange(begin.Line, begin.Pos, length);
}

FMX::TRectF TRTLStyledMemo::GetSelectionRect() {
    const std::vector<FMX::TRectF> caret =
        FLineObjects->GetRegionForRange(FCaretPosition.Line, FCaretPosition.Pos, 1);
    FMX::TPointF corner;
    // The caret rectangle stands at an edge of the unit at the caret: its left edge when the next
    // character reads left to right, else its right. With no region there, it stands at 0,0.
    if (!caret.empty())
        corner = GetNextCharDirection(FCaretPosition) == TCharDirection::LTR
                     ? FMX::TPointF{caret[0].Left, caret[0].Top}
                     : FMX::TPointF{caret[0].Right, caret[0].Top};
    FMX::TRectF result{corner.X, corner.Y, corner.X + 1, corner.Y + GetLineHeight()};
    if (FSelected && FSelStart != FSelEnd && GetShowSelection()) {
        const FMX::TSizeF view = GetViewportSize();
        bool first = true;
        // Each rectangle is cut to the view and dropped when nothing is left. The first one kept
        // replaces the caret's rectangle, so the caret does not widen the union.
        for (FMX::TRectF r : GetSelectionRegion()) {
            r = {std::max(0.f, r.Left), std::max(0.f, r.Top), std::min(view.Width, r.Right),
                 std::min(view.Height, r.Bottom)};
            if (r.IsEmpty()) continue;
            result = first ? r
                           : FMX::TRectF{std::min(result.Left, r.Left), std::min(result.Top, r.Top),
                                         std::max(result.Right, r.Right), std::max(result.Bottom, r.Bottom)};
            first = false;
        }
    }
    // The union is moved from the content's coordinates into the memo's.
    if (FContent) result.Offset(FContent->Position().X, FContent->Position().Y);
    return result;
}

FMX::TRect TRTLStyledMemo::GetSelectionBounds() const {
    const FMX::TCustomMemoModel& model = GetModel();
    // Text offsets of the model's selection: start and end are carried as Left and Right, with Top
    // and Bottom 0.
    return {model.SelStart(), 0, model.SelStart() + model.SelLength(), 0};
}

void TRTLStyledMemo::UpdateSelectionPointPositions() {
    // Nothing is placed without both grips.
    if (!FLeftSelPt || !FRightSelPt) return;
    const FMX::TPointF origin = FContent ? FContent->Position() : FMX::TPointF{};
    const std::vector<FMX::TRectF> region =
        FSelected && FSelStart != FSelEnd ? GetSelectionRegion() : std::vector<FMX::TRectF>{};
    // Without a selection, both grips stand at the caret: the left one two grip sizes above its
    // top, the right one two grip sizes below its line's bottom. With a selection, the left grip
    // goes to the first rectangle's top left and the right to the last rectangle's bottom right,
    // the same distances out.
    if (region.empty()) {
        const FMX::TPointF p = GetPositionPoint(FCaretPosition);
        FLeftSelPt->SetPosition(origin + FMX::TPointF{p.X, p.Y - 2 * FLeftSelPt->GripSize()});
        FRightSelPt->SetPosition(origin +
                                 FMX::TPointF{p.X, p.Y + GetLineHeight() + 2 * FRightSelPt->GripSize()});
    } else {
        FLeftSelPt->SetPosition(
            origin + FMX::TPointF{region.front().Left, region.front().Top - 2 * FLeftSelPt->GripSize()});
        FRightSelPt->SetPosition(
            origin + FMX::TPointF{region.back().Right, region.back().Bottom + 2 * FRightSelPt->GripSize()});
    }
    // The caret hides by the same rule as in UpdateCaretPosition, so a selection made by the
    // pointer hides it at once.
    GetModel().Caret().TemporarilyHidden =
        FSelected && FSelStart != FSelEnd && PresentedControl().IsFocused();
}

// ---- Pointer

FMX::TRectF TRTLStyledMemo::ContentRect() const {
    // Without a content control the memo's own rectangle is used.
    return FContent ? FContent->BoundsRect() : LocalRect();
}

void TRTLStyledMemo::RepaintLine(int32_t Line, const FMX::TRectF& InkBefore) {
    if (Line < 0 || Line >= FLineObjects->GetCount()) return;
    const FMX::TRectF content = ContentRect();
    const FMX::TRectF box = FLineObjects->BoxOf(Line);
    float top = box.Top, bottom = box.Bottom;
    // Marks reach past the line's box into the lines around: what the line drew and draws now.
    FMX::TTextLayout* layout = FLineObjects->GetItem(Line).Layout();
    // Ink rectangles are relative to the line box's top. The ink drawn before, passed in by the
    // caller, and the ink drawn now both widen the strip: a box from 40 to 56 with ink from -3 to
    // 18 repaints 37 to 58, across the whole content width.
    for (const FMX::TRectF& ink : {InkBefore, layout ? TTextLayoutNGRTL::InkRectOf(*layout) : FMX::TRectF{}})
        if (!ink.IsEmpty()) {
            top = std::min(top, box.Top + ink.Top);
            bottom = std::max(bottom, box.Top + ink.Bottom);
        }
    RepaintRect({content.Left, content.Top + top, content.Right, content.Top + bottom});
}

void TRTLStyledMemo::PutCaretTo(float X, float Y, bool Select, bool RoundToWord) {
    // The pointer is held inside the content and made local to it, so a drag beyond an edge asks
    // about the nearest point on that edge.
    const FMX::TRectF content = ContentRect();
    const FMX::TPointF local{std::clamp(X, content.Left, content.Right) - content.Left,
                             std::clamp(Y, content.Top, content.Bottom) - content.Top};
    const TCaretPosition pos = FLineObjects->GetPointPosition(local, RoundToWord);
    if (pos.IsInvalid()) return;
    // SelectAtPos must come before SetCaretPosition, so that a new anchor is the old caret. The
    // model is updated afterwards, since SetCaretPosition only updates it when there is no
    // selection.
    if (Select) SelectAtPos(pos);
    SetCaretPosition(pos);
    if (Select) UpdateSelectionInModel();
}

void TRTLStyledMemo::MouseDown(FMX::TMouseButton Button, FMX::TShiftState Shift, float X, float Y) {
    TStyledCustomScrollBox::MouseDown(Button, Shift, X, Y);
    FDownMPt = FOldMPt = {X, Y};
    // Any button focuses the memo; only the left one places the caret or selects.
    if (!PresentedControl().IsFocused()) PresentedControl().SetFocus();
    if (Button != FMX::TMouseButton::mbLeft) return;
    if (Shift.Contains(TShiftStateItem::ssDouble)) {
        // A double click selects the word under the pointer.
        FLMouseSelecting = false;
        const FMX::TMemoLines& lines = GetModel().Lines();
        if (lines.Count() == 0) return;
        PutCaretTo(X, Y, false);
        int32_t start = 0, end = 0;
        // The old selection is dropped so it is repainted and the model reset; the word then
        // becomes the selection, with the caret at its end.
        if (FMX::FindWordBound(lines[FCaretPosition.Line], FCaretPosition.Pos, start, end)) {
            DropSelection();
            FSelected = true;
            FSelStart = {FCaretPosition.Line, start};
            FSelEnd = {FCaretPosition.Line, end};
            SetCaretPosition(FSelEnd);
            UpdateSelectionInModel();
        }
        UpdateSelectionPointPositions();
        Repaint();
        return;
    }
    // While a composition is under way, a plain press neither moves the caret nor starts a
    // selection.
    if (FTextService && FTextService->HasMarkedText()) return;
    FLMouseSelecting = true;
    if (FTextService) FTextService->BeginSelection();
    const bool extend = Shift.Contains(TShiftStateItem::ssShift);
    // With Shift the press extends the existing selection up to the pointer, or anchors a new one
    // at the caret; without Shift the old selection goes first.
    if (!extend) DropSelection();
    PutCaretTo(X, Y, extend);
    UpdateSelectionPointPositions();
    Repaint();
}

void TRTLStyledMemo::MouseMove(FMX::TShiftState Shift, float X, float Y) {
    TStyledCustomScrollBox::MouseMove(Shift, X, Y);
    // The last pointer place is kept on every move; selecting goes on only during a left drag that
    // MouseDown began.
    FOldMPt = {X, Y};
    if (FIgnoreMouseMove || !FLMouseSelecting) return;
    PutCaretTo(X, Y, true);
    UpdateSelectionPointPositions();
    StartAutoScroll(X, Y);
    Repaint();
}

void TRTLStyledMemo::MouseUp(FMX::TMouseButton Button, FMX::TShiftState Shift, float X, float Y) {
    TStyledCustomScrollBox::MouseUp(Button, Shift, X, Y);
    if (FTextService) FTextService->EndSelection();
    if (FLMouseSelecting) {
        FLMouseSelecting = false;
        // A drag that ends where it started leaves no selection.
        if (FSelStart == FSelEnd) DropSelection();
    }
    StopAutoScroll();
    UpdateSelectionPointPositions();
    Repaint();
}

void TRTLStyledMemo::StartAutoScroll(float X, float Y) {
    const FMX::TRectF content = ContentRect();
    const bool lines = GetModel().Lines().Count() > 0;
    // Only a text with lines scrolls. A pointer above the content gives direction -1 and one below
    // it gives 1; the horizontal direction works the same way for left and right.
    FNeedAutoVScroll = lines && (Y < content.Top || Y > content.Bottom);
    FAutoVDirection = Y > content.Top ? 1 : -1;
    FNeedAutoHScroll = lines && (X < content.Left || X > content.Right);
    FAutoHDirection = X > content.Left ? 1 : -1;
    if (FNeedAutoVScroll || FNeedAutoHScroll) {
        // The start timer is enabled only when no timer runs yet, so each pointer move outside
        // does not start it over; a pointer back inside stops them all.
        if (!FStartAutoScrollTimer.Enabled() && !FAutoVScrollTimer.Enabled() && !FAutoHScrollTimer.Enabled())
            FStartAutoScrollTimer.SetEnabled(true);
    } else
        StopAutoScroll();
}

void TRTLStyledMemo::StopAutoScroll() {
    FStartAutoScrollTimer.SetEnabled(false);
    FAutoVScrollTimer.SetEnabled(false);
    FAutoHScrollTimer.SetEnabled(false);
}

void TRTLStyledMemo::AutoScrollTick(bool Vertical) {
    const FMX::TMemoLines& lines = GetModel().Lines();
    // An empty text has nothing to select, so all timers stop.
    if (lines.Count() == 0) {
        StopAutoScroll();
        return;
    }
    TCaretPosition target = FCaretPosition;
    if (Vertical) {
        // The view and the selection's end go one line on, until the text's first or last line.
        const bool down = FAutoVDirection > 0;
        // At the first or last line only this timer stops; the horizontal one is left as it is.
        if (down ? FCaretPosition.Line >= lines.Count() - 1 : FCaretPosition.Line <= 0) {
            FAutoVScrollTimer.SetEnabled(false);
            return;
        }
        DoScroll(down ? 1 : -1);
        target.Line += down ? 1 : -1;
        // The column is kept where the next line is long enough, else the caret goes to that
        // line's end: a caret at 12 moving onto a 5-unit line lands at 5.
        target.Pos = std::min(target.Pos, int32_t(lines[target.Line].size()));
    } else {
        const bool right = FAutoHDirection > 0;
        const int32_t length = int32_t(lines[FCaretPosition.Line].size());
        // Sideways, the caret moves one unit within its line and the timer stops at either end, so
        // the shift never crosses a line.
        if (right ? FCaretPosition.Pos >= length : FCaretPosition.Pos <= 0) {
            FAutoHScrollTimer.SetEnabled(false);
            return;
        }
        target = GetPositionShift(FCaretPosition, right ? 1 : -1);
    }
    // As in PutCaretTo: the anchor first, then the caret, then the model.
    SelectAtPos(target);
    SetCaretPosition(target);
    UpdateSelectionInModel();
    UpdateSelectionPointPositions();
}

// ---- Keys

void TRTLStyledMemo::DeleteSelection(FMX::TDeleteOptions Options) {
    FMX::TCustomMemoModel& model = GetModel();
    const TCaretPosition begin = GetSelBeg();
    // The length is taken before DropSelection, which collapses both ends onto the caret.
    const int32_t length = model.PosToTextPos(GetSelEnd()) - model.PosToTextPos(begin);
    DropSelection();
    if (length > 0) model.DeleteFrom(begin, length, Options);
}

void TRTLStyledMemo::InsertTyped(const Sys::string& Text) {
    FMX::TCustomMemoModel& model = GetModel();
    const bool replaced = FSelected && FSelStart != FSelEnd;
    // A selection is replaced: it is deleted first, and the insert is marked as paired with that
    // deletion in the undo list.
    if (replaced) DeleteSelection({FMX::TDeleteOption::MoveCaret, FMX::TDeleteOption::CanUndo});
    FMX::TInsertOptions options{FMX::TInsertOption::MoveCaret, FMX::TInsertOption::CanUndo,
                                FMX::TInsertOption::Typed};
    if (replaced) options.Include(FMX::TInsertOption::UndoPairedWithPrev);
    // The text follows the model's CharCase and the caret moves past it; the selection then
    // collapses onto the new caret.
    model.InsertAfter(FCaretPosition, FMX::ChangeCase(Text, model.CharCase()), options);
    DropSelection();
}

void TRTLStyledMemo::KeyDown(uint16_t& Key, char16_t& KeyChar, FMX::TShiftState Shift) {
    FMX::TCustomMemoModel& model = GetModel();
    const bool shift = Shift.Contains(TShiftStateItem::ssShift);
    const TCaretPosition before = FCaretPosition;
    const bool hadSelection = FSelected && FSelStart != FSelEnd;
    // The find bar's keys come first, but only for keys without a character.
    if (KeyChar == 0 && HandleFindKey(Key, Shift)) {
        Key = 0;
        return;
    }

    // Return with Command held, or in a read-only memo, goes on to the general handling below.
    if (Key == FMX::vk::Return && !Shift.Contains(TShiftStateItem::ssCommand) && Writable()) {
        if (hadSelection)
            DeleteSelection(
                {FMX::TDeleteOption::MoveCaret, FMX::TDeleteOption::CanUndo, FMX::TDeleteOption::Selected});
        FMX::TInsertOptions options{FMX::TInsertOption::MoveCaret, FMX::TInsertOption::CanUndo};
        if (hadSelection) options.Include(FMX::TInsertOption::UndoPairedWithPrev);
        model.InsertAfter(FCaretPosition, FMX::TCustomMemoModel::LineBreak(), options);
        DropSelection();
        Key = 0;
        KeyChar = 0;
        DoChange();
        return;
    }
    // Left and Right move logically: in a right-to-left memo, Left is forward.
    const uint16_t pressed = Key;
    // The key as pressed stays in pressed for visual moves, which follow the physical arrow, while
    // commands use the exchanged key.
    Key = Editing::ExchangedKey(Key, model.TextSettings().HorzAlign() == FMX::TTextAlign::Trailing);
    const Editing::TCommand command =
        Editing::CommandOf(Key, KeyChar, Shift, Editing::TControlKind::MultiLine).Command;
    const bool moved = Editing::IsMove(command);
    const bool charMove = command == Editing::TCommand::CharBack || command == Editing::TCommand::CharForward;
    bool consumed = moved;
    // A visual move is tried only for a character step with visual arrows on; when it makes none,
    // the logical move runs instead.
    if (charMove && VisualArrows() && MoveVisually(pressed == FMX::vk::Right))
        ;
    else if (moved)
        Move(command);
    else if (command != Editing::TCommand::None)
        consumed = RunCommand(command, hadSelection);

    // A key without a character, or any key in a read-only memo, drops the pending characters. A
    // move with Shift extends the selection from the caret's place before the key, anchoring it
    // there when there was none.
    if (KeyChar == 0 || !Writable()) {
        FCharsBuffer.clear();
        if (moved) {
            if (!shift)
                DropSelection();
            else {
                if (!FSelected) {
                    FSelected = true;
                    FSelStart = before;
                }
                FSelEnd = FCaretPosition;
                UpdateSelectionInModel();
            }
            UpdateCaretPosition(false);
            Repaint();
        }
    } else if (KeyChar >= 32 || KeyChar == u'\t') {
        // Printable characters and tab are inserted; a high surrogate waits in the buffer for the
        // character that follows, so a pair goes in as one insert.
        FCharsBuffer += KeyChar;
        if (!Sys::TCharacter::IsHighSurrogate(KeyChar)) {
            InsertTyped(FCharsBuffer);
            FCharsBuffer.clear();
            DoChange();
        }
        consumed = true;
    }
    UpdateSelectionPointPositions();
    // Zeroing Key and KeyChar tells the caller the key was handled.
    if (consumed) {
        Key = 0;
        KeyChar = 0;
    }
}

void TRTLStyledMemo::Move(Editing::TCommand Command) {
    using Editing::TCommand;
    // Each move command maps onto one caret method; any other command does nothing here.
    switch (Command) {
    case TCommand::CharBack: MoveCaretLeft(); break;
    case TCommand::CharForward: MoveCaretRight(); break;
    case TCommand::WordBack: SetCaretPosition(GetPrevWordBegin(FCaretPosition)); break;
    case TCommand::WordForward: SetCaretPosition(GetNextWordBegin(FCaretPosition)); break;
    case TCommand::LineUp: MoveCaretUp(); break;
    case TCommand::LineDown: MoveCaretDown(); break;
    case TCommand::ScrollUp: DoScroll(-1); break;
    case TCommand::ScrollDown: DoScroll(1); break;
    case TCommand::LineStart: GotoLineBegin(); break;
    case TCommand::LineEnd: GotoLineEnd(); break;
    case TCommand::TextStart: GotoTextBegin(); break;
    case TCommand::TextEnd: GotoTextEnd(); break;
    case TCommand::PageUp: MoveCaretPageUp(); break;
    case TCommand::PageDown: MoveCaretPageDown(); break;
    default: break;
    }
}

bool TRTLStyledMemo::RunCommand(Editing::TCommand Command, bool HadSelection) {
    using Editing::TCommand;
    FMX::TCustomMemoModel& model = GetModel();
    const FMX::TMemoLines& lines = model.Lines();
    switch (Command) {
    case TCommand::DeleteBack:
    case TCommand::DeleteWordBack:
        // A read-only memo refuses deletion by returning false, so the key is not taken.
        if (!Writable()) return false;
        if (HadSelection)
            DeleteSelection({FMX::TDeleteOption::MoveCaret, FMX::TDeleteOption::CanUndo});
        else if (Command == TCommand::DeleteWordBack) {
            // The word step back may cross a line break: at 2:0 below a line "abc" it starts at
            // 1:3, and the one unit deleted joins the two lines.
            const TCaretPosition from = GetPrevWordBegin(FCaretPosition);
            const int32_t length = model.PosToTextPos(FCaretPosition) - model.PosToTextPos(from);
            if (length > 0)
                model.DeleteFrom(from, length, {FMX::TDeleteOption::MoveCaret, FMX::TDeleteOption::CanUndo});
        } else if (!(FCaretPosition == TCaretPosition{0, 0}) && lines.Count() > 0) {
            const int32_t units = Editing::UnitsBefore(lines[FCaretPosition.Line], FCaretPosition.Pos);
            // The units before the caret are deleted from where they begin, which GetPositionShift
            // finds even across a line break.
            model.DeleteFrom(GetPositionShift(FCaretPosition, -units), units,
                             {FMX::TDeleteOption::MoveCaret, FMX::TDeleteOption::CanUndo});
        }
        // DoChange runs even when nothing was deleted.
        DoChange();
        return true;
    case TCommand::DeleteForward:
    case TCommand::DeleteWordForward:
    case TCommand::DeleteForwardOrCut:
    case TCommand::DeleteWordForwardOrCut:
        if (!Writable()) return false;
        if (HadSelection) {
            // The OrCut commands cut a selection through DoCut; the others delete it.
            if (Command == TCommand::DeleteForwardOrCut || Command == TCommand::DeleteWordForwardOrCut)
                DoCut();
            else
                DeleteSelection({FMX::TDeleteOption::MoveCaret, FMX::TDeleteOption::CanUndo});
        } else if (lines.Count() > 0) {
            const Sys::string& s = lines[FCaretPosition.Line];
            int32_t units = Editing::UnitsAt(s, FCaretPosition.Pos);
            if (Command == TCommand::DeleteWordForward || Command == TCommand::DeleteWordForwardOrCut) {
                // To the end of the word, at most to the line's end.
                const int32_t end = FMX::GetLexemeEnd(s, FCaretPosition.Pos);
                // The end is taken as the word's last index: from 0 with an end of 4, this deletes
                // 5 units, never past the line's end. With no end, one unit is deleted.
                units = end < 0 ? 1 : std::min(int32_t(s.size()), end + 1) - FCaretPosition.Pos;
            }
            // Without MoveCaret the caret stays, as the text removed lies after it.
            if (units > 0) model.DeleteFrom(FCaretPosition, units, {FMX::TDeleteOption::CanUndo});
        }
        DoChange();
        return true;
    case TCommand::Copy: DoCopy(); return true;
    // Paste and Cut take the key even in a read-only memo, where they do nothing.
    case TCommand::Paste:
        if (Writable()) DoPaste();
        return true;
    case TCommand::Cut:
        if (Writable()) DoCut();
        return true;
    case TCommand::SelectAll: DoSelectAll(); return true;
    case TCommand::Undo: DoUndo(); return true;
    default: return false;
    }
}

} // namespace Zarvel
