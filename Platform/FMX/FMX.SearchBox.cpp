/*
 * Builds an edit around a TCustomEditModel and then loads its presentation. The default style adds
 * a magnifier to the left button layout and a clear button to the right one. Each button is added
 * only when its layout exists in the style.
 */
#include "FMX.SearchBox.h"

namespace FMX {

TSearchBox::TSearchBox()
    : TEdit([](TPresentedControl& Owner) { return std::make_unique<TCustomEditModel>(Owner); }) {
    LoadPresentation();
}

void TSearchBox::BuildDefaultStyle(TControl& Presentation) const {
    TEdit::BuildDefaultStyle(Presentation);
    const auto addButton = [&](const char* Layout, TAlignLayout Align, const char* Name, const char* Style) {
        TControl* layout = Presentation.FindStyleResource(Layout);
        // Without the layout, no button is added and the branch below is skipped.
        if (!layout) return static_cast<TEditButton*>(nullptr);
        layout->SetAlign(Align);
        // A layout narrower than its button hides it.
        layout->SetClipChildren(true);
        auto button = std::make_unique<TEditButton>();
        button->SetStyleName(Name);
        button->SetStyleLookup(Style);
        button->SetBounds({0, 1, 20, 21});
        button->SetStored(false);
        return layout->AddObject(std::move(button));
    };
    if (TEditButton* magnifier = addButton("leftbuttons", TAlignLayout::Left, "magglass", "searcheditbutton"))
        magnifier->SetHitTest(false);
    if (TEditButton* clear = addButton("buttons", TAlignLayout::Right, "clearbutton", "cleareditbutton")) {
        // The clear button empties the text as typing would: the model tells the presentation.
        TCustomEditModel* model = &const_cast<TSearchBox*>(this)->Model();
        clear->OnClick = [model](TControl&) {
            model->SetText({});
            model->Change();
        };
    }
}

} // namespace FMX
