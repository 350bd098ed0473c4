// zarvel: shows what the library decides about a text, the way a user sees it from a shell.
#include "Arguments.h"
#include "Commands.h"

#include <cstdio>
#include <iostream>

using namespace ZarvelTool;

namespace {

void PrintHelp() {
    std::cout << "usage: zarvel [--help] [--version] COMMAND [ARGS]\n\n"
                 "Zarvel cuts mixed right-to-left and left-to-right text into runs, shapes Arabic and\n"
                 "Hebrew and shows its decisions. Every command reads TEXT, or standard input as UTF-8\n"
                 "when TEXT is absent, and takes --help.\n\ncommands:\n";
    for (const TCommand& c : Commands) std::printf("  %-10s %s\n", c.Name, c.Summary);
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // With no command at all, the help text is still printed, but the exit status signals bad
    // usage, unlike an explicit --help.
    if (argc < 2) {
        PrintHelp();
        return ExitBadUsage;
    }
    // Only the first argument is checked for --help or --version, so a later --help goes to the
    // command itself.
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        PrintHelp();
        return ExitSuccess;
    }
    if (first == "--version") {
        std::cout << "zarvel " << ZARVEL_VERSION << "\n";
        return ExitSuccess;
    }
    // The first entry in Commands whose name matches wins; it gets every argument after its name,
    // and its result becomes the exit status.
    for (const TCommand& c : Commands)
        if (first == c.Name) return RunCommand(c, std::vector<std::string>(argv + 2, argv + argc), std::cerr);
    std::cerr << "zarvel: unknown command '" << first << "' (see zarvel --help)\n";
    return ExitBadUsage;
}
