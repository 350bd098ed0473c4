/*
 * A styled search box presentation that extends the right-to-left edit. After the edit applies its
 * style, it finds the magnifier and clear buttons among the style's resources, sizes their
 * layouts, and sets the horizontal alignment by the form's direction. Each text change sizes the
 * layouts again. Initialize registers it as TSearchBox's styled presentation.
 */
#include "RTL.SearchBox.Style.h"

#include "FMX.Forms.h"
#include "FMX.SearchBox.h"

namespace Zarvel {

const FMX::TPresentationClass& TRTLStyledSearchBox::PresentationClass() {
    static const FMX::TPresentationClass presentation =
        FMX::TPresentationClass::Of<TRTLStyledSearchBox>("TRTLStyledSearchBox");
    return presentation;
}

void TRTLStyledSearchBox::Initialize() {
    FMX::TPresentationProxyFactory::Replace("TSearchBox", FMX::TControlType::Styled, PresentationClass());
}

void TRTLStyledSearchBox::ApplyStyle() {
    TRTLStyledEdit::ApplyStyle();
    // A missing resource, or one that is not an edit button, leaves the field null; every later
    // use checks for that.
    FMagGlass = dynamic_cast<FMX::TEditButton*>(FindStyleResource("magglass"));
    FClearButton = dynamic_cast<FMX::TEditButton*>(FindStyleResource("clearbutton"));
    for (FMX::TEditButton* button : {FMagGlass, FClearButton})
        if (button) button->ApplyStyleLookup();
    if (FClearButton) FClearButton->SetCursor(FMX::TCursor::crArrow);
    // Called after the buttons are found, since RealignButtons sizes the layouts from them.
    RealignButtonsContainer();
    const FMX::TCommonCustomForm* form = PresentedControl().Root();
    // A control with no root form counts as left-to-right.
    const bool leftToRightForm = !form || form->BiDiMode == FMX::TBiDiMode::bdLeftToRight;
    FMX::TTextSettings& settings = GetModel().TextSettings();
    // Only a leading alignment turns trailing; a trailing or centred one was chosen and stays.
    if (!leftToRightForm && settings.HorzAlign() == FMX::TTextAlign::Leading) {
        settings.SetHorzAlign(FMX::TTextAlign::Trailing);
        // Recorded so that a left-to-right form later turns this alignment back to leading; an
        // alignment set by hand is never flagged.
        FAutoAlign = true;
    } else if (FAutoAlign && leftToRightForm)
        settings.SetHorzAlign(FMX::TTextAlign::Leading);
}

void TRTLStyledSearchBox::FreeStyle() {
    // Cleared before the base frees the style, so no pointers to freed style objects are kept.
    FMagGlass = nullptr;
    FClearButton = nullptr;
    TRTLStyledEdit::FreeStyle();
}

void TRTLStyledSearchBox::DoChangeTracking() {
    TRTLStyledEdit::DoChangeTracking();
    // A change of text can show or hide the clear button's room.
    RealignButtons();
}

void TRTLStyledSearchBox::RealignButtonsContainer() {
    TRTLStyledEdit::RealignButtonsContainer();
    RealignButtons();
}

void TRTLStyledSearchBox::RealignButtons() {
    FMX::TControl* left = LeftLayout();
    FMX::TControl* buttons = ButtonsLayout();
    bool changed = false;
    // The left layout is resized only when its width differs, so an unchanged style asks for no
    // realignment.
    if (left && FMagGlass && left->Width() != FMagGlass->Width()) {
        left->SetSize(FMagGlass->Width(), left->Height());
        changed = true;
    }
    if (buttons && FClearButton) {
        // Empty text gives a width of 0, so the clear button takes no room; with any text the
        // layout is the button's width.
        const float width = GetModel().Text().empty() ? 0 : FClearButton->Width();
        if (buttons->Width() != width) {
            buttons->SetSize(width, buttons->Height());
            changed = true;
        }
    }
    // The content takes the room the layouts leave.
    if (changed) DoRealign();
}

} // namespace Zarvel
