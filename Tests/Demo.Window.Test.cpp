// zarvel-demo in a real window under Xvfb, driven by xdotool as a person drives it: Persian typed on
// keys bound to Persian letters (keys SDL has no code for, so it reports their text alone) and English, a
// click into the other field, a selection with Shift and the arrows, copy and paste through the system
// clipboard (read and written from outside by xclip), the tabs switched by a click and by Ctrl+Tab, a page
// added with the new-tab button and pages closed with their close buttons, a link of the label clicked,
// Ctrl+Shift, and the window closed by a close request; then the texts the demo writes with --state and
// the picture it writes with --screenshot.
#include "FMX.Graphics.h"
#include "XvfbTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <X11/Xlib.h>

namespace {

using namespace ZarvelTest;

// Binds each of Letters to a keycode that has no keysym, as a keyboard layout that has them would.
// X has none for Persian letters, and xdotool's type would bind each in turn to one spare keycode while
// it types: a letter the program reads after the next one was bound reads as that one.
void BindKeys(const std::string& DisplayName, const std::u32string& Letters) {
    ::Display* display = XOpenDisplay(DisplayName.c_str());
    ASSERT_NE(display, nullptr);
    int first = 0, last = 0, perKey = 0;
    XDisplayKeycodes(display, &first, &last);
    KeySym* map = XGetKeyboardMapping(display, KeyCode(first), last - first + 1, &perKey);
    size_t next = 0;
    for (int code = last; code >= first && next < Letters.size(); --code) {
        const KeySym* syms = map + size_t(code - first) * perKey;
        if (std::any_of(syms, syms + perKey, [](KeySym k) { return k != NoSymbol; })) continue;
        KeySym letter = 0x1000000 + KeySym(Letters[next++]);
        XChangeKeyboardMapping(display, code, 1, &letter, 1);
    }
    XFree(map);
    XSync(display, False);
    XCloseDisplay(display);
    ASSERT_EQ(next, Letters.size()) << "not enough free keycodes";
}

// The keys of Text for xdotool key: a space, or the keysym of a letter BindKeys bound.
std::string KeysOf(const std::u32string& Text) {
    std::string keys;
    for (char32_t c : Text) {
        char name[16];
        std::snprintf(name, sizeof name, c == U' ' ? "space" : "U%04X", unsigned(c));
        keys += std::string(" ") + name;
    }
    return keys;
}

// The rectangle [l, t, r, b] the state gives after Key, and after Then when it is given (the "[" that
// follows at once); none when the state has none there.
std::optional<std::array<int, 4>> RectAfter(const std::string& State, const std::string& Key,
                                            const std::string& Then = "") {
    size_t at = State.find(Key);
    if (at != std::string::npos && !Then.empty()) at = State.find(Then, at);
    if (at == std::string::npos) return std::nullopt;
    at += (Then.empty() ? Key : Then).size();
    if (at >= State.size() || State[at] != '[') return std::nullopt;
    std::array<int, 4> r{};
    if (std::sscanf(State.c_str() + at, "[%d,%d,%d,%d]", &r[0], &r[1], &r[2], &r[3]) != 4)
        return std::nullopt;
    return r;
}

// The centre of that rectangle as "X Y" for xdotool; empty when the state has none there.
std::string CentreAfter(const std::string& State, const std::string& Key, const std::string& Then = "") {
    const auto r = RectAfter(State, Key, Then);
    if (!r) return "";
    return std::to_string(((*r)[0] + (*r)[2]) / 2) + " " + std::to_string(((*r)[1] + (*r)[3]) / 2);
}

// What a window manager sends when the window's close button is pressed.
void RequestClose(const std::string& DisplayName, unsigned long WindowId) {
    ::Display* display = XOpenDisplay(DisplayName.c_str());
    ASSERT_NE(display, nullptr);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = WindowId;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, WindowId, False, NoEventMask, &e);
    XCloseDisplay(display);
}

