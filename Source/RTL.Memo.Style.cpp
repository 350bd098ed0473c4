/*
 * Presents a memo model on screen for right-to-left as well as left-to-right text; Initialize
 * makes it TMemo's styled presentation. Model changes arrive as messages in DispatchMessage, which
 * forwards line changes to the TLines store and keeps the spelling marks in FSpellingWords, sorted
 * by line, in step with the lines. Painting asks the store for layouts of the lines in view and
 * draws them with the selection, composition and spelling underlines. Caret, selection ends and
 * FSelected are shared fields. Messages, selection handles and menu actions all update them before
 * pushing the selection back to the model. Edits reported through fragment messages fill a
 * TEditActionStack, which undo replays backwards.
 */
#include "RTL.Memo.Style.h"

#include "FMX.Consts.h"
#include "FMX.Forms.h"
#include "FMX.Platform.h"
#include "RTL.Controls.h"
#include "RTL.EditingCore.h"
#include "RTL.Text.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Zarvel {

namespace {

// dynamic_cast yields null when the resource is missing or of another type, so every caller checks
// the result.
template <typename T> T* Part(const FMX::TControl& Presentation, const char* Name) {
    return dynamic_cast<T*>(Presentation.FindStyleResource(Name));
}

// A payload of another type yields a value-initialised T rather than throwing.
template <typename T> T ValueOf(const FMX::TMessage& Message) {
    return std::holds_alternative<T>(Message.Value) ? std::get<T>(Message.Value) : T{};
}

} // namespace

// ---- Undo stack

void TEditActionStack::FragmentInserted(int32_t StartPos, int32_t Length, bool PairedWithPrev, bool Typed) {
    // Empty insertions are not recorded.
    if (Length <= 0) return;
    if (!FItems.empty()) {
        TEditAction& top = FItems.back();
        // Typing on where the last typing ended grows that action.
        if (top.ActionType == TActionType::Insertion && top.StartPosition + top.Length == StartPos && Typed &&
            top.Typed == Typed) {
            // Example: a typed action at 10 of length 3, with one more character typed at 13,
            // becomes length 4. A paste, being untyped, always starts a new action.
            top.Length += Length;
            return;
        }
    }
    TEditAction action;
    action.ActionType = TActionType::Insertion;
    action.StartPosition = StartPos;
    action.Length = Length;
    action.PairedWithPrev = PairedWithPrev;
    action.Typed = Typed;
    FItems.push_back(std::move(action));
}

void TEditActionStack::FragmentDeleted(int32_t StartPos, const Sys::string& Fragment, bool Selected,
                                       bool CaretMoved) {
    // Empty deletions are not recorded.
    if (Fragment.empty()) return;
    if (!FItems.empty()) {
        TEditAction& top = FItems.back();
        // Example: the last deletion removed "c" at 10. A backspace removing "b" at 9 gives a gap
        // of 1, equal to the fragment size, so the action becomes "bc" at 9. A Delete at 10 again
        // gives a gap of 0 and a new action.
        const int32_t gap = top.StartPosition - StartPos;
        // Backspace right before the last deletion grows it; a Delete at the same place does not. Only
        // a deletion that ends where the last one began joins it: one that reaches over it (a word
        // deleted across the place) would come back in the wrong order.
        if (top.ActionType == TActionType::Deletion && gap == int32_t(Fragment.size()) && !Selected) {
            if (StartPos < 0) return;
            top.DeletedFragment = StartPos < top.StartPosition ? Fragment + top.DeletedFragment
                                                               : top.DeletedFragment + Fragment;
            top.StartPosition = StartPos;
            return;
        }
    }
    TEditAction action;
    action.ActionType = TActionType::Deletion;
    action.StartPosition = StartPos;
    action.DeletedFragment = Fragment;
    action.WasSelected = Selected;
    action.CaretMoved = CaretMoved;
    FItems.push_back(std::move(action));
}

// Pops actions until one not paired with its predecessor has been undone, so a paired delete and
// insert, as the spelling replacements make, is undone in one step. Returns false only on an empty
// stack.
bool TEditActionStack::RollBackAction() {
    if (FItems.empty()) return false;
    if (!FOwner) return true;
    FMX::TCustomMemoModel& model = FOwner->GetModel();
    bool paired = true;
    while (!FItems.empty() && paired) {
        const TEditAction action = std::move(FItems.back());
        FItems.pop_back();
        FOwner->DropSelection();
        // The flat start is converted anew for each action, since the previous step changed the
        // text.
        const FMX::TCaretPosition at = model.TextPosToPos(action.StartPosition);
        if (action.ActionType == TActionType::Deletion) {
            FMX::TInsertOptions options;
            if (action.WasSelected) options.Include(FMX::TInsertOption::Selected);
            if (action.CaretMoved) options.Include(FMX::TInsertOption::MoveCaret);
            // A deletion is undone by inserting its fragment back, with the selection and caret
            // options it was recorded with. An insertion is undone by deleting its length.
            model.InsertAfter(at, action.DeletedFragment, options);
        } else
            model.DeleteFrom(at, action.Length, {FMX::TDeleteOption::MoveCaret});
        paired = action.PairedWithPrev;
    }
    return true;
}

