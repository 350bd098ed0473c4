// Controls of the UI framework stand-in: a control's place in its parent (position, size, alignment,
// anchors, margins and padding), the tree of parents and the children they own, the font of a control
// that shows text, visibility, opacity, focus, input events, painting, and the caret. A control
// arranges nothing by itself: alignment and anchors are kept for the code that computes sizes from
// them, and a control that arranges its children (a presentation its style's parts) does it in
// DoRealign. Controls are components: their place, size and look are read from and written to form
// text. A styled control takes its look from a style object looked up by name.
#pragma once

#include "FMX.Graphics.h"
#include "FMX.Types.h"
#include "System.Classes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace FMX {

class TCanvas;
class TCommonCustomForm;

// How a control is placed in its parent. Callers compute with the ordinals, so the order is fixed.
enum class TAlignLayout : uint8_t {
    None,
    Top,
    Left,
    Right,
    Bottom,
    MostTop,
    MostBottom,
    MostLeft,
    MostRight,
    Client,
    Contents,
    Center,
    VertCenter,
    HorzCenter,
    Horizontal,
    Vertical,
    Scale,
    Fit,
    FitLeft,
    FitRight
};

// The parent edges a control without alignment keeps its distance to.
enum class TAnchorKind : uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = Sys::TSet<TAnchorKind, uint8_t>;

// The caret of a control that takes text: where the form draws it, in the owning control's
// coordinates, and whether it shows. Updates may be bracketed so that several changes count as one.
class TCaret {
public:
    TPointF Pos;
    TSizeF Size{1, 16};
    // Null: the default colour.
    TAlphaColor Color = TAlphaColors::Null;
    TAlphaColor DefaultColor = TAlphaColors::Black;
    // The width a caret is drawn with.
    float Width = 1;
    bool Visible = true;
    // Hidden for a while (a selection being shown), without changing Visible.
    bool TemporarilyHidden = false;

    TAlphaColor DisplayColor() const { return Color != TAlphaColors::Null ? Color : DefaultColor; }
    void BeginUpdate() { ++FUpdating; }
    void EndUpdate() {
        if (FUpdating > 0) --FUpdating;
    }
    bool Updating() const { return FUpdating > 0; }

private:
    int FUpdating = 0;
};

// The data-link observers of a control. None is ever attached here, so every question gets the
// answer of a control without them: nothing observes, every value is accepted, and what observers
// would be told goes nowhere.
class TObservers {
public:
    // The kinds of link a control may be observed by.
    static constexpr int32_t EditLinkID = 1;
    static constexpr int32_t PositionLinkID = 3;
    static constexpr int32_t ControlValueID = 4;

    bool IsObserving(int32_t) const { return false; }
};

// What arranges its children again when asked: a control whose child changed its own size.
class IAlignRoot {
public:
    static constexpr const char* GUID = "{86DF30A6-0394-4A0E-8722-1F2CDB242CE8}";
    virtual ~IAlignRoot() = default;
    virtual void Realign() = 0;
};

// A control is a component, so that a form file can hold it. The controls a form file holds inside
// one another are placed in one another: a control takes a control component as its child.
class TControl : public Sys::TComponent, public IAlignRoot {
public:
    TControl() = default;
    ~TControl() override = default;

    std::string ClassName() const override { return "TControl"; }
    // StyleName, Align, Position, Size, Margins, Padding, Visible and TabOrder.
    const std::vector<Sys::TPropertyInfo>& Properties() const override;

    // ---- Parent and children

