// The styled presentation of the search box, built on the right-to-left edit: everything about its
// text is the edit's; this sizes the layouts of its magnifier and clear button, and turns a leading
// alignment trailing in a right-to-left form (and back in a left-to-right one). At load it takes the
// place of the framework's presentation of TSearchBox.
#pragma once

#include "RTL.Edit.Style.h"

namespace Zarvel {

class TRTLStyledSearchBox : public TRTLStyledEdit {
public:
    using TRTLStyledEdit::TRTLStyledEdit;

    static const FMX::TPresentationClass& PresentationClass();
    // Registers the presentation for TSearchBox (styled).
    static void Initialize();

    FMX::TControl* MagGlass() const { return FMagGlass; }
    FMX::TControl* ClearButton() const { return FClearButton; }
    // Whether the alignment was turned trailing by a right-to-left form, so that a left-to-right one
    // turns it leading again.
    bool AutoAlign() const { return FAutoAlign; }

protected:
    void ApplyStyle() override;
    void FreeStyle() override;
    void DoChangeTracking() override;
    void RealignButtonsContainer() override;
    // The left layout as wide as the magnifier; the buttons' layout as wide as the clear button while
    // there is text, 0 wide while there is none.
    void RealignButtons();

private:
    FMX::TEditButton* FMagGlass = nullptr;
    FMX::TEditButton* FClearButton = nullptr;
    bool FAutoAlign = false;
};

} // namespace Zarvel
