// Persian-aware matching: a table of the spellings keyboards give one word in, what does not match,
// the ranges reported in the text's own units; and the property that a text is found in any variant
// spelling of itself, the match covering the whole variant.
#include "TestSupport.h"

#include "RTL.TextMatch.h"

#include <gtest/gtest.h>

#include <random>

using namespace Zarvel;
using ZarvelTest::U;

namespace {

using TRanges = std::vector<FMX::TTextRange>;

TEST(TextMatch, VariantSpellingsAreFoundWithTheirRangesInTheText) {
    struct TCase {
        const char* Name;
        const char* Text;
        const char* Query;
        TRanges Ranges;
    } cases[] = {
        {"Arabic yeh for Persian yeh", "علي", "علی", {{0, 3}}},
        {"alef maksura for Persian yeh", "موسى", "موسی", {{0, 4}}},
        {"Arabic kaf for Persian kaf", "كتاب", "کتاب", {{0, 4}}},
        {"the query in Arabic letters", "کتاب", "كتاب", {{0, 4}}},
        {"teh marbuta for heh", "مدرسة", "مدرسه", {{0, 5}}},
        {"heh with yeh above for heh", "خانۀ", "خانه", {{0, 4}}},
        {"heh and a hamza above (two units) for heh", "خانهٔ ما", "خانه ما", {{0, 8}}},
        {"alef with hamza above", "أحمد", "احمد", {{0, 4}}},
        {"alef with hamza below", "إسلام", "اسلام", {{0, 5}}},
        {"alef with madda", "آب", "اب", {{0, 2}}},
        {"harakat in the text", "كَتَبَ", "کتب", {{0, 6}}},
        {"harakat in the query", "کتب", "كَتَبَ", {{0, 3}}},
        {"superscript alef", "رحمٰن", "رحمن", {{0, 5}}},
        {"tatweel", "کتــاب", "کتاب", {{0, 6}}},
        {"ZWNJ for a space", "می‌خواهم", "می خواهم", {{0, 8}}},
        {"a space for ZWNJ", "می خواهم", "می‌خواهم", {{0, 8}}},
        {"nothing for ZWNJ", "میخواهم", "می‌خواهم", {{0, 7}}},
        {"ZWNJ for nothing", "کتاب‌ها", "کتابها", {{0, 7}}},
        {"Persian digits for Latin", "سال ۱۴۰۲", "1402", {{4, 4}}},
        {"Arabic-Indic digits for Persian", "١٤٠٢", "۱۴۰۲", {{0, 4}}},
        {"Latin case", "Hello World", "WORLD", {{6, 5}}},
        {"every place, left to right", "کتاب و كتاب", "کتاب", {{0, 4}, {7, 4}}},
        {"places do not overlap", "aaaa", "aa", {{0, 2}, {2, 2}}},
        {"a match inside mixed text", "قیمت: 250 تومان", "۲۵۰", {{6, 3}}},
        {"the marks on the last letter belong to the match", "بِسْمِ الله", "بسم", {{0, 6}}},
        {"a surrogate pair counts two units", "😀abc", "ABC", {{2, 3}}},
        {"different letters", "کتاب", "کتیب", {}},
        {"heh is not teh", "مدرسه", "مدرست", {}},
        {"a space between Latin words stays", "ab cd", "abcd", {}},
        {"a space between a Persian and a Latin word stays", "کتاب book", "کتابbook", {}},
        {"digits are not letters", "a1", "al", {}},
        {"an empty query finds nothing", "کتاب", "", {}},
        {"a query of marks only finds nothing", "کتاب", "َ", {}},
        {"an empty text", "", "a", {}},
    };
    for (const TCase& c : cases) EXPECT_EQ(FindMatches(U(c.Text), U(c.Query)), c.Ranges) << c.Name;
}

// ---- The property: a text is found in every variant of itself.

struct TLetter {
    const char* Plain;
    std::vector<const char*> Variants;
};

// Persian letters with the forms other keyboards give them, digits in three scripts, Latin letters.
const std::vector<TLetter> Letters = {
    {"ی", {"ی", "ي", "ى"}},
    {"ک", {"ک", "ك"}},
    {"ه", {"ه", "ة", "ۀ", "هٔ"}},
    {"ا", {"ا", "أ", "إ", "آ"}},
    {"ب", {"ب"}},
    {"ت", {"ت"}},
    {"م", {"م"}},
    {"ن", {"ن"}},
    {"س", {"س"}},
    {"ر", {"ر"}},
    {"و", {"و"}},
    {"3", {"3", "۳", "٣"}},
    {"7", {"7", "۷", "٧"}},
    {"0", {"0", "۰", "٠"}},
    {"a", {"a", "A"}},
    {"q", {"q", "Q"}},
    {"Z", {"Z", "z"}},
};
const char* const Marks[] = {"َ", "ِ", "ُ", "ّ", "ْ", "ٰ", "ـ"};

bool Arabic(const TLetter& L) {
    return static_cast<unsigned char>(L.Plain[0]) >= 0xD8;
}

TEST(TextMatch, ATextIsFoundInEveryVariantSpellingOfItselfCoveringAllOfIt) {
    std::mt19937 random(20240528);
    const auto pick = [&](size_t Count) {
        return std::uniform_int_distribution<size_t>(0, Count - 1)(random);
    };
    for (int round = 0; round < 2000; ++round) {
        const size_t length = 1 + pick(12);
        std::vector<size_t> letters;
        for (size_t i = 0; i < length; ++i) letters.push_back(pick(Letters.size()));
        std::string plain, variant;
        for (size_t i = 0; i < length; ++i) {
            const TLetter& letter = Letters[letters[i]];
            if (i > 0 && pick(4) == 0) {
                // A word break: between two Arabic-script letters a space, a ZWNJ or nothing; elsewhere
                // a space in both.
                const bool joinable = Arabic(Letters[letters[i - 1]]) && Arabic(letter);
                plain += " ";
                variant += joinable ? std::vector<const char*>{" ", "\u200C", ""}[pick(3)] : " ";
            }
            plain += letter.Plain;
            variant += letter.Variants[pick(letter.Variants.size())];
            if (Arabic(letter) && pick(3) == 0) variant += Marks[pick(std::size(Marks))];
        }
        const Sys::string text = U(variant.c_str()), query = U(plain.c_str());
        const TRanges whole{{0, int32_t(text.size())}};
        EXPECT_EQ(FindMatches(text, query), whole) << plain << " in " << variant;
        // And the other way round, the plain text covered whole by the variant query.
        EXPECT_EQ(FindMatches(query, text), (TRanges{{0, int32_t(query.size())}}))
            << variant << " in " << plain;
    }
}

} // namespace