// The demo in a window of an Xvfb of its own, writing its state and, on exit, its picture into a
// folder of the test's, and the steps a test drives it with.
struct TDemoSession {
    explicit TDemoSession(const std::string& Folder)
        : Dir(Folder), State((Dir.Path / "state.json").string()), Picture((Dir.Path / "window.png").string()),
          Log((Dir.Path / "demo.log").string()) {}

    // Starts the server and the demo (Letters bound to keys first, so that SDL reads the keymap with
    // them), waits for its loop and focuses its window; what went wrong otherwise.
    testing::AssertionResult Start(const std::u32string& Letters = U"") {
        if (!OnPath("Xvfb")) return testing::AssertionFailure() << "Xvfb is not installed";
        X = std::make_unique<TXvfb>();
        if (X->Display.empty()) return testing::AssertionFailure() << "Xvfb did not start";
        if (!Letters.empty()) BindKeys(X->Display, Letters);
        Demo = std::make_unique<TChild>(
            std::vector<std::string>{ZARVEL_DEMO, "--state", State, "--screenshot", Picture},
            std::vector<std::string>{"DISPLAY=" + X->Display, "LC_ALL=C.UTF-8", LeakSuppressions}, Log);
        if (!Demo->Started()) return testing::AssertionFailure() << "the demo did not start";
        On = "export DISPLAY=" + X->Display + "; ";
        if (!WaitFor("the demo's loop to run", Shows("\"focus\":\"rtl\"")))
            return testing::AssertionFailure() << ReadFile(Log);
        const std::string id =
            Output(On + "timeout 30 xdotool search --sync --onlyvisible --name '^Zarvel demo$' | head -1");
        if (id.empty()) return testing::AssertionFailure() << "no window: " << ReadFile(Log);
        Window = std::to_string(std::stoul(id));
        Run("xdotool windowfocus --sync " + Window);
        return testing::AssertionSuccess();
    }
    // Every command has a deadline of its own, so that a stuck one fails the test instead of hanging it.
    void Run(const std::string& Command) const {
        EXPECT_EQ(std::system((On + "timeout 30 " + Command).c_str()), 0) << Command;
    }
    // The demo rewrites its state file whole as its controls change.
    std::function<bool()> Shows(const std::string& Part) const {
        return [this, Part] { return ReadFile(State).find(Part) != std::string::npos; };
    }
    void ClickOn(const std::string& Key, const std::string& Then = "") const {
        const std::string at = CentreAfter(ReadFile(State), Key, Then);
        EXPECT_FALSE(at.empty()) << "nothing to click after " << Key << Then << " in " << ReadFile(State);
        Run("xdotool mousemove --window " + Window + " " + at + " click 1");
    }
    // Asks the window to close, as its close button does, and waits for the demo's exit status.
    int Close() {
        RequestClose(X->Display, std::stoul(Window));
        return Demo->Wait(30);
    }

    TTemporaryFolder Dir;
    std::string State, Picture, Log, On, Window;
    std::unique_ptr<TXvfb> X;
    std::unique_ptr<TChild> Demo;
};

} // namespace

