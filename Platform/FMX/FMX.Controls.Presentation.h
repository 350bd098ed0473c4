// The presented text control: a control that shows a text through the text object its style gives
// (the part named "text"), with text settings of its own. A label is one. Its style is its own, made
// by its default style the first time it is asked for, not a presentation's.
#pragma once

#include "FMX.Forms.h"
#include "FMX.Presentation.h"
#include "FMX.TextLayout.h"

#include <string>
#include <vector>

namespace FMX {

class TPresentedTextControl : public TPresentedControl {
public:
    ~TPresentedTextControl() override;

    const Sys::string& Text() const { return FText; }
    // The text object takes the text first: a text it refuses raises its error and changes nothing.
    virtual void SetText(const Sys::string& Value);
    // A change calls DoChanged.
    TTextSettings& TextSettings() { return FTextSettings; }
    // The settings the text is shown with. This platform's styles give no text settings, so they are
    // the control's own.
    const TTextSettings& ResultingTextSettings() const { return FTextSettings; }
    TFont* Font() const override { return &const_cast<TTextSettings&>(FTextSettings).Font(); }

    // The style's "text" part; null before the style is applied or when it has none.
    TControl* TextObject() const { return FTextObject; }
    // Makes the style and applies it, the first time; nothing afterwards.
    void ApplyStyleLookup();
    // Drops the style's parts and makes and applies it again.
    void NeedStyleLookup();
    // The form the control is shown on; null when it stands on none.
    TCommonCustomForm* Scene() const { return Root(); }
    // Device pixels per unit of the scene: the screen's scale, 1 without a screen service.
    static float SceneScale();

protected:
    TPresentedTextControl();
    // Finds the text object and hands it the text and the settings.
    virtual void ApplyStyle();
    // The style's parts are about to go.
    virtual void FreeStyle();
    // The text or the settings changed: the text object takes them and the control is painted again.
    virtual void DoChanged();
    // Hands the text object the text and the resulting settings.
    void UpdateTextObject();
    void Paint(TCanvas& Canvas) override;

private:
    TDataModel FModel;
    Sys::string FText;
    TTextSettings FTextSettings;
    TControl* FTextObject = nullptr;
    std::vector<TControl*> FStyleParts;
    bool FStyled = false;
};

} // namespace FMX
