// zarvel edit: a single-line edit on a form, driven by a script of keys and clicks as a person would
// drive it, and what it shows afterwards: text, caret (and the second caret at a direction boundary),
// selection, scroll, direction; optionally a picture of it.
#include "Arguments.h"
#include "Commands.h"
#include "KeyScript.h"

#include "FMX.Edit.h"
#include "FMX.Forms.h"
#include "RTL.Edit.Style.h"
#include "RTL.Text.h"
#include "RTLSystem.GlobalSettings.h"
#include "System.Character.h"

#include <cmath>
#include <iostream>

namespace ZarvelTool {

namespace {

using namespace Zarvel;

// Printed unchanged for --help; the run stops there with status 0, before any option is
// range-checked or any input is read.
constexpr const char* Help =
    R"(usage: zarvel edit [--width W] [--align leading|center|trailing] [--font F] [--size N] [--rtl-form]
                  [--password] [--auto-direction] [--flasher default|single|double] [--natural-view]
                  [--visual-arrows] [--keys SCRIPT] [--click X] [--json] [-o FILE.png] [--scale S]
                  [TEXT]

Puts a single-line edit W pixels wide (default 200, and as tall as its font's line and the marks
over and under it need) on a form, sets its text to TEXT (or all of
standard input, as UTF-8, without its last line end) and gives it the focus, which selects the whole
text as tabbing into a field does. Then --click X presses the mouse at x = X (edit coordinates) and
--keys replays SCRIPT. Last it prints what the edit shows.
  --align         the edit's horizontal alignment (default leading); trailing makes a right-to-left
                  edit
  --font, --size  the edit's font (default DejaVu Sans, 12)
  --rtl-form      the form is right to left (what --auto-direction falls back on)
  --password      a password edit: one dot per character
  --auto-direction  the alignment follows the first strong character of every text put in
  --flasher       the caret option of the settings: default, single (always one caret) or double
                  (a second caret where the characters on either side differ in direction)
  --natural-view  the caret-positioning option NaturalView
  --visual-arrows Left and Right move the caret to the next place on screen in their direction,
                  across runs of either direction; Home and End stay in the text's order
  --keys SCRIPT   steps separated by commas:
                    type:TEXT       types TEXT one UTF-16 unit at a time (\, types a comma, \\ a
                                    backslash)
                    KEY             a key, with modifiers before it joined by +: Ctrl, Shift, Alt,
                                    Cmd. Keys: Left Right Up Down Home End PageUp PageDown Backspace
                                    Delete Insert Return Enter Escape Tab Space, F1 to F12, A to
                                    Z, 0 to 9. Modifiers alone (Ctrl+Shift) press the last one while
                                    the others are held
                    click:X         presses and releases the mouse at x = X; shift-click:X with
                                    Shift held, dblclick:X a double click
                  e.g. "type:سلام,Left,Left,Shift+End,Backspace,type:world"
  --json          {"text":T,"caret":I,"caretX":X,"secondCaretX":X or null,"selStart":S,
                  "selLength":L,"firstVisibleChar":F,"rightToLeft":B,
                  "misspelled":[{"line":0,"start":S,"length":N},...]}
  -o FILE.png     the form with the edit, its caret(s), selection band and spelling marks
  --scale S       device pixels per unit of the picture (default 1)
Plain output: one line each for the text, the caret (index, x and the second caret's x when there is
one), the selection (start and length), the first visible character (1-based) and the direction.
)";

// Any word other than center or trailing gives Leading. The "leading" default passed in Edit
// therefore lands on the same branch as an explicit --align leading.
FMX::TTextAlign Alignment(const std::string& Value) {
    return Value == "center"     ? FMX::TTextAlign::Center
           : Value == "trailing" ? FMX::TTextAlign::Trailing
                                 : FMX::TTextAlign::Leading;
}

// The settings of the editor options for the run, put back afterwards.
struct TEditorOptionsScope {
    // Copied when the scope is built, which is before the run writes FlasherOption and
    // CaretPositioning. The destructor then restores the process-wide options when Edit returns,
    // and also when a later step throws and unwinds past the scope.
    TRTLEditorOptions Saved = TRTLGlobalSettings::EditorOptions;
    ~TEditorOptionsScope() { TRTLGlobalSettings::EditorOptions = Saved; }
};

} // namespace

