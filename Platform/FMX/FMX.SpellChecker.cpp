#include "FMX.SpellChecker.h"

#include "FMX.SpellChecker.Supplement.inc"
#include "System.Character.h"

#include <hunspell.hxx>
#include <unicode/ucnv.h>
#include <unicode/unorm2.h>
#include <unicode/uscript.h>
#include <unicode/uset.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace FMX {

namespace {

using Sys::TCharacter;
using Sys::TUnicodeCategory;

enum class TLanguage { Persian, English, Hebrew };

struct TDictionaryName {
    TLanguage Language;
    const char* Name; // of the .aff and .dic files
};
constexpr TDictionaryName DictionaryNames[] = {
    {TLanguage::Persian, "fa_IR"}, {TLanguage::English, "en_US"}, {TLanguage::Hebrew, "he_IL"}};

constexpr char16_t ZWNJ = u'\u200C';
constexpr char16_t FarsiYeh = u'\u06CC';
constexpr char16_t AlefMaksura = u'\u0649';
constexpr char16_t Tatweel = u'\u0640';

// The language whose dictionary judges Word; nothing for a word that none does.
std::optional<TLanguage> LanguageOf(const Sys::string& Word) {
    std::optional<TLanguage> language;
    for (size_t i = 0, n = 0; i < Word.size(); i += n) {
        const Sys::UCS4Char c = Sys::CodePointAt(Word, i, &n);
        if (TCharacter::IsNumber(c) || TCharacter::IsSeparator(c) || TCharacter::IsControl(c) ||
            TCharacter::IsSurrogate(c))
            return std::nullopt;
        if (!TCharacter::IsLetter(c)) continue;
        UErrorCode status = U_ZERO_ERROR;
        TLanguage letter;
        switch (uscript_getScript(static_cast<UChar32>(c), &status)) {
        case USCRIPT_ARABIC: letter = TLanguage::Persian; break;
        case USCRIPT_LATIN: letter = TLanguage::English; break;
        case USCRIPT_HEBREW: letter = TLanguage::Hebrew; break;
        case USCRIPT_COMMON:
        case USCRIPT_INHERITED: continue; // tatweel belongs to every script
        default: return std::nullopt;
        }
        if (language && *language != letter) return std::nullopt;
        language = letter;
    }
    return language;
}

// Calls an ICU function that fills a buffer of the given capacity, once more with the capacity it asks
// for when that was too small. Nothing when the call fails.
template <typename S, typename F> std::optional<S> FillFromIcu(size_t Capacity, F&& Call) {
    S result(Capacity, 0);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = Call(result.data(), static_cast<int32_t>(result.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        result.resize(static_cast<size_t>(length));
        status = U_ZERO_ERROR;
        length = Call(result.data(), length, &status);
    }
    if (U_FAILURE(status)) return std::nullopt;
    result.resize(static_cast<size_t>(length));
    return result;
}

// Word as the Persian dictionary writes its words: composed; its letters as Sys::FoldedLetterAt
// reads them, so that Arabic yeh, kaf and teh marbuta give the Persian letters; without tatweel,
// harakat and other combining marks, which the dictionary never has. Used on suggestions too, so
// that they come back in Persian letters.
Sys::string FoldPersian(const Sys::string& Word) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    std::optional<Sys::string> composed;
    if (U_SUCCESS(status))
        composed = FillFromIcu<Sys::string>(Word.size(), [&](char16_t* Out, int32_t Size, UErrorCode* S) {
            return unorm2_normalize(nfc, Word.data(), static_cast<int32_t>(Word.size()), Out, Size, S);
        });
    const Sys::string& text = composed ? *composed : Word;
    Sys::string folded;
    for (size_t i = 0, length; i < text.size(); i += length) {
        const Sys::UCS4Char c = Sys::FoldedLetterAt(text, i, &length);
        if (c != Tatweel && TCharacter::GetUnicodeCategory(c) != TUnicodeCategory::Mn)
            Sys::AppendCodePoint(folded, c);
    }
    return folded;
}

// Word without its combining marks: a Hebrew dictionary lists its words without points.
Sys::string WithoutMarks(const Sys::string& Word) {
    Sys::string bare;
    for (const char16_t c : Word)
        if (TCharacter::GetUnicodeCategory(c) != TUnicodeCategory::Mn) bare += c;
    return bare;
}

// The spellings under which the dictionary may list a word, the word itself first. The Persian
// dictionary lists many words only joined, without their ZWNJ, and spells a few, "برای" among them,
// with alef maksura for Farsi yeh.
std::vector<Sys::string> Spellings(const Sys::string& Word, TLanguage Language) {
    std::vector<Sys::string> spellings{Word};
    if (Language != TLanguage::Persian) return spellings;
    const auto addVariants = [&](auto Change) {
        for (size_t i = 0, n = spellings.size(); i < n; ++i) {
            Sys::string variant = spellings[i];
            Change(variant);
            if (std::find(spellings.begin(), spellings.end(), variant) == spellings.end())
                spellings.push_back(std::move(variant));
        }
    };
    addVariants([](Sys::string& S) { std::erase(S, ZWNJ); });
    addVariants([](Sys::string& S) { std::replace(S.begin(), S.end(), FarsiYeh, AlefMaksura); });
    return spellings;
}

// The Persian letters that Persian dictionaries may write as their Arabic look-alikes, as older ones in
// Arabic code pages do.
struct TLookAlike {
    char16_t Persian, Arabic;
};
constexpr TLookAlike ArabicLookAlikes[] = {{FarsiYeh, u'\u064A'}, {u'\u06A9', u'\u0643'}};

size_t Occurrences(std::string_view Text, const std::optional<std::string>& Part) {
    size_t count = 0;
    if (Part && !Part->empty())
        for (size_t at = Text.find(*Part); at != std::string_view::npos;
             at = Text.find(*Part, at + Part->size()))
            ++count;
    return count;
}

// Text with its first code point changed.
Sys::string WithFirst(const Sys::string& Text, Sys::UCS4Char (*Change)(Sys::UCS4Char)) {
    if (Text.empty()) return Text;
    size_t length = 0;
    const Sys::UCS4Char first = Sys::CodePointAt(Text, 0, &length);
    return Sys::CodePointToString(Change(first)) + Text.substr(length);
}

std::string ReadFile(const std::filesystem::path& Path) {
    std::ifstream file(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool IsReadable(const std::filesystem::path& Path) {
    std::error_code error;
    return std::filesystem::is_regular_file(Path, error) && std::ifstream(Path).good();
}

// The lines of Text, without their line ends.
std::vector<std::string_view> Lines(std::string_view Text) {
    std::vector<std::string_view> lines;
    while (!Text.empty()) {
        const size_t end = std::min(Text.find('\n'), Text.size());
        std::string_view line = Text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        Text.remove_prefix(std::min(end + 1, Text.size()));
    }
    return lines;
}

// The first two blank-separated fields of an affix file's line.
std::pair<std::string_view, std::string_view> KeywordAndValue(std::string_view Line) {
    const auto field = [&Line] {
        Line.remove_prefix(std::min(Line.find_first_not_of(" \t"), Line.size()));
        const std::string_view value = Line.substr(0, Line.find_first_of(" \t"));
        Line.remove_prefix(value.size());
        return value;
    };
    const std::string_view keyword = field();
    return {keyword, field()};
}

struct TUConverterClose {
    void operator()(UConverter* C) const { ucnv_close(C); }
};
struct TUSetClose {
    void operator()(USet* S) const { uset_close(S); }
};

} // namespace

// One language's Hunspell dictionary, opened at its first use, and the list of its words for
// completions, read at the first completion.
struct THunspellSpellCheckerService::TDictionary {
    TDictionary(TLanguage ALanguage, std::filesystem::path AAff, std::filesystem::path ADic)
        : Language(ALanguage), Aff(std::move(AAff)), Dic(std::move(ADic)) {}

    TLanguage Language;
    std::filesystem::path Aff, Dic;

    bool Tried = false;
    std::unique_ptr<Hunspell> Speller; // null while closed or when the dictionary is missing
    std::unique_ptr<UConverter, TUConverterClose> Converter;
    std::unique_ptr<USet, TUSetClose> Encodable; // what the dictionary's encoding can hold
    std::vector<TLookAlike> LookAlikesUsed;      // Persian letters the dictionary writes as Arabic ones

    // The words of the .dic file, sorted, as views into its text; the flags of each entry as written,
    // and what the affix file says about them.
    struct TEntry {
        std::string_view Word;
        std::string_view Flags;
    };
    enum class TFlagType { Char, Long, Number, Utf8 };
    bool WordsRead = false;
    std::string DicText, AffText;
    std::vector<TEntry> Entries;
    TFlagType FlagType = TFlagType::Char;
    std::string_view NoSuggestFlag;
    std::vector<std::string_view> FlagAliases;

    bool Open(bool Supplement);
    std::optional<std::string> Encode(const Sys::string& Word) const;
    Sys::string Decode(std::string_view Bytes) const;
    std::optional<std::vector<Sys::string>> Check(const Sys::string& Word);
    std::vector<Sys::string> Complete(const Sys::string& Word);
    void ReadWords();
    bool Suggestible(const TEntry& Entry) const;
    Sys::string Folded(const Sys::string& Word) const { return FoldedIn(Language, Word); }
    static Sys::string FoldedIn(TLanguage Language, const Sys::string& Word) {
        return Language == TLanguage::Persian  ? FoldPersian(Word)
               : Language == TLanguage::Hebrew ? WithoutMarks(Word)
                                               : Word;
    }
};

bool THunspellSpellCheckerService::TDictionary::Open(bool Supplement) {
    if (Tried) return Speller != nullptr;
    Tried = true;
    // Hunspell reports a missing file on standard error and goes on with an empty dictionary, which
    // would call every word wrong: a missing dictionary must mean an unchecked language instead.
    if (!IsReadable(Aff) || !IsReadable(Dic)) return false;
    auto speller = std::make_unique<Hunspell>(Aff.c_str(), Dic.c_str());
    std::string encoding = speller->get_dict_encoding();
    UErrorCode status = U_ZERO_ERROR;
    Converter.reset(ucnv_open(encoding.c_str(), &status));
    // Hunspell names the Windows code pages "microsoft-cp1251" and so on; ICU knows them as "cp1251".
    constexpr std::string_view microsoft = "microsoft-";
    if (!Converter && encoding.starts_with(microsoft)) {
        status = U_ZERO_ERROR;
        Converter.reset(ucnv_open(encoding.substr(microsoft.size()).c_str(), &status));
    }
    if (!Converter || U_FAILURE(status)) return false;
    Encodable.reset(uset_openEmpty());
    ucnv_getUnicodeSet(Converter.get(), Encodable.get(), UCNV_ROUNDTRIP_SET, &status);
    if (U_FAILURE(status)) return false;
    if (Language == TLanguage::Persian) {
        // Whichever of the look-alikes the words use more often is the dictionary's letter; an encoding
        // without the Persian letter has no word with it.
        const std::string words = ReadFile(Dic);
        for (const TLookAlike& letters : ArabicLookAlikes)
            if (Occurrences(words, Encode(Sys::string(1, letters.Persian))) <
                Occurrences(words, Encode(Sys::string(1, letters.Arabic))))
                LookAlikesUsed.push_back(letters);
    }
    Speller = std::move(speller);
    if (Supplement && Language == TLanguage::Persian)
        for (const Sys::string& word : SupplementaryWords())
            if (const std::optional<std::string> encoded = Encode(Folded(word))) Speller->add(*encoded);
    return true;
}

// Word in the dictionary's encoding; nothing when the encoding cannot hold it, as such a word cannot be
// one of the dictionary's.
std::optional<std::string> THunspellSpellCheckerService::TDictionary::Encode(const Sys::string& Word) const {
    Sys::string encodable;
    for (size_t i = 0, n = 0; i < Word.size(); i += n) {
        Sys::UCS4Char c = Sys::CodePointAt(Word, i, &n);
        for (const TLookAlike& letters : LookAlikesUsed)
            if (c == letters.Persian) c = letters.Arabic;
        if (!uset_contains(Encodable.get(), static_cast<UChar32>(c))) return std::nullopt;
        Sys::AppendCodePoint(encodable, c);
    }
    return FillFromIcu<std::string>(
        UCNV_GET_MAX_BYTES_FOR_STRING(encodable.size(), ucnv_getMaxCharSize(Converter.get())),
        [&](char* Out, int32_t Size, UErrorCode* S) {
            return ucnv_fromUChars(Converter.get(), Out, Size, encodable.data(),
                                   static_cast<int32_t>(encodable.size()), S);
        });
}

// Bytes of the dictionary as text in the dictionary's own letters: an ill-formed byte becomes U+FFFD.
Sys::string THunspellSpellCheckerService::TDictionary::Decode(std::string_view Bytes) const {
    const std::optional<Sys::string> text =
        FillFromIcu<Sys::string>(Bytes.size(), [&](char16_t* Out, int32_t Size, UErrorCode* S) {
            return ucnv_toUChars(Converter.get(), Out, Size, Bytes.data(), static_cast<int32_t>(Bytes.size()),
                                 S);
        });
    return Folded(text.value_or(Sys::string()));
}

std::optional<std::vector<Sys::string>>
THunspellSpellCheckerService::TDictionary::Check(const Sys::string& Word) {
    const Sys::string word = Folded(Word);
    for (const Sys::string& spelling : Spellings(word, Language)) {
        const std::optional<std::string> encoded = Encode(spelling);
        if (encoded && Speller->spell(*encoded)) return std::nullopt;
    }
    std::vector<Sys::string> suggestions;
    if (const std::optional<std::string> encoded = Encode(word)) {
        for (const std::string& suggestion : Speller->suggest(*encoded)) {
            Sys::string text = Decode(suggestion);
            if (std::find(suggestions.begin(), suggestions.end(), text) == suggestions.end())
                suggestions.push_back(std::move(text));
        }
    }
    return suggestions;
}

void THunspellSpellCheckerService::TDictionary::ReadWords() {
    if (WordsRead) return;
    WordsRead = true;
    AffText = ReadFile(Aff);
    bool aliasCount = true; // the first AF line counts the aliases that follow
    for (const std::string_view line : Lines(AffText)) {
        const auto [keyword, value] = KeywordAndValue(line);
        if (keyword == "FLAG")
            FlagType = value == "long"    ? TFlagType::Long
                       : value == "num"   ? TFlagType::Number
                       : value == "UTF-8" ? TFlagType::Utf8
                                          : TFlagType::Char;
        else if (keyword == "NOSUGGEST")
            NoSuggestFlag = value;
        else if (keyword == "AF" && !std::exchange(aliasCount, false))
            FlagAliases.push_back(value);
    }
    DicText = ReadFile(Dic);
    const std::vector<std::string_view> lines = Lines(DicText);
    // The first line gives the number of entries.
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i].substr(0, lines[i].find_first_of(" \t"));
        const size_t slash = line.find('/');
        if (slash == 0 || line.empty()) continue;
        Entries.push_back(
            {line.substr(0, slash), slash == std::string_view::npos ? "" : line.substr(slash + 1)});
    }
    std::sort(Entries.begin(), Entries.end(),
              [](const TEntry& A, const TEntry& B) { return A.Word < B.Word; });
}

