// The single-line edit of the UI framework stand-in: its model, which holds the text, the selection,
// the flags and the caret and tells its presentation about every change, and the control with its
// default style. What draws it and takes its keys is the presentation the factory has for "TEdit".
#pragma once

#include "FMX.Canvas.h"
#include "FMX.Presentation.h"
#include "FMX.StdCtrls.h"
#include "FMX.Text.h"
#include "FMX.TextLayout.h"

#include <functional>
#include <memory>

namespace FMX {

class TEdit;

class TCustomEditModel : public TDataModel {
public:
    explicit TCustomEditModel(TPresentedControl& Owner);

    // The text; a change sends MMTextChanging and then MMTextChanged, and marks the model changed.
    const Sys::string& Text() const { return FText; }
    void SetText(const Sys::string& Value);
    // The selection: SelStart a UTF-16 index, SelLength negative when it runs backwards.
    int32_t SelStart() const { return FSelStart; }
    void SetSelStart(int32_t Value);
    int32_t SelLength() const { return FSelLength; }
    void SetSelLength(int32_t Value);
    // The text from min(SelStart, SelStart + SelLength), |SelLength| units, clipped to the text.
    Sys::string SelectedText() const;
    int32_t CaretPosition() const { return FCaretPosition; }
    // Moves the caret (clamped into the text) and tells the presentation.
    void SetCaretPosition(int32_t Value);

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { Set(FReadOnly, Value, TMessageId::MMReadOnlyChanged); }
    bool Password() const { return FPassword; }
    void SetPassword(bool Value) { Set(FPassword, Value, TMessageId::MMPasswordChanged); }
    bool InputSupport() const { return FInputSupport; }
    void SetInputSupport(bool Value) { FInputSupport = Value; }
    bool KillFocusByReturn() const { return FKillFocusByReturn; }
    void SetKillFocusByReturn(bool Value) {
        Set(FKillFocusByReturn, Value, TMessageId::MMKillFocusByReturnChanged);
    }
    bool CheckSpelling() const { return FCheckSpelling; }
    void SetCheckSpelling(bool Value) { Set(FCheckSpelling, Value, TMessageId::MMCheckSpellingChanged); }
    // 0: no limit.
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t Value) { Set(FMaxLength, std::max(0, Value), TMessageId::MMMaxLengthChanged); }
    TImeMode ImeMode() const { return FImeMode; }
    void SetImeMode(TImeMode Value) { Set(FImeMode, Value, TMessageId::MMImeModeChanged); }
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase Value) { Set(FCharCase, Value, TMessageId::MMCharCaseChanged); }
    // The characters that may be typed; empty: any.
    const Sys::string& FilterChar() const { return FFilterChar; }
    void SetFilterChar(const Sys::string& Value) { Set(FFilterChar, Value, TMessageId::MMFilterCharChanged); }
    const Sys::string& TextPrompt() const { return FTextPrompt; }
    void SetTextPrompt(const Sys::string& Value) { Set(FTextPrompt, Value, TMessageId::MMPromptTextChanged); }

    TCaret& Caret() { return FCaret; }
    TBrush& SelectionFill() { return FSelectionFill; }
    // A change sends MMTextSettingsChanged.
    TTextSettings& TextSettings() { return FTextSettings; }
    // Whether the text is being typed (between the first key and Change).
    bool Typing() const { return FTyping; }
    void SetTyping(bool Value) { FTyping = Value; }

    // Ends an editing step: OnChange when the text changed since the last Change.
    void Change();
    // The text was typed: OnTyping.
    void DoTyping();
    // The text changed while it is being edited: OnChangeTracking.
    void DoChangeTracking();

    std::function<void(TEdit& Sender)> OnChange;
    std::function<void(TEdit& Sender)> OnChangeTracking;
    std::function<void(TEdit& Sender)> OnTyping;

private:
    template <typename T> void Set(T& Field, const T& Value, TMessageId Message) {
        if (Field == Value) return;
        Field = Value;
        SendMessage(Message, MessageValue(Value));
    }
    static TMessageValue MessageValue(bool Value) { return Value; }
    static TMessageValue MessageValue(int32_t Value) { return Value; }
    static TMessageValue MessageValue(const Sys::string& Value) { return Value; }
    template <typename E> static TMessageValue MessageValue(E Value) { return int32_t(Value); }
    TEdit& Edit() const;

    Sys::string FText;
    int32_t FSelStart = 0;
    int32_t FSelLength = 0;
    int32_t FCaretPosition = 0;
    bool FReadOnly = false;
    bool FPassword = false;
    bool FInputSupport = true;
    bool FKillFocusByReturn = false;
    bool FCheckSpelling = false;
    int32_t FMaxLength = 0;
    TImeMode FImeMode = TImeMode::imDontCare;
    TEditCharCase FCharCase = TEditCharCase::ecNormal;
    Sys::string FFilterChar;
    Sys::string FTextPrompt;
    TCaret FCaret;
    TBrush FSelectionFill{0x803399FF};
    TTextSettings FTextSettings;
    bool FTyping = false;
    bool FChanged = false;
};

// Holds an edit's model, so that the model is made before the control it belongs to.
class TEditModelHolder {
protected:
    explicit TEditModelHolder(std::unique_ptr<TCustomEditModel> Model) : FEditModel(std::move(Model)) {}
    std::unique_ptr<TCustomEditModel> FEditModel;
};

class TEdit : private TEditModelHolder, public TPresentedControl {
public:
    TEdit();
    ~TEdit() override;

    TCustomEditModel& Model() { return *FEditModel; }
    std::string PresentationClassName() const override { return "TEdit"; }
    void BuildDefaultStyle(TControl& Presentation) const override;

    const Sys::string& Text() const { return FEditModel->Text(); }
    void SetText(const Sys::string& Value) { FEditModel->SetText(Value); }
    int32_t SelStart() const { return FEditModel->SelStart(); }
    int32_t SelLength() const { return FEditModel->SelLength(); }
    int32_t CaretPosition() const { return FEditModel->CaretPosition(); }
    void SetCaretPosition(int32_t Value) { FEditModel->SetCaretPosition(Value); }
    TTextSettings& TextSettings() { return FEditModel->TextSettings(); }
    TFont* Font() const override { return &FEditModel->TextSettings().Font(); }
    TCaret* Caret() override { return &FEditModel->Caret(); }
    // The text index under a point of the edit, as the presentation finds it; −1 without one.
    int32_t GetCaretPositionByPoint(TPointF P);

protected:
    using TModelFactory = std::unique_ptr<TCustomEditModel> (*)(TPresentedControl& Owner);
    // For an edit with a model of its own kind: the derived control loads its presentation, once its
    // class name is its own.
    explicit TEdit(TModelFactory MakeModel);
};

// A button in an edit's button layouts, drawn by its style ("cleareditbutton" …).
class TEditButton : public TCustomButton {
public:
    TEditButton() { SetSize(20, 20); }
    std::string ClassName() const override { return "TEditButton"; }

protected:
    std::string DefaultStyleLookupName() const override { return "editbuttonstyle"; }
};

} // namespace FMX