// Builds a form holding one TEdit and gives the edit its options, text and focus. It replays the
// optional click followed by the key script, then grows the edit if its text's marks need more
// height. Last it reads the caret, second caret, selection, scroll and direction back, optionally
// saves a picture, and prints. Errors leave by exception; every normal run returns 0.
int Edit(const std::vector<std::string>& Args) {
    const std::vector<std::string> arguments = WithShortOutputOption(Args);
    // Entries marked true take a value. --align and --flasher also list the only words they
    // accept.
    const TArguments args(arguments, {{"width", true},
                                      {"align", true, {"leading", "center", "trailing"}},
                                      {"font", true},
                                      {"size", true},
                                      {"rtl-form"},
                                      {"password"},
                                      {"auto-direction"},
                                      {"flasher", true, {"default", "single", "double"}},
                                      {"natural-view"},
                                      {"visual-arrows"},
                                      {"keys", true},
                                      {"click", true},
                                      {"json"},
                                      {"o", true},
                                      {"scale", true}});
    if (args.Has("help")) {
        std::cout << Help;
        return 0;
    }
    // Width is read within 0 to 4000 with 200 as the default, and the font size within 1 to 200
    // with 12 as the default.
    const float width = float(Number(args, "width", "200", 0, 4000));
    const float size = float(Number(args, "size", "12", 1, 200));
    // The script is parsed before the global editor options are touched.
    const std::vector<TKeyStep> steps = ParseKeyScript(args.Value("keys", ""));
    std::optional<float> click;
    // Without --click the optional stays empty, so no click step is put ahead of the script.
    if (args.Has("click")) click = float(Number(args, "click", "0", -10000, 10000));
    Sys::string text = InputText(args);
    // Only text from standard input loses its final line feed; a positional TEXT keeps it.
    if (!args.Positionals().size() && !text.empty() && text.back() == u'\n') text.pop_back();
    // One carriage return is then dropped from either source. For example, "ab\r\n" from standard
    // input becomes "ab", and a positional "ab\r" also becomes "ab".
    if (!text.empty() && text.back() == u'\r') text.pop_back();

    TEditorOptionsScope scope;
    const std::string flasher = args.Value("flasher", "default");
    // Any flasher word other than double or single leaves the option at Default.
    TRTLGlobalSettings::EditorOptions.FlasherOption =
        flasher == "double"   ? TRTLFlasherOption::DoubleFlasherInRTLMode
        : flasher == "single" ? TRTLFlasherOption::AlwaysSingleFlasher
                              : TRTLFlasherOption::Default;
    TRTLGlobalSettings::EditorOptions.CaretPositioning = args.Has("natural-view")
                                                             ? TRTLCaretPositioningOption::NaturalView
                                                             : TRTLCaretPositioningOption::Default;

    // The edit sits with an 8-unit margin on every side and a starting height of 22, hence the
    // extra 16 in each dimension. With the default width of 200, the form starts at 216 by 38.
    FMX::TCommonCustomForm form;
    form.BiDiMode = args.Has("rtl-form") ? FMX::TBiDiMode::bdRightToLeft : FMX::TBiDiMode::bdLeftToRight;
    form.SetSize(width + 16, 22 + 16);
    auto* edit = form.AddObject(std::make_unique<FMX::TEdit>());
    edit->SetBounds({8, 8, 8 + width, 8 + 22});
    // The caret info, spelling ranges, first visible character and direction are all read from the
    // styled presentation. When the presentation is anything else, the run stops with an input
    // error.
    auto* presentation = dynamic_cast<TRTLStyledEdit*>(edit->Presentation());
    if (!presentation) throw TInputError("the library's edit presentation is not installed");
    FMX::TCustomEditModel& model = edit->Model();
    model.TextSettings().Font().SetFamily(Sys::Utf8ToString(args.Value("font", "DejaVu Sans")));
    model.TextSettings().Font().SetSize(size);
    model.TextSettings().SetHorzAlign(Alignment(args.Value("align", "leading")));
    model.SetPassword(args.Has("password"));
    // Spell checking is always on, so the misspelled list reflects the edit's own spelling ranges.
    model.SetCheckSpelling(true);
    presentation->SetAutoDirection(args.Has("auto-direction"));
    presentation->SetVisualArrows(args.Has("visual-arrows"));
    edit->SetText(text);
    // Focus is given after the text is set, so the whole text is already selected when the click
    // or the script starts.
    edit->SetFocus();
    std::vector<TKeyStep> script;
    // The click becomes the first step, so --click always acts before any --keys step.
    if (click) {
        TKeyStep step;
        step.Kind = TKeyStep::TKind::Click;
        step.X = *click;
        script.push_back(step);
    }
    script.insert(script.end(), steps.begin(), steps.end());
    // The edit's top-left corner at (8, 8) on the form is passed so that click X values given in
    // edit coordinates land on the edit.
    ReplayKeyScript(form, script, {8, 8}, 11);
    // The edit is as tall as its line and the marks over and under it need, so that its picture shows
    // every mark; 22 units as a style makes it for the usual fonts.
    const TInkOverflow ink = InkOverflowOf(model.TextSettings().Font(), model.Text());
    // The larger of the two overhangs is counted on both sides. For example, LineHeight 15, Above
    // 3 and Below 5 give ceil(15 + 10 + 4) = 29, which is above 22, so the form and edit grow.
    const float height = std::max(22.0f, std::ceil(ink.LineHeight + 2 * std::max(ink.Above, ink.Below) + 4));
    // The edit only ever grows. The script has already run on the 22-unit edit, so clicks were
    // replayed at that height.
    if (height > 22) {
        form.SetSize(width + 16, height + 16);
        edit->SetBounds({8, 8, 8 + width, 8 + height});
    }

    // What the edit draws: the caret of the model, and where the second caret would stand.
    const int32_t caret = model.CaretPosition();
    // The caret shape is read after any resize. Its Pos.X is the caretX printed, and its Y and
    // size place the painted second caret.
    const FMX::TCaret& caretShape = model.Caret();
    std::optional<float> second;
    {
        TCaretInfo info;
        const FMX::TRectF content = presentation->ContentRect();
        // When the caret index lies past the layout's text, no caret info is fetched and the
        // second caret stays empty.
        if (caret <= int32_t(presentation->TextLayout().Text().size())) {
            TTextServiceHelper::GetCaretInfo(*presentation->GetTextService(), presentation->TextLayout(),
                                             content, caret, info);
            // The caret info is in the layout's coordinates; the edit draws inside its content's padding.
            const FMX::TControl* contentPart = presentation->FindStyleResource("content");
            // A second caret exists only when the info reports a double flasher. Its x is moved
            // from layout coordinates into edit coordinates by the left padding of the "content"
            // style resource, or by 0 when that resource is absent.
            if (info.DoubleFlasher)
                second = info.SecondFlasherPosition.X + (contentPart ? contentPart->Padding().Left : 0);
        }
    }
    presentation->FillTextFlags();
    const bool rtl = presentation->IsRightToLeft();

    if (args.Has("o")) {
        // The scale is read within 0.1 to 8. The bitmap is the form's size times the scale,
        // rounded up: 216 by 38 at a scale of 1.5 gives 324 by 57.
        const float scale = float(Number(args, "scale", "1", 0.1, 8));
        FMX::TBitmap bitmap(int(std::ceil(form.Width() * scale)), int(std::ceil(form.Height() * scale)));
        form.PaintTo(bitmap, scale);
        // PaintTo draws only the model's caret, so the second caret is filled in opaque red on
        // top. It takes the first caret's y, width and height, with the point mapped from edit
        // coordinates to the form.
        if (second) {
            auto canvas = FMX::TCanvasManager::CreateFromBitmap(bitmap, scale);
            canvas->BeginScene();
            const FMX::TPointF p = edit->LocalToAbsolute({*second, caretShape.Pos.Y});
            canvas->Fill().Color = 0xFFC00000;
            canvas->FillRect({p.X, p.Y, p.X + caretShape.Size.Width, p.Y + caretShape.Size.Height}, 1);
            canvas->EndScene();
        }
        SavePicture(bitmap, args.Value("o", ""));
    }
    std::vector<TLineRange> misspelled;
    for (const FMX::TTextRange& word : presentation->SpellingRanges())
        misspelled.push_back({0, word.Pos, word.Length});
    // JSON and plain output carry the same values; the plain form also leaves out the misspelled
    // ranges.
    if (args.Has("json")) {
        std::cout << "{\"text\":" << JsonString(model.Text()) << ",\"caret\":" << caret
                  << ",\"caretX\":" << Fixed(caretShape.Pos.X)
                  << ",\"secondCaretX\":" << (second ? Fixed(*second) : std::string("null"))
                  << ",\"selStart\":" << model.SelStart() << ",\"selLength\":" << model.SelLength()
                  << ",\"firstVisibleChar\":" << presentation->FirstVisibleChar()
                  << ",\"rightToLeft\":" << (rtl ? "true" : "false")
                  << ",\"misspelled\":" << LineRangesJson(misspelled) << "}\n";
    } else {
        std::cout << "text: " << Utf8(model.Text()) << "\n"
                  << "caret: " << caret << " at x " << Fixed(caretShape.Pos.X)
                  << (second ? ", second caret at x " + Fixed(*second) : std::string()) << "\n"
                  << "selection: start " << model.SelStart() << ", length " << model.SelLength() << "\n"
                  << "first visible character: " << presentation->FirstVisibleChar() << "\n"
                  << "direction: " << (rtl ? "right to left" : "left to right") << "\n";
    }
    return 0;
}

} // namespace ZarvelTool