// Whether the entry may be offered: not marked as never to be suggested (the English dictionary marks
// its swear words so), and right as a word of its own (which rules out forbidden words and parts that
// only occur in compounds).
bool THunspellSpellCheckerService::TDictionary::Suggestible(const TEntry& Entry) const {
    std::string_view flags = Entry.Flags;
    if (!FlagAliases.empty()) {
        // Flags compressed into the number of an alias.
        size_t alias = 0;
        for (const char c : flags) alias = c >= '0' && c <= '9' ? alias * 10 + size_t(c - '0') : 0;
        flags = alias >= 1 && alias <= FlagAliases.size() ? FlagAliases[alias - 1] : "";
    }
    if (!NoSuggestFlag.empty()) {
        switch (FlagType) {
        case TFlagType::Char:
        case TFlagType::Utf8: // a UTF-8 sequence is found only where it begins
            if (flags.find(NoSuggestFlag) != std::string_view::npos) return false;
            break;
        case TFlagType::Long:
            for (size_t i = 0; i + 1 < flags.size(); i += 2)
                if (flags.substr(i, 2) == NoSuggestFlag) return false;
            break;
        case TFlagType::Number:
            while (!flags.empty()) {
                const size_t comma = std::min(flags.find(','), flags.size());
                if (flags.substr(0, comma) == NoSuggestFlag) return false;
                flags.remove_prefix(std::min(comma + 1, flags.size()));
            }
            break;
        }
    }
    return Speller->spell(std::string(Entry.Word));
}

