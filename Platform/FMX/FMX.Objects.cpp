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

void TPath::Paint(TCanvas& Canvas) {
    const auto at = [&](TPointF P) { return TPointF{P.X * Width(), P.Y * Height()}; };
    Canvas.Stroke() = StrokeBrush;
    TPointF start, last;
    int control = 0; // the control points of a curve passed so far
    for (const TPathPoint& p : Data.Points()) {
        switch (p.Kind) {
        case TPathPointKind::MoveTo: start = last = p.Point; break;
        case TPathPointKind::CurveTo:
            if (++control < 3) break;
            control = 0;
            [[fallthrough]];
        case TPathPointKind::LineTo:
            Canvas.DrawLine(at(last), at(p.Point), AbsoluteOpacity());
            last = p.Point;
            break;
        case TPathPointKind::Close:
            Canvas.DrawLine(at(last), at(start), AbsoluteOpacity());
            last = start;
            break;
        }
    }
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

void AddTextStyleBackground(TControl& Presentation) {
    auto background = std::make_unique<TRectangle>();
    background->SetStyleName("background");
    background->SetAlign(TAlignLayout::Contents);
    background->SetHitTest(false);
    Presentation.AddObject(std::move(background));
}

void AddTextStyleObjects(TControl& Presentation,
                         std::initializer_list<std::pair<const char*, TAlphaColor>> MoreBrushes) {
    const auto brush = [&](const char* Name, TAlphaColor Color) {
        auto object = std::make_unique<TBrushObject>();
        object->SetStyleName(Name);
        object->Brush.Color = Color;
        Presentation.AddObject(std::move(object));
    };
    brush("selection", 0x803399FF);
    brush("foreground", TAlphaColors::Black);
    for (const auto& [name, color] : MoreBrushes) brush(name, color);
    auto caret = std::make_unique<TColorObject>();
    caret->SetStyleName("caretcolor");
    caret->Color = TAlphaColors::Black;
    Presentation.AddObject(std::move(caret));
    auto font = std::make_unique<TFontObject>();
    font->SetStyleName("font");
    Presentation.AddObject(std::move(font));
    for (const char* name : {"leftselectionpoint", "rightselectionpoint"}) {
        auto point = std::make_unique<TSelectionPoint>();
        point->SetStyleName(name);
        point->SetVisible(false);
        Presentation.AddObject(std::move(point));
    }
}

} // namespace FMX
