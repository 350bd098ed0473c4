// The styled presentation of the single-line edit, for right-to-left text: the reading direction
// follows the alignment (trailing is right to left) and can be toggled with Ctrl+Shift; Left and
// Right are exchanged in right-to-left mode; the caret's x comes from the directions of the
// characters beside it; the selection and its touch handles are oriented for mirrored text. At load
// it takes the place of the framework's presentation of TEdit.
#pragma once

#include "FMX.Clipboard.h"
#include "FMX.Edit.h"
#include "FMX.Forms.h"
#include "FMX.Menus.h"
#include "FMX.Objects.h"
#include "FMX.Presentation.h"
#include "FMX.SpellChecker.h"
#include "FMX.Text.h"
#include "FMX.TextLayout.h"
#include "RTL.EditingCore.h"

#include <memory>
#include <optional>
#include <vector>

namespace Zarvel {

enum class TSelectionMode : uint8_t { None, TextSelection, CursorPosChanging };

class TRTLStyledEdit : public FMX::TStyledPresentation, public FMX::ITextInput {
public:
    TRTLStyledEdit(FMX::TDataModel& Model, FMX::TPresentedControl& Control);
    ~TRTLStyledEdit() override;

    // The presentation class, for the factory.
    static const FMX::TPresentationClass& PresentationClass();
    // Registers the presentation for TEdit (styled) and under "Edit-ide-platform".
    static void Initialize();

    // ---- Direction

    // Whether the edit draws right to left: the GPU canvas is in use and the mode is right to left.
    bool IsRightToLeft() const;
    // Whether the alignment asks for right to left (trailing alignment).
    bool IsEditDirectiveRTL() const { return BidiModePlatform(); }
    bool BidiModePlatform() const;
    // Switches left to right and right to left; the alignment follows, so that the next paint keeps it.
    void ToggleBidiMode();
    FMX::TBiDiMode GetBidiMode() const { return FBidiMode; }
    void SetBidiMode(FMX::TBiDiMode Value);
    bool AutoDirection() const { return FAutoDirection; }
    void SetAutoDirection(bool Value) { FAutoDirection = Value; }
    FMX::TTextAlign HorizontalAlignment() const { return GetHorizontalAlignment(); }
    FMX::TTextAlign GetHorizontalAlignment() const;
    // Re-derives the mode from the alignment; the right-to-left flag when IsRightToLeft.
    FMX::TFillTextFlags FillTextFlags();

    FMX::TCustomEditModel& GetModel() const;
    FMX::TEdit& GetEdit() const;

    // Whether Left and Right move visually (TRTLEditorOptions::VisualArrows): the edit's own setting,
    // else the editor options'.
    bool VisualArrows() const;
    void SetVisualArrows(bool Value);

    // ---- Geometry

    // The x of caret index Index, in the presentation's coordinates.
    float GetCharX(int32_t Index);
    // The content part's box, or the presentation's own without one.
    FMX::TRectF ContentRect() const;
    // The text index under x; with no text, the first visible character's index.
    int32_t GetCaretPosition(float X);
    // The selection band: Left ≥ Right always; Reversed when the logical end lies to the right.
    FMX::TRectF GetSelRect(bool& Reversed);
    // 1-based index of the first character drawn.
    int32_t FirstVisibleChar() const { return FFirstVisibleChar; }
    FMX::TTextLayout& TextLayout() const { return *FTextLayout; }

    // ---- Editing

    // Moves the caret (clamped into the text), scrolls to it and places it.
    void SetCaretPosition(int32_t Value);
    // Replaces the selection by S (as far as the maximum length lets it in); the caret goes behind it.
    void InsertText(const Sys::string& S);
    void SelectAll();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void DeleteSelection();

    // ---- Text input

    FMX::TTextService* GetTextService() const override { return FTextService.get(); }
    FMX::TPointF GetTargetClausePointF() override;
    void StartIMEInput();
    void EndIMEInput();
    void IMEStateUpdated() override;
    Sys::string GetSelection() const;
    FMX::TRectF GetSelectionRect();
    FMX::TRect GetSelectionBounds() const;
    FMX::TPointF GetSelectionPointSize() const;
    bool HasText() const;

