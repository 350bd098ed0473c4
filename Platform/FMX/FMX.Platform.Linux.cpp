/*
 * Ties the framework's forms to SDL's video: one SDL window per form, each event routed to its
 * form by window id, and pixels painted into an off-screen bitmap that is then copied onto the
 * window's surface. TPlatformLinux owns the TLinuxWindowHandle objects; each handle adds itself to
 * a process-wide list and writes its address into the form's Handle, and the lookups by id and by
 * form search that list. The message loop polls SDL events and advances the framework's timers by
 * the ticks elapsed; WaitMessage paints dirty windows before it sleeps. AddWindowServices
 * registers everything only when a display exists, and FinalizeWindowServices removes the
 * services, and with them the windows, before SDL_Quit.
 */
#include "FMX.Platform.Linux.h"

#include "FMX.Clipboard.h"
#include "FMX.Presentation.h"
#include "FMX.Text.h"
#include "System.Character.h"
#include "System.SysUtils.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace FMX {

namespace {

// Every live window handle, for the lookups by id and by form.
std::vector<TLinuxWindowHandle*>& Windows() {
    // A function-local static made on first use; it holds raw pointers that the handles add and
    // remove themselves.
    static std::vector<TLinuxWindowHandle*> windows;
    return windows;
}

TLinuxWindowHandle* WindowOfID(TWindowID ID) {
    // Id 0 stands for no window, which EventWindowID gives events without one, so it never
    // matches.
    if (ID == 0) return nullptr;
    for (TLinuxWindowHandle* w : Windows())
        if (w->ID() == ID) return w;
    return nullptr;
}

// By the address the form keeps, never by casting it: a form's Handle may hold another platform's.
TLinuxWindowHandle* WindowOfForm(const TCommonCustomForm& Form) {
    for (TLinuxWindowHandle* w : Windows())
        if (reinterpret_cast<uintptr_t>(static_cast<TWindowHandle*>(w)) == Form.Handle) return w;
    return nullptr;
}

// The control that shows the input method's composition: the focused control, or its presentation.
ITextInput* TextInputOf(TControl* Control) {
    // The control itself when it takes text input, else a presented control's presentation; with
    // neither, null, and Compose does nothing.
    if (auto* input = dynamic_cast<ITextInput*>(Control)) return input;
    if (auto* presented = dynamic_cast<TPresentedControl*>(Control))
        return dynamic_cast<ITextInput*>(presented->Presentation());
    return nullptr;
}

// The UTF-16 index of code point Index in S (its length when S has fewer).
int32_t Utf16Index(const Sys::string& S, int32_t Index) {
    // Index zero or below gives 0; an index past the end gives the length.
    size_t i = 0;
    for (; i < S.size() && Index > 0; --Index)
        i += Sys::TCharacter::IsHighSurrogate(S[i]) && i + 1 < S.size() ? 2 : 1;
    return int32_t(i);
}

// The input method's composition, into the focused control's text service. SDL tells the cursor and
// the selected clause in code points; the clause is the conversion target, the rest is being input.
// An empty composition ends it (a commit arrives as typed text).
void Compose(TCommonCustomForm& Form, const SDL_TextEditingEvent& Edit) {
    // With no focused control or no text service the event is dropped, and the candidate rectangle
    // is not moved.
    ITextInput* input = TextInputOf(Form.Focused());
    TTextService* service = input ? input->GetTextService() : nullptr;
    if (!service) return;
    const Sys::string text = Sys::Utf8ToString(Edit.text);
    if (text.empty()) {
        // Marked text is cancelled only while inputting, so an empty composition with nothing
        // marked changes nothing.
        if (service->IsInputting()) service->CancelMarkedText();
    } else {
        const int32_t start = Utf16Index(text, Edit.start);
        // A negative length counts as zero, leaving the clause empty; with start 2 and length 2 on
        // four single-unit characters, units 2 and 3 become the target.
        const int32_t end = Utf16Index(text, Edit.start + std::max(0, Edit.length));
        // One attribute per UTF-16 unit, all Input until the clause is marked.
        std::vector<uint8_t> attributes(text.size(), uint8_t(TMarkedTextAttribute::Input));
        std::fill(attributes.begin() + start, attributes.begin() + end,
                  uint8_t(TMarkedTextAttribute::TargetConverted));
        // The cursor goes to the start of the target clause.
        service->SetMarkedText(text, attributes, start);
    }
    // Told after both a change and a cancel, so the control can update what it shows.
    input->IMEStateUpdated();
    // The input method's candidate window opens below the target clause.
    const TPointF p = input->GetTargetClausePointF();
    // A 1×1 rectangle at the clause point, its coordinates truncated to whole pixels.
    SDL_Rect r{int(p.X), int(p.Y), 1, 1};
    SDL_SetTextInputRect(&r);
}

TShiftState PointerShiftState(uint32_t Buttons) {
    // Modifier keys come from SDL's current state; the buttons come from the mask the caller
    // passes.
    TShiftState shift = KeyModifiersToShiftState(uint16_t(SDL_GetModState()));
    if (Buttons & SDL_BUTTON_LMASK) shift.Include(TShiftStateItem::ssLeft);
    if (Buttons & SDL_BUTTON_RMASK) shift.Include(TShiftStateItem::ssRight);
    if (Buttons & SDL_BUTTON_MMASK) shift.Include(TShiftStateItem::ssMiddle);
    return shift;
}

void WindowEvent(TLinuxWindowHandle& Window, const SDL_WindowEvent& Event) {
    TCommonCustomForm& form = Window.Form();
    switch (Event.event) {
    case SDL_WINDOWEVENT_SHOWN:
    // Shown and exposed only mark the window dirty; the paint waits for WaitMessage.
    case SDL_WINDOWEVENT_EXPOSED: Window.Invalidate(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The form follows the window's new client width and height, then the whole window is
        // repainted.
        form.SetSize(float(Event.data1), float(Event.data2));
        Window.Invalidate();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // Closing hides the window and keeps it; Closed makes ShowWindowModal answer mrCancel, and
        // ShowWindow clears it again.
        Window.Closed = true;
        if (Window.Window()) SDL_HideWindow(Window.Window());
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // Screen may be null; focus is then not tracked.
        if (Screen) Screen->SetActiveForm(&form);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Cleared only while this form is still the active one, so an activation of another form
        // that came first is not undone.
        if (Screen && Screen->ActiveForm() == &form) Screen->SetActiveForm(nullptr);
        break;
    default: break;
    }
}

std::string Utf8(const Sys::string& S) {
    return Sys::StringToUtf8(S);
}

// The system clipboard, through SDL. It holds no empty text: one set reads back as none.
class TSystemClipboardService : public IFMXClipboardService {
public:
    std::optional<Sys::string> GetClipboard() override {
        if (!SDL_HasClipboardText()) return std::nullopt;
        char* text = SDL_GetClipboardText();
        if (!text) return std::nullopt;
        Sys::string value = Sys::Utf8ToString(text);
        // SDL's copy is freed once it has been converted.
        SDL_free(text);
        return value;
    }
    // The text goes to SDL as UTF-8.
    void SetClipboard(const Sys::string& Value) override { SDL_SetClipboardText(Utf8(Value).c_str()); }
};

// The window and application services over SDL's video. It owns the windows it makes.
class TPlatformLinux : public IFMXWindowService, public IFMXApplicationService {
public:
    // ---- Windows

    TCommonCustomForm* FindForm(const TWindowHandle* Handle) override {
        // Searches only the handles this service owns, by address.
        for (const auto& w : FWindows)
            if (w.get() == Handle) return &w->Form();
        return nullptr;
    }

    TWindowHandle* CreateWindow(TCommonCustomForm& Form) override {
        // The window starts hidden and at least 1×1, so a zero-sized form still gets one;
        // ShowWindow shows it.
        SDL_Window* window =
            SDL_CreateWindow(Utf8(GetTitle()).c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                             std::max(1, int(Form.Width())), std::max(1, int(Form.Height())),
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        // On failure nothing is added and SDL's error text goes into the exception.
        if (!window) throw Sys::EOSError(std::string("cannot make a window: ") + SDL_GetError());
        // The handle's constructor sets the form's Handle and adds itself to the lookup list.
        FWindows.push_back(std::make_unique<TLinuxWindowHandle>(Form, SDL_GetWindowID(window), window));
        return FWindows.back().get();
    }

    void DestroyWindow(TCommonCustomForm& Form) override {
        const TLinuxWindowHandle* window = WindowOfForm(Form);
        // Erasing the owning pointer runs the handle's destructor, which unregisters it, clears
        // the form's Handle and destroys the SDL window.
        std::erase_if(FWindows, [&](const auto& w) { return w.get() == window; });
    }

    // The window goes with the form: there is nothing to let go of before.
    void ReleaseWindow(TCommonCustomForm&) override {}

    void SetWindowState(TCommonCustomForm& Form, TWindowState State) override {
        SDL_Window* window = Native(Form);
        if (!window) return;
        switch (State) {
        // wsNormal restores from either minimized or maximized.
        case TWindowState::wsNormal: SDL_RestoreWindow(window); break;
        case TWindowState::wsMinimized: SDL_MinimizeWindow(window); break;
        case TWindowState::wsMaximized: SDL_MaximizeWindow(window); break;
        }
    }

    void ShowWindow(TCommonCustomForm& Form) override {
        if (TLinuxWindowHandle* w = WindowOfForm(Form)) {
            // Clearing Closed keeps a modal show from reporting an earlier close as a cancel.
            w->Closed = false;
            if (w->Window()) SDL_ShowWindow(w->Window());
            w->Invalidate();
        }
    }

    void HideWindow(TCommonCustomForm& Form) override {
        if (SDL_Window* window = Native(Form)) SDL_HideWindow(window);
    }

    TModalResult ShowWindowModal(TCommonCustomForm& Form) override {
        // Runs its own nested loop until the window is hidden, by a close or by HideWindow, or the
        // application terminates.
        ShowWindow(Form);
        const auto shown = [&] {
            SDL_Window* window = Native(Form);
            return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);
        };
        while (shown() && !Application.Terminated) Application.HandleMessage();
        const TLinuxWindowHandle* w = WindowOfForm(Form);
        // mrCancel only when the user closed the window; hidden by code or with its window gone,
        // mrNone.
        return w && w->Closed ? mrCancel : mrNone;
    }

    void InvalidateWindowRect(TCommonCustomForm& Form, const TRectF&) override {
        // The rectangle is ignored: the whole window is marked dirty.
        if (TLinuxWindowHandle* w = WindowOfForm(Form)) w->Invalidate();
    }

    void InvalidateImmediately(TCommonCustomForm& Form) override {
        // Paints at once instead of waiting for WaitMessage.
        if (TLinuxWindowHandle* w = WindowOfForm(Form)) w->Paint();
    }

    void SetWindowRect(TCommonCustomForm& Form, const TRectF& Rect) override {
        SDL_Window* window = Native(Form);
        if (!window) return;
        // The position is rounded to whole pixels; the size goes through SetClientSize, so the
        // form's size follows too.
        SDL_SetWindowPosition(window, int(std::lround(Rect.Left)), int(std::lround(Rect.Top)));
        SetClientSize(Form, {Rect.Width(), Rect.Height()});
    }

    TRectF GetWindowRect(const TCommonCustomForm& Form) override {
        SDL_Window* window = Native(Form);
        if (!window) return {};
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &w, &h);
        // Right and bottom are position plus size: a 300×200 window at (10, 20) gives {10, 20,
        // 310, 220}; width and height are the same ones GetClientSize reports.
        return {float(x), float(y), float(x + w), float(y + h)};
    }

    TSizeF GetClientSize(const TCommonCustomForm& Form) override {
        SDL_Window* window = Native(Form);
        if (!window) return {};
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {float(w), float(h)};
    }

    void SetClientSize(TCommonCustomForm& Form, const TSizeF& Size) override {
        TLinuxWindowHandle* w = WindowOfForm(Form);
        if (!w || !w->Window()) return;
        // Rounded, then at least 1: a width of 0.4 becomes 1.
        const int width = std::max(1, int(std::lround(Size.Width)));
        const int height = std::max(1, int(std::lround(Size.Height)));
        SDL_SetWindowSize(w->Window(), width, height);
        // The form takes the whole-pixel size, so form and window agree.
        Form.SetSize(float(width), float(height));
        w->Invalidate();
    }

    void SetWindowCaption(TCommonCustomForm& Form, const Sys::string& Caption) override {
        if (SDL_Window* window = Native(Form)) SDL_SetWindowTitle(window, Utf8(Caption).c_str());
    }

    // The capture is SDL's, for the whole application; which form asks does not matter.
    void SetCapture(TCommonCustomForm&) override { SDL_CaptureMouse(SDL_TRUE); }
    void ReleaseCapture(TCommonCustomForm&) override { SDL_CaptureMouse(SDL_FALSE); }

    TPointF ClientToScreen(const TCommonCustomForm& Form, const TPointF& Point) override {
        // The client origin is the window position SDL reports: client (5, 5) in a window at (100,
        // 50) is screen (105, 55).
        return Point + Origin(Form);
    }

    TPointF ScreenToClient(const TCommonCustomForm& Form, const TPointF& Point) override {
        return Point - Origin(Form);
    }

    void BringToFront(TCommonCustomForm& Form) override {
        if (SDL_Window* window = Native(Form)) SDL_RaiseWindow(window);
    }

    // SDL cannot lower a window; it stays where it is.
    void SendToBack(TCommonCustomForm&) override {}

    void Activate(TCommonCustomForm& Form) override {
        if (SDL_Window* window = Native(Form)) {
            SDL_RaiseWindow(window);
            // Raised first, then given the keyboard focus.
            SDL_SetWindowInputFocus(window);
        }
    }

    float GetWindowScale(const TCommonCustomForm& Form) override {
        SDL_Window* window = Native(Form);
        if (!window) return 1;
        int w = 0, h = 0, pixels = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GetWindowSizeInPixels(window, &pixels, &h);
        // Scale is pixel width over logical width: 1600 pixels for 800 gives 2; 1 when either is
        // unknown.
        return w > 0 && pixels > 0 ? float(pixels) / float(w) : 1;
    }

    // ShowWindowModal runs its own nested loop, so any form can be shown modal.
    bool CanShowModal() override { return true; }

    // ---- The application

    void Run() override {
        // FRunning is true only while this loop runs, which goes on until Terminated is set.
        FRunning = true;
        while (!Application.Terminated) Application.HandleMessage();
        FRunning = false;
    }

    bool HandleMessage() override {
        // Timers advance before polling, so time elapsed is counted even when the queue is empty.
        RunTimers();
        SDL_Event event;
        // false tells the caller there was no event to handle.
        if (!SDL_PollEvent(&event)) return false;
        // A quit event ends the loop through Terminated and is not dispatched to any window.
        if (event.type == SDL_QUIT)
            Application.Terminated = true;
        else
            DispatchEvent(event);
        return true;
    }

    // Painting waits, as on other systems, until no message does.
    void WaitMessage() override {
        // Each dirty window with an SDL window is painted before sleeping, so a paint follows all
        // messages queued before it.
        for (TLinuxWindowHandle* w : Windows())
            if (w->Window() && w->NeedsPaint()) w->Paint();
        // Asleep until an event comes or the next timer falls due.
        const uint64_t due = TTimer::UntilNextDue();
        // UINT64_MAX means no timer is pending, so only an event wakes the loop; otherwise the
        // sleep lasts at most 1000 ms, and a timer due in 5000 ms is waited for in several rounds.
        if (due == UINT64_MAX)
            SDL_WaitEvent(nullptr);
        else
            SDL_WaitEventTimeout(nullptr, int(std::min<uint64_t>(due, 1000)));
        // After waking, the clock is advanced so timers that fell due run.
        RunTimers();
    }

    // program_invocation_short_name is the process name glibc keeps, without its directory.
    Sys::string GetDefaultTitle() override { return Sys::Utf8ToString(program_invocation_short_name); }
    // An empty title falls back to the program's name.
    Sys::string GetTitle() override { return FTitle.empty() ? GetDefaultTitle() : FTitle; }
    void SetTitle(const Sys::string& Value) override { FTitle = Value; }
    // Programs here carry no version resource.
    Sys::string GetVersionString() override { return {}; }
    void Terminate() override {
        // Only flags the request; Application.Terminated is not set here.
        FTerminating = true;
        // A loop asleep in WaitMessage wakes to see it.
        SDL_Event wake{};
        // The event's window id is 0, so DispatchEvent sends it nowhere; it only wakes
        // SDL_WaitEvent.
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    }
    bool Terminating() override { return FTerminating; }
    bool Running() override { return FRunning; }

private:
    // The platform's timers follow the real clock while the loop runs.
    void RunTimers() {
        const uint64_t now = SDL_GetTicks64();
        // The first call only records the start; later ones advance by the difference: 1000 then
        // 1016 advances 16. A clock that has not moved advances nothing.
        if (FTicks != 0 && now > FTicks) TTimer::AdvanceClock(now - FTicks);
        FTicks = now;
    }
    // Null when the form has no window in this service.
    static SDL_Window* Native(const TCommonCustomForm& Form) {
        const TLinuxWindowHandle* w = WindowOfForm(Form);
        return w ? w->Window() : nullptr;
    }
    static TPointF Origin(const TCommonCustomForm& Form) {
        int x = 0, y = 0;
        // A form without a window has its origin at (0, 0).
        if (SDL_Window* window = Native(Form)) SDL_GetWindowPosition(window, &x, &y);
        return {float(x), float(y)};
    }

    // Owns the handles; dropping one destroys its SDL window.
    std::vector<std::unique_ptr<TLinuxWindowHandle>> FWindows;
    Sys::string FTitle;
    bool FRunning = false;
    bool FTerminating = false;
    // The ticks seen last; 0 means none yet.
    uint64_t FTicks = 0;
};

} // namespace

