// The styled presentation of the memo, for right-to-left text: every line has its own layout, laid
// out with its own direction; right-aligned lines longer than the view are laid out in a box reaching
// 2000 units to the left of it, so that they can be scrolled. The caret stands at the leading edge of
// the character it is before; Left and Right move logically in a trailing-aligned memo; a selection
// is painted as the boxes the layout gives for its logical range. Every change of the text is recorded
// for undo. At load it takes the place of the framework's presentation of TMemo.
#pragma once

#include "FMX.Clipboard.h"
#include "FMX.Memo.h"
#include "FMX.Menus.h"
#include "FMX.Objects.h"
#include "FMX.ScrollBox.h"
#include "FMX.SearchBox.h"
#include "FMX.SpellChecker.h"
#include "FMX.Text.h"
#include "FMX.TextLayout.h"
#include "RTL.EditingCore.h"
#include "RTL.TextLayout.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Zarvel {

class TRTLStyledMemo;

// One change the user made, as the undo stack keeps it.
enum class TActionType : uint8_t { Deletion, Insertion };

struct TEditAction {
    TActionType ActionType = TActionType::Insertion;
    // Undo this action together with the one below it.
    bool PairedWithPrev = false;
    // The flat offset where the change happened.
    int32_t StartPosition = 0;
    // Deletions: what was taken out.
    Sys::string DeletedFragment;
    // Insertions: the units put in.
    int32_t Length = 0;
    bool Typed = false;
    bool WasSelected = false;
    bool CaretMoved = false;
};

// The memo's undo stack. Consecutive typing becomes one insertion and consecutive Backspaces one
// deletion; undoing goes through the model without being recorded itself.
class TEditActionStack {
public:
    explicit TEditActionStack(TRTLStyledMemo* Owner) : FOwner(Owner) {}

    void FragmentInserted(int32_t StartPos, int32_t Length, bool PairedWithPrev, bool Typed);
    void FragmentDeleted(int32_t StartPos, const Sys::string& Fragment, bool Selected, bool CaretMoved);
    // Undoes the top action (and those paired with it); false when there was nothing to undo.
    bool RollBackAction();

    int32_t Count() const { return int32_t(FItems.size()); }
    const TEditAction& Peek() const { return FItems.back(); }
    void Clear() { FItems.clear(); }

private:
    TRTLStyledMemo* FOwner;
    std::vector<TEditAction> FItems;
};

class TRTLStyledMemo : public FMX::TStyledCustomScrollBox, public FMX::ITextInput {
public:
    enum class TCharDirection : uint8_t { LTR, RTL };
    class TLines;

    // A line's size, its box and, while it is in view, its layout. The box is kept in the content's
    // coordinates, so that a scroll moves no box; TLines::BoxOf gives it in the viewport's. The layout
    // is laid out at (0, 0) and drawn and measured moved to the box's top-left, so that a scroll lays
    // nothing out again.
    class TLineObject {
    public:
        TLineObject() = default;
        TLineObject(std::unique_ptr<FMX::TTextLayout> Layout, FMX::TSizeF Size)
            : FSize(Size), FLayout(std::move(Layout)) {}
        void FreeLayout() { FLayout.reset(); }
        void InvalidateSize() {
            FSize = {-1, -1};
            FRect = {};
        }
        bool SizeValid() const { return FSize.Width >= 0 && FSize.Height >= 0; }
        FMX::TSizeF Size() const { return FSize; }
        FMX::TTextLayout* Layout() const { return FLayout.get(); }
        // The box in the content's coordinates.
        FMX::TRectF Rect() const { return FRect; }

    private:
        friend class TLines;
        FMX::TSizeF FSize{-1, -1};
        std::unique_ptr<FMX::TTextLayout> FLayout;
        FMX::TRectF FRect;
    };

    // The line store: one line object per model line, in order, each box under the one before.
    class TLines {
    public:
        explicit TLines(TRTLStyledMemo& Memo);
        ~TLines();

        void BeginUpdate() { ++FUpdating; }
        void EndUpdate();
        bool IsUpdating() const { return FUpdating > 0; }

        void InsertLine(int32_t Index, const Sys::string& Text);
        void DeleteLine(int32_t Index);
        void ReplaceLine(int32_t Index, const Sys::string& Text);
        void ExchangeLines(int32_t A, int32_t B);
        void Clear();

