/*
 * Routes a window's input and painting through a control tree, and wraps the platform's message
 * loop. A form gets its window from the window service. FFocused takes keys. FCaptured takes the
 * moves and the release after a press. FPopups is the stack of open popups, which are hit-tested
 * first and painted last. Invalidated areas build up in FInvalidRect, which PaintInvalid paints
 * with a clip, together with the old and new caret, and any paint clears it. TApplication passes
 * Run, message handling and Terminate to the application service, and does nothing when that
 * service is absent.
 */
#include "FMX.Forms.h"

#include "FMX.Canvas.h"
#include "FMX.Platform.h"

#include <algorithm>
#include <cmath>

namespace FMX {

TScreen* Screen = nullptr;
// constinit makes the object be set up at compile time, before any dynamic initialization uses it.
constinit TApplication Application;

TCommonCustomForm::~TCommonCustomForm() {
    // The window goes first, before the controls that draw into it.
    DestroyHandle();
    // The children go while the form is whole: a control's destructor may still ask for its form.
    FFocused = FCaptured = nullptr;
    while (!Controls().empty()) RemoveObject(*Controls().back());
}

bool TCommonCustomForm::CreateHandle() {
    // Repeated calls keep the existing window; false without a window service or when it gives a
    // null handle.
    if (Handle) return true;
    const auto windows = TPlatformServices::CurrentService<IFMXWindowService>();
    if (!windows) return false;
    Handle = reinterpret_cast<uintptr_t>(windows->CreateWindow(*this));
    return Handle != 0;
}

void TCommonCustomForm::DestroyHandle() {
    // Handle is zeroed even when no window service remains to destroy the window.
    if (!Handle) return;
    if (const auto windows = TPlatformServices::CurrentService<IFMXWindowService>())
        windows->DestroyWindow(*this);
    Handle = 0;
}

void TCommonCustomForm::PopupOpened(TPopup& Popup) {
    // Removing the popup first means one that is opened again appears once, moved to the top of
    // the stack.
    PopupClosed(Popup);
    FPopups.push_back(&Popup);
    Invalidate();
}

void TCommonCustomForm::PopupClosed(TPopup& Popup) {
    // Removes every entry for this popup; a popup not in the list only causes a repaint.
    std::erase(FPopups, &Popup);
    Invalidate();
}

TControl* TCommonCustomForm::ControlAtPoint(TPointF P) {
    // The popup opened last is drawn on top, so it is tested first.
    for (auto popup = FPopups.rbegin(); popup != FPopups.rend(); ++popup) {
        TControl* parent = (*popup)->Parent();
        const TPointF origin = parent ? parent->LocalToAbsolute({}) : TPointF{};
        // The popup's own test: ObjectAtPoint of its parent passes over it while it is open.
        const TPointF local = P - origin - (*popup)->Position();
        const bool inside =
            local.X >= 0 && local.Y >= 0 && local.X < (*popup)->Width() && local.Y < (*popup)->Height();
        if (!inside) continue;
        // Children are tried topmost first, and a point inside that hits none of them gives the
        // popup itself.
        for (auto child = (*popup)->Controls().rbegin(); child != (*popup)->Controls().rend(); ++child)
            if (TControl* found = (*child)->ObjectAtPoint(local - (*child)->Position())) return found;
        return *popup;
    }
    return ObjectAtPoint(P);
}

void TCommonCustomForm::SetFocused(TControl* Control) {
    // Focus inside an open popup is kept by that popup, leaving the form's FFocused and its DoExit
    // untouched.
    for (TControl* c = Control; c; c = c->Parent())
        if (auto* popup = dynamic_cast<TPopup*>(c); popup && popup->IsOpen()) {
            if (popup->FocusedControl() == Control) return;
            popup->SetFocusedControl(Control);
            Control->DoEnter();
            Invalidate();
            return;
        }
    if (Control == FFocused) return;
    TControl* previous = FFocused;
    FFocused = Control;
    if (previous) previous->DoExit();
    // Checked again because the previous control's DoExit may have moved the focus elsewhere.
    if (Control && FFocused == Control) Control->DoEnter();
    Invalidate();
}

void TCommonCustomForm::KeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
    // Keys go to the focused control of the topmost popup when it has one, otherwise to the form's
    // focus.
    if (!FPopups.empty() && FPopups.back()->FocusedControl())
        FPopups.back()->FocusedControl()->KeyDown(Key, KeyChar, Shift);
    else if (FFocused)
        FFocused->KeyDown(Key, KeyChar, Shift);
}

