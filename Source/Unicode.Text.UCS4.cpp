/*
 * Gives UCS-4 code points the system character library's queries, converts between UTF-16 strings
 * and UCS-4 arrays or raw buffers, and finds lexeme boundaries. A lexeme is a maximal run of
 * characters that share one IsLexemeChar result, so runs of lexeme characters and the gaps between
 * them alternate. The pointer versions walk a zero-terminated buffer and never step before the
 * Start they are given. The span versions use indices and clamp them into the array. Buffers that
 * ConvertFromUtf16(S, P) allocates are owned by the caller and released with Free.
 */
#include "Unicode.Text.UCS4.h"

#include "System.SysUtils.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Zarvel {

namespace {
constexpr const char* UnitName = "Unicode.Text.UCS4";
using Sys::TCharacter;
using Sys::TUnicodeCategory;
} // namespace

UCS4Char TUCS4CharHelper::MaxCodePoint() {
    return TCharacter::MaxCodePoint;
}
std::string TUCS4CharHelper::UnicodeDataVersion() {
    return TCharacter::UnicodeDataVersion();
}
bool TUCS4CharHelper::IsLetter(UCS4Char C) {
    return TCharacter::IsLetter(C);
}
bool TUCS4CharHelper::IsLetterOrDigit(UCS4Char C) {
    return TCharacter::IsLetterOrDigit(C);
}
bool TUCS4CharHelper::IsControl(UCS4Char C) {
    return TCharacter::IsControl(C);
}
bool TUCS4CharHelper::IsDefined(UCS4Char C) {
    return TCharacter::IsDefined(C);
}
bool TUCS4CharHelper::IsDigit(UCS4Char C) {
    return TCharacter::IsDigit(C);
}
bool TUCS4CharHelper::IsHighSurrogate(UCS4Char C) {
    return TCharacter::IsHighSurrogate(C);
}
bool TUCS4CharHelper::IsLowSurrogate(UCS4Char C) {
    return TCharacter::IsLowSurrogate(C);
}
bool TUCS4CharHelper::IsSurrogate(UCS4Char C) {
    return TCharacter::IsSurrogate(C);
}
bool TUCS4CharHelper::IsLower(UCS4Char C) {
    return TCharacter::IsLower(C);
}
bool TUCS4CharHelper::IsUpper(UCS4Char C) {
    return TCharacter::IsUpper(C);
}
bool TUCS4CharHelper::IsNumber(UCS4Char C) {
    return TCharacter::IsNumber(C);
}
bool TUCS4CharHelper::IsPunctuation(UCS4Char C) {
    return TCharacter::IsPunctuation(C);
}
bool TUCS4CharHelper::IsSeparator(UCS4Char C) {
    return TCharacter::IsSeparator(C);
}
bool TUCS4CharHelper::IsSymbol(UCS4Char C) {
    return TCharacter::IsSymbol(C);
}
bool TUCS4CharHelper::IsWhiteSpace(UCS4Char C) {
    return TCharacter::IsWhiteSpace(C);
}
TUnicodeCategory TUCS4CharHelper::GetUnicodeCategory(UCS4Char C) {
    return TCharacter::GetUnicodeCategory(C);
}
double TUCS4CharHelper::GetNumericValue(UCS4Char C) {
    return TCharacter::GetNumericValue(C);
}
UCS4Char TUCS4CharHelper::ToLower(UCS4Char C) {
    return TCharacter::ToLower(C);
}
UCS4Char TUCS4CharHelper::ToUpper(UCS4Char C) {
    return TCharacter::ToUpper(C);
}

bool TUCS4CharHelper::IsInArray(UCS4Char C, const std::vector<UCS4Char>& Chars) {
    return std::find(Chars.begin(), Chars.end(), C) != Chars.end();
}

// Keeps only the low 16 bits and does not form a surrogate pair: 0x1F600 becomes 0xF600.
char16_t TUCS4CharHelper::ToWideChar(UCS4Char C) {
    return static_cast<char16_t>(C & 0xFFFF);
}

void TUCS4CharHelper::ConvertFromUtf16(UCS4Char& Self, const Sys::string& S, int Index) {
    int length;
    ConvertFromUtf16(Self, S, Index, length);
}

// A negative Index gives code point 0 and CharLength 0. Otherwise CharLength is the unit count
// that CodePointAt writes, so a caller can step past the character.
void TUCS4CharHelper::ConvertFromUtf16(UCS4Char& Self, const Sys::string& S, int Index, int& CharLength) {
    size_t length = 0;
    Self = Index < 0 ? 0 : Sys::CodePointAt(S, static_cast<size_t>(Index), &length);
    CharLength = static_cast<int>(length);
}