        // Line Index's box in the viewport's coordinates.
        FMX::TRectF BoxOf(int32_t Index) const;
        // The place under a point of the viewport; ETextLayoutException when no line can place it.
        FMX::TCaretPosition GetPointPosition(FMX::TPointF Point, bool RoundToWord = false);
        // The boxes of Length flat units from (Line, Pos), across lines, in viewport coordinates.
        std::vector<FMX::TRectF> GetRegionForRange(int32_t Line, int32_t Pos, int32_t Length,
                                                   bool RoundToWord = false);
        // Measures what is not measured, gives the lines in view their layouts and frees the others';
        // EInvalidOpException when the model's line count differs from the store's.
        void RenderLayouts();

        const TLineObject& GetItem(int32_t Index) const { return *FLines.at(size_t(Index)); }
        int32_t GetCount() const { return int32_t(FLines.size()); }
        float GetDefaultLineHeight();
        void ResetDefaultLineHeight() { FDefaultHeight = -1; }
        bool IsWordWrap() const;
        // Right-aligned or centred lines without the word-wrap flag are laid out in the wide box.
        bool IsShifted() const;
        std::unique_ptr<FMX::TTextLayout> CreateLayout(const Sys::string& Text);
        void UpdateLayoutParams(FMX::TTextLayout& Layout);
        void UpdateContentBounds(FMX::TRectF Rect);
        void CalculateDefaultLineMetrics();
        // Every line measured again with new parameters.
        void InvalidateAll();
        // The first line whose box reaches below Y (viewport coordinates); Count when none.
        int32_t LineAt(float Y) const;
        // How many lines have a layout now.
        int32_t LayoutCount() const { return int32_t(FWithLayout.size()); }
        // The content bounds the store asks for: the widest line and the lines' total height.
        FMX::TRectF ContentRect() const;
        // The layout of line Index laid out at (0, 0): its own, or the measuring layout set to its text.
        FMX::TTextLayout& LayoutOf(int32_t Index);
        // The width of the wide box: the view's and 2000 more.
        static constexpr float ShiftWidth = 2000;

    private:
        FMX::TSizeF Measure(FMX::TTextLayout& Layout) const;
        // The boxes from line Index on, each under the one above.
        void PlaceFrom(int32_t Index);
        float BoxWidth(const TLineObject& Line) const;
        // Gives Line a new size, keeping the count of widths and the flag of lines to measure.
        void SetSize(TLineObject& Line, FMX::TSizeF Size);
        bool InView(const FMX::TRectF& R) const;
        void GiveLayout(int32_t Index);
        void DropLayout(TLineObject& Line);
        void ContentChanged();
        const Sys::string& Text(int32_t Index) const;

        TRTLStyledMemo& FMemo;
        std::vector<std::unique_ptr<TLineObject>> FLines;
        int32_t FTopLine = -1;
        float FDefaultHeight = -1;
        int32_t FUpdating = 0;
        FMX::TRectF FNewContentBounds;
        bool FNeedUpdateContentSize = true;
        float FMaxTextWidth = 0;
        // How many lines have each measured width: the widest is the last, whatever line changes.
        std::map<float, int32_t> FWidths;
        // Some line's size is not measured.
        bool FNeedMeasure = false;
        // The lines that hold a layout now.
        std::vector<TLineObject*> FWithLayout;
        // Measures lines out of view.
        std::unique_ptr<FMX::TTextLayout> FMeasure;
    };

    // A misspelled word: its line and start, its length, its boxes once drawn.
    class TSpellingWord {
    public:
        TSpellingWord(FMX::TCaretPosition Position, int32_t Length, std::vector<FMX::TRectF> Bounds = {})
            : FPosition(Position), FLength(Length), FBounds(std::move(Bounds)) {}
        bool HasBounds() const { return !FBounds.empty(); }
        void InvalidateBounds() { FBounds.clear(); }
        bool PosAtCurrentPos(FMX::TCaretPosition P) const {
            return P.Line == FPosition.Line && FPosition.Pos <= P.Pos && P.Pos <= FPosition.Pos + FLength;
        }
        FMX::TCaretPosition Position() const { return FPosition; }
        int32_t Length() const { return FLength; }
        const std::vector<FMX::TRectF>& Bounds() const { return FBounds; }

    private:
        friend class TRTLStyledMemo;
        FMX::TCaretPosition FPosition;
        int32_t FLength;
        std::vector<FMX::TRectF> FBounds;
    };

    TRTLStyledMemo(FMX::TDataModel& Model, FMX::TPresentedControl& Control);
    ~TRTLStyledMemo() override;

