/*
 * Keeps a tree of controls in which each parent owns its children and each child knows its parent;
 * adding, extracting and disposing keep both sides and the form in step. Positions are relative to
 * the parent, so absolute position, opacity, visibility and clipping are found by walking up the
 * parents. AlignFillingChildren docks aligned children, while painting and hit testing walk down
 * the tree, leaving PaintedAbove controls to the form. Static tables per class read and write
 * form-file properties. Styled controls put off their style lookup until PrepareForPaint and keep
 * the style object as child 0; popups open over their form, under a target.
 */
#include "FMX.Controls.h"

#include "FMX.Canvas.h"
#include "FMX.Forms.h"
#include "FMX.Styles.h"
#include "System.SysUtils.h"

#include <algorithm>

namespace FMX {

namespace {
constexpr const char* UnitName = "FMX.Controls";
}

void TControl::CheckNewChild(const TControl* Child) const {
    // Child must be non-null and have no parent yet; a child that already has a parent would be
    // owned twice.
    ZARVEL_ASSERT(Child && !Child->FParent);
    // A control placed inside itself would own itself: the tree would never be freed.
    for (const TControl* c = this; c; c = c->FParent) ZARVEL_ASSERT(c != Child);
}

void TControl::Adopt(std::unique_ptr<TControl> Child, size_t Index) {
    Child->FParent = this;
    // Index is clamped to the size, so the default SIZE_MAX appends and 0 puts the child first.
    FControls.insert(FControls.begin() + std::min(Index, FControls.size()), std::move(Child));
}

std::unique_ptr<TControl> TControl::ExtractChild(TControl& Child) {
    const auto found =
        std::find_if(FControls.begin(), FControls.end(), [&](const auto& c) { return c.get() == &Child; });
    // Only direct children are searched; for anything else the form is not told and null comes
    // back.
    if (found == FControls.end()) return nullptr;
    // The form must not keep pointing into a subtree it no longer holds.
    if (TCommonCustomForm* form = Root()) form->ControlRemoved(Child);
    // Ownership moves out before the erase, so erasing the empty slot does not destroy the child.
    std::unique_ptr<TControl> removed = std::move(*found);
    FControls.erase(found);
    removed->FParent = nullptr;
    return removed;
}

void TControl::DisposeOf() {
    // The unique_ptr that RemoveObject returns is discarded here, which destroys this control. A
    // control without a parent is left untouched.
    if (TControl* parent = FParent) parent->RemoveObject(*this);
}

void TControl::InsertChild(std::unique_ptr<Sys::TComponent> Child) {
    // Controls go through AddObject, so the checks and any DoAddObject override apply. The pointer
    // is released before it is wrapped again, so it has exactly one owner at any time. Other
    // components are inserted as plain owned components.
    if (auto* control = dynamic_cast<TControl*>(Child.get())) {
        Child.release();
        AddObject(std::unique_ptr<TControl>(control));
    } else
        InsertComponent(std::move(Child));
}

std::vector<const Sys::TComponent*> TControl::GetChildren() const {
    // Owned components come first, then the stored child controls; style parts and other unstored
    // children are left out of the form file.
    std::vector<const Sys::TComponent*> children = TComponent::GetChildren();
    for (const auto& child : FControls)
        if (child->FStored) children.push_back(child.get());
    return children;
}

TCommonCustomForm* TControl::Root() const {
    const TControl* top = this;
    while (top->FParent) top = top->FParent;
    // Null when the topmost control is not a form, as in a subtree that has no parent.
    return dynamic_cast<TCommonCustomForm*>(const_cast<TControl*>(top));
}

void TControl::SetSize(TSizeF Value) {
    // An equal size returns at once, so Resize and DoRealign run only on a real change.
    if (Value == FSize) return;
    FSize = Value;
    Resize();
    DoRealign();
}

void TControl::SetBounds(const TRectF& R) {
    const TPointF old = FPosition;
    FPosition = {R.Left, R.Top};
    SetSize(R.Width(), R.Height());
    // SetSize handles the resize. Descendants are notified only when the position actually moved.
    if (old != FPosition) AbsoluteChanged();
}

void TControl::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    // Whether a descendant is enabled depends on this control, so the whole subtree is notified.
    AbsoluteChanged();
}

bool TControl::ParentedVisible() const {
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FVisible) return false;
    return true;
}

bool TControl::AbsoluteEnabled() const {
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FEnabled) return false;
    return true;
}

