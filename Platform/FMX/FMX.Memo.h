// The multi-line memo of the UI framework stand-in: its model, which holds the lines, the selection
// and the flags, changes the text only through InsertAfter and DeleteFrom and tells its presentation
// about every change, and the control with its default style. What draws it and takes its keys is the
// presentation the factory has for "TMemo".
#pragma once

#include "FMX.Canvas.h"
#include "FMX.ScrollBox.h"
#include "FMX.Text.h"
#include "FMX.TextLayout.h"

#include <functional>
#include <vector>

namespace FMX {

class TMemo;
class TCustomMemoModel;

// How InsertAfter puts text in.
enum class TInsertOption : uint8_t { Selected, MoveCaret, CanUndo, UndoPairedWithPrev, Typed };
using TInsertOptions = Sys::TSet<TInsertOption, uint8_t>;
// How DeleteFrom takes text out.
enum class TDeleteOption : uint8_t { MoveCaret, CanUndo, Selected };
using TDeleteOptions = Sys::TSet<TDeleteOption, uint8_t>;

// The lines of a memo. Every change is sent to the presentation as it happens.
class TMemoLines {
public:
    explicit TMemoLines(TCustomMemoModel& Model) : FModel(Model) {}

    int32_t Count() const { return int32_t(FLines.size()); }
    // EListError outside 0 .. Count − 1.
    const Sys::string& operator[](int32_t Index) const;
    void Add(Sys::string S) { Insert(Count(), std::move(S)); }
    // Index may be Count (append).
    void Insert(int32_t Index, Sys::string S);
    void Delete(int32_t Index);
    void Put(int32_t Index, const Sys::string& S);
    void Exchange(int32_t A, int32_t B);
    void Clear();
    // The lines joined by the model's line break; setting it breaks at CR LF, LF and CR (a break at
    // the very end ends the last line).
    Sys::string Text() const;
    void SetText(const Sys::string& Value);
    // Changes between these reach the presentation as they happen, and DoEndUpdate at the end.
    void BeginUpdate();
    void EndUpdate();

    // The flat offset where line Index starts (Index may be Count: the text's length + a break).
    int64_t LineStart(int32_t Index) const;

private:
    void Check(int32_t Index, int32_t Limit) const;
    void Invalidate(int32_t FromLine) const;

    TCustomMemoModel& FModel;
    std::vector<Sys::string> FLines;
    // Line starts, valid for the first FValidStarts lines: an edit makes the later ones stale, and they
    // are summed again only when asked for.
    mutable std::vector<int64_t> FStarts;
    mutable int32_t FValidStarts = 0;
};

class TCustomMemoModel : public TCustomScrollBoxModel {
public:
    // The messages of a memo's model, with the numbers they have always had.
    static constexpr TMessageId MMReadOnlyChanged{0x1711};
    static constexpr TMessageId MMCheckSpellingChanged{0x1712};
    static constexpr TMessageId MMImeModeChanged{0x1713};
    static constexpr TMessageId MMTextSettingsChanged{0x1715};
    static constexpr TMessageId MMCharCaseChanged{0x1717};
    static constexpr TMessageId MMHideSelectionOnExitChanged{0x1718};
    static constexpr TMessageId MMMaxLengthChanged{0x1719};
    static constexpr TMessageId MMLinesChanged{0x171A};
    static constexpr TMessageId MMGetCaretPosition{0x171C};
    static constexpr TMessageId MMSetCaretPosition{0x171D};
    static constexpr TMessageId MMSetSelStart{0x171E};
    static constexpr TMessageId MMSelLengthChanged{0x171F};
    static constexpr TMessageId MMLinesInsertLine{0x1721};
    static constexpr TMessageId MMLinesPutLine{0x1722};
    static constexpr TMessageId MMLinesDeleteLine{0x1723};
    static constexpr TMessageId MMLinesExchangeLines{0x1724};
    static constexpr TMessageId MMLinesClear{0x1725};
    static constexpr TMessageId MMUpdateStateChanged{0x1726};
    static constexpr TMessageId MMCanSetFocus{0x172E};
    static constexpr TMessageId MMGetCaretPositionByPoint{0x172F};
    static constexpr TMessageId PMGotoLineBegin{0x100B};
    static constexpr TMessageId PMGotoLineEnd{0x100C};
    static constexpr TMessageId PMFragmentInserted{0x100F};
    static constexpr TMessageId PMFragmentDeleted{0x1010};
    static constexpr TMessageId PMUndo{0x1011};
    static constexpr TMessageId PMSelectText{0x1012};

    explicit TCustomMemoModel(TPresentedControl& Owner);

    TMemoLines& Lines() { return FLines; }
    const TMemoLines& Lines() const { return FLines; }
    // What separates lines in the flat text.
    static const Sys::string& LineBreak();

