/*
 * Keeps a text and its text settings on the control and copies them into the TText found as the
 * style's "text" part. The style is built by BuildDefaultStyle once, on the first paint or lookup.
 * The children it adds are marked as not stored and remembered, so that NeedStyleLookup can remove
 * them before building again. Every change of the text or the settings goes through DoChanged,
 * which hands them to the text object and repaints.
 */
#include "FMX.Controls.Presentation.h"

#include "FMX.Objects.h"
#include "FMX.Platform.h"

namespace FMX {

TPresentedTextControl::TPresentedTextControl() : TPresentedControl(FModel), FModel(*this) {
    // A text shown is not a place to type.
    SetCanFocus(false);
    // Every settings change reaches DoChanged. The destructor clears this handler, so no
    // notification runs once the control is being destroyed.
    FTextSettings.OnChanged = [this](TTextSettings&) { DoChanged(); };
}

TPresentedTextControl::~TPresentedTextControl() {
    FTextSettings.OnChanged = nullptr;
}

void TPresentedTextControl::SetText(const Sys::string& Value) {
    if (Value == FText) return;
    // The text object takes the value before FText changes, so if its SetText throws, FText keeps
    // its old value.
    if (auto* text = dynamic_cast<TText*>(FTextObject)) text->SetText(Value);
    FText = Value;
    DoChanged();
}

void TPresentedTextControl::ApplyStyleLookup() {
    if (FStyled) return;
    FStyled = true;
    // Children that exist before the build are not style parts. Only the ones BuildDefaultStyle
    // appends, from index before onward, are recorded.
    const size_t before = Controls().size();
    BuildDefaultStyle(*this);
    // The style's parts are made again by the control: a form stores the control, not its parts.
    for (size_t i = before; i < Controls().size(); ++i) {
        Controls()[i]->SetStored(false);
        FStyleParts.push_back(Controls()[i].get());
    }
    DoRealign();
    ApplyStyle();
}

void TPresentedTextControl::NeedStyleLookup() {
    if (FStyled) {
        FreeStyle();
        // FTextObject points into the parts about to be removed, so it is cleared first. Each part
        // RemoveObject hands back is dropped, and so destroyed.
        FTextObject = nullptr;
        for (TControl* part : FStyleParts) RemoveObject(*part);
        FStyleParts.clear();
        FStyled = false;
    }
    ApplyStyleLookup();
}

float TPresentedTextControl::SceneScale() {
    const auto screen = TPlatformServices::CurrentService<IFMXScreenService>();
    return screen ? screen->GetScreenScale() : 1.0f;
}

void TPresentedTextControl::ApplyStyle() {
    FTextObject = FindStyleResource("text");
    UpdateTextObject();
}

void TPresentedTextControl::FreeStyle() {}

void TPresentedTextControl::DoChanged() {
    UpdateTextObject();
    Repaint();
}

void TPresentedTextControl::UpdateTextObject() {
    auto* text = dynamic_cast<TText*>(FTextObject);
    if (!text) return;
    text->SetText(FText);
    TTextSettings& to = text->TextSettings();
    to.Font().Assign(FTextSettings.Font());
    to.SetFontColor(FTextSettings.FontColor());
    to.SetHorzAlign(FTextSettings.HorzAlign());
    to.SetVertAlign(FTextSettings.VertAlign());
    to.SetWordWrap(FTextSettings.WordWrap());
    to.SetTrimming(FTextSettings.Trimming());
}

void TPresentedTextControl::Paint(TCanvas&) {
    ApplyStyleLookup();
}

} // namespace FMX