// ---- Construction and registration

TRTLStyledMemo::TRTLStyledMemo(FMX::TDataModel& Model, FMX::TPresentedControl& Control)
    : TStyledCustomScrollBox(static_cast<FMX::TCustomScrollBoxModel&>(Model), Control),
      FTextService(FMX::TTextService::Create(&Control, true)), FActionStack(this),
      FLineObjects(std::make_unique<TLines>(*this)),
      FFinder([this](int32_t Line) -> const Sys::string& { return GetModel().Lines()[Line]; },
              [this] { return GetModel().Lines().Count(); }) {
    FTextService->SetImeMode(FMX::TImeMode::imDontCare);
    // SearchSlice runs on a 1 ms timer, so a search advances in pieces between other events.
    FSearchTimer.SetInterval(1);
    FSearchTimer.OnTimer = [this](FMX::TTimer&) { SearchSlice(); };
    FStartAutoScrollTimer.SetInterval(500);
    // Auto-scroll starts only after the 500 ms delay. The start timer then turns itself off and
    // enables the 100 ms vertical or horizontal tick, as the need flags ask.
    FStartAutoScrollTimer.OnTimer = [this](FMX::TTimer&) {
        FStartAutoScrollTimer.SetEnabled(false);
        if (FNeedAutoVScroll) FAutoVScrollTimer.SetEnabled(true);
        if (FNeedAutoHScroll) FAutoHScrollTimer.SetEnabled(true);
    };
    FAutoVScrollTimer.SetInterval(100);
    FAutoVScrollTimer.OnTimer = [this](FMX::TTimer&) { AutoScrollTick(true); };
    FAutoHScrollTimer.SetInterval(100);
    FAutoHScrollTimer.OnTimer = [this](FMX::TTimer&) { AutoScrollTick(false); };
    // Without platform services, both service pointers are left as they are, and code checks each
    // one before use.
    if (FMX::TPlatformServices* services = FMX::TPlatformServices::Current()) {
        services->SupportsPlatformService(FClipboardSvc);
        services->SupportsPlatformService(FSpellService);
    }
    // Kept so TextSettingsChanged can tell when wrapping is switched on.
    FOldWordWrap = GetModel().TextSettings().WordWrap();
}

// Timer and paint handlers capture this, so they are stopped and the style unloaded before the
// members go.
TRTLStyledMemo::~TRTLStyledMemo() {
    ForgetFindBar();
    StopAutoScroll();
    UnloadStyle();
}

const FMX::TPresentationClass& TRTLStyledMemo::PresentationClass() {
    // A function-local static is built once, on first use, and its initialisation is thread-safe
    // in C++11.
    static const FMX::TPresentationClass presentation =
        FMX::TPresentationClass::Of<TRTLStyledMemo>("TRTLStyledMemo");
    return presentation;
}

void TRTLStyledMemo::Initialize() {
    FMX::TPresentationProxyFactory::Replace("TMemo", FMX::TControlType::Styled, PresentationClass());
}

// Both casts require the model to be a TCustomMemoModel and the control a TMemo.
FMX::TCustomMemoModel& TRTLStyledMemo::GetModel() const {
    return static_cast<FMX::TCustomMemoModel&>(Model());
}

FMX::TMemo& TRTLStyledMemo::GetMemo() const {
    return static_cast<FMX::TMemo&>(PresentedControl());
}

bool TRTLStyledMemo::IsUpdating() const {
    return GetMemo().IsUpdating();
}

// ---- Style

