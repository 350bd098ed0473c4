// Shared by the test suites: restoring the process-wide settings, running the tool and reading the
// pictures it draws.
#pragma once

#include "FMX.Graphics.h"
#include "RTLSystem.GlobalSettings.h"
#include "System.Character.h"
#include "System.SysUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ZarvelTest {

// A UTF-8 literal as the library's text.
inline Sys::string U(const char* Utf8) {
    return Sys::Utf8ToString(Utf8);
}

// Saves the process-wide settings and puts them back when the test ends.
class TSettingsGuard {
public:
    TSettingsGuard()
        : FEquationOrder(Zarvel::TRTLGlobalSettings::EquationOrder),
          FArabicDigitType(Zarvel::TRTLGlobalSettings::ArabicDigitType),
          FOptions(Zarvel::TRTLGlobalSettings::Options),
          FEditorOptions(Zarvel::TRTLGlobalSettings::EditorOptions) {}
    ~TSettingsGuard() {
        Zarvel::TRTLGlobalSettings::EquationOrder = FEquationOrder;
        Zarvel::TRTLGlobalSettings::ArabicDigitType = FArabicDigitType;
        Zarvel::TRTLGlobalSettings::Options = FOptions;
        Zarvel::TRTLGlobalSettings::EditorOptions = FEditorOptions;
    }

private:
    Zarvel::TRTLGlobalSettings::TMathOrder FEquationOrder;
    Zarvel::TRTLGlobalSettings::TArabicDigitType FArabicDigitType;
    Zarvel::TRTLGlobalOptions FOptions;
    Zarvel::TRTLEditorOptions FEditorOptions;
};

// Saves environment variables and puts them back, set or unset, when the test ends.
class TEnvironmentGuard {
public:
    explicit TEnvironmentGuard(std::vector<std::string> Names) {
        for (std::string& name : Names) {
            const char* value = std::getenv(name.c_str());
            FSaved.push_back({std::move(name), value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    ~TEnvironmentGuard() {
        for (const auto& [name, value] : FSaved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    TEnvironmentGuard(const TEnvironmentGuard&) = delete;
    TEnvironmentGuard& operator=(const TEnvironmentGuard&) = delete;

    // Sets Name to Value, or unsets it for a null Value.
    static void Set(const char* Name, const char* Value) { Value ? setenv(Name, Value, 1) : unsetenv(Name); }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

// Runs a statement that must fail an assertion and returns the assertion's message (UTF-8).
#define EXPECT_ASSERTION(Statement, ExpectedMessage)                                                         \
    do {                                                                                                     \
        try {                                                                                                \
            Statement;                                                                                       \
            ADD_FAILURE() << "no assertion from " #Statement;                                                \
        } catch (const Sys::EAssertionFailed& e) {                                                           \
            EXPECT_EQ(Sys::StringToUtf8(e.Message()), std::string(ExpectedMessage));                         \
        }                                                                                                    \
    } while (false)

struct TToolResult {
    int Status;
    std::string Out;
};

// Runs the zarvel tool with the given arguments (a shell word list) and standard input.
TToolResult RunTool(const std::string& Arguments, const std::string& Input = "");

// A path in the temporary folder that no other test process uses: Name with this process's id.
std::filesystem::path TemporaryPath(const std::string& Name);

// Points the platform's spell checker at a personal dictionary of the test's own, not there yet, and at
// none when the test ends, removing what the test wrote.
class TPersonalDictionary {
public:
    TPersonalDictionary();
    ~TPersonalDictionary();
    TPersonalDictionary(const TPersonalDictionary&) = delete;
    TPersonalDictionary& operator=(const TPersonalDictionary&) = delete;
    // What the file holds now.
    std::string Text() const;
    const std::filesystem::path File = TemporaryPath("words") / "words.txt";
};

// The bounds of the pixels of Picture inside Area whose green channel is below Threshold (text drawn
// in black or a dark colour on the light backgrounds the tool draws on); empty when there are none.
// Area defaults to the whole picture.
struct TInk {
    int Left = 0, Top = 0, Right = 0, Bottom = 0; // right and bottom exclusive
    int Pixels = 0;
    bool Empty() const { return Pixels == 0; }
};
TInk InkIn(const FMX::TBitmap& Picture, std::optional<TInk> Area = std::nullopt, int Threshold = 100);

} // namespace ZarvelTest
