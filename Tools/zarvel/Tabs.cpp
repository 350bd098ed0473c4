// zarvel tabs: the library's tab control on a form, with tabs that carry close buttons and, on request,
// the new-tab button; clicked and keyed as a person would, and where its headers and buttons stand
// afterwards, with the events the clicks raised.
#include "Arguments.h"
#include "Commands.h"
#include "KeyScript.h"

#include "FMX.Forms.h"
#include "RTL.TabControl.h"
#include "System.Character.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>

namespace ZarvelTool {

namespace {

// Printed on --help. The events it names are the four that RecordEvents records.
constexpr const char* Help =
    R"(usage: zarvel tabs --tabs "A,B,C" [--rtl-form] [--width W] [--show-buttons] [--min-tab N]
                  [--keys SCRIPT] [--click X,Y]... [--json] [-o FILE.png]

Puts the library's tab control, W pixels wide (default 400) and 120 high, on a form, with a tab for
each caption of the list (\, is a comma inside a caption; an empty list makes no tab), the first one
active and the control focused. Every tab carries a close button. Each --click X,Y presses and releases
the mouse at (X, Y) of the control, in order, then --keys replays SCRIPT: clicks on a close button or
the new-tab button act as a user's. Last it prints where everything stands, in the control's
coordinates, and the events the control raised, in order.
  --rtl-form      the form is right to left: the headers are laid out from the right edge
  --show-buttons  the control shows the new-tab button, which makes tabs captioned "صفحه 1", "صفحه 2"…
  --min-tab N     a close button closes nothing while there are at most N tabs (default 0)
  --keys SCRIPT   the steps of zarvel edit's scripts, clicks as click:X:Y; Ctrl+Tab and Ctrl+Shift+Tab
                  activate the next and the previous tab
  --json          {"bar":[l,t,r,b],"tabs":[{"text":T,"rect":[l,t,r,b],"closeButton":[l,t,r,b] or null},
                  ...],"active":I,"newTabButton":[l,t,r,b] or null,"scrollButtons":[[l,t,r,b],...],
                  "events":[{"event":E,"tab":T},...]}, I −1 when there is no tab, "tab" absent for
                  NewTabButtonClick
  -o FILE.png     the form with the tab control
Plain output: the tab bar, a line for each tab (its caption, header, close button, and "active"), the
new-tab button, the scroll buttons, then a line for each event.
Events: NewTabButtonClick, NewTab, CloseTabButtonClick, RemoveTabItem.
)";

// Margin is the room around the control on the form. The form is the control's size plus twice
// this, and the same offset is handed to ReplayKeyScript with the form.
constexpr float Margin = 8;
constexpr float ControlHeight = 120;

// The captions of a comma-separated list; "\," is a comma inside one.
std::vector<Sys::string> Captions(const std::string& List) {
    // An empty list gives no captions. A list of just "," gives two empty captions, and a trailing
    // comma gives an empty last one. Example: "A\,B,C" gives "A,B" and "C". A backslash that is
    // not before a comma is kept as it is.
    std::vector<Sys::string> captions;
    if (List.empty()) return captions;
    std::string caption;
    for (size_t i = 0; i < List.size(); ++i) {
        if (List[i] == '\\' && i + 1 < List.size() && List[i + 1] == ',') {
            caption += ',';
            ++i;
        } else if (List[i] == ',') {
            captions.push_back(Sys::Utf8ToString(caption));
            caption.clear();
        } else
            caption += List[i];
    }
    // The text after the last comma is always a caption, empty or not.
    captions.push_back(Sys::Utf8ToString(caption));
    return captions;
}

// "X,Y" of --click.
TKeyStep ClickStep(const std::string& Point) {
    // Only the first comma splits the point. "1,2,3" leaves "2,3" for Y, which strtof stops
    // reading at the comma, so the point is refused.
    const size_t comma = Point.find(',');
    char* end = nullptr;
    TKeyStep step;
    step.Kind = TKeyStep::TKind::Click;
    if (comma != std::string::npos) {
        const std::string x = Point.substr(0, comma), y = Point.substr(comma + 1);
        step.X = std::strtof(x.c_str(), &end);
        const bool xRead = !x.empty() && *end == 0;
        step.Y = std::strtof(y.c_str(), &end);
        // Both halves must be read by strtof to their end and be finite. Example: "10,5.5" gives X
        // 10 and Y 5.5, while "10," or "inf,2" throw TUsageError.
        if (xRead && !y.empty() && *end == 0 && std::isfinite(step.X) && std::isfinite(*step.Y)) return step;
    }
    throw TUsageError("--click takes X,Y: " + Point);
}

// A whole value prints without decimals, so 8.0 prints as "8"; any other value goes through Fixed.
std::string Coordinate(float V) {
    return V == std::round(V) ? std::to_string(int64_t(V)) : Fixed(V);
}

// A control's box in the tab control's coordinates, as "[l,t,r,b]".
std::string RectJson(const FMX::TControl& Control, const FMX::TControl& In) {
    // Maps the control's top-left corner through absolute coordinates into In's coordinates, so
    // style parts nested deep inside still come out relative to the tab control. The size added is
    // the control's own Width and Height.
    const FMX::TPointF p = In.AbsoluteToLocal(Control.LocalToAbsolute({0, 0}));
    return "[" + Coordinate(p.X) + "," + Coordinate(p.Y) + "," + Coordinate(p.X + Control.Width()) + "," +
           Coordinate(p.Y + Control.Height()) + "]";
}

// Used for a rectangle that is already in the tab control's coordinates, such as the tab bar.
std::string RectJson(const FMX::TRectF& R) {
    return "[" + Coordinate(R.Left) + "," + Coordinate(R.Top) + "," + Coordinate(R.Right) + "," +
           Coordinate(R.Bottom) + "]";
}

// A control that shows, with all its parents; null otherwise.
const FMX::TControl* Shown(const FMX::TControl* Control) {
    // A null Control gives null at once. A hidden ancestor also gives null, even when the
    // control's own Visible is true.
    for (const FMX::TControl* c = Control; c; c = c->Parent())
        if (!c->Visible()) return nullptr;
    return Control;
}

// Tab stays empty for NewTabButtonClick, whose handler gets no tab, and both outputs then leave
// the tab out.
struct TEventRecord {
    std::string Event;
    std::optional<Sys::string> Tab;
};

// Records what the control tells and asks, and lets it go on.
void RecordEvents(Zarvel::TTabControl& Tabs, std::vector<TEventRecord>& Events) {
    // Events is captured by reference, so the vector must outlive the control; that is why Tabs
    // declares it before the form. The bool parameters are left as they come.
    Tabs.SetOnNewTabButtonClick([&](Zarvel::TTabControl&, Sys::TComponentClass&, bool&) {
        Events.push_back({"NewTabButtonClick", std::nullopt});
    });
    Tabs.SetOnNewTab([&](Zarvel::TTabControl&, FMX::TTabItem& Tab) {
        // The caption is copied when the event fires, so a tab removed later still shows under its
        // own caption.
        Events.push_back({"NewTab", Tab.Text()});
    });
    Tabs.SetOnCloseTabButtonClick([&](Zarvel::TTabControl&, Zarvel::TTabItem& Tab, bool&) {
        Events.push_back({"CloseTabButtonClick", Tab.Text()});
    });
    Tabs.SetOnRemoveTabItem([&](Zarvel::TTabControl&, FMX::TTabItem& Tab) {
        Events.push_back({"RemoveTabItem", Tab.Text()});
    });
}

// Reads the control's state after the whole script has run and writes the same boxes either as
// JSON or as plain lines. The new-tab button and the scroll buttons count only while Shown finds
// them, so hidden ones print as null or none.
void Print(Zarvel::TTabControl& Tabs, const std::vector<TEventRecord>& Events, bool Json) {
    // Looked up among the control's style parts by name. A button that is missing or hidden leaves
    // this null.
    const FMX::TControl* newTab = Shown(Tabs.FindStyleResource("NewTabButton"));
    std::vector<const FMX::TControl*> scroll;
    for (const FMX::TControl* button : Tabs.TabBarButtons())
        if (Shown(button)) scroll.push_back(button);
    // Each tab's close button is looked up in that tab's own style parts.
    const auto closeButton = [&](const FMX::TTabItem& Tab) {
        return Shown(Tab.FindStyleResource("CloseButton"));
    };
    if (Json) {
        std::cout << "{\"bar\":" << RectJson(Tabs.TabBarRect()) << ",\"tabs\":[";
        for (int32_t i = 0; i < Tabs.GetTabCount(); ++i) {
            const FMX::TTabItem& tab = *Tabs.GetTabItem(i);
            const FMX::TControl* close = closeButton(tab);
            std::cout << (i ? "," : "") << "{\"text\":" << JsonString(tab.Text())
                      << ",\"rect\":" << RectJson(tab, Tabs)
                      << ",\"closeButton\":" << (close ? RectJson(*close, Tabs) : "null") << "}";
        }
        // TabIndex is written as it is; the help gives −1 for no tab.
        std::cout << "],\"active\":" << Tabs.TabIndex()
                  << ",\"newTabButton\":" << (newTab ? RectJson(*newTab, Tabs) : "null")
                  << ",\"scrollButtons\":[";
        for (size_t i = 0; i < scroll.size(); ++i) std::cout << (i ? "," : "") << RectJson(*scroll[i], Tabs);
        std::cout << "],\"events\":[";
        for (size_t i = 0; i < Events.size(); ++i)
            std::cout << (i ? "," : "") << "{\"event\":\"" << Events[i].Event << "\""
                      << (Events[i].Tab ? ",\"tab\":" + JsonString(*Events[i].Tab) : "") << "}";
        std::cout << "]}\n";
        return;
    }
    std::cout << "bar: " << RectJson(Tabs.TabBarRect()) << "\n";
    for (int32_t i = 0; i < Tabs.GetTabCount(); ++i) {
        const FMX::TTabItem& tab = *Tabs.GetTabItem(i);
        const FMX::TControl* close = closeButton(tab);
        // A tab is marked active by comparing its index with TabIndex, so no line is marked when
        // TabIndex matches none.
        std::cout << "tab " << i << " \"" << Utf8(tab.Text()) << "\": " << RectJson(tab, Tabs)
                  << ", close button " << (close ? RectJson(*close, Tabs) : "none")
                  << (i == Tabs.TabIndex() ? ", active" : "") << "\n";
    }
    std::cout << "new-tab button: " << (newTab ? RectJson(*newTab, Tabs) : "none") << "\n"
              << "scroll buttons:";
    for (const FMX::TControl* button : scroll) std::cout << " " << RectJson(*button, Tabs);
    std::cout << (scroll.empty() ? " none\n" : "\n");
    for (const TEventRecord& e : Events)
        std::cout << "event: " << e.Event << (e.Tab ? " " + Utf8(*e.Tab) : "") << "\n";
}

} // namespace