void TRTLStyledMemo::ApplyStyle() {
    // Each style part is used only when found. A missing caret colour falls back to 0.
    FContent = FindStyleResource("content");
    if (FContent)
        FContent->OnPaint = [this](FMX::TControl&, FMX::TCanvas& Canvas, const FMX::TRectF&) {
            DoContentPaint(Canvas);
        };
    if (auto* selection = Part<FMX::TBrushObject>(*this, "selection"))
        GetModel().SelectionFill() = selection->Brush;
    if (auto* foreground = Part<FMX::TBrushObject>(*this, "foreground"))
        FCursorFill.Color = foreground->Brush.Color;
    auto* caretColor = Part<FMX::TColorObject>(*this, "caretcolor");
    GetModel().Caret().DefaultColor = caretColor ? caretColor->Color : 0;
    FLeftSelPt = Part<FMX::TSelectionPoint>(*this, "leftselectionpoint");
    FRightSelPt = Part<FMX::TSelectionPoint>(*this, "rightselectionpoint");
    for (FMX::TSelectionPoint* point : {FLeftSelPt, FRightSelPt}) {
        if (!point) continue;
        point->SetVisible(false);
        const bool left = point == FLeftSelPt;
        // The handle's point is in local coordinates, and GetPointPosition wants viewport
        // coordinates, so the content rectangle's offset is taken off first.
        point->OnTrack = [this, left](FMX::TSelectionPoint&, float& X, float& Y) {
            // A handle dragged moves its end of the selection.
            const FMX::TRectF content = ContentRect();
            const FMX::TCaretPosition pos =
                FLineObjects->GetPointPosition({X - content.Left, Y - content.Top});
            if (pos.IsInvalid()) return;
            FSelected = true;
            (left ? FSelStart : FSelEnd) = pos;
            SetCaretPosition(pos);
            UpdateSelectionInModel();
            UpdateSelectionPointPositions();
        };
        // While a handle is held, FIgnoreMouseMove is set, so the memo's own mouse moves do not
        // change the selection too.
        point->OnMouseDown = [this](FMX::TSelectionPoint&, FMX::TMouseButton, FMX::TShiftState, float,
                                    float) { FIgnoreMouseMove = true; };
        point->OnMouseUp = [this](FMX::TSelectionPoint&, FMX::TMouseButton, FMX::TShiftState, float, float) {
            FIgnoreMouseMove = false;
            UpdateSelectionPointPositions();
        };
    }
    GetModel().TextSettings().SetHorzAlign(GetModel().TextSettings().HorzAlign());
    // The style may change the font, so the cached line height is measured again.
    FLineObjects->ResetDefaultLineHeight();
}

// Unhooks the paint handler, so the content no longer calls back into this object.
void TRTLStyledMemo::FreeStyle() {
    if (FContent) FContent->OnPaint = nullptr;
    FContent = nullptr;
    FLeftSelPt = FRightSelPt = nullptr;
}

void TRTLStyledMemo::DoViewportPositionChange(FMX::TPointF Old, FMX::TPointF New, bool ContentSizeChanged) {
    if (ContentSizeChanged) {
        // A new content size may change wrapping widths, so every layout is rebuilt.
        FLineObjects->InvalidateAll();
        FLineObjects->RenderLayouts();
    } else {
        const FMX::TPointF delta = New - Old;
        // The highlight and the word bounds are in viewport coordinates. Scrolling by (0, 20)
        // moves the highlight up 20, and the word bounds are recomputed at the next paint.
        FSpellHightlightRect.Offset(-delta.X, -delta.Y);
        for (auto& word : FSpellingWords) word->InvalidateBounds();
    }
    UpdateSelectionPointPositions();
    UpdateCaretPosition(false);
    Repaint();
}

// ---- Messages

