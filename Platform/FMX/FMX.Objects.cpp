/*
 * Paints the shape controls and builds the style parts of the text controls. TText keeps its raw
 * text and its converted text side by side, converts before it stores anything, and on each Layout
 * call refills its lazily made layout from the settings, the box and the form's direction; Paint
 * draws through that call. TPath scales points from the unit square to its box, and
 * TSelectionPoint turns a left press into drag reports in its parent's coordinates. The two Add
 * functions append a background rectangle and the named brush, colour, font and hidden handle
 * objects a style supplies.
 */
#include "FMX.Objects.h"

#include "FMX.Forms.h"
#include "FMX.TextLayoutManager.h"

#include <algorithm>

namespace FMX {

void TRectangle::Paint(TCanvas& Canvas) {
    Canvas.Fill() = FillBrush;
    // The fill covers the whole local box, at the opacity the control has after its parents'.
    Canvas.FillRect(LocalRect(), AbsoluteOpacity());
    // A thickness of zero or less draws no outline.
    if (StrokeBrush.Thickness > 0) {
        // Half the thickness insets the outline so the stroke, centred on its line, stays inside
        // the box: a 1-wide stroke on a 100×40 box runs along {0.5, 0.5, 99.5, 39.5}.
        const float h = StrokeBrush.Thickness / 2;
        Canvas.Stroke() = StrokeBrush;
        Canvas.DrawRect({h, h, Width() - h, Height() - h}, AbsoluteOpacity());
    }
}

TText::TText() {
    // A text takes no pointer, so clicks reach what lies under it.
    SetHitTest(false);
}

TText::~TText() = default;

const std::vector<Sys::TPropertyInfo>& TText::Properties() const {
    // Built once and shared by every TText; the getter and setter cast the component, so only a
    // TText may be passed to them.
    static const std::vector<Sys::TPropertyInfo> properties = {
        {.Name = "Text",
         .Type = Sys::TPropertyType::String,
         .Get =
             [](const Sys::TComponent& C) { return Sys::TValue::From(static_cast<const TText&>(C).Text()); },
         .Set = [](Sys::TComponent& C,
                   const Sys::TValue& V) { static_cast<TText&>(C).SetText(V.AsString()); }},
    };
    return properties;
}

void TText::SetText(const Sys::string& Value) {
    // An equal text returns at once, with no conversion, TextChanged or repaint; when what
    // ConvertText depends on has changed, UpdateConvertedText is the way to redo it.
    if (Value == FText) return;
    // Converting into a local first means a throwing ConvertText leaves both FText and
    // FConvertedText as they were.
    Sys::string converted = ConvertText(Value);
    FText = Value;
    FConvertedText = std::move(converted);
    // TextChanged sees both fields already updated; the repaint comes after it.
    TextChanged();
    Repaint();
}

Sys::string TText::ConvertText(const Sys::string& Value) {
    return Value;
}

void TText::UpdateConvertedText() {
    // The assignment happens only once ConvertText has returned, so an error keeps the old
    // converted text.
    FConvertedText = ConvertText(FText);
    TextChanged();
    Repaint();
}

TTextLayout* TText::OwnLayout() {
    // Made once and kept; when the manager hands out null, every later call asks it again.
    if (!FLayout) FLayout = TTextLayoutManager::CreateDefaultTextLayout();
    return FLayout.get();
}

TTextLayout* TText::Layout() {
    TTextLayout* layout = OwnLayout();
    if (!layout) return nullptr;
    const TCommonCustomForm* form = Root();
    // Every call sets all of these between BeginUpdate and EndUpdate, so the returned layout
    // matches the current text, settings, size and opacity, whatever changed since the last call.
    layout->BeginUpdate();
    layout->SetText(FConvertedText);
    layout->Font().Assign(FTextSettings.Font());
    layout->SetColor(FTextSettings.FontColor());
    layout->SetHorizontalAlign(FTextSettings.HorzAlign());
    layout->SetVerticalAlign(FTextSettings.VertAlign());
    layout->SetWordWrap(FTextSettings.WordWrap());
    layout->SetTrimming(FTextSettings.Trimming());
    // The layout sits at the local origin with the control's box as its bound, since Paint draws
    // in local coordinates.
    layout->SetTopLeft({});
    layout->SetMaxSize({Width(), Height()});
    layout->SetOpacity(AbsoluteOpacity());
    // A text on a right-to-left form reads right to left, its leading edge on the right; on another
    // form a layout that decides by itself decides from the text.
    layout->SetRightToLeft(form && form->BiDiMode == TBiDiMode::bdRightToLeft);
    layout->EndUpdate();
    return layout;
}

void TText::Paint(TCanvas& Canvas) {
    // An empty converted text draws nothing and does not even make the layout.
    if (FConvertedText.empty()) return;
    if (TTextLayout* layout = Layout()) layout->DrawLayout(&Canvas);
}

void TPath::Paint(TCanvas& Canvas) {
    // Path points are kept in the unit square: (0.5, 1) on a 20×10 box lands at (10, 10).
    const auto at = [&](TPointF P) { return TPointF{P.X * Width(), P.Y * Height()}; };
    Canvas.Stroke() = StrokeBrush;
    TPointF start, last;
    // Only every third CurveTo point draws, so a curve given as two control points and an end
    // becomes one line from the pen to that end.
    int control = 0; // the control points of a curve passed so far
    for (const TPathPoint& p : Data.Points()) {
        switch (p.Kind) {
        // MoveTo draws nothing; it sets both the pen and the point Close returns to.
        case TPathPointKind::MoveTo: start = last = p.Point; break;
        case TPathPointKind::CurveTo:
            if (++control < 3) break;
            control = 0;
            [[fallthrough]];
        case TPathPointKind::LineTo:
            Canvas.DrawLine(at(last), at(p.Point), AbsoluteOpacity());
            last = p.Point;
            break;
        // Close draws back to the start of the figure and leaves the pen there.
        case TPathPointKind::Close:
            Canvas.DrawLine(at(last), at(start), AbsoluteOpacity());
            last = start;
            break;
        }
    }
}

void TSelectionPoint::Paint(TCanvas& Canvas) {
    Canvas.Fill().Color = Color;
    // The grip is a square 2r wide centred on the control's origin, the point it marks; with the
    // default r of 3 it spans −3 to 3 each way.
    const float r = FGripSize;
    Canvas.FillRect({-r, -r, r, r}, AbsoluteOpacity());
}

void TSelectionPoint::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
    // Only a left press starts tracking; any other button clears it, and the handler is called for
    // every button.
    FPressed = Button == TMouseButton::mbLeft;
    if (OnMouseDown) OnMouseDown(*this, Button, Shift, X, Y);
}

