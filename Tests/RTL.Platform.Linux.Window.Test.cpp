// The library's window and application services, driven with SDL events made by hand (no display):
// the combining rule's table, one key-down per typed key through the loop and through the window
// procedure alone, AltGr, text without a key-down, a second text event dropped, events of forms it does
// not know passed on, the handle consistency check, Terminate ending the loop, start-up, and every
// other operation reaching the replaced services.
#include "RTL.Platform.Linux.h"

#include "FMX.Platform.Linux.h"
#include "TestSupport.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Zarvel;
using namespace ZarvelTest;
using FMX::TShiftState;
using FMX::TShiftStateItem;

namespace {

// Short names for the shift-state items, so each row of the combining rule's table below fits on
// one line.
constexpr TShiftStateItem Shift = TShiftStateItem::ssShift, Alt = TShiftStateItem::ssAlt,
                          Ctrl = TShiftStateItem::ssCtrl, Command = TShiftStateItem::ssCommand;

// What the windows' procedure before the library's received.
std::vector<SDL_Event>& Previous() {
    // A function-local static: one record shared by every window the fake makes and by every test
    // in the run, so the fixture's SetUp clears it before each test.
    static std::vector<SDL_Event> events;
    return events;
}

// A plain function, so it can be set as a window's procedure; it keeps a copy of each event the
// library passes on, in arrival order.
void RecordPrevious(const SDL_Event& Event) {
    Previous().push_back(Event);
}

// The replaced services: windows bound to forms without SDL (ids from 100 on, their procedure the
// recorder), and the name of every operation called, with canned results.
class TFakeServices : public FMX::IFMXWindowService, public FMX::IFMXApplicationService {
public:
    // Names in call order; the tests clear this before one operation and compare the whole list,
    // so an operation forwarded twice, or to the wrong operation, fails.
    std::vector<std::string> Calls;
    // Owns the handles. The pointers CreateWindow returns stay valid while the fake lives, because
    // growing the vector moves the unique_ptrs and not the handles.
    std::vector<std::unique_ptr<FMX::TLinuxWindowHandle>> Windows;
    // Each fixture makes a new fake, so its first window gets 100 and a second CreateWindow for
    // the same form gets 101.
    FMX::TWindowID NextID = 100;

    FMX::TCommonCustomForm* FindForm(const FMX::TWindowHandle*) override { return Note("FindForm", nullptr); }
    // Binds the form to a new handle and makes the recorder its procedure; whatever the library's
    // procedure does not take ends up in Previous().
    FMX::TWindowHandle* CreateWindow(FMX::TCommonCustomForm& Form) override {
        Calls.push_back("CreateWindow");
        Windows.push_back(std::make_unique<FMX::TLinuxWindowHandle>(Form, NextID++));
        Windows.back()->SetProcedure(RecordPrevious);
        return Windows.back().get();
    }
    void DestroyWindow(FMX::TCommonCustomForm&) override { Note("DestroyWindow"); }
    void ReleaseWindow(FMX::TCommonCustomForm&) override { Note("ReleaseWindow"); }
    void SetWindowState(FMX::TCommonCustomForm&, FMX::TWindowState) override { Note("SetWindowState"); }
    void ShowWindow(FMX::TCommonCustomForm&) override { Note("ShowWindow"); }
    void HideWindow(FMX::TCommonCustomForm&) override { Note("HideWindow"); }
    // The canned results are values a default-constructed result would not have, so a test can
    // tell that the fake's answer came back through the library.
    FMX::TModalResult ShowWindowModal(FMX::TCommonCustomForm&) override { return Note("ShowWindowModal", 7); }
    void InvalidateWindowRect(FMX::TCommonCustomForm&, const FMX::TRectF&) override {
        Note("InvalidateWindowRect");
    }
    void InvalidateImmediately(FMX::TCommonCustomForm&) override { Note("InvalidateImmediately"); }
    void SetWindowRect(FMX::TCommonCustomForm&, const FMX::TRectF&) override { Note("SetWindowRect"); }
    FMX::TRectF GetWindowRect(const FMX::TCommonCustomForm&) override {
        return Note("GetWindowRect", FMX::TRectF{1, 2, 3, 4});
    }
    FMX::TSizeF GetClientSize(const FMX::TCommonCustomForm&) override {
        return Note("GetClientSize", FMX::TSizeF{5, 6});
    }
    void SetClientSize(FMX::TCommonCustomForm&, const FMX::TSizeF&) override { Note("SetClientSize"); }
    void SetWindowCaption(FMX::TCommonCustomForm&, const Sys::string&) override { Note("SetWindowCaption"); }
    void SetCapture(FMX::TCommonCustomForm&) override { Note("SetCapture"); }
    void ReleaseCapture(FMX::TCommonCustomForm&) override { Note("ReleaseCapture"); }
    // Adds (10, 20) and ScreenToClient subtracts it, so (1, 1) maps to (11, 21) and back, which
    // shows the point is passed through in both directions.
    FMX::TPointF ClientToScreen(const FMX::TCommonCustomForm&, const FMX::TPointF& P) override {
        return Note("ClientToScreen", P + FMX::TPointF{10, 20});
    }
    FMX::TPointF ScreenToClient(const FMX::TCommonCustomForm&, const FMX::TPointF& P) override {
        return Note("ScreenToClient", P - FMX::TPointF{10, 20});
    }
    void BringToFront(FMX::TCommonCustomForm&) override { Note("BringToFront"); }
    void SendToBack(FMX::TCommonCustomForm&) override { Note("SendToBack"); }
    void Activate(FMX::TCommonCustomForm&) override { Note("Activate"); }
    float GetWindowScale(const FMX::TCommonCustomForm&) override { return Note("GetWindowScale", 2.f); }
    bool CanShowModal() override { return Note("CanShowModal", true); }

