// zarvel layout: the lines and runs the GPU text layout makes of a text in a box.
#include "Arguments.h"
#include "Commands.h"

#include "RTL.TextLayout.GPU.h"
#include "System.Character.h"

#include <iostream>

namespace ZarvelTool {

namespace {

using namespace Zarvel;

constexpr const char* Help = R"(usage: zarvel layout [--width W] [--height H] [--wrap] [--trim none|char|word]
                    [--align leading|center|trailing] [--valign leading|center|trailing]
                    [--rtl auto|on|off] [--font FAMILY] [--size N] [--scale S] [--option NAME]...
                    [--digits arabic1|arabic2|latin] [--json] [--each-line] [TEXT]

Lays TEXT (or all of standard input, as UTF-8) out the way the GPU text layout does: cut into
directional runs, shaped, measured glyph by glyph, wrapped or trimmed with an ellipsis, aligned and
clipped inside a box of W x H (default 65535 x 65535, the layout's largest box).
  --wrap        word wrap at the box's width
  --trim        cut an unwrapped line that is too wide, by character or by word (default none)
  --align       horizontal alignment in the box (default leading: the left edge)
  --valign      vertical alignment in the box (default leading: the top)
  --rtl         auto: the text decides its direction (default); on, off: the direction is set
  --font, --size  the layout's font (default DejaVu Sans, 12)
  --scale       device pixels per layout unit (default 1)
  --option NAME switch a global option of the direction engine on; repeatable (see zarvel split)
  --digits      digit forms (default arabic1, as after load)
  --each-line   every line of standard input is laid out on its own; one result per line
  --json        one object per text:
                {"rightToLeft":B,"width":W,"height":H,"lines":[{"x":X,"y":Y,"width":W,"height":H,
                "startIndex":I,"runs":[{"start":S,"length":L,"rtl":B,"x":X,"width":W,
                "atoms":[code points in logical order],"trimmed":B,"clipped":B},...]},...]}
                width and height are the frame's; a line's runs are listed in screen order from
                the left, x in the line's coordinates.

Plain output: "rtl" or "ltr" and the frame's size, then per line its box and start index, and its
runs in screen order from the left, tab-separated:
  START  LENGTH  rtl|ltr  X  WIDTH  [trimmed] [clipped]  "ATOMS"
where ATOMS are the run's code points after shaping, in logical order.
)";

std::string Bool(bool B) {
    return B ? "true" : "false";
}

std::string Json(const TTextLayoutNGRTL& Layout) {
    const TGPUFrame& frame = Layout.Frame();
    std::string out = "{\"rightToLeft\":" + Bool(Layout.RightToLeft()) + ",\"width\":" + Fixed(frame.FWidth) +
                      ",\"height\":" + Fixed(frame.FHeight) + ",\"lines\":[";
    for (int32_t l = 0; l < frame.Count(); ++l) {
        const TGPULine& line = frame[l];
        out += std::string(l ? "," : "") + "{\"x\":" + Fixed(line.FTopLeft.X) +
               ",\"y\":" + Fixed(line.FTopLeft.Y) + ",\"width\":" + Fixed(line.FWidth) +
               ",\"height\":" + Fixed(line.FHeight) + ",\"startIndex\":" + std::to_string(line.FStartIndex) +
               ",\"runs\":[";
        for (int32_t p = 0; p < line.Count(); ++p) {
            const TGPURun& run = line.GetItemByVisualOrder(p);
            out += std::string(p ? "," : "") + "{\"start\":" + std::to_string(run.FStartIndex) +
                   ",\"length\":" + std::to_string(run.FLength) + ",\"rtl\":" + Bool(run.FRightToLeft) +
                   ",\"x\":" + Fixed(run.FImageRect.Left) + ",\"width\":" + Fixed(run.GetWidth()) +
                   ",\"atoms\":[";
            const std::span<const UCS4Char> atoms = run.Atoms();
            for (size_t i = 0; i < atoms.size(); ++i) out += (i ? "," : "") + std::to_string(atoms[i]);
            out += "],\"trimmed\":" + Bool(run.FTrimmed) + ",\"clipped\":" + Bool(run.FClipped) + "}";
        }
        out += "]}";
    }
    return out + "]}\n";
}

std::string Plain(const TTextLayoutNGRTL& Layout) {
    const TGPUFrame& frame = Layout.Frame();
    std::string out = std::string(Layout.RightToLeft() ? "rtl" : "ltr") + "\t" + Fixed(frame.FWidth) + " x " +
                      Fixed(frame.FHeight) + "\n";
    for (int32_t l = 0; l < frame.Count(); ++l) {
        const TGPULine& line = frame[l];
        out += "line " + std::to_string(l) + "\tat " + Fixed(line.FTopLeft.X) + "," + Fixed(line.FTopLeft.Y) +
               "\t" + Fixed(line.FWidth) + " x " + Fixed(line.FHeight) + "\tstart " +
               std::to_string(line.FStartIndex) + "\n";
        for (int32_t p = 0; p < line.Count(); ++p) {
            const TGPURun& run = line.GetItemByVisualOrder(p);
            const std::span<const UCS4Char> atoms = run.Atoms();
            out += "  " + std::to_string(run.FStartIndex) + "\t" + std::to_string(run.FLength) + "\t" +
                   (run.FRightToLeft ? "rtl" : "ltr") + "\t" + Fixed(run.FImageRect.Left) + "\t" +
                   Fixed(run.GetWidth()) + "\t" + (run.FTrimmed ? "trimmed " : "") +
                   (run.FClipped ? "clipped " : "") + "\t" +
                   JsonString(Sys::UCS4StringToUnicodeString(atoms.data(), atoms.size())) + "\n";
        }
    }
    return out;
}

FMX::TTextAlign Align(const TArguments& Args, const std::string& Name) {
    const std::string value = Args.Value(Name, "leading");
    return value == "center"     ? FMX::TTextAlign::Center
           : value == "trailing" ? FMX::TTextAlign::Trailing
                                 : FMX::TTextAlign::Leading;
}

} // namespace

int Layout(const std::vector<std::string>& Args) {
    const std::vector<std::string> aligns{"leading", "center", "trailing"};
    const TArguments args(Args, {{"width", true},
                                 {"height", true},
                                 {"wrap"},
                                 {"trim", true, {"none", "char", "word"}},
                                 {"align", true, aligns},
                                 {"valign", true, aligns},
                                 {"rtl", true, {"auto", "on", "off"}},
                                 {"font", true},
                                 {"size", true},
                                 {"scale", true},
                                 GlobalOptionOption(),
                                 DigitsOption(),
                                 {"json"},
                                 {"each-line"}});
    if (args.Has("help")) {
        std::cout << Help;
        return 0;
    }
    const float maxSize = FMX::TTextLayout::MaxLayoutSize;
    const float width = float(Number(args, "width", "65535", 0, maxSize));
    const float height = float(Number(args, "height", "65535", 0, maxSize));
    const float size = float(Number(args, "size", "12", 1, 1000));
    const float scale = float(Number(args, "scale", "1", 0, 16));
    const std::string trim = args.Value("trim", "none");
    const std::string rtl = args.Value("rtl", "auto");
    ApplyGlobalOptions(args);
    ApplyDigits(args);

    const std::vector<Sys::string> texts = InputTexts(args);
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i) {
        // A layout per text, as a control makes one: the direction a text decided is not carried over.
        auto layout = std::unique_ptr<TTextLayoutNGRTL>(
            static_cast<TTextLayoutNGRTL*>(TTextLayoutNGRTL::ClassRecord().Create().release()));
        layout->BeginUpdate();
        layout->SetScale(scale);
        layout->Font().SetFamily(Sys::Utf8ToString(args.Value("font", "DejaVu Sans")));
        layout->Font().SetSize(size);
        layout->SetMaxSize({width, height});
        layout->SetWordWrap(args.Has("wrap"));
        layout->SetTrimming(trim == "char"   ? FMX::TTextTrimming::Character
                            : trim == "word" ? FMX::TTextTrimming::Word
                                             : FMX::TTextTrimming::None);
        layout->SetHorizontalAlign(Align(args, "align"));
        layout->SetVerticalAlign(Align(args, "valign"));
        if (rtl != "auto") {
            layout->SetBidiSelectionType(TBidiSelectionType::btManual);
            layout->SetRightToLeft(rtl == "on");
        }
        layout->SetText(texts[i]);
        layout->RenderLayoutLater(); // an empty text with default settings changes nothing, yet is laid out
        layout->EndUpdate();
        out += args.Has("json") ? Json(*layout) : (i ? "\n" : "") + Plain(*layout);
        if (out.size() > (1u << 16)) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out;
    return 0;
}

} // namespace ZarvelTool
