// zarvel search: a search box on a form, its text typed by a script of keys, and what it shows then:
// the text, the alignment it took from the form, its direction and the widths of its button layouts;
// optionally a picture of it.
#include "Arguments.h"
#include "Commands.h"
#include "KeyScript.h"

#include "FMX.Forms.h"
#include "FMX.SearchBox.h"
#include "RTL.SearchBox.Style.h"

#include <cmath>
#include <iostream>

namespace ZarvelTool {

namespace {

using namespace Zarvel;

// Text printed for --help; it has to follow the output formats below.
constexpr const char* Help =
    R"(usage: zarvel search [--rtl-form] [--align leading|center|trailing] [--width W] [--keys SCRIPT]
                    [--json] [-o FILE.png] [TEXT]

Puts a search box W pixels wide (default 200) on a form, sets its text to TEXT (default empty), gives
it the focus and replays SCRIPT (the steps of zarvel edit's scripts, see zarvel edit --help). Last it
prints what the box shows. In a right-to-left form a leading alignment turns trailing, which makes the
box right to left. The clear button's layout takes room only while there is text.
  --rtl-form      the form is right to left
  --align         the alignment before the box takes its form's direction (default leading)
  --json          {"text":T,"alignment":"leading|center|trailing","rightToLeft":B,
                  "leftButtonsWidth":W,"buttonsWidth":W}
  -o FILE.png     the form with the search box
Plain output: one line each for the text, the alignment, the direction and the widths of the left
(magnifier) and right (clear button) layouts.
)";

// Anything other than "center" or "trailing" becomes Leading.
FMX::TTextAlign Alignment(const std::string& Value) {
    return Value == "center"     ? FMX::TTextAlign::Center
           : Value == "trailing" ? FMX::TTextAlign::Trailing
                                 : FMX::TTextAlign::Leading;
}

// The reverse of Alignment. Any value other than Center or Trailing is named "leading".
const char* AlignmentName(FMX::TTextAlign Value) {
    return Value == FMX::TTextAlign::Center     ? "center"
           : Value == FMX::TTextAlign::Trailing ? "trailing"
                                                : "leading";
}

} // namespace

int Search(const std::vector<std::string>& Args) {
    const std::vector<std::string> arguments = WithShortOutputOption(Args);
    const TArguments args(arguments, {{"rtl-form"},
                                      {"align", true, {"leading", "center", "trailing"}},
                                      {"width", true},
                                      {"keys", true},
                                      {"json"},
                                      {"o", true}});
    if (args.Has("help")) {
        std::cout << Help;
        return 0;
    }
    // Width is checked to the range 60 to 4000, with a default of 200.
    const float width = float(Number(args, "width", "200", 60, 4000));
    const std::vector<TKeyStep> steps = ParseKeyScript(args.Value("keys", ""));
    // With no positional argument the text is empty and InputText is not called.
    const Sys::string text = args.Positionals().empty() ? Sys::string() : InputText(args);

    FMX::TCommonCustomForm form;
    form.BiDiMode = args.Has("rtl-form") ? FMX::TBiDiMode::bdRightToLeft : FMX::TBiDiMode::bdLeftToRight;
    // The box is 22 pixels high with the same 8-pixel border as the form, so the default form is
    // 216 by 38.
    form.SetSize(width + 16, 22 + 16);
    auto* box = form.AddObject(std::make_unique<FMX::TSearchBox>());
    box->SetBounds({8, 8, 8 + width, 8 + 22});
    auto* presentation = dynamic_cast<TRTLStyledSearchBox*>(box->Presentation());
    if (!presentation) throw TInputError("the library's search box presentation is not installed");
    FMX::TCustomEditModel& model = box->Model();
    model.TextSettings().Font().SetFamily(u"DejaVu Sans");
    model.TextSettings().Font().SetSize(12);
    model.TextSettings().SetHorzAlign(Alignment(args.Value("align", "leading")));
    // The style is applied again on the form, so that the box takes the form's direction.
    presentation->LoadStyle();
    box->SetText(text);
    box->SetFocus();
    ReplayKeyScript(form, steps, {8, 8}, 11);
    // Text flags are filled after the script and before the direction and the layout widths are
    // read.
    presentation->FillTextFlags();
    const bool rtl = presentation->IsRightToLeft();
    const FMX::TControl* left = presentation->FindStyleResource("leftbuttons");
    const FMX::TControl* right = presentation->FindStyleResource("buttons");
    // A missing "leftbuttons" or "buttons" resource is reported as width 0.
    const float leftWidth = left ? left->Width() : 0, rightWidth = right ? right->Width() : 0;

    if (args.Has("o")) {
        // Unlike the memo, the picture has no scale; the form's size is rounded up to whole
        // pixels.
        FMX::TBitmap bitmap(int(std::ceil(form.Width())), int(std::ceil(form.Height())));
        form.PaintTo(bitmap);
        SavePicture(bitmap, args.Value("o", ""));
    }
    // The alignment is read back from the model after the style reload, so it can differ from
    // --align; for example, leading in a right-to-left form reads as trailing.
    const char* alignment = AlignmentName(model.TextSettings().HorzAlign());
    if (args.Has("json")) {
        std::cout << "{\"text\":" << JsonString(model.Text()) << ",\"alignment\":\"" << alignment
                  << "\",\"rightToLeft\":" << (rtl ? "true" : "false")
                  << ",\"leftButtonsWidth\":" << Fixed(leftWidth) << ",\"buttonsWidth\":" << Fixed(rightWidth)
                  << "}\n";
    } else {
        std::cout << "text: " << Utf8(model.Text()) << "\n"
                  << "alignment: " << alignment << "\n"
                  << "direction: " << (rtl ? "right to left" : "left to right") << "\n"
                  << "left buttons width: " << Fixed(leftWidth) << "\n"
                  << "buttons width: " << Fixed(rightWidth) << "\n";
    }
    return 0;
}

} // namespace ZarvelTool