    void Run() override { Note("Run"); }
    // Returns false, so if this override were reached from the fixture's Loop it would stop at
    // once; the loop tests depend on the library handling this call itself.
    bool HandleMessage() override { return Note("HandleMessage", false); }
    void WaitMessage() override { Note("WaitMessage"); }
    Sys::string GetDefaultTitle() override { return Note("GetDefaultTitle", Sys::string(u"default")); }
    Sys::string GetTitle() override { return Note("GetTitle", Sys::string(u"title")); }
    void SetTitle(const Sys::string&) override { Note("SetTitle"); }
    Sys::string GetVersionString() override { return Note("GetVersionString", Sys::string(u"1.2")); }
    void Terminate() override { Note("Terminate"); }
    bool Terminating() override { return Note("Terminating", true); }
    bool Running() override { return Note("Running", true); }

private:
    void Note(const char* Name) { Calls.push_back(Name); }
    // Records the name and returns the result unchanged, so each override above stays one
    // expression.
    template <typename T> T Note(const char* Name, T Result) {
        Calls.push_back(Name);
        return Result;
    }
};

// Each test starts with an empty record, Terminated cleared, and a window for Form made through
// the library's service. The fake gives that window its id and the recorder as its procedure.
class RTLPlatformLinuxWindow : public TSDLEventsTest {
protected:
    void SetUp() override {
        TSDLEventsTest::SetUp();
        Previous().clear();
        // Application is global, and the Terminate test sets this flag, so it must not carry over
        // into another test.
        FMX::Application.Terminated = false;
        Service.CreateWindow(Form);
    }
    void TearDown() override {
        // Cleared again so that a test which ended the loop leaves nothing behind for suites that
        // run later.
        FMX::Application.Terminated = false;
        TSDLEventsTest::TearDown();
    }
    // Read from the form on each call, so after a second CreateWindow it names the newer window.
    FMX::TWindowID Window() const { return FMX::FormToWindowID(Form); }
    // Runs the loop until the queue is empty.
    void Loop() {
        // HandleMessage returns true while it handled something. The cap of 100 turns makes a loop
        // that never reports empty fail instead of hanging, and ASSERT_LT leaves only Loop.
        for (int turns = 0; Service.HandleMessage(); ++turns) ASSERT_LT(turns, 100);
    }

    // Declared before the services, whose windows are bound to them and go first.
    TKeyForm Form;
    TKeyForm OtherForm;
    // Declared before Service so it exists when Service is constructed; the one object is given as
    // both the window service and the application service.
    std::shared_ptr<TFakeServices> Replaced = std::make_shared<TFakeServices>();
    TRTLLinuxFMXWindowService Service{Replaced, Replaced};
};

} // namespace