TRectF TControl::AbsoluteClipRect() const {
    const TPointF topLeft = LocalToAbsolute({});
    TRectF r{topLeft.X, topLeft.Y, topLeft.X + FSize.Width, topLeft.Y + FSize.Height};
    const auto cut = [&r](const TRectF& By) {
        r = {std::max(r.Left, By.Left), std::max(r.Top, By.Top), std::min(r.Right, By.Right),
             std::min(r.Bottom, By.Bottom)};
        // A cut with no overlap leaves an empty rectangle instead of an inverted one. For example,
        // r {50,0,80,10} cut by {0,0,30,10} gives Right 30 < Left 50, so Right becomes 50 and the
        // width 0.
        if (r.Right < r.Left) r.Right = r.Left;
        if (r.Bottom < r.Top) r.Bottom = r.Top;
    };
    for (const TControl* c = FParent; c; c = c->FParent)
        if (c->FClipChildren || !c->FParent) {
            const TPointF p = c->LocalToAbsolute({});
            cut({p.X, p.Y, p.X + c->FSize.Width, p.Y + c->FSize.Height});
        }
    return r;
}

void TControl::AbsoluteChanged() {
    DoAbsoluteChanged();
    // By index: a handler may add controls (a popup's list), never take them away.
    for (size_t i = 0; i < FControls.size(); ++i) FControls[i]->AbsoluteChanged();
}

TPointF TControl::LocalToAbsolute(TPointF P) const {
    // The topmost control's own position is not added, because its coordinates are the absolute
    // ones. For example, a child at (10,5) in a panel at (20,30) on a form maps local (1,1) to
    // (31,36).
    for (const TControl* c = this; c && c->FParent; c = c->FParent) P = P + c->FPosition;
    return P;
}

TPointF TControl::AbsoluteToLocal(TPointF P) const {
    for (const TControl* c = this; c && c->FParent; c = c->FParent) P = P - c->FPosition;
    return P;
}

void TControl::SetAlign(TAlignLayout Value) {
    // Alignment is applied by the parent, so the parent arranges its children again, not this
    // control.
    FAlign = Value;
    if (FParent) FParent->DoRealign();
}

void TControl::SetMargins(const TBounds& Value) {
    FMargins = Value;
    if (FParent) FParent->DoRealign();
}

void TControl::SetPadding(const TBounds& Value) {
    // Padding shapes this control's own children, so this control arranges them again.
    FPadding = Value;
    DoRealign();
}

void TControl::SetVisible(bool Value) {
    if (FVisible == Value) return;
    FVisible = Value;
    // A hidden control takes no keys, nor does anything inside it.
    if (TCommonCustomForm* form = Root(); !Value && form)
        for (const TControl* c = form->Focused(); c; c = c->FParent)
            if (c == this) {
                // The walk up from the focused control met this control, so the focused control is
                // this one or lies inside it.
                form->SetFocused(nullptr);
                break;
            }
    // The parent's docking skips hidden children, so its layout changes.
    if (FParent) FParent->DoRealign();
    AbsoluteChanged();
    Repaint();
}

void TControl::AlignFillingChildren() {
    // What is left for the children still to place, shrinking as each docked child takes an edge.
    TRectF room{FPadding.Left, FPadding.Top, FSize.Width - FPadding.Right, FSize.Height - FPadding.Bottom};
    // Margins are taken inside the slot, and a slot smaller than the margins gives a size of 0
    // instead of a negative one.
    const auto place = [](TControl& Child, TRectF R) {
        const TBounds& m = Child.FMargins;
        Child.FPosition = {R.Left + m.Left, R.Top + m.Top};
        Child.SetSize(std::max(0.f, R.Width() - m.Left - m.Right),
                      std::max(0.f, R.Height() - m.Top - m.Bottom));
    };
    for (const auto& child : FControls) {
        if (!child->FVisible) continue;
        const TBounds& m = child->FMargins;
        // A docked child's slot is its current size plus its margins along the docking axis.
        // Across that axis it takes the whole remaining room.
        const float width = child->Width() + m.Left + m.Right, height = child->Height() + m.Top + m.Bottom;
        switch (child->FAlign) {
        case TAlignLayout::Top:
            place(*child, {room.Left, room.Top, room.Right, room.Top + height});
            // The edge moves by the slot but never past the opposite edge. With height 100 and two
            // Top children of height 60, the first sits at 0..60; the second gets slot 60..120,
            // and room.Top becomes min(100,120)=100, leaving Client a height of 0.
            room.Top = std::min(room.Bottom, room.Top + height);
            break;
        case TAlignLayout::Bottom:
            place(*child, {room.Left, room.Bottom - height, room.Right, room.Bottom});
            room.Bottom = std::max(room.Top, room.Bottom - height);
            break;
        case TAlignLayout::Left:
            place(*child, {room.Left, room.Top, room.Left + width, room.Bottom});
            room.Left = std::min(room.Right, room.Left + width);
            break;
        case TAlignLayout::Right:
            place(*child, {room.Right - width, room.Top, room.Right, room.Bottom});
            room.Right = std::max(room.Left, room.Right - width);
            break;
        // The Most*, centring, fitting and other alignments are not arranged here.
        default: break;
        }
    }
    // Client and Contents are placed in a second pass, after every docked child has taken its
    // edge, wherever they stand among the children. Each Client child gets the same remaining
    // room, so several of them overlap.
    for (const auto& child : FControls) {
        if (!child->FVisible) continue;
        if (child->FAlign == TAlignLayout::Contents) {
            // Contents ignores padding and margins and covers the whole box from the origin.
            child->FPosition = {};
            child->SetSize(FSize);
        } else if (child->FAlign == TAlignLayout::Client)
            place(*child, room);
    }
}

