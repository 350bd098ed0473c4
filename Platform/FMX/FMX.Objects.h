// Shapes and style objects of the UI framework stand-in: a layout box, a rectangle, a text, a path of
// lines, the touch selection handles, and the objects through which a style hands a control a brush, a
// colour or a font.
#pragma once

#include "FMX.Canvas.h"
#include "FMX.Controls.h"
#include "FMX.TextLayout.h"

#include <functional>
#include <initializer_list>
#include <utility>

namespace FMX {

// A box that arranges its aligned children and draws nothing; the pointer passes through it.
class TLayout : public TControl {
public:
    TLayout() { SetHitTest(false); }
    std::string ClassName() const override { return "TLayout"; }

protected:
    void DoRealign() override { AlignFillingChildren(); }
};

// A filled rectangle with an outline.
class TRectangle : public TControl {
public:
    std::string ClassName() const override { return "TRectangle"; }
    TBrush FillBrush{TAlphaColors::White};
    TStrokeBrush StrokeBrush{0xFF8C8C8C, 1};

protected:
    void Paint(TCanvas& Canvas) override;
};

// A text in the control's box, laid out and drawn by a layout of its own, of the class the framework
// hands out for the default canvas. What it lays out is its text as ConvertText makes it; the layout
// runs in the direction of the form it stands on.
class TText : public TControl {
public:
    TText();
    ~TText() override;
    std::string ClassName() const override { return "TText"; }
    // Text, with no default.
    const std::vector<Sys::TPropertyInfo>& Properties() const override;

    const Sys::string& Text() const { return FText; }
    // The text is converted first: a text ConvertText refuses raises its error and changes nothing.
    void SetText(const Sys::string& Value);
    TTextSettings& TextSettings() { return FTextSettings; }
    const TTextSettings& TextSettings() const { return FTextSettings; }
    TFont* Font() const override { return &const_cast<TTextSettings&>(FTextSettings).Font(); }
    bool WordWrap() const { return FTextSettings.WordWrap(); }
    void SetWordWrap(bool Value) { FTextSettings.SetWordWrap(Value); }

    // The layout, set to the converted text, the settings and the control's box, as it is drawn; null
    // when the framework hands out no layout.
    TTextLayout* Layout();
    // The text the layout holds: the text as ConvertText made it.
    const Sys::string& ConvertedText() const { return FConvertedText; }

protected:
    // What the layout shows for the text Value; the text itself here.
    virtual Sys::string ConvertText(const Sys::string& Value);
    // The text changed; a repaint is asked for after.
    virtual void TextChanged() {}
    // Converts the text again, after what ConvertText depends on changed; on an error nothing changes.
    void UpdateConvertedText();
    // The layout as it is, made when first asked for; null when the framework hands out none.
    TTextLayout* OwnLayout();
    void Paint(TCanvas& Canvas) override;

private:
    Sys::string FText;
    Sys::string FConvertedText;
    TTextSettings FTextSettings;
    std::unique_ptr<TTextLayout> FLayout;
};

// Lines through the points of a path, stretched from the unit square over the control's box: the
// glyphs of the styles (a cross, a plus, an arrow). Curves are drawn as lines to their ends.
class TPath : public TControl {
public:
    TPath() { SetHitTest(false); }
    std::string ClassName() const override { return "TPath"; }
    TPathData Data;
    TStrokeBrush StrokeBrush{0xFF404040, 1.5f};

protected:
    void Paint(TCanvas& Canvas) override;
};

// A touch handle at one end of a selection: a grip its owner moves along the text. Its position is the
// point it marks; the grip is drawn around that point. Only touch moves it, which this platform has
// not, so the pointer passes through it; its owner's handlers are called as a touch would call them.
class TSelectionPoint : public TControl {
public:
    TSelectionPoint() { SetHitTest(false); }
    float GripSize() const { return FGripSize; }
    TAlphaColor Color = 0xFF1E90FF;

    // Dragged to a point (the parent's coordinates); the handler may move the handle.
    std::function<void(TSelectionPoint& Sender, float& X, float& Y)> OnTrack;
    std::function<void(TSelectionPoint& Sender, TMouseButton, TShiftState, float X, float Y)> OnMouseDown;
    std::function<void(TSelectionPoint& Sender, TMouseButton, TShiftState, float X, float Y)> OnMouseUp;

    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    void MouseMove(TShiftState Shift, float X, float Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;

protected:
    void Paint(TCanvas& Canvas) override;

private:
    float FGripSize = 3;
    bool FPressed = false;
};

// Style objects: a style carries a brush, a colour or a font for its control to take.
class TBrushObject : public TControl {
public:
    TBrushObject() { SetVisible(false); }
    TBrush Brush;
};

class TColorObject : public TControl {
public:
    TColorObject() { SetVisible(false); }
    TAlphaColor Color = TAlphaColors::Black;
};

class TFontObject : public TControl {
public:
    TFontObject() { SetVisible(false); }
    TFont* Font() const override { return &FFont; }

private:
    mutable TFont FFont;
};

// Parts of the default styles of the text controls. The background: a rectangle under everything.
void AddTextStyleBackground(TControl& Presentation);
// The style objects: the brushes "selection" and "foreground" (and more, by name and colour), the
// "caretcolor", the "font", and the hidden selection points "leftselectionpoint" and
// "rightselectionpoint".
void AddTextStyleObjects(TControl& Presentation,
                         std::initializer_list<std::pair<const char*, TAlphaColor>> MoreBrushes = {});

} // namespace FMX
