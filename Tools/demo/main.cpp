// zarvel-demo: the library's controls on the pages of its right-to-left tab control in a real window —
// edits, a memo and a tree — typed into with the keyboard and the input method, with the system
// clipboard.
#include "Arguments.h"
#include "DemoForm.h"

#include "FMX.Platform.Linux.h"
#include "FMX.Platform.h"
#include "FMX.SpellChecker.h"
#include "RTLSystem.GlobalSettings.h"
#include "System.Character.h"
#include "System.DateUtils.h"
#include "System.SysUtils.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

namespace {

constexpr const char* Help = R"(usage: zarvel-demo [--document FILE] [--save FILE] [--state FILE]
                   [--screenshot FILE.png] [--visual-arrows]

Opens a window with today's date in the Jalali calendar over a right-to-left tab control whose pages
hold a right-to-left edit (focused) and a left-to-right edit, a right-to-left memo holding a mixed
Persian and English document, a tree of Persian items and a Jalali date edit over a month view (Alt+Down
drops the edit's view down), all laid out and drawn by the library. Click
a tab (or press Ctrl+Tab once the tabs have the focus) to show its page, close a tab with its close
button, add an empty page with the + button. Type, select with Shift and the arrows or the mouse, copy
and paste with Ctrl+C and Ctrl+V (the system clipboard), undo in the memo with Ctrl+Z, switch an edit's
direction with Ctrl+Shift, save the memo with Ctrl+S, find in it with Ctrl+F (F3 and Shift+F3 for the
next and previous match, Escape to close the find bar). Closing the window ends the program.
  --document FILE       the memo's document (UTF-8; default: the one shipped with the demo)
  --save FILE           where Ctrl+S writes the memo, as UTF-8 lines (default: zarvel-demo.txt)
  --state FILE          keeps what the controls hold in FILE as JSON, written whole each time
                        it changes and on exit:
                        {"rtl":{"text":T,"rightToLeft":B},"ltr":{"text":T,"rightToLeft":B},
                         "memo":{"lines":[L,...],"rightToLeft":B},"focus":"rtl"|"ltr"|"memo"|"tabs"|"",
                         "page":P,"tabs":[{"text":T,"rect":[l,t,r,b],"close":[l,t,r,b]},...],
                         "newTab":[l,t,r,b],...,
                         "memoFind":{"caret":{"line":L,"pos":P},"query":Q},
                         "dateEdit":{"text":T,"valid":B,"date":D,"droppedDown":B,"rect":[l,t,r,b]},
                         "calendar":{"date":D,"month":"YYYY-MM","rect":[l,t,r,b]}}
                        with null for the controls of a closed page; P is the active tab's caption,
                        Q the memo's find query (null while its find bar is closed),
                        the rectangles (in the window, null when hidden) where the tab headers, their
                        close buttons and the new-tab button stand; D a Jalali date YYYY-MM-DD
  --screenshot FILE.png on exit, writes what the window shows
  --visual-arrows       Left and Right move the caret to the next place on screen in the edits and
                        the memo (the editor option VisualArrows)
Needs a display (DISPLAY); without one it says so and exits with status 1.
)";

std::string ReadFile(const std::string& Name) {
    std::ifstream in(Name, std::ios::binary);
    if (!in) throw ZarvelTool::TInputError("cannot read " + Name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& Name, const std::string& Content) {
    std::ofstream out(Name, std::ios::binary);
    out << Content;
    if (!out.flush()) throw ZarvelTool::TInputError("cannot write " + Name);
}

// Written beside Name and renamed over it: a reader sees the old state or the new one, never a part.
void ReplaceFile(const std::string& Name, const std::string& Content) {
    const std::string temporary = Name + ".new";
    WriteFile(temporary, Content);
    if (std::rename(temporary.c_str(), Name.c_str()) != 0)
        throw ZarvelTool::TInputError("cannot write " + Name);
}

// The message loop; with a state file, the file follows the controls, so that a program driving the
// window can wait for what it sent to arrive instead of guessing how long it takes.
void RunLoop(const ZarvelDemo::TDemoForm& Demo, const std::string& StateFile) {
    if (StateFile.empty()) return FMX::Application.Run();
    std::string written;
    while (!FMX::Application.Terminated) {
        FMX::Application.HandleMessage();
        // The state is what the next paint shows: what the paint makes ready (a new tab's close button)
        // is made ready now, as the paint waits until no message does.
        Demo.Form->PrepareForPaint();
        const std::string state = ZarvelDemo::StateJson(Demo) + "\n";
        if (state == written) continue;
        ReplaceFile(StateFile, state);
        written = state;
    }
}

int Run(const std::vector<std::string>& Args) {
    const ZarvelTool::TArguments args(
        Args, {{"document", true}, {"save", true}, {"state", true}, {"screenshot", true}, {"visual-arrows"}},
        0);
    if (args.Has("help")) {
        std::cout << Help;
        return 0;
    }
    Zarvel::TRTLGlobalSettings::EditorOptions.VisualArrows = args.Has("visual-arrows");
    const std::string document = ReadFile(args.Value("document", ZARVEL_DEMO_DOCUMENT));
    const std::unique_ptr<ZarvelDemo::TDemoForm> demo =
        ZarvelDemo::CreateDemoForm(Sys::Today(), Sys::Utf8ToString(document));
    ZarvelDemo::TDemoWindow& form = *demo->Form;
    const std::string save = args.Value("save", "zarvel-demo.txt");
    form.OnSave = [&] {
        if (!demo->Memo) {
            std::cerr << "zarvel-demo: the memo's page is closed; there is nothing to save\n";
            return;
        }
        WriteFile(save, ZarvelTool::Utf8(demo->Memo->Text()) + "\n");
        std::cerr << "zarvel-demo: the memo is saved to " << save << "\n";
    };
    const auto windows = FMX::TPlatformServices::CurrentService<FMX::IFMXWindowService>();
    if (!windows || !form.CreateHandle()) {
        std::cerr << "zarvel-demo: no display to open a window on\n";
        return 1;
    }
    // The spelling dictionaries load at their language's first word; loaded now, typing never stalls.
    if (const auto spelling = FMX::TPlatformServices::CurrentService<FMX::IFMXSpellCheckerService>()) {
        spelling->CheckSpelling(u"سلام");
        spelling->CheckSpelling(u"hello");
    }
    windows->SetWindowCaption(form, u"Zarvel demo");
    windows->ShowWindow(form);
    const std::string state = args.Value("state", "");
    RunLoop(*demo, state);
    if (!state.empty()) ReplaceFile(state, ZarvelDemo::StateJson(*demo) + "\n");
    if (args.Has("screenshot")) {
        windows->InvalidateImmediately(form);
        const auto* window = FMX::WindowHandleToPlatform(reinterpret_cast<FMX::TWindowHandle*>(form.Handle));
        ZarvelTool::SavePicture(window->Picture(), args.Value("screenshot", ""));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const ZarvelTool::TUsageError& e) {
        std::cerr << "zarvel-demo: " << e.what() << " (see zarvel-demo --help)\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "zarvel-demo: " << e.what() << "\n";
        return 1;
    }
}
