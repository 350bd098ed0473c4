// The HTML subset: elements, attributes and text into a tree.
#include "RTL.StdCtrls.h"

#include "System.SysUtils.h"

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

} // namespace Zarvel