// Builds the form, replays the clicks and then the keys, paints, saves and prints, in that order.
int Tabs(const std::vector<std::string>& Args) {
    const std::vector<std::string> arguments = WithShortOutputOption(Args);
    const TArguments args(arguments,
                          {{"tabs", true},
                           {"rtl-form"},
                           {"width", true},
                           {"show-buttons"},
                           {"min-tab", true},
                           {"keys", true},
                           {"click", true},
                           {"json"},
                           {"o", true}},
                          0);
    if (args.Has("help")) {
        std::cout << Help;
        return 0;
    }
    if (!args.Has("tabs")) throw TUsageError("--tabs is required");
    // Width is taken within 50 and 4000, with 400 as the default.
    const float width = float(Number(args, "width", "400", 50, 4000));
    // Read as a double and refused unless whole, so 2.5 fails. The whole value then goes to
    // SetMinTab.
    const double minTab = Number(args, "min-tab", "0", -1000, 1000);
    if (minTab != std::floor(minTab)) throw TUsageError("--min-tab takes a whole number");
    std::vector<TKeyStep> script;
    // All --click steps run before the --keys steps, whatever their order on the command line.
    for (const std::string& point : args.Values("click")) script.push_back(ClickStep(point));
    const std::vector<TKeyStep> keys = ParseKeyScript(args.Value("keys", ""));
    script.insert(script.end(), keys.begin(), keys.end());

    // Before the form: the control's handlers write to it until the control goes.
    std::vector<TEventRecord> events;
    FMX::TCommonCustomForm form;
    form.BiDiMode = args.Has("rtl-form") ? FMX::TBiDiMode::bdRightToLeft : FMX::TBiDiMode::bdLeftToRight;
    // The form is the control plus Margin on each side. Example: width 400 gives a form of 416 by
    // 136.
    form.SetSize(width + 2 * Margin, ControlHeight + 2 * Margin);
    auto* tabs = form.AddObject(std::make_unique<Zarvel::TTabControl>());
    tabs->SetBounds({Margin, Margin, Margin + width, Margin + ControlHeight});
    // The tabs are added before RecordEvents sets the handlers, so adding them records no events.
    for (const Sys::string& caption : Captions(args.Value("tabs", "")))
        tabs->Add(Zarvel::TTabItem::ComponentClass())->SetText(caption);
    tabs->SetMinTab(int32_t(minTab));
    // The new-tab button is switched on only when asked for; otherwise the control's own setting
    // stands.
    if (args.Has("show-buttons")) tabs->SetShowButtons(true);
    RecordEvents(*tabs, events);
    // The control is focused so that key steps such as Ctrl+Tab reach it.
    tabs->SetFocus();

    ReplayKeyScript(form, script, {Margin, Margin}, 13);
    // The form is painted after the script, so the picture shows the final state. It is painted
    // whether or not -o is given.
    FMX::TBitmap picture(int(form.Width()), int(form.Height()));
    form.PaintTo(picture);
    if (args.Has("o")) SavePicture(picture, args.Value("o", ""));
    Print(*tabs, events, args.Has("json"));
    return 0;
}

} // namespace ZarvelTool
