// Presented controls: a control that keeps its data in a model and lets a presentation, found by
// the control's class and control type in the presentation factory, draw it and take its input. The
// model tells the presentation about every change with a message of a fixed identifier and a typed
// value, as a direct call; a message may carry a result back.
#pragma once

#include "FMX.Controls.h"
#include "System.Rtti.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace FMX {

// The messages between a model and its presentation, with the numbers they have always had.
enum class TMessageId : uint32_t {
    // From the presented control.
    PMInit = 0x0401,
    PMDoBeforeExit = 0x043C,
    PMGetTextContentRect = 0x1002,
    PMDropDown = 0x1004,
    PMCloseDropDown = 0x1005,
    // From an edit's model.
    MMSelStartChanged = 0x1701,
    MMSelLengthChanged = 0x1702,
    MMReadOnlyChanged = 0x1703,
    MMMaxLengthChanged = 0x1704,
    MMPasswordChanged = 0x1705,
    MMImeModeChanged = 0x1706,
    MMKillFocusByReturnChanged = 0x1707,
    MMCheckSpellingChanged = 0x170A,
    MMPromptTextChanged = 0x170B,
    MMCaretPositionChanged = 0x170F,
    MMTextSettingsChanged = 0x1712,
    MMTextChanged = 0x1713,
    MMEditButtonsChanged = 0x1715,
    MMTextChanging = 0x1716,
    MMCharCaseChanged = 0x1717,
    MMFilterCharChanged = 0x1718,
    MMGetCaretPositionByPoint = 0x1719,
    // From a combo edit's model.
    MMItemHeightChanged = 0x171B,
    MMItemWidthChanged = 0x171C,
    MMItemsChanged = 0x171D,
    MMItemIndexChanged = 0x171E,
};

// A line of a memo's model was put in, replaced or taken out; Text is a replaced line's new text (the
// others are read from the model); an exchange names the second line in Other.
struct TLineMessage {
    int32_t Index = 0;
    Sys::string Text;
    int32_t Other = -1;
};

// An undoable change of a memo's text, at a flat offset.
struct TFragmentInserted {
    int32_t StartPos = 0;
    int32_t Length = 0;
    bool PairedWithPrev = false;
    bool Typed = false;
};
struct TFragmentDeleted {
    int32_t StartPos = 0;
    Sys::string Fragment;
    bool Selected = false;
    bool CaretMoved = false;
};

using TMessageValue = std::variant<std::monostate, bool, int32_t, Sys::string, TPointF, TRectF,
                                   TCaretPosition, TLineMessage, TFragmentInserted, TFragmentDeleted>;

struct TMessage {
    TMessageId Id;
    TMessageValue Value;
    // What the receiver answers, for the messages that ask.
    TMessageValue Result;
};

class TPresentedControl;
class TStyledPresentation;

// The data of a presented control. It sends its presentation a message after every change.
class TDataModel {
public:
    explicit TDataModel(TPresentedControl& Owner) : FOwner(Owner) {}
    virtual ~TDataModel() = default;
    TDataModel(const TDataModel&) = delete;
    TDataModel& operator=(const TDataModel&) = delete;

    TPresentedControl& Owner() const { return FOwner; }
    // The presentation's answer; empty when there is no presentation or it does not answer.
    TMessageValue SendMessage(TMessageId Id, TMessageValue Value = {});
    void SetReceiver(TStyledPresentation* Receiver) { FReceiver = Receiver; }

private:
    TPresentedControl& FOwner;
    TStyledPresentation* FReceiver = nullptr;
};

// A presentation that draws its control through a style: parts made by the control's default
// style, found by their style names.
class TStyledPresentation : public TStyledControl {
public:
    TStyledPresentation(TDataModel& Model, TPresentedControl& Control);

    TDataModel& Model() const { return FModel; }
    TPresentedControl& PresentedControl() const { return FControl; }

