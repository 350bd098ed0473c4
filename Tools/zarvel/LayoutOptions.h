// The options that say how the layout commands lay a text out, shared by zarvel layout and zarvel
// view: the box, wrapping, trimming, alignment, justification, direction, font and scale.
#pragma once

#include "Arguments.h"

#include "RTL.TextLayout.GPU.h"

#include <memory>

namespace ZarvelTool {

std::vector<TOptionSpec> LayoutOptions();
// The settings of the options, checked; the global options and digits are applied at once.
struct TLayoutSettings {
    float Width = FMX::TTextLayout::MaxLayoutSize;
    float Height = FMX::TTextLayout::MaxLayoutSize;
    bool Wrap = false;
    FMX::TTextTrimming Trimming = FMX::TTextTrimming::None;
    FMX::TTextAlign Align = FMX::TTextAlign::Leading;
    FMX::TTextAlign VAlign = FMX::TTextAlign::Leading;
    Zarvel::TTextJustification Justification = Zarvel::TTextJustification::None;
    std::string RightToLeft = "auto";
    Sys::string Family = u"DejaVu Sans";
    float Size = 12;
    float Scale = 1;
    FMX::TFontStyles Styles;

    explicit TLayoutSettings(const TArguments& Args);
};

// Gives a layout of any class Text and the settings, and lays it out once.
void Configure(FMX::TTextLayout& Layout, const TLayoutSettings& Settings, const Sys::string& Text,
               FMX::TPointF TopLeft = {});
// A new GPU layout of Text with the settings, laid out once; a layout per text, as a control makes one.
std::unique_ptr<Zarvel::TTextLayoutNGRTL> MakeLayout(const TLayoutSettings& Settings, const Sys::string& Text,
                                                     FMX::TPointF TopLeft = {});

// --justify none|words|kashida, shared by the commands that lay text out.
TOptionSpec JustifyOption();
Zarvel::TTextJustification Justification(const TArguments& Args);

// "X,Y" and "START:LENGTH" option values; TUsageError when malformed.
FMX::TPointF PointValue(const std::string& Name, const std::string& Value);
FMX::TTextRange RangeValue(const std::string& Name, const std::string& Value);

} // namespace ZarvelTool
