/*
 * Implements the text control and the push buttons. A text control keeps its own text and text
 * settings and copies them into its style's "text" element. ApplyStyle finds that element and
 * pushes the current state at once; every later change to the text, the settings or StyledSettings
 * pushes again through TextChanged. FreeStyle drops the pointer, so TextChanged has nowhere to
 * write until a new style is applied. A button turns a left press and a left release inside itself
 * into a click.
 */
#include "FMX.StdCtrls.h"

namespace FMX {

TTextControl::TTextControl() {
    // Any change to the control's own TextSettings reaches the style element at once through
    // TextChanged.
    FTextSettings.OnChanged = [this](TTextSettings&) { TextChanged(); };
    NeedStyleLookup();
}

const std::vector<Sys::TPropertyInfo>& TTextControl::Properties() const {
    // Built once, at the first call, on the inherited list. Both setters go through SetText and
    // SetStyledSettings, so a value read from a form file reaches the style element.
    // StyledSettings is kept as the set's bits, and its default is all five settings.
    static const std::vector<Sys::TPropertyInfo> properties = Sys::WithProperties(
        TStyledControl::Properties(),
        {{.Name = "Text",
          .Type = Sys::TPropertyType::String,
          .Get =
              [](const Sys::TComponent& C) {
                  return Sys::TValue::From(static_cast<const TTextControl&>(C).FText);
              },
          .Set = [](Sys::TComponent& C,
                    const Sys::TValue& V) { static_cast<TTextControl&>(C).SetText(V.AsString()); },
          .Default = Sys::TValue::From(Sys::string())},
         {.Name = "StyledSettings",
          .Type = Sys::TPropertyType::Set,
          .Get =
              [](const Sys::TComponent& C) {
                  return Sys::TValue::From(
                      int64_t(static_cast<const TTextControl&>(C).FStyledSettings.ToBits()));
              },
          .Set =
              [](Sys::TComponent& C, const Sys::TValue& V) {
                  static_cast<TTextControl&>(C).SetStyledSettings(
                      TStyledSettings::FromBits(uint8_t(V.AsInteger())));
              },
          .Default = Sys::TValue::From(int64_t(AllStyledSettings.ToBits())),
          .Names = {"Family", "Size", "Style", "FontColor", "Other"}}});
    return properties;
}

void TTextControl::SetText(const Sys::string& Value) {
    // An equal text returns early, and TextChanged does not run.
    if (Value == FText) return;
    FText = Value;
    TextChanged();
}

void TTextControl::SetStyledSettings(TStyledSettings Value) {
    if (Value == FStyledSettings) return;
    FStyledSettings = Value;
    TextChanged();
}

void TTextControl::ApplyStyle() {
    // The cast gives null when the style has no "text" element or that element is no TText;
    // TextChanged then does nothing.
    FTextObject = dynamic_cast<TText*>(FindStyleResource("text"));
    TextChanged();
}

void TTextControl::FreeStyle() {
    FTextObject = nullptr;
}

// For each setting missing from FStyledSettings, the control's own value replaces the style's;
// settings in the set keep what the style gave. Example: StyledSettings {Family, Size} keeps the
// style's family and size but copies the style, colour, alignment, wrapping and trimming.
void TTextControl::TextChanged() {
    if (!FTextObject) return;
    TTextSettings& shown = FTextObject->TextSettings();
    TFont& font = shown.Font();
    const TFont& own = FTextSettings.Font();
    using enum TStyledSetting;
    if (!FStyledSettings.Contains(Family)) font.SetFamily(own.Family());
    if (!FStyledSettings.Contains(Size)) font.SetSize(own.Size());
    if (!FStyledSettings.Contains(Style)) font.SetStyleExt(own.StyleExt());
    if (!FStyledSettings.Contains(FontColor)) shown.SetFontColor(FTextSettings.FontColor());
    if (!FStyledSettings.Contains(Other)) {
        shown.SetHorzAlign(FTextSettings.HorzAlign());
        shown.SetVertAlign(FTextSettings.VertAlign());
        shown.SetWordWrap(FTextSettings.WordWrap());
        shown.SetTrimming(FTextSettings.Trimming());
    }
    FTextObject->SetText(FText);
}

void TCustomButton::MouseDown(TMouseButton Button, TShiftState, float, float) {
    // Only a left press arms the click, and a press of any other button disarms one armed before.
    FPressed = Button == TMouseButton::mbLeft;
}

void TCustomButton::MouseUp(TMouseButton Button, TShiftState, float X, float Y) {
    // A click needs an armed press, a left release and a release point in the local rectangle, X
    // in [0, Width) and Y in [0, Height); a release at X = Width is outside. The flag is cleared
    // before Click, so it is reset whatever Click does.
    const bool click =
        FPressed && Button == TMouseButton::mbLeft && X >= 0 && Y >= 0 && X < Width() && Y < Height();
    FPressed = false;
    if (click) Click();
}

} // namespace FMX