std::vector<Sys::string> THunspellSpellCheckerService::TDictionary::Complete(const Sys::string& Word) {
    ReadWords();
    const Sys::string word = Folded(Word);
    struct TCandidate {
        const TEntry* Entry;
        bool Capitalise; // found for the word with its capital lowered
    };
    std::vector<TCandidate> candidates;
    const auto gather = [&](const Sys::string& Prefix, bool Capitalise) {
        const std::optional<std::string> prefix = Encode(Prefix);
        if (!prefix) return;
        auto entry = std::lower_bound(Entries.begin(), Entries.end(), *prefix,
                                      [](const TEntry& E, const std::string& P) { return E.Word < P; });
        for (; entry != Entries.end() && entry->Word.starts_with(*prefix); ++entry)
            candidates.push_back({&*entry, Capitalise});
    };
    gather(word, false);
    // A capitalised word, as at the start of a sentence, completes to the common words capitalised too.
    const Sys::string lowered = WithFirst(word, TCharacter::ToLower);
    if (lowered != word) gather(lowered, true);
    std::stable_sort(candidates.begin(), candidates.end(), [](const TCandidate& A, const TCandidate& B) {
        return A.Entry->Word.size() < B.Entry->Word.size();
    });
    std::vector<Sys::string> completions;
    for (const TCandidate& candidate : candidates) {
        if (completions.size() == MaxCompletions) break;
        Sys::string text = Decode(candidate.Entry->Word);
        if (candidate.Capitalise) text = WithFirst(text, TCharacter::ToUpper);
        if (text == word || std::find(completions.begin(), completions.end(), text) != completions.end() ||
            !Suggestible(*candidate.Entry))
            continue;
        completions.push_back(std::move(text));
    }
    return completions;
}

