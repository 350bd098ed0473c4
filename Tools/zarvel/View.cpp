// zarvel view: a text laid out and drawn by the library's own drawing path into the GPU canvas, as a
// PNG, with a selection and a caret as an editor would show them, and the text's outline as SVG.
#include "Arguments.h"
#include "Commands.h"
#include "LayoutOptions.h"

#include "FMX.Canvas.h"

#include <cmath>
#include <fstream>
#include <iostream>

namespace ZarvelTool {

namespace {

using namespace Zarvel;

constexpr const char* Help =
    R"(usage: zarvel view [--width W] [--height H] [--wrap] [--trim none|char|word]
                  [--align leading|center|trailing] [--valign leading|center|trailing]
                  [--rtl auto|on|off] [--font FAMILY] [--size N] [--scale S] [--option NAME]...
                  [--digits arabic1|arabic2|latin] [--color #AARRGGBB] [--background #AARRGGBB]
                  [--underline] [--strikeout] [--selection START:LENGTH] [--caret INDEX]
                  [--margin PX] -o FILE.png [--path FILE.svg] [TEXT]

Lays TEXT (or all of standard input, as UTF-8) out as zarvel layout does and draws it with the
library's own drawing path, glyph by glyph from cached textures, into the GPU canvas; writes a PNG.
  layout options  as in zarvel layout; without --width (--height) the box is as wide (high) as the
                  text
  --color         the text colour (default #FF000000)
  --background    the picture's colour under the text (default #FFFFFFFF)
  --underline, --strikeout   the font's styles
  --selection S:L the rectangles of RegionForRange(S, L), filled in light blue under the text
  --caret INDEX   a one-pixel caret at the edge of RegionForRange(INDEX, 0): after the last
                  character its trailing edge; inside the text an empty range measures nothing and
                  gives the text's left edge
  --margin PX     room around the box (default 4)
  -o FILE.png     the picture, at the scale's pixels
  --path FILE.svg the text's outline (ConvertToPath) as an SVG path, in device pixels
)";

FMX::TAlphaColor Colour(const TArguments& Args, const std::string& Name, const char* Default) {
    const std::string value = Args.Value(Name, Default);
    char* end = nullptr;
    const unsigned long colour =
        value.size() == 9 && value[0] == '#' ? std::strtoul(value.c_str() + 1, &end, 16) : 0;
    if (value.size() != 9 || value[0] != '#' || *end != 0)
        throw TUsageError("--" + Name + " takes a colour #AARRGGBB: " + value);
    return FMX::TAlphaColor(colour);
}

std::string Svg(const FMX::TPathData& Path, int Width, int Height) {
    std::string d;
    const auto point = [](FMX::TPointF P) { return Fixed(P.X) + " " + Fixed(P.Y); };
    for (size_t i = 0; i < Path.Count(); ++i) {
        const FMX::TPathPoint& p = Path[i];
        switch (p.Kind) {
        case FMX::TPathPointKind::MoveTo: d += "M" + point(p.Point); break;
        case FMX::TPathPointKind::LineTo: d += "L" + point(p.Point); break;
        case FMX::TPathPointKind::CurveTo:
            if (i + 2 >= Path.Count()) break;
            d += "C" + point(p.Point) + " " + point(Path[i + 1].Point) + " " + point(Path[i + 2].Point);
            i += 2;
            break;
        case FMX::TPathPointKind::Close: d += "Z"; break;
        }
    }
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(Width) + "\" height=\"" +
           std::to_string(Height) + "\" viewBox=\"0 0 " + std::to_string(Width) + " " +
           std::to_string(Height) + "\">\n<path fill=\"black\" fill-rule=\"nonzero\" d=\"" + d +
           "\"/>\n</svg>\n";
}

} // namespace

int View(const std::vector<std::string>& Args) {
    std::vector<TOptionSpec> options = LayoutOptions();
    options.insert(options.end(), {{"color", true},
                                   {"background", true},
                                   {"underline"},
                                   {"strikeout"},
                                   {"selection", true},
                                   {"caret", true},
                                   {"margin", true},
                                   {"o", true},
                                   {"path", true}});
    std::vector<std::string> arguments = Args;
    for (std::string& a : arguments)
        if (a == "-o") a = "--o"; // the picture's usual short option
    const TArguments args(arguments, options);
    if (args.Has("help")) {
        std::cout << Help;
        return 0;
    }
    if (!args.Has("o")) throw TUsageError("-o FILE.png is required");
    TLayoutSettings settings(args);
    if (args.Has("underline")) settings.Styles.Include(FMX::TFontStyle::fsUnderline);
    if (args.Has("strikeout")) settings.Styles.Include(FMX::TFontStyle::fsStrikeOut);
    const FMX::TAlphaColor colour = Colour(args, "color", "#FF000000");
    const FMX::TAlphaColor background = Colour(args, "background", "#FFFFFFFF");
    const float margin = float(Number(args, "margin", "4", -0.0, 1000));
    const Sys::string text = InputText(args);

    // The box is the text's own size where no size is given.
    if (!args.Has("width") || !args.Has("height")) {
        auto measured = MakeLayout(settings, text);
        if (!args.Has("width")) settings.Width = std::max(1.0f, std::ceil(measured->TextWidth()));
        if (!args.Has("height")) settings.Height = std::max(1.0f, std::ceil(measured->TextHeight()));
    }
    auto layout = MakeLayout(settings, text, {margin, margin});
    layout->SetColor(colour);
    const int width = int(std::ceil((settings.Width + 2 * margin) * settings.Scale));
    const int height = int(std::ceil((settings.Height + 2 * margin) * settings.Scale));
    if (width > 16384 || height > 16384) throw TInputError("the picture would be larger than 16384 pixels");

    FMX::TBitmap bitmap(width, height);
    auto canvas = FMX::TCanvas::CreateFromBitmap(FMX::TCanvasGpu::ClassRecord(), bitmap, settings.Scale);
    canvas->BeginScene();
    canvas->Clear(background);
    if (args.Has("selection")) {
        canvas->Fill().Color = 0xFFB4D5FE;
        for (const FMX::TRectF& r :
             layout->RegionForRange(RangeValue("selection", args.Value("selection", ""))))
            canvas->FillRect(r, 1);
    }
    layout->DrawLayout(canvas.get());
    if (args.Has("caret")) {
        const FMX::TTextRange caret = RangeValue("caret", args.Value("caret", "") + ":0");
        const std::vector<FMX::TRectF> rects = layout->RegionForRange(caret);
        if (!rects.empty()) {
            const FMX::TRectF& r = rects.front();
            canvas->Fill().Color = FMX::TAlphaColors::Black;
            canvas->FillRect({r.Left, r.Top, r.Left + 1 / settings.Scale, r.Bottom}, 1);
        }
    }
    canvas->EndScene();
    try {
        bitmap.SaveToPNG(args.Value("o", ""));
    } catch (const FMX::EBitmapSavingFailed& e) {
        throw TInputError(e.what());
    }
    if (args.Has("path")) {
        FMX::TPathData path;
        layout->ConvertToPath(path);
        std::ofstream file(args.Value("path", ""), std::ios::binary);
        file << Svg(path, width, height);
        if (!file) throw TInputError("cannot write " + args.Value("path", ""));
    }
    return 0;
}

} // namespace ZarvelTool
