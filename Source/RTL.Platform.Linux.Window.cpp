/*
 * Puts one object in place of the platform's window service and of its application service. Nearly
 * every call is forwarded to the services it replaced, except three. CreateWindow hooks WindowProc
 * into each new window. HandleMessage polls SDL itself and records the key-down it dispatches.
 * Terminate makes every later HandleMessage queue a quit event. WindowProc joins an SDL key-down
 * with the text-input event SDL queues behind it, so a form gets one KeyDown with key code,
 * character and shift state shaped by CombineKey; text with no key-down is typed directly.
 * HandleMessage and KeyDown share the remembered key-down and its flag. Initialize needs the
 * platform's services already registered, and Finalize puts them back.
 */
#include "RTL.Platform.Linux.h"

#include "FMX.Platform.Linux.h"
#include "System.Character.h"
#include "System.SysUtils.h"

#include <SDL.h>

namespace Zarvel {

namespace {

constexpr const char* UnitName = "RTL.Platform.Linux";

using FMX::TShiftStateItem;

// One procedure stands before all the windows: every window the platform makes starts with its own.
constinit FMX::TWindowProcedure PreviousWindowProc = nullptr;
// The key-down HandleMessage passed on last, while no other event has followed it.
constinit bool LastKeyDownPassed = false;
// A copy of the key-down event; it means something only while LastKeyDownPassed is true.
constinit SDL_KeyboardEvent LastKeyDown{};

bool SameKeyDown(const SDL_KeyboardEvent& A, const SDL_KeyboardEvent& B) {
    // Two key-downs are the same event when window, timestamp, repeat flag and key symbol all
    // match; the fields are compared one by one, so padding bytes in the struct play no part.
    return A.windowID == B.windowID && A.timestamp == B.timestamp && A.repeat == B.repeat &&
           A.keysym.scancode == B.keysym.scancode && A.keysym.sym == B.keysym.sym &&
           A.keysym.mod == B.keysym.mod;
}

void CallPrevious(const SDL_Event& Event) {
    // Until CreateWindow has recorded a procedure, an event passed on here goes nowhere.
    if (PreviousWindowProc) PreviousWindowProc(Event);
}

// The text-input event SDL queues right behind a key-down for the text the key typed: taken when it
// heads the queue and belongs to that window.
bool TakeText(uint32_t Window, SDL_Event& Text) {
    // Peeking over the full type range shows the head of the queue without removing it, so an
    // event of another kind stays queued for the loop.
    if (SDL_PeepEvents(&Text, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return false;
    if (Text.type != SDL_TEXTINPUT || Text.text.windowID != Window) return false;
    // The second call removes only a text-input event, which is the one just peeked at the head.
    return SDL_PeepEvents(&Text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1;
}

// X reports AltGr as the right Alt key: a right Alt under which the key typed something other than
// its own character was AltGr, which holds Ctrl too.
bool TypedWithAltGr(const SDL_Keysym& Key, char16_t Typed) {
    // Only right Alt on its own counts; with left Alt also held, the state is ordinary Alt.
    if (!(Key.mod & KMOD_RALT) || (Key.mod & KMOD_LALT)) return false;
    const char16_t own = char16_t(Key.sym);
    // An upper-case letter typed from its own letter key is Shift, not AltGr: a 'q' key that typed
    // 'Q' gives false, and a 'q' key that typed '@' gives true.
    return Typed != own && !(own >= u'a' && own <= u'z' && Typed == own - u'a' + u'A');
}

void KeyDown(FMX::TCommonCustomForm& Form, const SDL_KeyboardEvent& Key) {
    // The loop's key-down has its text queued already; one that came another way has SDL read the
    // system's events first, as the loop would have.
    const bool passed = LastKeyDownPassed && SameKeyDown(Key, LastKeyDown);
    // Cleared at once, so a later key-down that arrives some other way is not taken for the one
    // the loop passed on.
    LastKeyDownPassed = false;
    if (!passed) SDL_PumpEvents();

    // 0 when the key has no virtual key code; such a key with no text reaches the form not at all.
    uint16_t key = FMX::KeyCodeToVirtualKey(Key.keysym.sym, Key.keysym.scancode);
    FMX::TShiftState shift = FMX::KeyModifiersToShiftState(Key.keysym.mod);
    char16_t character = 0;
    SDL_Event text;
    // No text behind the key, as with an arrow or function key: the form gets the key code with
    // character 0.
    if (!TakeText(Key.windowID, text)) {
        if (key != 0) Form.KeyDown(key, character, shift);
        return;
    }
    SDL_Event second;
    // A second text event is taken off the queue and not used, so it never reaches TextInput as
    // text with no key-down.
    TakeText(Key.windowID, second);
    const Sys::string typed = Sys::Utf8ToString(text.text.text);
    // Text that decodes to nothing reaches the form in no form at all.
    if (typed.empty()) return;
    // Only the first UTF-16 unit becomes the key's character; the whole UTF-8 text is still what
    // TypeText gets below.
    character = typed[0];
    // Adding Ctrl lets CombineKey treat AltGr like Alt+Ctrl. If right Alt gave ssAlt, then right
    // Alt with 'q' typing '@' becomes {Alt, Ctrl}. CombineKey then strips both and zeroes the key,
    // so '@' is typed.
    if (TypedWithAltGr(Key.keysym, character)) shift.Include(TShiftStateItem::ssCtrl);
    TRTLLinuxFMXWindowService::CombineKey(key, character, shift);
    // A zero key code after CombineKey means a plain typed character, so the form gets the whole
    // text rather than one KeyDown.
    if (key == 0)
        FMX::TypeText(Form, text.text.text, shift);
    else
        Form.KeyDown(key, character, shift);
}

// Text typed with no key-down before it.
void TextInput(FMX::TCommonCustomForm& Form, const SDL_TextInputEvent& Text) {
    const Sys::string typed = Sys::Utf8ToString(Text.text);
    if (typed.empty()) return;
    uint16_t key = 0;
    char16_t character = typed[0];
    // A text-input event carries no modifiers, so SDL's current modifier state stands in for them.
    FMX::TShiftState shift = FMX::KeyModifiersToShiftState(uint16_t(SDL_GetModState()));
    // The key code is 0 and stays 0 here. The call can only strip Alt and Ctrl together from the
    // shift state when the first unit is printable.
    TRTLLinuxFMXWindowService::CombineKey(key, character, shift);
    // The whole text is typed, not just the first unit held in character.
    FMX::TypeText(Form, Text.text, shift);
}

} // namespace

void TRTLLinuxFMXWindowService::CombineKey(uint16_t& Key, char16_t& KeyChar, FMX::TShiftState& Shift) {
    const auto held = [&](TShiftStateItem Item) { return Shift.Contains(Item); };
    // Characters below 32 (control characters such as 13 for Enter) skip straight to the last step
    // and keep only a key code when there is one.
    if (KeyChar >= 32) {
        if (held(TShiftStateItem::ssAlt) && held(TShiftStateItem::ssCtrl)) {
            Shift.Exclude(TShiftStateItem::ssAlt);
            Shift.Exclude(TShiftStateItem::ssCtrl);
        }
        if (!held(TShiftStateItem::ssAlt) && !held(TShiftStateItem::ssCtrl) &&
            !held(TShiftStateItem::ssCommand)) {
            Key = 0;
            return;
        }
    }
    // With Ctrl and 'c' (99), Ctrl stops the zeroing above, so the key code stays and the
    // character becomes 0. The same 'c' with no modifiers returned earlier with key 0 and the
    // character kept.
    if (Key != 0) KeyChar = 0;
}

void TRTLLinuxFMXWindowService::WindowProc(const SDL_Event& Event) {
    const FMX::TWindowID window = FMX::EventWindowID(Event);
    FMX::TCommonCustomForm* form = FMX::FindWindow(window);
    // An event whose window maps to no form is left wholly to the previous procedure.
    if (!form) {
        CallPrevious(Event);
        return;
    }
    ZARVEL_ASSERT_MSG(FMX::FormToWindowID(*form) == window,
                      u"Window handle is different than the one which FMX created.");
    // Only key-down and text-input events are handled here; every other kind reaches the form
    // through the previous procedure.
    switch (Event.type) {
    case SDL_KEYDOWN: KeyDown(*form, Event.key); break;
    case SDL_TEXTINPUT: TextInput(*form, Event.text); break;
    default: CallPrevious(Event);
    }
}

// ---- Start and end

void TRTLLinuxFMXWindowService::Initialize() {
    FMX::TPlatformServices* services = FMX::TPlatformServices::Current();
    std::shared_ptr<FMX::IFMXWindowService> windows;
    std::shared_ptr<FMX::IFMXApplicationService> application;
    // SupportsPlatformService fills the shared pointers. Both services must exist, or nothing is
    // replaced and the platform's own stay in force.
    if (!services || !services->SupportsPlatformService(windows) ||
        !services->SupportsPlatformService(application))
        return;
    const auto service = std::make_shared<TRTLLinuxFMXWindowService>(windows, application);
    // Each GUID's entry is removed before it is added again, so the new object takes its place;
    // the same object stands under both GUIDs, so Terminate and HandleMessage share
    // FIsPostQuitMessage.
    services->RemovePlatformService(FMX::IFMXWindowService::GUID);
    services->AddPlatformService(FMX::IFMXWindowService::GUID,
                                 std::static_pointer_cast<FMX::IFMXWindowService>(service));
    services->RemovePlatformService(FMX::IFMXApplicationService::GUID);
    services->AddPlatformService(FMX::IFMXApplicationService::GUID,
                                 std::static_pointer_cast<FMX::IFMXApplicationService>(service));
}

void TRTLLinuxFMXWindowService::Finalize() {
    // The cast is null when the registered window service is not this class, as after an
    // Initialize that returned early; then nothing is restored.
    const auto service = std::dynamic_pointer_cast<TRTLLinuxFMXWindowService>(
        FMX::TPlatformServices::CurrentService<FMX::IFMXWindowService>());
    if (!service) return;
    // Put back, so that what the platform does at its own unload still finds services that work.
    FMX::TPlatformServices& services = *FMX::TPlatformServices::Current();
    services.AddPlatformService(FMX::IFMXWindowService::GUID, service->FWindowService);
    services.AddPlatformService(FMX::IFMXApplicationService::GUID, service->FApplicationService);
}

TRTLLinuxFMXWindowService::TRTLLinuxFMXWindowService(
    std::shared_ptr<FMX::IFMXWindowService> WindowService,
    std::shared_ptr<FMX::IFMXApplicationService> ApplicationService)
    : FWindowService(std::move(WindowService)), FApplicationService(std::move(ApplicationService)) {}

// ---- The three operations of its own

FMX::TWindowHandle* TRTLLinuxFMXWindowService::CreateWindow(FMX::TCommonCustomForm& Form) {
    FMX::TWindowHandle* handle = FWindowService->CreateWindow(Form);
    // WindowHandleToPlatform gives null for a handle that is not a Linux window; the handle is
    // still returned untouched.
    if (FMX::TLinuxWindowHandle* window = FMX::WindowHandleToPlatform(handle)) {
        const FMX::TWindowProcedure previous = window->SetProcedure(WindowProc);
        // A single previous procedure serves every window. A window whose procedure was already
        // WindowProc is not recorded, since recording it would make CallPrevious call WindowProc
        // again without end.
        if (previous != WindowProc) PreviousWindowProc = previous;
    }
    return handle;
}

bool TRTLLinuxFMXWindowService::HandleMessage() {
    SDL_Event event;
    // false with an empty queue, telling the loop there was nothing to handle.
    if (!SDL_PollEvent(&event)) return false;
    // The quit request is consumed here and never dispatched to a window.
    if (event.type == SDL_QUIT) {
        FMX::Application.Terminated = true;
        return true;
    }
    // Set before dispatch, so KeyDown, reached through DispatchEvent and WindowProc, can tell that
    // this key-down came from the loop; any other event clears the flag.
    LastKeyDownPassed = event.type == SDL_KEYDOWN;
    if (LastKeyDownPassed) LastKeyDown = event.key;
    FMX::DispatchEvent(event);
    // Once Terminate has run, each handled message queues a quit, so the next HandleMessage marks
    // the application terminated.
    if (FIsPostQuitMessage) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    return true;
}

void TRTLLinuxFMXWindowService::Terminate() {
    // Set before forwarding, so messages handled while the replaced service terminates already
    // queue the quit.
    FIsPostQuitMessage = true;
    FApplicationService->Terminate();
}

// ---- Forwarded

FMX::TCommonCustomForm* TRTLLinuxFMXWindowService::FindForm(const FMX::TWindowHandle* Handle) {
    // From here on each call goes straight to the replaced window service.
    return FWindowService->FindForm(Handle);
}
void TRTLLinuxFMXWindowService::DestroyWindow(FMX::TCommonCustomForm& Form) {
    FWindowService->DestroyWindow(Form);
}
void TRTLLinuxFMXWindowService::ReleaseWindow(FMX::TCommonCustomForm& Form) {
    FWindowService->ReleaseWindow(Form);
}
void TRTLLinuxFMXWindowService::SetWindowState(FMX::TCommonCustomForm& Form, FMX::TWindowState State) {
    FWindowService->SetWindowState(Form, State);
}
void TRTLLinuxFMXWindowService::ShowWindow(FMX::TCommonCustomForm& Form) {
    FWindowService->ShowWindow(Form);
}
void TRTLLinuxFMXWindowService::HideWindow(FMX::TCommonCustomForm& Form) {
    FWindowService->HideWindow(Form);
}
FMX::TModalResult TRTLLinuxFMXWindowService::ShowWindowModal(FMX::TCommonCustomForm& Form) {
    return FWindowService->ShowWindowModal(Form);
}
void TRTLLinuxFMXWindowService::InvalidateWindowRect(FMX::TCommonCustomForm& Form, const FMX::TRectF& Rect) {
    FWindowService->InvalidateWindowRect(Form, Rect);
}
void TRTLLinuxFMXWindowService::InvalidateImmediately(FMX::TCommonCustomForm& Form) {
    FWindowService->InvalidateImmediately(Form);
}
void TRTLLinuxFMXWindowService::SetWindowRect(FMX::TCommonCustomForm& Form, const FMX::TRectF& Rect) {
    FWindowService->SetWindowRect(Form, Rect);
}
FMX::TRectF TRTLLinuxFMXWindowService::GetWindowRect(const FMX::TCommonCustomForm& Form) {
    return FWindowService->GetWindowRect(Form);
}
FMX::TSizeF TRTLLinuxFMXWindowService::GetClientSize(const FMX::TCommonCustomForm& Form) {
    return FWindowService->GetClientSize(Form);
}
void TRTLLinuxFMXWindowService::SetClientSize(FMX::TCommonCustomForm& Form, const FMX::TSizeF& Size) {
    FWindowService->SetClientSize(Form, Size);
}
void TRTLLinuxFMXWindowService::SetWindowCaption(FMX::TCommonCustomForm& Form, const Sys::string& Caption) {
    FWindowService->SetWindowCaption(Form, Caption);
}
void TRTLLinuxFMXWindowService::SetCapture(FMX::TCommonCustomForm& Form) {
    FWindowService->SetCapture(Form);
}
void TRTLLinuxFMXWindowService::ReleaseCapture(FMX::TCommonCustomForm& Form) {
    FWindowService->ReleaseCapture(Form);
}
FMX::TPointF TRTLLinuxFMXWindowService::ClientToScreen(const FMX::TCommonCustomForm& Form,
                                                       const FMX::TPointF& Point) {
    return FWindowService->ClientToScreen(Form, Point);
}
FMX::TPointF TRTLLinuxFMXWindowService::ScreenToClient(const FMX::TCommonCustomForm& Form,
                                                       const FMX::TPointF& Point) {
    return FWindowService->ScreenToClient(Form, Point);
}
void TRTLLinuxFMXWindowService::BringToFront(FMX::TCommonCustomForm& Form) {
    FWindowService->BringToFront(Form);
}
void TRTLLinuxFMXWindowService::SendToBack(FMX::TCommonCustomForm& Form) {
    FWindowService->SendToBack(Form);
}
void TRTLLinuxFMXWindowService::Activate(FMX::TCommonCustomForm& Form) {
    FWindowService->Activate(Form);
}
float TRTLLinuxFMXWindowService::GetWindowScale(const FMX::TCommonCustomForm& Form) {
    return FWindowService->GetWindowScale(Form);
}
bool TRTLLinuxFMXWindowService::CanShowModal() {
    return FWindowService->CanShowModal();
}

void TRTLLinuxFMXWindowService::Run() {
    // These go straight to the replaced application service.
    FApplicationService->Run();
}
void TRTLLinuxFMXWindowService::WaitMessage() {
    FApplicationService->WaitMessage();
}
Sys::string TRTLLinuxFMXWindowService::GetDefaultTitle() {
    return FApplicationService->GetDefaultTitle();
}
Sys::string TRTLLinuxFMXWindowService::GetTitle() {
    return FApplicationService->GetTitle();
}
void TRTLLinuxFMXWindowService::SetTitle(const Sys::string& Value) {
    FApplicationService->SetTitle(Value);
}
Sys::string TRTLLinuxFMXWindowService::GetVersionString() {
    return FApplicationService->GetVersionString();
}
bool TRTLLinuxFMXWindowService::Terminating() {
    return FApplicationService->Terminating();
}
bool TRTLLinuxFMXWindowService::Running() {
    return FApplicationService->Running();
}

} // namespace Zarvel