    static const FMX::TPresentationClass& PresentationClass();
    // Registers the presentation for TMemo (styled).
    static void Initialize();

    FMX::TCustomMemoModel& GetModel() const;
    FMX::TMemo& GetMemo() const;
    TLines& LineObjects() { return *FLineObjects; }
    TEditActionStack& ActionStack() { return FActionStack; }

    // Beyond the framework's text settings: a justified memo wraps its lines and fills every line that
    // ends inside its paragraph to the view's width (see TTextJustification). None by default.
    TTextJustification Justification() const { return FJustification; }
    void SetJustification(TTextJustification Value);
    // Whether Left and Right move visually (TRTLEditorOptions::VisualArrows): the memo's own setting,
    // else the editor options'.
    bool VisualArrows() const;
    void SetVisualArrows(bool Value);

    // ---- Direction

    // False exactly when the GPU canvas draws, the form is right to left and the alignment is not
    // leading.
    bool IsBidiLeftToRight() const;
    TCharDirection GetCharDirection(FMX::TCaretPosition Pos) const;
    TCharDirection GetNextCharDirection(FMX::TCaretPosition Pos) const;

    // ---- Caret

    FMX::TCaretPosition CaretPosition() const { return FCaretPosition; }
    // Clamped into the text; without a selection the anchor follows.
    void SetCaretPosition(FMX::TCaretPosition Value);
    // The caret's point in the content's coordinates.
    FMX::TPointF GetPositionPoint(FMX::TCaretPosition Pos);
    void UpdateCaretPosition(bool Scroll);
    void MoveCaretBy(int32_t Delta);
    void MoveCaretLeft();
    void MoveCaretRight();
    void MoveCaretUp() { MoveCaretVertical(-1); }
    void MoveCaretDown() { MoveCaretVertical(1); }
    void MoveCaretPageUp();
    void MoveCaretPageDown();
    void MoveCaretVertical(int32_t LineDelta);
    void GotoLineBegin();
    void GotoLineEnd();
    void GotoTextBegin();
    void GotoTextEnd();
    FMX::TCaretPosition GetPositionShift(FMX::TCaretPosition Pos, int32_t Delta) const;
    FMX::TCaretPosition GetNextWordBegin(FMX::TCaretPosition Pos) const;
    FMX::TCaretPosition GetPrevWordBegin(FMX::TCaretPosition Pos) const;
    // The caret to the place under (X, Y) of the content; with Select the selection's end follows.
    void PutCaretTo(float X, float Y, bool Select, bool RoundToWord = false);
    float GetLineHeight();
    float GetPageSize();
    // Scrolls the view by whole lines (down for positive).
    void DoScroll(int32_t Lines);

    // ---- Selection

    FMX::TCaretPosition SelStartPos() const { return FSelStart; }
    FMX::TCaretPosition SelEndPos() const { return FSelEnd; }
    bool Selected() const { return FSelected; }
    FMX::TCaretPosition GetSelBeg() const { return std::min(FSelStart, FSelEnd); }
    FMX::TCaretPosition GetSelEnd() const { return std::max(FSelStart, FSelEnd); }
    void SelectAtPos(FMX::TCaretPosition Pos);
    // The selection's boxes, in the content's coordinates.
    std::vector<FMX::TRectF> GetSelectionRegion();
    FMX::TRectF GetSelectionRect();
    FMX::TRect GetSelectionBounds() const;
    void UpdateSelectionPointPositions();
    bool GetShowSelection() const;

    // ---- Automatic scrolling while the pointer drags outside the content

    void StartAutoScroll(float X, float Y);
    void StopAutoScroll();
    FMX::TTimer& StartAutoScrollTimer() { return FStartAutoScrollTimer; }

    // ---- Editing

    void DoUndo();
    void DoCut() { GetMemo().CutToClipboard(); }
    void DoCopy() { GetMemo().CopyToClipboard(); }
    void DoPaste() { GetMemo().PasteFromClipboard(); }
    void DoDelete() { GetMemo().DeleteSelection(); }
    void DoSelectAll() { GetMemo().SelectAll(); }
    FMX::TPopupMenu* MemoPopupMenu() const { return FMemoPopupMenu.get(); }

    // ---- Finding