THunspellSpellCheckerService::THunspellSpellCheckerService(std::filesystem::path DictionaryFolder)
    : FFolder(std::move(DictionaryFolder)) {
    for (const TDictionaryName& name : DictionaryNames)
        FDictionaries.push_back(std::make_unique<TDictionary>(name.Language,
                                                              FFolder / (std::string(name.Name) + ".aff"),
                                                              FFolder / (std::string(name.Name) + ".dic")));
}

THunspellSpellCheckerService::~THunspellSpellCheckerService() = default;

bool THunspellSpellCheckerService::HasDictionary() const {
    const std::lock_guard lock(FLock);
    return std::any_of(FDictionaries.begin(), FDictionaries.end(), [](const std::unique_ptr<TDictionary>& D) {
        return IsReadable(D->Aff) && IsReadable(D->Dic);
    });
}

void THunspellSpellCheckerService::CloseDictionaries() {
    const std::lock_guard lock(FLock);
    FAnswers.clear();
    for (std::unique_ptr<TDictionary>& dictionary : FDictionaries)
        dictionary = std::make_unique<TDictionary>(dictionary->Language, dictionary->Aff, dictionary->Dic);
}

// The open dictionary of Word's language; null when the word is not checked.
THunspellSpellCheckerService::TDictionary*
THunspellSpellCheckerService::DictionaryOf(const Sys::string& Word) {
    const std::optional<TLanguage> language = LanguageOf(Word);
    if (!language) return nullptr;
    for (std::unique_ptr<TDictionary>& dictionary : FDictionaries)
        if (dictionary->Language == *language)
            return dictionary->Open(FUseSupplement) ? dictionary.get() : nullptr;
    return nullptr;
}

