// The library's side of this platform's text input. The window and application services it puts in
// the platform's place at start-up, so that a key and the character it types reach a form as one
// key-down. And a class that stands for the platform's text-input service and carries the
// right-to-left drawing of a single line, for a class derived from the platform's at run time, with the
// platform's text-service factory it would be handed out by; nothing of those is registered or derived
// at start-up: the platform's own text-input service stays in force.
#pragma once

#include "FMX.Forms.h"
#include "FMX.Platform.h"
#include "FMX.Text.h"

#include <cstdint>
#include <functional>
#include <memory>

union SDL_Event;

namespace Zarvel {

// The window and application services of the library: every operation is the replaced services',
// except that a window created through them gets the library's window procedure, HandleMessage
// remembers the key-down it passes on, and after Terminate every message the loop handles is followed
// by a request to quit, so the loop ends at its next turn.
class TRTLLinuxFMXWindowService : public FMX::IFMXWindowService, public FMX::IFMXApplicationService {
public:
    // Puts one service object in place of the platform's window service, then of its application
    // service; nothing when the platform registered neither (no display).
    static void Initialize();
    // Puts the replaced services back, letting them go.
    static void Finalize();

    TRTLLinuxFMXWindowService(std::shared_ptr<FMX::IFMXWindowService> WindowService,
                              std::shared_ptr<FMX::IFMXApplicationService> ApplicationService);

    // A form's key event as the form gets it: a printable character with Alt and Ctrl both held
    // (AltGr) loses both; then a printable character without Alt, Ctrl or Command is typed (key code
    // 0), and anything else with a key code keeps the key code and loses the character.
    static void CombineKey(uint16_t& Key, char16_t& KeyChar, FMX::TShiftState& Shift);
    // The window procedure of windows created through the service. For a form it knows (whose window
    // must be the one the event names) a key-down takes the text-input event queued behind it and
    // reaches the form as one KeyDown by CombineKey; a second text-input event behind that is dropped.
    // Text typed with no key-down (an input method's commit, a character the keymap has no key for)
    // reaches it as typed characters, one KeyDown(0, unit, Shift) per UTF-16 unit. The other events,
    // and those of forms it does not know, go to the procedure the window had before.
    static void WindowProc(const SDL_Event& Event);

    // ---- The window service, forwarded

    FMX::TCommonCustomForm* FindForm(const FMX::TWindowHandle* Handle) override;
    // The replaced service's window, with WindowProc as its procedure.
    FMX::TWindowHandle* CreateWindow(FMX::TCommonCustomForm& Form) override;
    void DestroyWindow(FMX::TCommonCustomForm& Form) override;
    void ReleaseWindow(FMX::TCommonCustomForm& Form) override;
    void SetWindowState(FMX::TCommonCustomForm& Form, FMX::TWindowState State) override;
    void ShowWindow(FMX::TCommonCustomForm& Form) override;
    void HideWindow(FMX::TCommonCustomForm& Form) override;
    FMX::TModalResult ShowWindowModal(FMX::TCommonCustomForm& Form) override;
    void InvalidateWindowRect(FMX::TCommonCustomForm& Form, const FMX::TRectF& Rect) override;
    void InvalidateImmediately(FMX::TCommonCustomForm& Form) override;
    void SetWindowRect(FMX::TCommonCustomForm& Form, const FMX::TRectF& Rect) override;
    FMX::TRectF GetWindowRect(const FMX::TCommonCustomForm& Form) override;
    FMX::TSizeF GetClientSize(const FMX::TCommonCustomForm& Form) override;
    void SetClientSize(FMX::TCommonCustomForm& Form, const FMX::TSizeF& Size) override;
    void SetWindowCaption(FMX::TCommonCustomForm& Form, const Sys::string& Caption) override;
    void SetCapture(FMX::TCommonCustomForm& Form) override;
    void ReleaseCapture(FMX::TCommonCustomForm& Form) override;
    FMX::TPointF ClientToScreen(const FMX::TCommonCustomForm& Form, const FMX::TPointF& Point) override;
    FMX::TPointF ScreenToClient(const FMX::TCommonCustomForm& Form, const FMX::TPointF& Point) override;
    void BringToFront(FMX::TCommonCustomForm& Form) override;
    void SendToBack(FMX::TCommonCustomForm& Form) override;
    void Activate(FMX::TCommonCustomForm& Form) override;
    float GetWindowScale(const FMX::TCommonCustomForm& Form) override;
    bool CanShowModal() override;

    // ---- The application service, forwarded

    void Run() override;
    // Takes one SDL event: the request to quit marks the application terminated; any other event goes
    // to its window's procedure, a key-down remembered as the one the loop passed on.
    bool HandleMessage() override;
    void WaitMessage() override;
    Sys::string GetDefaultTitle() override;
    Sys::string GetTitle() override;
    void SetTitle(const Sys::string& Value) override;
    Sys::string GetVersionString() override;
    // The loop ends at its next turn; the replaced service is told.
    void Terminate() override;
    bool Terminating() override;
    bool Running() override;

private:
    std::shared_ptr<FMX::IFMXWindowService> FWindowService;
    std::shared_ptr<FMX::IFMXApplicationService> FApplicationService;
    bool FIsPostQuitMessage = false;
};

// The template of the derived class: the platform service's record in which DrawSingleLine is the
// library's. Objects are always the platform's; the operations take them as a service.
class TTextServiceLinuxRTLFake : public FMX::TTextServiceLinux {
public:
    // Callbacks around the drawing on a canvas; nothing calls them.
    using TCanvasPrepareMethod = std::function<void(FMX::TCanvas&)>;
    using TCanvasUnprepareMethod = std::function<void(FMX::TCanvas&)>;

    static const Sys::TClassRecord& ClassRecord();

    // The override: CombinedText, cut for view by FirstVisibleChar − 1 in the direction Flags give,
    // drawn by the service's string overload.
    static void DrawSingleLine(Sys::TObject& Self, FMX::TCanvas& Canvas, const FMX::TRectF& Rect,
                               int32_t FirstVisibleChar, const FMX::TFont& Font, float Opacity,
                               FMX::TFillTextFlags Flags, FMX::TTextAlign TextAlign,
                               FMX::TTextAlign VTextAlign, bool WordWrap);
};

// TTextServiceLinuxRTLFake's record; DrawSingleLineEntry receives its nine-argument DrawSingleLine.
const Sys::TClassRecord& GetPlatformFakeTextServiceClass(Sys::TCodePointer& DrawSingleLineEntry);

// A text-input service handing out the class in FTextServiceClass: none until someone sets it.
class TFMXTextService : public FMX::IFMXTextService {
public:
    const Sys::TClassRecord* GetTextServiceClass() override { return FTextServiceClass; }
    static const Sys::TClassRecord* FTextServiceClass;
};

} // namespace Zarvel