    // Ctrl+F: the find bar, a search box, takes the top of the memo's place and the focus. Every match
    // of what is typed in it (as FindMatches finds it) is marked, the one at or after the caret is
    // selected and scrolled into view; Return and F3 go to the next, Shift+F3 to the one before,
    // wrapping at the text's ends; Escape closes the bar and keeps the selection.
    void OpenFindBar();
    void CloseFindBar();
    // The bar while it is open, else null.
    FMX::TSearchBox* FindBar() const;
    // Finds Query from the place the search began (the caret when the bar opened): the lines in view
    // at the next paint, the match to select a slice of lines at a time, the rest on the timer.
    void SetFindQuery(const Sys::string& Query);
    const Sys::string& FindQuery() const { return FFinder.Query(); }
    // Selects the next match (Forward) or the one before, wrapping; false when there is none.
    bool FindNext(bool Forward);
    // The match selected by the find, if any; whether a search for one is still going on.
    std::optional<Editing::TLineMatch> CurrentMatch() const { return FCurrentMatch; }
    bool Searching() const { return FSearch.has_value(); }
    // Every match of the query in order, found now where they are not found yet.
    std::vector<Editing::TLineMatch> AllMatches() { return FFinder.All(); }
    // The keys of the find, from the memo or its bar: Ctrl+F, F3, Shift+F3, and Return and Escape while
    // the bar is open. True when the key was one of them and is taken.
    bool HandleFindKey(uint16_t Key, FMX::TShiftState Shift);
    // What the bar and the memo share, so that neither calls the other once it is gone.
    struct TFindLink;
    // How many lines a slice of a search takes before it lets typing go on.
    static constexpr int32_t SearchSliceLines = 5000;

    // ---- Spelling

    void FindSpellingErrorsInLine(int32_t Line);
    void RemoveSpellingErrorsForLine(int32_t Line);
    bool IsCurrentWordWrong() const;
    std::vector<Sys::string> GetListOfPrepositions();
    void HighlightSpell();
    void HideHighlightSpell();
    // Replaces the misspelled word at the caret by Word.
    void Spell(const Sys::string& Word);
    // Word is right from now on (the personal dictionary keeps it): its marks go, wherever it stands.
    void AddToDictionary(const Sys::string& Word);
    const std::vector<std::unique_ptr<TSpellingWord>>& SpellingWords() const { return FSpellingWords; }

    // ---- Text input

    FMX::TTextService* GetTextService() const override { return FTextService.get(); }
    void StartIMEInput();
    void EndIMEInput();
    // The composition changed: the caret's line is drawn with it.
    void IMEStateUpdated() override;
    // Below the composition's target, on the screen: where the input method shows its candidates.
    FMX::TPointF GetTargetClausePointF() override;

    // ---- Input

    void MouseDown(FMX::TMouseButton Button, FMX::TShiftState Shift, float X, float Y) override;
    void MouseMove(FMX::TShiftState Shift, float X, float Y) override;
    void MouseUp(FMX::TMouseButton Button, FMX::TShiftState Shift, float X, float Y) override;
    void KeyDown(uint16_t& Key, char16_t& KeyChar, FMX::TShiftState Shift) override;
    bool ShowContextMenu(FMX::TPointF ScreenPosition) override;
    void DoEnter() override;
    void DoExit() override;
    void DispatchMessage(FMX::TMessage& Message) override;

    // The content part's box in the presentation, or the presentation's own.
    FMX::TRectF ContentRect() const;
    // Asks the form to paint line Line again, across the whole view, with the ink it had before a change
    // (InkBefore, in the line's layout coordinates) and has now: marks reach into the lines around.
    void RepaintLine(int32_t Line, const FMX::TRectF& InkBefore = {});
    bool IsUpdating() const;

protected:
    virtual void DoContentPaint(FMX::TCanvas& Canvas);
    virtual void CreatePopupMenu();
    virtual void UpdatePopupMenuItems();
    virtual void DoChange();
    virtual void UpdateSelectionInModel();
    virtual void DoEndUpdate();