void TRTLStyledMemo::DispatchMessage(FMX::TMessage& Message) {
    using M = FMX::TCustomMemoModel;
    FMX::TCustomMemoModel& model = GetModel();
    const FMX::TMessageId id = Message.Id;
    if (id == FMX::TMessageId::PMInit) {
        TextSettingsChanged();
    } else if (id == M::MMLinesInsertLine) {
        const auto line = ValueOf<FMX::TLineMessage>(Message);
        // Marks on the inserted line and below move down one line before the insert.
        // FSpellingWords stays sorted by line, and the new line is then checked.
        for (auto word = FirstSpellingWord(line.Index); word != FSpellingWords.end(); ++word) {
            ++(*word)->FPosition.Line;
            (*word)->InvalidateBounds();
        }
        FLineObjects->InsertLine(line.Index, line.Text);
        FindSpellingErrorsInLine(line.Index);
    } else if (id == M::MMLinesPutLine) {
        const auto line = ValueOf<FMX::TLineMessage>(Message);
        // The line's marks are removed and found again, since its words may all have changed.
        FLineObjects->ReplaceLine(line.Index, line.Text);
        RemoveSpellingErrorsForLine(line.Index);
        FindSpellingErrorsInLine(line.Index);
        // The text service holds the caret line's text, so it is refreshed when that line changes.
        if (FCaretPosition.Line == line.Index && FTextService && FTextService->Text() != line.Text)
            FTextService->SetText(line.Text);
    } else if (id == M::MMLinesDeleteLine) {
        const auto line = ValueOf<FMX::TLineMessage>(Message);
        RemoveSpellingErrorsForLine(line.Index);
        // Marks of the deleted line are removed, and those below move up one line before the store
        // drops it.
        for (auto word = FirstSpellingWord(line.Index + 1); word != FSpellingWords.end(); ++word)
            --(*word)->FPosition.Line;
        FLineObjects->DeleteLine(line.Index);
    } else if (id == M::MMLinesExchangeLines) {
        const auto line = ValueOf<FMX::TLineMessage>(Message);
        RemoveSpellingErrorsForLine(line.Index);
        RemoveSpellingErrorsForLine(line.Other);
        FLineObjects->ExchangeLines(line.Index, line.Other);
        FindSpellingErrorsInLine(line.Index);
        FindSpellingErrorsInLine(line.Other);
    } else if (id == M::MMLinesClear) {
        FCaretPosition = FSelStart = FSelEnd = {0, 0};
        FSelected = false;
        FLineObjects->Clear();
        FSpellingWords.clear();
        if (FTextService) FTextService->SetText({});
        UpdateCaretPosition(false);
        Repaint();
    } else if (id == M::MMLinesChanged) {
        UpdateSelectionPointPositions();
    } else if (id == M::MMGetCaretPosition) {
        Message.Result = FCaretPosition;
    } else if (id == M::MMSetCaretPosition) {
        SetCaretPosition(ValueOf<FMX::TCaretPosition>(Message));
    } else if (id == M::MMSetSelStart) {
        DropSelection();
        // The flat position is converted to line and position; the selection is dropped first.
        SetCaretPosition(model.TextPosToPos(ValueOf<int32_t>(Message)));
    } else if (id == M::MMSelLengthChanged) {
        const int32_t start = model.SelStart(), length = ValueOf<int32_t>(Message);
        if (length == 0)
            DropSelection();
        else {
            FSelected = true;
            // Example: a start of 5 with a length of 3 gives the selection flat positions 5 to 8,
            // with the caret at 8.
            FSelStart = model.TextPosToPos(start);
            FSelEnd = model.TextPosToPos(start + length);
            SetCaretPosition(FSelEnd);
            UpdateSelectionInModel();
        }
        UpdateSelectionPointPositions();
        Repaint();
    } else if (id == M::MMGetCaretPositionByPoint) {
        const FMX::TPointF p = ValueOf<FMX::TPointF>(Message);
        const FMX::TRectF content = ContentRect();
        // The point is turned from local into viewport coordinates, and the result is returned as
        // a flat position.
        Message.Result =
            model.PosToTextPos(FLineObjects->GetPointPosition({p.X - content.Left, p.Y - content.Top}));
    } else if (id == M::PMGotoLineBegin) {
        GotoLineBegin();
    } else if (id == M::PMGotoLineEnd) {
        GotoLineEnd();
    } else if (id == M::PMSelectText) {
        const int32_t start = model.SelStart(), length = model.SelLength();
        FSelStart = model.TextPosToPos(start);
        FSelEnd = model.TextPosToPos(start + length);
        FSelected = true;
        FCaretPosition = FSelEnd;
        if (!IsUpdating()) UpdateCaretPosition(true);
        UpdateSelectionInModel();
        UpdateSelectionPointPositions();
        Repaint();
    } else if (id == M::MMHideSelectionOnExitChanged || id == M::MMReadOnlyChanged) {
        Repaint();
    } else if (id == M::MMCanSetFocus) {
        Message.Result = true;
    } else if (id == M::PMFragmentInserted) {
        const auto f = ValueOf<FMX::TFragmentInserted>(Message);
        FActionStack.FragmentInserted(f.StartPos, f.Length, f.PairedWithPrev, f.Typed);
    } else if (id == M::PMFragmentDeleted) {
        const auto f = ValueOf<FMX::TFragmentDeleted>(Message);
        FActionStack.FragmentDeleted(f.StartPos, f.Fragment, f.Selected, f.CaretMoved);
    } else if (id == M::PMUndo) {
        DoUndo();
    } else if (id == M::MMTextSettingsChanged) {
        TextSettingsChanged();
    } else if (id == M::MMCheckSpellingChanged) {
        FSpellingWords.clear();
        HideHighlightSpell();
        if (model.CheckSpelling())
            for (int32_t line = 0; line < model.Lines().Count(); ++line) FindSpellingErrorsInLine(line);
        Repaint();
    } else if (id == M::MMCharCaseChanged) {
        if (FTextService) FTextService->SetCharCase(model.CharCase());
        Repaint();
    } else if (id == M::MMImeModeChanged) {
        if (FTextService) FTextService->SetImeMode(model.ImeMode());
    } else if (id == M::MMMaxLengthChanged) {
        if (FTextService) FTextService->SetMaxLength(model.MaxLength());
    } else if (id == M::MMUpdateStateChanged) {
        // A false value means the update ended.
        if (!ValueOf<bool>(Message)) DoEndUpdate();
    }
}

