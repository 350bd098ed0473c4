/*
 * Answers character-property questions by asking ICU, and keeps two lookup tables that
 * InitializeCharacter fills once: a general category for each of the 65,536 BMP values, and the
 * joining type and group for the 256 code points from U+0600. The header's inline tests read those
 * tables, so InitializeCharacter must run before any category or Arabic joining question is asked.
 * Code points above U+FFFF, and joining questions outside the Arabic block, go to ICU on every
 * call. Conversions between UTF-16, UTF-32 arrays and UTF-8 use ICU's macros and converters, and a
 * value that cannot be encoded becomes U+FFFD.
 */
#include "System.Character.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

namespace Sys {

namespace {

// Maps ICU's general-category constant to the enumeration. Any value not listed here, ICU's
// unassigned category included, gives Cn.
TUnicodeCategory FromIcu(int8_t Type) {
    switch (Type) {
    case U_UPPERCASE_LETTER: return TUnicodeCategory::Lu;
    case U_LOWERCASE_LETTER: return TUnicodeCategory::Ll;
    case U_TITLECASE_LETTER: return TUnicodeCategory::Lt;
    case U_MODIFIER_LETTER: return TUnicodeCategory::Lm;
    case U_OTHER_LETTER: return TUnicodeCategory::Lo;
    case U_NON_SPACING_MARK: return TUnicodeCategory::Mn;
    case U_COMBINING_SPACING_MARK: return TUnicodeCategory::Mc;
    case U_ENCLOSING_MARK: return TUnicodeCategory::Me;
    case U_DECIMAL_DIGIT_NUMBER: return TUnicodeCategory::Nd;
    case U_LETTER_NUMBER: return TUnicodeCategory::Nl;
    case U_OTHER_NUMBER: return TUnicodeCategory::No;
    case U_CONNECTOR_PUNCTUATION: return TUnicodeCategory::Pc;
    case U_DASH_PUNCTUATION: return TUnicodeCategory::Pd;
    case U_START_PUNCTUATION: return TUnicodeCategory::Ps;
    case U_END_PUNCTUATION: return TUnicodeCategory::Pe;
    case U_INITIAL_PUNCTUATION: return TUnicodeCategory::Pi;
    case U_FINAL_PUNCTUATION: return TUnicodeCategory::Pf;
    case U_OTHER_PUNCTUATION: return TUnicodeCategory::Po;
    case U_MATH_SYMBOL: return TUnicodeCategory::Sm;
    case U_CURRENCY_SYMBOL: return TUnicodeCategory::Sc;
    case U_MODIFIER_SYMBOL: return TUnicodeCategory::Sk;
    case U_OTHER_SYMBOL: return TUnicodeCategory::So;
    case U_SPACE_SEPARATOR: return TUnicodeCategory::Zs;
    case U_LINE_SEPARATOR: return TUnicodeCategory::Zl;
    case U_PARAGRAPH_SEPARATOR: return TUnicodeCategory::Zp;
    case U_CONTROL_CHAR: return TUnicodeCategory::Cc;
    case U_FORMAT_CHAR: return TUnicodeCategory::Cf;
    case U_SURROGATE: return TUnicodeCategory::Cs;
    case U_PRIVATE_USE_CHAR: return TUnicodeCategory::Co;
    default: return TUnicodeCategory::Cn;
    }
}

// ICU takes a signed 32-bit code point. The cast keeps the bits, so values from 0x80000000 up
// reach ICU as negative numbers.
UChar32 Icu(UCS4Char C) {
    return static_cast<UChar32>(C);
}

} // namespace

// The array is indexed by the enumeration's ordinal, so the names must stay in the enumeration's
// order: Lu is 0 and Cn is 29.
const char* UnicodeCategoryName(TUnicodeCategory Category) {
    static constexpr const char* Names[] = {"Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl",
                                            "No", "Pc", "Pd", "Ps", "Pe", "Pi", "Pf", "Po", "Sm", "Sc",
                                            "Sk", "So", "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co", "Cn"};
    return Names[static_cast<size_t>(Category)];
}

// Reads the Unicode version of the ICU data in use and formats it in ICU's dotted form. The buffer
// has ICU's maximum length for that text.
std::string TCharacter::UnicodeDataVersion() {
    UVersionInfo version;
    u_getUnicodeVersion(version);
    char text[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(version, text);
    return text;
}

namespace Detail {

// The array has static storage, so until InitializeCharacter fills it every entry is zero, which
// reads as Lu.
TUnicodeCategory BmpCategories[0x10000];

// Code points above U+10FFFF are unassigned for ICU (category Cn), so every test is safe on them.
TUnicodeCategory SupplementaryCategory(UCS4Char C) {
    return FromIcu(u_charType(Icu(C)));
}

// Indexed by code point minus ArabicBlock. Like BmpCategories, it is zero-filled until
// InitializeCharacter runs, which reads as NonJoining and Other.
TJoining ArabicJoining[0x100];

} // namespace Detail

void InitializeCharacter() {
    // Each of the 65,536 BMP values, surrogates included, is asked of ICU once; a surrogate unit
    // gets Cs.
    for (UChar32 c = 0; c < 0x10000; ++c) Detail::BmpCategories[c] = FromIcu(u_charType(c));
    // The table is filled through the same ICU-backed functions the header calls outside the
    // block, so the table and the direct path give the same answers.
    for (UCS4Char c = 0; c < 0x100; ++c)
        Detail::ArabicJoining[c] = {Detail::JoiningTypeOf(Detail::ArabicBlock + c),
                                    Detail::JoiningGroupOf(Detail::ArabicBlock + c)};
}

bool TCharacter::IsWhiteSpace(UCS4Char C) {
    return u_isUWhiteSpace(Icu(C));
}
bool TCharacter::IsUpper(UCS4Char C) {
    return u_isupper(Icu(C));
}
bool TCharacter::IsLower(UCS4Char C) {
    return u_islower(Icu(C));
}
bool TCharacter::IsDefined(UCS4Char C) {
    return u_isdefined(Icu(C));
}

double TCharacter::GetNumericValue(UCS4Char C) {
    const double value = u_getNumericValue(Icu(C));
    // ICU returns U_NO_NUMERIC_VALUE for a code point without a numeric value, and that sentinel
    // becomes -1. Otherwise the value passes through: '7' gives 7.0, and a vulgar fraction such as
    // U+00BD gives 0.5.
    return value == U_NO_NUMERIC_VALUE ? -1.0 : value;
}

int32_t TCharacter::GetDigitValue(UCS4Char C) {
    // The category test reads the table, so the result depends on InitializeCharacter having run.
    // A letter such as 'x' gives -1 without reaching ICU's digit lookup.
    return IsDigit(C) ? u_charDigitValue(Icu(C)) : -1;
}

UCS4Char TCharacter::ToUpper(UCS4Char C) {
    // Values above MaxCodePoint come back unchanged. The rest use ICU's one-to-one mapping, so a
    // letter whose uppercase takes two code points, such as U+00DF, comes back as itself.
    return C > MaxCodePoint ? C : static_cast<UCS4Char>(u_toupper(Icu(C)));
}
UCS4Char TCharacter::ToLower(UCS4Char C) {
    return C > MaxCodePoint ? C : static_cast<UCS4Char>(u_tolower(Icu(C)));
}

UCS4Char TCharacter::FoldCase(UCS4Char C) {
    // U_FOLD_CASE_DEFAULT selects the default folding, so 'A' and 'a' both give 'a'.
    return C > MaxCodePoint ? C : static_cast<UCS4Char>(u_foldCase(Icu(C), U_FOLD_CASE_DEFAULT));
}

// The enumeration follows ICU's order of the property's values.
static_assert(U_DT_NONE == 0 && U_DT_ISOLATED == static_cast<int>(TDecompositionType::Isolated) &&
              U_DT_WIDE == static_cast<int>(TDecompositionType::Wide));

TDecompositionType TCharacter::GetDecompositionType(UCS4Char C) {
    // Code points above MaxCodePoint, and any ICU value outside the range from Canonical to Wide,
    // give None. The cast on the in-range path relies on the numbering the assertion above checks
    // at its first, Isolated and last values.
    if (C > MaxCodePoint) return TDecompositionType::None;
    const int32_t type = u_getIntPropertyValue(Icu(C), UCHAR_DECOMPOSITION_TYPE);
    return type > U_DT_NONE && type <= U_DT_WIDE ? static_cast<TDecompositionType>(type)
                                                 : TDecompositionType::None;
}

// JoiningTypeOf casts ICU's value straight to TJoiningType, so each of ICU's six joining-type
// constants must equal the enumerator at the same position; the build stops if they differ.
static_assert(U_JT_NON_JOINING == 0 && U_JT_JOIN_CAUSING == 1 && U_JT_DUAL_JOINING == 2 &&
              U_JT_LEFT_JOINING == 3 && U_JT_RIGHT_JOINING == 4 && U_JT_TRANSPARENT == 5);

TJoiningType Detail::JoiningTypeOf(UCS4Char C) {
    // Code points above MaxCodePoint, and ICU values past Transparent, fall back to NonJoining.
    if (C > TCharacter::MaxCodePoint) return TJoiningType::NonJoining;
    const int32_t type = u_getIntPropertyValue(Icu(C), UCHAR_JOINING_TYPE);
    return type >= U_JT_NON_JOINING && type <= U_JT_TRANSPARENT ? static_cast<TJoiningType>(type)
                                                                : TJoiningType::NonJoining;
}

TJoiningGroup Detail::JoiningGroupOf(UCS4Char C) {
    if (C > TCharacter::MaxCodePoint) return TJoiningGroup::Other;
    // Only the groups the enumeration names are mapped; every other ICU group, and no group, gives
    // Other.
    switch (u_getIntPropertyValue(Icu(C), UCHAR_JOINING_GROUP)) {
    case U_JG_AIN: return TJoiningGroup::Ain;
    case U_JG_ALEF: return TJoiningGroup::Alef;
    case U_JG_BEH: return TJoiningGroup::Beh;
    case U_JG_DAL: return TJoiningGroup::Dal;
    case U_JG_FARSI_YEH: return TJoiningGroup::FarsiYeh;
    case U_JG_FEH: return TJoiningGroup::Feh;
    case U_JG_GAF: return TJoiningGroup::Gaf;
    case U_JG_HEH: return TJoiningGroup::Heh;
    case U_JG_HEH_GOAL: return TJoiningGroup::HehGoal;
    case U_JG_KAF: return TJoiningGroup::Kaf;
    case U_JG_KNOTTED_HEH: return TJoiningGroup::KnottedHeh;
    case U_JG_LAM: return TJoiningGroup::Lam;
    case U_JG_NOON: return TJoiningGroup::Noon;
    case U_JG_QAF: return TJoiningGroup::Qaf;
    case U_JG_REH: return TJoiningGroup::Reh;
    case U_JG_SAD: return TJoiningGroup::Sad;
    case U_JG_SEEN: return TJoiningGroup::Seen;
    case U_JG_TAH: return TJoiningGroup::Tah;
    case U_JG_TEH_MARBUTA: return TJoiningGroup::TehMarbuta;
    case U_JG_TEH_MARBUTA_GOAL: return TJoiningGroup::TehMarbutaGoal;
    case U_JG_WAW: return TJoiningGroup::Waw;
    case U_JG_YEH: return TJoiningGroup::Yeh;
    case U_JG_YEH_BARREE: return TJoiningGroup::YehBarree;
    default: return TJoiningGroup::Other;
    }
}

UCS4String TCharacter::GetDecompositionMapping(UCS4Char C) {
    UCS4String result;
    if (C > MaxCodePoint) return result;
    // Three cases give the empty result: the normaliser cannot be had, the lookup fails, or the
    // length is zero or less. ICU reports a code point with no mapping as a negative length.
    UErrorCode status = U_ZERO_ERROR;
    // The compatibility normaliser's raw mapping is the database's own field, canonical mappings included.
    const UNormalizer2* normalizer = unorm2_getNFKDInstance(&status);
    UChar buffer[64]; // the longest mapping in the database has 18 code points
    // A 64-unit capacity holds even an 18-code-point mapping written wholly in surrogate pairs,
    // which takes 36 units.
    const int32_t length =
        U_SUCCESS(status) ? unorm2_getRawDecomposition(normalizer, Icu(C), buffer, 64, &status) : -1;
    if (U_FAILURE(status) || length <= 0) return result;
    // U16_NEXT joins a surrogate pair into one code point. For example, U+00C5 yields the two code
    // points U+0041 and U+030A.
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U16_NEXT(buffer, i, length, c);
        result.push_back(static_cast<UCS4Char>(c));
    }
    return result;
}

UCS4Char CodePointAt(std::u16string_view S, size_t Index, size_t* CharLength) {
    // An Index past the end leaves nothing to read, so the length is 0 and a caller stepping by it
    // can stop.
    if (Index >= S.size()) {
        if (CharLength) *CharLength = 0;
        return 0;
    }
    const UChar* p = reinterpret_cast<const UChar*>(S.data());
    size_t i = Index;
    UChar32 c;
    // U16_NEXT advances i by one unit, or by two for a high surrogate followed by a low one. A
    // pair starting at index 3 leaves i at 5 and CharLength at 2.
    U16_NEXT(p, i, S.size(), c);
    if (CharLength) *CharLength = i - Index;
    return static_cast<UCS4Char>(c);
}

UCS4Char FoldedLetterAt(std::u16string_view S, size_t Index, size_t* CharLength) {
    // Reads the plain code point and its length first, then swaps the code point for the letter
    // readers take it as. The length stays that of the original character, except in the two-unit
    // case below.
    const UCS4Char c = CodePointAt(S, Index, CharLength);
    switch (c) {
    case 0x0649: // alef maksura
    case 0x064A: return 0x06CC;
    case 0x0643: return 0x06A9;
    case 0x0629: // teh marbuta
    case 0x06C0: return 0x0647;
    // Heh or ae followed by U+0654 reads as one heh of two units, so CharLength is raised to 2 and
    // the caller steps over the hamza. Either letter on its own, ae included, reads as itself.
    case 0x0647:
    case 0x06D5: // ae with a hamza above: U+06C0 decomposed
        // The bounds test keeps S[Index + 1] inside S when the letter ends the text.
        if (Index + 1 < S.size() && S[Index + 1] == 0x0654) {
            if (CharLength) *CharLength = 2;
            return 0x0647;
        }
        return c;
    default: return c;
    }
}

void AppendCodePoint(string& S, UCS4Char C) {
    // Values above MaxCodePoint become U+FFFD. A value below U+10000, a lone surrogate included,
    // is one unit; a larger one splits into a pair, e.g. 0x1F600 into 0xD83D and 0xDE00.
    if (C > TCharacter::MaxCodePoint) C = 0xFFFD;
    if (C < 0x10000) {
        S.push_back(static_cast<char16_t>(C));
    } else {
        S.push_back(static_cast<char16_t>(U16_LEAD(C)));
        S.push_back(static_cast<char16_t>(U16_TRAIL(C)));
    }
}

string CodePointToString(UCS4Char C) {
    string s;
    AppendCodePoint(s, C);
    return s;
}

UCS4String UnicodeStringToUCS4String(const string& S) {
    UCS4String result;
    // One slot per unit plus the terminator covers the worst case, where every unit is its own
    // code point. An empty S gives an array holding only the 0.
    result.reserve(S.size() + 1);
    const UChar* p = reinterpret_cast<const UChar*>(S.data());
    for (size_t i = 0; i < S.size();) {
        UChar32 c;
        U16_NEXT(p, i, S.size(), c);
        result.push_back(static_cast<UCS4Char>(c));
    }
    // The terminating 0 counts in size(), so the number of code points is size() - 1.
    result.push_back(0);
    return result;
}

string UCS4StringToUnicodeString(const UCS4Char* P, size_t Count) {
    string result;
    // Reads exactly Count elements, so a terminating 0 is copied only when Count includes it. The
    // reservation is a lower bound that surrogate pairs exceed.
    result.reserve(Count);
    for (size_t i = 0; i < Count; ++i) AppendCodePoint(result, P[i]);
    return result;
}

string Utf8ToString(std::string_view Utf8) {
    if (Utf8.empty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // This is the preflight pass. With no buffer, ICU only counts the UTF-16 length and sets a
    // buffer-overflow status, which must be reset before the real conversion.
    u_strFromUTF8WithSub(nullptr, 0, &length, Utf8.data(), static_cast<int32_t>(Utf8.size()), 0xFFFD, nullptr,
                         &status);
    string result(static_cast<size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    // The second pass writes into the string's own storage, which was sized to exactly the counted
    // length.
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(result.data()), length, nullptr, Utf8.data(),
                         static_cast<int32_t>(Utf8.size()), 0xFFFD, nullptr, &status);
    return result;
}

std::string StringToUtf8(const string& S) {
    if (S.empty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    const UChar* p = reinterpret_cast<const UChar*>(S.data());
    // Same two-pass shape as Utf8ToString: count the UTF-8 bytes, reset the status, then convert.
    // Unpaired surrogates become U+FFFD.
    u_strToUTF8WithSub(nullptr, 0, &length, p, static_cast<int32_t>(S.size()), 0xFFFD, nullptr, &status);
    std::string result(static_cast<size_t>(length), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8WithSub(result.data(), length, nullptr, p, static_cast<int32_t>(S.size()), 0xFFFD, nullptr,
                       &status);
    return result;
}

} // namespace Sys