TEST(DemoWindow, TypedCopiedPastedAndClosedUnderXvfb) {
    ASSERT_TRUE(OnPath("Xvfb")) << "Xvfb is not installed";
    const TXvfb x;
    ASSERT_FALSE(x.Display.empty()) << "Xvfb did not start";
    const TTemporaryFolder dir("zarvel-demo");
    // Before the demo starts, so that SDL reads the keymap with them.
    const std::u32string letters = U"سلامدنی";
    BindKeys(x.Display, letters);
    const std::string state = (dir.Path / "state.json").string(),
                      picture = (dir.Path / "window.png").string(), log = (dir.Path / "demo.log").string(),
                      saved = (dir.Path / "memo.txt").string();
    TChild demo({ZARVEL_DEMO, "--state", state, "--screenshot", picture, "--save", saved},
                {"DISPLAY=" + x.Display, "LC_ALL=C.UTF-8", LeakSuppressions}, log);
    ASSERT_TRUE(demo.Started());
    const std::string on = "export DISPLAY=" + x.Display + "; ";
    // Every command has a deadline of its own, so that a stuck one fails the test instead of hanging it.
    const auto run = [&](const std::string& Command) {
        EXPECT_EQ(std::system((on + "timeout 30 " + Command).c_str()), 0) << Command;
    };
    const auto clipboard = [&] {
        return Output(on + "timeout 10 xclip -o -selection clipboard 2>/dev/null");
    };
    // The demo rewrites its state file whole as its controls change.
    const auto shows = [&](const std::string& Part) {
        return [&state, Part] { return ReadFile(state).find(Part) != std::string::npos; };
    };
    const auto edit = [](const char* Which, const std::string& Text) {
        return std::string("\"") + Which + "\":{\"text\":\"" + Text + "\",";
    };
    ASSERT_TRUE(
        WaitFor("the demo's loop to run with the right-to-left edit focused", shows("\"focus\":\"rtl\"")))
        << ReadFile(log);
    // Found visible: SDL keeps the window it made, so the id stays good for the whole test.
    const std::string id =
        Output(on + "timeout 30 xdotool search --sync --onlyvisible --name '^Zarvel demo$' | head -1");
    ASSERT_FALSE(id.empty()) << ReadFile(log);
    const std::string w = std::to_string(std::stoul(id));
    run("xdotool windowfocus --sync " + w);
    const auto click = [&](const char* Which, int Y) {
        run("xdotool mousemove --window " + w + " 300 " + std::to_string(Y) + " click 1");
        return WaitFor(std::string("the click to focus ") + Which,
                       shows(std::string("\"focus\":\"") + Which + "\""));
    };
    // A click on what the state says stands after Key (and Then): a tab's header or close button, the
    // new-tab button.
    const auto clickOn = [&](const std::string& Key, const std::string& Then = "") {
        const std::string at = CentreAfter(ReadFile(state), Key, Then);
        EXPECT_FALSE(at.empty()) << "nothing to click after " << Key << Then << " in " << ReadFile(state);
        run("xdotool mousemove --window " + w + " " + at + " click 1");
    };
    const auto tab = [](const std::string& Caption) { return "{\"text\":\"" + Caption + "\",\"rect\":"; };
    const std::string close = "\"close\":";
    const auto page = [](const std::string& Caption) { return "\"page\":\"" + Caption + "\""; };
    const std::string edits = "ویرایشگرها", memoPage = "یادداشت", treePage = "درخت", labelPage = "برچسب",
                      calendarPage = "تقویم", newPage = "صفحه 1";

    // The keys reach the edit and read as the letters bound to them: all of them typed once as a probe,
    // then erased. SDL has no key of its own for those keycodes: the letters come as text alone.
    const std::string probe = "سلامدنی";
    run("xdotool key --delay 60" + KeysOf(letters));
    ASSERT_TRUE(WaitFor("the probe letters in the right-to-left edit", shows(edit("rtl", probe))))
        << ReadFile(state);
    std::string erase;
    for (size_t i = 0; i < letters.size(); ++i) erase += " BackSpace";
    run("xdotool key" + erase);
    ASSERT_TRUE(WaitFor("the probe to be erased", shows(edit("rtl", "")))) << ReadFile(state);

    run("xdotool key --delay 60" + KeysOf(U"سلام دنیا"));
    ASSERT_TRUE(WaitFor("Persian typed into the right-to-left edit", shows(edit("rtl", "سلام دنیا"))))
        << ReadFile(state);

    // English into the left-to-right field; its last word selected and copied to the system clipboard.
    ASSERT_TRUE(click("ltr", 228)) << ReadFile(state);
    run("xdotool type --delay 40 'Hello world'");
    ASSERT_TRUE(WaitFor("English typed into the left-to-right edit", shows(edit("ltr", "Hello world"))))
        << ReadFile(state);
    run("xdotool key shift+Left shift+Left shift+Left shift+Left shift+Left ctrl+c");
    std::string held;
    EXPECT_TRUE(
        WaitFor("the copied word on the system clipboard", [&] { return (held = clipboard()) == "world"; }))
        << "the clipboard holds \"" << held << "\"";

    // Pasted into the right-to-left field, and then a text another program put on the clipboard.
    ASSERT_TRUE(click("rtl", 158)) << ReadFile(state);
    run("xdotool key End space ctrl+v");
    ASSERT_TRUE(WaitFor("the word pasted", shows(edit("rtl", "سلام دنیا world")))) << ReadFile(state);
    // xclip forks a process that owns the clipboard; the clipboard is another program's once it serves it.
    run("sh -c \"printf 'از بیرون' | xclip -i -selection clipboard >/dev/null 2>&1\"");
    EXPECT_TRUE(WaitFor("xclip to own the clipboard", [&] { return (held = clipboard()) == "از بیرون"; }))
        << "the clipboard holds \"" << held << "\"";
    run("xdotool key space ctrl+v");
    ASSERT_TRUE(WaitFor("the other program's text pasted", shows(edit("rtl", "سلام دنیا world از بیرون"))))
        << ReadFile(state);

    // In the memo, on its page: a new last line of Persian and English, saved; selected and copied; typed
    // over and the typing undone, which brings the selected text back.
    clickOn(tab(memoPage));
    ASSERT_TRUE(WaitFor("the memo's page", shows(page(memoPage)))) << ReadFile(state);
    ASSERT_TRUE(click("memo", 300)) << ReadFile(state);
    run("xdotool key ctrl+End Return");
    run("xdotool key --delay 60" + KeysOf(U"سلام"));
    run("xdotool type --delay 40 ' ok'");
    const auto lastLine = [](const std::string& Line) {
        return "\"" + Line + "\"],\"rightToLeft\":true},\"focus\":\"memo\",";
    };
    ASSERT_TRUE(WaitFor("a new last line in the memo", shows(lastLine("سلام ok")))) << ReadFile(state);
    run("xdotool key ctrl+s");
    const std::string document = ReadFile(ZARVEL_DEMO_DOCUMENT) + "سلام ok\n";
    EXPECT_TRUE(WaitFor("the memo saved", [&] { return ReadFile(saved) == document; })) << ReadFile(saved);
    run("xdotool key shift+Home ctrl+c");
    EXPECT_TRUE(
        WaitFor("the memo's line on the clipboard", [&] { return (held = clipboard()) == "سلام ok"; }))
        << "the clipboard holds \"" << held << "\"";
    run("xdotool type --delay 40 'x'");
    ASSERT_TRUE(WaitFor("the selection typed over", shows(lastLine("x")))) << ReadFile(state);
    run("xdotool key ctrl+z");
    ASSERT_TRUE(WaitFor("the typing undone", shows(lastLine("سلام ok")))) << ReadFile(state);

    // The tree's page, closed, which brings the next, the label's; a link of the label clicked; a page
    // added with the new-tab button shows at once and, closed as the last, brings the page before it
    // back, the calendar's.
    clickOn(tab(treePage));
    ASSERT_TRUE(WaitFor("the tree's page", shows(page(treePage)))) << ReadFile(state);
    clickOn(tab(treePage), close);
    ASSERT_TRUE(WaitFor("the tree's page closed", [&] {
        const std::string now = ReadFile(state);
        return now.find(tab(treePage)) == std::string::npos && now.find(page(labelPage)) != std::string::npos;
    })) << ReadFile(state);
    ASSERT_TRUE(WaitFor("the label's links laid out", [&] {
        return !CentreAfter(ReadFile(state), "\"links\":[").empty();
    })) << ReadFile(state);
    clickOn("\"links\":[");
    ASSERT_TRUE(WaitFor("the link clicked", shows("\"link\":\"https://fa.wikipedia.org/wiki/حافظ\"")))
        << ReadFile(state);
    clickOn("\"newTab\":");
    ASSERT_TRUE(WaitFor("a new page with its close button", [&] {
        return !CentreAfter(ReadFile(state), tab(newPage), close).empty();
    })) << ReadFile(state);
    EXPECT_NE(ReadFile(state).find(page(newPage)), std::string::npos) << "the new page shows at once";
    clickOn(tab(newPage), close);
    ASSERT_TRUE(WaitFor("the new page closed", [&] {
        const std::string now = ReadFile(state);
        return now.find(tab(newPage)) == std::string::npos &&
               now.find(page(calendarPage)) != std::string::npos;
    })) << ReadFile(state);
    EXPECT_NE(ReadFile(state).find("\"focus\":\"tabs\""), std::string::npos) << "the tabs took the focus";
    // Ctrl+Tab from the last page goes round to the first.
    run("xdotool key ctrl+Tab");
    ASSERT_TRUE(WaitFor("the edits' page again", shows(page(edits)))) << ReadFile(state);

    // Ctrl+Shift turns the left-to-right field right to left.
    ASSERT_TRUE(click("ltr", 228)) << ReadFile(state);
    run("xdotool key ctrl+shift");
    ASSERT_TRUE(WaitFor("the left-to-right edit turned right to left",
                        shows("\"ltr\":{\"text\":\"Hello world\",\"rightToLeft\":true}")))
        << ReadFile(state);

    RequestClose(x.Display, std::stoul(w));
    ASSERT_EQ(demo.Wait(30), 0) << ReadFile(log);
    const std::string json = ReadFile(state);
    EXPECT_EQ(json.rfind("{\"rtl\":{\"text\":\"سلام دنیا world از بیرون\",\"rightToLeft\":true},"
                         "\"ltr\":{\"text\":\"Hello world\",\"rightToLeft\":true},\"memo\":{\"lines\":[",
                         0),
              0u)
        << json;
    EXPECT_NE(json.find("\"سلام ok\"],\"rightToLeft\":true},\"focus\":\"ltr\",\"page\":\"" + edits +
                        "\",\"tabs\":[" + tab(edits)),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("]}," + tab(memoPage)), std::string::npos) << json;
    EXPECT_EQ(json.find(tab(treePage)), std::string::npos) << json;

    FMX::TBitmap shot;
    shot.LoadFromPNG(picture);
    ASSERT_EQ(shot.Width(), 640);
    ASSERT_EQ(shot.Height(), 480);
    // Both fields now read right to left: their text stands at the right, none in the left half.
    for (const int top : {142, 212}) {
        int dark = 0, left = 0;
        for (int y = top + 4; y < top + 26; ++y)
            for (int x = 20; x < 620; ++x)
                if (FMX::TAlphaColorRec::G(shot.Pixel(x, y)) < 100) {
                    ++dark;
                    left += x < 320;
                }
        EXPECT_GT(dark, 100) << "field at y " << top;
        EXPECT_EQ(left, 0) << "field at y " << top;
    }
}

