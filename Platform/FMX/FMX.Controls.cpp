#include "FMX.Controls.h"

#include "FMX.Canvas.h"
#include "FMX.Forms.h"
#include "System.SysUtils.h"

#include <algorithm>

namespace FMX {

namespace {
constexpr const char* UnitName = "FMX.Controls";
}

void TControl::CheckNewChild(const TControl* Child) const {
    ZARVEL_ASSERT(Child && !Child->FParent);
    // A control placed inside itself would own itself: the tree would never be freed.
    for (const TControl* c = this; c; c = c->FParent) ZARVEL_ASSERT(c != Child);
}

void TControl::Adopt(std::unique_ptr<TControl> Child) {
    Child->FParent = this;
    FControls.push_back(std::move(Child));
}

std::unique_ptr<TControl> TControl::RemoveObject(TControl& Child) {
    const auto found =
        std::find_if(FControls.begin(), FControls.end(), [&](const auto& c) { return c.get() == &Child; });
    if (found == FControls.end()) return nullptr;
    // The form must not keep pointing into a subtree it no longer holds.
    if (TCommonCustomForm* form = Root()) form->ControlRemoved(Child);
    std::unique_ptr<TControl> removed = std::move(*found);
    FControls.erase(found);
    removed->FParent = nullptr;
    return removed;
}

Sys::TComponent* TControl::InsertComponent(std::unique_ptr<Sys::TComponent> Component) {
    auto* control = dynamic_cast<TControl*>(Component.get());
    if (!control) return Sys::TComponent::InsertComponent(std::move(Component));
    std::unique_ptr<TControl> child(control);
    Component.release();
    return AddObject(std::move(child));
}

TCommonCustomForm* TControl::Root() const {
    const TControl* top = this;
    while (top->FParent) top = top->FParent;
    return dynamic_cast<TCommonCustomForm*>(const_cast<TControl*>(top));
}

void TControl::SetSize(TSizeF Value) {
    if (Value == FSize) return;
    FSize = Value;
    Resize();
    DoRealign();
}

void TControl::SetBounds(const TRectF& R) {
    FPosition = {R.Left, R.Top};
    SetSize(R.Width(), R.Height());
}

TPointF TControl::LocalToAbsolute(TPointF P) const {
    for (const TControl* c = this; c && c->FParent; c = c->FParent) P = P + c->FPosition;
    return P;
}

TPointF TControl::AbsoluteToLocal(TPointF P) const {
    for (const TControl* c = this; c && c->FParent; c = c->FParent) P = P - c->FPosition;
    return P;
}

void TControl::SetAlign(TAlignLayout Value) {
    FAlign = Value;
    if (FParent) FParent->DoRealign();
}

void TControl::SetMargins(const TBounds& Value) {
    FMargins = Value;
    if (FParent) FParent->DoRealign();
}

void TControl::SetPadding(const TBounds& Value) {
    FPadding = Value;
    DoRealign();
}

void TControl::SetVisible(bool Value) {
    if (FVisible == Value) return;
    FVisible = Value;
    if (!Value && IsFocused()) Root()->SetFocused(nullptr);
    if (FParent) FParent->DoRealign();
    Repaint();
}

void TControl::AlignFillingChildren() {
    for (const auto& child : FControls) {
        if (!child->FVisible) continue;
        if (child->FAlign == TAlignLayout::Contents) {
            child->FPosition = {};
            child->SetSize(FSize);
        } else if (child->FAlign == TAlignLayout::Client) {
            const TBounds& m = child->FMargins;
            child->FPosition = {FPadding.Left + m.Left, FPadding.Top + m.Top};
            child->SetSize(std::max(0.f, FSize.Width - FPadding.Left - FPadding.Right - m.Left - m.Right),
                           std::max(0.f, FSize.Height - FPadding.Top - FPadding.Bottom - m.Top - m.Bottom));
        }
    }
}

TControl* TControl::FindStyleResource(const std::string& Name) const {
    for (const auto& child : FControls) {
        if (child->FStyleName == Name) return child.get();
        if (TControl* found = child->FindStyleResource(Name)) return found;
    }
    return nullptr;
}

float TControl::AbsoluteOpacity() const {
    float opacity = FOpacity;
    for (const TControl* c = FParent; c; c = c->FParent) opacity *= c->FOpacity;
    return opacity;
}

bool TControl::IsFocused() const {
    const TCommonCustomForm* form = Root();
    return form && form->Focused() == this;
}

void TControl::SetFocus() {
    if (TCommonCustomForm* form = Root(); form && FCanFocus && FVisible && FEnabled) form->SetFocused(this);
}

void TControl::Repaint() {
    if (TCommonCustomForm* form = Root()) form->Invalidate();
}

void TControl::RepaintRect(const TRectF& R) {
    TCommonCustomForm* form = Root();
    if (!form) return;
    const TPointF topLeft = LocalToAbsolute({R.Left, R.Top});
    form->InvalidateRect({topLeft.X, topLeft.Y, topLeft.X + R.Width(), topLeft.Y + R.Height()});
}

void TControl::PaintTo(TCanvas& Canvas) {
    if (!FVisible) return;
    const TMatrix saved = Canvas.Matrix();
    Canvas.SetMatrix(TMatrix::CreateTranslation(FPosition.X, FPosition.Y) * saved);
    Paint(Canvas);
    if (OnPaint) OnPaint(*this, Canvas, LocalRect());
    for (const auto& child : FControls) child->PaintTo(Canvas);
    Canvas.SetMatrix(saved);
}

TControl* TControl::ObjectAtPoint(TPointF P) {
    if (!FVisible || !FEnabled || P.X < 0 || P.Y < 0 || P.X >= FSize.Width || P.Y >= FSize.Height)
        return nullptr;
    // The children painted last lie on top.
    for (auto child = FControls.rbegin(); child != FControls.rend(); ++child)
        if (TControl* found = (*child)->ObjectAtPoint(P - (*child)->FPosition)) return found;
    return FHitTest ? this : nullptr;
}

} // namespace FMX