    void ApplyStyle() override;
    void FreeStyle() override;
    void DoViewportPositionChange(FMX::TPointF Old, FMX::TPointF New, bool ContentSizeChanged) override;

private:
    friend class TLines;
    friend class TEditActionStack;
    float CaretWidth() const { return GetModel().Caret().Width; }
    bool Writable() const { return !GetModel().ReadOnly(); }
    // What a move command does; what an editing command does, and whether it took the key.
    void Move(Editing::TCommand Command);
    // With visual arrows: the caret to the next place on screen to the right or left, past a line's
    // end onto the line before or after it; false when the memo cannot place it so.
    bool MoveVisually(bool Right);
    // A visual move past the end of the line drawn at Top of line Line, whose stops are Stops.
    void MoveVisuallyPastLine(int32_t Line, const std::vector<Editing::TCaretStop>& Stops, float Top,
                              bool Right);
    // Puts the caret on the line drawn at Top of line Line, at its end on the side a move to the right
    // (or left) enters it from.
    void EnterLine(int32_t Line, const std::vector<Editing::TCaretStop>& Stops, float Top, bool Right);
    // Puts the caret on line Line at Stop, as a move to the right or left reaches it.
    void PutCaretAtStop(int32_t Line, const Editing::TCaretStop& Stop, bool Right);
    bool RunCommand(Editing::TCommand Command, bool HadSelection);
    void ScrollToCaret();
    // Ends the selection without moving the caret.
    void DropSelection();
    void TextSettingsChanged();
    void AutoScrollTick(bool Vertical);
    void UpdateSpellingBounds();
    // The next slice of the search under way; the match it finds is selected.
    void SearchSlice();
    // Selects Match and scrolls it into view.
    void SelectMatch(const Editing::TLineMatch& Match);
    // The marks of the matches on the lines in view.
    void PaintMatches(FMX::TCanvas& Canvas);
    // The memo goes: the bar, if it is still there, hides and stops calling it.
    void ForgetFindBar();
    void InsertTyped(const Sys::string& Text);
    void DeleteSelection(FMX::TDeleteOptions Options);
    // The first misspelled word on line Line or after it; the words are kept in the order of lines.
    std::vector<std::unique_ptr<TSpellingWord>>::iterator FirstSpellingWord(int32_t Line);

    std::unique_ptr<FMX::TTextService> FTextService;
    bool FLMouseSelecting = false;
    bool FIgnoreMouseMove = false;
    FMX::TPointF FDownMPt, FOldMPt;
    FMX::TCaretPosition FCaretPosition;
    std::unique_ptr<FMX::TPopupMenu> FMemoPopupMenu;
    TEditActionStack FActionStack;
    std::unique_ptr<TLines> FLineObjects;
    FMX::TCaretPosition FSelStart, FSelEnd;
    bool FSelected = false;
    FMX::TBrush FCursorFill{0xFF000000};
    FMX::TControl* FContent = nullptr;
    FMX::TTimer FStartAutoScrollTimer;
    FMX::TTimer FAutoVScrollTimer;
    FMX::TTimer FAutoHScrollTimer;
    bool FNeedAutoVScroll = false, FNeedAutoHScroll = false;
    // The direction each automatic scroll goes: down / right when positive.
    int FAutoVDirection = 0, FAutoHDirection = 0;
    bool FFollowTheMouse = false;
    Sys::string FCharsBuffer;
    FMX::TSelectionPoint* FLeftSelPt = nullptr;
    FMX::TSelectionPoint* FRightSelPt = nullptr;
    float FLineHeight = 0;
    bool FSetFocusOnUp = false;
    bool FOldWordWrap = false;
    TTextJustification FJustification = TTextJustification::None;
    std::optional<bool> FVisualArrows;
    // Where the last visual move put the caret and on which line; dropped when anything else places
    // the caret.
    struct TLineCaret {
        int32_t Line;
        Editing::TVisualCaret Caret;
    };
    std::optional<TLineCaret> FVisualCaret;
    bool FMovingVisually = false;
    Editing::TLineFinder FFinder;
    // The find bar and this memo know each other through it; each forgets itself there when it goes.
    std::shared_ptr<TFindLink> FFindLink;
    // Where the search for the query's match begins, and the search under way.
    FMX::TCaretPosition FFindOrigin;
    std::optional<Editing::TLineFinder::TSearch> FSearch;
    std::optional<Editing::TLineMatch> FCurrentMatch;
    FMX::TTimer FSearchTimer;
    // The memo's place before the bar took its top.
    FMX::TRectF FBoundsBeforeFind;
    std::shared_ptr<FMX::IFMXSpellCheckerService> FSpellService;
    std::shared_ptr<FMX::IFMXClipboardService> FClipboardSvc;
    std::vector<FMX::TMenuItem*> FSpellMenuItems;
    FMX::TRectF FSpellHightlightRect;
    FMX::TBrush FSpellFill{0xFFFF0000};
    FMX::TStrokeBrush FSpellUnderlineBrush{0xFFFF0000, 1, FMX::TStrokeDash::Dot};
    std::vector<std::unique_ptr<TSpellingWord>> FSpellingWords;

protected:
    bool FDisableCaretInsideWords = false;
};

} // namespace Zarvel