// The search page: its combo opened with Alt+Down and an item chosen with Down and Return; the search
// box filtering the list as English and then Arabic-keyboard Persian is typed into it; the open list
// drawn over the page in the screenshot.
TEST(DemoWindow, ComboChosenByKeysAndSearchFilteringUnderXvfb) {
    TDemoSession session("zarvel-demo-search");
    // Arabic kaf and yeh, as an Arabic keyboard types them.
    const std::u32string letters = U"كتاب";
    ASSERT_TRUE(session.Start(letters));
    const std::string &state = session.State, &picture = session.Picture;
    const auto run = [&](const std::string& Command) { session.Run(Command); };
    const auto shows = [&](const std::string& Part) { return session.Shows(Part); };
    const auto clickOn = [&](const std::string& Key, const std::string& Then = "") {
        session.ClickOn(Key, Then);
    };
    const std::string searchPage = "جستجو";
    clickOn("{\"text\":\"" + searchPage + "\",\"rect\":");
    ASSERT_TRUE(WaitFor("the search page", shows("\"page\":\"" + searchPage + "\""))) << ReadFile(state);
    ASSERT_TRUE(WaitFor("the combo laid out", [&] {
        return !CentreAfter(ReadFile(state), "\"combo\":{", "\"rect\":").empty();
    })) << ReadFile(state);

    // The combo: focused by a click on its text, opened with Alt+Down, the next item chosen.
    clickOn("\"combo\":{", "\"rect\":");
    ASSERT_TRUE(WaitFor("the combo focused", shows("\"focus\":\"combo\""))) << ReadFile(state);
    run("xdotool key alt+Down");
    ASSERT_TRUE(
        WaitFor("the combo's list open", shows("\"itemIndex\":0,\"droppedDown\":true,\"listIndex\":0")))
        << ReadFile(state);
    run("xdotool key Down");
    ASSERT_TRUE(WaitFor("the next item selected in the list",
                        shows("\"itemIndex\":0,\"droppedDown\":true,\"listIndex\":1")))
        << ReadFile(state);
    run("xdotool key Return");
    ASSERT_TRUE(WaitFor("the item chosen and the list closed",
                        shows("\"combo\":{\"text\":\"English\",\"itemIndex\":1,\"droppedDown\":false,")))
        << ReadFile(state);
    EXPECT_NE(ReadFile(state).find("\"focus\":\"combo\""), std::string::npos) << "the combo kept the focus";

    // The search box: English, then Persian typed with Arabic kaf; the list keeps what is found.
    clickOn("\"search\":{", "\"rect\":");
    ASSERT_TRUE(WaitFor("the search box focused", shows("\"focus\":\"search\""))) << ReadFile(state);
    EXPECT_NE(ReadFile(state).find("\"search\":{\"text\":\"\",\"rightToLeft\":true,"), std::string::npos)
        << "a search box in a right-to-left form reads right to left: " << ReadFile(state);
    run("xdotool type --delay 40 'book'");
    ASSERT_TRUE(WaitFor("the English items found", shows("\"results\":[\"Persian books\",\"Notebook\"]")))
        << ReadFile(state);
    run("xdotool key BackSpace BackSpace BackSpace BackSpace");
    ASSERT_TRUE(
        WaitFor("every item back", shows("\"results\":[\"کتاب‌های فارسی\",\"Persian books\",")))
        << ReadFile(state);
    run("xdotool key --delay 60" + KeysOf(letters));
    ASSERT_TRUE(WaitFor("the Persian items found through the Arabic kaf",
                        shows("\"text\":\"كتاب\",\"rightToLeft\":true,")))
        << ReadFile(state);
    ASSERT_TRUE(WaitFor("the results",
                        shows("\"results\":[\"کتاب‌های فارسی\",\"۱۲ کتاب درسی\"]")))
        << ReadFile(state);

    // The list opened again for the screenshot: drawn over the search box and the results.
    clickOn("\"combo\":{", "\"rect\":");
    run("xdotool key alt+Down");
    ASSERT_TRUE(WaitFor("the list open again", shows("\"droppedDown\":true"))) << ReadFile(state);
    ASSERT_EQ(session.Close(), 0) << ReadFile(session.Log);
    const auto rect = RectAfter(ReadFile(state), "\"combo\":{", "\"rect\":");
    ASSERT_TRUE(rect) << ReadFile(state);
    const auto [l, t, r, b] = *rect;
    FMX::TBitmap shot;
    shot.LoadFromPNG(picture);
    // Under the combo, where the search box would show, the list's white rows with their text.
    int white = 0, dark = 0;
    for (int y = b + 4; y < b + 4 * 24; ++y)
        for (int x = l + 4; x < r - 4; ++x) {
            const FMX::TAlphaColor c = shot.Pixel(x, y);
            white += c == 0xFFFFFFFF;
            dark += FMX::TAlphaColorRec::G(c) < 100;
        }
    EXPECT_GT(white, 2000);
    EXPECT_GT(dark, 100);
}

