#include "FMX.Objects.h"

#include "FMX.TextLayoutManager.h"

#include <algorithm>

namespace FMX {

void TRectangle::Paint(TCanvas& Canvas) {
    Canvas.Fill() = FillBrush;
    Canvas.FillRect(LocalRect(), AbsoluteOpacity());
    if (StrokeBrush.Thickness > 0) {
        const float h = StrokeBrush.Thickness / 2;
        Canvas.Stroke() = StrokeBrush;
        Canvas.DrawRect({h, h, Width() - h, Height() - h}, AbsoluteOpacity());
    }
}

void TText::SetText(const Sys::string& Value) {
    if (Value == FText) return;
    FText = Value;
    Repaint();
}

void TText::Paint(TCanvas& Canvas) {
    if (FText.empty()) return;
    std::unique_ptr<TTextLayout> layout = TTextLayoutManager::CreateTextLayout(Canvas);
    if (!layout) return;
    layout->BeginUpdate();
    layout->SetText(FText);
    layout->Font().Assign(FTextSettings.Font());
    layout->SetColor(FTextSettings.FontColor());
    layout->SetHorizontalAlign(FTextSettings.HorzAlign());
    layout->SetVerticalAlign(FTextSettings.VertAlign());
    layout->SetWordWrap(FTextSettings.WordWrap());
    layout->SetTrimming(FTextSettings.Trimming());
    layout->SetMaxSize({Width(), Height()});
    layout->SetOpacity(AbsoluteOpacity());
    layout->EndUpdate();
    layout->DrawLayout(&Canvas);
}

void TSelectionPoint::SetGripSize(float Value) {
    FGripSize = std::max(0.f, Value);
    Repaint();
}

void TSelectionPoint::Paint(TCanvas& Canvas) {
    Canvas.Fill().Color = Color;
    const float r = FGripSize;
    Canvas.FillRect({-r, -r, r, r}, AbsoluteOpacity());
}

void TSelectionPoint::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
    FPressed = Button == TMouseButton::mbLeft;
    if (OnMouseDown) OnMouseDown(*this, Button, Shift, X, Y);
}

void TSelectionPoint::MouseMove(TShiftState, float X, float Y) {
    if (!FPressed || !OnTrack) return;
    // The handler works in the parent's coordinates, where the handle's position lives.
    float px = Position().X + X, py = Position().Y + Y;
    OnTrack(*this, px, py);
}

void TSelectionPoint::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
    FPressed = false;
    if (OnMouseUp) OnMouseUp(*this, Button, Shift, X, Y);
}

} // namespace FMX