TControl* TControl::FindStyleResource(const std::string& Name) const {
    for (const auto& child : FControls) {
        // Depth first: a child matches before its own descendants, and an earlier child's subtree
        // before a later sibling. This control's own name is never checked.
        if (child->FStyleName == Name) return child.get();
        if (TControl* found = child->FindStyleResource(Name)) return found;
    }
    return nullptr;
}

float TControl::AbsoluteOpacity() const {
    float opacity = FOpacity;
    // Opacities multiply: 0.5 inside a parent of 0.5 shows at 0.25.
    for (const TControl* c = FParent; c; c = c->FParent) opacity *= c->FOpacity;
    return opacity;
}

bool TControl::IsFocused() const {
    const TCommonCustomForm* form = Root();
    return form && form->Focused() == this;
}

void TControl::SetFocus() {
    // Visible and Enabled are checked on this control only, not on its parents.
    if (TCommonCustomForm* form = Root(); form && FCanFocus && FVisible && FEnabled) form->SetFocused(this);
}

void TControl::Repaint() {
    // Invalidates the whole form; a control that stands on no form does nothing.
    if (TCommonCustomForm* form = Root()) form->Invalidate();
}

void TControl::RepaintRect(const TRectF& R) {
    TCommonCustomForm* form = Root();
    if (!form) return;
    // Only the top-left corner is converted; the mapping only translates, so width and height
    // carry over unchanged.
    const TPointF topLeft = LocalToAbsolute({R.Left, R.Top});
    form->InvalidateRect({topLeft.X, topLeft.Y, topLeft.X + R.Width(), topLeft.Y + R.Height()});
}

void TControl::PaintTo(TCanvas& Canvas) {
    if (!FVisible) return;
    const TMatrix saved = Canvas.Matrix();
    // The position's translation is combined with the parent's matrix, so the children's offsets
    // build up down the tree.
    Canvas.SetMatrix(TMatrix::CreateTranslation(FPosition.X, FPosition.Y) * saved);
    Paint(Canvas);
    if (OnPaint) OnPaint(*this, Canvas, LocalRect());
    for (const auto& child : FControls)
        if (!child->PaintedAbove()) child->PaintTo(Canvas);
    // Restored so that the next sibling is painted in the parent's coordinates again.
    Canvas.SetMatrix(saved);
}

void TControl::Click() {
    // A copy: the handler may free the control, and its handler with it.
    if (const auto handler = OnClick) handler(*this);
}

void TControl::PrepareForPaint() {
    // By index: preparing a child may add children to it, never to this control.
    for (size_t i = 0; i < FControls.size(); ++i)
        if (FControls[i]->FVisible) FControls[i]->PrepareForPaint();
}

TControl* TControl::ObjectAtPoint(TPointF P) {
    // A hidden or disabled control hides its whole subtree from the pointer.
    if (!FVisible || !FEnabled) return nullptr;
    const bool inside = P.X >= 0 && P.Y >= 0 && P.X < FSize.Width && P.Y < FSize.Height;
    // Outside the box, children are still searched unless this control clips them, so children
    // that reach beyond an unclipped parent can still be hit.
    if (!inside && FClipChildren) return nullptr;
    // The children painted last lie on top.
    for (auto child = FControls.rbegin(); child != FControls.rend(); ++child)
        if ((*child)->PaintedAbove())
            continue;
        else if (TControl* found = (*child)->ObjectAtPoint(P - (*child)->FPosition))
            return found;
    // No child took the point, so this control answers only when it takes hits and P lies inside
    // its own box.
    return FHitTest && inside ? this : nullptr;
}