    // ---- Spelling

    bool IsSpellCheckEnabled() const;
    bool IsCurrentWordWrong();
    // The suggestions for the word at the caret.
    std::vector<Sys::string> GetListOfPrepositions();
    void HighlightSpell();
    void HideHighlightSpell();
    // Replaces the word at the caret by Word.
    void Spell(const Sys::string& Word);
    // The boxes of the visible parts of the misspelled words, in the presentation's coordinates.
    const std::vector<FMX::TRectF>& SpellingRegions();
    // The misspelled words of the text, in its order, visible or not.
    const std::vector<FMX::TTextRange>& SpellingRanges();

    // ---- Context menu

    FMX::TPopupMenu* EditPopupMenu() const { return FEditPopupMenu.get(); }

    // ---- Input

    void MouseDown(FMX::TMouseButton Button, FMX::TShiftState Shift, float X, float Y) override;
    void MouseMove(FMX::TShiftState Shift, float X, float Y) override;
    void MouseUp(FMX::TMouseButton Button, FMX::TShiftState Shift, float X, float Y) override;
    void KeyDown(uint16_t& Key, char16_t& KeyChar, FMX::TShiftState Shift) override;
    bool ShowContextMenu(FMX::TPointF ScreenPosition) override;
    void DoEnter() override;
    void DoExit() override;
    void DispatchMessage(FMX::TMessage& Message) override;

    // The touch handles and the text's selection mode, for what drives them.
    FMX::TSelectionPoint* LeftSelectionPoint() const { return FLeftSelPt; }
    FMX::TSelectionPoint* RightSelectionPoint() const { return FRightSelPt; }
    TSelectionMode SelectionMode() const { return FSelectionMode; }

protected:
    virtual void Change();
    virtual void DoChangeTracking();
    virtual Sys::string GetText() const;
    virtual void SetText(const Sys::string& Value);
    virtual void SetTextInternal(const Sys::string& Value);
    virtual void DoTyping();
    virtual void RealignContent();
    virtual void RealignButtonsContainer();
    virtual void CreatePopupMenu();
    virtual void UpdatePopupMenuItems();

    void ApplyStyle() override;
    void FreeStyle() override;
    void Resize() override;
    void DoRealign() override;
    // Takes the direction the alignment gives before the paint: taken while painting, it scrolled the
    // text after the paint had read where it starts, and the repaint it asked for was lost.
    void PrepareForPaint() override;
    // The style's button layouts: "leftbuttons" and "buttons"; null without them.
    FMX::TControl* LeftLayout() const { return FLeftLayout; }
    FMX::TControl* ButtonsLayout() const { return FButtonsLayout; }

private:
    bool Password() const;
    float PasswordCharWidth() const;
    float CaretWidth() const;
    // The content's width less its padding.
    float PaddedContentWidth() const;
    // The boxes of a range of the whole text.
    std::vector<FMX::TRectF> Region(int32_t Start, int32_t Length) const;
    float TextWidth(int32_t Start, int32_t Count) const;