void TCommonCustomForm::KeyUp(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
    if (FFocused) FFocused->KeyUp(Key, KeyChar, Shift);
}

void TCommonCustomForm::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
    TControl* target = ControlAtPoint({X, Y});
    if (!FPopups.empty()) {
        bool inPopup = false;
        for (TControl* c = target; c && !inPopup; c = c->Parent()) inPopup = c == FPopups.back();
        // The press that closes a popup is its only effect, so that a press on a combo's arrow
        // closes the list rather than opening it again.
        if (!inPopup) {
            FPopups.back()->ClosePopup();
            return;
        }
    }
    // A press on the form itself, or on nothing, does nothing more.
    if (!target || target == this) return;
    // The focus goes to the nearest control, from the one pressed upwards, that can take it.
    for (TControl* c = target; c && c != this; c = c->Parent())
        if (c->CanFocus()) {
            c->SetFocus();
            break;
        }
    const TPointF local = target->AbsoluteToLocal({X, Y});
    // A right press offers a context menu from the pressed control upwards, stopping at the first
    // that shows one, and never captures.
    if (Button == TMouseButton::mbRight) {
        for (TControl* c = target; c && c != this; c = c->Parent())
            if (c->ShowContextMenu({X, Y})) return;
        return;
    }
    // Captured before MouseDown, so the matching moves and release go to the same control.
    FCaptured = target;
    target->MouseDown(Button, Shift, local.X, local.Y);
    // Unless the handler took the control away.
    if (FCaptured == target)
        if (const auto handler = target->OnMouseDown) handler(*target, Button, Shift, local.X, local.Y);
}

void TCommonCustomForm::MouseMove(TShiftState Shift, float X, float Y) {
    // While captured, moves go to the pressed control even outside its bounds.
    TControl* target = FCaptured ? FCaptured : ControlAtPoint({X, Y});
    const bool inside = target && target != this;
    if (inside) {
        const TPointF local = target->AbsoluteToLocal({X, Y});
        target->MouseMove(Shift, local.X, local.Y);
    }
    // The shape of the control under the pointer, after it has seen the move.
    if (auto cursors = TPlatformServices::CurrentService<IFMXCursorService>())
        cursors->SetCursor(inside ? target->Cursor() : TCursor::crDefault);
}

void TCommonCustomForm::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
    TControl* target = FCaptured ? FCaptured : ControlAtPoint({X, Y});
    // The capture ends before dispatch, so the next press starts fresh.
    FCaptured = nullptr;
    if (!target || target == this) return;
    const TPointF local = target->AbsoluteToLocal({X, Y});
    target->MouseUp(Button, Shift, local.X, local.Y);
}

void TCommonCustomForm::MouseWheel(TShiftState Shift, int32_t WheelDelta, float X, float Y) {
    bool handled = false;
    // The wheel goes up from the control under the point until one sets handled.
    for (TControl* c = ControlAtPoint({X, Y}); c && c != this && !handled; c = c->Parent())
        c->MouseWheel(Shift, WheelDelta, handled);
}

void TCommonCustomForm::InvalidateRect(const TRectF& R) {
    if (R.IsEmpty()) return;
    // The bounding box of both: {0,0,10,10} and {20,5,30,15} give {0,0,30,15}.
    FInvalidRect =
        FInvalidRect.IsEmpty()
            ? R
            : TRectF{std::min(FInvalidRect.Left, R.Left), std::min(FInvalidRect.Top, R.Top),
                     std::max(FInvalidRect.Right, R.Right), std::max(FInvalidRect.Bottom, R.Bottom)};
    FNeedsPaint = true;
}

// In form coordinates; empty without a focused control, a caret, or when the caret is hidden.
TRectF TCommonCustomForm::CaretRect() const {
    if (!FFocused) return {};
    const TCaret* caret = FFocused->Caret();
    if (!caret || !caret->Visible || caret->TemporarilyHidden) return {};
    const TPointF p = FFocused->LocalToAbsolute(caret->Pos);
    return {p.X, p.Y, p.X + caret->Size.Width, p.Y + caret->Size.Height};
}