namespace {

template <typename C> const C& As(const Sys::TComponent& Component) {
    // No check is made: the component must really be of type C.
    return static_cast<const C&>(Component);
}

template <typename C> C& As(Sys::TComponent& Component) {
    return static_cast<C&>(Component);
}

// A Float property of a control read and written through a getter and a setter of its value.
Sys::TPropertyInfo FloatProperty(std::string Name, float (*Get)(const TControl&),
                                 void (*Set)(TControl&, float), std::optional<float> Default) {
    // Values are held as double in TValue and narrowed back to float when written. Without
    // Default, the property declares no default value.
    return {
        .Name = std::move(Name),
        .Type = Sys::TPropertyType::Float,
        .Get = [Get](const Sys::TComponent& C) { return Sys::TValue::From(double(Get(As<TControl>(C)))); },
        .Set = [Set](Sys::TComponent& C, const Sys::TValue& V) { Set(As<TControl>(C), float(V.AsFloat())); },
        .Default = Default ? std::optional(Sys::TValue::From(double(*Default))) : std::nullopt};
}

// The four sides of a control's margins or padding, as Name.Left … Name.Bottom, none of them written
// when it is 0.
void AddBoundsProperties(std::vector<Sys::TPropertyInfo>& Properties, const std::string& Name, bool Margins) {
    using TSide = float TBounds::*;
    for (const auto& [side, member] : {std::pair<const char*, TSide>{"Left", &TBounds::Left},
                                       {"Top", &TBounds::Top},
                                       {"Right", &TBounds::Right},
                                       {"Bottom", &TBounds::Bottom}}) {
        // A copy the lambdas can capture: not every compiler captures a structured binding.
        const TSide field = member;
        Properties.push_back({.Name = Name + "." + side,
                              .Type = Sys::TPropertyType::Float,
                              .Get =
                                  [Margins, field](const Sys::TComponent& C) {
                                      const TControl& control = As<TControl>(C);
                                      return Sys::TValue::From(
                                          double((Margins ? control.Margins() : control.Padding()).*field));
                                  },
                              .Set =
                                  [Margins, field](Sys::TComponent& C, const Sys::TValue& V) {
                                      TControl& control = As<TControl>(C);
                                      // The whole bounds are copied, one side is changed, and the
                                      // result goes back through the setter, so the setter's
                                      // realign still runs.
                                      TBounds bounds = Margins ? control.Margins() : control.Padding();
                                      bounds.*field = float(V.AsFloat());
                                      Margins ? control.SetMargins(bounds) : control.SetPadding(bounds);
                                  },
                              .Default = Sys::TValue::From(0.0)});
    }
}

} // namespace