void TSelectionPoint::MouseMove(TShiftState, float X, float Y) {
    // Moves without a left press held, or with no OnTrack handler, are ignored.
    if (!FPressed || !OnTrack) return;
    // The handler works in the parent's coordinates, where the handle's position lives.
    float px = Position().X + X, py = Position().Y + Y;
    // OnTrack takes the point by reference, but nothing here reads px or py back; moving the
    // handle is left to the handler.
    OnTrack(*this, px, py);
}

void TSelectionPoint::MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) {
    // Any release ends tracking, whichever button it was.
    FPressed = false;
    if (OnMouseUp) OnMouseUp(*this, Button, Shift, X, Y);
}

void AddTextStyleBackground(TControl& Presentation) {
    auto background = std::make_unique<TRectangle>();
    background->SetStyleName("background");
    // Contents alignment spreads the rectangle over the presentation; it takes no pointer, so
    // clicks pass through to the controls above it.
    background->SetAlign(TAlignLayout::Contents);
    background->SetHitTest(false);
    Presentation.AddObject(std::move(background));
}

void AddTextStyleObjects(TControl& Presentation,
                         std::initializer_list<std::pair<const char*, TAlphaColor>> MoreBrushes) {
    // Each brush becomes an invisible TBrushObject under its style name, owned by the presentation
    // once added.
    const auto brush = [&](const char* Name, TAlphaColor Color) {
        auto object = std::make_unique<TBrushObject>();
        object->SetStyleName(Name);
        object->Brush.Color = Color;
        Presentation.AddObject(std::move(object));
    };
    brush("selection", 0x803399FF);
    brush("foreground", TAlphaColors::Black);
    // The extra brushes come after "selection" and "foreground", in the order given.
    for (const auto& [name, color] : MoreBrushes) brush(name, color);
    auto caret = std::make_unique<TColorObject>();
    caret->SetStyleName("caretcolor");
    caret->Color = TAlphaColors::Black;
    Presentation.AddObject(std::move(caret));
    auto font = std::make_unique<TFontObject>();
    font->SetStyleName("font");
    Presentation.AddObject(std::move(font));
    // Both handles are added hidden and, as TSelectionPoint, take no pointer.
    for (const char* name : {"leftselectionpoint", "rightselectionpoint"}) {
        auto point = std::make_unique<TSelectionPoint>();
        point->SetStyleName(name);
        point->SetVisible(false);
        Presentation.AddObject(std::move(point));
    }
}

} // namespace FMX