    void UpdateDirection(const Sys::string& Text);
    void UpdateTextLayout();
    void UpdateTextHeight();
    void UpdateCaretPosition();
    void UpdateFirstVisibleChar();
    void UpdateSelectionPointPositions();
    void UpdateSpelling();
    void DoContentPaint(FMX::TCanvas& Canvas);
    void PaintPassword(FMX::TCanvas& Canvas, const FMX::TRectF& Rect);
    void PaintSelection(FMX::TCanvas& Canvas);
    void PaintSpelling(FMX::TCanvas& Canvas);
    // The text with [Start, Start + Length) removed; the caret goes to Start.
    void RemoveText(int32_t Start, int32_t Length);
    // Moves the caret for a key; the selection follows as step 5 of the key handling says.
    void MoveCaret(int32_t NewPosition, FMX::TShiftState Shift);
    // With visual arrows: the caret to the next place on screen to the right or left; false when the
    // edit cannot place it so (a password, a composition, a layout that is not the library's).
    bool MoveVisually(bool Right, FMX::TShiftState Shift);
    // Where a visual move puts the caret, in the text's indices: through the visible text's places when
    // the whole text shows, else through the places of the whole line laid out unclipped. False at the
    // line's end.
    bool NextVisualCaret(bool Right, Editing::TVisualCaret& Target);
    // What GetCharX adds to an x of the visible text's layout.
    float ContentOffsetX() const;
    // The x in the visible text's layout where the last visual move drew the caret; false when its
    // cluster is out of view.
    bool VisualCaretXOf(float& X) const;
    // Where a move command takes the caret; what an editing command does.
    int32_t TargetOf(Editing::TCommand Command) const;
    void RunCommand(Editing::TCommand Command);
    void DoSelPtChangePosition(bool StartHandle, float X);
    void TextChanged();

    std::unique_ptr<FMX::TTextService> FTextService;
    int32_t FFirstVisibleChar = 1;
    float FInvisibleTextWidth = 0;
    TSelectionMode FSelectionMode = TSelectionMode::None;
    FMX::TBrush FCursorFill{0xFF000000};
    FMX::TControl* FContent = nullptr;
    FMX::TControl* FLeftLayout = nullptr;
    FMX::TControl* FButtonsLayout = nullptr;
    FMX::TText* FPrompt = nullptr;
    float FTextHeight = 0;
    float FLineHeight = 0;
    float FLineTop = 0;
    std::unique_ptr<FMX::TTextLayout> FTextLayout;
    // The text from the first visible character on, laid out as it is drawn: carets, points and marks
    // are measured in it.
    std::unique_ptr<FMX::TTextLayout> FViewLayout;
    Sys::string FCharsBuffer;
    FMX::TSelectionPoint* FLeftSelPt = nullptr;
    FMX::TSelectionPoint* FRightSelPt = nullptr;
    std::shared_ptr<FMX::IFMXSpellCheckerService> FSpellService;
    bool FUpdateSpelling = true;
    std::vector<FMX::TRectF> FSpellingRegions;
    std::vector<FMX::TTextRange> FSpellingRanges;
    std::vector<FMX::TMenuItem*> FSpellMenuItems;
    FMX::TRectF FSpellHightlightRect;
    FMX::TBrush FSpellFill{0xFFFF0000};
    FMX::TStrokeBrush FSpellUnderlineBrush{0xFFFF0000, 1, FMX::TStrokeDash::Dot};
    std::unique_ptr<FMX::TPopupMenu> FEditPopupMenu;
    FMX::TBiDiMode FBidiMode = FMX::TBiDiMode::bdLeftToRight;
    FMX::TAlphaColor FSelectionColor = FMX::TAlphaColors::White;
    bool FAutoDirection = false;
    bool FNeedChange = false;
    std::shared_ptr<FMX::IFMXClipboardService> FClipboardSvc;
    uint16_t FLastKey = 0;
    char16_t FLastChar = 0;
    // The font the text height was last measured with.
    FMX::TFont FMeasuredFont;
    bool FRealigning = false;
    bool FSyncingCaret = false;
    std::optional<bool> FVisualArrows;
    // Where the last visual move put the caret, in the whole text's indices; dropped when anything
    // else places the caret.
    std::optional<Editing::TVisualCaret> FVisualCaret;
    bool FMovingVisually = false;
};

// The same presentation under the platform's name: it never asks for a size of its own.
class TRTLPlatformEdit : public TRTLStyledEdit {
public:
    using TRTLStyledEdit::TRTLStyledEdit;
    static const FMX::TPresentationClass& PresentationClass();
    FMX::TSizeF GetAdjustSizeValue() const override { return {0, 0}; }
    FMX::TAdjustType GetAdjustType() const override { return FMX::TAdjustType::None; }
};

} // namespace Zarvel