// A valid pair combines to one code point: 0xD83D, 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 =
// 0x1F600. Any other pair yields High alone and ignores Low.
void TUCS4CharHelper::ConvertFromUtf16(UCS4Char& Self, char16_t High, char16_t Low) {
    Self = TCharacter::IsHighSurrogate(High) && TCharacter::IsLowSurrogate(Low)
               ? 0x10000 + ((UCS4Char(High) - 0xD800) << 10) + (UCS4Char(Low) - 0xDC00)
               : UCS4Char(High);
}

Sys::string TUCS4CharHelper::ConvertToUtf16(UCS4Char C) {
    return Sys::CodePointToString(C);
}

UCS4Char TUCS4StringHelper::GetChars(const UCS4String& S, int Index) {
    return S.at(static_cast<size_t>(Index));
}
bool TUCS4StringHelper::IsEmpty(const UCS4String& S) {
    return S.empty();
}
int TUCS4StringHelper::Length(const UCS4String& S) {
    return static_cast<int>(S.size());
}

// Self may be null to ask only for the count. Otherwise the caller must supply room for that many
// elements, and no terminating zero is written.
int TUCS4CharPtrHelper::ConvertFromUtf16(PUCS4Char Self, const Sys::string& S) {
    const UCS4String converted = Sys::UnicodeStringToUCS4String(S);
    if (Self) std::memcpy(Self, converted.data(), converted.size() * sizeof(UCS4Char));
    return static_cast<int>(converted.size());
}

// The copy is cut to whole code points that fit in MaxBytes: 10 bytes hold 2. The full count is
// still returned, so a result above MaxBytes / 4 shows that the copy was truncated.
int TUCS4CharPtrHelper::ConvertFromUtf16(PUCS4Char Self, const Sys::string& S, int MaxBytes) {
    const UCS4String converted = Sys::UnicodeStringToUCS4String(S);
    const size_t fits = MaxBytes <= 0 ? 0 : static_cast<size_t>(MaxBytes) / sizeof(UCS4Char);
    if (Self) std::memcpy(Self, converted.data(), std::min(fits, converted.size()) * sizeof(UCS4Char));
    return static_cast<int>(converted.size());
}

// An empty S frees P and leaves it null. Otherwise P is resized to exactly the converted count. If
// realloc fails, bad_alloc is thrown and P still holds its old block.
void TUCS4CharPtrHelper::ConvertFromUtf16(const Sys::string& S, PUCS4Char& P) {
    if (S.empty()) return Free(P);
    const UCS4String converted = Sys::UnicodeStringToUCS4String(S);
    void* grown = std::realloc(P, converted.size() * sizeof(UCS4Char));
    if (!grown) throw std::bad_alloc();
    P = static_cast<PUCS4Char>(grown);
    std::memcpy(P, converted.data(), converted.size() * sizeof(UCS4Char));
}

Sys::string TUCS4CharPtrHelper::ConvertToUtf16(PUCS4Char Self) {
    return Self ? Sys::UCS4StringToUnicodeString(Self, static_cast<size_t>(Length(Self))) : Sys::string();
}

// Nulling Self makes a second Free harmless, since freeing a null pointer does nothing.
void TUCS4CharPtrHelper::Free(PUCS4Char& Self) {
    std::free(Self);
    Self = nullptr;
}

// Counts elements up to the first zero, so Self must be zero-terminated. A null Self gives 0.
int TUCS4CharPtrHelper::Length(PUCS4Char Self) {
    if (!Self) return 0;
    int n = 0;
    while (Self[n] != 0) ++n;
    return n;
}

// An empty array yields null rather than a pointer to no elements.
PUCS4Char TUCS4CharPtrHelper::PUCS4Chars(UCS4String& A) {
    return A.empty() ? nullptr : A.data();
}

UCS4String TUCS4CharPtrHelper::ToUCS4String(PUCS4Char Self) {
    return Self ? UCS4String(Self, Self + Length(Self)) : UCS4String();
}

// Letters and digits count, and so do opening, closing and other punctuation and math symbols. In
// "a+b" the '+' is a math symbol, so the whole text is one lexeme, while a space splits two.
bool IsLexemeChar(UCS4Char C) {
    if (TCharacter::IsLetterOrDigit(C)) return true;
    switch (TCharacter::GetUnicodeCategory(C)) {
    case TUnicodeCategory::Pe:
    case TUnicodeCategory::Po:
    case TUnicodeCategory::Ps:
    case TUnicodeCategory::Sm: return true;
    default: return false;
    }
}

