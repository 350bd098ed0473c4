// zarvel combo: a combo edit on a form, driven by a script of keys (Alt+Down, Escape, the wheel …),
// and what it shows then: its text, its chosen item, whether its list is down and the list's
// selection; optionally a picture of it with its open list.
#include "Arguments.h"
#include "Commands.h"
#include "KeyScript.h"

#include "FMX.ComboEdit.h"
#include "FMX.Forms.h"
#include "RTL.ComboEdit.Style.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace ZarvelTool {

namespace {

using namespace Zarvel;

constexpr const char* Help =
    R"(usage: zarvel combo --items "A,B,C" [--index N] [--read-only] [--rtl-form]
                   [--align leading|center|trailing] [--width W] [--keys SCRIPT] [--json] [-o FILE.png]

Puts a combo edit W pixels wide (default 200) holding the items on a form, chooses item N (default
-1: none), gives it the focus and replays SCRIPT. Last it prints what the combo shows.
  --items LIST    the items, separated by commas (\, is a comma inside an item, \\ a backslash)
  --index N       the item chosen at the start, -1 for none
  --read-only     the text cannot be changed, nor the item chosen
  --rtl-form      the form is right to left
  --align         the text's alignment (default leading); trailing makes it right to left
  --keys SCRIPT   the steps of zarvel edit's scripts (see zarvel edit --help), and
                    wheel:N       turns the wheel N notches over the combo (positive: away from
                                  you, the previous item)
                  Alt+Down drops the list down; Up and Down move in it, Return chooses, Escape
                  closes it and brings back what was chosen before.
  --json          {"text":T,"itemIndex":I,"droppedDown":B,"listIndex":J,"rightToLeft":B}
  -o FILE.png     the form with the combo, and its list when it is down
Plain output: one line each for the text, the chosen item, whether the list is down, the list's
selection and the direction.
)";

std::vector<Sys::string> Items(const std::string& List) {
    std::vector<Sys::string> items;
    std::string current;
    for (size_t i = 0; i < List.size(); ++i) {
        if (List[i] == '\\' && i + 1 < List.size())
            current += List[++i];
        else if (List[i] == ',') {
            items.push_back(Sys::Utf8ToString(current));
            current.clear();
        } else
            current += List[i];
    }
    if (!List.empty()) items.push_back(Sys::Utf8ToString(current));
    return items;
}

FMX::TTextAlign Alignment(const std::string& Value) {
    return Value == "center"     ? FMX::TTextAlign::Center
           : Value == "trailing" ? FMX::TTextAlign::Trailing
                                 : FMX::TTextAlign::Leading;
}

} // namespace

int Combo(const std::vector<std::string>& Args) {
    const std::vector<std::string> arguments = WithShortOutputOption(Args);
    const TArguments args(arguments,
                          {{"items", true},
                           {"index", true},
                           {"read-only"},
                           {"rtl-form"},
                           {"align", true, {"leading", "center", "trailing"}},
                           {"width", true},
                           {"keys", true},
                           {"json"},
                           {"o", true}},
                          0);
    if (args.Has("help")) {
        std::cout << Help;
        return 0;
    }
    if (!args.Has("items")) throw TUsageError("--items is needed");
    const std::vector<Sys::string> items = Items(args.Value("items", ""));
    const int32_t index = int32_t(Number(args, "index", "-1", -1, double(items.size()) - 1));
    const float width = float(Number(args, "width", "200", 40, 4000));
    const std::vector<TKeyStep> steps = ParseKeyScript(args.Value("keys", ""));

    FMX::TCommonCustomForm form;
    form.BiDiMode = args.Has("rtl-form") ? FMX::TBiDiMode::bdRightToLeft : FMX::TBiDiMode::bdLeftToRight;
    // Room under the combo for its list of up to eight rows.
    const float rows = float(std::min<size_t>(items.size(), FMX::TComboEditModel::DefaultDropDownCount));
    form.SetSize(width + 16, 8 + 22 + 8 + rows * 22 + 8);
    auto* combo = form.AddObject(std::make_unique<FMX::TComboEdit>());
    combo->SetBounds({8, 8, 8 + width, 8 + 22});
    auto* presentation = dynamic_cast<TRTLStyledComboEdit*>(combo->Presentation());
    if (!presentation) throw TInputError("the library's combo edit presentation is not installed");
    FMX::TComboEditModel& model = combo->Model();
    model.TextSettings().Font().SetFamily(u"DejaVu Sans");
    model.TextSettings().Font().SetSize(12);
    model.TextSettings().SetHorzAlign(Alignment(args.Value("align", "leading")));
    combo->SetItems(items);
    combo->SetItemIndex(index);
    combo->SetReadOnly(args.Has("read-only"));
    combo->SetFocus();
    ReplayKeyScript(form, steps, {8, 8}, 11);
    presentation->FillTextFlags();
    const bool rtl = presentation->IsRightToLeft();

    if (args.Has("o")) {
        FMX::TBitmap bitmap(int(std::ceil(form.Width())), int(std::ceil(form.Height())));
        form.PaintTo(bitmap);
        SavePicture(bitmap, args.Value("o", ""));
    }
    const bool down = model.DroppedDown();
    const int32_t listIndex = presentation->ListBox().ItemIndex();
    if (args.Has("json")) {
        std::cout << "{\"text\":" << JsonString(model.Text()) << ",\"itemIndex\":" << model.ItemIndex()
                  << ",\"droppedDown\":" << (down ? "true" : "false") << ",\"listIndex\":" << listIndex
                  << ",\"rightToLeft\":" << (rtl ? "true" : "false") << "}\n";
    } else {
        std::cout << "text: " << Utf8(model.Text()) << "\n"
                  << "item index: " << model.ItemIndex() << "\n"
                  << "dropped down: " << (down ? "yes" : "no") << "\n"
                  << "list index: " << listIndex << "\n"
                  << "direction: " << (rtl ? "right to left" : "left to right") << "\n";
    }
    return 0;
}

} // namespace ZarvelTool
