// The platform's clipboard and spell-checker services. The spelling cases run on the system's Persian
// and English dictionaries and on a small Persian dictionary in Tests/data/spelling made the way older
// ones are (an Arabic code page, Arabic yeh and kaf, flag aliases).
#include "FMX.Clipboard.h"
#include "FMX.Platform.h"
#include "FMX.SpellChecker.h"
#include "System.Character.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using Sys::string;

namespace {

const std::filesystem::path SmallPersian = std::filesystem::path(ZARVEL_TEST_DATA) / "spelling";

std::string Joined(const std::vector<string>& Words) {
    std::string joined;
    for (const string& word : Words) joined += " " + Sys::StringToUtf8(word);
    return joined;
}

std::string Shown(const std::optional<std::vector<string>>& Suggestions) {
    return Suggestions ? "wrong:" + Joined(*Suggestions) : "right or not checked";
}

// One service over the system's dictionaries for the whole suite: opening the Persian one takes a while.
FMX::THunspellSpellCheckerService& SystemSpeller() {
    static FMX::THunspellSpellCheckerService speller;
    return speller;
}

struct TSpellingCase {
    const char* Shows;
    const char16_t* Word;
    bool Wrong;
    const char16_t* Suggested = nullptr; // among the suggestions of a wrong word
};

void CheckCases(FMX::IFMXSpellCheckerService& Speller, std::initializer_list<TSpellingCase> Cases) {
    for (const TSpellingCase& c : Cases) {
        const std::optional<std::vector<string>> result = Speller.CheckSpelling(c.Word);
        SCOPED_TRACE(std::string(c.Shows) + ": " + Sys::StringToUtf8(c.Word) + " is " + Shown(result));
        EXPECT_EQ(result.has_value(), c.Wrong);
        if (c.Suggested && result) {
            EXPECT_NE(std::ranges::find(*result, string(c.Suggested)), result->end());
        }
    }
}

} // namespace

TEST(PlatformServices, ClipboardHoldsTheLastTextSet) {
    FMX::TInProcessClipboardService clipboard;
    EXPECT_EQ(clipboard.GetClipboard(), std::nullopt);
    clipboard.SetClipboard(u"سلام hello");
    EXPECT_EQ(clipboard.GetClipboard(), string(u"سلام hello"));
    // An empty text is held as one: the paste rule, not the clipboard, decides it is not worth pasting.
    clipboard.SetClipboard(u"");
    EXPECT_EQ(clipboard.GetClipboard(), string());
}

TEST(PlatformServices, ApplicationStartsWithClipboardAndSpellChecker) {
    ASSERT_NE(FMX::TPlatformServices::Current(), nullptr);
    std::shared_ptr<FMX::IFMXClipboardService> clipboard;
    std::shared_ptr<FMX::IFMXSpellCheckerService> speller;
    EXPECT_TRUE(FMX::TPlatformServices::Current()->SupportsPlatformService(clipboard));
    // The test machine has the dictionaries (scripts/packages.txt).
    EXPECT_TRUE(FMX::TPlatformServices::Current()->SupportsPlatformService(speller));
}

TEST(PlatformServices, SpellCheckerOnlyWhereADictionaryIs) {
    const std::filesystem::path nowhere = SmallPersian / "missing";
    FMX::TPlatformServices services;
    std::shared_ptr<FMX::IFMXSpellCheckerService> speller;
    FMX::AddSpellCheckerService(services, nowhere);
    EXPECT_FALSE(services.SupportsPlatformService(speller));
    // Without its dictionary a language is not checked, and asking is no error.
    FMX::THunspellSpellCheckerService unchecked(nowhere);
    EXPECT_EQ(unchecked.CheckSpelling(u"recieve"), std::nullopt);
    EXPECT_EQ(unchecked.GuessCompletions(u"recei"), std::vector<string>());

    FMX::AddSpellCheckerService(services, SmallPersian);
    ASSERT_TRUE(services.SupportsPlatformService(speller));
    EXPECT_EQ(speller->CheckSpelling(u"recieve"), std::nullopt) << "the folder has no English dictionary";
}