void TCommonCustomForm::Paint(TBitmap& Target, float Scale, const TRectF* Clip) {
    auto canvas = TCanvasManager::CreateFromBitmap(Target, Scale);
    // If the scene cannot begin, the invalid area and flags stay for the next paint.
    if (!canvas->BeginScene()) return;
    if (Clip) {
        canvas->IntersectClipRect(*Clip);
        canvas->ClearRect(*Clip, Fill);
    } else
        canvas->Clear(Fill);
    TControl::PaintTo(*canvas);
    // The open popups over everything, each at its place in the form.
    for (TPopup* popup : FPopups) {
        const TMatrix saved = canvas->Matrix();
        const TPointF origin = popup->Parent() ? popup->Parent()->LocalToAbsolute({}) : TPointF{};
        canvas->SetMatrix(TMatrix::CreateTranslation(origin.X, origin.Y) * saved);
        popup->PaintTo(*canvas);
        canvas->SetMatrix(saved);
    }
    // Kept so the next partial paint can cover where the caret was drawn.
    FPaintedCaret = CaretRect();
    if (!FPaintedCaret.IsEmpty()) {
        canvas->Fill().Color = FFocused->Caret()->DisplayColor();
        canvas->FillRect(FPaintedCaret, 1);
    }
    canvas->EndScene();
    // Any paint, clipped or not, clears the pending area.
    FNeedsPaint = false;
    FInvalidAll = false;
    FInvalidRect = {};
}

void TCommonCustomForm::PaintTo(TBitmap& Target, float Scale) {
    PrepareForPaint();
    Paint(Target, Scale, nullptr);
}

void TCommonCustomForm::PaintInvalid(TBitmap& Target, float Scale) {
    // First: what it makes ready may ask for more to be painted.
    PrepareForPaint();
    // Width 100.3 at scale 2 needs a 201-pixel bitmap, and any other size repaints everything.
    const bool sameSize = Target.Width() == int(std::ceil(Width() * Scale)) &&
                          Target.Height() == int(std::ceil(Height() * Scale));
    if (FInvalidAll || !sameSize) {
        Paint(Target, Scale, nullptr);
        return;
    }
    // The old and the new caret place are both repainted, so a moved caret leaves no trace.
    InvalidateRect(FPaintedCaret);
    InvalidateRect(CaretRect());
    if (FInvalidRect.IsEmpty()) {
        FNeedsPaint = false;
        return;
    }
    // Whole device pixels, so that partly covered edge pixels are painted again in full.
    const TRectF clip{
        std::floor(FInvalidRect.Left * Scale) / Scale, std::floor(FInvalidRect.Top * Scale) / Scale,
        std::ceil(FInvalidRect.Right * Scale) / Scale, std::ceil(FInvalidRect.Bottom * Scale) / Scale};
    Paint(Target, Scale, &clip);
}

void TCommonCustomForm::ControlRemoved(const TControl& Control) {
    // True for the removed control and for anything below it.
    const auto inside = [&](const TControl* c) {
        for (; c; c = c->Parent())
            if (c == &Control) return true;
        return false;
    };
    if (inside(FFocused)) FFocused = nullptr;
    if (inside(FCaptured)) FCaptured = nullptr;
    // A popup whose control leaves the form closes, so that it never points to a form it left.
    std::vector<TPopup*> leaving;
    for (TPopup* popup : FPopups)
        if (inside(popup)) leaving.push_back(popup);
    for (TPopup* popup : leaving) popup->ClosePopup();
    // Popups that stay open drop a focused control that has left the form.
    for (TPopup* popup : FPopups)
        if (inside(popup->FocusedControl())) popup->SetFocusedControl(nullptr);
}

void TApplication::Run() {
    if (const auto service = TPlatformServices::CurrentService<IFMXApplicationService>()) service->Run();
}

bool TApplication::HandleMessage() {
    const auto service = TPlatformServices::CurrentService<IFMXApplicationService>();
    if (!service) return false;
    // When no message was waiting, it blocks for the next one; true as long as the service exists.
    if (!service->HandleMessage()) service->WaitMessage();
    return true;
}

void TApplication::ProcessMessages() {
    // Handles every waiting message, then returns without waiting.
    if (const auto service = TPlatformServices::CurrentService<IFMXApplicationService>())
        while (service->HandleMessage()) {
        }
}

void TApplication::Terminate() {
    // Set even when no application service is there to stop.
    Terminated = true;
    if (const auto service = TPlatformServices::CurrentService<IFMXApplicationService>())
        service->Terminate();
}

} // namespace FMX