const std::vector<Sys::TPropertyInfo>& TControl::Properties() const {
    // Built once, on the first call, by a lambda that runs at once; the language initialises a
    // function-local static in a thread-safe way.
    static const std::vector<Sys::TPropertyInfo> properties = [] {
        std::vector<Sys::TPropertyInfo> p = {
            {.Name = "StyleName",
             .Type = Sys::TPropertyType::String,
             .Get =
                 [](const Sys::TComponent& C) {
                     return Sys::TValue::From(Sys::Utf8ToString(As<TControl>(C).FStyleName));
                 },
             .Set =
                 [](Sys::TComponent& C, const Sys::TValue& V) {
                     // Written straight to the field, so setting it triggers no lookup or repaint.
                     As<TControl>(C).FStyleName = Sys::StringToUtf8(V.AsString());
                 },
             .Default = Sys::TValue::From(Sys::string())},
            {.Name = "Align",
             .Type = Sys::TPropertyType::Enumeration,
             .Get =
                 [](const Sys::TComponent& C) { return Sys::TValue::From(int64_t(As<TControl>(C).FAlign)); },
             .Set = [](Sys::TComponent& C,
                       const Sys::TValue& V) { As<TControl>(C).SetAlign(TAlignLayout(V.AsInteger())); },
             .Default = Sys::TValue::From(int64_t(TAlignLayout::None)),
             .Names = {"None",       "Top",       "Left",   "Right",    "Bottom",  "MostTop",    "MostBottom",
                       "MostLeft",   "MostRight", "Client", "Contents", "Center",  "VertCenter", "HorzCenter",
                       "Horizontal", "Vertical",  "Scale",  "Fit",      "FitLeft", "FitRight"}},
        };
        // Position is written straight to the field, without AbsoluteChanged or a realign of the
        // parent.
        p.push_back(FloatProperty(
            "Position.X", [](const TControl& C) { return C.FPosition.X; },
            [](TControl& C, float V) { C.FPosition.X = V; }, 0.f));
        p.push_back(FloatProperty(
            "Position.Y", [](const TControl& C) { return C.FPosition.Y; },
            [](TControl& C, float V) { C.FPosition.Y = V; }, 0.f));
        // Width and height declare no default; each goes through SetSize and keeps the other side.
        p.push_back(FloatProperty(
            "Size.Width", [](const TControl& C) { return C.Width(); },
            [](TControl& C, float V) { C.SetSize(V, C.Height()); }, std::nullopt));
        p.push_back(FloatProperty(
            "Size.Height", [](const TControl& C) { return C.Height(); },
            [](TControl& C, float V) { C.SetSize(C.Width(), V); }, std::nullopt));
        // Only kept so form files read and write it; nothing here acts on it.
        p.push_back(
            {.Name = "Size.PlatformDefault",
             .Type = Sys::TPropertyType::Boolean,
             .Get =
                 [](const Sys::TComponent& C) {
                     return Sys::TValue::From(As<TControl>(C).FPlatformDefaultSize);
                 },
             .Set = [](Sys::TComponent& C,
                       const Sys::TValue& V) { As<TControl>(C).FPlatformDefaultSize = V.AsBoolean(); },
             .Default = Sys::TValue::From(true)});
        AddBoundsProperties(p, "Margins", true);
        AddBoundsProperties(p, "Padding", false);
        p.push_back(
            {.Name = "Visible",
             .Type = Sys::TPropertyType::Boolean,
             .Get = [](const Sys::TComponent& C) { return Sys::TValue::From(As<TControl>(C).FVisible); },
             .Set = [](Sys::TComponent& C,
                       const Sys::TValue& V) { As<TControl>(C).SetVisible(V.AsBoolean()); },
             .Default = Sys::TValue::From(true)});
        p.push_back({.Name = "TabOrder",
                     .Type = Sys::TPropertyType::Integer,
                     .Get =
                         [](const Sys::TComponent& C) {
                             return Sys::TValue::From(int64_t(As<TControl>(C).FTabOrder));
                         },
                     .Set = [](Sys::TComponent& C,
                               const Sys::TValue& V) { As<TControl>(C).FTabOrder = int32_t(V.AsInteger()); },
                     .Default = Sys::TValue::From(int64_t(-1))});
        return p;
    }();
    return properties;
}

const std::vector<Sys::TPropertyInfo>& TStyledControl::Properties() const {
    // The inherited table with StyleLookup appended, built once on the first call.
    static const std::vector<Sys::TPropertyInfo> properties = Sys::WithProperties(
        TControl::Properties(),
        {{.Name = "StyleLookup",
          .Type = Sys::TPropertyType::String,
          .Get =
              [](const Sys::TComponent& C) {
                  return Sys::TValue::From(Sys::Utf8ToString(As<TStyledControl>(C).FStyleLookup));
              },
          .Set =
              [](Sys::TComponent& C, const Sys::TValue& V) {
                  As<TStyledControl>(C).SetStyleLookup(Sys::StringToUtf8(V.AsString()));
              },
          .Default = Sys::TValue::From(Sys::string())}});
    return properties;
}

void TStyledControl::SetStyleLookup(const std::string& Value) {
    // The same name does nothing; a new one only marks the style for lookup.
    if (Value == FStyleLookup) return;
    FStyleLookup = Value;
    NeedStyleLookup();
}

void TStyledControl::NeedStyleLookup() {
    // The lookup itself waits for PrepareForPaint; the repaint makes sure a paint comes.
    FNeedStyleLookup = true;
    Repaint();
}

std::unique_ptr<TControl> TStyledControl::GetStyleObject() {
    if (!FStyleLookup.empty())
        if (auto style = TStyleManager::LookupStyle(FStyleLookup)) return style;
    const std::string name = DefaultStyleLookupName();
    return name.empty() ? nullptr : TStyleManager::LookupStyle(name);
}

