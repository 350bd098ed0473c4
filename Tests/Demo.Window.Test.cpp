// zarvel-demo in a real window under Xvfb, driven by xdotool as a person drives it: Persian typed on
// keys bound to Persian letters (keys SDL has no code for, so it reports their text alone) and English, a
// click into the other field, a selection with Shift and the arrows, copy and paste through the system
// clipboard (read and written from outside by xclip), Ctrl+Shift, and the window closed by a close request;
// then the texts the demo writes with --state and the picture it writes with --screenshot.
#include "FMX.Graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <X11/Xlib.h>

extern char** environ;

namespace {

bool OnPath(const std::string& Program) {
    return std::system(("command -v " + Program + " >/dev/null 2>&1").c_str()) == 0;
}

// A process of the test's; ended and reaped when the object goes.
class TChild {
public:
    // Runs Args with the test's environment plus Env. Output goes to Log (or nowhere); Fd3, when given,
    // becomes the child's descriptor 3.
    TChild(const std::vector<std::string>& Args, const std::vector<std::string>& Env, const std::string& Log,
           int Fd3 = -1) {
        std::vector<std::string> environment = Env;
        for (char** e = environ; *e; ++e) environment.push_back(*e);
        std::vector<char*> argv, envp;
        for (const std::string& a : Args) argv.push_back(const_cast<char*>(a.c_str()));
        for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const char* out = Log.empty() ? "/dev/null" : Log.c_str();
        posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (Fd3 >= 0) posix_spawn_file_actions_adddup2(&actions, Fd3, 3);
        if (posix_spawnp(&FPid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) FPid = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~TChild() {
        if (FPid <= 0) return;
        kill(FPid, SIGTERM);
        waitpid(FPid, nullptr, 0);
    }
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;

    bool Started() const { return FPid > 0; }
    // The exit status, once the process ends within Seconds; −1 when it does not.
    int Wait(double Seconds) {
        for (int i = 0; i < int(Seconds * 20); ++i) {
            int status = 0;
            if (waitpid(FPid, &status, WNOHANG) == FPid) {
                FPid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }

private:
    pid_t FPid = 0;
};

// Xvfb on a display number it picks itself; Display is ":N", empty when it did not start.
class TXvfb {
public:
    TXvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        FServer = std::make_unique<TChild>(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                                                                    "800x600x24", "-nolisten", "tcp"},
                                           std::vector<std::string>{}, "", fds[1]);
        close(fds[1]);
        // The number, then a line end: the server fails when the pipe closes between the two.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (FServer->Started() && number.find('\n') == std::string::npos && poll(&p, 1, 10000) == 1 &&
               read(fds[0], &c, 1) == 1)
            number += c;
        if (number.find('\n') != std::string::npos) Display = ":" + std::to_string(std::atoi(number.c_str()));
        close(fds[0]);
    }
    std::string Display;

private:
    std::unique_ptr<TChild> FServer;
};

std::string Output(const std::string& Command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(Command.c_str(), "r"), pclose);
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    return out;
}

std::string ReadFile(const std::filesystem::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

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

} // namespace

TEST(DemoWindow, TypedCopiedPastedAndClosedUnderXvfb) {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    const TXvfb x;
    ASSERT_FALSE(x.Display.empty()) << "Xvfb did not start";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zarvel-demo-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Before the demo starts, so that SDL reads the keymap with them.
    BindKeys(x.Display, U"سلامدنی");
    const std::string state = (dir / "state.json").string(), picture = (dir / "window.png").string(),
                      log = (dir / "demo.log").string();
    const std::string saved = (dir / "memo.txt").string();
    TChild demo({ZARVEL_DEMO, "--state", state, "--screenshot", picture, "--save", saved},
                {"DISPLAY=" + x.Display, "LC_ALL=C.UTF-8",
                 "LSAN_OPTIONS=suppressions=" ZARVEL_TEST_DATA "/window/sdl.lsan.supp:print_suppressions=0"},
                log);
    ASSERT_TRUE(demo.Started());
    const std::string on = "export DISPLAY=" + x.Display + "; ";
    const auto run = [&](const std::string& Command) {
        EXPECT_EQ(std::system((on + Command).c_str()), 0) << Command;
    };
    const auto pause = [](int Milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
    };

    const std::string id = Output(on + "timeout 30 xdotool search --sync --name '^Zarvel demo$' | head -1");
    ASSERT_FALSE(id.empty()) << ReadFile(log);
    const unsigned long window = std::stoul(id);
    const std::string w = std::to_string(window);
    run("xdotool windowfocus --sync " + w);

    // SDL has no key of its own for those keycodes: the letters come as text alone.
    run("xdotool key --delay 120" + KeysOf(U"سلام دنیا"));

    // English into the left-to-right field; its last word selected and copied to the system clipboard.
    run("xdotool mousemove --window " + w + " 300 196 click 1");
    run("xdotool type --delay 40 'Hello world'");
    run("xdotool key shift+Left shift+Left shift+Left shift+Left shift+Left ctrl+c");
    pause(300);
    EXPECT_EQ(Output(on + "timeout 10 xclip -o -selection clipboard"), "world");

    // Pasted into the right-to-left field, and then a text another program put on the clipboard.
    run("xdotool mousemove --window " + w + " 300 126 click 1");
    run("xdotool key End space ctrl+v");
    run("printf 'از بیرون' | xclip -i -selection clipboard >/dev/null 2>&1");
    pause(200);
    run("xdotool key space ctrl+v");

    // In the memo: a new last line of Persian and English, saved; selected and copied; typed over and
    // the typing undone, which brings the selected text back.
    run("xdotool mousemove --window " + w + " 300 300 click 1");
    run("xdotool key ctrl+End Return");
    run("xdotool key --delay 120" + KeysOf(U"سلام"));
    run("xdotool type --delay 40 ' ok'");
    run("xdotool key ctrl+s");
    pause(300);
    EXPECT_EQ(ReadFile(saved), ReadFile(ZARVEL_DEMO_DOCUMENT) + "سلام ok\n");
    run("xdotool key shift+Home ctrl+c");
    pause(300);
    EXPECT_EQ(Output(on + "timeout 10 xclip -o -selection clipboard"), "سلام ok");
    run("xdotool type --delay 40 'x'");
    run("xdotool key ctrl+z");

    // Ctrl+Shift turns the left-to-right field right to left.
    run("xdotool mousemove --window " + w + " 300 196 click 1");
    run("xdotool key ctrl+shift");
    pause(300);

    RequestClose(x.Display, window);
    ASSERT_EQ(demo.Wait(30), 0) << ReadFile(log);
    const std::string json = ReadFile(state);
    EXPECT_EQ(json.rfind("{\"rtl\":{\"text\":\"سلام دنیا world از بیرون\",\"rightToLeft\":true},"
                         "\"ltr\":{\"text\":\"Hello world\",\"rightToLeft\":true},\"memo\":{\"lines\":[",
                         0),
              0u)
        << json;
    const std::string memoEnd = "\"سلام ok\"],\"rightToLeft\":true}}\n";
    EXPECT_EQ(json.substr(json.size() - std::min(json.size(), memoEnd.size())), memoEnd) << json;

    FMX::TBitmap shot;
    shot.LoadFromPNG(picture);
    ASSERT_EQ(shot.Width(), 640);
    ASSERT_EQ(shot.Height(), 480);
    // Both fields now read right to left: their text stands at the right, none in the left half.
    for (const int top : {112, 182}) {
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
    std::filesystem::remove_all(dir);
}
