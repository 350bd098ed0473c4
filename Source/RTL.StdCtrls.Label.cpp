// The formatted label: its markup's links as styled, clickable ranges, its hyperlink settings, and
// sizing itself to its text.
#include "RTL.StdCtrls.h"

#include "FMX.Objects.h"
#include "FMX.TextLayoutManager.h"
#include "System.SysUtils.h"

#include <cmath>
#include <utility>

namespace Zarvel {

namespace {

using FMX::TAlignLayout;

// The link colour of a style that gives none.
constexpr FMX::TAlphaColor FallbackLinkColor = 0xFFB26C13;
// The link colour of the label's default style: a blue that reads as a link on white.
constexpr FMX::TAlphaColor StyleLinkColor = 0xFF1366B2;

// Unchecked downcast: the component must really be a TRTLFmtLabel, because a static_cast does no
// run-time check.
const TRTLFmtLabel& AsLabel(const Sys::TComponent& C) {
    return static_cast<const TRTLFmtLabel&>(C);
}

// The non-const twin, used by the setters.
TRTLFmtLabel& AsLabel(Sys::TComponent& C) {
    return static_cast<TRTLFmtLabel&>(C);
}

// One property of the label, read and written through two of its members.
template <typename Get, typename Set>
Sys::TPropertyInfo LabelProperty(const char* Name, Sys::TPropertyType Type, Get Getter, Set Setter,
                                 std::vector<std::string> Names = {},
                                 std::optional<Sys::TValue> Default = std::nullopt) {
    // The getter casts const away because the getters below call non-const members such as
    // Hyperlink(); Getter and Setter are copied into the lambdas, Names lists the value names of
    // enumerations and sets, and Default is left empty unless given.
    return {
        .Name = Name,
        .Type = Type,
        .Get = [Getter](const Sys::TComponent& C) { return Getter(const_cast<TRTLFmtLabel&>(AsLabel(C))); },
        .Set = [Setter](Sys::TComponent& C, const Sys::TValue& V) { Setter(AsLabel(C), V); },
        .Default = std::move(Default),
        .Names = std::move(Names)};
}

// Half-open test: a point on the right or bottom edge is outside, so two rects that touch never
// both claim it (rect 0..10, X = 10 misses).
bool ContainsPoint(const FMX::TRectF& R, FMX::TPointF P) {
    return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

// Up to the pixel grid of a scene of scale S (whole units without one).
float CeilToPixels(float V, float S) {
    // With V = 10.3 and S = 2, ceil(20.6) / 2 gives 10.5; with S = 0, the result is ceil(10.3) =
    // 11.
    return S > 0 ? std::ceil(V * S) / S : std::ceil(V);
}

} // namespace

// ---- TRTLHyperlinkSettings

TRTLHyperlinkSettings::TRTLHyperlinkSettings(FMX::TControl* Owner)
    : FFontColor(FallbackLinkColor), FOwner(Owner) {
    // Links are underlined by default, and every later change to the font is forwarded through
    // Changed to OnChange.
    FFont.SetStyle({FMX::TFontStyle::fsUnderline});
    FFont.OnChanged = [this](FMX::TFont&) { Changed(); };
}

void TRTLHyperlinkSettings::SetDefaults(TRTLFontDefaultSet Value) {
    // An unchanged value sends no notification.
    if (Value == FDefaults) return;
    FDefaults = Value;
    Changed();
}

void TRTLHyperlinkSettings::SetFont(const FMX::TFont& Value) {
    // The font's own notification is the one change.
    FFont.Assign(Value);
}

void TRTLHyperlinkSettings::SetFontColor(FMX::TAlphaColor Value) {
    if (Value == FFontColor) return;
    FFontColor = Value;
    Changed();
}

// Assigning to itself is a no-op.
void TRTLHyperlinkSettings::Assign(const TRTLHyperlinkSettings& Source) {
    if (&Source == this) return;
    {
        // The font's handler is detached while it copies, so the whole Assign gives one
        // notification (at the end) instead of one for the font and one more.
        const FMX::TFont::TNotifyEvent saved = std::exchange(FFont.OnChanged, nullptr);
        FFont.Assign(Source.FFont);
        FFont.OnChanged = saved;
    }
    FDefaults = Source.FDefaults;
    FFontColor = Source.FFontColor;
    Changed();
}

// OnChange may be empty; the label clears it in its destructor.
void TRTLHyperlinkSettings::Changed() {
    if (OnChange) OnChange(*this);
}

// ---- TRTLFmtLabel: text, markup and attributes

TRTLFmtLabel::TRTLFmtLabel() : FHyperlink(this) {
    // Every change to the hyperlink settings reaches the label through HyperlinkFontChanged; the
    // lambda holds this.
    FHyperlink.OnChange = [this](TRTLHyperlinkSettings& Sender) { HyperlinkFontChanged(Sender); };
    // The starting size of a new label before any fitting.
    SetSize(120, 17);
    ApplyStyleLookup();
}

TRTLFmtLabel::~TRTLFmtLabel() {
    // The handler captures this, so it is cleared before the label's members are destroyed.
    FHyperlink.OnChange = nullptr;
}

const std::vector<Sys::TPropertyInfo>& TRTLFmtLabel::Properties() const {
    using Sys::TPropertyType;
    using Sys::TValue;
    // Built once on first call and shared by all labels; C++ makes this static's initialization
    // happen once even across threads.
    static const std::vector<Sys::TPropertyInfo> properties = {
        LabelProperty(
            "TextType", TPropertyType::Enumeration,
            [](TRTLFmtLabel& L) { return TValue::From(int64_t(L.TextType())); },
            [](TRTLFmtLabel& L, const TValue& V) { L.SetTextType(TTextType(V.AsInteger())); },
            {"Simple", "HTML", "RTF"}),
        LabelProperty(
            "Text", TPropertyType::String, [](TRTLFmtLabel& L) { return TValue::From(L.Text()); },
            [](TRTLFmtLabel& L, const TValue& V) { L.SetText(V.AsString()); }),
        LabelProperty(
            "AutoSize", TPropertyType::Boolean, [](TRTLFmtLabel& L) { return TValue::From(L.AutoSize()); },
            [](TRTLFmtLabel& L, const TValue& V) { L.SetAutoSize(V.AsBoolean()); }),
        LabelProperty(
            "KeepFormatting", TPropertyType::Boolean,
            [](TRTLFmtLabel& L) { return TValue::From(L.KeepFormatting()); },
            [](TRTLFmtLabel& L, const TValue& V) { L.SetKeepFormatting(V.AsBoolean()); }, {},
            TValue::From(false)),
        LabelProperty(
            "Hyperlink.Defaults", TPropertyType::Set,
            [](TRTLFmtLabel& L) { return TValue::From(int64_t(L.Hyperlink().Defaults().ToBits())); },
            [](TRTLFmtLabel& L, const TValue& V) {
                // The set travels as an integer; bits above the low eight are dropped by the
                // uint8_t cast.
                L.Hyperlink().SetDefaults(TRTLFontDefaultSet::FromBits(uint8_t(V.AsInteger())));
            },
            {"Family", "Size", "Style", "Color"}),
        LabelProperty(
            "Hyperlink.FontColor", TPropertyType::Integer,
            [](TRTLFmtLabel& L) { return TValue::From(int64_t(L.Hyperlink().FontColor())); },
            [](TRTLFmtLabel& L, const TValue& V) {
                // The colour is stored as a 32-bit ARGB value, e.g. FallbackLinkColor 0xFFB26C13.
                L.Hyperlink().SetFontColor(FMX::TAlphaColor(uint32_t(V.AsInteger())));
            }),
        LabelProperty(
            "Hyperlink.Font.Family", TPropertyType::String,
            [](TRTLFmtLabel& L) { return TValue::From(L.Hyperlink().Font().Family()); },
            [](TRTLFmtLabel& L, const TValue& V) { L.Hyperlink().Font().SetFamily(V.AsString()); }),
        LabelProperty(
            "Hyperlink.Font.Size", TPropertyType::Float,
            [](TRTLFmtLabel& L) { return TValue::From(double(L.Hyperlink().Font().Size())); },
            [](TRTLFmtLabel& L, const TValue& V) {
                // A size no text can be drawn in is the form's error.
                const double size = V.AsFloat();
                // A NaN fails both comparisons, so the negation rejects it along with 0, negatives
                // and anything above 4096 (4096 passes, 4096.5 does not).
                if (!(size > 0 && size <= 4096))
                    throw Sys::EConvertError(u"Hyperlink.Font.Size is out of range");
                // Changing the font raises its OnChanged, which ends in HyperlinkFontChanged on
                // the label.
                L.Hyperlink().Font().SetSize(float(size));
            }),
    };
    return properties;
}

// The "text" object fills the label, and "linkobject" carries the link colour that ApplyStyle
// reads when Color is among the hyperlink defaults.
void TRTLFmtLabel::BuildDefaultStyle(FMX::TControl& Style) const {
    auto text = std::make_unique<TRTLFmtText>();
    text->SetStyleName("text");
    text->SetAlign(TAlignLayout::Client);
    Style.AddObject(std::move(text));
    auto link = std::make_unique<FMX::TColorObject>();
    link->SetStyleName("linkobject");
    link->Color = StyleLinkColor;
    Style.AddObject(std::move(link));
}

// Simple text gives no ranges; parse errors from either parser propagate, so callers run this
// before changing any state.
TRTLFmtLabel::TMarkupRanges TRTLFmtLabel::ReadMarkup(const Sys::string& Text, TTextType Type) {
    TMarkupRanges ranges;
    if (Text.empty()) return ranges; // as the text object shows it: nothing
    if (Type == TTextType::HTML) {
        // Links and formats come from the same tree, so their offsets agree.
        const THTMLText::THTMLTag tree = THTMLText::ParseHTML(Text);
        ranges.Links = THTMLText::Hyperlinks(tree);
        ranges.Formats = THTMLText::FormatRanges(tree);
    } else if (Type == TTextType::RTF) {
        TRTFText::TRTFData data = TRTFText::ParseRTF(Text);
        ranges.Links = std::move(data.Hyperlinks);
        ranges.Formats = data.FormatRanges();
    }
    return ranges;
}

void TRTLFmtLabel::SetText(const Sys::string& Value) {
    if (Value == Text()) return;
    TMarkupRanges ranges = ReadMarkup(Value, FTextType);
    // The new ranges are in place before the base SetText runs, so whatever it triggers sees them;
    // if it throws, the old ranges are swapped back.
    std::swap(FMarkup, ranges);
    try {
        FMX::TPresentedTextControl::SetText(Value);
    } catch (...) {
        std::swap(FMarkup, ranges);
        throw;
    }
}

void TRTLFmtLabel::SetTextType(TTextType Value) {
    if (Value == FTextType) return;
    // Parsed first: a parse error leaves the type, the ranges and the text object as they were.
    TMarkupRanges ranges = ReadMarkup(Text(), Value);
    // A style whose text object is not a TRTLFmtText is simply not told.
    if (auto* text = dynamic_cast<TRTLFmtText*>(TextObject())) text->SetTextType(Value);
    FTextType = Value;
    FMarkup = std::move(ranges);
    // Rebuilds the attributes and refits for the new ranges.
    DoChanged();
}

void TRTLFmtLabel::SetKeepFormatting(bool Value) {
    if (Value == FKeepFormatting) return;
    FKeepFormatting = Value;
    // Rebuilds the attributes with or without the format ranges.
    DoChanged();
}

void TRTLFmtLabel::SetJustification(TTextJustification Value) {
    if (Value == FJustification) return;
    FJustification = Value;
    // Only the style's text object is told; no rebuild or refit follows.
    if (auto* text = dynamic_cast<TRTLFmtText*>(FindStyleResource("text"))) text->SetJustification(Value);
}

// Rebuilds three vectors: FHyperlinks holds indices into FTextAttributes, and FHyperlinkTargets
// runs parallel to FHyperlinks; with 2 formats and 1 link, FTextAttributes has 3 entries and
// FHyperlinks is {2}.
void TRTLFmtLabel::RebuildAttributes() {
    FTextAttributes.clear();
    FHyperlinks.clear();
    FHyperlinkTargets.clear();
    const FMX::TTextSettings& settings = ResultingTextSettings();
    if (FKeepFormatting)
        for (const TMarkupText::TFormatRange& format : FMarkup.Formats) {
            auto font = std::make_shared<FMX::TFont>();
            font->Assign(settings.Font());
            // The range's bold or italic is added to the label font's own style, converted between
            // the two set types through their bits.
            font->SetStyle(font->Style() + FMX::TFontStyles::FromBits(format.Style.ToBits()));
            // A range without a colour takes the label's font colour.
            FTextAttributes.push_back(std::make_shared<FMX::TTextAttributedRange>(
                format.Range,
                FMX::TTextAttribute{std::move(font), format.Color.value_or(settings.FontColor())}));
        }
    // Links come last, so that their font and colour stand over the formatting's.
    for (const TMarkupText::THyperlink& link : FMarkup.Links) {
        // Link ranges start with an empty attribute; SetupExtendedTextSettings fills in the link
        // font and colour.
        FHyperlinks.push_back(int32_t(FTextAttributes.size()));
        FHyperlinkTargets.push_back(link.Target);
        FTextAttributes.push_back(
            std::make_shared<FMX::TTextAttributedRange>(link.Range, FMX::TTextAttribute{}));
    }
}

void TRTLFmtLabel::SetTextAttributes(const TTextAttributes& Value) {
    // The vector is copied, but its range objects are shared with Value.
    FTextAttributes = Value;
}

bool TRTLFmtLabel::HasHyperlink(std::vector<int32_t>& Hyperlinks) const {
    // The caller gets a copy of the attribute indices of the links.
    Hyperlinks = FHyperlinks;
    return !Hyperlinks.empty();
}

void TRTLFmtLabel::SetupExtendedTextSettings() {
    auto* text = dynamic_cast<TRTLFmtText*>(TextObject());
    if (!text) return;
    // Every index is checked before any range is replaced, so a bad one throws with
    // FTextAttributes untouched.
    for (const int32_t index : FHyperlinks)
        if (index < 0 || size_t(index) >= FTextAttributes.size())
            throw EInternalError(SHyperlinkRangeIndexError);
    // One font object, a copy of the link font, is shared by all link ranges; later changes to the
    // settings reach them only on the next call.
    const auto font = std::make_shared<FMX::TFont>();
    font->Assign(FHyperlink.Font());
    // New ranges rather than changed ones: the text object sees a new vector, and whoever else holds
    // the old ranges keeps them as they were.
    for (const int32_t index : FHyperlinks) {
        std::shared_ptr<FMX::TTextAttributedRange>& range = FTextAttributes[size_t(index)];
        // A missing range is replaced with an empty one instead of failing.
        const FMX::TTextRange where = range ? range->Range : FMX::TTextRange{};
        range = std::make_shared<FMX::TTextAttributedRange>(
            where, FMX::TTextAttribute{font, FHyperlink.FontColor()});
    }
    text->SetTextAttributes(FTextAttributes);
}

// ---- Style and hyperlink settings

void TRTLFmtLabel::ApplyStyle() {
    // The text object reads the text as the label does before it takes it.
    if (auto* text = dynamic_cast<TRTLFmtText*>(FindStyleResource("text"))) {
        text->SetTextType(FTextType);
        text->SetJustification(FJustification);
    }
    // The base class applies the style after the text object is set up above.
    FMX::TPresentedTextControl::ApplyStyle();
    const TRTLFontDefaultSet defaults = FHyperlink.Defaults();
    // With Color among the defaults, the link colour comes from "linkobject" (a colour or a brush
    // object), else the fallback; SetFontColor notifies only on a change.
    if (defaults.Contains(TRTLFontSetting::Color)) {
        FMX::TAlphaColor color = FallbackLinkColor;
        FMX::TControl* object = FindStyleResource("linkobject");
        if (auto* c = dynamic_cast<FMX::TColorObject*>(object))
            color = c->Color;
        else if (auto* b = dynamic_cast<FMX::TBrushObject*>(object))
            color = b->Brush.Color;
        FHyperlink.SetFontColor(color);
    }
    // The set intersection is non-empty when any of Family, Size or Style is taken by default.
    if (!(defaults *
          TRTLFontDefaultSet{TRTLFontSetting::Family, TRTLFontSetting::Size, TRTLFontSetting::Style})
             .IsEmpty()) {
        auto* linkFont = dynamic_cast<FMX::TFontObject*>(FindStyleResource("linkfont"));
        // Remembered so that TakeLinkFontDefaults leaves a style-given link font alone.
        FStyleLinkFont = linkFont != nullptr;
        if (linkFont)
            FHyperlink.SetFont(*linkFont->Font());
        else
            TakeLinkFontDefaults();
    }
    SetupExtendedTextSettings();
    // A fit that failed earlier (FNeedFitSize) is retried here, but only when the link font
    // differs from the text font.
    if (IsLinkFontDifferent() && FNeedFitSize) FitSize();
}

void TRTLFmtLabel::TakeLinkFontDefaults() {
    const TRTLFontDefaultSet defaults = FHyperlink.Defaults();
    // A link font from the style wins over the text font.
    if (FStyleLinkFont) return;
    TRTLFontSettingsFilter filter;
    if (defaults.Contains(TRTLFontSetting::Family)) filter.Include(TRTLFontFilterOption::ffoFamily);
    if (defaults.Contains(TRTLFontSetting::Size)) filter.Include(TRTLFontFilterOption::ffoSize);
    // The weight and slant of the text; a link keeps its own underline.
    if (defaults.Contains(TRTLFontSetting::Style))
        filter =
            filter + TRTLFontSettingsFilter{TRTLFontFilterOption::ffoWeight, TRTLFontFilterOption::ffoItalic};
    // No setting to take (Color alone is handled in ApplyStyle).
    if (filter.IsEmpty()) return;
    FMX::TFont wanted;
    wanted.Assign(FHyperlink.Font());
    // Only the filtered parts are copied: with Size alone, the link takes the text's size and
    // keeps its family and underline.
    AssignFont(wanted, ResultingTextSettings().Font(), filter);
    // Only a change notifies, so that the notification does not come back here without end.
    if (!wanted.Equals(FHyperlink.Font())) FHyperlink.SetFont(wanted);
}

void TRTLFmtLabel::SetHyperlink(const TRTLHyperlinkSettings& Value) {
    // Assign sends a single notification.
    FHyperlink.Assign(Value);
}

// Colour is not compared; any difference in size, family or style counts.
bool TRTLFmtLabel::IsLinkFontDifferent() const {
    const FMX::TFont& link = FHyperlink.Font();
    const FMX::TFont& text = ResultingTextSettings().Font();
    return link.Size() != text.Size() || link.Family() != text.Family() ||
           !(link.StyleExt() == text.StyleExt()) || link.Style() != text.Style();
}

// A different font can change the text's size, so everything is rebuilt and refitted; otherwise
// only the link ranges are refreshed.
void TRTLFmtLabel::HyperlinkFontChanged(TRTLHyperlinkSettings&) {
    // The links take the new font and colour at once.
    if (IsLinkFontDifferent())
        DoChanged();
    else
        SetupExtendedTextSettings();
    // Repaints in both cases.
    Repaint();
}

// Order matters: the link font is settled first, the ranges are rebuilt so FHyperlinks is current,
// the link font is applied to them, and only then the base change and the fit.
void TRTLFmtLabel::DoChanged() {
    TakeLinkFontDefaults();
    RebuildAttributes();
    SetupExtendedTextSettings();
    FMX::TPresentedTextControl::DoChanged();
    if (FAutoSize) FitSize();
}

void TRTLFmtLabel::Resize() {
    FMX::TPresentedTextControl::Resize();
    // The reentrancy guard in FitSize stops the resize it causes from fitting again.
    if (FAutoSize) FitSize();
}

// ---- Sizing

void TRTLFmtLabel::SetAutoSize(bool Value) {
    if (Value == FAutoSize) return;
    FAutoSize = Value;
    // Only turning AutoSize on fits; turning it off keeps the current size.
    if (FAutoSize) FitSize();
}

void TRTLFmtLabel::FitSize() {
    // Client and Contents alignments leave the size to the parent; FInFitSize blocks reentry while
    // the size is being set.
    if (FInFitSize || Align() == TAlignLayout::Client || Align() == TAlignLayout::Contents) return;
    FInFitSize = true;
    try {
        FMX::TSizeF size;
        // On failure (no scene, text object or parent), FNeedFitSize asks ApplyStyle to retry.
        if (CalcFmtTextObjectSize(size)) {
            FNeedFitSize = false;
            TControlHelper::SetSizeOfObject(*this, *TextObject(), size.Width, size.Height);
        } else {
            FNeedFitSize = true;
        }
    } catch (...) {
        // The guard is cleared on both the throwing and the normal path.
        FInFitSize = false;
        throw;
    }
    FInFitSize = false;
}

// Limits start at minus the label's padding, and the parent's inner size is added in the direction
// the alignment constrains: under Top, with parent width 200, parent padding 5 + 5 and label
// padding 2 + 2, maxWidth = -4 + 190 = 186.
bool TRTLFmtLabel::CalcFmtTextObjectSize(FMX::TSizeF& Size) {
    if (!Scene() || !TextObject()) return false;
    auto* text = dynamic_cast<TRTLFmtText*>(TextObject());
    if (!text) return CalcOtherTextObjectSize(Size);
    const FMX::TControl* parent = Parent();
    if (Align() == TAlignLayout::Client || Align() == TAlignLayout::Contents || !parent) return false;
    const FMX::TBounds& p = Padding();
    const FMX::TBounds& q = parent->Padding();
    const float parentWidth = parent->Width() - q.Left - q.Right;
    const float parentHeight = parent->Height() - q.Top - q.Bottom;
    float maxWidth = -(p.Left + p.Right), defaultWidth = maxWidth;
    float maxHeight = -(p.Top + p.Bottom), defaultHeight = maxHeight;
    switch (Align()) {
    case TAlignLayout::Top:
    case TAlignLayout::Bottom:
    case TAlignLayout::MostTop:
    case TAlignLayout::MostBottom:
    case TAlignLayout::VertCenter:
    case TAlignLayout::Horizontal:
        maxWidth += parentWidth;
        maxHeight = 0;
        defaultWidth = 0;
        defaultHeight += Height();
        break;
    case TAlignLayout::Left:
    case TAlignLayout::Right:
    case TAlignLayout::MostLeft:
    case TAlignLayout::MostRight:
    case TAlignLayout::HorzCenter:
    case TAlignLayout::Vertical:
        maxWidth = 0;
        maxHeight += parentHeight;
        defaultWidth = 0;
        defaultHeight += Height();
        break;
    case TAlignLayout::Scale:
        // Scale uses the parent's full size, with the parent's padding not subtracted.
        maxWidth += parent->Width();
        maxHeight += parent->Height();
        defaultWidth = defaultHeight = 0;
        break;
    case TAlignLayout::Fit:
        maxWidth += parentWidth;
        maxHeight += parentHeight;
        defaultWidth = defaultHeight = 0;
        break;
    case TAlignLayout::FitLeft:
    case TAlignLayout::FitRight:
        maxWidth = 0;
        maxHeight += parentHeight;
        defaultWidth += Width();
        defaultHeight = 0;
        break;
    // Other alignments leave all four values at minus the padding.
    default: break;
    }
    // The measured size is returned through Size.
    text->CalculateTextSize(maxWidth, maxHeight, defaultWidth, defaultHeight, Size);
    return true;
}

// For text objects other than TRTLFmtText, the text is measured with a fresh default layout and
// the label's resulting settings.
bool TRTLFmtLabel::CalcOtherTextObjectSize(FMX::TSizeF& Size) {
    std::unique_ptr<FMX::TTextLayout> layout = FMX::TTextLayoutManager::CreateDefaultTextLayout();
    if (!layout) return false;
    const auto* shape = dynamic_cast<const FMX::TText*>(TextObject());
    const Sys::string text = shape ? shape->Text() : Text();
    const FMX::TTextSettings& settings = ResultingTextSettings();
    layout->BeginUpdate();
    // Empty text is measured as "P|y" so the height is one line's; the width is set to 0 below.
    layout->SetText(text.empty() ? Sys::string(u"P|y") : text);
    layout->Font().Assign(settings.Font());
    layout->SetWordWrap(settings.WordWrap());
    // A wrapping layout is limited to the label's width.
    if (settings.WordWrap()) layout->SetMaxSize({Width(), FMX::TTextLayout::MaxLayoutSize});
    layout->EndUpdate();
    const float scale = SceneScale();
    // The text object's own size: FitSize adds its margins as it sizes the label around it, so adding
    // them here as well would count them twice.
    Size = {text.empty() ? 0 : CeilToPixels(layout->TextWidth(), scale),
            CeilToPixels(layout->TextHeight(), scale)};
    return true;
}

// ---- Links under the pointer

std::vector<FMX::TRectF> TRTLFmtLabel::HyperlinkRects(size_t I) {
    auto* text = dynamic_cast<FMX::TText*>(TextObject());
    if (!text || I >= FHyperlinks.size()) return {};
    const int32_t index = FHyperlinks[I];
    if (index < 0 || size_t(index) >= FTextAttributes.size() || !FTextAttributes[size_t(index)]) return {};
    FMX::TTextLayout* layout = text->Layout();
    if (!layout) return {};
    std::vector<FMX::TRectF> rects = layout->RegionForRange(FTextAttributes[size_t(index)]->Range);
    // The layout gives rects in the text object's space; they are moved by its origin, taken into
    // the label's space through absolute coordinates.
    const FMX::TPointF origin = AbsoluteToLocal(text->LocalToAbsolute({0, 0}));
    for (FMX::TRectF& r : rects) r.Offset(origin.X, origin.Y);
    return rects;
}

int32_t TRTLFmtLabel::HyperlinkAtPoint(FMX::TPointF P) {
    // Links are tried in order, so where ranges overlap the lower link number wins; -1 means no
    // link.
    for (size_t i = 0; i < FHyperlinks.size(); ++i)
        for (const FMX::TRectF& r : HyperlinkRects(i))
            if (ContainsPoint(r, P)) return int32_t(i);
    return -1;
}

void TRTLFmtLabel::MouseDown(FMX::TMouseButton Button, FMX::TShiftState, float X, float Y) {
    // Only a left press on a link is remembered.
    FPressedLink = Button == FMX::TMouseButton::mbLeft ? HyperlinkAtPoint({X, Y}) : -1;
}

void TRTLFmtLabel::MouseMove(FMX::TShiftState, float X, float Y) {
    SetCursor(HyperlinkAtPoint({X, Y}) >= 0 ? FMX::TCursor::crHandPoint : FMX::TCursor::crDefault);
}

void TRTLFmtLabel::MouseUp(FMX::TMouseButton Button, FMX::TShiftState, float X, float Y) {
    // The pressed link is cleared whatever follows.
    const int32_t pressed = std::exchange(FPressedLink, -1);
    if (Button != FMX::TMouseButton::mbLeft || pressed < 0) return;
    // A click needs the release over the same link that was pressed, and a handler.
    if (HyperlinkAtPoint({X, Y}) != pressed || !OnHyperlinkClick) return;
    // The handler may change the label's text: it gets its own copy of the target.
    const Sys::string target = FHyperlinkTargets[size_t(pressed)];
    OnHyperlinkClick(*this, target);
}

// ---- The unit

void InitializeRTLStdCtrls() {
    // The text class is initialized before either class can be created by name.
    TRTLFmtText::ClassInitialize();
    // Each name maps to a factory that makes a new instance.
    Sys::RegisterClass("TRTLFmtText", [] { return std::make_unique<TRTLFmtText>(); });
    Sys::RegisterClass("TRTLFmtLabel", [] { return std::make_unique<TRTLFmtLabel>(); });
}

void FinalizeRTLStdCtrls() {
    // Undoes the class initialization done in InitializeRTLStdCtrls.
    TRTLFmtText::ClassFinalize();
}

} // namespace Zarvel
