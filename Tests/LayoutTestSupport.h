// Shared by the text layout suites: a layout made with given settings, a frame described as text, and
// glyph advances to compare widths with.
#pragma once

#include "RTL.TextLayout.GPU.h"

#include <memory>
#include <string>
#include <vector>

namespace ZarvelTest {

struct TLayoutSettings {
    float Width = FMX::TTextLayout::MaxLayoutSize;
    float Height = FMX::TTextLayout::MaxLayoutSize;
    bool Wrap = false;
    FMX::TTextTrimming Trim = FMX::TTextTrimming::None;
    FMX::TTextAlign Align = FMX::TTextAlign::Leading;
    FMX::TTextAlign VAlign = FMX::TTextAlign::Leading;
    // −1: the text decides (btContext); 0 and 1: set, with btManual.
    int RightToLeft = -1;
    float FontSize = 12;
    Zarvel::TTextJustification Justify = Zarvel::TTextJustification::None;
    Sys::string Family = {}; // empty: the layout's default
};

std::unique_ptr<Zarvel::TTextLayoutNGRTL> NewLayout();
// A layout of Text with the settings, laid out once.
std::unique_ptr<Zarvel::TTextLayoutNGRTL> Lay(const Sys::string& Text, const TLayoutSettings& Settings = {});

// The frame as text: lines joined by " / ", each line's runs in screen order from the left joined by
// " ", each run as its source text followed by '>' (left to right) or '<' (right to left), then "…"
// when trimmed and "#" when clipped.
std::string Describe(const Zarvel::TTextLayoutNGRTL& Layout);
// A run's source text.
Sys::string SourceOf(const Zarvel::TTextLayoutNGRTL& Layout, const Zarvel::TGPURun& Run);

// Mixed Persian/Arabic/Hebrew and Latin texts as applications show them: UI strings, dates, prices,
// versions, lists, units, quotes.
const std::vector<const char16_t*>& MixedTexts();

// The advance of a code point in the layout's font, in layout units.
float Advance(Zarvel::TTextLayoutNGRTL& Layout, char32_t C);
// The sum of the advances of a run's atoms (tabs by their draw tags).
float AtomsWidth(Zarvel::TTextLayoutNGRTL& Layout, const Zarvel::TGPURun& Run);

} // namespace ZarvelTest