// CombineKey rewrites key, character and shift state in place. For example, AltGr (Alt+Ctrl) on
// '@' gives key 0 with the character kept and both modifiers dropped, but Shift survives. Ctrl
// with control character 1 clears the character and keeps key 'A'. A key with no character keeps
// Alt+Ctrl, and a character with no key keeps Alt.
TEST(RTLPlatformLinuxCombineKey, EveryRowOfTheRule) {
    const struct {
        const char* What;
        TKeyDown In, Out;
    } cases[] = {
        {"a letter", {'A', u'a', {}}, {0, u'a', {}}},
        {"a letter with Shift", {'A', u'A', {Shift}}, {0, u'A', {Shift}}},
        {"AltGr on a character", {'Q', u'@', {Alt, Ctrl}}, {0, u'@', {}}},
        {"AltGr with Shift", {'Q', u'Ä', {Alt, Ctrl, Shift}}, {0, u'Ä', {Shift}}},
        {"Ctrl and a letter's control character", {'A', 1, {Ctrl}}, {'A', 0, {Ctrl}}},
        {"Ctrl and a printable letter", {'A', u'a', {Ctrl}}, {'A', 0, {Ctrl}}},
        {"Alt and a letter", {'A', u'a', {Alt}}, {'A', 0, {Alt}}},
        {"Command and a letter", {'A', u'a', {Command}}, {'A', 0, {Command}}},
        {"Return", {FMX::vk::Return, 13, {}}, {FMX::vk::Return, 0, {}}},
        {"Backspace", {FMX::vk::Back, 8, {}}, {FMX::vk::Back, 0, {}}},
        {"Tab", {FMX::vk::Tab, 9, {}}, {FMX::vk::Tab, 0, {}}},
        {"Escape", {FMX::vk::Escape, 27, {}}, {FMX::vk::Escape, 0, {}}},
        {"an arrow", {FMX::vk::Left, 0, {}}, {FMX::vk::Left, 0, {}}},
        {"Ctrl+Alt on a key without a character",
         {FMX::vk::Left, 0, {Alt, Ctrl}},
         {FMX::vk::Left, 0, {Alt, Ctrl}}},
        {"a character with no key and Alt held", {0, u'a', {Alt}}, {0, u'a', {Alt}}},
    };
    for (const auto& c : cases) {
        // The input is copied because CombineKey changes its arguments; streaming What names the
        // failing row.
        TKeyDown k = c.In;
        TRTLLinuxFMXWindowService::CombineKey(k.Key, k.KeyChar, k.Shift);
        EXPECT_EQ(k, c.Out) << c.What;
    }
}

