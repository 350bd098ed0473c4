// The platform's clipboard and spell-checker services. The spelling cases run on the system's Persian
// and English dictionaries and on a small Persian dictionary in Tests/data/spelling made the way older
// ones are (an Arabic code page, Arabic yeh and kaf, flag aliases).
#include "FMX.Clipboard.h"
#include "FMX.Platform.h"
#include "FMX.SpellChecker.h"
#include "System.Character.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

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
// Its personal dictionary is a file that is not there.
FMX::THunspellSpellCheckerService& SystemSpeller() {
    static FMX::THunspellSpellCheckerService speller;
    static const bool personal = [] {
        speller.SetPersonalDictionary(SmallPersian / "none" / "words.txt");
        return true;
    }();
    (void)personal;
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
                                    {"teh marbuta, read as heh", u"مدرس\u0629", false},
                                    {"alef and madda apart", u"\u0627\u0653ب", false},
                                    {"a Persian misspelling", u"مدرصه", true, u"مدرسه"},
                                    {"another", u"پیشنحاد", true, u"پیشنهاد"},
                                    {"a misspelling with harakat", u"مَدرصه", true, u"مدرسه"},
                                    // What follows would be wrong if it were checked.
                                    {"digits", u"123", false},
                                    {"Persian digits", u"۱۲۳", false},
                                    {"letters and a digit", u"recieve2", false},
                                    {"mixed scripts", u"recieveکتب", false},
                                    {"another script", u"λόγοςς", false},
                                    {"Hebrew", u"שלום", false},
                                    {"Hebrew with points", u"שָׁלוֹם", false},
                                    {"a Hebrew misspelling", u"שלוםם", true},
                                    {"numbers the dictionary lacks, from the supplement", u"چهار", false},
                                    {"a verb form from the supplement", u"نمی\u200Cشود", false},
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

// The supplement holds only words the dictionary alone rejects; with it, each is right.
TEST(PlatformServices, TheSupplementaryPersianWordsAreOnesTheDictionaryLacks) {
    const std::vector<string> words = FMX::THunspellSpellCheckerService::SupplementaryWords();
    ASSERT_GE(words.size(), 50u);
    FMX::THunspellSpellCheckerService alone;
    alone.SetUseSupplement(false);
    alone.SetPersonalDictionary(SmallPersian / "none" / "words.txt");
    for (const string& word : words) {
        EXPECT_TRUE(alone.CheckSpelling(word).has_value())
            << Sys::StringToUtf8(word) << " is in the dictionary";
        EXPECT_FALSE(SystemSpeller().CheckSpelling(word).has_value()) << Sys::StringToUtf8(word);
    }
}

// Words added are right at once and in a later program, kept one a line in a file that is written
// whole through a new file renamed over it; a file that cannot be read is left alone.
TEST(PlatformServices, ThePersonalDictionary) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zarvel-words-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    const std::filesystem::path file = folder / "zarvel" / "words.txt";
    {
        FMX::THunspellSpellCheckerService speller;
        speller.SetPersonalDictionary(file);
        ASSERT_TRUE(speller.CheckSpelling(u"Zarvel").has_value());
        EXPECT_TRUE(speller.AddToDictionary(u"Zarvel"));
        EXPECT_TRUE(speller.AddToDictionary(u"\u0643تابخانهه")); // Arabic kaf: kept as typed
        EXPECT_FALSE(speller.CheckSpelling(u"Zarvel").has_value());
        EXPECT_FALSE(speller.CheckSpelling(u"کتابخانهه").has_value()) << "the Persian letters fold alike";
        EXPECT_FALSE(speller.AddToDictionary(u"two\nlines"));
    }
    std::ifstream in(file, std::ios::binary);
    const std::string kept{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(kept, "Zarvel\n\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8\xD8\xAE\xD8\xA7\xD9\x86\xD9\x87\xD9\x87\n");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
    FMX::THunspellSpellCheckerService later;
    later.SetPersonalDictionary(file);
    EXPECT_FALSE(later.CheckSpelling(u"Zarvel").has_value());
    EXPECT_TRUE(later.CheckSpelling(u"Zarvell").has_value());

    // A path that cannot be read as a file: the words added last as long as the service, and the path
    // is never written.
    const std::filesystem::path unreadable = folder / "folder-not-file";
    std::filesystem::create_directories(unreadable);
    FMX::THunspellSpellCheckerService broken;
    broken.SetPersonalDictionary(unreadable);
    EXPECT_FALSE(broken.AddToDictionary(u"Zarvel"));
    EXPECT_FALSE(broken.CheckSpelling(u"Zarvel").has_value());
    EXPECT_TRUE(std::filesystem::is_directory(unreadable));
    EXPECT_TRUE(std::filesystem::is_empty(unreadable));
    std::filesystem::remove_all(folder);
}

// File names, URLs, e-mail addresses and stretches holding digits are names and numbers, not words.
TEST(PlatformServices, WhichWordsAreChecked) {
    const struct {
        const char* Text;
        std::vector<const char*> Words;
    } cases[] = {
        {"see report-2024.pdf now", {"see", "now"}},
        {"open log.txt, then Unicode.Engine.Types.h", {"open", "then"}},
        {"at www.zarvel.org or https://zarvel.org/docs", {"at", "or"}},
        {"mail info@zarvel.org today", {"mail", "today"}},
        {"v1.2 x86 ۱۲کتاب", {}},
        {"(Ctrl+Z) «سلام» etc.", {"Ctrl", "Z", "سلام", "etc"}},
        {"C:\\Users\\me /usr/share", {}},
    };
    for (const auto& c : cases) {
        const string text = Sys::Utf8ToString(c.Text);
        std::vector<std::string> words;
        for (const FMX::TTextRange& r : FMX::WordsToCheck(text))
            words.push_back(Sys::StringToUtf8(text.substr(size_t(r.Pos), size_t(r.Length))));
        EXPECT_EQ(words, std::vector<std::string>(c.Words.begin(), c.Words.end())) << c.Text;
    }
}
