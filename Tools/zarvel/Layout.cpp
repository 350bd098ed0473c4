// zarvel layout: the lines and runs the GPU text layout makes of a text in a box.
#include "Arguments.h"
#include "Commands.h"
#include "LayoutOptions.h"

#include "RTL.TextLayout.GPU.h"
#include "System.Character.h"

#include <iostream>

namespace ZarvelTool {

namespace {

using namespace Zarvel;

// Printed by --help; the options shared with other commands come from LayoutOptions.
constexpr const char* Help = R"(usage: zarvel layout [--width W] [--height H] [--wrap] [--trim none|char|word]
                    [--align leading|center|trailing] [--valign leading|center|trailing]
                    [--justify none|words|kashida]
                    [--rtl auto|on|off] [--font FAMILY] [--size N] [--scale S] [--option NAME]...
                    [--digits arabic1|arabic2|latin] [--hit X,Y]... [--region START:LENGTH]...
                    [--json] [--each-line] [TEXT]

Lays TEXT (or all of standard input, as UTF-8) out the way the GPU text layout does: cut into
directional runs, shaped, measured glyph by glyph, wrapped or trimmed with an ellipsis, aligned and
clipped inside a box of W x H (default 65535 x 65535, the layout's largest box).
  --wrap        word wrap at the box's width
  --trim        cut an unwrapped line that is too wide, by character or by word (default none)
  --align       horizontal alignment in the box (default leading: the left edge)
  --valign      vertical alignment in the box (default leading: the top)
  --justify     with --wrap, how a line that ends inside its paragraph fills the box's width: none
                (default), words (its spaces widen), kashida (right-to-left words of Arabic script
                stretch along their joining line first, then the spaces widen)
  --rtl         auto: the text decides its direction (default); on, off: the direction is set
  --font, --size  the layout's font (default DejaVu Sans, 12)
  --scale       device pixels per layout unit (default 1)
  --option NAME switch a global option of the direction engine on; repeatable (see zarvel split)
  --digits      digit forms (default arabic1, as after load)
  --hit X,Y     the character position at a point of the layout (PositionAtPoint): a UTF-16 index,
                or -1 below the last line; repeatable
  --region S:L  the rectangles that cover the range of L characters from index S (RegionForRange):
                one per run it touches; an empty range at the end of the text is the caret there,
                elsewhere the text's left edge; repeatable
  --each-line   every line of standard input is laid out on its own; one result per line
  --json        one object per text:
                {"rightToLeft":B,"width":W,"height":H,"lines":[{"x":X,"y":Y,"width":W,"height":H,
                "startIndex":I,"runs":[{"start":S,"length":L,"rtl":B,"x":X,"width":W,
                "atoms":[code points in logical order],"trimmed":B,"clipped":B},...]},...]}; with
                --justify each run ends with "kashidas":[{"after":I,"width":W},...], I the UTF-16
                index of the letter each kashida follows
                width and height are the frame's; a line's runs are listed in screen order from
                the left, x in the line's coordinates. With --hit and --region the object ends
                with "hits":[{"x":X,"y":Y,"index":I},...] and
                "regions":[{"start":S,"length":L,"rects":[[left,top,right,bottom],...]},...].

Plain output: "rtl" or "ltr" and the frame's size, then per line its box and start index, and its
runs in screen order from the left, tab-separated:
  START  LENGTH  rtl|ltr  X  WIDTH  [trimmed] [clipped]  "ATOMS"
where ATOMS are the run's code points after shaping, in logical order; then a line
"hit X,Y  INDEX" per --hit and "region S:L  left,top,right,bottom ..." per --region.
)";

// JSON literal for a boolean.
std::string Bool(bool B) {
    return B ? "true" : "false";
}

// With Kashidas each run lists the kashidas of its justified line.
std::string Json(const TTextLayoutNGRTL& Layout, bool Kashidas) {
    // Width and height printed are the frame's, not the requested box.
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
            // Runs are listed in screen order from the left, while each run's start and length
            // stay logical UTF-16 indices, so in right-to-left text the starts can fall as the
            // list goes on.
            const TGPURun& run = line.GetItemByVisualOrder(p);
            out += std::string(p ? "," : "") + "{\"start\":" + std::to_string(run.FStartIndex) +
                   ",\"length\":" + std::to_string(run.FLength) + ",\"rtl\":" + Bool(run.FRightToLeft) +
                   ",\"x\":" + Fixed(run.FImageRect.Left) + ",\"width\":" + Fixed(run.GetWidth()) +
                   ",\"atoms\":[";
            // Atoms are the run's code points after shaping, in logical order, printed as numbers.
            const std::span<const UCS4Char> atoms = run.Atoms();
            for (size_t i = 0; i < atoms.size(); ++i) out += (i ? "," : "") + std::to_string(atoms[i]);
            out += "],\"trimmed\":" + Bool(run.FTrimmed) + ",\"clipped\":" + Bool(run.FClipped);
            // Kashidas are listed only when justification is on, and every run then gets the
            // member, empty or not.
            if (Kashidas) {
                std::string list;
                for (const TTextLayoutNGRTL::TKashida& k : Layout.Kashidas(run))
                    list += std::string(list.empty() ? "" : ",") + "{\"after\":" + std::to_string(k.After) +
                            ",\"width\":" + Fixed(k.Width) + "}";
                out += ",\"kashidas\":[" + list + "]";
            }
            out += "}";
        }
        out += "]}";
    }
    // The object must end in "]}\n", because Layout inserts the hits and regions two characters
    // before the end.
    return out + "]}\n";
}

