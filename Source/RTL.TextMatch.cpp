#include "RTL.TextMatch.h"

#include "System.Character.h"

#include <algorithm>

namespace Zarvel {

namespace {

using Sys::TCharacter;
using Sys::UCS4Char;

constexpr UCS4Char Tatweel = 0x0640;
constexpr UCS4Char Zwnj = 0x200C;
constexpr UCS4Char Space = 0x0020;

bool InArabicScript(UCS4Char C) {
    return (C >= 0x0600 && C <= 0x06FF) || (C >= 0x0750 && C <= 0x077F) || (C >= 0x08A0 && C <= 0x08FF) ||
           (C >= 0xFB50 && C <= 0xFDFF) || (C >= 0xFE70 && C <= 0xFEFF);
}

// Harakat, superscript alef, Quranic marks: the marks of the Arabic script, which a reader looks through.
bool IsArabicMark(UCS4Char C) {
    return InArabicScript(C) && TCharacter::GetUnicodeCategory(C) == Sys::TUnicodeCategory::Mn;
}

bool IsArabicLetter(UCS4Char C) {
    return InArabicScript(C) && TCharacter::IsLetter(C) && C != Tatweel;
}

// What a character compares as, once the platform's rule has folded the letter.
UCS4Char Key(UCS4Char C) {
    switch (C) {
    case 0x0622: // alef with madda
    case 0x0623: // with hamza above
    case 0x0625: // with hamza below
    case 0x0671: // wasla
        return 0x0627;
    default: break;
    }
    if (const int32_t digit = TCharacter::GetDigitValue(C); digit >= 0) return UCS4Char('0' + digit);
    return TCharacter::FoldCase(C);
}

// A text as the keys it compares by, each with the UTF-16 range of the text it stands for.
struct TFolded {
    std::vector<UCS4Char> Keys;
    std::vector<int32_t> Starts, Ends;
};

TFolded Fold(const Sys::string& Text) {
    TFolded folded;
    const std::u16string_view view(Text);
    UCS4Char previousLetter = 0; // the last character that gave a key
    for (size_t i = 0; i < view.size();) {
        size_t length = 1;
        const UCS4Char raw = Sys::CodePointAt(view, i, &length);
        size_t foldedLength = length;
        const UCS4Char c = Sys::FoldedLetterAt(view, i, &foldedLength);
        const size_t at = i;
        i += std::max<size_t>(1, foldedLength);
        if (raw == Zwnj || raw == Tatweel || IsArabicMark(raw)) {
            // A mark belongs to the letter before it: a match ending there covers it.
            if (raw != Zwnj && !folded.Ends.empty() && folded.Ends.back() == int32_t(at))
                folded.Ends.back() = int32_t(i);
            continue;
        }
        if (raw == Space && IsArabicLetter(previousLetter)) {
            // Passed over when the next character to compare is an Arabic letter too.
            size_t j = i;
            while (j < view.size()) {
                size_t n = 1;
                const UCS4Char next = Sys::CodePointAt(view, j, &n);
                if (next != Space && next != Zwnj && next != Tatweel && !IsArabicMark(next)) break;
                j += std::max<size_t>(1, n);
            }
            if (j < view.size() && IsArabicLetter(Sys::CodePointAt(view, j))) continue;
        }
        folded.Keys.push_back(Key(c));
        folded.Starts.push_back(int32_t(at));
        folded.Ends.push_back(int32_t(i));
        previousLetter = raw;
    }
    return folded;
}

} // namespace

std::vector<FMX::TTextRange> FindMatches(const Sys::string& Text, const Sys::string& Query) {
    std::vector<FMX::TTextRange> matches;
    const TFolded query = Fold(Query);
    if (query.Keys.empty()) return matches;
    const TFolded text = Fold(Text);
    auto from = text.Keys.begin();
    while (true) {
        const auto found = std::search(from, text.Keys.end(), query.Keys.begin(), query.Keys.end());
        if (found == text.Keys.end()) break;
        const size_t first = size_t(found - text.Keys.begin());
        const size_t last = first + query.Keys.size() - 1;
        matches.push_back({text.Starts[first], text.Ends[last] - text.Starts[first]});
        from = found + std::ptrdiff_t(query.Keys.size());
    }
    return matches;
}

bool TextMatches(const Sys::string& Text, const Sys::string& Query) {
    return !FindMatches(Text, Query).empty();
}

} // namespace Zarvel
