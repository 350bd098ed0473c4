/*
 * Carries out the helpers declared in TestSupport.h. The tool runs as a shell child with its
 * standard input from a temporary file; paths are made unique per process; the platform's Hunspell
 * spell checker is pointed at a dictionary of the test's own; and the dark pixels of a bitmap are
 * bounded. The dictionary guard and the paths share TemporaryPath, so its folder is the one the
 * destructor removes.
 */
#include "TestSupport.h"

#include "FMX.SpellChecker.h"
#include "System.Character.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace ZarvelTest {

// Status is -1 when the temporary file, the write or popen fails, or when the tool ends without a
// normal exit. Otherwise it is the exit code. Out holds whatever the tool wrote to standard
// output; its error output is thrown away.
TToolResult RunTool(const std::string& Arguments, const std::string& Input) {
    char inputPath[] = "/tmp/zarvel-tool-input-XXXXXX";
    const int fd = mkstemp(inputPath);
    if (fd < 0) return {-1, ""};
    if (!Input.empty() && write(fd, Input.data(), Input.size()) != static_cast<ssize_t>(Input.size())) {
        close(fd);
        return {-1, ""};
    }
    close(fd);
    // The arguments are spliced unquoted, so the shell splits them into words.
    const std::string command =
        std::string(ZARVEL_TOOL) + " " + Arguments + " < " + inputPath + " 2>/dev/null";
    TToolResult result{-1, ""};
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.Out.append(buffer, n);
        const int status = pclose(pipe);
        result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    unlink(inputPath);
    return result;
}

std::filesystem::path TemporaryPath(const std::string& Name) {
    // The process id keeps test processes running at the same time from sharing the path.
    return std::filesystem::temp_directory_path() / ("zarvel-" + std::to_string(getpid()) + "-" + Name);
}

namespace {

FMX::THunspellSpellCheckerService& Speller() {
    auto* speller = dynamic_cast<FMX::THunspellSpellCheckerService*>(
        FMX::TPlatformServices::CurrentService<FMX::IFMXSpellCheckerService>().get());
    // Only a Hunspell-backed service has SetPersonalDictionary, so any other service is an error.
    if (!speller) throw std::runtime_error("the platform has no spell checker");
    return *speller;
}

} // namespace

TPersonalDictionary::TPersonalDictionary() {
    Speller().SetPersonalDictionary(File);
}

TPersonalDictionary::~TPersonalDictionary() {
    // The new path lies inside the folder about to be removed, so no dictionary is left in use.
    // Errors in the removal are ignored.
    Speller().SetPersonalDictionary(File.parent_path() / "none" / "words.txt");
    std::error_code ignored;
    std::filesystem::remove_all(File.parent_path(), ignored);
}

std::string TPersonalDictionary::Text() const {
    std::ifstream in(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TInk InkIn(const FMX::TBitmap& Picture, std::optional<TInk> Area, int Threshold) {
    const TInk area = Area.value_or(TInk{0, 0, Picture.Width(), Picture.Height(), 1});
    // The bounds start inverted, so the first dark pixel sets all four. For example, a single dark
    // pixel at (3,5) gives {3,5,4,6,1}. The loops clip Area to the picture, and Area's Pixels
    // field is not read.
    TInk ink{area.Right, area.Bottom, area.Left, area.Top, 0};
    for (int y = std::max(0, area.Top); y < std::min(area.Bottom, Picture.Height()); ++y)
        for (int x = std::max(0, area.Left); x < std::min(area.Right, Picture.Width()); ++x) {
            if (FMX::TAlphaColorRec::G(Picture.Pixel(x, y)) >= Threshold) continue;
            ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                   std::max(ink.Bottom, y + 1), ink.Pixels + 1};
        }
    // With no dark pixel the inverted bounds are dropped for an all-zero TInk.
    return ink.Pixels ? ink : TInk{};
}

} // namespace ZarvelTest
