// Forms and the screen: a form is the topmost control, with a focused control, the control that
// captured the pointer, a right-to-left mode, and a bitmap it paints into. It routes key events to
// its focused control and pointer events to the control under the pointer.
#pragma once

#include "FMX.Controls.h"
#include "FMX.Graphics.h"

#include <cstdint>
#include <vector>

namespace FMX {

enum class TBiDiMode : uint8_t {
    bdLeftToRight,
    bdRightToLeft,
    bdRightToLeftNoAlign,
    bdRightToLeftReadingOnly
};

class TPopup;

class TCommonCustomForm : public TControl {
public:
    TBiDiMode BiDiMode = TBiDiMode::bdLeftToRight;
    // The form's state flags (creating, loading, showing …), one bit each.
    uint32_t FormState = 0;
    // What the platform knows the form by: its window's TWindowHandle; 0 while it has no window.
    uintptr_t Handle = 0;
    TAlphaColor Fill = TAlphaColors::White;

    ~TCommonCustomForm() override;
    // What form files call a form.
    std::string ClassName() const override { return "TForm"; }

    // Asks the window service for a window (hidden until shown); false when the platform has none.
    bool CreateHandle();
    // The window service destroys the form's window; the destructor calls it.
    void DestroyHandle();

    // The control that receives key events; null for none.
    TControl* Focused() const { return FFocused; }
    // Moves the focus: the control losing it gets DoExit, the one gaining it DoEnter. A control inside
    // an open popup takes the popup's focus instead, and the form's focused control keeps its own.
    void SetFocused(TControl* Control);

    // The popups open on the form, the last opened on top; TPopup tells the form.
    const std::vector<TPopup*>& OpenPopups() const { return FPopups; }
    void PopupOpened(TPopup& Popup);
    void PopupClosed(TPopup& Popup);
    // The control under a point of the form: in an open popup first, from the top one down, then
    // among the form's other controls; null when none.
    TControl* ControlAtPoint(TPointF P);

    // Key events go to the focused control of the top open popup, else to the form's focused control.
    void KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) override;
    void KeyUp(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) override;
    // Pointer events at a point of the form: a press goes to the control under it, which captures the
    // pointer until the release and takes the focus when it can; a right press asks it for its
    // context menu.
    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    void MouseMove(TShiftState Shift, float X, float Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    // The wheel over a point of the form: offered to the control under it, then to its parents, until
    // one handles it. A press outside the open popups closes the top one and goes no further.
    void MouseWheel(TShiftState Shift, int32_t WheelDelta, float X, float Y);
    TControl* Captured() const { return FCaptured; }

    // Whether something asked to be painted since the last paint.
    bool NeedsPaint() const { return FNeedsPaint; }
    // The whole form is to be painted again.
    void Invalidate() {
        FNeedsPaint = true;
        FInvalidAll = true;
    }
    // A rectangle of the form (its coordinates) is to be painted again.
    void InvalidateRect(const TRectF& R);
    // Paints the form into Target (sized to the form), with the focused control's caret on top. Both
    // paints first prepare the controls for it (PrepareForPaint).
    void PaintTo(TBitmap& Target, float Scale = 1);
    // Paints again only what was invalidated since the last paint, and where the caret was and is,
    // into Target, which holds the last paint; all of it when the whole form is invalid or Target
    // has another size.
    void PaintInvalid(TBitmap& Target, float Scale = 1);

    // Control and its descendants leave the form: the focus and the capture forget them.
    void ControlRemoved(const TControl& Control);

private:
    // The focused control's caret in the form's coordinates; empty when none shows.
    TRectF CaretRect() const;
    void Paint(TBitmap& Target, float Scale, const TRectF* Clip);

    TControl* FFocused = nullptr;
    TControl* FCaptured = nullptr;
    std::vector<TPopup*> FPopups;
    bool FNeedsPaint = true;
    bool FInvalidAll = true;
    TRectF FInvalidRect;
    // Where the caret was drawn last.
    TRectF FPaintedCaret;
};

class TScreen {
public:
    // The form that has the focus, or null.
    TCommonCustomForm* ActiveForm() const { return FActiveForm; }
    void SetActiveForm(TCommonCustomForm* Form) { FActiveForm = Form; }

private:
    TCommonCustomForm* FActiveForm = nullptr;
};

// The application's screen; null until an application creates one.
extern TScreen* Screen;

// The application: its message loop is the application service's.
class TApplication {
public:
    // Set by Terminate, or when the loop takes the system's request to quit.
    bool Terminated = false;

    // The application service's loop; returns at once when there is no application service.
    void Run();
    // One turn of the loop: a message is handled, or the service waits for one. False when there is no
    // application service.
    bool HandleMessage();
    // Handles the messages waiting, without waiting for more.
    void ProcessMessages();
    // Marks the application terminated and tells the application service.
    void Terminate();
};

extern TApplication Application;

} // namespace FMX