// Each case pushes raw events, runs the loop and compares the calls Form received. A key-down and
// the text event right behind it become one call: a typed letter arrives as character only, and a
// shortcut or named key arrives as key only. A right Alt that typed something other than the key's
// own letter counts as AltGr. In the dropped-text case, "a" joins its key-down, "b" is dropped,
// and "c" arrives alone. In the other-window case, the Left key arrives alone, the text for window
// +50 reaches no form, and "y" arrives as text.
TEST_F(RTLPlatformLinuxWindow, OneKeyDownPerKeyThroughTheLoop) {
    const struct {
        const char* What;
        std::vector<SDL_Event> Events;
        std::vector<TKeyDown> Delivered;
    } cases[] = {
        {"typed letters",
         {KeyDownEvent(Window(), 'a', SDL_SCANCODE_A), TextEvent(Window(), "a"),
          KeyDownEvent(Window(), 'b', SDL_SCANCODE_B, KMOD_LSHIFT), TextEvent(Window(), "B")},
         {{0, u'a', {}}, {0, u'B', {Shift}}}},
        {"a shortcut: SDL types nothing for Ctrl+C",
         {KeyDownEvent(Window(), 'c', SDL_SCANCODE_C, KMOD_LCTRL)},
         {{'C', 0, {Ctrl}}}},
        {"Alt and a letter that typed it",
         {KeyDownEvent(Window(), 'f', SDL_SCANCODE_F, KMOD_LALT), TextEvent(Window(), "f")},
         {{'F', 0, {Alt}}}},
        {"Return", {KeyDownEvent(Window(), SDLK_RETURN, SDL_SCANCODE_RETURN)}, {{FMX::vk::Return, 0, {}}}},
        {"AltGr as SDL's mode key",
         {KeyDownEvent(Window(), 'q', SDL_SCANCODE_Q, KMOD_MODE), TextEvent(Window(), "@")},
         {{0, u'@', {}}}},
        {"AltGr as X reports it, the right Alt",
         {KeyDownEvent(Window(), 'q', SDL_SCANCODE_Q, KMOD_RALT), TextEvent(Window(), "@")},
         {{0, u'@', {}}}},
        {"a right Alt that typed the key's own letter is Alt",
         {KeyDownEvent(Window(), 'a', SDL_SCANCODE_A, KMOD_RALT), TextEvent(Window(), "a")},
         {{'A', 0, {Alt}}}},
        {"Ctrl+Alt on an arrow",
         {KeyDownEvent(Window(), SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL | KMOD_LALT)},
         {{FMX::vk::Left, 0, {Alt, Ctrl}}}},
        {"a key typing a character outside the BMP: both surrogates, in order",
         {KeyDownEvent(Window(), 'e', SDL_SCANCODE_E), TextEvent(Window(), "\xF0\x9F\x98\x80")},
         {{0, 0xD83D, {}}, {0, 0xDE00, {}}}},
        {"Persian typed with no key-down, one call per unit",
         {TextEvent(Window(), "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85")},
         {{0, u'س', {}}, {0, u'ل', {}}, {0, u'ا', {}}, {0, u'م', {}}}},
        {"a second text event behind a key's own is dropped",
         {KeyDownEvent(Window(), 'a', SDL_SCANCODE_A), TextEvent(Window(), "a"), TextEvent(Window(), "b"),
          TextEvent(Window(), "c")},
         {{0, u'a', {}}, {0, u'c', {}}}},
        {"text of another window behind a key-down is not the key's",
         {KeyDownEvent(Window(), SDLK_LEFT, SDL_SCANCODE_LEFT), TextEvent(Window() + 50, "x"),
          TextEvent(Window(), "y")},
         {{FMX::vk::Left, 0, {}}, {0, u'y', {}}}},
    };
    for (const auto& c : cases) {
        // Only the form's keys are reset between cases, so Previous() builds up over all cases.
        Form.Keys.clear();
        for (const SDL_Event& e : c.Events) Push(e);
        Loop();
        EXPECT_EQ(Form.Keys, c.Delivered) << c.What;
        // Across the whole accumulated record, no text-input event ever reaches the earlier
        // procedure: text is consumed either with its key or on its own.
        for (const SDL_Event& e : Previous()) EXPECT_NE(e.type, SDL_TEXTINPUT) << c.What;
    }
}

// WindowProc is called directly with a key-down while the matching text is still queued; the
// procedure takes that text, so the later Loop finds nothing and the form gets exactly one call.
TEST_F(RTLPlatformLinuxWindow, AKeyDownSentToTheProcedureTakesItsTextOnce) {
    // Not through the loop: the procedure finds the key's text itself, and the loop has none left.
    Push(TextEvent(Window(), "z"));
    TRTLLinuxFMXWindowService::WindowProc(KeyDownEvent(Window(), 'z', SDL_SCANCODE_Z));
    Loop();
    EXPECT_EQ(Form.Keys, (std::vector<TKeyDown>{{0, u'z', {}}}));
}

// A mouse motion, a key-up, and a key-down on window 101, which no form has, are each handed on
// unchanged, in order, and the form receives no key.
TEST_F(RTLPlatformLinuxWindow, WhatItDoesNotTakeGoesToThePreviousProcedure) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = Window();
    SDL_Event up = KeyDownEvent(Window(), 'a', SDL_SCANCODE_A);
    up.type = SDL_KEYUP;
    // A window no form has, and a form the service did not make a window for.
    const SDL_Event unknown = KeyDownEvent(Window() + 1, 'a', SDL_SCANCODE_A);
    for (const SDL_Event& e : {motion, up, unknown}) TRTLLinuxFMXWindowService::WindowProc(e);
    ASSERT_EQ(Previous().size(), 3u);
    EXPECT_EQ(Previous()[0].type, SDL_MOUSEMOTION);
    EXPECT_EQ(Previous()[1].type, SDL_KEYUP);
    EXPECT_EQ(Previous()[2].key.windowID, Window() + 1);
    EXPECT_TRUE(Form.Keys.empty());
}