    // The selection as flat offsets (a line break counts its length).
    int32_t SelStart() const { return FSelStart; }
    void SetSelStart(int32_t Value);
    int32_t SelLength() const { return FSelLength; }
    void SetSelLength(int32_t Value);
    // Sets both without telling the presentation (it keeps them in step with its own selection).
    void SetSelection(int32_t Start, int32_t Length) {
        FSelStart = Start;
        FSelLength = Length;
    }
    Sys::string SelectedText() const;
    // The presentation's caret; (0, 0) without a presentation.
    TCaretPosition CaretPosition();
    void SetCaretPosition(TCaretPosition Value);

    // Flat offset of a place, clamped into the text, and back.
    int32_t PosToTextPos(TCaretPosition Pos) const;
    TCaretPosition TextPosToPos(int32_t Offset) const;

    // Puts Fragment in at Pos (line breaks in it make new lines); returns the units put in.
    int32_t InsertAfter(TCaretPosition Pos, const Sys::string& Fragment, TInsertOptions Options);
    // Takes Length flat units out from Pos (at most to the text's end; joins lines across breaks).
    void DeleteFrom(TCaretPosition Pos, int32_t Length, TDeleteOptions Options);
    // Asks the presentation to undo the last change.
    void Undo() { SendMessage(PMUndo); }

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { Set(FReadOnly, Value, MMReadOnlyChanged); }
    bool HideSelectionOnExit() const { return FHideSelectionOnExit; }
    void SetHideSelectionOnExit(bool Value) {
        Set(FHideSelectionOnExit, Value, MMHideSelectionOnExitChanged);
    }
    bool CheckSpelling() const { return FCheckSpelling; }
    void SetCheckSpelling(bool Value) { Set(FCheckSpelling, Value, MMCheckSpellingChanged); }
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase Value) { Set(FCharCase, Value, MMCharCaseChanged); }
    TImeMode ImeMode() const { return FImeMode; }
    void SetImeMode(TImeMode Value) { Set(FImeMode, Value, MMImeModeChanged); }
    // 0: no limit.
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t Value) { Set(FMaxLength, std::max(0, Value), MMMaxLengthChanged); }

    TCaret& Caret() { return FCaret; }
    TBrush& SelectionFill() { return FSelectionFill; }
    // A change sends MMTextSettingsChanged.
    TTextSettings& TextSettings() { return FTextSettings; }

    // Ends an editing step: OnChange when the text changed since the last Change.
    void Change();
    std::function<void(TMemo& Sender)> OnChange;
    std::function<void(TMemo& Sender)> OnChangeTracking;

private:
    friend class TMemoLines;
    template <typename T> void Set(T& Field, const T& Value, TMessageId Message) {
        if (Field == Value) return;
        Field = Value;
        if constexpr (std::is_enum_v<T>)
            SendMessage(Message, int32_t(Value));
        else
            SendMessage(Message, Value);
    }
    void Changed();

    TMemoLines FLines;
    int32_t FSelStart = 0;
    int32_t FSelLength = 0;
    bool FReadOnly = false;
    bool FHideSelectionOnExit = true;
    bool FCheckSpelling = false;
    TEditCharCase FCharCase = TEditCharCase::ecNormal;
    TImeMode FImeMode = TImeMode::imDontCare;
    int32_t FMaxLength = 0;
    TCaret FCaret;
    TBrush FSelectionFill{0x803399FF};
    TTextSettings FTextSettings;
    bool FChanged = false;
};

class TMemo : public TPresentedControl {
public:
    TMemo();
    ~TMemo() override;

    TCustomMemoModel& Model() { return FModel; }
    std::string PresentationClassName() const override { return "TMemo"; }
    void BuildDefaultStyle(TControl& Presentation) const override;

    TMemoLines& Lines() { return FModel.Lines(); }
    Sys::string Text() const { return FModel.Lines().Text(); }
    void SetText(const Sys::string& Value) { FModel.Lines().SetText(Value); }
    TTextSettings& TextSettings() { return FModel.TextSettings(); }
    TCaretPosition CaretPosition() { return FModel.CaretPosition(); }
    void SetCaretPosition(TCaretPosition Value) { FModel.SetCaretPosition(Value); }
    TFont* Font() const override { return &const_cast<TCustomMemoModel&>(FModel).TextSettings().Font(); }
    TCaret* Caret() override { return &FModel.Caret(); }

    // Changes between these are shown at the end, once.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return FUpdating > 0; }

    // The editing commands of the menu and the keys, on the selection and the clipboard service.
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void DeleteSelection();
    void SelectAll();
    void Undo() { FModel.Undo(); }
    void GoToLineBegin() { FModel.SendMessage(TCustomMemoModel::PMGotoLineBegin); }
    void GoToLineEnd() { FModel.SendMessage(TCustomMemoModel::PMGotoLineEnd); }

private:
    TCustomMemoModel FModel;
    int32_t FUpdating = 0;
};

} // namespace FMX
