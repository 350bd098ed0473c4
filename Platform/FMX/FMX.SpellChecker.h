// The spell-checker service: whether a word is right and, when it is not, what it may have been meant
// to be. This platform's service checks Persian and English words with Hunspell and the system's
// dictionaries.
#pragma once

#include "FMX.Platform.h"
#include "System.Types.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace FMX {

class IFMXSpellCheckerService : public IInterface {
public:
    static constexpr const char* GUID = "{5394B1CB-AC29-4CFC-BF2D-ED402D5A4CD8}";
    // Nothing when Word is right, or is not a word the service checks; otherwise the suggestions,
    // possibly none: a wrong word without suggestions is still reported wrong.
    virtual std::optional<std::vector<Sys::string>> CheckSpelling(const Sys::string& Word) = 0;
    // Words that begin with Word, possibly none.
    virtual std::vector<Sys::string> GuessCompletions(const Sys::string& Word) = 0;
    // Word is right from now on, in this program and, where the service keeps a personal dictionary,
    // in later ones. False when it could not be kept for later ones.
    virtual bool AddToDictionary(const Sys::string& Word) = 0;
};

// The words of Text that a spell checker looks at, as FindWordBound cuts them, in order: not those
// of a file name, a URL, an e-mail address or a stretch holding a digit, which are names and numbers
// rather than words.
std::vector<TTextRange> WordsToCheck(const Sys::string& Text);
// Whether the word [Start, End) of Text is one WordsToCheck gives.
bool IsWordToCheck(const Sys::string& Text, int32_t Start, int32_t End);

// Hunspell over the dictionaries "fa_IR" (Persian), "en_US" (English) and "he_IL" (Hebrew) of a folder,
// each an .aff and a .dic file in the encoding its .aff names. A word whose letters are all
// Arabic-script goes to the Persian dictionary, one whose letters are all Latin to the English one,
// all Hebrew to the Hebrew one; a word with a digit, a space or a control character, with letters of
// several scripts or of another one, or with no letter at all is not checked, and neither is a word
// whose dictionary is missing. Hebrew points, like harakat, are ignored.
//
// The Persian dictionary lacks common words (numbers, pronouns, frequent verb forms): a supplementary
// list of them, shipped with the platform, goes with it. A personal dictionary, one word a line in
// UTF-8, holds the words added by AddToDictionary: $XDG_CONFIG_HOME/zarvel/words.txt, else
// ~/.config/zarvel/words.txt, read at the first word checked and written whole, through a temporary
// file renamed over it, at each word added. A file that exists and cannot be read is reported once on
// standard error and never written; the words added then last until the program ends.
//
// Persian words are compared in the letters the dictionary uses: Arabic yeh and alef maksura read as
// Farsi yeh and Arabic kaf as keheh, or the other way round for a dictionary that writes its words with
// the Arabic letters; harakat, other combining marks and tatweel are ignored; a word with ZWNJ is also
// right when the dictionary has it joined. Suggestions come back in Farsi yeh and keheh. A word that
// the dictionary's encoding cannot hold is wrong, without suggestions.
//
// A dictionary is opened at the first word of its language, not before. One lock guards every call,
// so any thread may use the service.
class THunspellSpellCheckerService : public IFMXSpellCheckerService {
public:
    static constexpr const char* DefaultDictionaryFolder = "/usr/share/hunspell";
    // Completions are the dictionary's shortest words that begin with the word, at most this many.
    static constexpr size_t MaxCompletions = 10;

    explicit THunspellSpellCheckerService(std::filesystem::path DictionaryFolder = DefaultDictionaryFolder);
    ~THunspellSpellCheckerService() override;

    std::optional<std::vector<Sys::string>> CheckSpelling(const Sys::string& Word) override;
    std::vector<Sys::string> GuessCompletions(const Sys::string& Word) override;
    bool AddToDictionary(const Sys::string& Word) override;

    // The personal dictionary's file, in place of the one the environment names; read at the next word.
    void SetPersonalDictionary(std::filesystem::path File);
    // The dictionaries alone, without the supplementary list (which a test checks is a supplement).
    void SetUseSupplement(bool Value);
    // The supplementary Persian words.
    static std::vector<Sys::string> SupplementaryWords();

    // Whether the folder holds the files of at least one of the dictionaries. Opens none of them.
    bool HasDictionary() const;
    // Releases the opened dictionaries; the next word opens its dictionary again.
    void CloseDictionaries();

private:
    struct TDictionary;
    TDictionary* DictionaryOf(const Sys::string& Word);
    // The personal dictionary, read at its first use.
    struct TPersonal {
        std::optional<std::filesystem::path> File; // the environment's until set
        bool Read = false;
        bool Writable = true; // false for a file that exists and cannot be read
        std::vector<Sys::string> Words;
    };
    void ReadPersonal();
    bool WritePersonal();
    bool IsPersonal(const Sys::string& Word) const;

    std::filesystem::path FFolder;
    mutable std::mutex FLock;
    std::vector<std::unique_ptr<TDictionary>> FDictionaries;
    // The answers given so far: a document repeats its words, and finding suggestions is slow. Emptied
    // when it grows past MaxAnswers, so that it stays small.
    static constexpr size_t MaxAnswers = 20000;
    std::unordered_map<Sys::string, std::optional<std::vector<Sys::string>>> FAnswers;
    TPersonal FPersonal;
    bool FUseSupplement = true;
};

// Adds a THunspellSpellCheckerService over DictionaryFolder to Services when the folder holds at least
// one of its dictionaries.
void AddSpellCheckerService(
    TPlatformServices& Services,
    const std::filesystem::path& DictionaryFolder = THunspellSpellCheckerService::DefaultDictionaryFolder);

// Unit finalisation: releases the dictionaries of the spell checker among the current services.
void FinalizeSpellChecker();

} // namespace FMX