void TRTLStyledMemo::SetJustification(TTextJustification Value) {
    if (Value == FJustification) return;
    FJustification = Value;
    TextSettingsChanged();
}

// Every layout is invalidated and the line height caches cleared. During an update, rendering
// waits for DoEndUpdate.
void TRTLStyledMemo::TextSettingsChanged() {
    FMX::TTextSettings& settings = GetModel().TextSettings();
    FCursorFill.Color = settings.FontColor();
    FLineObjects->ResetDefaultLineHeight();
    FLineObjects->InvalidateAll();
    FLineHeight = 0;
    if (!IsLoading()) {
        // Wrapped content is as wide as the view, so turning wrap on stops horizontal touch
        // tracking. Skipped while loading.
        if (settings.WordWrap() != FOldWordWrap && settings.WordWrap()) SetHorizontalTouchTracking(false);
        FOldWordWrap = settings.WordWrap();
    }
    if (!IsUpdating()) {
        FLineObjects->RenderLayouts();
        // A right-aligned text shows its right end first.
        if (FLineObjects->IsShifted())
            SetViewportPosition({GetContentBounds().Right, GetViewportPosition().Y});
        UpdateCaretPosition(false);
    }
    Repaint();
}

void TRTLStyledMemo::DoEndUpdate() {
    // Nested updates end only at the outermost one.
    if (IsUpdating()) return;
    // The store's EndUpdate applies the content bounds noted during the update.
    FLineObjects->EndUpdate();
    FLineObjects->RenderLayouts();
    if (FLineObjects->IsShifted()) SetViewportPosition({GetContentBounds().Right, GetViewportPosition().Y});
    const int32_t last = GetModel().Lines().Count() - 1;
    SetCaretPosition({std::clamp(FCaretPosition.Line, -1, last), FCaretPosition.Pos});
    UpdateCaretPosition(true);
    Repaint();
}

void TRTLStyledMemo::DoChange() {
    // No change is reported while loading.
    if (!IsLoading()) GetModel().Change();
}

void TRTLStyledMemo::DoEnter() {
    TStyledCustomScrollBox::DoEnter();
    StartIMEInput();
    UpdateCaretPosition(false);
    UpdateSelectionPointPositions();
    Repaint();
}

void TRTLStyledMemo::DoExit() {
    TStyledCustomScrollBox::DoExit();
    EndIMEInput();
    StopAutoScroll();
    DoChange();
    UpdateSelectionPointPositions();
    Repaint();
}

// ---- Text input

void TRTLStyledMemo::StartIMEInput() {
    if (FMX::TCommonCustomForm* form = PresentedControl().Root()) FTextService->EnterControl(form->Handle);
}

void TRTLStyledMemo::EndIMEInput() {
    if (FMX::TCommonCustomForm* form = PresentedControl().Root()) FTextService->ExitControl(form->Handle);
}

void TRTLStyledMemo::IMEStateUpdated() {
    UpdateCaretPosition(false);
    Repaint();
}

FMX::TPointF TRTLStyledMemo::GetTargetClausePointF() {
    // Finds the caret line's point at the composition's target clause, moved down one line height
    // into absolute coordinates.
    const FMX::TPointF p = GetPositionPoint({FCaretPosition.Line, FTextService->TargetClausePosition().X});
    const FMX::TPointF origin = FContent ? FContent->Position() : FMX::TPointF{};
    return LocalToAbsolute(origin + FMX::TPointF{p.X, p.Y + GetLineHeight()});
}

// ---- Painting