std::optional<std::vector<Sys::string>> THunspellSpellCheckerService::CheckSpelling(const Sys::string& Word) {
    const std::lock_guard lock(FLock);
    if (const auto known = FAnswers.find(Word); known != FAnswers.end()) return known->second;
    ReadPersonal();
    if (IsPersonal(Word)) return std::nullopt;
    TDictionary* dictionary = DictionaryOf(Word);
    std::optional<std::vector<Sys::string>> answer = dictionary ? dictionary->Check(Word) : std::nullopt;
    if (FAnswers.size() >= MaxAnswers) FAnswers.clear();
    FAnswers.emplace(Word, answer);
    return answer;
}

std::vector<Sys::string> THunspellSpellCheckerService::GuessCompletions(const Sys::string& Word) {
    const std::lock_guard lock(FLock);
    TDictionary* dictionary = DictionaryOf(Word);
    return dictionary ? dictionary->Complete(Word) : std::vector<Sys::string>();
}

// ---- The supplement and the personal dictionary

std::vector<Sys::string> THunspellSpellCheckerService::SupplementaryWords() {
    std::vector<Sys::string> words;
    for (const std::string_view line : Lines(PersianSupplementText))
        if (!line.empty() && !line.starts_with('#')) words.push_back(Sys::Utf8ToString(std::string(line)));
    return words;
}