// ---- Window handles

TLinuxWindowHandle::TLinuxWindowHandle(TCommonCustomForm& Form, TWindowID ID, SDL_Window* Window)
    : FForm(Form), FID(ID), FWindow(Window), FProcedure(DefaultWindowProcedure) {
    // Stored through the cast to TWindowHandle*, the same address WindowOfForm compares with.
    Form.Handle = reinterpret_cast<uintptr_t>(static_cast<TWindowHandle*>(this));
    // Registered for the lookups until the destructor takes it out.
    Windows().push_back(this);
}

TLinuxWindowHandle::~TLinuxWindowHandle() {
    // Unregisters first, then clears the form's Handle only while it still holds this handle, then
    // destroys the SDL window.
    std::erase(Windows(), this);
    if (FForm.Handle == reinterpret_cast<uintptr_t>(static_cast<TWindowHandle*>(this))) FForm.Handle = 0;
    if (FWindow) SDL_DestroyWindow(FWindow);
}

TWindowProcedure TLinuxWindowHandle::SetProcedure(TWindowProcedure Value) {
    // Swapping hands back the previous procedure, so a caller can pass on to it the events it does
    // not handle.
    std::swap(FProcedure, Value);
    return Value;
}

bool TLinuxWindowHandle::NeedsPaint() const {
    // Dirty when the window lost its contents or the form has areas to paint again.
    return FInvalid || FForm.NeedsPaint();
}