// The calendar page: a Jalali date typed into the date edit and followed by the month view, its view
// dropped down with Alt+Down, moved with Left (the next day on the right-to-left form) and chosen with
// Return; dropped down again for the screenshot, where the view is drawn over the page under the edit.
TEST(DemoWindow, DateEditTypedAndChosenFromItsViewUnderXvfb) {
    TDemoSession session("zarvel-demo-calendar");
    ASSERT_TRUE(session.Start());
    const std::string &state = session.State, &picture = session.Picture;
    const std::string calendarPage = "تقویم";
    session.ClickOn("{\"text\":\"" + calendarPage + "\",\"rect\":");
    ASSERT_TRUE(WaitFor("the calendar page", session.Shows("\"page\":\"" + calendarPage + "\"")))
        << ReadFile(state);
    ASSERT_TRUE(WaitFor("the date edit laid out", [&] {
        return !CentreAfter(ReadFile(state), "\"dateEdit\":{", "\"rect\":").empty();
    })) << ReadFile(state);

    session.ClickOn("\"dateEdit\":{", "\"rect\":");
    ASSERT_TRUE(WaitFor("the date edit focused", session.Shows("\"focus\":\"dateEdit\""))) << ReadFile(state);
    // The edit holds Text, read as the Jalali Date, with its view closed, and the month view follows.
    const auto holds = [&](const std::string& What, const std::string& Text, const std::string& Date) {
        testing::AssertionResult edit =
            WaitFor(What, session.Shows("\"dateEdit\":{\"text\":\"" + Text + "\",\"valid\":true,\"date\":\"" +
                                        Date + "\",\"droppedDown\":false,"));
        if (!edit) return edit;
        return WaitFor("the month view following it",
                       session.Shows("\"calendar\":{\"date\":\"" + Date + "\","));
    };
    session.Run("xdotool type --delay 40 '03/12/30'");
    ASSERT_TRUE(holds("the typed date read", "03/12/30", "1403-12-30")) << ReadFile(state);
    session.Run("xdotool key alt+Down");
    ASSERT_TRUE(WaitFor("the view dropped down", session.Shows("\"droppedDown\":true"))) << ReadFile(state);
    session.Run("xdotool key Left Return");
    ASSERT_TRUE(holds("the next day chosen", "04/1/1", "1404-01-01")) << ReadFile(state);
    EXPECT_NE(ReadFile(state).find("\"focus\":\"dateEdit\""), std::string::npos) << "the edit kept the focus";

    session.Run("xdotool key alt+Down");
    ASSERT_TRUE(WaitFor("the view dropped down again", session.Shows("\"droppedDown\":true")))
        << ReadFile(state);
    ASSERT_EQ(session.Close(), 0) << ReadFile(session.Log);
    const auto rect = RectAfter(ReadFile(state), "\"dateEdit\":{", "\"rect\":");
    ASSERT_TRUE(rect) << ReadFile(state);
    const auto [l, t, r, b] = *rect;
    FMX::TBitmap shot;
    shot.LoadFromPNG(picture);
    // Under the edit, hanging from its right edge, the dropped-down view: its white ground and the
    // selected day's accent fill.
    int white = 0, accent = 0;
    for (int y = b + 2; y < std::min(b + 230, shot.Height()); ++y)
        for (int x = std::max(0, r - 250); x < r; ++x) {
            const FMX::TAlphaColor c = shot.Pixel(x, y);
            white += c == 0xFFFFFFFF;
            accent += c == 0xFF3A7BD5;
        }
    EXPECT_GT(white, 20000);
    EXPECT_GT(accent, 200);
}