    // The control this one is placed in, or null.
    TControl* Parent() const { return FParent; }
    // Takes Child over and returns it: DoAddObject places it, as the last child unless the control
    // keeps such children elsewhere. Child must have no parent and must not be this control or one of
    // its ancestors; on that assertion the caller still owns it.
    template <typename T> T* AddObject(std::unique_ptr<T>&& Child) {
        CheckNewChild(Child.get());
        T* added = Child.get();
        DoAddObject(std::unique_ptr<TControl>(std::move(Child)));
        return added;
    }
    // Hands Child back with no parent (DoRemoveObject); null when Child is not this control's.
    std::unique_ptr<TControl> RemoveObject(TControl& Child) { return DoRemoveObject(Child); }
    // Leaves the parent, which frees it: nothing of the control may be used afterwards. A control
    // without a parent is its owner's to free, and stays.
    void DisposeOf();
    // The children, in the order they were added.
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return FControls; }
    // The form this control is placed on, directly or through its parents; null when none.
    TCommonCustomForm* Root() const;
    // Arranges the children again.
    void Realign() override { DoRealign(); }
    // Whether the control is written with its parent in a form file; not the parts a control makes
    // for itself (its style object, containers, buttons).
    bool Stored() const { return FStored; }
    void SetStored(bool Value) { FStored = Value; }
    // A reference free for the application's use, not owned: whatever object the control stands for.
    Sys::TComponent* TagObject() const { return FTagObject; }
    void SetTagObject(Sys::TComponent* Value) { FTagObject = Value; }

    // ---- Form files: a control's block holds its stored children.

    Sys::TComponent* GetParentComponent() const override { return FParent ? FParent : Owner(); }
    void InsertChild(std::unique_ptr<Sys::TComponent> Child) override;
    std::vector<const Sys::TComponent*> GetChildren() const override;

    // ---- Place and size, in the parent's coordinates

    TPointF Position() const { return FPosition; }
    void SetPosition(TPointF Value) { FPosition = Value; }
    float Width() const { return FSize.Width; }
    float Height() const { return FSize.Height; }
    TSizeF Size() const { return FSize; }
    // A change of size calls Resize and DoRealign.
    void SetSize(float AWidth, float AHeight) { SetSize(TSizeF{AWidth, AHeight}); }
    void SetSize(TSizeF Value);
    void SetBounds(const TRectF& R);
    // (0, 0, Width, Height).
    TRectF LocalRect() const { return {0, 0, FSize.Width, FSize.Height}; }
    // The box in the parent's coordinates.
    TRectF BoundsRect() const {
        return {FPosition.X, FPosition.Y, FPosition.X + FSize.Width, FPosition.Y + FSize.Height};
    }
    // Between this control's coordinates and those of the topmost parent.
    TPointF LocalToAbsolute(TPointF P) const;
    TPointF AbsoluteToLocal(TPointF P) const;

    TAlignLayout Align() const { return FAlign; }
    void SetAlign(TAlignLayout Value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value) { FAnchors = Value; }
    // Space kept free around the control inside its parent.
    const TBounds& Margins() const { return FMargins; }
    // The parent places its aligned children again.
    void SetMargins(const TBounds& Value);
    // Space kept free inside the control's edges for its children.
    const TBounds& Padding() const { return FPadding; }
    void SetPadding(const TBounds& Value);

    // ---- Look

    // The name a style gives the control, by which its owner finds it.
    const std::string& StyleName() const { return FStyleName; }
    void SetStyleName(std::string Value) { FStyleName = std::move(Value); }
    // The place in the order of focus; −1: none given.
    int32_t TabOrder() const { return FTabOrder; }
    void SetTabOrder(int32_t Value) { FTabOrder = Value; }
    // The first descendant of that style name, depth first; null when none.
    TControl* FindStyleResource(const std::string& Name) const;

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // Visible, and every parent too.
    bool ParentedVisible() const;
    // Enabled, and every parent too.
    bool AbsoluteEnabled() const;
    // The part of the control's box that shows: its box in the topmost parent's coordinates, cut by
    // the parents that clip their children and by the topmost parent's own box.
    TRectF AbsoluteClipRect() const;
    float Opacity() const { return FOpacity; }
    void SetOpacity(float Value) { FOpacity = Value; }
    // The opacity with the parents' multiplied in.
    float AbsoluteOpacity() const;
    // Whether the pointer finds this control; a control that does not lets it through to its parent.
    bool HitTest() const { return FHitTest; }
    void SetHitTest(bool Value) { FHitTest = Value; }
    // The pointer's shape over the control.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value) { FCursor = Value; }
    // Whether children are cut at this control's edges when painted.
    bool ClipChildren() const { return FClipChildren; }
    void SetClipChildren(bool Value) { FClipChildren = Value; }

    // ---- Text

    // The font the control shows its text in; null for a control that shows no text of its own.
    virtual TFont* Font() const { return nullptr; }

    // ---- Focus and input

    bool CanFocus() const { return FCanFocus; }
    void SetCanFocus(bool Value) { FCanFocus = Value; }
    // Whether this control is its form's focused control.
    bool IsFocused() const;
    // Makes this control its form's focused control, when it can take the focus.
    void SetFocus();
    // The caret the form draws while this control has the focus; null for none.
    virtual TCaret* Caret() { return nullptr; }
    TObservers& Observers() { return FObservers; }

    // Input, in this control's coordinates. The form sends key events to its focused control and
    // pointer events to the control under the pointer (or the one that captured it).
    virtual void MouseDown(TMouseButton, TShiftState, float /*X*/, float /*Y*/) {}
    virtual void MouseMove(TShiftState, float /*X*/, float /*Y*/) {}
    virtual void MouseUp(TMouseButton, TShiftState, float /*X*/, float /*Y*/) {}
    // Key is the virtual key code (0 for a typed character), KeyChar the character (0 for none);
    // a handler that consumes the event sets both to 0.
    virtual void KeyDown(uint16_t& /*Key*/, char16_t& /*KeyChar*/, TShiftState) {}
    virtual void KeyUp(uint16_t& /*Key*/, char16_t& /*KeyChar*/, TShiftState) {}
    // The wheel turned by WheelDelta (positive: away from the user, 120 a notch) over the control;
    // a handler that takes it sets Handled, else the form offers it to the parent.
    virtual void MouseWheel(TShiftState, int32_t /*WheelDelta*/, bool& /*Handled*/) {}
    // Called by the form after MouseDown, with the control as Sender.
    std::function<void(TControl& Sender, TMouseButton, TShiftState, float X, float Y)> OnMouseDown;
    // Whether the control is held down by the pointer (a button being pressed).
    bool Pressed() const { return FPressed; }
    void SetPressed(bool Value) { FPressed = Value; }
    // How far beyond its box a touch still finds the control; kept for the touch platforms.
    const TBounds& TouchTargetExpansion() const { return FTouchTargetExpansion; }
    void SetTouchTargetExpansion(const TBounds& Value) { FTouchTargetExpansion = Value; }
    // The context menu was asked for at a point of the screen; true when one was shown.
    virtual bool ShowContextMenu(TPointF /*ScreenPosition*/) { return false; }
    virtual void DoEnter() {}
    virtual void DoExit() {}

    // ---- Painting

    // Asks the form to paint again.
    void Repaint();
    // Asks the form to paint again a rectangle of this control (its coordinates).
    void RepaintRect(const TRectF& R);
    // Called after the control's own Paint, with the canvas in this control's coordinates.
    std::function<void(TControl& Sender, TCanvas& Canvas, const TRectF& ARect)> OnPaint;
    // The control was clicked (pressed and released over it); the controls that take clicks call it.
    std::function<void(TControl& Sender)> OnClick;
    // Calls OnClick. The handler may free the control: nothing of it is used after.
    virtual void Click();
    // Before a paint, for the control and its visible children: what must be ready to paint (a style
    // looked up) is made ready here, never while painting.
    virtual void PrepareForPaint();
    // Paints this control and its visible children, the canvas's matrix moved to this control's
    // coordinates; restores the matrix.
    void PaintTo(TCanvas& Canvas);

    // The deepest visible, enabled control under P (in this control's coordinates) that takes the
    // pointer, this one included; null when none. Children reaching out of a control that does not
    // clip them are found there too.
    TControl* ObjectAtPoint(TPointF P);