    // A message of the model or of the control.
    virtual void DispatchMessage(TMessage&) {}
    // Builds the style's parts from the control's default style and lets ApplyStyle take them.
    void LoadStyle();
    // Drops the style's parts, after FreeStyle has forgotten them.
    void UnloadStyle();
    // Sets a value on a style part: "prompt.Visible" shows or hides the part named "prompt".
    void SetStyleData(const std::string& Name, const Sys::TValue& Value);
    // Whether a form is being loaded or designed; never, on this platform.
    bool IsLoading() const { return false; }
    bool IsDesigning() const { return false; }

protected:
    // ApplyStyle and FreeStyle are the styled control's: a presentation takes and forgets its parts there.
    // The style's parts that fill the presentation follow its size.
    void DoRealign() override { AlignFillingChildren(); }

private:
    TDataModel& FModel;
    TPresentedControl& FControl;
    std::vector<TControl*> FStyleParts;
};

// How a control is presented: by a style, or by the platform's native control.
enum class TControlType : uint8_t { Styled, Platform };

struct TPresentationClass {
    std::string ClassName;
    std::function<std::unique_ptr<TStyledPresentation>(TDataModel&, TPresentedControl&)> Create;

    // The class of presentation T, made by its (model, control) constructor.
    template <class T> static TPresentationClass Of(std::string Name) {
        return {std::move(Name),
                [](TDataModel& Model, TPresentedControl& Control) -> std::unique_ptr<TStyledPresentation> {
                    return std::make_unique<T>(Model, Control);
                }};
    }
};

// The presentation classes by presentation name. Process-wide, not locked: used while the UI is
// set up.
class TPresentationProxyFactory {
public:
    // "Edit-style" for TEdit presented by a style, "Edit-platform" natively.
    static std::string PresentationName(const std::string& ControlClassName, TControlType ControlType);

    static void Register(const std::string& PresentationName, const TPresentationClass& Class);
    static void Register(const std::string& ControlClassName, TControlType ControlType,
                         const TPresentationClass& Class) {
        Register(PresentationName(ControlClassName, ControlType), Class);
    }
    // Puts Class in place of what is registered under the name (or registers it).
    static void Replace(const std::string& ControlClassName, TControlType ControlType,
                        const TPresentationClass& Class) {
        Register(ControlClassName, ControlType, Class);
    }
    static void Unregister(const std::string& PresentationName);
    static const TPresentationClass* Find(const std::string& PresentationName);
    static void UnInitialize();
};

// A control that a presentation draws. The presentation is its child, over its whole box; key
// events, focus changes and the caret pass through to it.
class TPresentedControl : public TStyledControl {
public:
    ~TPresentedControl() override;

    // The class name the factory knows the control by ("TEdit").
    virtual std::string PresentationClassName() const = 0;
    TControlType ControlType() const { return FControlType; }
    // A new type takes effect with the next LoadPresentation.
    void SetControlType(TControlType Value) { FControlType = Value; }
    TStyledPresentation* Presentation() const { return FPresentation; }
    // Makes the presentation the factory has for the control's class and type (or its styled one),
    // lets it load its style and sends it PMInit. Nothing when one is there or none is registered.
    void LoadPresentation();
    // Drops the presentation.
    void UnloadPresentation();

    // The parts of the control's default style, added to Presentation.
    virtual void BuildDefaultStyle(TControl& Presentation) const = 0;

    void KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) override;
    void KeyUp(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) override;
    bool ShowContextMenu(TPointF ScreenPosition) override;
    void DoEnter() override;
    void DoExit() override;

protected:
    explicit TPresentedControl(TDataModel& Model);
    // The presentation covers the control.
    void DoRealign() override { AlignFillingChildren(); }

private:
    TDataModel& FModel;
    TControlType FControlType = TControlType::Styled;
    TStyledPresentation* FPresentation = nullptr;
};

} // namespace FMX