namespace {

// Steps back from P while the character before it has lexeme class W; never before Start.
const UCS4Char* BackOver(const UCS4Char* Start, const UCS4Char* P, bool W) {
    while (P > Start && IsLexemeChar(P[-1]) == W) --P;
    return P;
}

// Stops at the zero terminator as well as at a change of class.
const UCS4Char* ForwardOver(const UCS4Char* P, bool W) {
    while (*P != 0 && IsLexemeChar(*P) == W) ++P;
    return P;
}

int BackOver(std::span<const UCS4Char> S, int I, bool W) {
    while (I > 0 && IsLexemeChar(S[static_cast<size_t>(I - 1)]) == W) --I;
    return I;
}

int ForwardOver(std::span<const UCS4Char> S, int I, bool W) {
    while (I < static_cast<int>(S.size()) && IsLexemeChar(S[static_cast<size_t>(I)]) == W) ++I;
    return I;
}

// Both backward walks rely on this: Start must be set and P must not lie before it.
void CheckBackward(const UCS4Char* Start, const UCS4Char* P) {
    ZARVEL_ASSERT(Start != nullptr);
    ZARVEL_ASSERT(P == nullptr || P >= Start);
}

// Array positions are clamped into the array so that no caller error reads outside it.
int Clamp(std::span<const UCS4Char> S, int Index) {
    return std::clamp(Index, 0, static_cast<int>(S.size()));
}

} // namespace

// On a gap character it first backs over the gap, then over the lexeme before it. In "ab  cd" with
// P at index 3, it backs to index 2, then to 0, the start of "ab".
const UCS4Char* GetLexemeBegin(const UCS4Char* Start, const UCS4Char* P) {
    CheckBackward(Start, P);
    if (!P) return P;
    if (!IsLexemeChar(*P)) P = BackOver(Start, P, false);
    return BackOver(Start, P, true);
}

// Returns the last character of P's run, inclusive, not one past it. The run may be a gap.
const UCS4Char* GetLexemeEnd(const UCS4Char* P) {
    if (!P || *P == 0) return P;
    const bool w = IsLexemeChar(*P);
    while (P[1] != 0 && IsLexemeChar(P[1]) == w) ++P;
    return P;
}

// Skips the rest of the current lexeme, if P is on one, then the gap after it. With no next lexeme
// the result is the terminator.
const UCS4Char* GetNextLexemeBegin(const UCS4Char* P) {
    if (!P) return P;
    if (IsLexemeChar(*P)) P = ForwardOver(P, true);
    return ForwardOver(P, false);
}

// Judges by the character before P, so a P that already sits at a lexeme start moves to the
// previous lexeme.
const UCS4Char* GetPrevLexemeBegin(const UCS4Char* Start, const UCS4Char* P) {
    CheckBackward(Start, P);
    if (!P || P == Start) return P;
    if (!IsLexemeChar(P[-1])) P = BackOver(Start, P, false);
    return BackOver(Start, P, true);
}

// Returns one past the previous lexeme's last character. That is P itself when the character
// before P belongs to a lexeme.
const UCS4Char* GetPrevLexemeEnd(const UCS4Char* Start, const UCS4Char* P) {
    CheckBackward(Start, P);
    if (!P || P == Start || IsLexemeChar(P[-1])) return P;
    return BackOver(Start, P, false);
}

// A negative index or an empty array gives 0. An index past the end is treated as the last
// element.
int GetLexemeBegin(std::span<const UCS4Char> S, int Index) {
    if (S.empty() || Index < 0) return 0;
    Index = std::min(Index, static_cast<int>(S.size()) - 1);
    if (!IsLexemeChar(S[static_cast<size_t>(Index)])) Index = BackOver(S, Index, false);
    return BackOver(S, Index, true);
}

// Out-of-range indices come back unchanged. Otherwise the result is the inclusive end of the run.
int GetLexemeEnd(std::span<const UCS4Char> S, int Index) {
    const int length = static_cast<int>(S.size());
    if (Index < 0 || Index >= length) return Index;
    const bool w = IsLexemeChar(S[static_cast<size_t>(Index)]);
    while (Index + 1 < length && IsLexemeChar(S[static_cast<size_t>(Index + 1)]) == w) ++Index;
    return Index;
}

// An index at or past the end is clamped to the size, which is then returned as there is no next
// lexeme.
int GetNextLexemeBegin(std::span<const UCS4Char> S, int Index) {
    if (S.empty() || Index < 0) return 0;
    Index = Clamp(S, Index);
    if (Index < static_cast<int>(S.size()) && IsLexemeChar(S[static_cast<size_t>(Index)]))
        Index = ForwardOver(S, Index, true);
    return ForwardOver(S, Index, false);
}

// As with the pointer version, the character before Index decides, so indices 0 and 1 both give 0.
int GetPrevLexemeBegin(std::span<const UCS4Char> S, int Index) {
    if (S.empty() || Index < 1) return 0;
    Index = Clamp(S, Index);
    if (!IsLexemeChar(S[static_cast<size_t>(Index - 1)])) Index = BackOver(S, Index, false);
    return BackOver(S, Index, true);
}

// The result is exclusive: Index itself when the character before it belongs to a lexeme.
int GetPrevLexemeEnd(std::span<const UCS4Char> S, int Index) {
    if (S.empty() || Index < 1) return 0;
    Index = Clamp(S, Index);
    if (IsLexemeChar(S[static_cast<size_t>(Index - 1)])) return Index;
    return BackOver(S, Index, false);
}

} // namespace Zarvel