void TLinuxWindowHandle::Paint() {
    // The bitmap rounds the form's size up, at least 1: a width of 100.2 gives 101.
    const int width = std::max(1, int(std::ceil(FForm.Width())));
    const int height = std::max(1, int(std::ceil(FForm.Height())));
    // A new size loses the bitmap's contents, so the whole form must paint again.
    if (FPicture.Width() != width || FPicture.Height() != height) {
        FPicture.SetSize(width, height);
        FInvalid = true;
    }
    // The picture keeps the last paint: only what the form asks for is painted again, unless the
    // window lost its contents.
    if (FInvalid) FForm.Invalidate();
    // Only the form's invalid areas are painted onto the kept bitmap.
    FForm.PaintInvalid(FPicture);
    FInvalid = false;
    // Without a window surface the bitmap is still brought up to date; only the copy to the screen
    // is skipped.
    SDL_Surface* target = FWindow ? SDL_GetWindowSurface(FWindow) : nullptr;
    if (!target) return;
    TBitmapData data;
    // When the bitmap cannot be mapped, nothing is copied.
    if (!FPicture.Map(TMapAccess::Read, data)) return;
    // The bitmap's pixels are 0xAARRGGBB words, as SDL's ARGB8888; the form paints them opaque.
    if (SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(data.Data, data.Width, data.Height, 32,
                                                                 data.Pitch, SDL_PIXELFORMAT_ARGB8888)) {
        // No blending: the pixels are copied as they are, alpha included.
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        // Null rectangles copy the whole bitmap onto the surface at its top-left corner.
        SDL_BlitSurface(source, nullptr, target, nullptr);
        SDL_FreeSurface(source);
    }
    FPicture.Unmap(data);
    // Shows the updated surface in the window.
    SDL_UpdateWindowSurface(FWindow);
}