TEST(PlatformServices, SpellingWithTheSystemDictionaries) {
    CheckCases(SystemSpeller(), {
                                    {"English", u"hello", false},
                                    {"English at the start of a sentence", u"Hello", false},
                                    {"English with a typographic apostrophe", u"don\u2019t", false},
                                    {"a common English misspelling", u"recieve", true, u"receive"},
                                    {"Persian", u"کتاب", false},
                                    {"Arabic kaf", u"\u0643تاب", false},
                                    {"listed with alef maksura", u"برای", false},
                                    {"Arabic yeh", u"برا\u064A", false},
                                    {"ZWNJ, listed joined", u"کتاب\u200Cها", false},
                                    {"ZWNJ, listed with it", u"می\u200Cروم", false},
                                    {"kasra", u"ک\u0650تاب", false},
                                    {"tatweel", u"ک\u0640تاب", false},
                                    {"ezafe hamza", u"خانه\u0654", false},
                                    {"alef and madda apart", u"\u0627\u0653ب", false},
                                    {"a Persian misspelling", u"مدرصه", true, u"مدرسه"},
                                    {"another", u"پیشنحاد", true, u"پیشنهاد"},
                                    {"a misspelling with harakat", u"مَدرصه", true, u"مدرسه"},
                                    // What follows would be wrong if it were checked.
                                    {"digits", u"123", false},
                                    {"Persian digits", u"۱۲۳", false},
                                    {"letters and a digit", u"recieve2", false},
                                    {"mixed scripts", u"recieveکتب", false},
                                    {"another script", u"שלוםם", false},
                                    {"two words", u"recieve it", false},
                                    {"punctuation only", u"?!", false},
                                    {"nothing", u"", false},
                                });
}

TEST(PlatformServices, SpellingWithALegacyPersianDictionary) {
    FMX::THunspellSpellCheckerService speller(SmallPersian);
    const std::initializer_list<TSpellingCase> cases = {
        {"keheh, listed with Arabic kaf", u"کتاب", false},
        {"Arabic kaf", u"\u0643تاب", false},
        {"ZWNJ", u"کتاب\u200Cها", false},
        {"suggested in Farsi yeh", u"پیشنحاد", true, u"پیشنهاد"},
        {"a misspelling", u"مدرصه", true, u"مدرسه"},
    };
    CheckCases(speller, cases);
    // Veh is not in the code page: no word of the dictionary has it, and nothing comes near.
    EXPECT_EQ(speller.CheckSpelling(u"\u06A4ان"), std::vector<string>());
    // The dictionaries open again after being closed.
    speller.CloseDictionaries();
    CheckCases(speller, cases);
}

TEST(PlatformServices, Completions) {
    FMX::THunspellSpellCheckerService& system = SystemSpeller();
    const struct {
        const char16_t* Word;
        const char16_t* Completion;
    } found[] = {
        {u"dictiona", u"dictionary"},
        {u"Dictiona", u"Dictionary"},
        {u"دانشگا", u"دانشگاه"},
    };
    for (const auto& c : found) {
        const std::vector<string> completions = system.GuessCompletions(c.Word);
        SCOPED_TRACE(Joined(completions));
        EXPECT_NE(std::ranges::find(completions, string(c.Completion)), completions.end());
        EXPECT_LE(completions.size(), FMX::THunspellSpellCheckerService::MaxCompletions);
        EXPECT_EQ(std::ranges::find(completions, string(c.Word)), completions.end()) << "not the word itself";
    }
    EXPECT_EQ(system.GuessCompletions(u"12"), std::vector<string>());
    // Not the entry marked never to be suggested, and in Persian letters.
    FMX::THunspellSpellCheckerService small(SmallPersian);
    EXPECT_EQ(small.GuessCompletions(u"کتاب"), std::vector<string>{u"کتابها"});
}

TEST(PlatformServices, SpellCheckerFromSeveralThreads) {
    // A fresh service, so that the threads race to open the dictionaries too.
    FMX::THunspellSpellCheckerService speller;
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (size_t t = 0; t < wrong.size(); ++t)
        threads.emplace_back([&, t] {
            for (const char16_t* word : {u"hello", u"recieve", u"کتاب", u"مدرصه"})
                wrong[t] += speller.CheckSpelling(word).has_value();
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 2));
}
