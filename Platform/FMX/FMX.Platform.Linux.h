// This platform's windows, over SDL: forms in real windows, the message loop, painting, the keyboard,
// the pointer and the input method's composition delivered to forms, and the system clipboard. Every
// event of a window passes through the window's procedure, which code extending the framework may
// replace. Without a display none of it is registered, and forms work headless as before.
#pragma once

#include "FMX.Forms.h"
#include "FMX.Graphics.h"
#include "FMX.Platform.h"
#include "FMX.Types.h"

#include <cstdint>

union SDL_Event;
struct SDL_Window;

namespace FMX {

// The id SDL gives a window; events name their window by it. 0 names none.
using TWindowID = uint32_t;
// What a window does with its events.
using TWindowProcedure = void (*)(const SDL_Event& Event);

// A form's window. While it lives the form and the window's id find each other (FindWindow,
// FormToWindowID), and the window's events go to its procedure.
class TLinuxWindowHandle : public TWindowHandle {
public:
    // Binds Form to the window of that id; Form.Handle names this handle until it goes. Window is the
    // SDL window, or null for one that is never shown (its events are made by hand).
    TLinuxWindowHandle(TCommonCustomForm& Form, TWindowID ID, SDL_Window* Window = nullptr);
    ~TLinuxWindowHandle() override;
    TLinuxWindowHandle(const TLinuxWindowHandle&) = delete;
    TLinuxWindowHandle& operator=(const TLinuxWindowHandle&) = delete;

    TCommonCustomForm& Form() const { return FForm; }
    TWindowID ID() const { return FID; }
    SDL_Window* Window() const { return FWindow; }

    // The window's procedure: DefaultWindowProcedure until replaced. Returns the one it replaces.
    TWindowProcedure Procedure() const { return FProcedure; }
    TWindowProcedure SetProcedure(TWindowProcedure Value);

    // The window is painted at the loop's next idle turn.
    void Invalidate() { FInvalid = true; }
    // Whether it waits for that, or its form asked to be painted.
    bool NeedsPaint() const;
    // Paints the form into the picture and shows the picture in the window.
    void Paint();
    // What the window shows: the form as it was last painted.
    const TBitmap& Picture() const { return FPicture; }

    // Set when a close request hid the window.
    bool Closed = false;

private:
    TCommonCustomForm& FForm;
    TWindowID FID;
    SDL_Window* FWindow;
    TWindowProcedure FProcedure;
    TBitmap FPicture;
    bool FInvalid = true;
};

// The handle as this platform's; null for another kind or null.
TLinuxWindowHandle* WindowHandleToPlatform(TWindowHandle* Handle);
// The form whose window has that id; null when none has.
TCommonCustomForm* FindWindow(TWindowID Window);
// The id of the form's window; 0 when it has no window of this platform.
TWindowID FormToWindowID(const TCommonCustomForm& Form);

// The window an event is addressed to; 0 for events of no window (quitting, the clipboard …).
TWindowID EventWindowID(const SDL_Event& Event);
// Hands the event to its window's procedure; an event of no known window is dropped.
void DispatchEvent(const SDL_Event& Event);
// What a window does with its events unless its procedure was replaced: key-downs and key-ups go to
// the form with their key code and no character, typed text as typed characters, the composition to
// the focused control's text service, the pointer to the form; a close request hides the window,
// exposure and resizing repaint it.
void DefaultWindowProcedure(const SDL_Event& Event);
// Text (UTF-8) typed into Form: one KeyDown with key code 0 per UTF-16 unit, so a character outside
// the BMP arrives as its two surrogates.
void TypeText(TCommonCustomForm& Form, const char* Text, TShiftState Shift);

// The framework's key code of an SDL key (its keycode and scancode); 0 for a key it has none for.
// Letters go by the layout's Latin letter, or by position on a layout without one.
uint16_t KeyCodeToVirtualKey(int32_t KeyCode, int32_t ScanCode);
// The shift state of SDL's modifier bits. AltGr (SDL's mode key) holds Alt and Ctrl, as on Windows;
// the Super key is Command.
TShiftState KeyModifiersToShiftState(uint16_t Modifiers);

// With a display: starts SDL's video and registers the window and application services and the
// system clipboard in Services. Without one, or when SDL cannot reach it, registers nothing.
void AddWindowServices(TPlatformServices& Services);
// Destroys the windows left and stops SDL; the registered window services go.
void FinalizeWindowServices();

} // namespace FMX
