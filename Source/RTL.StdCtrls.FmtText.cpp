// The formatted text: a text shape that shows the plain text of its markup, measures itself, and
// reads the style keys of a form.
#include "RTL.StdCtrls.h"

#include "FMX.Platform.h"
#include "System.Character.h"
#include "System.SysUtils.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

namespace Zarvel {

namespace {

using enum TRTLFontFilterOption;

// The class-wide state: empty-text sizes by (family, size), and the system font service, looked up
// once.
struct TFmtTextClassState {
    // Keyed by font family and size; CalculateTextSize fills it for empty text only.
    std::map<std::pair<Sys::string, float>, FMX::TSizeF> EmptyTextSizes;
    std::shared_ptr<FMX::IFMXSystemFontService> FontService;
};

// Null until ClassInitialize. While null, nothing is cached and DefaultFontSize is 12.
constinit TFmtTextClassState* ClassState = nullptr;

// What an empty text is measured as: a line as tall as the font's tallest letters and deepest
// descenders.
constexpr char16_t EmptyTextSample[] = u"P|y";

// The largest font size a style key may give; a larger one is no font a text is shown in.
constexpr double MaxKeyFontSize = 4096;

// The property accessors are registered on this class only, so the component they get is a
// TRTLFmtText.
const TRTLFmtText& AsFmtText(const Sys::TComponent& C) {
    return static_cast<const TRTLFmtText&>(C);
}

TRTLFmtText& AsFmtText(Sys::TComponent& C) {
    return static_cast<TRTLFmtText&>(C);
}

// A float property "TextMargins.<Name>" over one side of the margins. Set copies all four, changes
// the one side and goes through SetTextMargins, which re-measures only when the margins differ.
Sys::TPropertyInfo MarginProperty(const char* Name, float FMX::TBounds::*Side) {
    return {.Name = std::string("TextMargins.") + Name,
            .Type = Sys::TPropertyType::Float,
            .Get =
                [Side](const Sys::TComponent& C) {
                    return Sys::TValue::From(double(AsFmtText(C).TextMargins().*Side));
                },
            .Set =
                [Side](Sys::TComponent& C, const Sys::TValue& V) {
                    FMX::TBounds margins = AsFmtText(C).TextMargins();
                    margins.*Side = float(V.AsFloat());
                    AsFmtText(C).SetTextMargins(margins);
                }};
}

// Identifiers of a form in any letter case.
bool SameIdent(const std::string& A, const char* B) {
    // Case is folded one byte at a time, so "Bold" matches "bold"; the cast to unsigned char keeps
    // tolower from getting a negative value.
    const std::string_view b(B);
    if (A.size() != b.size()) return false;
    for (size_t i = 0; i < A.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(A[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The number S holds, whole; nothing when it holds anything else.
std::optional<double> NumberOf(const Sys::string& S) {
    const std::string text = Sys::StringToUtf8(S);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Empty text, characters left after the number, and an infinite or NaN value all give nothing:
    // "12.5" gives 12.5, "12pt" gives nothing.
    if (text.empty() || *end != 0 || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace

TRTLFmtText::TRTLFmtText() = default;

TRTLFmtText::~TRTLFmtText() = default;

const std::vector<Sys::TPropertyInfo>& TRTLFmtText::Properties() const {
    // Built once and shared by every instance: the base text's properties, then TextType and the
    // four margins.
    static const std::vector<Sys::TPropertyInfo> properties = [] {
        // A temporary TText is made only to read the base property list.
        std::vector<Sys::TPropertyInfo> list = FMX::TText().Properties();
        // The names run in the order of TTextType's values, since Set turns the integer straight
        // into the enumeration.
        list.push_back(
            {.Name = "TextType",
             .Type = Sys::TPropertyType::Enumeration,
             .Get =
                 [](const Sys::TComponent& C) { return Sys::TValue::From(int64_t(AsFmtText(C).TextType())); },
             .Set = [](Sys::TComponent& C,
                       const Sys::TValue& V) { AsFmtText(C).SetTextType(TTextType(V.AsInteger())); },
             .Names = {"Simple", "HTML", "RTF"}});
        list.push_back(MarginProperty("Left", &FMX::TBounds::Left));
        list.push_back(MarginProperty("Top", &FMX::TBounds::Top));
        list.push_back(MarginProperty("Right", &FMX::TBounds::Right));
        list.push_back(MarginProperty("Bottom", &FMX::TBounds::Bottom));
        return list;
    }();
    return properties;
}

// ---- Class state

void TRTLFmtText::ClassInitialize() {
    // A second call does nothing; the state lives until ClassFinalize.
    if (ClassState) return;
    ClassState = new TFmtTextClassState();
    // Without platform services or a font service, FontService stays empty and DefaultFontSize
    // falls back to 12.
    if (const FMX::TPlatformServices* services = FMX::TPlatformServices::Current())
        services->SupportsPlatformService(ClassState->FontService);
}

void TRTLFmtText::ClassFinalize() {
    // After this the cache is gone, and every empty text is measured afresh.
    delete ClassState;
    ClassState = nullptr;
}

float TRTLFmtText::DefaultFontSize() {
    if (ClassState && ClassState->FontService) return ClassState->FontService->GetDefaultFontSize();
    return 12;
}

// ---- Text, type, margins, attributes

Sys::string TRTLFmtText::ConvertText(const Sys::string& Value) {
    // No text is no document: it shows nothing whatever the type, so that a control can take its type
    // before its text.
    if (Value.empty()) return {};
    // Each type turns its markup into the plain text that is shown and measured.
    switch (FTextType) {
    case TTextType::HTML: return THTMLText::HTMLToText(Value);
    case TTextType::RTF: return TRTFText::RTFToText(Value);
    default: return FMX::TText::ConvertText(Value);
    }
}

void TRTLFmtText::SetTextType(TTextType Value) {
    if (Value == FTextType) return;
    // The old type is kept so a failed conversion can restore it.
    const TTextType previous = std::exchange(FTextType, Value);
    try {
        // Sizes the text through TextChanged.
        UpdateConvertedText();
    } catch (...) {
        // Restored before rethrowing, so the type always matches the converted text.
        FTextType = previous;
        throw;
    }
}

void TRTLFmtText::TextChanged() {
    // Every text change re-measures and repaints, unless an update is under way.
    Changed();
}

void TRTLFmtText::SetTextMargins(const FMX::TBounds& Value) {
    // Equal margins cause no re-measure.
    if (Value == FTextMargins) return;
    FTextMargins = Value;
    Changed();
}

void TRTLFmtText::SetTextAttributes(const TTextAttributes& Value) {
    if (Value == FTextAttributes) return;
    FTextAttributes = Value;
    // The layout draws with them even while no measuring puts them there (in an update).
    if (FMX::TTextLayout* layout = OwnLayout()) PutAttributes(*layout);
    Changed();
}

void TRTLFmtText::PutAttributes(FMX::TTextLayout& Layout) const {
    // Measuring again must not add the same ranges twice: the layout takes the vector as it is now.
    Layout.ClearAttributes();
    // Empty entries in the attribute vector are skipped.
    for (const auto& range : FTextAttributes)
        if (range) Layout.AddAttribute(range->Range, range->Attribute);
}

void TRTLFmtText::Changed() {
    // Inside an update nothing happens; EndUpdate calls this again once the count reaches zero.
    if (IsUpdating()) return;
    AdjustSize();
    Repaint();
}

void TRTLFmtText::EndUpdate() {
    // The FUpdating > 0 guard keeps an extra EndUpdate from going below zero. From 2 to 1 nothing
    // happens; from 1 to 0 Changed runs.
    if (FUpdating > 0 && --FUpdating == 0) Changed();
}

void TRTLFmtText::Loaded() {
    FMX::TText::Loaded();
    // AdjustSize does nothing while loading, so the size is set once loading ends.
    AdjustSize();
}

// ---- Sizes

float TRTLFmtText::GetDefaultHeight() const {
    // A current size of −1 by −1 stands for no size yet, which gives a default height of 0.
    if (FCurrentSize.Height == -1 && FCurrentSize.Width == -1) return 0;
    return FCurrentSize.Height;
}

void TRTLFmtText::Resize() {
    FMX::TText::Resize();
    AdjustSize();
}

void TRTLFmtText::DoRealign() {
    FMX::TText::DoRealign();
    AdjustSize();
}

TTextJustification TRTLFmtText::Justification() const {
    // OwnLayout is not const, hence the cast; with no layout there is no justification.
    auto* layout = const_cast<TRTLFmtText*>(this)->OwnLayout();
    return layout ? TRTLTextLayoutHelper::GetJustification(*layout) : TTextJustification::None;
}

void TRTLFmtText::SetJustification(TTextJustification Value) {
    FMX::TTextLayout* layout = OwnLayout();
    // No layout, or an unchanged justification, asks for no repaint.
    if (!layout || TRTLTextLayoutHelper::GetJustification(*layout) == Value) return;
    TRTLTextLayoutHelper::SetJustification(*layout, Value);
    Repaint();
}

void TRTLFmtText::AdjustSize() {
    // The flag stops re-entry: SetBounds and the parent's Realign can come back through Resize or
    // DoRealign, which call this again.
    if (FAdjusting || ComponentState().Contains(Sys::TComponentStateItem::csLoading)) return;
    FAdjusting = true;
    try {
        FMX::TSizeF size;
        CalculateTextSize(GetMaxWidth(), GetMaxHeight(), GetDefaultWidth(), GetDefaultHeight(), size);
        const FMX::TPointF at = Position();
        // The width is the text width plus the left margin plus a third of the font size; the
        // height is the text height plus the top margin. Text 100×20 with margins left 4, top 2
        // and font size 12 gives 108×22.
        SetBounds({at.X, at.Y, at.X + size.Width + FTextMargins.Left + Font()->Size() / 3,
                   at.Y + size.Height + FTextMargins.Top});
        // A parent that aligns its children is realigned to the new size.
        if (auto* root = dynamic_cast<FMX::IAlignRoot*>(Parent())) root->Realign();
    } catch (...) {
        // The flag is reset before rethrowing, so later adjustments still run.
        FAdjusting = false;
        throw;
    }
    FAdjusting = false;
}

void TRTLFmtText::CalculateTextSize(float MaxWidth, float MaxHeight, float DefaultWidth, float DefaultHeight,
                                    FMX::TSizeF& Size) {
    // The height comes from the text, within the height limit. The default width is no box for a
    // text that does not wrap: this platform's layouts cut a line at their box, so the line is measured
    // without one, whole.
    (void)DefaultWidth;
    (void)DefaultHeight;
    // MaxWidth 200 with left and right margins of 10 gives a limit of 180; a MaxWidth of 0 or less
    // means no limit.
    const float widthLimit =
        MaxWidth > 0 ? MaxWidth - FTextMargins.Left - FTextMargins.Right : FMX::TTextLayout::MaxLayoutSize;
    const float heightLimit =
        MaxHeight > 0 ? MaxHeight - FTextMargins.Top - FTextMargins.Bottom : FMX::TTextLayout::MaxLayoutSize;
    const Sys::string& text = ConvertedText();
    const FMX::TFont& font = *Font();
    const std::pair<Sys::string, float> key{font.Family(), font.Size()};
    // Empty text of the same family and size is measured only once.
    if (text.empty() && ClassState) {
        const auto cached = ClassState->EmptyTextSizes.find(key);
        if (cached != ClassState->EmptyTextSizes.end()) {
            Size = cached->second;
            return;
        }
    }
    FMX::TTextLayout* layout = OwnLayout();
    // With no layout the size is 0 by 0.
    if (!layout) {
        Size = {};
        return;
    }
    const FMX::TTextSettings& settings = TextSettings();
    layout->BeginUpdate();
    // An empty text is measured as the sample, so it is still one line tall.
    layout->SetText(text.empty() ? Sys::string(EmptyTextSample) : text);
    layout->Font().Assign(font);
    layout->SetWordWrap(WordWrap());
    // No trimming, so the whole text is measured and not its cut-off part.
    layout->SetTrimming(FMX::TTextTrimming::None);
    // The width limit applies only to wrapped text; an unwrapped line is measured at full length.
    layout->SetMaxSize({WordWrap() ? widthLimit : FMX::TTextLayout::MaxLayoutSize, heightLimit});
    layout->SetVerticalAlign(settings.VertAlign());
    layout->SetHorizontalAlign(settings.HorzAlign());
    PutAttributes(*layout);
    layout->EndUpdate();
    Size = {layout->TextWidth(), layout->TextHeight()};
    if (!text.empty()) return;
    // emplace keeps an entry already there.
    if (ClassState) ClassState->EmptyTextSizes.emplace(key, Size);
    // The sample is taken out of the layout so it is never drawn.
    layout->SetText({});
}

// ---- Style keys

void TRTLFmtText::DefineProperties(Sys::TFiler& Filer) {
    FMX::TText::DefineProperties(Filer);
    using TRead = void (TRTLFmtText::*)(Sys::TReader&);
    // Each key is read through a member function and written by nothing, since no writer is given.
    const auto define = [&](const char* Name, TRead Read) {
        Filer.DefineProperty(
            Name, [this, Read](Sys::TReader& R) { (this->*Read)(R); }, nullptr, false);
    };
    // Keys whose value is read and has no effect here.
    const auto ignore = [&](const char* Name, bool Text) {
        Filer.DefineProperty(
            Name,
            [Text](Sys::TReader& R) {
                if (Text)
                    R.ReadString();
                else
                    R.ReadSingle();
            },
            nullptr, false);
    };
    // Keys apply in the order the form holds them, and each reader records what it set in
    // FFontStyleSettings.
    define("font.weight", &TRTLFmtText::ReadFontWeight);
    define("font.size.percent", &TRTLFmtText::ReadFontSizePercent);
    define("font.size.px", &TRTLFmtText::ReadFontSizePx);
    define("font.size", &TRTLFmtText::ReadFontSize);
    define("font.style", &TRTLFmtText::ReadFontStyle);
    define("font.family", &TRTLFmtText::ReadFontFamily);
    define("font", &TRTLFmtText::ReadFont);
    ignore("text.indent", false);
    define("text.decoration", &TRTLFmtText::ReadTextDecoration);
    ignore("letter.spacing", false);
    ignore("line.height", true);
    ignore("line.height.percent", false);
    ignore("line.height.px", false);
}

void TRTLFmtText::AddStyle(FMX::TFontStyle Style, TRTLFontFilterOption Option) {
    // The option is recorded so that a later "font: inherit" does not overwrite this style.
    Font()->SetStyle(Font()->Style() + FMX::TFontStyles{Style});
    FFontStyleSettings.Include(Option);
}

// Any value not greater than 0 and at most 4096 throws, and NaN fails both comparisons: 0, −1 and
// 4097 throw, while 4096 is set.
void TRTLFmtText::SetKeyFontSize(double Value) {
    // A size no text can be drawn in is the form's error, not a font to lay out.
    if (!(Value > 0 && Value <= MaxKeyFontSize)) throw Sys::EConvertError(u"a font size is out of range");
    Font()->SetSize(float(Value));
}

void TRTLFmtText::ReadFontWeight(Sys::TReader& Reader) {
    // Only "bold" has an effect; any other weight is read and ignored.
    if (SameIdent(Reader.ReadIdent(), "bold")) AddStyle(FMX::TFontStyle::fsBold, ffoWeight);
}

void TRTLFmtText::ReadFontSizePercent(Sys::TReader& Reader) {
    const int64_t percent = Reader.ReadInteger();
    // 0 percent is ignored. 150 percent with a default size of 12 gives 18.
    if (percent == 0) return;
    SetKeyFontSize(double(percent) * DefaultFontSize() / 100);
    FFontStyleSettings.Include(ffoSize);
}

void TRTLFmtText::ReadFontSizePx(Sys::TReader& Reader) {
    const float size = Reader.ReadSingle();
    // A size of 0 is ignored.
    if (size == 0) return;
    SetKeyFontSize(size);
    FFontStyleSettings.Include(ffoSize);
}

void TRTLFmtText::ReadFontSize(Sys::TReader& Reader) {
    const Sys::string value = Reader.ReadString();
    if (value.empty()) return;
    // The number left once the given suffix length is cut off; text that is no number throws.
    const auto number = [&](size_t Suffix) {
        const std::optional<double> n = NumberOf(value.substr(0, value.size() - Suffix));
        if (!n) throw Sys::EConvertError(u"'" + value + u"' is not a font size");
        return *n;
    };
    // "14px" gives 14, and "150%" gives 18 with a default size of 12. "px" or "%" alone leaves
    // nothing to parse and throws.
    if (value.size() >= 2 && value.compare(value.size() - 2, 2, u"px") == 0)
        SetKeyFontSize(number(2));
    else if (value.back() == u'%')
        SetKeyFontSize(number(1) * DefaultFontSize() / 100);
    FFontStyleSettings.Include(ffoSize);
}

void TRTLFmtText::ReadFontStyle(Sys::TReader& Reader) {
    // Only "normal" has an effect: it clears bold and italic from the weight, the slant and the
    // simple style alike.
    if (!SameIdent(Reader.ReadIdent(), "normal")) return;
    FMX::TFontStyleExt style = Font()->StyleExt();
    style.Weight = FMX::TFontWeight::Regular;
    style.Slant = FMX::TFontSlant::Regular;
    style.SimpleStyle =
        style.SimpleStyle - FMX::TFontStyles{FMX::TFontStyle::fsBold, FMX::TFontStyle::fsItalic};
    Font()->SetStyleExt(style);
    // Both are recorded as set, so inheriting later keeps the normal style.
    FFontStyleSettings.Include(ffoWeight);
    FFontStyleSettings.Include(ffoItalic);
}

void TRTLFmtText::ReadFontFamily(Sys::TReader& Reader) {
    const Sys::string family = Reader.ReadString();
    // An empty family is ignored.
    if (family.empty()) return;
    Font()->SetFamily(family);
    FFontStyleSettings.Include(ffoFamily);
}

void TRTLFmtText::ReadFont(Sys::TReader& Reader) {
    if (!SameIdent(Reader.ReadIdent(), "inherit")) return;
    const FMX::TFont* parent = TControlHelper::GetParentFont(*this);
    // No parent font, or a parent font that is this one, leaves the font as it is.
    if (!parent || parent == Font()) return;
    // Only what no key before this one set is copied from the parent. After "font.size", for
    // example, the size stays and the family and style come from the parent; keys read later still
    // apply on top.
    const TRTLFontSettingsFilter all{ffoFamily, ffoSize, ffoWeight, ffoItalic, ffoUnderline, ffoStrikeOut};
    AssignFont(*Font(), *parent, all - FFontStyleSettings);
}

void TRTLFmtText::ReadTextDecoration(Sys::TReader& Reader) {
    // Only "underline" has an effect; any other decoration is read and ignored.
    if (SameIdent(Reader.ReadIdent(), "underline")) AddStyle(FMX::TFontStyle::fsUnderline, ffoUnderline);
}

} // namespace Zarvel
