// The tool's one argument parser and its one UTF-8 boundary: options, the text argument or standard
// input, and JSON output helpers shared by every subcommand.
#pragma once

#include "FMX.Graphics.h"
#include "System.Types.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace ZarvelTool {

// Bad usage: exit status 2.
struct TUsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Bad input: exit status 1.
struct TInputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct TOptionSpec {
    std::string Name; // without the leading "--"
    bool TakesValue = false;
    std::vector<std::string> Choices = {}; // allowed values, when the option takes one from a list
};

class TArguments {
public:
    // Raises TUsageError for an unknown option, a missing or unlisted value, or more than MaxPositionals
    // positional arguments. "--help" is always known.
    TArguments(const std::vector<std::string>& Args, const std::vector<TOptionSpec>& Specs,
               size_t MaxPositionals = 1);

    bool Has(const std::string& Name) const;
    std::string Value(const std::string& Name, const std::string& Default) const;
    std::vector<std::string> Values(const std::string& Name) const;
    const std::vector<std::string>& Positionals() const { return FPositionals; }

private:
    std::vector<std::pair<std::string, std::string>> FOptions;
    std::vector<std::string> FPositionals;
};

// The text to work on: the positional TEXT when given, else all of standard input, as UTF-8 bytes
// taken as they are.
Sys::string InputText(const TArguments& Args);
// Every line of standard input without its line end ("\n" or "\r\n").
std::vector<Sys::string> InputLines();
// The texts to work on: every line of standard input with --each-line (TEXT is then a usage
// error), else the one text of InputText.
std::vector<Sys::string> InputTexts(const TArguments& Args);

// The --digits option shared by the commands that substitute digits, and setting the process-wide
// digit type from it when it is given. The layout commands name the forms as the setting does
// (arabic1, arabic2, latin); date format names them by script (arabic, persian, latin).
TOptionSpec DigitsOption();
TOptionSpec DigitScriptsOption();
void ApplyDigits(const TArguments& Args);

// The repeatable --option NAME of the commands that split text: a process-wide option switched on by
// its name, and switching them on.
TOptionSpec GlobalOptionOption();
void ApplyGlobalOptions(const TArguments& Args);

// The value of option Name (Default when absent) as a number from Low to High; TUsageError otherwise.
// With Low 0, 0 itself is refused.
double Number(const TArguments& Args, const std::string& Name, const std::string& Default, double Low,
              double High);
// The value of option Name (Default when absent) as a colour #AARRGGBB; TUsageError otherwise.
FMX::TAlphaColor ColourValue(const TArguments& Args, const std::string& Name, const char* Default);
// V with two decimals, never "-0.00".
std::string Fixed(double V);

std::string Utf8(const Sys::string& S);
// A JSON string literal of S.
std::string JsonString(const Sys::string& S);
// A range of a control's text, such as a misspelled word or a match: its line (0 for a single-line
// control), start and length.
struct TLineRange {
    int32_t Line, Start, Length;
};
// "[{"line":L,"start":S,"length":N},...]".
std::string LineRangesJson(const std::vector<TLineRange>& Words);
// "U+XXXX" (at least four hexadecimal digits).
std::string CodePointName(char32_t C);

// Args with "-o", the picture's usual short option, spelled as the option "--o".
std::vector<std::string> WithShortOutputOption(std::vector<std::string> Args);
// Writes Picture as PNG to Path; a file that cannot be written is bad input (TInputError).
void SavePicture(const FMX::TBitmap& Picture, const std::string& Path);

// How far the ink of Text's lines, each laid out alone by the library in Font, reaches above and below
// the line's box: the room a control of the tool leaves around its lines so that its picture shows
// every mark.
struct TInkOverflow {
    float Above = 0, Below = 0;
    float LineHeight = 0; // the tallest line's box
};
TInkOverflow InkOverflowOf(const FMX::TFont& Font, const Sys::string& Text);

} // namespace ZarvelTool