// The second CreateWindow binds Form to window 101 while window 100 still names Form. An event for
// 100 then fails the handle check with this message, and no key is delivered.
TEST_F(RTLPlatformLinuxWindow, AFormBoundToAnotherWindowFailsTheCheck) {
    const FMX::TWindowID first = Window();
    // The form now keeps the second window; the first one still names it.
    Service.CreateWindow(Form);
    EXPECT_ASSERTION(TRTLLinuxFMXWindowService::WindowProc(TextEvent(first, "a")),
                     "Window handle is different than the one which FMX created.");
    EXPECT_TRUE(Form.Keys.empty());
}

// Terminate is forwarded to the fake, but the next turn still delivers the queued text and leaves
// Terminated false. The bounded loop then allows one or two further turns for the request to quit
// to arrive.
TEST_F(RTLPlatformLinuxWindow, TerminateEndsTheLoopAtItsNextTurn) {
    Service.Terminate();
    EXPECT_EQ(Replaced->Calls.back(), "Terminate");
    Push(TextEvent(Window(), "a"));
    ASSERT_TRUE(Service.HandleMessage());
    EXPECT_EQ(Form.Keys, (std::vector<TKeyDown>{{0, u'a', {}}}));
    EXPECT_FALSE(FMX::Application.Terminated);
    // The next turn takes the request to quit (SDL may first end the poll cycle the text came in).
    for (int turn = 0; turn < 2 && !FMX::Application.Terminated; ++turn) Service.HandleMessage();
    EXPECT_TRUE(FMX::Application.Terminated);
}

TEST_F(RTLPlatformLinuxWindow, EveryOtherOperationIsTheReplacedServices) {
    FMX::TCommonCustomForm& f = Form;
    // Each entry calls one operation and, where there is a result, checks that the fake's canned
    // value comes back. CreateWindow, HandleMessage and Terminate are left out because the fixture
    // and the tests above cover them.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"FindForm", [&] { EXPECT_EQ(Service.FindForm(nullptr), nullptr); }},
        {"DestroyWindow", [&] { Service.DestroyWindow(f); }},
        {"ReleaseWindow", [&] { Service.ReleaseWindow(f); }},
        {"SetWindowState", [&] { Service.SetWindowState(f, FMX::TWindowState::wsMaximized); }},
        {"ShowWindow", [&] { Service.ShowWindow(f); }},
        {"HideWindow", [&] { Service.HideWindow(f); }},
        {"ShowWindowModal", [&] { EXPECT_EQ(Service.ShowWindowModal(f), 7); }},
        {"InvalidateWindowRect", [&] { Service.InvalidateWindowRect(f, {}); }},
        {"InvalidateImmediately", [&] { Service.InvalidateImmediately(f); }},
        {"SetWindowRect", [&] { Service.SetWindowRect(f, {}); }},
        {"GetWindowRect",
         [&] {
             EXPECT_EQ(Service.GetWindowRect(f), (FMX::TRectF{1, 2, 3, 4}));
         }},
        {"GetClientSize",
         [&] {
             EXPECT_EQ(Service.GetClientSize(f), (FMX::TSizeF{5, 6}));
         }},
        {"SetClientSize", [&] { Service.SetClientSize(f, {}); }},
        {"SetWindowCaption", [&] { Service.SetWindowCaption(f, u"x"); }},
        {"SetCapture", [&] { Service.SetCapture(f); }},
        {"ReleaseCapture", [&] { Service.ReleaseCapture(f); }},
        {"ClientToScreen",
         [&] {
             EXPECT_EQ(Service.ClientToScreen(f, {1, 1}), (FMX::TPointF{11, 21}));
         }},
        {"ScreenToClient",
         [&] {
             EXPECT_EQ(Service.ScreenToClient(f, {11, 21}), (FMX::TPointF{1, 1}));
         }},
        {"BringToFront", [&] { Service.BringToFront(f); }},
        {"SendToBack", [&] { Service.SendToBack(f); }},
        {"Activate", [&] { Service.Activate(f); }},
        {"GetWindowScale", [&] { EXPECT_EQ(Service.GetWindowScale(f), 2.f); }},
        {"CanShowModal", [&] { EXPECT_TRUE(Service.CanShowModal()); }},
        {"Run", [&] { Service.Run(); }},
        {"WaitMessage", [&] { Service.WaitMessage(); }},
        {"GetDefaultTitle", [&] { EXPECT_EQ(Service.GetDefaultTitle(), u"default"); }},
        {"GetTitle", [&] { EXPECT_EQ(Service.GetTitle(), u"title"); }},
        {"SetTitle", [&] { Service.SetTitle(u"t"); }},
        {"GetVersionString", [&] { EXPECT_EQ(Service.GetVersionString(), u"1.2"); }},
        {"Terminating", [&] { EXPECT_TRUE(Service.Terminating()); }},
        {"Running", [&] { EXPECT_TRUE(Service.Running()); }},
    };
    // Clearing before each call and comparing the full list afterwards shows each operation
    // reaches exactly one fake call with the same name.
    for (const auto& [name, call] : calls) {
        Replaced->Calls.clear();
        call();
        EXPECT_EQ(Replaced->Calls, std::vector<std::string>{name});
    }
}

