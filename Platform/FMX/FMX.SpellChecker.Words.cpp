// Which words of a text a spell checker looks at: names and numbers are not words to check.
#include "FMX.SpellChecker.h"

#include "FMX.Text.h"
#include "System.Character.h"

#include <algorithm>
#include <string_view>

namespace FMX {

namespace {

using Sys::TCharacter;

bool IsAsciiLetterOrDigit(char16_t C) {
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9');
}

constexpr std::u16string_view Opening = u"([{\u00AB\u2039\"'";
constexpr std::u16string_view Closing = u")]}\u00BB\u203A\"'.,;:!?\u061F\u060C\u061B";

// Text[From, To) without the brackets, quotes and sentence punctuation around it.
std::u16string_view Trimmed(const Sys::string& Text, size_t From, size_t To) {
    while (From < To && Opening.find(Text[From]) != std::u16string_view::npos) ++From;
    while (To > From && Closing.find(Text[To - 1]) != std::u16string_view::npos) --To;
    return std::u16string_view(Text).substr(From, To - From);
}

// A file name: a name, a dot, and an extension of one to five ASCII letters and digits.
bool IsFileName(std::u16string_view S) {
    const size_t dot = S.rfind(u'.');
    if (dot == std::u16string_view::npos || dot == 0) return false;
    const std::u16string_view extension = S.substr(dot + 1);
    return !extension.empty() && extension.size() <= 5 &&
           std::all_of(extension.begin(), extension.end(), IsAsciiLetterOrDigit);
}

bool IsNameOrNumber(std::u16string_view S) {
    if (std::any_of(S.begin(), S.end(), [](char16_t C) { return TCharacter::IsDigit(C); })) return true;
    if (S.find(u"://") != std::u16string_view::npos || S.starts_with(u"www.") || S.starts_with(u"WWW."))
        return true;
    // A path, an e-mail address.
    if (S.find_first_of(u"/\\") != std::u16string_view::npos) return true;
    const size_t at = S.find(u'@');
    if (at != std::u16string_view::npos && at > 0 && at + 1 < S.size()) return true;
    return IsFileName(S);
}

} // namespace

bool IsWordToCheck(const Sys::string& Text, int32_t Start, int32_t End) {
    if (Start < 0 || End <= Start || size_t(End) > Text.size()) return false;
    size_t from = size_t(Start), to = size_t(End);
    while (from > 0 && !TCharacter::IsWhiteSpace(Text[from - 1])) --from;
    while (to < Text.size() && !TCharacter::IsWhiteSpace(Text[to])) ++to;
    return !IsNameOrNumber(Trimmed(Text, from, to));
}

std::vector<TTextRange> WordsToCheck(const Sys::string& Text) {
    std::vector<TTextRange> words;
    // Stretch by stretch between white space, each looked at once.
    for (size_t from = 0; from < Text.size();) {
        if (TCharacter::IsWhiteSpace(Text[from])) {
            ++from;
            continue;
        }
        size_t to = from;
        while (to < Text.size() && !TCharacter::IsWhiteSpace(Text[to])) ++to;
        if (!IsNameOrNumber(Trimmed(Text, from, to)))
            for (int32_t i = int32_t(from); i < int32_t(to);) {
                int32_t start = 0, end = 0;
                if (!FindWordBound(Text, i, start, end) || end <= i) {
                    ++i;
                    continue;
                }
                words.push_back({start, end - start});
                i = end;
            }
        from = to;
    }
    return words;
}

} // namespace FMX
