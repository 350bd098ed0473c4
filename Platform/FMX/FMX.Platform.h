// Platform services: the process-wide registry of the services a platform offers, found by the
// service's identifier. The library asks it for the canvas service and the screen service.
#pragma once

#include "FMX.Types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace FMX {

// Every service derives from this so that the registry can hold it.
class IInterface {
public:
    virtual ~IInterface() = default;
};

class IFMXCanvasService : public IInterface {
public:
    static constexpr const char* GUID = "{476E5E53-A77A-4ADA-93E3-CA66A8956059}";
    virtual void RegisterCanvasClasses() = 0;
    virtual void UnregisterCanvasClasses() = 0;
};

class IFMXScreenService : public IInterface {
public:
    static constexpr const char* GUID = "{BBA246B6-8DEF-4490-9D9C-D2CBE6251A24}";
    virtual float GetScreenScale() = 0;
};

// The screen service of this platform: one scale for the whole screen, 1 unless set.
class TPlatformScreenService : public IFMXScreenService {
public:
    float GetScreenScale() override { return Scale; }
    float Scale = 1;
};

// The system's default font. No service of this platform offers it: callers fall back on their own
// defaults.
class IFMXSystemFontService : public IInterface {
public:
    static constexpr const char* GUID = "{62017F22-ADF1-44D9-A21D-796D8C7F3CF0}";
    virtual Sys::string GetDefaultFontFamilyName() = 0;
    virtual float GetDefaultFontSize() = 0;
};

// The pointer's shape on the screen; there is one with a display.
class IFMXCursorService : public IInterface {
public:
    static constexpr const char* GUID = "{8F2D3C71-5B9E-4E0A-A6C4-1D7E2B90F3A5}";
    virtual void SetCursor(TCursor Cursor) = 0;
    virtual TCursor GetCursor() = 0;
};

class TCommonCustomForm;

// What a window service knows a form's window by; each platform derives its own.
class TWindowHandle {
public:
    virtual ~TWindowHandle() = default;
};

enum class TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };

// How a modal form was closed.
using TModalResult = int32_t;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrCancel = 2;

// The windows of forms: made, shown, placed, painted and captioned by the platform. Coordinates are
// the form's units; screen points are the display's.
class IFMXWindowService : public IInterface {
public:
    static constexpr const char* GUID = "{25F761C3-07DB-4B01-8AA6-468ABB96F2B5}";
    // The form of a window; null for a handle the service did not make.
    virtual TCommonCustomForm* FindForm(const TWindowHandle* Handle) = 0;
    // A window for Form, hidden, of the form's size; the form keeps it as its Handle.
    virtual TWindowHandle* CreateWindow(TCommonCustomForm& Form) = 0;
    virtual void DestroyWindow(TCommonCustomForm& Form) = 0;
    virtual void ReleaseWindow(TCommonCustomForm& Form) = 0;
    virtual void SetWindowState(TCommonCustomForm& Form, TWindowState State) = 0;
    virtual void ShowWindow(TCommonCustomForm& Form) = 0;
    virtual void HideWindow(TCommonCustomForm& Form) = 0;
    // Shows Form and runs the loop until it is hidden or closed, or the application ends.
    virtual TModalResult ShowWindowModal(TCommonCustomForm& Form) = 0;
    // Rect of the form is to be painted again at the next idle turn of the loop.
    virtual void InvalidateWindowRect(TCommonCustomForm& Form, const TRectF& Rect) = 0;
    // The form is painted and shown now.
    virtual void InvalidateImmediately(TCommonCustomForm& Form) = 0;
    // The client area on the screen.
    virtual void SetWindowRect(TCommonCustomForm& Form, const TRectF& Rect) = 0;
    virtual TRectF GetWindowRect(const TCommonCustomForm& Form) = 0;
    virtual TSizeF GetClientSize(const TCommonCustomForm& Form) = 0;
    virtual void SetClientSize(TCommonCustomForm& Form, const TSizeF& Size) = 0;
    virtual void SetWindowCaption(TCommonCustomForm& Form, const Sys::string& Caption) = 0;
    // The pointer's events go to Form until ReleaseCapture, also outside its window.
    virtual void SetCapture(TCommonCustomForm& Form) = 0;
    virtual void ReleaseCapture(TCommonCustomForm& Form) = 0;
    virtual TPointF ClientToScreen(const TCommonCustomForm& Form, const TPointF& Point) = 0;
    virtual TPointF ScreenToClient(const TCommonCustomForm& Form, const TPointF& Point) = 0;
    virtual void BringToFront(TCommonCustomForm& Form) = 0;
    virtual void SendToBack(TCommonCustomForm& Form) = 0;
    // The window comes to the front and takes the keyboard.
    virtual void Activate(TCommonCustomForm& Form) = 0;
    // Device pixels per unit of the form.
    virtual float GetWindowScale(const TCommonCustomForm& Form) = 0;
    virtual bool CanShowModal() = 0;
};

// The application's message loop and its title.
class IFMXApplicationService : public IInterface {
public:
    static constexpr const char* GUID = "{7156B5E1-9A8A-42A7-9D24-60B0915A59C6}";
    // Handles messages until the application is terminated.
    virtual void Run() = 0;
    // Takes one message and handles it; false when none was waiting.
    virtual bool HandleMessage() = 0;
    // Paints what waits to be painted, then sleeps until a message arrives.
    virtual void WaitMessage() = 0;
    virtual Sys::string GetDefaultTitle() = 0;
    // The title set, or the default title.
    virtual Sys::string GetTitle() = 0;
    virtual void SetTitle(const Sys::string& Value) = 0;
    virtual Sys::string GetVersionString() = 0;
    // The application is ending.
    virtual void Terminate() = 0;
    virtual bool Terminating() = 0;
    // Whether Run is running.
    virtual bool Running() = 0;
};

class TPlatformServices {
public:
    // The services of this process; null before a platform sets them up.
    static TPlatformServices* Current();
    // Returns the services that were current.
    static std::unique_ptr<TPlatformServices> SetCurrent(std::unique_ptr<TPlatformServices> Services);
    // Sets up the services an application of this platform starts with: the canvas service (its
    // default canvas kind from ZARVEL_CANVAS), the screen service, the text-input service, the clipboard
    // service and, when the system has a dictionary for it, the spell checker; with a display, the
    // window and application services and the system's clipboard in place of the process's. Returns
    // them. The platform does this when it is loaded, and registers its canvas classes.
    static TPlatformServices& CreateDefault();

    void AddPlatformService(const std::string& GUID, std::shared_ptr<IInterface> Service);
    void RemovePlatformService(const std::string& GUID);
    // The service of that identifier, when it is there and of type T.
    template <typename T> bool SupportsPlatformService(std::shared_ptr<T>& Service) const {
        const auto found = FServices.find(T::GUID);
        if (found == FServices.end()) return false;
        Service = std::dynamic_pointer_cast<T>(found->second);
        return Service != nullptr;
    }
    // The current services' service of type T; null when there is none.
    template <typename T> static std::shared_ptr<T> CurrentService() {
        std::shared_ptr<T> service;
        if (const TPlatformServices* services = Current()) services->SupportsPlatformService(service);
        return service;
    }

private:
    std::map<std::string, std::shared_ptr<IInterface>> FServices;
};

} // namespace FMX
