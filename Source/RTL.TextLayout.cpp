/*
 * Implements the helper's direction properties over the extra fields kept by right-to-left layout
 * classes, and picks a text's direction. Each accessor first looks up those fields through
 * DirectionFields. On a layout of another class, the getters for bidi selection, tab size and
 * resize mode throw, default size and justification return neutral values, and every setter does
 * nothing. Direction comes from the first deciding character of the text, read by code point.
 */
#include "RTL.TextLayout.h"

#include "FMX.Forms.h"
#include "System.Character.h"
#include "Unicode.Engine.Types.h"

#include <optional>

namespace Zarvel {

// While this stays null, only the Direct2D layout is recognised, and only by its exact class name.
const Sys::TClassRecord* TRTLTextLayoutHelper::GPULayoutClass = nullptr;

namespace {

// The direction state of a right-to-left layout, or null for any other layout. The check is made
// on every access, as a layout's class never changes but the GPU class may be set later.
TRTLTextLayoutFields* DirectionFields(FMX::TTextLayout& Layout) {
    const Sys::TClassRecord* gpu = TRTLTextLayoutHelper::GPULayoutClass;
    // The name test is exact, so a class derived from the Direct2D layout under another name is
    // not recognised; the GPU test also accepts subclasses.
    const bool rtlLayout =
        (gpu && Layout.InheritsFrom(*gpu)) || Layout.ClassName() == TRTLTextLayoutHelper::D2DLayoutClassName;
    return rtlLayout ? Layout.Fields<TRTLTextLayoutFields>() : nullptr;
}

// Marked noreturn so the getters that end with a call to it need no return statement after it.
[[noreturn]] void NotDefined(const char16_t* Property, FMX::TTextLayout& Layout) {
    throw Sys::Exception(Sys::Format(Sys::string(Property) + u" for %s layout is not defined",
                                     {Sys::Utf8ToString(Layout.ClassName())}));
}

// A letter beyond the BMP decides a layout's direction: its text is read by code point.
std::optional<bool> FirstDecidingDirection(const Sys::string& Text) {
    return TDirectiveChars::FirstDecidingDirection(Text, TDirectiveChars::TLetterTest::ByCodePoint);
}

} // namespace

TBidiSelectionType TRTLTextLayoutHelper::GetManualBidi(FMX::TTextLayout& Layout) {
    if (auto* fields = DirectionFields(Layout)) return fields->BidiSelectionType;
    NotDefined(u"BidiSelectionType", Layout);
}

void TRTLTextLayoutHelper::SetManualBidi(FMX::TTextLayout& Layout, TBidiSelectionType Value) {
    if (auto* fields = DirectionFields(Layout)) fields->BidiSelectionType = Value;
}

float TRTLTextLayoutHelper::GetTabSize(FMX::TTextLayout& Layout) {
    if (auto* fields = DirectionFields(Layout)) return fields->TabSize;
    NotDefined(u"TabSize", Layout);
}

void TRTLTextLayoutHelper::SetTabSize(FMX::TTextLayout& Layout, float Value) {
    if (auto* fields = DirectionFields(Layout)) fields->TabSize = Value;
}

TTextResizeMode TRTLTextLayoutHelper::GetResizeMode(FMX::TTextLayout& Layout) {
    if (auto* fields = DirectionFields(Layout)) return fields->ResizeMode;
    NotDefined(u"ResizeMode", Layout);
}

void TRTLTextLayoutHelper::SetResizeMode(FMX::TTextLayout& Layout, TTextResizeMode Value) {
    if (auto* fields = DirectionFields(Layout)) fields->ResizeMode = Value;
}

FMX::TSizeF TRTLTextLayoutHelper::GetDefaultSize(FMX::TTextLayout& Layout) {
    if (auto* fields = DirectionFields(Layout)) return fields->DefaultSize;
    return {};
}

void TRTLTextLayoutHelper::SetDefaultSize(FMX::TTextLayout& Layout, FMX::TSizeF Value) {
    if (auto* fields = DirectionFields(Layout)) fields->DefaultSize = Value;
}

TTextJustification TRTLTextLayoutHelper::GetJustification(FMX::TTextLayout& Layout) {
    if (auto* fields = DirectionFields(Layout)) return fields->Justification;
    return TTextJustification::None;
}

void TRTLTextLayoutHelper::SetJustification(FMX::TTextLayout& Layout, TTextJustification Value) {
    auto* fields = DirectionFields(Layout);
    // Setting the current value returns early, so it causes no new layout pass.
    if (!fields || fields->Justification == Value) return;
    fields->Justification = Value;
    Layout.RenderLayoutLater();
    Layout.RenderLayout();
}

void TRTLTextLayoutHelper::UpdateRightToLeft(FMX::TTextLayout& Layout, TBidiSelectionType SelectionType) {
    if (SelectionType == TBidiSelectionType::btManual) return;
    // With no screen or no active form the fallback is left-to-right.
    const FMX::TCommonCustomForm* form = FMX::Screen ? FMX::Screen->ActiveForm() : nullptr;
    const bool fallback = form && form->BiDiMode != FMX::TBiDiMode::bdLeftToRight;
    // A text with no deciding character takes the fallback; a text whose first deciding letter is
    // right-to-left gives true whatever the form's direction.
    Layout.SetRightToLeft(FirstDecidingDirection(Layout.Text()).value_or(fallback));
}

// The layout is not read; this never returns Digits or Undefined, and a text with no deciding
// character gives LeftToRight.
TDirectionContext TRTLTextLayoutHelper::GetDirectionContext(FMX::TTextLayout&, const Sys::string& Text) {
    return FirstDecidingDirection(Text).value_or(false) ? TDirectionContext::RightToLeft
                                                        : TDirectionContext::LeftToRight;
}

} // namespace Zarvel
