// zarvel memo: a multi-line memo on a form, driven by a script of keys, clicks and drags as a person
// would drive it, and what it holds afterwards: its lines, caret, selection and undo depth; optionally
// a picture of what shows.
#include "Arguments.h"
#include "Commands.h"
#include "KeyScript.h"
#include "LayoutOptions.h"

#include "FMX.Forms.h"
#include "FMX.Memo.h"
#include "RTL.Memo.Style.h"
#include "System.Character.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace ZarvelTool {

namespace {

using namespace Zarvel;

// Text printed for --help. It documents the script steps and both output formats that the code
// below produces, so a change to either output has to be made here too.
constexpr const char* Help =
    R"(usage: zarvel memo [--width W] [--height H] [--align leading|center|trailing] [--wrap]
                  [--justify none|words|kashida] [--rtl-form] [--visual-arrows]
                  [--font F] [--size N] [--no-spelling] [--keys SCRIPT] [--json] [-o FILE.png]
                  [--scale S] [FILE|TEXT]

Puts a memo W by H pixels (default 300 by 200) on a form, fills it with the lines of FILE (when the
argument names a file), of TEXT, or of all of standard input (UTF-8, broken at CR LF, LF and CR),
gives it the focus with the caret at the start, and replays SCRIPT. Last it prints what the memo holds.
  --align         the memo's horizontal alignment (default leading); trailing with --rtl-form makes a
                  right-to-left memo, and trailing alone exchanges Left and Right
  --wrap          wrap the lines at the memo's width
  --justify       words or kashida: the memo wraps its lines and fills every line that ends inside
                  its paragraph to its width, by widening spaces or by stretching Arabic-script words
                  first (default none)
  --rtl-form      the form is right to left
  --visual-arrows Left and Right move the caret to the next place on screen in their direction,
                  across runs of either direction and, past a line's end, onto the line before or
                  after it; Home and End stay in the text's order
  --font, --size  the memo's font (default DejaVu Sans, 12); the room between the text and the memo's
                  border grows to hold marks that reach above the first line or below the last
  --no-spelling   do not mark misspelled words
  --keys SCRIPT   steps separated by commas:
                    type:TEXT       types TEXT one UTF-16 unit at a time (\, types a comma, \\ a
                                    backslash)
                    KEY             a key, with modifiers before it joined by +: Ctrl, Shift, Alt,
                                    Cmd. Keys: Left Right Up Down Home End PageUp PageDown Backspace
                                    Delete Insert Return Enter Escape Tab Space, F1 to F12, A to
                                    Z, 0 to 9. Ctrl+Z undoes. Ctrl+F opens the find bar over the
                                    memo and gives it the focus: type: steps then type the query
                                    into it, every match of which is found as zarvel find finds
                                    it, the one at or after the caret selected; Return and F3 go to
                                    the next match, Shift+F3 to the one before, wrapping at the
                                    ends; Escape closes the bar and keeps the selection
                    click:X:Y       presses and releases the mouse at (X, Y) of the memo;
                                    shift-click:X:Y with Shift held, dblclick:X:Y a double click
                    press:X:Y, move:X:Y, release:X:Y
                                    the parts of a drag
                    wait:MS         lets MS milliseconds pass (automatic scrolling runs on timers)
                  e.g. "type:سلام,Return,type:hello,Shift+Home,Ctrl+Z"
  --json          {"lines":[...],"caret":{"line":L,"pos":P,"x":X,"y":Y},"selStart":{"line":L,"pos":P},
                  "selEnd":{"line":L,"pos":P},"undoDepth":N,
                  "misspelled":[{"line":L,"start":S,"length":N},...],
                  "matches":[{"line":L,"start":S,"length":N},...]}: matches are those of the find
                  bar's query, in order (none when nothing was looked for)
  -o FILE.png     the form with the memo: its visible lines, caret, selection bands, spelling marks
  --scale S       device pixels per unit of the picture (default 1)
Plain output: the lines, then one line each for the caret (line, position, x, y), the selection (from
and to, as line:position) and the undo stack's depth, and, after a find, each match as
line:start+length.
)";