// In the test run, the platform registers neither service. A fresh registry is installed so that
// registering and replacing services cannot disturb other tests.
TEST(RTLPlatformLinuxWindowStartUp, TakesOverBothServicesOnlyWhenThePlatformHasThem) {
    // Without a display the platform registers neither, and nothing is taken over.
    const auto current = FMX::TPlatformServices::Current();
    EXPECT_EQ(FMX::TPlatformServices::CurrentService<FMX::IFMXWindowService>(), nullptr);
    EXPECT_EQ(FMX::TPlatformServices::CurrentService<FMX::IFMXApplicationService>(), nullptr);

    // SetCurrent hands back the previous registry, which is kept here and restored at the end; the
    // pointer comparison at the end confirms the original is back.
    auto saved = FMX::TPlatformServices::SetCurrent(std::make_unique<FMX::TPlatformServices>());
    // With neither service registered, Initialize leaves the registry as it is.
    TRTLLinuxFMXWindowService::Initialize();
    EXPECT_EQ(FMX::TPlatformServices::CurrentService<FMX::IFMXWindowService>(), nullptr);
    const auto replaced = std::make_shared<TFakeServices>();
    FMX::TPlatformServices::Current()->AddPlatformService(
        FMX::IFMXWindowService::GUID, std::static_pointer_cast<FMX::IFMXWindowService>(replaced));
    FMX::TPlatformServices::Current()->AddPlatformService(
        FMX::IFMXApplicationService::GUID, std::static_pointer_cast<FMX::IFMXApplicationService>(replaced));

    // Now both are registered, so both are replaced by the library's service wrapping the fake.
    TRTLLinuxFMXWindowService::Initialize();
    const auto windows = FMX::TPlatformServices::CurrentService<FMX::IFMXWindowService>();
    const auto application = FMX::TPlatformServices::CurrentService<FMX::IFMXApplicationService>();
    // ASSERT so that the comparison below never compares two null casts; the check that follows
    // shows one object serves both interfaces.
    ASSERT_NE(dynamic_cast<TRTLLinuxFMXWindowService*>(windows.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TRTLLinuxFMXWindowService*>(application.get()),
              dynamic_cast<TRTLLinuxFMXWindowService*>(windows.get()));
    // A call through the application interface reaches the wrapped fake exactly once.
    application->GetTitle();
    EXPECT_EQ(replaced->Calls, std::vector<std::string>{"GetTitle"});

    TRTLLinuxFMXWindowService::Finalize();
    // Finalize puts the fake back. Each side is cast to the matching interface, because the fake's
    // two bases sit at different addresses within the object.
    EXPECT_EQ(FMX::TPlatformServices::CurrentService<FMX::IFMXWindowService>().get(),
              static_cast<FMX::IFMXWindowService*>(replaced.get()));
    EXPECT_EQ(FMX::TPlatformServices::CurrentService<FMX::IFMXApplicationService>().get(),
              static_cast<FMX::IFMXApplicationService*>(replaced.get()));
    FMX::TPlatformServices::SetCurrent(std::move(saved));
    EXPECT_EQ(FMX::TPlatformServices::Current(), current);
}