TLinuxWindowHandle* WindowHandleToPlatform(TWindowHandle* Handle) {
    // Null for a handle of another type.
    return dynamic_cast<TLinuxWindowHandle*>(Handle);
}

TCommonCustomForm* FindWindow(TWindowID Window) {
    TLinuxWindowHandle* w = WindowOfID(Window);
    return w ? &w->Form() : nullptr;
}

TWindowID FormToWindowID(const TCommonCustomForm& Form) {
    const TLinuxWindowHandle* w = WindowOfForm(Form);
    // 0 for a form with no window here.
    return w ? w->ID() : 0;
}

// ---- Events

TWindowID EventWindowID(const SDL_Event& Event) {
    // Each event kind keeps its window id in its own member; user events carry one too, and every
    // other kind gives 0, which reaches no window.
    switch (Event.type) {
    case SDL_WINDOWEVENT: return Event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return Event.key.windowID;
    case SDL_TEXTEDITING: return Event.edit.windowID;
    case SDL_TEXTINPUT: return Event.text.windowID;
    case SDL_MOUSEMOTION: return Event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return Event.button.windowID;
    case SDL_MOUSEWHEEL: return Event.wheel.windowID;
    default: return Event.type >= SDL_USEREVENT ? Event.user.windowID : 0;
    }
}

