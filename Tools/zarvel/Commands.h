// The tool's subcommands and how a run of one ends. Each returns the exit status and raises
// TUsageError or TInputError.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace ZarvelTool {

// The exit statuses of the tool.
enum TExitStatus : int { ExitSuccess = 0, ExitBadInput = 1, ExitBadUsage = 2, ExitInternalError = 3 };

struct TCommand {
    const char* Name;
    const char* Summary;
    int (*Run)(const std::vector<std::string>& Args);
};

int Classify(const std::vector<std::string>& Args);
int Split(const std::vector<std::string>& Args);
int Shape(const std::vector<std::string>& Args);
int Date(const std::vector<std::string>& Args);
int Bool(const std::vector<std::string>& Args);
int Markup(const std::vector<std::string>& Args);
int Locale(const std::vector<std::string>& Args);
int Glyph(const std::vector<std::string>& Args);
int Layout(const std::vector<std::string>& Args);
int View(const std::vector<std::string>& Args);
int Edit(const std::vector<std::string>& Args);
int Memo(const std::vector<std::string>& Args);
int Label(const std::vector<std::string>& Args);
int Tabs(const std::vector<std::string>& Args);
int Tree(const std::vector<std::string>& Args);
int ListView(const std::vector<std::string>& Args);
int Palette(const std::vector<std::string>& Args);
int Combo(const std::vector<std::string>& Args);
int Search(const std::vector<std::string>& Args);
int Find(const std::vector<std::string>& Args);
int Calendar(const std::vector<std::string>& Args);

inline const TCommand Commands[] = {
    {"classify", "the direction classes of every UTF-16 unit of a text", Classify},
    {"split", "the directional runs of a text and their reading order", Split},
    {"shape", "a text shaped as one right-to-left run, with digit and prime forms", Shape},
    {"date", "Julian day numbers, calendars, and date formatting and parsing", Date},
    {"bool", "a text read as a Boolean the way a Persian data binding reads it, and written back", Bool},
    {"markup", "the plain text of an HTML-subset or RTF document, with its ranges or tree", Markup},
    {"locale", "a Windows locale identifier's name and code page, or the locale table", Locale},
    {"glyph", "the glyphs of a text's characters in a font: metrics, baseline, and a PNG of their bitmaps",
     Glyph},
    {"layout", "the lines and runs of a text laid out in a box: wrapped or trimmed, aligned, clipped",
     Layout},
    {"view", "a text laid out and drawn by the library into a PNG, with a selection and a caret", View},
    {"edit", "a single-line edit driven by a script of keys and clicks, and what it shows then", Edit},
    {"memo", "a multi-line memo driven by a script of keys, clicks and drags, and what it holds then", Memo},
    {"label", "a label holding text, HTML or RTF: its plain text, size, links and the link a click hits",
     Label},
    {"tabs", "a tab control with close and new-tab buttons, clicked, and where its headers and buttons stand",
     Tabs},
    {"tree", "a tree view filled from an indented outline, and where each item stands", Tree},
    {"listview",
     "a right-to-left list view drawn with a mirrored appearance, and where each item's objects stand",
     ListView},
    {"palette",
     "the component palette the design-time plug-in fills, each class streamed to form text and back",
     Palette},
    {"combo", "a combo edit driven by keys and the wheel: its text, chosen item and drop-down list", Combo},
    {"search", "a search box typed into: its text, its alignment by the form's direction and its buttons",
     Search},
    {"find", "the lines in which a query is found as a Persian reader means it, and where", Find},
    {"calendar", "a month of a calendar in the date picker's view, driven by keys: its grid and selection",
     Calendar},
};

// Runs Command with Args and maps what escapes it to an exit status, with a line on Errors: bad usage
// (2), an assertion of the library, which is a fault of the library rather than of the input (3),
// and any other error (1).
int RunCommand(const TCommand& Command, const std::vector<std::string>& Args, std::ostream& Errors);

} // namespace ZarvelTool