void THunspellSpellCheckerService::SetUseSupplement(bool Value) {
    const std::lock_guard lock(FLock);
    FUseSupplement = Value;
    FAnswers.clear();
    for (std::unique_ptr<TDictionary>& dictionary : FDictionaries)
        dictionary = std::make_unique<TDictionary>(dictionary->Language, dictionary->Aff, dictionary->Dic);
}

void THunspellSpellCheckerService::SetPersonalDictionary(std::filesystem::path File) {
    const std::lock_guard lock(FLock);
    FPersonal = {std::move(File), false, true, {}};
    FAnswers.clear();
}

namespace {

// The file the environment names: under $XDG_CONFIG_HOME, else under ~/.config.
std::filesystem::path DefaultPersonalDictionary() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config) return std::filesystem::path(config) / "zarvel" / "words.txt";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".config" / "zarvel" / "words.txt";
}

} // namespace

void THunspellSpellCheckerService::ReadPersonal() {
    if (FPersonal.Read) return;
    FPersonal.Read = true;
    if (!FPersonal.File) FPersonal.File = DefaultPersonalDictionary();
    std::error_code error;
    if (!std::filesystem::exists(*FPersonal.File, error) && !error) return;
    std::ifstream file(*FPersonal.File, std::ios::binary);
    if (error || !file || std::filesystem::is_directory(*FPersonal.File, error)) {
        // Said once, and the file left as it is: what it holds may be worth more than what is added now.
        FPersonal.Writable = false;
        std::fprintf(stderr,
                     "zarvel: the personal dictionary %s cannot be read; words added now are kept until "
                     "the program ends\n",
                     FPersonal.File->string().c_str());
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    for (const std::string_view line : Lines(text))
        if (!line.empty()) FPersonal.Words.push_back(Sys::Utf8ToString(std::string(line)));
}

bool THunspellSpellCheckerService::IsPersonal(const Sys::string& Word) const {
    const std::optional<TLanguage> language = LanguageOf(Word);
    const Sys::string folded = language ? TDictionary::FoldedIn(*language, Word) : Word;
    return std::any_of(FPersonal.Words.begin(), FPersonal.Words.end(), [&](const Sys::string& W) {
        return W == Word || (language && TDictionary::FoldedIn(*language, W) == folded);
    });
}

// The whole list into a new file beside the old one, renamed over it: a crash leaves one or the other.
bool THunspellSpellCheckerService::WritePersonal() {
    if (!FPersonal.Writable) return false;
    const std::filesystem::path& file = *FPersonal.File;
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const Sys::string& word : FPersonal.Words) out << Sys::StringToUtf8(word) << '\n';
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temporary, file, error);
    return !error;
}

bool THunspellSpellCheckerService::AddToDictionary(const Sys::string& Word) {
    const std::lock_guard lock(FLock);
    ReadPersonal();
    if (Word.empty() || Word.find_first_of(u"\r\n") != Sys::string::npos) return false;
    FAnswers.clear();
    if (!IsPersonal(Word)) FPersonal.Words.push_back(Word);
    return WritePersonal();
}

void AddSpellCheckerService(TPlatformServices& Services, const std::filesystem::path& DictionaryFolder) {
    auto service = std::make_shared<THunspellSpellCheckerService>(DictionaryFolder);
    if (service->HasDictionary())
        Services.AddPlatformService(IFMXSpellCheckerService::GUID, std::move(service));
}

void FinalizeSpellChecker() {
    std::shared_ptr<IFMXSpellCheckerService> service;
    TPlatformServices* services = TPlatformServices::Current();
    if (services && services->SupportsPlatformService(service))
        if (auto* hunspell = dynamic_cast<THunspellSpellCheckerService*>(service.get()))
            hunspell->CloseDictionaries();
}

} // namespace FMX