void TRTLStyledMemo::DoContentPaint(FMX::TCanvas& Canvas) {
    if (!FContent) return;
    // Rendering first gives the lines in view their layouts before drawing.
    FLineObjects->RenderLayouts();
    FMX::TCustomMemoModel& model = GetModel();
    // The canvas state is restored on both the normal and the exception path.
    const FMX::TCanvasSaveState state = Canvas.SaveState();
    const auto paintSelection = [&] {
        if (!FSelected || FSelStart == FSelEnd || !GetShowSelection()) return;
        Canvas.Fill() = model.SelectionFill();
        for (const FMX::TRectF& r : GetSelectionRegion()) Canvas.FillRect(r, 1.f);
    };
    try {
        Canvas.IntersectClipRect(ContentPaintClip(*FContent));
        PaintMatches(Canvas);
        paintSelection();
        const bool composing = FTextService && FTextService->HasMarkedText();
        const FMX::TSizeF view = GetViewportSize();
        // Starts at the top line and stops at the first box below the view. Lines without a layout
        // are skipped.
        for (int32_t k = std::max(0, FLineObjects->LineAt(0)); k < FLineObjects->GetCount(); ++k) {
            const FMX::TRectF box = FLineObjects->BoxOf(k);
            if (box.Top >= view.Height) break;
            const TLineObject& line = FLineObjects->GetItem(k);
            if (!line.Layout()) continue;
            // A keystroke repaints one line: the others are passed over, but for the neighbours, whose
            // marks may reach into it (by less than a line's height). Across, a line's text stands
            // where its layout aligns it, which its box does not say: the whole width counts.
            const float reach = box.Height();
            if (Canvas.IsClippedOut({-FMX::TTextLayout::MaxLayoutSize, box.Top - reach,
                                     FMX::TTextLayout::MaxLayoutSize, box.Bottom + reach}))
                continue;
            // Whole pixels keep the glyphs on the pixel grid.
            const FMX::TPointF at{std::round(box.Left), std::round(box.Top)};
            const FMX::TMatrix matrix = Canvas.Matrix();
            if (composing && k == FCaretPosition.Line) {
                // The caret's line with the composition, laid out as the line is, its composition
                // underlined as the input method marks its characters.
                Canvas.Fill().Color = model.TextSettings().FontColor();
                const std::unique_ptr<FMX::TTextLayout> combined =
                    FLineObjects->CreateLayout(FTextService->CombinedText());
                // The translation is applied before the canvas's own matrix, which is restored
                // afterwards. Example: a box at (0.4, 20.6) is drawn at (0, 21).
                Canvas.SetMatrix(FMX::TMatrix::CreateTranslation(at.X, at.Y) * matrix);
                TTextServiceHelper::DrawSingleLine(*FTextService, *combined, Canvas,
                                                   {0, 0, box.Width(), box.Height()});
                Canvas.SetMatrix(matrix);
                continue;
            }
            Canvas.SetMatrix(FMX::TMatrix::CreateTranslation(at.X, at.Y) * matrix);
            line.Layout()->DrawLayout(&Canvas);
            Canvas.SetMatrix(matrix);
        }
        paintSelection();
        UpdateSpellingBounds();
        // UpdateSpellingBounds gives bounds only to words in view, so the first word without
        // bounds ends the underlining.
        for (auto word = FirstSpellingWord(FLineObjects->LineAt(0));
             word != FSpellingWords.end() && (*word)->HasBounds(); ++word)
            for (const FMX::TRectF& r : (*word)->Bounds())
                Canvas.DrawLine({r.Left, r.Bottom}, {r.Right, r.Bottom}, AbsoluteOpacity(),
                                FSpellUnderlineBrush);
        if (!FSpellHightlightRect.IsEmpty()) {
            Canvas.Fill() = FSpellFill;
            // The highlight is filled at opacity 0.2, so the word stays readable beneath it.
            Canvas.FillRect(FSpellHightlightRect, 0.2f);
        }
    } catch (...) {
        Canvas.RestoreState(state);
        throw;
    }
    Canvas.RestoreState(state);
}

// ---- Editing and the menu

void TRTLStyledMemo::DoUndo() {
    // A read-only memo is not undone.
    if (GetModel().ReadOnly()) return;
    FActionStack.RollBackAction();
    DoChange();
}

void TRTLStyledMemo::CreatePopupMenu() {
    // Actions that change the text report it through DoChange.
    FMemoPopupMenu = Editing::CreateEditingMenu({
        .Undo = [this] { DoUndo(); },
        .Cut =
            [this] {
                DoCut();
                DoChange();
            },
        .Copy = [this] { DoCopy(); },
        .Paste =
            [this] {
                DoPaste();
                DoChange();
            },
        .Delete =
            [this] {
                DoDelete();
                DoChange();
            },
        .SelectAll = [this] { DoSelectAll(); },
    });
}