protected:
    // Places a child AddObject takes over: as the last child here.
    virtual void DoAddObject(std::unique_ptr<TControl> Child) { Adopt(std::move(Child)); }
    // Takes a child out for RemoveObject: ExtractChild here.
    virtual std::unique_ptr<TControl> DoRemoveObject(TControl& Child) { return ExtractChild(Child); }
    // Makes Child, which has no parent, the child at Index (the last one when Index is past the end).
    void Adopt(std::unique_ptr<TControl> Child, size_t Index = SIZE_MAX);
    // Hands a direct child back with no parent, telling the form; null when Child is none of them.
    std::unique_ptr<TControl> ExtractChild(TControl& Child);
    // Draws the control itself, in its own coordinates.
    virtual void Paint(TCanvas&) {}
    // The size changed.
    virtual void Resize() {}
    // The size, the padding, or a child's visibility or alignment changed: arrange the children.
    virtual void DoRealign() {}
    // The control's place, visibility or enabled state changed, its own or a parent's: called for it
    // and every control inside it.
    virtual void DoAbsoluteChanged() {}
    // Whether the control is painted and hit above everything else of its form (an open popup) by
    // the form, rather than in its place among its siblings.
    virtual bool PaintedAbove() const { return false; }
    // Calls DoAbsoluteChanged on the control and everything inside it.
    void AbsoluteChanged();
    // Arranges the aligned children: Top, Bottom, Left and Right children docked to those edges inside
    // the padding, in the order of the children, each less its margins; then Client in what is left;
    // Contents over the whole box.
    void AlignFillingChildren();

private:
    void CheckNewChild(const TControl* Child) const;

    TControl* FParent = nullptr;
    std::vector<std::unique_ptr<TControl>> FControls;
    TPointF FPosition;
    TSizeF FSize;
    TAlignLayout FAlign = TAlignLayout::None;
    TAnchors FAnchors{TAnchorKind::akLeft, TAnchorKind::akTop};
    TBounds FMargins;
    TBounds FPadding;
    std::string FStyleName;
    int32_t FTabOrder = -1;
    bool FStored = true;
    // Size.PlatformDefault: kept for form files; this platform has no default sizes to take.
    bool FPlatformDefaultSize = true;
    Sys::TComponent* FTagObject = nullptr;
    bool FVisible = true;
    bool FEnabled = true;
    bool FHitTest = true;
    bool FClipChildren = false;
    bool FCanFocus = false;
    float FOpacity = 1;
    TCursor FCursor = TCursor::crDefault;
    TObservers FObservers;
    bool FPressed = false;
    TBounds FTouchTargetExpansion;
};

