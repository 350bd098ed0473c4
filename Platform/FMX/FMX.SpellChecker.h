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
};

// Hunspell over the dictionaries "fa_IR" (Persian) and "en_US" (English) of a folder, each an .aff and
// a .dic file in the encoding its .aff names. A word whose letters are all Arabic-script goes to the
// Persian dictionary, one whose letters are all Latin to the English one; a word with a digit, a space
// or a control character, with letters of both or of another script, or with no letter at all is not
// checked, and neither is a word whose dictionary is missing.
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

    // Whether the folder holds the files of at least one of the dictionaries. Opens none of them.
    bool HasDictionary() const;
    // Releases the opened dictionaries; the next word opens its dictionary again.
    void CloseDictionaries();

private:
    struct TDictionary;
    TDictionary* DictionaryOf(const Sys::string& Word);

    std::filesystem::path FFolder;
    mutable std::mutex FLock;
    std::vector<std::unique_ptr<TDictionary>> FDictionaries;
    // The answers given so far: a document repeats its words, and finding suggestions is slow. Emptied
    // when it grows past MaxAnswers, so that it stays small.
    static constexpr size_t MaxAnswers = 20000;
    std::unordered_map<Sys::string, std::optional<std::vector<Sys::string>>> FAnswers;
};

// Adds a THunspellSpellCheckerService over DictionaryFolder to Services when the folder holds at least
// one of its dictionaries.
void AddSpellCheckerService(
    TPlatformServices& Services,
    const std::filesystem::path& DictionaryFolder = THunspellSpellCheckerService::DefaultDictionaryFolder);

// Unit finalisation: releases the dictionaries of the spell checker among the current services.
void FinalizeSpellChecker();

} // namespace FMX