void TRTLStyledMemo::UpdatePopupMenuItems() {
    FMX::TCustomMemoModel& model = GetModel();
    const bool selected = FSelected && FSelStart != FSelEnd;
    const bool writable = !model.ReadOnly();
    // The clipboard is read once, for the Paste item only.
    const std::optional<Sys::string> clip = FClipboardSvc ? FClipboardSvc->GetClipboard() : std::nullopt;
    Editing::EnableEditingMenu(
        *FMemoPopupMenu,
        {.Undo = writable && FActionStack.Count() > 0,
         .Cut = selected && writable,
         .Copy = selected,
         .Paste = FClipboardSvc && clip && !clip->empty() && writable,
         .Delete = selected && writable,
         .SelectAll = std::abs(model.SelLength()) != model.PosToTextPos({model.Lines().Count(), 0})});
}

bool TRTLStyledMemo::ShowContextMenu(FMX::TPointF ScreenPosition) {
    if (!FMemoPopupMenu) CreatePopupMenu();
    // Spelling items from the previous popup are removed first, so they do not pile up.
    Editing::RemoveItems(*FMemoPopupMenu, FSpellMenuItems);
    UpdatePopupMenuItems();
    if (GetModel().CheckSpelling() && FSpellService) {
        // Over a misspelled word, its suggestions come first, in bold.
        const FMX::TPointF local = AbsoluteToLocal(ScreenPosition);
        const FMX::TRectF content = ContentRect();
        const FMX::TCaretPosition pos =
            FLineObjects->GetPointPosition({local.X - content.Left, local.Y - content.Top});
        // Finds the marked word under the pointer, if any.
        const auto word = std::find_if(FSpellingWords.begin(), FSpellingWords.end(),
                                       [&](const auto& W) { return W->PosAtCurrentPos(pos); });
        if (word != FSpellingWords.end()) {
            const FMX::TCaretPosition at = (*word)->FPosition;
            const int32_t length = (*word)->FLength;
            const Sys::string text = GetModel().Lines()[at.Line].substr(size_t(at.Pos), size_t(length));
            const auto suggestions = FSpellService->CheckSpelling(text);
            FSpellMenuItems = Editing::InsertSpellingItems(
                *FMemoPopupMenu, suggestions.value_or(std::vector<Sys::string>{}),
                [this, at, length](const Sys::string& Suggestion) {
                    if (GetModel().ReadOnly()) return;
                    DropSelection();
                    SetCaretPosition(at);
                    // The delete and the insert are paired, so one undo restores the misspelled
                    // word.
                    GetModel().DeleteFrom(at, length,
                                          {FMX::TDeleteOption::MoveCaret, FMX::TDeleteOption::CanUndo});
                    GetModel().InsertAfter(at, Suggestion,
                                           {FMX::TInsertOption::MoveCaret, FMX::TInsertOption::CanUndo,
                                            FMX::TInsertOption::UndoPairedWithPrev});
                    DoChange();
                },
                [this, text] { AddToDictionary(text); });
        }
    }
    FMemoPopupMenu->Popup(ScreenPosition.X, ScreenPosition.Y);
    return true;
}

// ---- Spelling

void TRTLStyledMemo::FindSpellingErrorsInLine(int32_t Line) {
    const FMX::TCustomMemoModel& model = GetModel();
    // Runs only with checking on and a spell service; out-of-range lines are ignored.
    if (!model.CheckSpelling() || !FSpellService || Line < 0 || Line >= model.Lines().Count()) return;
    const Sys::string& s = model.Lines()[Line];
    std::vector<std::unique_ptr<TSpellingWord>> found;
    // Every word the checker rejects is marked, with suggestions or without.
    for (const FMX::TTextRange& word : FMX::WordsToCheck(s))
        if (FSpellService->CheckSpelling(s.substr(size_t(word.Pos), size_t(word.Length))))
            found.push_back(
                std::make_unique<TSpellingWord>(FMX::TCaretPosition{Line, word.Pos}, word.Length));
    // In the order of lines, after what the line had.
    FSpellingWords.insert(FirstSpellingWord(Line + 1), std::make_move_iterator(found.begin()),
                          std::make_move_iterator(found.end()));
}

std::vector<std::unique_ptr<TRTLStyledMemo::TSpellingWord>>::iterator
TRTLStyledMemo::FirstSpellingWord(int32_t Line) {
    return std::lower_bound(FSpellingWords.begin(), FSpellingWords.end(), Line,
                            [](const auto& Word, int32_t L) { return Word->FPosition.Line < L; });
}