void DispatchEvent(const SDL_Event& Event) {
    // Goes through the handle's procedure, which SetProcedure can replace; the default one looks
    // the window up again from the event.
    if (TLinuxWindowHandle* w = WindowOfID(EventWindowID(Event))) w->Procedure()(Event);
}

void DefaultWindowProcedure(const SDL_Event& Event) {
    TLinuxWindowHandle* window = WindowOfID(EventWindowID(Event));
    if (!window) return;
    TCommonCustomForm& form = window->Form();
    switch (Event.type) {
    case SDL_WINDOWEVENT: WindowEvent(*window, Event.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        uint16_t key = KeyCodeToVirtualKey(Event.key.keysym.sym, Event.key.keysym.scancode);
        char16_t character = 0;
        const TShiftState shift = KeyModifiersToShiftState(Event.key.keysym.mod);
        // Keys without a mapping are dropped; the character stays 0 because typed text comes
        // separately, as SDL_TEXTINPUT through TypeText.
        if (key == 0) break;
        if (Event.type == SDL_KEYDOWN)
            form.KeyDown(key, character, shift);
        else
            form.KeyUp(key, character, shift);
        break;
    }
    case SDL_TEXTINPUT:
        // Text events carry no modifiers, so they are read from SDL's current state.
        TypeText(form, Event.text.text, KeyModifiersToShiftState(uint16_t(SDL_GetModState())));
        break;
    case SDL_TEXTEDITING: Compose(form, Event.edit); break;
    case SDL_MOUSEMOTION:
        // Motion uses the button state the event itself carries.
        form.MouseMove(PointerShiftState(Event.motion.state), float(Event.motion.x), float(Event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& b = Event.button;
        // Any button other than right and middle, the extra side buttons included, counts as left.
        const TMouseButton button = b.button == SDL_BUTTON_RIGHT    ? TMouseButton::mbRight
                                    : b.button == SDL_BUTTON_MIDDLE ? TMouseButton::mbMiddle
                                                                    : TMouseButton::mbLeft;
        // The button mask is read at handling time.
        TShiftState shift = PointerShiftState(SDL_GetMouseState(nullptr, nullptr));
        if (Event.type == SDL_MOUSEBUTTONDOWN) {
            // A press adds its own button explicitly, so the shift state holds it whatever the
            // mask shows.
            shift.Include(button == TMouseButton::mbRight    ? TShiftStateItem::ssRight
                          : button == TMouseButton::mbMiddle ? TShiftStateItem::ssMiddle
                                                             : TShiftStateItem::ssLeft);
            // Exactly two clicks mark a double click; a third click in the same run is a plain
            // press.
            if (b.clicks == 2) shift.Include(TShiftStateItem::ssDouble);
            form.MouseDown(button, shift, float(b.x), float(b.y));
        } else
            form.MouseUp(button, shift, float(b.x), float(b.y));
        break;
    }
    case SDL_MOUSEWHEEL: {
        // A notch is 120, as the framework counts it; SDL counts notches, positive away from the user.
        int x = 0, y = 0;
        // The pointer position comes from SDL's current mouse state.
        const uint32_t buttons = SDL_GetMouseState(&x, &y);
        // Flipped devices report the opposite sign, so it is negated: y = 1 gives 120, and y = 1
        // flipped gives −120.
        const int notches = Event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -Event.wheel.y : Event.wheel.y;
        // A purely sideways scroll, with y = 0, is ignored.
        if (notches != 0) form.MouseWheel(PointerShiftState(buttons), notches * 120, float(x), float(y));
        break;
    }
    default: break;
    }
}

void TypeText(TCommonCustomForm& Form, const char* Text, TShiftState Shift) {
    // Each UTF-16 unit is its own KeyDown with key 0; a character beyond the basic plane arrives
    // as two calls, high surrogate then low.
    for (char16_t unit : Sys::Utf8ToString(Text)) {
        uint16_t key = 0;
        char16_t character = unit;
        Form.KeyDown(key, character, Shift);
    }
}

// ---- Keys

uint16_t KeyCodeToVirtualKey(int32_t KeyCode, int32_t ScanCode) {
    // A lowercase key code gives its capital; otherwise the letter comes from the scancode, so
    // layouts without Latin letters still give A to Z.
    if (KeyCode >= 'a' && KeyCode <= 'z') return uint16_t(KeyCode - 'a' + 'A');
    if (ScanCode >= SDL_SCANCODE_A && ScanCode <= SDL_SCANCODE_Z)
        return uint16_t('A' + ScanCode - SDL_SCANCODE_A);
    // The digit row goes 1 … 9, 0.
    if (ScanCode >= SDL_SCANCODE_1 && ScanCode <= SDL_SCANCODE_9)
        return uint16_t('1' + ScanCode - SDL_SCANCODE_1);
    // F1 to F12 run in order on both sides; F13 onward continues after F12, so F15 gives vk::F1 +
    // 14.
    if (ScanCode >= SDL_SCANCODE_F1 && ScanCode <= SDL_SCANCODE_F12)
        return uint16_t(vk::F1 + ScanCode - SDL_SCANCODE_F1);
    if (ScanCode >= SDL_SCANCODE_F13 && ScanCode <= SDL_SCANCODE_F24)
        return uint16_t(vk::F1 + 12 + ScanCode - SDL_SCANCODE_F13);
    // Keypad 1 to 9 give Numpad0 + 1 to + 9; SDL numbers keypad 0 after keypad 9, so it has its
    // own case below.
    if (ScanCode >= SDL_SCANCODE_KP_1 && ScanCode <= SDL_SCANCODE_KP_9)
        return uint16_t(vk::Numpad0 + 1 + ScanCode - SDL_SCANCODE_KP_1);
    switch (ScanCode) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return vk::Return;
    case SDL_SCANCODE_ESCAPE: return vk::Escape;
    case SDL_SCANCODE_BACKSPACE: return vk::Back;
    case SDL_SCANCODE_TAB: return vk::Tab;
    case SDL_SCANCODE_SPACE: return vk::Space;
    case SDL_SCANCODE_LEFT: return vk::Left;
    case SDL_SCANCODE_RIGHT: return vk::Right;
    case SDL_SCANCODE_UP: return vk::Up;
    case SDL_SCANCODE_DOWN: return vk::Down;
    case SDL_SCANCODE_HOME: return vk::Home;
    case SDL_SCANCODE_END: return vk::End;
    case SDL_SCANCODE_PAGEUP: return vk::Prior;
    case SDL_SCANCODE_PAGEDOWN: return vk::Next;
    case SDL_SCANCODE_INSERT: return vk::Insert;
    case SDL_SCANCODE_DELETE: return vk::Delete;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return vk::Shift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return vk::Control;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return vk::Menu;
    case SDL_SCANCODE_LGUI: return vk::LWin;
    case SDL_SCANCODE_RGUI: return vk::RWin;
    case SDL_SCANCODE_APPLICATION: return vk::Apps;
    case SDL_SCANCODE_PAUSE: return vk::Pause;
    case SDL_SCANCODE_CAPSLOCK: return vk::Capital;
    case SDL_SCANCODE_NUMLOCKCLEAR: return vk::NumLock;
    case SDL_SCANCODE_SCROLLLOCK: return vk::Scroll;
    case SDL_SCANCODE_PRINTSCREEN: return vk::Snapshot;
    case SDL_SCANCODE_KP_0: return vk::Numpad0;
    case SDL_SCANCODE_KP_MULTIPLY: return vk::Multiply;
    case SDL_SCANCODE_KP_PLUS: return vk::Add;
    case SDL_SCANCODE_KP_MINUS: return vk::Subtract;
    case SDL_SCANCODE_KP_PERIOD: return vk::Decimal;
    case SDL_SCANCODE_KP_DIVIDE: return vk::Divide;
    case SDL_SCANCODE_SEMICOLON: return vk::Semicolon;
    case SDL_SCANCODE_EQUALS: return vk::Equal;
    case SDL_SCANCODE_COMMA: return vk::Comma;
    case SDL_SCANCODE_MINUS: return vk::Minus;
    case SDL_SCANCODE_PERIOD: return vk::Period;
    case SDL_SCANCODE_SLASH: return vk::Slash;
    case SDL_SCANCODE_GRAVE: return vk::Tilde;
    case SDL_SCANCODE_LEFTBRACKET: return vk::LeftBracket;
    case SDL_SCANCODE_BACKSLASH: return vk::Backslash;
    case SDL_SCANCODE_RIGHTBRACKET: return vk::RightBracket;
    case SDL_SCANCODE_APOSTROPHE: return vk::Quote;
    case SDL_SCANCODE_NONUSBACKSLASH: return vk::Oem102;
    // Any key not listed gives 0, which DefaultWindowProcedure drops.
    default: return 0;
    }
}

