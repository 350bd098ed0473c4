// The styled presentation of the combo edit, built on the right-to-left edit: everything about its
// text is the edit's; this adds the drop-down list (a popup holding a list box, or the platform's list
// picker), choosing an item by keys and the wheel, and the state that Escape brings back. At load it
// takes the place of the framework's presentation of TComboEdit.
#pragma once

#include "FMX.ComboEdit.h"
#include "FMX.ListBox.h"
#include "RTL.Edit.Style.h"

#include <memory>

namespace Zarvel {

// What every combo presentation has: the arrow that drops the list down, and the drop-down messages.
class TRTLStyledComboEditBase : public TRTLStyledEdit {
public:
    TRTLStyledComboEditBase(FMX::TDataModel& Model, FMX::TPresentedControl& Control);

    // Drops the list down when the button may (CanDropDown): focusing the control first when the
    // platform wants that, and pressing it while it drops down.
    virtual void DoComboMouseDown(FMX::TControl& Sender, FMX::TMouseButton Button, FMX::TShiftState Shift,
                                  float X, float Y);
    virtual bool CanDropDown(FMX::TMouseButton Button, FMX::TShiftState Shift) const;
    virtual void DropDown() = 0;
    virtual void CloseDropDown() = 0;

    void MouseDown(FMX::TMouseButton Button, FMX::TShiftState Shift, float X, float Y) override;
    void DispatchMessage(FMX::TMessage& Message) override;

    FMX::TControl* ArrowButton() const { return FArrowButton; }
    bool NeedSetFocusAfterButtonClick() const { return FNeedSetFocusAfterButtonClick; }

protected:
    void ApplyStyle() override;
    void FreeStyle() override;
    void Change() override;

private:
    bool FNeedSetFocusAfterButtonClick = true;
    FMX::TControl* FArrowButton = nullptr;
};

class TRTLStyledComboEdit;

// The list in the popup: it adds the strings it is given to the combo's model, sends its keys to the
// combo, selects the item under the pointer and commits the one released on.
class TComboEditListBox : public FMX::TCustomListBox {
public:
    explicit TComboEditListBox(FMX::TControl* Owner);

    // The observers of the combo while the list belongs to one, so that links bound to the combo see
    // the list.
    FMX::TObservers& GetObservers();
    FMX::TComboEditModel* Model() const { return FModel; }
    void SetModel(FMX::TComboEditModel* Value) { FModel = Value; }

    void MouseMove(FMX::TShiftState Shift, float X, float Y) override;
    void MouseUp(FMX::TMouseButton Button, FMX::TShiftState Shift, float X, float Y) override;
    void KeyDown(uint16_t& Key, char16_t& KeyChar, FMX::TShiftState Shift) override;

protected:
    std::string DefaultStyleLookupName() const override { return "listboxstyle"; }

private:
    void HandleStringsChanged(const Sys::string& S, FMX::TStringsChangeOp Op);

    TRTLStyledComboEdit* FStyledComboEdit = nullptr;
    FMX::TComboEditModel* FModel = nullptr;
    bool FInKeyDown = false;
};

class TRTLStyledComboEdit : public TRTLStyledComboEditBase {
public:
    // The item index and text before the list dropped down or when a choice was last committed.
    struct TStateInfo {
        bool Saved = false;
        int32_t ItemIndex = -1;
        Sys::string Text;
    };

    TRTLStyledComboEdit(FMX::TDataModel& Model, FMX::TPresentedControl& Control);
    ~TRTLStyledComboEdit() override;

    static const FMX::TPresentationClass& PresentationClass();
    // Registers the presentation for TComboEdit (styled).
    static void Initialize();

    FMX::TComboEditModel& GetModel() const;
    FMX::TCustomComboEdit& GetComboEdit() const;

    void DropDown() override;
    void CloseDropDown() override;
    // Empties the list box.
    void Clear();
    void SaveState();
    void RestoreState();
    void RefreshSelectedItem();
    void RebuildList();

    FMX::TPopup& Popup() const { return *FPopup; }
    TComboEditListBox& ListBox() const { return *FListBox; }
    FMX::TCustomListPicker* ListPicker() const { return FListPicker.get(); }
    const TStateInfo& SavedState() const { return FSavedState; }

    void KeyDown(uint16_t& Key, char16_t& KeyChar, FMX::TShiftState Shift) override;
    void MouseWheel(FMX::TShiftState Shift, int32_t WheelDelta, bool& Handled) override;
    void DoExit() override;
    void DispatchMessage(FMX::TMessage& Message) override;

protected:
    // The list box to use; the default makes a TComboEditListBox owned by the presentation. One that
    // returns null makes the construction fail.
    virtual std::unique_ptr<TComboEditListBox> CreateListBox();
    virtual void InitPicker(FMX::TCustomListPicker& ListPicker);
    virtual void RecalculatePopupSize();

    void DoAbsoluteChanged() override;
    void DoRealign() override;

    void DoPopup();
    void DoClosePopup();
    void DoOnValueChangedFromDropDownList(FMX::TControl& Sender, int32_t Index);

    // Without the popup, list box and picker: a derived class whose CreateListBox differs makes them
    // with CreateDropDown in its own constructor, since a virtual call in this one reaches only this
    // class's CreateListBox.
    struct TDeferDropDown {};
    TRTLStyledComboEdit(FMX::TDataModel& Model, FMX::TPresentedControl& Control, TDeferDropDown);
    // The construction steps after the base's: the picker, the popup and the list box.
    void CreateDropDown();

private:
    // The preferred display of the popup or picker: the one under the pointer while the control is
    // pressed, else the platform's choice.
    int32_t PreferedDisplay() const;
    bool Destroying() const { return FDestroying; }

    std::unique_ptr<FMX::TCustomListPicker> FListPicker;
    FMX::TPopup* FPopup = nullptr;
    TComboEditListBox* FListBox = nullptr;
    TStateInfo FSavedState;
    bool FDestroying = false;
    bool FInRealign = false;
};

} // namespace Zarvel
