// Shared by the suites that drive programs in a real window: an X server of the test's own, child
// processes that end with the test, and waits for conditions with a deadline.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace ZarvelTest {

using TClock = std::chrono::steady_clock;

// The leak checker's setting for a program the test starts, however the test itself was started: what
// system libraries keep for the life of a process is not a leak of ours.
inline const std::string LeakSuppressions =
    "LSAN_OPTIONS=suppressions=" ZARVEL_TEST_DATA "/lsan.supp:print_suppressions=0";

inline bool OnPath(const std::string& Program) {
    return std::system(("command -v " + Program + " >/dev/null 2>&1").c_str()) == 0;
}

// Polls Condition until it holds or Seconds pass. Every wait of this suite is for a condition: a fixed
// pause is too short on a loaded machine and wasted on an idle one.
template <typename F>
::testing::AssertionResult WaitFor(const std::string& What, F Condition, double Seconds = 30) {
    const auto deadline = TClock::now() + std::chrono::duration<double>(Seconds);
    for (;;) {
        if (Condition()) return ::testing::AssertionSuccess();
        if (TClock::now() > deadline)
            return ::testing::AssertionFailure() << "waited " << Seconds << " s for " << What;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// A process of the test's: ended and reaped when the object goes, and killed by the system should the
// test process die first, so that no failure leaves a server or a demo behind.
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
        const char* out = Log.empty() ? "/dev/null" : Log.c_str();
        const pid_t parent = getpid();
        FPid = fork();
        if (FPid != 0) return;
        // The child: only calls that are safe between fork and exec.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        const int log = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log < 0 || dup2(log, 1) < 0 || dup2(log, 2) < 0) _exit(127);
        if (Fd3 >= 0 && dup2(Fd3, 3) < 0) _exit(127);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    ~TChild() {
        if (FPid <= 0) return;
        kill(FPid, SIGTERM);
        if (Wait(10) < 0) {
            kill(FPid, SIGKILL);
            waitpid(FPid, nullptr, 0);
        }
    }
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;

    bool Started() const { return FPid > 0; }
    // The exit status, once the process ends within Seconds; −1 when it does not.
    int Wait(double Seconds) {
        int status = -1;
        WaitFor(
            "the process to end",
            [&] {
                int s = 0;
                if (waitpid(FPid, &s, WNOHANG) != FPid) return false;
                FPid = 0;
                status = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
                return true;
            },
            Seconds);
        return status;
    }

private:
    pid_t FPid = 0;
};

// Xvfb on a display number it picks itself; Display is ":N", empty when it did not start. It keeps its
// keyboard mapping when its last client goes (an X server resets by default then): the keys the test
// binds before the demo connects must still be there when the demo and xdotool read the mapping.
class TXvfb {
public:
    TXvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        FServer = std::make_unique<TChild>(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-noreset",
                                                                    "-screen", "0", "800x600x24", "-nolisten",
                                                                    "tcp"},
                                           std::vector<std::string>{}, "", fds[1]);
        close(fds[1]);
        // The number, then a line end: the server fails when the pipe closes between the two.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (FServer->Started() && number.find('\n') == std::string::npos && poll(&p, 1, 30000) == 1 &&
               read(fds[0], &c, 1) == 1)
            number += c;
        if (number.find('\n') != std::string::npos) Display = ":" + std::to_string(std::atoi(number.c_str()));
        close(fds[0]);
    }
    std::string Display;

private:
    std::unique_ptr<TChild> FServer;
};

inline std::string Output(const std::string& Command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(Command.c_str(), "r"), pclose);
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    return out;
}

inline std::string ReadFile(const std::filesystem::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder of the test's own, Name with the process's id, removed however the test ends.
struct TTemporaryFolder {
    explicit TTemporaryFolder(const std::string& Name)
        : Path(std::filesystem::temp_directory_path() / (Name + "-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(Path);
    }
    ~TTemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    TTemporaryFolder(const TTemporaryFolder&) = delete;
    TTemporaryFolder& operator=(const TTemporaryFolder&) = delete;
    std::filesystem::path Path;
};

} // namespace ZarvelTest