void TStyledControl::ApplyStyleLookup() {
    // A control being read from a form looks its style up once it is whole, before it is painted.
    if (ComponentState().Contains(Sys::TComponentStateItem::csLoading)) {
        NeedStyleLookup();
        return;
    }
    // Cleared before the lookup, so a control with no style is not looked up again on every paint,
    // only after the next NeedStyleLookup.
    FNeedStyleLookup = false;
    if (FResourceLink) {
        // FreeStyle runs while the old style object still exists, so the parts that point into it
        // can be dropped first. The extracted object is discarded, which destroys it.
        FreeStyle();
        TControl* old = std::exchange(FResourceLink, nullptr);
        ExtractChild(*old);
    }
    std::unique_ptr<TControl> style = GetStyleObject();
    if (!style) return;
    // Marked as not stored, so the style object is never written to the form file.
    style->SetStored(false);
    FResourceLink = style.get();
    // First, so that it lies under every other child.
    Adopt(std::move(style), 0);
    DoRealign();
    ApplyStyle();
    Repaint();
}

void TStyledControl::PrepareForPaint() {
    // The style is looked up before the children are prepared, so a new style object is prepared
    // in the same pass.
    if (FNeedStyleLookup) ApplyStyleLookup();
    TControl::PrepareForPaint();
}

// ---- Popups

TPopup::TPopup() {
    // A popup starts hidden and is never written with its parent.
    SetVisible(false);
    SetStored(false);
}

TPopup::~TPopup() {
    // A popup destroyed while open unregisters from the form it opened in, so the form keeps no
    // pointer to it.
    if (FOpenIn) FOpenIn->PopupClosed(*this);
}

void TPopup::Popup() {
    if (FIsOpen) return;
    TCommonCustomForm* form = Root();
    if (!form) return;
    PlaceUnderTarget();
    // FIsOpen is set before SetVisible, so PaintedAbove already holds when the parent realigns and
    // repaints.
    FIsOpen = true;
    FOpenIn = form;
    form->PopupOpened(*this);
    SetVisible(true);
    if (FNeedStyle) {
        // The style is looked up on the first open only; ApplyStyleLookupNow does it earlier and
        // clears this flag.
        FNeedStyle = false;
        ApplyStyleLookup();
    }
    Repaint();
    if (OnPopup) OnPopup(*this);
}

void TPopup::ClosePopup() {
    if (!FIsOpen) return;
    FIsOpen = false;
    // Unregisters from the form it was opened in, which is remembered in FOpenIn.
    if (FOpenIn) FOpenIn->PopupClosed(*this);
    FOpenIn = nullptr;
    FFocusedControl = nullptr;
    SetVisible(false);
    if (TCommonCustomForm* form = Root()) form->Invalidate();
    if (OnClosePopup) OnClosePopup(*this);
}

void TPopup::ApplyStyle() {
    TStyledControl::ApplyStyle();
    if (TControl* content = FindStyleResource("content")) {
        // The padding of the style's content part becomes the popup's own padding, so the docked
        // children sit inside the frame.
        FContentPadding = content->Padding();
        SetPadding(FContentPadding);
    }
}

void TPopup::PlaceUnderTarget() {
    // Nothing happens without a target, or when the target and the popup stand on different forms
    // or on none.
    if (!FPlacementTarget || !FPlacementTarget->Root() || FPlacementTarget->Root() != Root()) return;
    const TCommonCustomForm* form = Root();
    // The popup's position is in its parent's coordinates: the target's bottom-left, translated.
    const TPointF targetTop = FPlacementTarget->LocalToAbsolute({});
    TPointF absolute{targetTop.X, targetTop.Y + FPlacementTarget->Height()};
    // Above the target when it would leave the form at the bottom and there is room above.
    if (absolute.Y + Height() > form->Height() && targetTop.Y - Height() >= 0)
        absolute.Y = targetTop.Y - Height();
    // Shifted left so that it ends at the form's right edge, but not past 0. For example, form
    // width 300, popup 120 and x 250 give x 180.
    if (absolute.X + Width() > form->Width()) absolute.X = std::max(0.f, form->Width() - Width());
    const TPointF parentTop = Parent() ? Parent()->LocalToAbsolute({}) : TPointF{};
    // Turned back into the parent's coordinates, because Position is relative to the parent.
    SetPosition(absolute - parentTop);
}

void TPopup::DoRealign() {
    // Docks the children inside the padding, which ApplyStyle takes from the style's content part.
    AlignFillingChildren();
}

} // namespace FMX
