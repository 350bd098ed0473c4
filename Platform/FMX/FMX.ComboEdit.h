// The combo edit of the UI framework stand-in: an edit with a list of strings, one of which may be
// chosen (ItemIndex), shown in a drop-down under it; its model tells the presentation of every change
// to the list. Also the services a combo may use when the platform has them: the native list picker,
// the device's features and the default property values. This platform offers none of the three.
#pragma once

#include "FMX.Edit.h"
#include "FMX.Platform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace FMX {

class TComboEdit;

// How the list drops down: the style's popup list box, or the platform's list picker.
enum class TDropDownKind : uint8_t { Custom, Native };

class TComboEditModel : public TCustomEditModel {
public:
    static constexpr int32_t DefaultDropDownCount = 8;
    explicit TComboEditModel(TPresentedControl& Owner) : TCustomEditModel(Owner) {}

    // A change of the list sends MMItemsChanged.
    const std::vector<Sys::string>& Items() const { return FItems; }
    void SetItems(std::vector<Sys::string> Value);
    void AddItem(const Sys::string& S);
    int32_t Count() const { return int32_t(FItems.size()); }
    // −1 for none. A value out of −1 .. Count − 1 is kept (the list may grow); a change sends
    // MMItemIndexChanged.
    int32_t ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int32_t Value);
    // 0: not set. Changes send MMItemHeightChanged and MMItemWidthChanged.
    float ItemHeight() const { return FItemHeight; }
    void SetItemHeight(float Value);
    float ItemWidth() const { return FItemWidth; }
    void SetItemWidth(float Value);
    // How many rows the drop-down shows at most.
    int32_t DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int32_t Value) { FDropDownCount = std::max(1, Value); }
    bool DroppedDown() const { return FDroppedDown; }
    void SetDroppedDown(bool Value) { FDroppedDown = Value; }
    TDropDownKind DropDownKind() const { return FDropDownKind; }
    void SetDropDownKind(TDropDownKind Value) { FDropDownKind = Value; }
    // Between BeginUpdate and EndUpdate the model's changes are made as one.
    void BeginUpdate() { ++FUpdating; }
    void EndUpdate() {
        if (FUpdating > 0) --FUpdating;
    }

    std::function<void(TControl& Sender)> OnPopup;
    std::function<void(TControl& Sender)> OnClosePopup;

private:
    std::vector<Sys::string> FItems;
    int32_t FItemIndex = -1;
    float FItemHeight = 0;
    float FItemWidth = 0;
    int32_t FDropDownCount = DefaultDropDownCount;
    bool FDroppedDown = false;
    TDropDownKind FDropDownKind = TDropDownKind::Custom;
    int FUpdating = 0;
};

// The combo edit: an edit whose model is a TComboEditModel; its presentation is the one the factory
// has for "TComboEdit". Drop it down and close it through its presentation's messages.
class TCustomComboEdit : public TEdit {
public:
    TCustomComboEdit();
    std::string PresentationClassName() const override { return "TComboEdit"; }
    void BuildDefaultStyle(TControl& Presentation) const override;

    TComboEditModel& Model() { return static_cast<TComboEditModel&>(TEdit::Model()); }
    const std::vector<Sys::string>& Items() const;
    void SetItems(std::vector<Sys::string> Value) { Model().SetItems(std::move(Value)); }
    int32_t Count() const { return int32_t(Items().size()); }
    int32_t ItemIndex() const;
    void SetItemIndex(int32_t Value) { Model().SetItemIndex(Value); }
    bool ReadOnly() { return Model().ReadOnly(); }
    void SetReadOnly(bool Value) { Model().SetReadOnly(Value); }
    bool DroppedDown() { return Model().DroppedDown(); }
    void DropDown() { Model().SendMessage(TMessageId::PMDropDown); }
    void CloseDropDown() { Model().SendMessage(TMessageId::PMCloseDropDown); }

protected:
    // For a control presented under a class name of its own: the model is made and the presentation
    // left for the derived constructor to load, since a virtual call here reaches only this class's
    // PresentationClassName.
    struct TDeferPresentation {};
    explicit TCustomComboEdit(TDeferPresentation);
};

class TComboEdit : public TCustomComboEdit {
public:
    std::string ClassName() const override { return "TComboEdit"; }
};

// ---- Services a combo may use

// The platform's own list picker: a native list shown over the control.
class TCustomListPicker : public TControl {
public:
    std::vector<Sys::string> Values;
    int32_t ItemIndex = -1;
    float ItemWidth = 0;
    float ItemHeight = 0;
    int32_t CountVisibleItems = 8;
    int32_t PreferedDisplayIndex = -1;
    std::function<void(TControl& Sender, int32_t Index)> OnValueChanged;
    std::function<void(TControl& Sender)> OnHide;
    std::function<void(TControl& Sender)> OnPopup;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
};

class IFMXPickerService : public IInterface {
public:
    static constexpr const char* GUID = "{2E3C1B0D-7E6F-4C51-9A0B-5F61D7A4E2C3}";
    virtual std::unique_ptr<TCustomListPicker> CreateListPicker() = 0;
};

// What the device is: its features as bits, the first being a touch screen.
class IFMXDeviceService : public IInterface {
public:
    static constexpr const char* GUID = "{9419B3C0-379A-4556-B5CA-36C975462326}";
    static constexpr uint32_t HasTouchScreen = 1;
    virtual uint32_t GetFeatures() = 0;
};

// Property values a platform sets for the controls of a class; empty for those it leaves alone.
class IFMXDefaultPropertyValueService : public IInterface {
public:
    static constexpr const char* GUID = "{7E8A0E2B-D4E1-4F79-8A3F-34F0F8F5D6C1}";
    virtual std::string GetDefaultPropertyValue(const std::string& ClassName,
                                                const std::string& PropertyName) = 0;
};

} // namespace FMX
