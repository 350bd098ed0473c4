// zarvel view: a text laid out and drawn by the library's own drawing path into the GPU canvas, as a
// PNG, with a selection and a caret as an editor would show them, and the text's outline as SVG.
#include "Arguments.h"
#include "Commands.h"
#include "LayoutOptions.h"

#include "FMX.Canvas.D2D.h"
#include "FMX.Canvas.GDIP.h"
#include "FMX.Canvas.h"
#include "FMX.TextLayoutManager.h"
#include "RTL.Controls.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>

namespace ZarvelTool {

namespace {

using namespace Zarvel;

// Printed on --help before any canvas is touched.
constexpr const char* Help =
    R"(usage: zarvel view [--width W] [--height H] [--wrap] [--trim none|char|word]
                  [--align leading|center|trailing] [--valign leading|center|trailing]
                  [--rtl auto|on|off] [--font FAMILY] [--size N] [--scale S] [--option NAME]...
                  [--digits arabic1|arabic2|latin] [--color #AARRGGBB] [--background #AARRGGBB]
                  [--underline] [--strikeout] [--selection START:LENGTH] [--caret INDEX]
                  [--margin PX] [--canvas gpu|d2d|gdiplus[,...]] -o FILE.png [--path FILE.svg]
                  [TEXT]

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
  --margin PX     room around the box and the ink that reaches past it, such as marks over tall
                  letters and below the line (default 4)
  --canvas KINDS  draw through whatever layout the framework hands out for a canvas of that kind
                  once the library has installed itself there: gpu, the library's own layout;
                  d2d and gdiplus, the platform's layout over Pango, the first corrected by the
                  library (direction from the text, hit test by the character's direction), the
                  second with its direction as set. Several kinds, separated by commas, draw the
                  pictures side by side in one PNG. Without --canvas the library's layout draws on
                  the GPU canvas directly
  -o FILE.png     the picture, at the scale's pixels
  --path FILE.svg the text's outline (ConvertToPath) as an SVG path, in device pixels
)";

// Turns the path points into SVG path data. A CurveTo point opens a cubic segment that takes the
// next two points as its second control point and end point, and those two are then skipped. A
// CurveTo with fewer than two points after it writes nothing. Width and Height give both the size
// and the viewBox, so one unit is one pixel.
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

// What a picture shows besides the text.
struct TPictureOptions {
    FMX::TAlphaColor Colour = FMX::TAlphaColors::Black;
    FMX::TAlphaColor Background = FMX::TAlphaColors::White;
    // The margin is in layout units and is scaled with the rest of the picture in Draw.
    float Margin = 4;
    std::optional<FMX::TTextRange> Selection;
    // The caret is kept as a range of length 0, so it goes to RegionForRange the same way the
    // selection does.
    std::optional<FMX::TTextRange> Caret;
};

// Makes the canvas kind the platform's default and lets the library install itself for it, as an
// application that chose that kind before load would have it.
void UseCanvasKind(FMX::TCanvasKind Kind) {
    // DefaultKind is set only when the service is the platform's own class. Both managers are then
    // uninitialised, and RTLReady comes last, after that reset.
    std::shared_ptr<FMX::IFMXCanvasService> service;
    FMX::TPlatformServices* services = FMX::TPlatformServices::Current();
    if (!services || !services->SupportsPlatformService(service))
        throw TInputError("the platform has no canvas service");
    if (auto* platform = dynamic_cast<FMX::TPlatformCanvasService*>(service.get()))
        platform->DefaultKind = Kind;
    FMX::TCanvasManager::UnInitialize();
    FMX::TTextLayoutManager::UnInitialize();
    RTLReady();
}

// How far, in whole units, the ink of a layout at (0, 0) reaches past its box of Width × Height.
struct TOverflow {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
};
// Each side is rounded outward and clamped at zero. Example: ink from -2.3 to 104.2 across a
// 100-wide box gives Left 3 and Right 5. Empty ink gives no overflow at all.
TOverflow InkOverflow(FMX::TTextLayout& Layout, float Width, float Height) {
    const FMX::TRectF ink = TTextLayoutNGRTL::InkRectOf(Layout);
    if (ink.IsEmpty()) return {};
    return {std::max(0.0f, -std::floor(ink.Left)), std::max(0.0f, -std::floor(ink.Top)),
            std::max(0.0f, std::ceil(ink.Right) - Width), std::max(0.0f, std::ceil(ink.Bottom) - Height)};
}

// The text drawn on a canvas into a picture of its box, the ink reaching past it, and the margins. Without a
// canvas kind the library's GPU layout draws on the GPU canvas directly; with one, whatever layout the
// framework hands out for that kind's canvas.
FMX::TBitmap Draw(TLayoutSettings Settings, const Sys::string& Text, const TPictureOptions& Options,
                  std::optional<FMX::TCanvasKind> Kind) {
    // The kind is switched before any canvas or layout is made, so both come from the new kind.
    if (Kind) UseCanvasKind(*Kind);
    // With a kind, the framework picks the layout for the canvas; without one, the library's class
    // is created directly. Either way Configure applies the same settings, placed at TopLeft.
    const auto makeLayout = [&](FMX::TCanvas& Canvas, FMX::TPointF TopLeft) {
        std::unique_ptr<FMX::TTextLayout> layout;
        if (Kind)
            layout = FMX::TTextLayoutManager::CreateTextLayout(Canvas);
        else
            layout.reset(static_cast<FMX::TTextLayout*>(TTextLayoutNGRTL::ClassRecord().Create().release()));
        if (!layout) throw TInputError("the framework has no text layout for this canvas");
        Configure(*layout, Settings, Text, TopLeft);
        return layout;
    };
    // Every canvas, the scratch one included, gets the same scale.
    const auto makeCanvas = [&](FMX::TBitmap& Bitmap) {
        return Kind ? FMX::TCanvasManager::CreateFromBitmap(Bitmap, Settings.Scale)
                    : FMX::TCanvas::CreateFromBitmap(FMX::TCanvasGpu::ClassRecord(), Bitmap, Settings.Scale);
    };
    // The box is the text's own size where no size is given.
    FMX::TBitmap scratch(1, 1);
    // A one-pixel canvas used only for measuring; nothing is drawn on it.
    auto scratchCanvas = makeCanvas(scratch);
    // A size at MaxLayoutSize or above means none was given. It is replaced by the text's size
    // rounded up, at least 1, so a text width of 37.2 gives 38.
    if (Settings.Width >= FMX::TTextLayout::MaxLayoutSize ||
        Settings.Height >= FMX::TTextLayout::MaxLayoutSize) {
        auto measured = makeLayout(*scratchCanvas, {});
        if (Settings.Width >= FMX::TTextLayout::MaxLayoutSize)
            Settings.Width = std::max(1.0f, std::ceil(measured->TextWidth()));
        if (Settings.Height >= FMX::TTextLayout::MaxLayoutSize)
            Settings.Height = std::max(1.0f, std::ceil(measured->TextHeight()));
    }
    // Marks over tall letters and below the line reach past the box: the picture grows to hold them.
    const TOverflow more = InkOverflow(*makeLayout(*scratchCanvas, {}), Settings.Width, Settings.Height);
    // Example: a 100 by 20 box with 3 left and 5 right of overflow, margin 4 and scale 2 gives a
    // width of ceil((100+3+5+8)×2) = 232 pixels.
    const int width =
        int(std::ceil((Settings.Width + more.Left + more.Right + 2 * Options.Margin) * Settings.Scale));
    const int height =
        int(std::ceil((Settings.Height + more.Top + more.Bottom + 2 * Options.Margin) * Settings.Scale));
    // Too large a picture is refused before its bitmap is allocated.
    if (width > 16384 || height > 16384) throw TInputError("the picture would be larger than 16384 pixels");
    FMX::TBitmap bitmap(width, height);
    auto canvas = makeCanvas(bitmap);
    // The layout is offset by the margin plus the left and top overflow, so ink above or left of
    // the box still lands inside the picture.
    auto layout = makeLayout(*canvas, {Options.Margin + more.Left, Options.Margin + more.Top});
    layout->SetColor(Options.Colour);
    canvas->BeginScene();
    canvas->Clear(Options.Background);
    // The selection is filled before the text is drawn, so it stays under the glyphs.
    if (Options.Selection) {
        canvas->Fill().Color = 0xFFB4D5FE;
        for (const FMX::TRectF& r : layout->RegionForRange(*Options.Selection)) canvas->FillRect(r, 1);
    }
    layout->DrawLayout(canvas.get());
    // The caret is drawn after the text, so it stays on top. Only the first rectangle is used, at
    // its left edge, one device pixel wide at any scale.
    if (Options.Caret) {
        const std::vector<FMX::TRectF> rects = layout->RegionForRange(*Options.Caret);
        if (!rects.empty()) {
            const FMX::TRectF& r = rects.front();
            canvas->Fill().Color = FMX::TAlphaColors::Black;
            canvas->FillRect({r.Left, r.Top, r.Left + 1 / Settings.Scale, r.Bottom}, 1);
        }
    }
    canvas->EndScene();
    return bitmap;
}

} // namespace

int View(const std::vector<std::string>& Args) {
    std::vector<TOptionSpec> options = LayoutOptions();
    // View's own options come on top of the layout options that it shares with zarvel layout.
    options.insert(options.end(), {{"color", true},
                                   {"background", true},
                                   {"underline"},
                                   {"strikeout"},
                                   {"selection", true},
                                   {"caret", true},
                                   {"margin", true},
                                   {"canvas", true},
                                   {"o", true},
                                   {"path", true}});
    const std::vector<std::string> arguments = WithShortOutputOption(Args);
    const TArguments args(arguments, options);
    if (args.Has("help")) {
        std::cout << Help;
        return 0;
    }
    // The output file is required before any drawing starts.
    if (!args.Has("o")) throw TUsageError("-o FILE.png is required");
    TLayoutSettings settings(args);
    if (args.Has("underline")) settings.Styles.Include(FMX::TFontStyle::fsUnderline);
    if (args.Has("strikeout")) settings.Styles.Include(FMX::TFontStyle::fsStrikeOut);
    TPictureOptions picture;
    picture.Colour = ColourValue(args, "color", "#FF000000");
    picture.Background = ColourValue(args, "background", "#FFFFFFFF");
    picture.Margin = float(Number(args, "margin", "4", 0, 1000));
    if (args.Has("selection")) picture.Selection = RangeValue("selection", args.Value("selection", ""));
    // INDEX becomes the empty range INDEX:0, so RangeValue parses both options the same way.
    if (args.Has("caret")) picture.Caret = RangeValue("caret", args.Value("caret", "") + ":0");
    // One picture per canvas kind asked for, side by side.
    std::vector<std::optional<FMX::TCanvasKind>> kinds;
    if (!args.Has("canvas")) kinds.push_back(std::nullopt);
    for (const std::string& value : args.Values("canvas")) {
        size_t start = 0;
        // Splits each value on commas, so "gpu,d2d" gives two kinds. The <= lets the piece after a
        // trailing comma be checked. An empty piece, as in "gpu," or "", is no kind and throws.
        while (start <= value.size()) {
            const size_t end = std::min(value.find(',', start), value.size());
            const std::string kind = value.substr(start, end - start);
            if (kind == "gpu")
                kinds.push_back(FMX::TCanvasKind::Gpu);
            else if (kind == "d2d")
                kinds.push_back(FMX::TCanvasKind::D2D);
            else if (kind == "gdiplus")
                kinds.push_back(FMX::TCanvasKind::GdiPlus);
            else
                throw TUsageError("--canvas takes gpu, d2d or gdiplus, or several of them with commas: " +
                                  value);
            start = end + 1;
        }
    }
    const Sys::string text = InputText(args);
    std::vector<FMX::TBitmap> pictures;
    // Each kind is drawn from scratch. Draw takes the settings by value, so a size it fills in for
    // one kind does not carry over to the next.
    for (const auto& kind : kinds) pictures.push_back(Draw(settings, text, picture, kind));
    // A single picture is saved as it is.
    FMX::TBitmap* result = &pictures.front();
    FMX::TBitmap sideBySide;
    // Pictures are placed left to right in the order of the kinds, top-aligned, and shorter ones
    // leave background colour below them. Example: 232×60 and 240×48 give 472×60.
    if (pictures.size() > 1) {
        int width = 0, height = 0;
        for (const FMX::TBitmap& p : pictures) {
            width += p.Width();
            height = std::max(height, p.Height());
        }
        sideBySide.SetSize(width, height);
        sideBySide.Clear(picture.Background);
        FMX::TBitmapData data;
        // Pixels are copied one by one into the mapped data, which is unmapped only after the last
        // picture.
        sideBySide.Map(FMX::TMapAccess::Write, data);
        int x0 = 0;
        for (const FMX::TBitmap& p : pictures) {
            for (int y = 0; y < p.Height(); ++y)
                for (int x = 0; x < p.Width(); ++x) data.SetPixel(x0 + x, y, p.Pixel(x, y));
            x0 += p.Width();
        }
        sideBySide.Unmap(data);
        result = &sideBySide;
    }
    SavePicture(*result, args.Value("o", ""));
    if (args.Has("path")) {
        // Placed as the library's layout stands in the picture, past the ink that reaches above and left.
        const TOverflow more = InkOverflow(*MakeLayout(settings, text, {}), settings.Width, settings.Height);
        auto layout = MakeLayout(settings, text, {picture.Margin + more.Left, picture.Margin + more.Top});
        FMX::TPathData path;
        // The outline always comes from MakeLayout, whichever canvas kinds were drawn. Svg is
        // given the saved picture's size, which is the side-by-side size when several kinds were
        // drawn.
        layout->ConvertToPath(path);
        std::ofstream file(args.Value("path", ""), std::ios::binary);
        file << Svg(path, result->Width(), result->Height());
        // The stream is checked after writing, so a file that cannot be opened and a failed write
        // both throw.
        if (!file) throw TInputError("cannot write " + args.Value("path", ""));
    }
    return 0;
}

} // namespace ZarvelTool
