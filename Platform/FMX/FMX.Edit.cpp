/*
 * Keeps an edit's text, selection, caret and flags in a model that sends a message for each
 * change, and builds the control and its default style. Setters drop unchanged values, so repeated
 * sets send no second message. The model also raises the change, typing and change-tracking
 * events. TEdit gets its model from a factory before the control base is built, and only the
 * public constructor loads a presentation.
 */
#include "FMX.Edit.h"

#include "FMX.Objects.h"

#include <algorithm>

namespace FMX {

TCustomEditModel::TCustomEditModel(TPresentedControl& Owner) : TDataModel(Owner) {
    // A change to any text setting reaches the presentation as a message, like the model's own
    // setters do.
    FTextSettings.OnChanged = [this](TTextSettings&) { SendMessage(TMessageId::MMTextSettingsChanged); };
}

TEdit& TCustomEditModel::Edit() const {
    return static_cast<TEdit&>(Owner());
}

void TCustomEditModel::SetText(const Sys::string& Value) {
    // An equal value returns here, so no messages are sent and FChanged is left as it was.
    if (Value == FText) return;
    FText = Value;
    FChanged = true;
    // Listeners get MMTextChanging before MMTextChanged, both with the new text.
    SendMessage(TMessageId::MMTextChanging, FText);
    SendMessage(TMessageId::MMTextChanged, FText);
}

void TCustomEditModel::SetSelStart(int32_t Value) {
    // Clamped into the text: with "abc", SetSelStart(7) stores 3 and SetSelStart(-2) stores 0.
    Value = std::clamp(Value, 0, int32_t(FText.size()));
    if (Value == FSelStart) return;
    FSelStart = Value;
    SendMessage(TMessageId::MMSelStartChanged, Value);
}

void TCustomEditModel::SetSelLength(int32_t Value) {
    // Not clamped: a negative length marks a backward selection, and SelectedText clips it.
    if (Value == FSelLength) return;
    FSelLength = Value;
    SendMessage(TMessageId::MMSelLengthChanged, Value);
}

Sys::string TCustomEditModel::SelectedText() const {
    const int32_t size = int32_t(FText.size());
    // Start 4 and length -3 in "abcdef" give from 1 and to 4, so "bcd"; in "abc", to is clipped to
    // 3, giving "bc".
    const int32_t from = std::clamp(std::min(FSelStart, FSelStart + FSelLength), 0, size);
    const int32_t to = std::clamp(std::max(FSelStart, FSelStart + FSelLength), 0, size);
    return FText.substr(size_t(from), size_t(to - from));
}

void TCustomEditModel::SetCaretPosition(int32_t Value) {
    FCaretPosition = std::clamp(Value, 0, int32_t(FText.size()));
    // Sent even when the clamped position is unchanged.
    SendMessage(TMessageId::MMCaretPositionChanged, FCaretPosition);
}

void TCustomEditModel::Change() {
    FTyping = false;
    // OnChange fires once for any number of text changes since the last Change.
    if (!FChanged) return;
    FChanged = false;
    if (OnChange) OnChange(Edit());
}

void TCustomEditModel::DoTyping() {
    FTyping = true;
    if (OnTyping) OnTyping(Edit());
}

void TCustomEditModel::DoChangeTracking() {
    if (OnChangeTracking) OnChangeTracking(Edit());
}

// TEditModelHolder is the first base, so FEditModel exists when TPresentedControl is given it.
TEdit::TEdit(TModelFactory MakeModel) : TEditModelHolder(MakeModel(*this)), TPresentedControl(*FEditModel) {
    SetSize(100, 22);
}

// Only this constructor loads the presentation.
TEdit::TEdit() : TEdit([](TPresentedControl& Owner) { return std::make_unique<TCustomEditModel>(Owner); }) {
    LoadPresentation();
}

TEdit::~TEdit() {
    UnloadPresentation();
}

int32_t TEdit::GetCaretPositionByPoint(TPointF P) {
    const TMessageValue result = FEditModel->SendMessage(TMessageId::MMGetCaretPositionByPoint, P);
    // Gives -1 when the presentation's answer holds no int32_t.
    return std::holds_alternative<int32_t>(result) ? std::get<int32_t>(result) : -1;
}

void TEdit::BuildDefaultStyle(TControl& Presentation) const {
    // One line high, as wide as it is placed.
    if (auto* styled = dynamic_cast<TStyledControl*>(&Presentation))
        styled->SetAdjustSize(TAdjustType::FixedHeight, {0, 22});
    AddTextStyleBackground(Presentation);

    // The "content" layout fills the edit inside its margins and holds the "prompt" text.
    auto content = std::make_unique<TLayout>();
    content->SetStyleName("content");
    content->SetAlign(TAlignLayout::Client);
    content->SetMargins({3, 2, 3, 2});
    content->SetPadding({1, 0, 1, 0});
    content->SetHitTest(false);
    auto prompt = std::make_unique<TText>();
    prompt->SetStyleName("prompt");
    prompt->SetAlign(TAlignLayout::Client);
    prompt->TextSettings().SetFontColor(0xFF8C8C8C);
    content->AddObject(std::move(prompt));
    Presentation.AddObject(std::move(content));

    // Two empty layouts for buttons, added after the content.
    for (const char* name : {"leftbuttons", "buttons"}) {
        auto buttons = std::make_unique<TLayout>();
        buttons->SetStyleName(name);
        buttons->SetHitTest(false);
        Presentation.AddObject(std::move(buttons));
    }
    AddTextStyleObjects(Presentation, {{"selectionfg", TAlphaColors::White}});
}

} // namespace FMX