TShiftState KeyModifiersToShiftState(uint16_t Modifiers) {
    TShiftState shift;
    if (Modifiers & KMOD_SHIFT) shift.Include(TShiftStateItem::ssShift);
    // The mode key, KMOD_MODE, reports as Ctrl and Alt together.
    if (Modifiers & (KMOD_CTRL | KMOD_MODE)) shift.Include(TShiftStateItem::ssCtrl);
    if (Modifiers & (KMOD_ALT | KMOD_MODE)) shift.Include(TShiftStateItem::ssAlt);
    if (Modifiers & KMOD_GUI) shift.Include(TShiftStateItem::ssCommand);
    return shift;
}

// ---- The pointer's shape

class TSDLCursorService final : public IFMXCursorService {
public:
    // The two system cursors are made once; either may be null when the system lacks it.
    TSDLCursorService()
        : FArrow(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
          FHand(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)) {}
    ~TSDLCursorService() override {
        if (FArrow) SDL_FreeCursor(FArrow);
        if (FHand) SDL_FreeCursor(FHand);
    }
    TSDLCursorService(const TSDLCursorService&) = delete;
    TSDLCursorService& operator=(const TSDLCursorService&) = delete;

    void SetCursor(TCursor Cursor) override {
        // An unchanged cursor skips the SDL call; FCursor records the request even when no shape
        // can be shown.
        if (Cursor == FCursor) return;
        FCursor = Cursor;
        // A shape the system lacks leaves the one shown.
        if (SDL_Cursor* shape = Cursor == TCursor::crHandPoint ? FHand : FArrow) SDL_SetCursor(shape);
    }
    TCursor GetCursor() override { return FCursor; }

private:
    SDL_Cursor* FArrow;
    SDL_Cursor* FHand;
    TCursor FCursor = TCursor::crDefault;
};

