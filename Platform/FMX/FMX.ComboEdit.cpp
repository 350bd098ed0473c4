/*
 * Implements the combo edit's model setters and its control. Each model setter stores the value
 * and sends the matching model message so the presentation can follow; the index setter skips the
 * message when the index does not change. The control's default constructor delegates to the
 * deferred constructor, which builds the edit with a TComboEditModel factory, and only then loads
 * the presentation. BuildDefaultStyle extends the edit's default style with a drop arrow in its
 * buttons layout.
 */
#include "FMX.ComboEdit.h"

#include "FMX.Objects.h"

namespace FMX {

void TComboEditModel::SetItems(std::vector<Sys::string> Value) {
    FItems = std::move(Value);
    SendMessage(TMessageId::MMItemsChanged);
}

void TComboEditModel::AddItem(const Sys::string& S) {
    FItems.push_back(S);
    SendMessage(TMessageId::MMItemsChanged);
}

void TComboEditModel::SetItemIndex(int32_t Value) {
    // Any index below −1 becomes −1 (none); indexes above Count − 1 are kept.
    if (Value < -1) Value = -1;
    // Compared after clamping, so setting −5 while already at −1 sends no message.
    if (Value == FItemIndex) return;
    FItemIndex = Value;
    SendMessage(TMessageId::MMItemIndexChanged, Value);
}

void TComboEditModel::SetItemHeight(float Value) {
    if (Value == FItemHeight) return;
    FItemHeight = std::max(0.f, Value);
    SendMessage(TMessageId::MMItemHeightChanged);
}

void TComboEditModel::SetItemWidth(float Value) {
    if (Value == FItemWidth) return;
    FItemWidth = std::max(0.f, Value);
    SendMessage(TMessageId::MMItemWidthChanged);
}

TCustomComboEdit::TCustomComboEdit() : TCustomComboEdit(TDeferPresentation{}) {
    LoadPresentation();
}

TCustomComboEdit::TCustomComboEdit(TDeferPresentation)
    : TEdit([](TPresentedControl& Owner) -> std::unique_ptr<TCustomEditModel> {
          return std::make_unique<TComboEditModel>(Owner);
      }) {}

const std::vector<Sys::string>& TCustomComboEdit::Items() const {
    // Model() is not const, hence the cast; only the list is read.
    return const_cast<TCustomComboEdit*>(this)->Model().Items();
}

int32_t TCustomComboEdit::ItemIndex() const {
    return const_cast<TCustomComboEdit*>(this)->Model().ItemIndex();
}

void TCustomComboEdit::BuildDefaultStyle(TControl& Presentation) const {
    TEdit::BuildDefaultStyle(Presentation);
    // The arrow stands at the right in the buttons' layout.
    if (TControl* buttons = Presentation.FindStyleResource("buttons")) {
        auto arrow = std::make_unique<TPath>();
        arrow->SetStyleName("arrow");
        arrow->SetAlign(TAlignLayout::Client);
        arrow->SetMargins({6, 8, 6, 8});
        // A V in unit coordinates: top-left, bottom middle, top-right.
        arrow->Data.MoveTo({0, 0});
        arrow->Data.LineTo({0.5f, 1});
        arrow->Data.LineTo({1, 0});
        buttons->AddObject(std::move(arrow));
        // Sized and docked once it holds the arrow, so that placing it places the arrow.
        buttons->SetSize(20, Presentation.Height());
        buttons->SetAlign(TAlignLayout::Right);
    }
}

} // namespace FMX
