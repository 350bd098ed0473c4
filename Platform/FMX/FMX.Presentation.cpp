/*
 * Carries a model's messages to its presentation and runs the presentation's lifecycle.
 * LoadPresentation looks up the class by name, falling back on the styled one. It adds the
 * presentation as the control's child, points the model at it, loads its style and sends PMInit.
 * UnloadPresentation undoes these steps in reverse, detaching the model first. The class registry
 * is a process-wide map behind a function-local static.
 */
#include "FMX.Presentation.h"

#include "System.SysUtils.h"

namespace FMX {

namespace {

constexpr const char* UnitName = "FMX.Presentation";

std::map<std::string, TPresentationClass>& Classes() {
    static std::map<std::string, TPresentationClass> classes;
    return classes;
}

} // namespace

TMessageValue TDataModel::SendMessage(TMessageId Id, TMessageValue Value) {
    // With no receiver, the message is not built and an empty value comes back.
    if (!FReceiver) return {};
    TMessage message{Id, std::move(Value), {}};
    FReceiver->DispatchMessage(message);
    return message.Result;
}

TStyledPresentation::TStyledPresentation(TDataModel& Model, TPresentedControl& Control)
    : FModel(Model), FControl(Control) {
    SetAlign(TAlignLayout::Contents);
}

void TStyledPresentation::LoadStyle() {
    // Unloading first keeps a second load from adding a second set of parts.
    UnloadStyle();
    // Style parts are taken to be the children that BuildDefaultStyle adds after this count, so
    // earlier children are never removed as parts.
    const size_t before = Controls().size();
    FControl.BuildDefaultStyle(*this);
    for (size_t i = before; i < Controls().size(); ++i) FStyleParts.push_back(Controls()[i].get());
    DoRealign();
    ApplyStyle();
}

void TStyledPresentation::UnloadStyle() {
    if (FStyleParts.empty()) return;
    // FreeStyle runs while the parts still exist, so the presentation lets go of them before they
    // are removed.
    FreeStyle();
    for (TControl* part : FStyleParts) RemoveObject(*part);
    FStyleParts.clear();
}

void TStyledPresentation::SetStyleData(const std::string& Name, const Sys::TValue& Value) {
    const size_t dot = Name.rfind('.');
    // Only names ending in ".Visible" act, split at the last dot: "a.b.Visible" looks up part
    // "a.b". Any other name is ignored.
    if (dot == std::string::npos || Name.substr(dot + 1) != "Visible") return;
    if (TControl* part = FindStyleResource(Name.substr(0, dot))) part->SetVisible(Value.AsBoolean());
}

std::string TPresentationProxyFactory::PresentationName(const std::string& ControlClassName,
                                                        TControlType ControlType) {
    // One leading 'T' is stripped: "TEdit" with Styled gives "Edit-style", and "Edit" stays
    // "Edit".
    const std::string name = !ControlClassName.empty() && ControlClassName[0] == 'T'
                                 ? ControlClassName.substr(1)
                                 : ControlClassName;
    return name + (ControlType == TControlType::Styled ? "-style" : "-platform");
}

void TPresentationProxyFactory::Register(const std::string& PresentationName,
                                         const TPresentationClass& Class) {
    ZARVEL_ASSERT(Class.Create != nullptr);
    // Registering an existing name overwrites it, which is what Replace relies on.
    Classes()[PresentationName] = Class;
}

void TPresentationProxyFactory::Unregister(const std::string& PresentationName) {
    Classes().erase(PresentationName);
}

const TPresentationClass* TPresentationProxyFactory::Find(const std::string& PresentationName) {
    const auto found = Classes().find(PresentationName);
    // The pointer stays valid until that name is unregistered or the registry is cleared.
    return found == Classes().end() ? nullptr : &found->second;
}

void TPresentationProxyFactory::UnInitialize() {
    Classes().clear();
}

TPresentedControl::TPresentedControl(TDataModel& Model) : FModel(Model) {
    SetCanFocus(true);
}

TPresentedControl::~TPresentedControl() {
    // The presentation reads the model, which the derived control owns and frees first.
    UnloadPresentation();
}

void TPresentedControl::LoadPresentation() {
    if (FPresentation) return;
    const std::string name = PresentationClassName();
    const TPresentationClass* found =
        TPresentationProxyFactory::Find(TPresentationProxyFactory::PresentationName(name, FControlType));
    // When, for example, "Edit-platform" is not registered, "Edit-style" is tried instead.
    if (!found)
        found = TPresentationProxyFactory::Find(
            TPresentationProxyFactory::PresentationName(name, TControlType::Styled));
    if (!found) return;
    std::unique_ptr<TStyledPresentation> presentation = found->Create(FModel, *this);
    FPresentation = AddObject(std::move(presentation));
    // Sizing the presentation before loading the style lets DoRealign fit the filling parts to the
    // control's box.
    FPresentation->SetBounds(LocalRect());
    FModel.SetReceiver(FPresentation);
    FPresentation->LoadStyle();
    FModel.SendMessage(TMessageId::PMInit);
}

void TPresentedControl::UnloadPresentation() {
    if (!FPresentation) return;
    // The model is detached first, so messages sent during teardown reach nothing.
    FModel.SetReceiver(nullptr);
    FPresentation->UnloadStyle();
    TStyledPresentation* presentation = FPresentation;
    // Cleared before removal, so forwarding calls made meanwhile do nothing.
    FPresentation = nullptr;
    RemoveObject(*presentation);
}

void TPresentedControl::KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
    if (FPresentation) FPresentation->KeyDown(Key, KeyChar, Shift);
}

void TPresentedControl::KeyUp(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
    if (FPresentation) FPresentation->KeyUp(Key, KeyChar, Shift);
}

bool TPresentedControl::ShowContextMenu(TPointF ScreenPosition) {
    // Without a presentation, no menu is shown and false is returned.
    return FPresentation && FPresentation->ShowContextMenu(ScreenPosition);
}

void TPresentedControl::DoEnter() {
    if (FPresentation) FPresentation->DoEnter();
}

void TPresentedControl::DoExit() {
    if (FPresentation) FPresentation->DoExit();
}

} // namespace FMX
