// This platform's windows without a display: nothing is registered and forms stay headless; SDL's
// keys and modifiers as the framework's; what a window's own procedure does with keys, typed text,
// the input method's composition, the pointer, resizing and a close request.
#include "FMX.Platform.Linux.h"

#include "FMX.Clipboard.h"
#include "FMX.Edit.h"
#include "FMX.Text.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace FMX;
using namespace ZarvelTest;

namespace {

constexpr TShiftStateItem Shift = TShiftStateItem::ssShift, Alt = TShiftStateItem::ssAlt,
                          Ctrl = TShiftStateItem::ssCtrl, Command = TShiftStateItem::ssCommand;

// A form that also writes down the pointer's presses.
class TPointerForm : public TKeyForm {
public:
    std::vector<TShiftState> Presses;
    void MouseDown(TMouseButton Button, TShiftState State, float X, float Y) override {
        Presses.push_back(State);
        TKeyForm::MouseDown(Button, State, X, Y);
    }
};

class PlatformLinux : public TSDLEventsTest {};

} // namespace

TEST(PlatformLinuxHeadless, NoWindowServicesWithoutADisplay) {
    EXPECT_EQ(TPlatformServices::CurrentService<IFMXWindowService>(), nullptr);
    EXPECT_EQ(TPlatformServices::CurrentService<IFMXApplicationService>(), nullptr);
    // The clipboard is the process's own, and a form gets no window; the loop has nothing to run.
    EXPECT_NE(dynamic_cast<TInProcessClipboardService*>(
                  TPlatformServices::CurrentService<IFMXClipboardService>().get()),
              nullptr);
    TCommonCustomForm form;
    EXPECT_FALSE(form.CreateHandle());
    EXPECT_EQ(form.Handle, 0u);
    Application.Run();
    EXPECT_FALSE(Application.HandleMessage());
}

TEST(PlatformLinuxKeys, SDLKeysAsTheFrameworksCodes) {
    const struct {
        int32_t KeyCode;
        SDL_Scancode ScanCode;
        uint16_t Expected;
    } cases[] = {
        {'a', SDL_SCANCODE_A, 'A'},
        {'q', SDL_SCANCODE_A, 'Q'},    // a French layout's A key types q
        {0x0634, SDL_SCANCODE_A, 'A'}, // a Persian layout: by position
        {'1', SDL_SCANCODE_1, '1'},
        {'0', SDL_SCANCODE_0, '0'},
        {SDLK_F1, SDL_SCANCODE_F1, vk::F1},
        {SDLK_F13, SDL_SCANCODE_F13, vk::F1 + 12},
        {SDLK_KP_7, SDL_SCANCODE_KP_7, vk::Numpad0 + 7},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, vk::Return},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, vk::Back},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, vk::Left},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, vk::Next},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, vk::Shift},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, vk::Control},
        {SDLK_RALT, SDL_SCANCODE_RALT, vk::Menu},
        {'.', SDL_SCANCODE_PERIOD, vk::Period},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyCodeToVirtualKey(c.KeyCode, c.ScanCode), c.Expected) << std::hex << c.KeyCode;

    const struct {
        uint16_t Modifiers;
        TShiftState Expected;
    } modifiers[] = {
        {KMOD_NONE, {}},
        {KMOD_RSHIFT | KMOD_CAPS | KMOD_NUM, {Shift}},
        {KMOD_LCTRL | KMOD_RALT, {Ctrl, Alt}},
        {KMOD_MODE, {Ctrl, Alt}},
        {KMOD_LGUI, {Command}},
    };
    for (const auto& m : modifiers)
        EXPECT_EQ(KeyModifiersToShiftState(m.Modifiers), m.Expected) << m.Modifiers;
}

TEST_F(PlatformLinux, TheDefaultProcedureDeliversKeysTextAndPointer) {
    TPointerForm form;
    form.SetSize(100, 50);
    const TLinuxWindowHandle window(form, 7);
    EXPECT_EQ(FindWindow(7), &form);
    EXPECT_EQ(FormToWindowID(form), 7u);
    EXPECT_EQ(WindowHandleToPlatform(reinterpret_cast<TWindowHandle*>(form.Handle)), &window);

    // Its key code alone, and typed text apart from it: one unit a call.
    DispatchEvent(KeyDownEvent(7, 'a', SDL_SCANCODE_A, KMOD_LCTRL));
    DispatchEvent(TextEvent(7, "a\xF0\x9F\x98\x80"));
    DispatchEvent(TextEvent(8, "lost")); // no such window
    EXPECT_EQ(form.Keys,
              (std::vector<TKeyDown>{{'A', 0, {Ctrl}}, {0, u'a', {}}, {0, 0xD83D, {}}, {0, 0xDE00, {}}}));

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button = {SDL_MOUSEBUTTONDOWN, 0, 7, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 2, 0, 10, 10};
    DispatchEvent(press);
    ASSERT_EQ(form.Presses.size(), 1u);
    EXPECT_TRUE(form.Presses[0].Contains(TShiftStateItem::ssLeft));
    EXPECT_TRUE(form.Presses[0].Contains(TShiftStateItem::ssDouble));

    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window = {SDL_WINDOWEVENT, 0, 7, SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0, 0, 320, 200};
    DispatchEvent(resized);
    EXPECT_EQ(form.Size(), (TSizeF{320, 200}));
    SDL_Event close = resized;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    DispatchEvent(close);
    EXPECT_TRUE(window.Closed);
}

TEST_F(PlatformLinux, TheCompositionReachesTheFocusedEditsTextService) {
    TCommonCustomForm form;
    form.SetSize(300, 40);
    auto* edit = form.AddObject(std::make_unique<TEdit>());
    edit->SetBounds({0, 0, 300, 30});
    edit->SetText(u"ab");
    edit->SetFocus();
    edit->Model().SetCaretPosition(2);
    const TLinuxWindowHandle window(form, 9);
    auto* input = dynamic_cast<ITextInput*>(edit->Presentation());
    ASSERT_NE(input, nullptr);
    TTextService& service = *input->GetTextService();

    // Three code points, the middle one (a surrogate pair) the selected clause, the cursor before it.
    SDL_Event edit_{};
    edit_.type = SDL_TEXTEDITING;
    edit_.edit.windowID = 9;
    std::strcpy(edit_.edit.text, "x\xF0\x9F\x98\x80y");
    edit_.edit.start = 1;
    edit_.edit.length = 1;
    DispatchEvent(edit_);
    EXPECT_TRUE(service.IsInputting());
    EXPECT_EQ(service.MarkedText(), u"x\U0001F600y");
    EXPECT_EQ(service.GetMarketTextAttributes(),
              (std::vector<TMarkedTextAttribute>{
                  TMarkedTextAttribute::Input, TMarkedTextAttribute::TargetConverted,
                  TMarkedTextAttribute::TargetConverted, TMarkedTextAttribute::Input}));
    EXPECT_EQ(service.TargetClausePosition().X, 2 + 1);
    EXPECT_EQ(service.CombinedText(), u"abx\U0001F600y");

    // An empty composition ends it; the text is as it was, for the commit comes as typed text.
    edit_.edit.text[0] = 0;
    DispatchEvent(edit_);
    EXPECT_FALSE(service.IsInputting());
    EXPECT_EQ(service.CombinedText(), u"ab");
    EXPECT_EQ(edit->Text(), u"ab");
}
