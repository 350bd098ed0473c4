// The HTML subset: elements, attributes and text into a tree.
#include "RTL.StdCtrls.h"

#include "System.SysUtils.h"

#include <algorithm>
#include <optional>

namespace Zarvel {

namespace {
using Sys::Char;
using TPosition = TMarkupText::TPosition;
using TCharSet = TMarkupText::TCharSet;
using TReader = TMarkupText::TMarkupTextReader;

using THTMLTag = THTMLText::THTMLTag;
using THTMLTagType = THTMLText::THTMLTagType;

// Indexed by THTMLTagType; the two types without a name are never read.
constexpr const char16_t* TagNames[] = {
    u"",   u"BODY", u"",   u"DIV", u"A",  u"STYLE", u"SCRIPT", u"SPAN", u"P",    u"B",   u"I",  u"H1",
    u"H2", u"H3",   u"H4", u"H5",  u"H6", u"EM",    u"STRONG", u"MARK", u"FONT", u"DEL", u"BR",
};
static_assert(std::size(TagNames) == size_t(THTMLTagType::Br) + 1);

THTMLTagType TagTypeOf(const Sys::string& Name) {
    for (size_t i = 0; i < std::size(TagNames); ++i)
        if (TagNames[i][0] != 0 && Name == TagNames[i]) return static_cast<THTMLTagType>(i);
    return THTMLTagType::Undefined;
}

void AppendText(const THTMLTag& Tag, Sys::string& Out) {
    if (Tag.TagType == THTMLTagType::InnerText) {
        Out += Tag.ImmediateText;
        return;
    }
    for (const THTMLTag& child : Tag.Children) AppendText(child, Out);
}

// "</", a name (not compared with the element's), optional spaces and ">".
void ReadClosingTag(TReader& R) {
    R.CheckToken(u'<');
    R.CheckToken(u'/');
    R.Ident(true);
    R.SkipSpaces(false);
    R.CheckToken(u'>');
}

// Comments and declarations ("<!--…-->", "<!…>", "<?…>") leave no node.
bool SkipDeclaration(TReader& R) {
    if (R.Read(u"<!--")) {
        while (!R.Read(u"-->")) {
            if (R.FindChar(u'-', false) == 0 && R.Eof()) throw EParseError(SIncompleteHTMLTag);
            if (!R.ReadStill(u"-->")) R.Skip(1);
        }
        return true;
    }
    if (!R.ReadStill(u"<!") && !R.ReadStill(u"<?")) return false;
    if (!R.FindCharPos(u'>')) throw EParseError(SIncompleteHTMLTag);
    R.FindChar(u'>', true);
    return true;
}

// The '=' signs of the tag outside quoted values: an '=' inside a value (a link's query) is text.
int CountParams(const Sys::string& Text, TPosition From, TPosition To) {
    int count = 0;
    Char quote = 0;
    for (TPosition p = From; p < To; ++p) {
        const Char c = Text[size_t(p)];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'=') {
            ++count;
        }
    }
    return count;
}

void ReadParams(TReader& R, TPosition ParamsEnd, std::vector<THTMLText::THTMLTagParam>& Params) {
    const int count = CountParams(R.Text(), R.SavePosition(), ParamsEnd);
    const TPosition end = R.SetEnd(ParamsEnd);
    for (int i = 0; i < count; ++i) {
        THTMLText::THTMLTagParam param;
        R.SkipSpaces(true);
        param.ParamName = R.Ident(true);
        R.SkipSpaces(true);
        R.CheckToken(u'=');
        R.SkipSpaces(true);
        param.ParamValue = R.QuotedString();
        Params.push_back(std::move(param));
    }
    R.SetEnd(end);
}

void ParseLevel(TReader& R, std::vector<THTMLTag>& Nodes, int Depth);

THTMLTag ParseElement(TReader& R, int Depth) {
    if (Depth >= THTMLText::MaxDepth) throw EParseError(SHTMLTooDeep);
    R.Skip(1);
    THTMLTag tag;
    tag.TagType = TagTypeOf(R.Ident(true));
    const std::optional<TPosition> close = R.FindCharPos(u'>');
    if (!close) throw EParseError(SIncompleteHTMLTag);
    const Sys::string& text = R.Text();
    TPosition last = *close - 1;
    while (last >= R.SavePosition() && text[size_t(last)] == u' ') --last;
    const bool selfClosing = last >= R.SavePosition() && text[size_t(last)] == u'/';
    ReadParams(R, selfClosing ? last : *close, tag.Params);
    R.RestorePosition(*close + 1);
    if (!selfClosing) {
        ParseLevel(R, tag.Children, Depth + 1);
        ReadClosingTag(R);
    }
    return tag;
}

// Nodes up to the end of the text or up to a closing tag, which is left for the element.
void ParseLevel(TReader& R, std::vector<THTMLTag>& Nodes, int Depth) {
    while (!R.Eof()) {
        if (R.Token() != u'<') {
            // Every character up to the next '<', as it stands: no entities, no white-space rules.
            THTMLTag node;
            node.TagType = THTMLTagType::InnerText;
            const TPosition from = R.SavePosition();
            R.FindChar(u'<', false);
            node.ImmediateText = R.Text().substr(size_t(from), size_t(R.SavePosition() - from));
            Nodes.push_back(std::move(node));
        } else if (R.ReadStill(u"</")) {
            return;
        } else if (!SkipDeclaration(R)) {
            Nodes.push_back(ParseElement(R, Depth));
        }
    }
}

// Parameter names in any letter case; only ASCII letters have another case here.
bool SameLetters(const Sys::string& A, std::u16string_view B) {
    const auto upper = [](Char C) { return C >= u'a' && C <= u'z' ? Char(C - 32) : C; };
    if (A.size() != B.size()) return false;
    for (size_t i = 0; i < A.size(); ++i)
        if (upper(A[i]) != upper(B[i])) return false;
    return true;
}

// The value of the tag's parameter of that name, in any letter case; null when it has none.
const Sys::string* Param(const THTMLTag& Tag, std::u16string_view Name) {
    for (const THTMLText::THTMLTagParam& p : Tag.Params)
        if (SameLetters(p.ParamName, Name)) return &p.ParamValue;
    return nullptr;
}

// The tree nests no deeper than the reader allows, so these walks are bounded.
void CollectHyperlinks(const THTMLTag& Tag, int32_t& Offset, std::vector<TMarkupText::THyperlink>& Out) {
    if (Tag.TagType == THTMLTagType::InnerText) {
        Offset += int32_t(Tag.ImmediateText.size());
        return;
    }
    const int32_t start = Offset;
    for (const THTMLTag& child : Tag.Children) CollectHyperlinks(child, Offset, Out);
    if (Tag.TagType != THTMLTagType::Anchor || Offset == start) return;
    if (const Sys::string* target = Param(Tag, u"HREF"))
        // Inside-out order puts an outer anchor after the ones it holds; document order is restored
        // by the caller.
        Out.push_back({{start, Offset - start}, *target});
}

int HexValue(Char C) {
    if (C >= u'0' && C <= u'9') return C - u'0';
    if (C >= u'a' && C <= u'f') return C - u'a' + 10;
    if (C >= u'A' && C <= u'F') return C - u'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RGB", opaque; nothing for any other value.
std::optional<Sys::TAlphaColor> HexColor(const Sys::string& Value) {
    if (Value.size() != 4 && Value.size() != 7) return std::nullopt;
    if (Value[0] != u'#') return std::nullopt;
    uint32_t rgb = 0;
    for (size_t i = 1; i < Value.size(); ++i) {
        const int digit = HexValue(Value[i]);
        if (digit < 0) return std::nullopt;
        rgb = rgb << 4 | uint32_t(digit);
        if (Value.size() == 4) rgb = rgb << 4 | uint32_t(digit);
    }
    return 0xFF000000u | rgb;
}

struct TFormatState {
    Sys::TFontStyles Style;
    std::optional<Sys::TAlphaColor> Color;
};

void CollectFormats(const THTMLTag& Tag, TFormatState State, int32_t& Offset,
                    std::vector<TMarkupText::TFormatRange>& Out) {
    if (Tag.TagType == THTMLTagType::InnerText) {
        const int32_t length = int32_t(Tag.ImmediateText.size());
        if (length > 0 && (!State.Style.IsEmpty() || State.Color)) {
            // Text nodes that follow one another with the same formatting make one range.
            const bool continues = !Out.empty() && Out.back().Range.Pos + Out.back().Range.Length == Offset &&
                                   Out.back().Style == State.Style && Out.back().Color == State.Color;
            if (continues)
                Out.back().Range.Length += length;
            else
                Out.push_back({{Offset, length}, State.Style, State.Color});
        }
        Offset += length;
        return;
    }
    switch (Tag.TagType) {
    case THTMLTagType::Bold:
    case THTMLTagType::Strong: State.Style.Include(Sys::TFontStyle::fsBold); break;
    case THTMLTagType::Italic:
    case THTMLTagType::Emphasized: State.Style.Include(Sys::TFontStyle::fsItalic); break;
    case THTMLTagType::Font:
        if (const Sys::string* color = Param(Tag, u"COLOR"))
            if (const auto value = HexColor(*color)) State.Color = value;
        break;
    default: break;
    }
    for (const THTMLTag& child : Tag.Children) CollectFormats(child, State, Offset, Out);
}

} // namespace

Sys::string THTMLText::THTMLTag::Text() const {
    Sys::string out;
    AppendText(*this, out);
    return out;
}

Sys::string THTMLText::THTMLTag::TagName() const {
    return TagNames[size_t(TagType)];
}

THTMLText::THTMLTag THTMLText::ParseHTML(const Sys::string& Text) {
    const std::unique_ptr<TReader> reader = TReader::CreateReader(Text);
    std::vector<THTMLTag> nodes;
    for (;;) {
        ParseLevel(*reader, nodes, 0);
        if (reader->Eof()) break;
        // A closing tag with no element open would end the text early: it is passed over instead.
        ReadClosingTag(*reader);
    }
    if (nodes.size() == 1) return std::move(nodes.front());
    THTMLTag body;
    body.TagType = THTMLTagType::Body;
    body.Children = std::move(nodes);
    return body;
}

Sys::string THTMLText::HTMLToText(const Sys::string& Text) {
    return ParseHTML(Text).Text();
}

std::vector<TMarkupText::THyperlink> THTMLText::Hyperlinks(const THTMLTag& Tag) {
    std::vector<TMarkupText::THyperlink> links;
    int32_t offset = 0;
    CollectHyperlinks(Tag, offset, links);
    std::stable_sort(links.begin(), links.end(),
                     [](const auto& A, const auto& B) { return A.Range.Pos < B.Range.Pos; });
    return links;
}

std::vector<TMarkupText::TFormatRange> THTMLText::FormatRanges(const THTMLTag& Tag) {
    std::vector<TMarkupText::TFormatRange> ranges;
    int32_t offset = 0;
    CollectFormats(Tag, {}, offset, ranges);
    return ranges;
}

} // namespace Zarvel