std::string Plain(const TTextLayoutNGRTL& Layout) {
    const TGPUFrame& frame = Layout.Frame();
    // The first plain line holds the direction and the frame's size.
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
            // The trimmed and clipped markers each carry their own trailing space before the
            // closing tab, so a run with neither still has an empty column there.
            out += "  " + std::to_string(run.FStartIndex) + "\t" + std::to_string(run.FLength) + "\t" +
                   (run.FRightToLeft ? "rtl" : "ltr") + "\t" + Fixed(run.FImageRect.Left) + "\t" +
                   Fixed(run.GetWidth()) + "\t" + (run.FTrimmed ? "trimmed " : "") +
                   (run.FClipped ? "clipped " : "") + "\t" +
                   JsonString(Sys::UCS4StringToUnicodeString(atoms.data(), atoms.size())) + "\n";
        }
    }
    return out;
}

// The hits and regions asked for, as JSON members.
std::string HitsAndRegions(TTextLayoutNGRTL& Layout, const std::vector<FMX::TPointF>& Hits,
                           const std::vector<FMX::TTextRange>& Regions, bool Json) {
    std::string out;
    // In JSON each group begins with a comma, so it continues the object Json built. In plain mode
    // each hit and each region is a line of its own.
    if (!Hits.empty()) out += Json ? ",\"hits\":[" : "";
    for (size_t i = 0; i < Hits.size(); ++i) {
        // A UTF-16 index, or -1 below the last line as the help states.
        const int32_t index = Layout.PositionAtPoint(Hits[i]);
        out += Json
                   ? std::string(i ? "," : "") + "{\"x\":" + Fixed(Hits[i].X) + ",\"y\":" + Fixed(Hits[i].Y) +
                         ",\"index\":" + std::to_string(index) + "}"
                   : "hit " + Fixed(Hits[i].X) + "," + Fixed(Hits[i].Y) + "\t" + std::to_string(index) + "\n";
    }
    if (!Hits.empty() && Json) out += "]";
    if (!Regions.empty()) out += Json ? ",\"regions\":[" : "";
    for (size_t i = 0; i < Regions.size(); ++i) {
        // One rectangle per run the range touches; an empty range gives a caret-like rectangle.
        const std::vector<FMX::TRectF> rects = Layout.RegionForRange(Regions[i]);
        std::string list;
        for (size_t k = 0; k < rects.size(); ++k) {
            const FMX::TRectF& r = rects[k];
            // JSON rectangles are nested arrays; plain ones are tab-separated l,t,r,b groups after
            // the "region S:L" label.
            list += Json ? std::string(k ? "," : "") + "[" + Fixed(r.Left) + "," + Fixed(r.Top) + "," +
                               Fixed(r.Right) + "," + Fixed(r.Bottom) + "]"
                         : "\t" + Fixed(r.Left) + "," + Fixed(r.Top) + "," + Fixed(r.Right) + "," +
                               Fixed(r.Bottom);
        }
        out += Json ? std::string(i ? "," : "") + "{\"start\":" + std::to_string(Regions[i].Pos) +
                          ",\"length\":" + std::to_string(Regions[i].Length) + ",\"rects\":[" + list + "]}"
                    : "region " + std::to_string(Regions[i].Pos) + ":" + std::to_string(Regions[i].Length) +
                          list + "\n";
    }
    if (!Regions.empty() && Json) out += "]";
    return out;
}

} // namespace

int Layout(const std::vector<std::string>& Args) {
    std::vector<TOptionSpec> options = LayoutOptions();
    // Adds this command's own options to the layout options shared with other commands.
    options.insert(options.end(), {{"hit", true}, {"region", true}, {"json"}, {"each-line"}});
    const TArguments args(Args, options);
    if (args.Has("help")) {
        std::cout << Help;
        return 0;
    }
    // Reads every layout option once; each text below is laid out with these settings.
    const TLayoutSettings settings(args);
    std::vector<FMX::TPointF> hits;
    // Each repeated --hit and --region is parsed up front, so a bad value fails before any output.
    for (const std::string& value : args.Values("hit")) hits.push_back(PointValue("hit", value));
    std::vector<FMX::TTextRange> regions;
    for (const std::string& value : args.Values("region")) regions.push_back(RangeValue("region", value));
    const bool json = args.Has("json");

    // One text, or one per line of standard input with --each-line.
    const std::vector<Sys::string> texts = InputTexts(args);
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i) {
        // Each text gets a fresh layout, and every hit and region is asked of each text.
        auto layout = MakeLayout(settings, texts[i]);
        if (json) {
            std::string object = Json(*layout, settings.Justification != Zarvel::TTextJustification::None);
            // The members go in at size - 2 and rely on Json's fixed ending.
            object.insert(object.size() - 2, HitsAndRegions(*layout, hits, regions, true)); // before "}\n"
            out += object;
        } else {
            // In plain mode a blank line separates the results for successive texts.
            out += (i ? "\n" : "") + Plain(*layout) + HitsAndRegions(*layout, hits, regions, false);
        }
        // Output is buffered and written out once it passes 65536 bytes, so many lines of input
        // don't pile up in memory.
        if (out.size() > (1u << 16)) {
            std::cout << out;
            out.clear();
        }
    }
    // Writes whatever remains after the last text.
    std::cout << out;
    return 0;
}

} // namespace ZarvelTool