void TRTLStyledMemo::AddToDictionary(const Sys::string& Word) {
    if (!FSpellService) return;
    FSpellService->AddToDictionary(Word);
    // Only the words marked wrong can change their answer.
    const FMX::TMemoLines& lines = GetModel().Lines();
    // A word whose text now passes the check loses its mark.
    std::erase_if(FSpellingWords, [&](const std::unique_ptr<TSpellingWord>& W) {
        return !FSpellService->CheckSpelling(
            lines[W->FPosition.Line].substr(size_t(W->FPosition.Pos), size_t(W->FLength)));
    });
    Repaint();
}

void TRTLStyledMemo::RemoveSpellingErrorsForLine(int32_t Line) {
    // The lines below may move, so the bounds of every later word are dropped.
    const auto after = FSpellingWords.erase(FirstSpellingWord(Line), FirstSpellingWord(Line + 1));
    for (auto word = after; word != FSpellingWords.end(); ++word) (*word)->InvalidateBounds();
}

void TRTLStyledMemo::UpdateSpellingBounds() {
    // Only the words of the lines in view have boxes: a scroll or a change of the lines above drops
    // them, so the others need no look.
    const FMX::TSizeF view = GetViewportSize();
    for (auto word = FirstSpellingWord(FLineObjects->LineAt(0)); word != FSpellingWords.end(); ++word) {
        TSpellingWord& w = **word;
        // The first word on a line below the view, or past the store's lines, ends the loop.
        if (w.FPosition.Line >= FLineObjects->GetCount() ||
            FLineObjects->BoxOf(w.FPosition.Line).Top >= view.Height)
            break;
        if (!w.HasBounds())
            w.FBounds = FLineObjects->GetRegionForRange(w.FPosition.Line, w.FPosition.Pos, w.FLength);
    }
}

bool TRTLStyledMemo::IsCurrentWordWrong() const {
    return std::any_of(FSpellingWords.begin(), FSpellingWords.end(),
                       [&](const auto& W) { return W->PosAtCurrentPos(FCaretPosition); });
}

std::vector<Sys::string> TRTLStyledMemo::GetListOfPrepositions() {
    const auto word = std::find_if(FSpellingWords.begin(), FSpellingWords.end(),
                                   [&](const auto& W) { return W->PosAtCurrentPos(FCaretPosition); });
    if (word == FSpellingWords.end() || !FSpellService) return {};
    const Sys::string text = GetModel().Lines()[(*word)->FPosition.Line].substr(
        size_t((*word)->FPosition.Pos), size_t((*word)->FLength));
    return FSpellService->CheckSpelling(text).value_or(std::vector<Sys::string>{});
}

void TRTLStyledMemo::HighlightSpell() {
    FSpellHightlightRect = {};
    // The highlight is the union of the region rectangles of every mark at the caret.
    for (const auto& word : FSpellingWords)
        if (word->PosAtCurrentPos(FCaretPosition)) {
            const auto region =
                FLineObjects->GetRegionForRange(word->FPosition.Line, word->FPosition.Pos, word->FLength);
            for (const FMX::TRectF& r : region)
                FSpellHightlightRect = FSpellHightlightRect.IsEmpty()
                                           ? r
                                           : FMX::TRectF{std::min(FSpellHightlightRect.Left, r.Left),
                                                         std::min(FSpellHightlightRect.Top, r.Top),
                                                         std::max(FSpellHightlightRect.Right, r.Right),
                                                         std::max(FSpellHightlightRect.Bottom, r.Bottom)};
        }
    Repaint();
}

void TRTLStyledMemo::HideHighlightSpell() {
    FSpellHightlightRect = {};
    Repaint();
}

void TRTLStyledMemo::Spell(const Sys::string& Word) {
    // Replaces the marked word at the caret, as the menu's suggestions do, with the same undo
    // pairing.
    const auto word = std::find_if(FSpellingWords.begin(), FSpellingWords.end(),
                                   [&](const auto& W) { return W->PosAtCurrentPos(FCaretPosition); });
    if (word == FSpellingWords.end() || GetModel().ReadOnly()) return;
    const FMX::TCaretPosition at = (*word)->FPosition;
    const int32_t length = (*word)->FLength;
    DropSelection();
    GetModel().DeleteFrom(at, length, {FMX::TDeleteOption::MoveCaret, FMX::TDeleteOption::CanUndo});
    GetModel().InsertAfter(
        at, Word,
        {FMX::TInsertOption::MoveCaret, FMX::TInsertOption::CanUndo, FMX::TInsertOption::UndoPairedWithPrev});
    DoChange();
}

} // namespace Zarvel
