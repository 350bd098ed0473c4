/*
 * Turns parsed command-line arguments into text-layout settings and pushes them into a layout.
 * LayoutOptions declares the accepted options and their allowed values. TLayoutSettings reads each
 * option with its default and bounds, then calls ApplyGlobalOptions and ApplyDigits. Configure
 * copies the settings into any TTextLayout inside one BeginUpdate/EndUpdate bracket, and
 * MakeLayout creates a GPU layout from its class record and hands it to Configure. PointValue and
 * RangeValue share a two-number parser that throws TUsageError on malformed input.
 */
#include "LayoutOptions.h"

#include <cmath>
#include <cstdlib>

namespace ZarvelTool {

namespace {

// Anything but "center" or "trailing" gives Leading, and so does an absent option; align and
// valign are both read through here.
FMX::TTextAlign Align(const TArguments& Args, const std::string& Name) {
    const std::string value = Args.Value(Name, "leading");
    return value == "center"     ? FMX::TTextAlign::Center
           : value == "trailing" ? FMX::TTextAlign::Trailing
                                 : FMX::TTextAlign::Leading;
}

// The two numbers of "A<Separator>B".
std::pair<double, double> Pair(const std::string& Name, const std::string& Value, char Separator) {
    // Splits at the first separator, so "3,4" gives "3" and "4". Without a separator the second
    // part is empty and the value is refused; "1,2,3" fails because strtod stops at the second
    // comma.
    const size_t at = Value.find(Separator);
    char* end = nullptr;
    const std::string a = Value.substr(0, at), b = at == std::string::npos ? "" : Value.substr(at + 1);
    const double x = std::strtod(a.c_str(), &end);
    // This has to be checked here because the second strtod reuses end. An empty first part, or
    // one followed by stray characters, fails.
    const bool firstOk = !a.empty() && *end == 0;
    const double y = std::strtod(b.c_str(), &end);
    // Infinities and NaN are refused too, so callers always get two finite numbers.
    if (!firstOk || b.empty() || *end != 0 || !std::isfinite(x) || !std::isfinite(y))
        throw TUsageError("--" + Name + " takes A" + Separator + "B: " + Value);
    return {x, y};
}

} // namespace

TOptionSpec JustifyOption() {
    return {"justify", true, {"none", "words", "kashida"}};
}

Zarvel::TTextJustification Justification(const TArguments& Args) {
    const std::string justify = Args.Value("justify", "none");
    return justify == "words"     ? Zarvel::TTextJustification::Words
           : justify == "kashida" ? Zarvel::TTextJustification::Kashida
                                  : Zarvel::TTextJustification::None;
}

// Entries with only a name, such as wrap, are read as flags with Has. The others take a value,
// some of them from a fixed list.
std::vector<TOptionSpec> LayoutOptions() {
    const std::vector<std::string> aligns{"leading", "center", "trailing"};
    return {{"width", true},
            {"height", true},
            {"wrap"},
            {"trim", true, {"none", "char", "word"}},
            {"align", true, aligns},
            {"valign", true, aligns},
            JustifyOption(),
            {"rtl", true, {"auto", "on", "off"}},
            {"font", true},
            {"size", true},
            {"scale", true},
            GlobalOptionOption(),
            DigitsOption()};
}

TLayoutSettings::TLayoutSettings(const TArguments& Args) {
    const float largest = FMX::TTextLayout::MaxLayoutSize;
    // Number checks each bound. Width and height default to 65535 and lie between 0 and
    // MaxLayoutSize, size lies between 1 and 1000, and scale lies between 0.1 and 16.
    Width = float(Number(Args, "width", "65535", 0, largest));
    Height = float(Number(Args, "height", "65535", 0, largest));
    Wrap = Args.Has("wrap");
    const std::string trim = Args.Value("trim", "none");
    Trimming = trim == "char"   ? FMX::TTextTrimming::Character
               : trim == "word" ? FMX::TTextTrimming::Word
                                : FMX::TTextTrimming::None;
    Align = ZarvelTool::Align(Args, "align");
    VAlign = ZarvelTool::Align(Args, "valign");
    Justification = ZarvelTool::Justification(Args);
    // This is kept as the raw text auto, on or off; Configure turns it into context or manual
    // direction.
    RightToLeft = Args.Value("rtl", "auto");
    Family = Sys::Utf8ToString(Args.Value("font", "DejaVu Sans"));
    Size = float(Number(Args, "size", "12", 1, 1000));
    Scale = float(Number(Args, "scale", "1", 0.1, 16));
    ApplyGlobalOptions(Args);
    ApplyDigits(Args);
}

void Configure(FMX::TTextLayout& Layout, const TLayoutSettings& Settings, const Sys::string& Text,
               FMX::TPointF TopLeft) {
    Layout.BeginUpdate();
    // Only the GPU layout has a scale, so for other layout classes Settings.Scale has no effect.
    if (auto* gpu = dynamic_cast<Zarvel::TTextLayoutNGRTL*>(&Layout)) gpu->SetScale(Settings.Scale);
    Layout.Font().SetFamily(Settings.Family);
    Layout.Font().SetSize(Settings.Size);
    Layout.Font().SetStyle(Settings.Styles);
    Layout.SetMaxSize({Settings.Width, Settings.Height});
    Layout.SetTopLeft(TopLeft);
    Layout.SetWordWrap(Settings.Wrap);
    Layout.SetTrimming(Settings.Trimming);
    Layout.SetHorizontalAlign(Settings.Align);
    Layout.SetVerticalAlign(Settings.VAlign);
    Zarvel::TRTLTextLayoutHelper::SetJustification(Layout, Settings.Justification);
    // The right-to-left layouts take their direction from the text unless it is set.
    const bool automatic = Settings.RightToLeft == "auto";
    Zarvel::TRTLTextLayoutHelper::SetManualBidi(Layout, automatic ? Zarvel::TBidiSelectionType::btContext
                                                                  : Zarvel::TBidiSelectionType::btManual);
    // With auto the direction is never forced. Under manual bidi, "on" sets right-to-left and
    // "off" sets left-to-right.
    if (!automatic) Layout.SetRightToLeft(Settings.RightToLeft == "on");
    Layout.SetText(Text);
    Layout.RenderLayoutLater(); // an empty text with default settings changes nothing, yet is laid out
    Layout.EndUpdate();
}

std::unique_ptr<Zarvel::TTextLayoutNGRTL> MakeLayout(const TLayoutSettings& Settings, const Sys::string& Text,
                                                     FMX::TPointF TopLeft) {
    using Zarvel::TTextLayoutNGRTL;
    // Create returns an owning base pointer, and release passes that ownership to the derived
    // unique_ptr. The static_cast relies on this class record creating a TTextLayoutNGRTL.
    auto layout = std::unique_ptr<TTextLayoutNGRTL>(
        static_cast<TTextLayoutNGRTL*>(TTextLayoutNGRTL::ClassRecord().Create().release()));
    Configure(*layout, Settings, Text, TopLeft);
    return layout;
}

FMX::TPointF PointValue(const std::string& Name, const std::string& Value) {
    const auto [x, y] = Pair(Name, Value, ',');
    return {float(x), float(y)};
}

FMX::TTextRange RangeValue(const std::string& Name, const std::string& Value) {
    // For example "5:3" gives start 5 and length 3, while "2.5:1" is refused. The 1e9 bound keeps
    // both values inside int32_t before the conversion below; negative values down to -1e9 pass.
    const auto [start, length] = Pair(Name, Value, ':');
    if (start != std::floor(start) || length != std::floor(length) || std::fabs(start) > 1e9 ||
        std::fabs(length) > 1e9)
        throw TUsageError("--" + Name + " takes whole numbers START:LENGTH: " + Value);
    return {int32_t(start), int32_t(length)};
}

} // namespace ZarvelTool
