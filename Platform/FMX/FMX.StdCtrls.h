// Standard controls of the UI framework stand-in that show a text through their style: the base of
// such controls, and the push button and the speed button, which are clicked.
#pragma once

#include "FMX.Controls.h"
#include "FMX.Objects.h"
#include "FMX.TextLayout.h"

#include <cstdint>
#include <string>

namespace FMX {

// Which text settings a control takes from its style rather than from its own TextSettings; Other is
// the alignment, wrapping and trimming.
enum class TStyledSetting : uint8_t { Family, Size, Style, FontColor, Other };
using TStyledSettings = Sys::TSet<TStyledSetting, uint8_t>;
inline constexpr TStyledSettings AllStyledSettings{TStyledSetting::Family, TStyledSetting::Size,
                                                   TStyledSetting::Style, TStyledSetting::FontColor,
                                                   TStyledSetting::Other};

// A styled control showing a text: its style's element "text" (a TText) shows it, with the settings
// the style does not give.
class TTextControl : public TStyledControl {
public:
    TTextControl();
    // Text and StyledSettings after the inherited ones.
    const std::vector<Sys::TPropertyInfo>& Properties() const override;

    const Sys::string& Text() const { return FText; }
    void SetText(const Sys::string& Value);
    TTextSettings& TextSettings() { return FTextSettings; }
    TFont* Font() const override { return &const_cast<TTextSettings&>(FTextSettings).Font(); }
    TStyledSettings StyledSettings() const { return FStyledSettings; }
    void SetStyledSettings(TStyledSettings Value);

protected:
    void ApplyStyle() override;
    void FreeStyle() override;
    // The style object covers the control.
    void DoRealign() override { AlignFillingChildren(); }
    // The style's "text" element; null when the style has none.
    TText* TextObject() const { return FTextObject; }
    // The text or its settings changed; the text element shows them.
    virtual void TextChanged();

private:
    Sys::string FText;
    TTextSettings FTextSettings;
    TStyledSettings FStyledSettings = AllStyledSettings;
    TText* FTextObject = nullptr;
};

// A control clicked with the left button: pressed and released over it.
class TCustomButton : public TTextControl {
public:
    void MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, float X, float Y) override;

private:
    bool FPressed = false;
};

class TButton : public TCustomButton {
public:
    TButton() { SetSize(80, 22); }
    std::string ClassName() const override { return "TButton"; }

protected:
    std::string DefaultStyleLookupName() const override { return "buttonstyle"; }
};

// A flat button that draws only what its style draws.
class TSpeedButton : public TCustomButton {
public:
    TSpeedButton() { SetSize(22, 22); }
    std::string ClassName() const override { return "TSpeedButton"; }

protected:
    std::string DefaultStyleLookupName() const override { return "speedbuttonstyle"; }
};

} // namespace FMX
