// Controls of the UI framework stand-in: a control's place in its parent (position, size, alignment,
// anchors, margins and padding), the tree of parents and the children they own, and the font of a
// control that shows text. The stand-in arranges nothing by itself: alignment and anchors are kept
// for the code that computes sizes from them.
#pragma once

#include "FMX.Graphics.h"
#include "FMX.Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace FMX {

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

class TControl {
public:
    TControl() = default;
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    // ---- Parent and children

    // The control this one is placed in, or null.
    TControl* Parent() const { return FParent; }
    // Takes Child over as the last child and returns it. Child must have no parent and must not be
    // this control or one of its ancestors; on that assertion the caller still owns it.
    template <typename T> T* AddObject(std::unique_ptr<T>&& Child) {
        CheckNewChild(Child.get());
        T* added = Child.get();
        Adopt(std::unique_ptr<TControl>(std::move(Child)));
        return added;
    }
    // Hands Child back with no parent; null when Child is not a child of this control.
    std::unique_ptr<TControl> RemoveObject(TControl& Child);
    // The children, in the order they were added.
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return FControls; }

    // ---- Place and size, in the parent's coordinates

    TPointF Position() const { return FPosition; }
    void SetPosition(TPointF Value) { FPosition = Value; }
    float Width() const { return FSize.Width; }
    float Height() const { return FSize.Height; }
    TSizeF Size() const { return FSize; }
    void SetSize(float AWidth, float AHeight) { FSize = {AWidth, AHeight}; }
    void SetSize(TSizeF Value) { FSize = Value; }

    TAlignLayout Align() const { return FAlign; }
    void SetAlign(TAlignLayout Value) { FAlign = Value; }
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value) { FAnchors = Value; }
    // Space kept free around the control inside its parent.
    const TBounds& Margins() const { return FMargins; }
    void SetMargins(const TBounds& Value) { FMargins = Value; }
    // Space kept free inside the control's edges for its children.
    const TBounds& Padding() const { return FPadding; }
    void SetPadding(const TBounds& Value) { FPadding = Value; }

    // ---- Text

    // The font the control shows its text in; null for a control that shows no text of its own.
    virtual TFont* Font() const { return nullptr; }

private:
    void CheckNewChild(const TControl* Child) const;
    void Adopt(std::unique_ptr<TControl> Child);

    TControl* FParent = nullptr;
    std::vector<std::unique_ptr<TControl>> FControls;
    TPointF FPosition;
    TSizeF FSize;
    TAlignLayout FAlign = TAlignLayout::None;
    TAnchors FAnchors{TAnchorKind::akLeft, TAnchorKind::akTop};
    TBounds FMargins;
    TBounds FPadding;
};

// A control whose look comes from a style; the edits, memos and labels derive from it.
class TStyledControl : public TControl {};

} // namespace FMX