// Which sides of its size a styled control takes from its style.
enum class TAdjustType : uint8_t { None, FixedSize, FixedWidth, FixedHeight };

// A control whose look comes from a style; the edits, memos and labels derive from it. A control that
// asks for its style (NeedStyleLookup) gets a style object, looked up by StyleLookup or else by its
// default style name, as its first child before it is painted, and takes its parts in ApplyStyle.
class TStyledControl : public TControl {
public:
    // StyleLookup after the inherited ones.
    const std::vector<Sys::TPropertyInfo>& Properties() const override;

    // The name of the style to look up; empty: the control's default style.
    const std::string& StyleLookup() const { return FStyleLookup; }
    // A new name is looked up before the next paint.
    void SetStyleLookup(const std::string& Value);
    // Drops the style in use (FreeStyle first) and looks it up again at once: GetStyleObject's object
    // becomes the first child, the resource link, and ApplyStyle takes its parts. While the control is
    // read from a form, it is looked up before the next paint instead.
    void ApplyStyleLookup();
    // The style is looked up again before the next paint.
    void NeedStyleLookup();
    // The style object in use; null when none.
    TControl* ResourceLink() const { return FResourceLink; }
    // Looks the style up when it is needed, then prepares the children.
    void PrepareForPaint() override;

    // The size the style asks for, on the sides GetAdjustType names.
    virtual TSizeF GetAdjustSizeValue() const { return FAdjustSizeValue; }
    virtual TAdjustType GetAdjustType() const { return FAdjustType; }
    void SetAdjustSize(TAdjustType Type, TSizeF Value) {
        FAdjustType = Type;
        FAdjustSizeValue = Value;
    }

protected:
    // The name of the control's own style ("buttonstyle"); empty for a control without one.
    virtual std::string DefaultStyleLookupName() const { return {}; }
    // A new style object: the style StyleLookup names, else the default style; null when neither is
    // there.
    virtual std::unique_ptr<TControl> GetStyleObject();
    // The style object is in place: take its parts.
    virtual void ApplyStyle() {}
    // The style object is about to go: forget its parts.
    virtual void FreeStyle() {}

private:
    TAdjustType FAdjustType = TAdjustType::None;
    TSizeF FAdjustSizeValue;
    std::string FStyleLookup;
    TControl* FResourceLink = nullptr;
    bool FNeedStyleLookup = false;
};

// A control shown above its form while it is open: placed under its target (above it when there is no
// room below), painted over every other control of the form and offered the pointer first. It is its
// form's focus scope while open: a control inside it takes the keys without the form's focused control
// losing the focus. A press outside it closes it. Its style ("combopopupstyle" …) gives its frame;
// the padding of the style's "content" part is the room between frame and children.
class TPopup : public TStyledControl {
public:
    TPopup();
    ~TPopup() override;
    std::string ClassName() const override { return "TPopup"; }

    TControl* PlacementTarget() const { return FPlacementTarget; }
    void SetPlacementTarget(TControl* Value) { FPlacementTarget = Value; }
    bool IsOpen() const { return FIsOpen; }
    // Places the popup under its target, shows it above the form and calls OnPopup; nothing when it
    // is open or stands on no form.
    void Popup();
    // Hides it and calls OnClosePopup; nothing when it is closed.
    void ClosePopup();
    // The padding of the style's content part: between the popup's frame and its children.
    const TBounds& ContentPadding() const { return FContentPadding; }
    // Looks the style up now (it is otherwise looked up the first time the popup opens).
    void ApplyStyleLookupNow() {
        FNeedStyle = false;
        ApplyStyleLookup();
    }
    // Kept for the platforms whose popups are windows of their own: the display to show it on.
    int32_t PreferedDisplayIndex = -1;
    // Whether it moves with its parent when that is dragged; kept for windowed popups.
    bool DragWithParent = false;
    // The control inside the popup that takes the keys while it is open; null for none.
    TControl* FocusedControl() const { return FFocusedControl; }
    void SetFocusedControl(TControl* Value) { FFocusedControl = Value; }

    std::function<void(TPopup& Sender)> OnPopup;
    std::function<void(TPopup& Sender)> OnClosePopup;

    bool PaintedAbove() const override { return FIsOpen; }

protected:
    void ApplyStyle() override;
    void DoRealign() override;

private:
    void PlaceUnderTarget();

    TControl* FPlacementTarget = nullptr;
    TCommonCustomForm* FOpenIn = nullptr;
    TControl* FFocusedControl = nullptr;
    TBounds FContentPadding;
    bool FIsOpen = false;
    bool FNeedStyle = true;
};

} // namespace FMX
