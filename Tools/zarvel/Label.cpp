// zarvel label: a formatted label on a form, holding plain text, HTML or RTF, and what it shows: its
// plain text, its size after fitting and its links with where they lead and where they stand; a click
// at a point and the link it hits; optionally a picture of it.
#include "Arguments.h"
#include "Commands.h"
#include "LayoutOptions.h"

#include "FMX.Forms.h"
#include "RTL.StdCtrls.h"
#include "System.Character.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace ZarvelTool {

namespace {

using namespace Zarvel;

// Printed by --help; the option list below must agree with the specs given to TArguments in Label.
constexpr const char* Help =
    R"(usage: zarvel label [--from text|html|rtf] [--width W] [--height H] [--wrap] [--autosize]
                   [--justify none|words|kashida]
                   [--align ALIGNMENT] [--text-align leading|center|trailing] [--rtl-form] [--keep-formatting] [--link-color #AARRGGBB]
                   [--font F] [--size N] [--click X,Y] [--json] [-o FILE.png] [--scale S] [FILE|TEXT]

Puts a label W by H pixels (default 300 by 40) at (8, 8) of a form and sets its text to the contents of
FILE (when the argument names a file), TEXT, or all of standard input (UTF-8). Links of the markup
(HTML <A HREF="...">, RTF HYPERLINK fields) are drawn in the link font and colour, underlined.
  --from          how the text is read: text (as it stands, the default), html (the HTML subset: its
                  tags are removed) or rtf
  --wrap          wrap the text at the label's width
  --justify       with --wrap, fill every line that ends inside its paragraph to the label's width:
                  words widens spaces, kashida stretches Arabic-script words first (default none)
  --autosize      the label sizes itself to its text, as its alignment allows (not for client and
                  contents); the form grows to hold it
  --align         the label's alignment in the form: none (default), top, left, right, bottom,
                  mosttop, mostbottom, mostleft, mostright, client, contents, center, vertcenter,
                  horzcenter, horizontal, vertical, scale, fit, fitleft, fitright
  --text-align    where the lines stand in the label: at its left edge (leading, the default), centred,
                  or at its right edge (trailing), in either direction
  --rtl-form      the form is right to left: the text reads right to left
  --keep-formatting  show the markup's bold, italic, underline and colours as well
  --link-color    the links' colour in place of the style's
  --font, --size  the label's font (default DejaVu Sans, 12)
  --click X,Y     presses and releases the mouse at (X, Y) of the label, and reports the link hit
  --json          {"text":T,"width":W,"height":H,"hyperlinks":[{"start":S,"length":L,"target":U,
                  "rects":[[l,t,r,b],...]},...],"clicked":U or null}
  -o FILE.png     the form with the label
  --scale S       device pixels per unit of the picture (default 1)
Plain output: the plain text, then a line for the size (W x H), one per link (start, length, target
and its rectangles as l,t,r,b in the label's coordinates) and, with --click, the link clicked or
"none". Exit status 1 for markup that does not read; the message says why.
)";

// Alignment casts an index in this array straight to TAlignLayout, so the names must stay in that
// enum's order. The same list supplies --align's allowed values.
const char* const Alignments[] = {"none",     "top",        "left",       "right",      "bottom",
                                  "mosttop",  "mostbottom", "mostleft",   "mostright",  "client",
                                  "contents", "center",     "vertcenter", "horzcenter", "horizontal",
                                  "vertical", "scale",      "fit",        "fitleft",    "fitright"};

// A name not in the list falls back to None.
FMX::TAlignLayout Alignment(const std::string& Value) {
    for (size_t i = 0; i < std::size(Alignments); ++i)
        if (Value == Alignments[i]) return FMX::TAlignLayout(i);
    return FMX::TAlignLayout::None;
}

// Reads the file as raw bytes and decodes them as UTF-8. A file that cannot be opened leaves the
// stream failed without eof, which throws TInputError.
Sys::string ReadFile(const std::string& Path) {
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    if (!in && !in.eof()) throw TInputError("cannot read " + Path);
    return Sys::Utf8ToString(all.str());
}

// Builds "[[l,t,r,b],...]" for JSON; an empty list gives "[]".
std::string RectsJson(const std::vector<FMX::TRectF>& Rects) {
    std::string out = "[";
    for (size_t i = 0; i < Rects.size(); ++i) {
        const FMX::TRectF& r = Rects[i];
        out += (i ? ",[" : "[") + Fixed(r.Left) + "," + Fixed(r.Top) + "," + Fixed(r.Right) + "," +
               Fixed(r.Bottom) + "]";
    }
    return out + "]";
}

// Puts a space before each rectangle; the plain output strips the first one with substr(1).
std::string RectsPlain(const std::vector<FMX::TRectF>& Rects) {
    std::string out;
    for (const FMX::TRectF& r : Rects)
        out += " " + Fixed(r.Left) + "," + Fixed(r.Top) + "," + Fixed(r.Right) + "," + Fixed(r.Bottom);
    return out;
}

// Presses and releases the left button at a point of the label, as the form delivers it.
void Click(FMX::TCommonCustomForm& Form, const FMX::TControl& Label, FMX::TPointF At) {
    // Converts the label-local point to form coordinates, which the form's mouse methods take.
    const FMX::TPointF p = Label.LocalToAbsolute(At);
    // The pointer is moved there first, as a real pointer would arrive. The press then carries
    // ssLeft and the release carries no button.
    Form.MouseMove({}, p.X, p.Y);
    Form.MouseDown(FMX::TMouseButton::mbLeft, {FMX::TShiftStateItem::ssLeft}, p.X, p.Y);
    Form.MouseUp(FMX::TMouseButton::mbLeft, {}, p.X, p.Y);
}

void Print(TRTLFmtLabel& Label, const Sys::string& Text, const std::optional<Sys::string>& Clicked,
           bool Clicking, bool Json) {
    std::vector<int32_t> links;
    // links receives indices into TextAttributes. Link i takes its range from
    // attributes[links[i]], but its target and rectangles are looked up by i itself.
    Label.HasHyperlink(links);
    const TTextAttributes& attributes = Label.TextAttributes();
    if (Json) {
        std::cout << "{\"text\":" << JsonString(Text) << ",\"width\":" << Fixed(Label.Width())
                  << ",\"height\":" << Fixed(Label.Height()) << ",\"hyperlinks\":[";
        for (size_t i = 0; i < links.size(); ++i) {
            // Start and length come from the attribute's range as stored, in the label's text
            // positions.
            const FMX::TTextRange range = attributes[size_t(links[i])]->Range;
            std::cout << (i ? "," : "") << "{\"start\":" << range.Pos << ",\"length\":" << range.Length
                      << ",\"target\":" << JsonString(Label.HyperlinkTargets()[i])
                      << ",\"rects\":" << RectsJson(Label.HyperlinkRects(i)) << "}";
        }
        // clicked is null when there was no click or the click hit no link.
        std::cout << "],\"clicked\":" << (Clicked ? JsonString(*Clicked) : std::string("null")) << "}\n";
        return;
    }
    // Plain form: the text, then "size: W x H", then one "hyperlink" line per link.
    std::cout << Utf8(Text) << "\n"
              << "size: " << Fixed(Label.Width()) << " x " << Fixed(Label.Height()) << "\n";
    for (size_t i = 0; i < links.size(); ++i) {
        const FMX::TTextRange range = attributes[size_t(links[i])]->Range;
        std::cout << "hyperlink " << i << ": start=" << range.Pos << " length=" << range.Length
                  << " target=" << JsonString(Label.HyperlinkTargets()[i])
                  << " rects=" << RectsPlain(Label.HyperlinkRects(i)).substr(1) << "\n";
    }
    // The clicked line appears only with --click, reading "none" when no link was hit.
    if (Clicking) std::cout << "clicked: " << (Clicked ? Utf8(*Clicked) : std::string("none")) << "\n";
}

} // namespace

int Label(const std::vector<std::string>& Args) {
    // The arguments go through WithShortOutputOption before TArguments parses them against the
    // option specs below.
    const std::vector<std::string> arguments = WithShortOutputOption(Args);
    std::vector<std::string> alignments(std::begin(Alignments), std::end(Alignments));
    const TArguments args(arguments, {{"from", true, {"text", "html", "rtf"}},
                                      {"width", true},
                                      {"height", true},
                                      {"wrap"},
                                      JustifyOption(),
                                      {"autosize"},
                                      {"align", true, alignments},
                                      {"text-align", true, {"leading", "center", "trailing"}},
                                      {"rtl-form"},
                                      {"keep-formatting"},
                                      {"link-color", true},
                                      {"font", true},
                                      {"size", true},
                                      {"click", true},
                                      {"json"},
                                      {"o", true},
                                      {"scale", true}});
    if (args.Has("help")) {
        std::cout << Help;
        return 0;
    }
    // Each option gives its default as text and is bounded: width and height are 1 to 4000, size 1
    // to 200 and scale 0.1 to 8.
    const float width = float(Number(args, "width", "300", 1, 4000));
    const float height = float(Number(args, "height", "40", 1, 4000));
    const float size = float(Number(args, "size", "12", 1, 200));
    const float scale = float(Number(args, "scale", "1", 0.1, 8));
    std::optional<FMX::TPointF> click;
    // --click takes "X,Y" in the label's own coordinates.
    if (args.Has("click")) click = PointValue("click", args.Value("click", ""));
    std::optional<FMX::TAlphaColor> linkColor;
    // The link colour is kept only when --link-color is given; otherwise the style's colour
    // stands.
    if (args.Has("link-color")) linkColor = ColourValue(args, "link-color", "#FF0000FF");
    const std::string from = args.Value("from", "text");
    Sys::string text;
    // A first positional that names a regular file is read from that file; anything else goes to
    // InputText, which takes the text or standard input.
    if (!args.Positionals().empty() && std::filesystem::is_regular_file(args.Positionals().front()))
        text = ReadFile(args.Positionals().front());
    else
        text = InputText(args);

    FMX::TCommonCustomForm form;
    // The form's direction is set before the label is added and laid out.
    form.BiDiMode = args.Has("rtl-form") ? FMX::TBiDiMode::bdRightToLeft : FMX::TBiDiMode::bdLeftToRight;
    // The form is 16 pixels larger than the label, leaving an 8-pixel margin around the label at
    // (8, 8).
    form.SetSize(width + 16, height + 16);
    auto* label = form.AddObject(std::make_unique<TRTLFmtLabel>());
    label->SetBounds({8, 8, 8 + width, 8 + height});
    label->SetAlign(Alignment(args.Value("align", "none")));
    FMX::TTextSettings& settings = label->TextSettings();
    settings.Font().SetFamily(Sys::Utf8ToString(args.Value("font", "DejaVu Sans")));
    settings.Font().SetSize(size);
    settings.SetWordWrap(args.Has("wrap"));
    const std::string textAlign = args.Value("text-align", "leading");
    settings.SetHorzAlign(textAlign == "center"     ? FMX::TTextAlign::Center
                          : textAlign == "trailing" ? FMX::TTextAlign::Trailing
                                                    : FMX::TTextAlign::Leading);
    if (linkColor) {
        // Color is dropped from the link font's defaults before the colour is set, so the chosen
        // colour stands in place of the style's.
        TRTLFontDefaultSet defaults = label->Hyperlink().Defaults();
        defaults.Exclude(TRTLFontSetting::Color);
        label->Hyperlink().SetDefaults(defaults);
        label->Hyperlink().SetFontColor(*linkColor);
    }
    label->SetKeepFormatting(args.Has("keep-formatting"));
    label->SetJustification(Justification(args));
    // The text type is set before SetText, which then reads the text as plain, HTML or RTF.
    label->SetTextType(from == "html" ? TTextType::HTML : from == "rtf" ? TTextType::RTF : TTextType::Simple);
    label->SetText(text);
    label->SetAutoSize(args.Has("autosize"));
    // The form holds the label as it sized itself.
    form.SetSize(std::max(form.Width(), label->Position().X + label->Width() + 8),
                 std::max(form.Height(), label->Position().Y + label->Height() + 8));

    std::optional<Sys::string> clicked;
    // The handler keeps the last target clicked. It must be in place before Click below, or the
    // hit would go unreported.
    label->OnHyperlinkClick = [&](TRTLFmtLabel&, const Sys::string& Target) { clicked = Target; };
    if (click) Click(form, *label, *click);
    if (args.Has("o")) {
        // The bitmap is the form's size times scale, rounded up; for example, a 316-wide form at
        // scale 1.5 gives 474 pixels.
        FMX::TBitmap bitmap(int(std::ceil(form.Width() * scale)), int(std::ceil(form.Height() * scale)));
        form.PaintTo(bitmap, scale);
        SavePicture(bitmap, args.Value("o", ""));
    }
    // The text object's converted text is the plain text after markup is removed; when the label
    // has no TText, the raw input is printed instead.
    const auto* shape = dynamic_cast<const FMX::TText*>(label->TextObject());
    Print(*label, shape ? shape->ConvertedText() : text, clicked, click.has_value(), args.Has("json"));
    // Always 0 here; unreadable markup and bad options leave by exception.
    return 0;
}

} // namespace ZarvelTool
