// A right-to-left edit in a real window with an input method's composition in it, as the window
// test of the edit looks at it: the program opens the window on the display it is given, types a
// text, hands the window a composition as SDL reports one, waits until the edit holds it and writes
// what the window shows to the first PNG file; then the input method commits the composition, and
// when the edit holds the text the window shows goes to the second.
#include "Arguments.h"

#include "FMX.Edit.h"
#include "FMX.Forms.h"
#include "FMX.Platform.Linux.h"
#include "FMX.Platform.h"
#include "FMX.Text.h"
#include "System.Character.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: window_probe COMPOSING.png COMMITTED.png\n";
        return 2;
    }
    const auto windows = FMX::TPlatformServices::CurrentService<FMX::IFMXWindowService>();
    if (!windows) {
        std::cerr << "window_probe: no display\n";
        return 1;
    }
    FMX::TCommonCustomForm form;
    form.SetSize(320, 60);
    form.Fill = 0xFFFFFFFF;
    auto* edit = form.AddObject(std::make_unique<FMX::TEdit>());
    edit->SetBounds({10, 10, 310, 46});
    edit->Model().TextSettings().Font().SetFamily(u"DejaVu Sans");
    edit->Model().TextSettings().Font().SetSize(18);
    edit->Model().TextSettings().SetHorzAlign(FMX::TTextAlign::Trailing);
    edit->SetText(Sys::Utf8ToString("سلام "));
    edit->SetFocus();
    // The caret after the text, nothing selected: what is typed goes on after it.
    edit->Model().SetSelStart(5);
    edit->Model().SetSelLength(0);
    if (!form.CreateHandle()) {
        std::cerr << "window_probe: no window\n";
        return 1;
    }
    windows->SetWindowCaption(form, u"Zarvel window probe");
    windows->ShowWindow(form);

    // What SDL reports while an input method composes: the text, its selected clause the whole of it.
    const char* composing = "دنیا";
    const FMX::TWindowID window = FMX::FormToWindowID(form);
    SDL_Event event{};
    event.type = SDL_TEXTEDITING;
    event.edit.windowID = window;
    std::strncpy(event.edit.text, composing, sizeof event.edit.text - 1);
    event.edit.start = 0;
    event.edit.length = int32_t(Sys::Utf8ToString(composing).size());
    SDL_PushEvent(&event);
    auto* input = dynamic_cast<FMX::ITextInput*>(edit->Presentation());
    FMX::TTextService& service = *input->GetTextService();
    // Waits until Done holds, handling the window's messages; false after half a minute.
    const auto until = [](auto Done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!Done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            FMX::Application.ProcessMessages();
        }
        return true;
    };
    const auto shoot = [&](const char* Path) {
        windows->InvalidateImmediately(form);
        const auto* handle = FMX::WindowHandleToPlatform(reinterpret_cast<FMX::TWindowHandle*>(form.Handle));
        ZarvelTool::SavePicture(handle->Picture(), Path);
    };
    if (!until([&] { return service.HasMarkedText(); })) {
        std::cerr << "window_probe: the composition did not reach the edit\n";
        return 1;
    }
    shoot(argv[1]);

    // The commit: the composition ends, and its text arrives as typed text.
    event.edit.text[0] = 0;
    SDL_PushEvent(&event);
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    typed.text.windowID = window;
    std::strncpy(typed.text.text, composing, sizeof typed.text.text - 1);
    SDL_PushEvent(&typed);
    if (!until([&] { return !service.HasMarkedText() && edit->Text() == Sys::Utf8ToString("سلام دنیا"); })) {
        std::cerr << "window_probe: the committed text did not reach the edit\n";
        return 1;
    }
    shoot(argv[2]);
    return 0;
}