// Maps the --align value to a text alignment. Anything other than "center" or "trailing" gives
// Leading, and that includes the default "leading". TArguments limits the option to the three
// listed values.
FMX::TTextAlign Alignment(const std::string& Value) {
    return Value == "center"     ? FMX::TTextAlign::Center
           : Value == "trailing" ? FMX::TTextAlign::Trailing
                                 : FMX::TTextAlign::Leading;
}

// Copies the whole file as bytes and converts it from UTF-8. The check after the copy throws
// TInputError when the stream failed for any reason other than reaching its end.
Sys::string ReadFile(const std::string& Path) {
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    if (!in && !in.eof()) throw TInputError("cannot read " + Path);
    return Sys::Utf8ToString(all.str());
}

std::string JsonPosition(FMX::TCaretPosition P) {
    return "{\"line\":" + std::to_string(P.Line) + ",\"pos\":" + std::to_string(P.Pos) + "}";
}

} // namespace

// Builds the form and the memo and applies the options. It then loads the text, puts the caret at
// the start, replays the script and lets any running search finish. Only after that does it read
// the caret, selection, matches and spelling marks, paint the picture and print. Errors leave as
// exceptions, such as TInputError; a normal run returns 0.
int Memo(const std::vector<std::string>& Args) {
    const std::vector<std::string> arguments = WithShortOutputOption(Args);
    const TArguments args(arguments, {{"width", true},
                                      {"height", true},
                                      {"align", true, {"leading", "center", "trailing"}},
                                      {"wrap"},
                                      JustifyOption(),
                                      {"rtl-form"},
                                      {"visual-arrows"},
                                      {"font", true},
                                      {"size", true},
                                      {"no-spelling"},
                                      {"keys", true},
                                      {"json"},
                                      {"o", true},
                                      {"scale", true}});
    if (args.Has("help")) {
        std::cout << Help;
        return 0;
    }
    // Number range-checks each value and uses the string default when the option is absent: width
    // and height from 20 to 4000 pixels, size from 1 to 200.
    const float width = float(Number(args, "width", "300", 20, 4000));
    const float height = float(Number(args, "height", "200", 20, 4000));
    const float size = float(Number(args, "size", "12", 1, 200));
    // The script is parsed before any form or memo exists.
    const std::vector<TKeyStep> steps = ParseKeyScript(args.Value("keys", ""));
    Sys::string text;
    // If the first positional argument names an existing regular file, the file is read. Otherwise
    // InputText supplies the text, so a TEXT argument that matches a file path is read as that
    // file rather than taken literally.
    if (!args.Positionals().empty() && std::filesystem::is_regular_file(args.Positionals().front()))
        text = ReadFile(args.Positionals().front());
    else
        text = InputText(args);

    FMX::TCommonCustomForm form;
    form.BiDiMode = args.Has("rtl-form") ? FMX::TBiDiMode::bdRightToLeft : FMX::TBiDiMode::bdLeftToRight;
    // The form is 16 pixels larger than the memo each way, which leaves an 8-pixel border on every
    // side. For example, the default 300 by 200 memo sits in a 316 by 216 form. The same {8, 8}
    // offset goes to ReplayKeyScript so script coordinates are relative to the memo.
    form.SetSize(width + 16, height + 16);
    auto* memo = form.AddObject(std::make_unique<FMX::TMemo>());
    memo->SetBounds({8, 8, 8 + width, 8 + height});
    // Justification, visual arrows, find and the spelling list used below all come from this
    // presentation type, so any other presentation is reported as bad input.
    auto* presentation = dynamic_cast<TRTLStyledMemo*>(memo->Presentation());
    if (!presentation) throw TInputError("the library's memo presentation is not installed");
    FMX::TCustomMemoModel& model = memo->Model();
    FMX::TTextSettings& settings = model.TextSettings();
    settings.Font().SetFamily(Sys::Utf8ToString(args.Value("font", "DejaVu Sans")));
    settings.Font().SetSize(size);
    settings.SetHorzAlign(Alignment(args.Value("align", "leading")));
    settings.SetWordWrap(args.Has("wrap"));
    model.SetCheckSpelling(!args.Has("no-spelling"));
    presentation->SetJustification(Justification(args));
    presentation->SetVisualArrows(args.Has("visual-arrows"));
    // Room above the first line and below the last for the marks that reach past them, so that the
    // picture shows every mark.
    if (FMX::TControl* content = presentation->FindStyleResource("content")) {
        // The margins can only grow. Each side becomes the larger of its current value and the ink
        // overflow plus one. For example, a top margin of 2 with ink reaching 4 above the first
        // line becomes 5. When there is no "content" resource, nothing changes.
        const TInkOverflow ink = InkOverflowOf(settings.Font(), text);
        FMX::TBounds room = content->Margins();
        room.Top = std::max(room.Top, ink.Above + 1);
        room.Bottom = std::max(room.Bottom, ink.Below + 1);
        content->SetMargins(room);
    }
    memo->SetText(text);
    memo->SetFocus();
    presentation->SetCaretPosition({0, 0});
    ReplayKeyScript(form, steps, {8, 8}, 8);
    // A search left going on the timer ends as it would with time.
    while (presentation->Searching()) FMX::TTimer::AdvanceClock(1);
    std::vector<TLineRange> found;
    // Matches are gathered only when a query was typed. With no query, found stays empty and both
    // outputs list no matches.
    if (!presentation->FindQuery().empty())
        for (const Editing::TLineMatch& match : presentation->AllMatches())
            found.push_back({match.Line, match.Range.Pos, match.Range.Length});

    const FMX::TCaretPosition caret = presentation->CaretPosition();
    const FMX::TCaret& shape = model.Caret();
    // Without a selection, both ends are the caret. A caret at 1:4 therefore prints as the
    // selection "1:4 to 1:4".
    const FMX::TCaretPosition from = presentation->Selected() ? presentation->GetSelBeg() : caret;
    const FMX::TCaretPosition to = presentation->Selected() ? presentation->GetSelEnd() : caret;
    if (args.Has("o")) {
        // Scale must be between 0.1 and 8. Bitmap sides are rounded up so the whole form fits; for
        // example, 316 units at scale 0.3 gives 94.8, which becomes 95 pixels.
        const float scale = float(Number(args, "scale", "1", 0.1, 8));
        FMX::TBitmap bitmap(int(std::ceil(form.Width() * scale)), int(std::ceil(form.Height() * scale)));
        form.PaintTo(bitmap, scale);
        SavePicture(bitmap, args.Value("o", ""));
    }
    const FMX::TMemoLines& lines = model.Lines();
    std::vector<TLineRange> misspelled;
    // Each marked word gives its start line, position and length, in the order the presentation
    // lists them.
    for (const auto& word : presentation->SpellingWords())
        misspelled.push_back({word->Position().Line, word->Position().Pos, word->Length()});
    if (args.Has("json")) {
        std::cout << "{\"lines\":[";
        // Lines are joined with commas and no leading comma, and each is escaped by JsonString.
        for (int32_t i = 0; i < lines.Count(); ++i) std::cout << (i ? "," : "") << JsonString(lines[i]);
        std::cout << "],\"caret\":{\"line\":" << caret.Line << ",\"pos\":" << caret.Pos
                  << ",\"x\":" << Fixed(shape.Pos.X) << ",\"y\":" << Fixed(shape.Pos.Y)
                  << "},\"selStart\":" << JsonPosition(from) << ",\"selEnd\":" << JsonPosition(to)
                  << ",\"undoDepth\":" << presentation->ActionStack().Count()
                  << ",\"misspelled\":" << LineRangesJson(misspelled)
                  << ",\"matches\":" << LineRangesJson(found) << "}\n";
    } else {
        // The plain form prints every line as UTF-8, then the caret, the selection and the undo
        // depth. A match line is printed only for each match found.
        for (int32_t i = 0; i < lines.Count(); ++i) std::cout << Utf8(lines[i]) << "\n";
        std::cout << "caret: line " << caret.Line << ", position " << caret.Pos << " at ("
                  << Fixed(shape.Pos.X) << ", " << Fixed(shape.Pos.Y) << ")\n"
                  << "selection: " << from.Line << ":" << from.Pos << " to " << to.Line << ":" << to.Pos
                  << "\n"
                  << "undo depth: " << presentation->ActionStack().Count() << "\n";
        for (const TLineRange& match : found)
            std::cout << "match: " << match.Line << ":" << match.Start << "+" << match.Length << "\n";
    }
    return 0;
}

} // namespace ZarvelTool
