// zarvel find: the lines of a file or of standard input in which a query is found as a Persian or
// Arabic reader means it, with where it is found; like grep, the status says whether anything was.
#include "Arguments.h"
#include "Commands.h"

#include "RTL.TextMatch.h"
#include "System.Character.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace ZarvelTool {

namespace {

using namespace Zarvel;

constexpr const char* Help =
    R"(usage: zarvel find [--json] QUERY [FILE]

Prints the lines of FILE (or of standard input) in which QUERY is found, with each place found as
a UTF-16 start and length in the line. A letter matches its forms on other keyboards (Arabic yeh and
alef maksura as Persian yeh, Arabic kaf as Persian kaf, teh marbuta and heh with a hamza as heh,
alef with hamza or madda as alef), Latin letters match in either case and digits of any script match
by value; harakat, superscript alef, tatweel and ZWNJ are passed over, and so is a space between two
Persian or Arabic letters. Exit status 1 when no line matches, as grep's.
  --json          one object a line: {"line":N,"text":T,"matches":[[start,length],...]}
Plain output: one line each, "N: [start,length] ... TEXT", N counting lines from 1.
)";

// Splits on line feeds and drops one carriage return before each. A final line without an end is
// kept, and a trailing line feed adds no empty line. For example, "a\r\nb\n" gives "a" and "b",
// "a\n\nb" gives "a", "" and "b", and empty input gives no lines.
std::vector<Sys::string> Lines(const std::string& All) {
    std::vector<Sys::string> lines;
    size_t start = 0;
    while (start < All.size()) {
        size_t end = All.find('\n', start);
        const size_t next = end == std::string::npos ? All.size() : end + 1;
        if (end == std::string::npos) end = All.size();
        if (end > start && All[end - 1] == '\r') --end;
        lines.push_back(Sys::Utf8ToString(std::string_view(All).substr(start, end - start)));
        start = next;
    }
    return lines;
}

} // namespace

int Find(const std::vector<std::string>& Args) {
    const TArguments args(Args, {{"json"}}, 2);
    if (args.Has("help")) {
        std::cout << Help;
        return 0;
    }
    if (args.Positionals().empty()) throw TUsageError("QUERY is needed");
    const Sys::string query = Sys::Utf8ToString(args.Positionals()[0]);
    // The query is searched for within itself. When it finds nothing there, it holds only marks
    // and spaces that matching passes over, so it is refused as a usage error rather than failing
    // on every line.
    if (FindMatches(query, query).empty())
        throw TUsageError("the query has nothing to find: no letter, digit or sign but marks and spaces");
    std::vector<Sys::string> lines;
    if (args.Positionals().size() > 1) {
        const std::string& path = args.Positionals()[1];
        // Read in binary so Lines sees the bytes as they are and does its own carriage-return
        // stripping.
        std::ifstream in(path, std::ios::binary);
        if (!in) throw TInputError("cannot read " + path);
        std::ostringstream all;
        all << in.rdbuf();
        // bad() catches a read that fails partway, after the open succeeded.
        if (in.bad()) throw TInputError("cannot read " + path);
        lines = Lines(all.str());
    } else
        lines = InputLines();
    bool found = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<FMX::TTextRange> matches = FindMatches(lines[i], query);
        if (matches.empty()) continue;
        found = true;
        std::string ranges;
        // JSON ranges are comma-joined with no trailing separator, giving "[0,3],[5,2]". Plain
        // ranges each end in a space, giving "[0,3] [5,2] ", which runs straight into the line's
        // text.
        for (const FMX::TTextRange& m : matches)
            ranges += (args.Has("json") ? (ranges.empty() ? "[" : ",[") : "[") + std::to_string(m.Pos) + "," +
                      std::to_string(m.Length) + (args.Has("json") ? "]" : "] ");
        if (args.Has("json"))
            std::cout << "{\"line\":" << i + 1 << ",\"text\":" << JsonString(lines[i]) << ",\"matches\":["
                      << ranges << "]}\n";
        else
            std::cout << i + 1 << ": " << ranges << Utf8(lines[i]) << "\n";
    }
    // An empty input, or one where no line matches, gives ExitBadInput, as grep's status 1.
    return found ? ExitSuccess : ExitBadInput;
}

} // namespace ZarvelTool