// ---- Start and end

void AddWindowServices(TPlatformServices& Services) {
    // Without a display SDL would try its console drivers; nothing of ours can show there.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
    // Ctrl+C still ends the process, and a program with a window does not keep the screen awake.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A window's pixels come from our own bitmap. Left to itself SDL would move them through an OpenGL
    // texture where GL is present, making the window again at its first paint: its id would change
    // under whoever found it (a test, a window manager's rule, a screen reader) and nothing is gained.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // If the video subsystem fails to start, nothing is registered and the services already
    // present stay.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    // One object serves both the window and the application interfaces; shared ownership keeps it
    // alive while either is registered.
    const auto platform = std::make_shared<TPlatformLinux>();
    Services.AddPlatformService(IFMXWindowService::GUID,
                                std::static_pointer_cast<IFMXWindowService>(platform));
    Services.AddPlatformService(IFMXApplicationService::GUID,
                                std::static_pointer_cast<IFMXApplicationService>(platform));
    Services.AddPlatformService(IFMXClipboardService::GUID, std::make_shared<TSystemClipboardService>());
    Services.AddPlatformService(IFMXCursorService::GUID, std::make_shared<TSDLCursorService>());
}

void FinalizeWindowServices() {
    // Nothing to do when video was never started, as with no display or a failed start.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (TPlatformServices* services = TPlatformServices::Current()) {
        // The windows close with the service that made them, while SDL still runs.
        services->RemovePlatformService(IFMXWindowService::GUID);
        services->RemovePlatformService(IFMXApplicationService::GUID);
        services->RemovePlatformService(IFMXCursorService::GUID);
        // The clipboard is replaced by an in-process one, so a clipboard service stays registered
        // once SDL is gone.
        services->AddPlatformService(IFMXClipboardService::GUID,
                                     std::make_shared<TInProcessClipboardService>());
    }
    // SDL stops only after the window service, and with it every window, has gone.
    SDL_Quit();
}

} // namespace FMX
