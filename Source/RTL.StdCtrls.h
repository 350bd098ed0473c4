// Formatted text: a cursor over markup that reads forwards or backwards, the readers built on it that
// turn a small HTML subset and the RTF that rich edit controls and word processors write into plain
// text (with the ranges of their formatting and links), and the controls that show such text: a text
// shape whose text may be markup, and a label that sizes itself to it and styles and reports its links.
#pragma once

#include "FMX.Controls.Presentation.h"
#include "FMX.Objects.h"
#include "FMX.Types.h"
#include "RTL.Controls.h"
#include "RTL.TextLayout.h"
#include "System.SysUtils.h"
#include "System.UITypes.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvel {

// A reader's failure to find what the markup must hold at the current position.
class EParseError : public Sys::Exception {
public:
    using Sys::Exception::Exception;
};

inline constexpr char16_t SExpectationErrOr[] = u"'%s' expected but '%s' found";
inline constexpr char16_t SInteger[] = u"an Integer";
inline constexpr char16_t SCharCode[] = u"Character code";
inline constexpr char16_t SIncompleteHTMLTag[] = u"Incomplete HTML Tag";
inline constexpr char16_t SHTMLTooDeep[] = u"HTML Tags are nested too deeply";
inline constexpr char16_t SBadRTFFormat[] = u"RTF Format is not supported.";
inline constexpr char16_t SUnexpectedEndOfRTFData[] = u"Unexpected end of RTF string.";

class TMarkupText {
public:
    // A set of 8-bit characters. A UTF-16 unit from 256 on belongs to no set.
    class TCharSet {
    public:
        constexpr TCharSet() = default;
        constexpr TCharSet(std::string_view Chars) {
            for (char c : Chars) Include(static_cast<unsigned char>(c));
        }
        // The 8-bit characters Member says belong.
        static constexpr TCharSet Where(bool (*Member)(char)) {
            TCharSet set;
            for (unsigned c = 0; c < 256; ++c)
                if (Member(static_cast<char>(c))) set.Include(c);
            return set;
        }
        constexpr void Include(unsigned C) { FBits[C >> 6] |= uint64_t(1) << (C & 63); }
        constexpr bool Contains(char16_t C) const { return C < 256 && (FBits[C >> 6] >> (C & 63) & 1) != 0; }

    private:
        uint64_t FBits[4] = {};
    };

    // A keyword table; a caller passes how many of its entries are in use.
    using TStringArray = std::array<Sys::string, 1025>;

    // A link of a document: its text, as a range of the document's plain text, and where it leads.
    struct THyperlink {
        FMX::TTextRange Range;
        Sys::string Target;
        bool operator==(const THyperlink&) const = default;
    };

    // A stretch of the plain text with the character formatting a document gives it: styles, and a
    // colour of its own when it has one. The ranges of one document do not overlap.
    struct TFormatRange {
        FMX::TTextRange Range;
        Sys::TFontStyles Style;
        std::optional<Sys::TAlphaColor> Color;
        bool operator==(const TFormatRange&) const = default;
    };

    // A position is the index of a character of the reader's text. Reading backwards can leave the
    // reader at -1 (before the first character), as reading forwards leaves it at the length.
    using TPosition = std::ptrdiff_t;

    struct TReaderState {
        TPosition Position;
        int Direction;
    };

    // The cursor. The DoRead primitives and FindCharPos only look: each gives the position the
    // reader would move to, or nothing when the item is not there. The public reads come in three
    // forms: one that moves on success, a Still form that only looks, and a raising form.
    class TMarkupTextReader {
    public:
        static std::unique_ptr<TMarkupTextReader> CreateReader(const Sys::string& Text);
        // Reads up to the buffer's terminating 0.
        static std::unique_ptr<TMarkupTextReader> CreateReader(const char16_t* Text);
        virtual ~TMarkupTextReader() = default;

        // Primitives.
        virtual std::optional<TPosition> FindCharPos(Sys::Char C) const = 0;
        virtual std::optional<TPosition> FindAnyCharPos(const TCharSet& Set) const = 0;
        virtual std::optional<TPosition> DoRead(std::u16string_view S) const = 0;
        std::optional<TPosition> DoRead(std::string_view S) const;
        // Backwards, the characters copied are those ending at the position, in text order.
        virtual std::optional<TPosition> DoReadBuffer(Sys::Char* Buf, int Max, int& Count) const = 0;
        virtual std::optional<TPosition> DoReadTextTill(Sys::Char* Buf, int Max, int& Count,
                                                        Sys::Char Stop) const = 0;
        virtual std::optional<TPosition> DoReadTextTill(Sys::Char* Buf, int Max, int& Count,
                                                        const TCharSet& Stops) const = 0;
        virtual std::optional<TPosition> DoReadTextTill(Sys::string& S, Sys::Char Stop) const = 0;
        virtual std::optional<TPosition> DoReadIdent(Sys::string& S) const = 0;
        virtual std::optional<TPosition> DoReadQuotedString(Sys::string& S) const = 0;
        virtual std::optional<TPosition> DoReadDigits(Sys::string& S) const = 0;
        virtual std::optional<TPosition> DoReadHexDigits(Sys::string& S, int Count, int& N) const = 0;
        // N is the number of hex digits read.
        virtual std::optional<TPosition> DoReadHexBytes(uint8_t* Buf, int Count, int& N) const = 0;
        virtual std::optional<TPosition> DoReadEnumIndex(const TStringArray& Table, int Count,
                                                         int& Index) const = 0;
        virtual std::optional<TPosition> DoReadToken(Sys::Char C) const = 0;
        virtual std::optional<TPosition> DoReadToken(const TCharSet& Set, Sys::Char& C) const = 0;
        // Outside the text in either direction: at or past End, or before Start.
        virtual bool Eof() const = 0;
        virtual int FindChar(Sys::Char C, bool After) = 0;
        virtual int FindAny(const TCharSet& Set, Sys::Char& C, bool After) = 0;
        virtual Sys::Char Token() const = 0;
        virtual void CheckToken(Sys::Char C) = 0;
        virtual void StepBack(int N) = 0;
        virtual int Skip(int N) = 0;
        virtual void SkipSpaces(bool LineBreaks) = 0;

        // Reads that move on success.
        bool Read(std::u16string_view S);
        bool ReadToken(Sys::Char C);
        bool ReadToken(const TCharSet& Set, Sys::Char& C);
        bool ReadIdent(Sys::string& S);
        bool ReadQuotedString(Sys::string& S);
        bool ReadDigits(Sys::string& S);
        // Digits that make a 32-bit signed integer; more fail like no digits at all.
        bool ReadInteger(int32_t& N);
        // Up to Count (at most 8) hex digits as a number.
        bool ReadHex(uint32_t& Value, int Count = 8);
        bool ReadHexByte(uint8_t& B);
        bool ReadHexWord(uint16_t& W);
        bool ReadHexDigits(Sys::string& S, int Count, int& N);
        bool ReadEnumIndex(const TStringArray& Table, int Count, int& Index);

        // Reads that only look.
        bool ReadStill(std::u16string_view S) const;
        bool ReadTokenStill(Sys::Char C) const;
        bool ReadDigitsStill(Sys::string& S) const;
        bool ReadIntegerStill(int32_t& N) const;
        bool ReadEnumIndexStill(const TStringArray& Table, int Count, int& Index) const;
        bool ReadHexStill(uint32_t& Value, int Count = 8) const;

        // Reads that raise EParseError with SExpectationErrOr: what was expected, and the identifier
        // standing at the position (empty when there is none).
        void Check(std::u16string_view S);
        int32_t Integer();
        void SkipDigits();
        uint8_t HexByte();
        uint16_t HexWord();
        int EnumIndex(const TStringArray& Table, int Count);
        // The identifier at the position, or empty; the reader moves past it only when Advance.
        Sys::string Ident(bool Advance);
        // The second argument of its message is the current character.
        Sys::string QuotedString();

        // The text up to the stop character, moving to it. CopyText copies up to Max characters.
        int CopyText(Sys::Char* Buf, int Max);
        bool CopyTextTill(Sys::Char* Buf, int Max, int& Count, const TCharSet& Stops);
        bool CopyTextTill(Sys::string& S, Sys::Char Stop);

        TPosition SavePosition() const { return FPosition; }
        void RestorePosition(TPosition P);
        TReaderState SaveState() const { return {FPosition, FDirection}; }
        void RestoreState(const TReaderState& State);
        // Moves to P when it is set; reports whether it was.
        bool SetPos(std::optional<TPosition> P);
        // Narrows (or widens) the readable text to end before P; returns the previous end.
        TPosition SetEnd(TPosition P);

        int Direction() const { return FDirection; }
        void SetDirection(int Direction);
        TPosition Start() const { return FStart; }
        TPosition End() const { return FEnd; }
        const Sys::string& Text() const { return FText; }

        // EParseError with SExpectationErrOr: Expected, and Found or the identifier at the position.
        [[noreturn]] void RaiseExpectation(const Sys::string& Expected, const Sys::string& Found) const;
        [[noreturn]] void RaiseExpectation(const Sys::string& Expected) const;

    protected:
        explicit TMarkupTextReader(Sys::string Text);
        // Every position a reader may stand at: from one before Start to the end of the text.
        TPosition Clamp(TPosition P) const;
        std::optional<TPosition> DoReadHex(uint32_t& Value, int Count) const;

        Sys::string FText;
        TPosition FPosition = 0;
        int FDirection = 1;
        TPosition FStart = 0;
        TPosition FEnd = 0;
    };

    class TMarkupTextReaderUnicode final : public TMarkupTextReader {
    public:
        explicit TMarkupTextReaderUnicode(Sys::string Text) : TMarkupTextReader(std::move(Text)) {}

        using TMarkupTextReader::DoRead;
        std::optional<TPosition> FindCharPos(Sys::Char C) const override;
        std::optional<TPosition> FindAnyCharPos(const TCharSet& Set) const override;
        std::optional<TPosition> DoRead(std::u16string_view S) const override;
        std::optional<TPosition> DoReadBuffer(Sys::Char* Buf, int Max, int& Count) const override;
        std::optional<TPosition> DoReadTextTill(Sys::Char* Buf, int Max, int& Count,
                                                Sys::Char Stop) const override;
        std::optional<TPosition> DoReadTextTill(Sys::Char* Buf, int Max, int& Count,
                                                const TCharSet& Stops) const override;
        std::optional<TPosition> DoReadTextTill(Sys::string& S, Sys::Char Stop) const override;
        std::optional<TPosition> DoReadIdent(Sys::string& S) const override;
        std::optional<TPosition> DoReadQuotedString(Sys::string& S) const override;
        std::optional<TPosition> DoReadDigits(Sys::string& S) const override;
        std::optional<TPosition> DoReadHexDigits(Sys::string& S, int Count, int& N) const override;
        std::optional<TPosition> DoReadHexBytes(uint8_t* Buf, int Count, int& N) const override;
        std::optional<TPosition> DoReadEnumIndex(const TStringArray& Table, int Count,
                                                 int& Index) const override;
        std::optional<TPosition> DoReadToken(Sys::Char C) const override;
        std::optional<TPosition> DoReadToken(const TCharSet& Set, Sys::Char& C) const override;
        bool Eof() const override;
        int FindChar(Sys::Char C, bool After) override;
        int FindAny(const TCharSet& Set, Sys::Char& C, bool After) override;
        Sys::Char Token() const override;
        void CheckToken(Sys::Char C) override;
        void StepBack(int N) override;
        int Skip(int N) override;
        void SkipSpaces(bool LineBreaks) override;

    private:
        bool InText(TPosition P) const { return P >= FStart && P < FEnd; }
        // The run of characters of Set from the position in the direction, at most Max of them, as
        // the positions of its first and last character in text order; nothing when it is empty.
        bool RunOf(const TCharSet& Set, TPosition Max, TPosition& Low, TPosition& High) const;
        // The text strictly between the position and Stop, in text order.
        Sys::string Between(TPosition Stop) const;
        // Up to Max characters of the text between the position and Stop, when there is a stop.
        std::optional<TPosition> CopyTill(std::optional<TPosition> Stop, Sys::Char* Buf, int Max,
                                          int& Count) const;
        // Moves to P, or past it when After; to the end (the start backwards) when there is none.
        int MoveTo(std::optional<TPosition> P, bool After);
    };
};

class THTMLText {
public:
    enum class THTMLTagType : uint8_t {
        Undefined,
        Body,
        InnerText,
        DIV,
        Anchor,
        Style,
        Script,
        Span,
        Paragraph,
        Bold,
        Italic,
        Heading1,
        Heading2,
        Heading3,
        Heading4,
        Heading5,
        Heading6,
        Emphasized,
        Strong,
        Mark,
        Font,
        Delete,
        Br,
    };

    struct THTMLTagParam {
        Sys::string ParamName;
        Sys::string ParamValue;
        bool operator==(const THTMLTagParam&) const = default;
    };

    struct THTMLTag {
        std::vector<THTMLTag> Children;
        THTMLTagType TagType = THTMLTagType::Undefined;
        Sys::string ImmediateText;
        std::vector<THTMLTagParam> Params;

        // An inner text's own text; any other node's children's texts in order.
        Sys::string Text() const;
        // The name the type is read from; empty for Undefined and InnerText.
        Sys::string TagName() const;
        bool operator==(const THTMLTag&) const = default;
    };

    // Elements nest at most this deep; deeper markup raises EParseError with SHTMLTooDeep.
    static constexpr int MaxDepth = 256;

    // The one top-level node, or a Body tag holding them all.
    static THTMLTag ParseHTML(const Sys::string& Text);
    static Sys::string HTMLToText(const Sys::string& Text);
    // The anchors of a tree that have an HREF parameter (in any letter case) and text, as ranges of
    // its Text, in document order.
    static std::vector<TMarkupText::THyperlink> Hyperlinks(const THTMLTag& Tag);
    // The text of a tree in B, STRONG (bold), I, EM (italic) and FONT COLOR="#RRGGBB" or "#RGB"
    // (colour) elements, as ranges of its Text.
    static std::vector<TMarkupText::TFormatRange> FormatRanges(const THTMLTag& Tag);
};

class TRTFText {
public:
    // The formatting state while reading, and a finished range with the state its text began in.
    struct TRTFTextRange {
        FMX::TTextRange Range;
        Sys::TFontStyles FontStyle;
        int32_t FontSize = 0; // points: the half-point value divided by 2
        int32_t FontIndex = 0;
        int32_t ColorIndex = 0;
        bool RTL = false;
        FMX::TTextAlign Align = FMX::TTextAlign::Center;
        bool NewParagraph = false;
        uint32_t LangID = 0;
        // The code page of escaped bytes: that of the language, 0 (the default) until one is set.
        uint32_t AnsiToUnicodeLocaleKey = 0;
        bool RTLCh = false;
        int32_t ListIndent = 0;

        void SetLangID(uint32_t N);
        bool operator==(const TRTFTextRange&) const = default;
    };

    struct TRTFData {
        uint32_t OriginalCodePage = 0;
        uint32_t LangID = 0;
        uint32_t Locale = 0;
        std::vector<Sys::string> FontTable;
        std::vector<Sys::TAlphaColor> ColorTable;
        int32_t DefaultFontIndex = 0;
        std::vector<TRTFTextRange> Ranges;
        Sys::string FText;
        // The results of HYPERLINK fields, as ranges of FText, in document order.
        std::vector<TMarkupText::THyperlink> Hyperlinks;

        // The texts of all ranges in range order.
        Sys::string Text() const;
        // The ranges that are bold, italic or underlined or have a colour of the colour table (not the
        // automatic colour 0).
        std::vector<TMarkupText::TFormatRange> FormatRanges() const;
    };

    static TRTFData ParseRTF(const Sys::string& Text);
    // Reads from the reader's position, forwards.
    static TRTFData ParseRTF(TMarkupText::TMarkupTextReader& Reader);
    static Sys::string RTFToText(const Sys::string& Text);
};

// ---- Formatted text and label

inline constexpr char16_t SHyperlinkRangeIndexError[] = u"Error in Hyperlink Range Index";

// How a formatted text's Text is read: as it stands, as the HTML subset, or as RTF.
enum class TTextType : uint8_t { Simple, HTML, RTF };

// The attributes a formatted text adds to its layout when it measures and draws its text.
using TTextAttributes = std::vector<std::shared_ptr<FMX::TTextAttributedRange>>;

// The text shape with a text type: what it lays out, measures and paints is the plain text of its
// markup. It has inner margins, text attributes, and style keys a form may hold ("font.size" = '150%')
// that set parts of its font; those keys are read from forms and never written. After a change of
// text, type, margins or attributes, outside an update, it sizes itself to its text.
class TRTLFmtText : public FMX::TText {
public:
    TRTLFmtText();
    ~TRTLFmtText() override;
    std::string ClassName() const override { return "TRTLFmtText"; }
    // Text, TextType and TextMargins (TextMargins.Left, .Top, .Right, .Bottom); none has a default.
    const std::vector<Sys::TPropertyInfo>& Properties() const override;
    // The style keys, each with a reader and no writer.
    void DefineProperties(Sys::TFiler& Filer) override;
    // Once read, it sizes itself.
    void Loaded() override;

    TTextType TextType() const { return FTextType; }
    // The text is read again as the new type: markup it is not raises the reader's error and changes
    // nothing.
    void SetTextType(TTextType Value);
    const FMX::TBounds& TextMargins() const { return FTextMargins; }
    void SetTextMargins(const FMX::TBounds& Value);
    const TTextAttributes& TextAttributes() const { return FTextAttributes; }
    void SetTextAttributes(const TTextAttributes& Value);
    // The parts of the font that style keys gave.
    TRTLFontSettingsFilter FontStyleSettings() const { return FFontStyleSettings; }
    // How wrapped lines fill the text's width; None by default.
    TTextJustification Justification() const;
    void SetJustification(TTextJustification Value);

    // Changes between them size the text once, at the end.
    void BeginUpdate() { ++FUpdating; }
    void EndUpdate();
    bool IsUpdating() const { return FUpdating > 0; }

    // Sets the size to the text's, with the margins; realigns the parent.
    void AdjustSize();
    // The size of the text laid out within MaxWidth x MaxHeight less the margins (no limit where a
    // value is not positive), DefaultWidth wide when it does not wrap. An empty text measures as "P|y",
    // once for each font family and size.
    void CalculateTextSize(float MaxWidth, float MaxHeight, float DefaultWidth, float DefaultHeight,
                           FMX::TSizeF& Size);
    // The system font service's default size; 12 without one.
    static float DefaultFontSize();
    float GetDefaultWidth() const { return FCurrentSize.Width; }
    float GetDefaultHeight() const;
    float GetMaxWidth() const { return FMaxSize.Width; }
    float GetMaxHeight() const { return FMaxSize.Height; }

    // The class-wide cache of empty-text sizes, made and freed by the package unit.
    static void ClassInitialize();
    static void ClassFinalize();

protected:
    Sys::string ConvertText(const Sys::string& Value) override;
    // A new text is sized like a new type.
    void TextChanged() override;
    void Resize() override;
    void DoRealign() override;

private:
    // After a change of type, margins or attributes.
    void Changed();
    void ReadFontWeight(Sys::TReader& Reader);
    void ReadFontSizePercent(Sys::TReader& Reader);
    void ReadFontSizePx(Sys::TReader& Reader);
    void ReadFontSize(Sys::TReader& Reader);
    void ReadFontStyle(Sys::TReader& Reader);
    void ReadFontFamily(Sys::TReader& Reader);
    void ReadFont(Sys::TReader& Reader);
    void ReadTextDecoration(Sys::TReader& Reader);
    // A size a key gave: a positive, finite number of units.
    void SetKeyFontSize(double Value);
    void AddStyle(FMX::TFontStyle Style, TRTLFontFilterOption Option);
    // The attributes on the layout, in place of those it had.
    void PutAttributes(FMX::TTextLayout& Layout) const;

    TTextAttributes FTextAttributes;
    FMX::TBounds FTextMargins;
    FMX::TSizeF FCurrentSize;
    FMX::TSizeF FMaxSize;
    TTextType FTextType = TTextType::Simple;
    TRTLFontSettingsFilter FFontStyleSettings;
    bool FAdjusting = false;
    int FUpdating = 0;
};

// The parts of a link's font that come from the style.
enum class TRTLFontSetting : uint8_t { Family, Size, Style, Color };
using TRTLFontDefaultSet = Sys::TSet<TRTLFontSetting, uint8_t>;

// How a label shows its links: a font and a colour, and which of their parts the style gives.
class TRTLHyperlinkSettings {
public:
    explicit TRTLHyperlinkSettings(FMX::TControl* Owner);
    TRTLHyperlinkSettings(const TRTLHyperlinkSettings&) = delete;
    TRTLHyperlinkSettings& operator=(const TRTLHyperlinkSettings&) = delete;

    TRTLFontDefaultSet Defaults() const { return FDefaults; }
    void SetDefaults(TRTLFontDefaultSet Value);
    // A change of the font calls OnChange.
    FMX::TFont& Font() { return FFont; }
    const FMX::TFont& Font() const { return FFont; }
    void SetFont(const FMX::TFont& Value);
    FMX::TAlphaColor FontColor() const { return FFontColor; }
    void SetFontColor(FMX::TAlphaColor Value);
    FMX::TControl* Owner() const { return FOwner; }
    // Defaults, font and colour.
    void Assign(const TRTLHyperlinkSettings& Source);

    std::function<void(TRTLHyperlinkSettings& Sender)> OnChange;

private:
    void Changed();

    TRTLFontDefaultSet FDefaults{TRTLFontSetting::Family, TRTLFontSetting::Size, TRTLFontSetting::Style,
                                 TRTLFontSetting::Color};
    FMX::TFont FFont;
    FMX::TAlphaColor FFontColor;
    FMX::TControl* FOwner;
};

// A label whose style's text object is a formatted text: its text may be markup (TextType), the links
// of the markup are styled by Hyperlink and reported by OnHyperlinkClick, and with AutoSize it sizes
// itself to its text. KeepFormatting, off by default, shows the markup's bold, italic, underline and
// colours as well.
class TRTLFmtLabel : public FMX::TPresentedTextControl {
public:
    TRTLFmtLabel();
    ~TRTLFmtLabel() override;
    std::string ClassName() const override { return "TRTLFmtLabel"; }
    std::string PresentationClassName() const override { return "TRTLFmtLabel"; }
    // Text, TextType, AutoSize, KeepFormatting and Hyperlink's Defaults, FontColor and Font.
    const std::vector<Sys::TPropertyInfo>& Properties() const override;
    // The "text" part, a formatted text filling the label, and the "linkobject" colour of links.
    void BuildDefaultStyle(FMX::TControl& Style) const override;

    // The markup is read first: markup that does not read raises the reader's error and changes
    // nothing. Its links become the label's text attributes and hyperlinks.
    void SetText(const Sys::string& Value) override;
    TTextType TextType() const { return FTextType; }
    // Read as SetText reads a text.
    void SetTextType(TTextType Value);
    bool KeepFormatting() const { return FKeepFormatting; }
    void SetKeepFormatting(bool Value);
    // Beyond the text settings: how wrapped lines fill the label's width (None by default), handed to a
    // formatted text object.
    TTextJustification Justification() const { return FJustification; }
    void SetJustification(TTextJustification Value);
    bool AutoSize() const { return FAutoSize; }
    // True fits the label to its text at once.
    void SetAutoSize(bool Value);
    TRTLHyperlinkSettings& Hyperlink() { return FHyperlink; }
    void SetHyperlink(const TRTLHyperlinkSettings& Value);

    const TTextAttributes& TextAttributes() const { return FTextAttributes; }
    // Takes effect at the next application of the style.
    void SetTextAttributes(const TTextAttributes& Value);
    // The indices into the text attributes of the links; true when there is one.
    bool HasHyperlink(std::vector<int32_t>& Hyperlinks) const;
    // Where each link leads, in the order of the indices.
    const std::vector<Sys::string>& HyperlinkTargets() const { return FHyperlinkTargets; }
    // The rectangles of the I-th link's text as it is drawn, in the label's coordinates.
    std::vector<FMX::TRectF> HyperlinkRects(size_t I);
    // The link under a point of the label: its position among the links; -1 for none.
    int32_t HyperlinkAtPoint(FMX::TPointF P);

    // The pointer was released over the link it was pressed on.
    std::function<void(TRTLFmtLabel& Sender, const Sys::string& Target)> OnHyperlinkClick;

    // Each link's attribute becomes the link font and colour, and the text object takes the attributes.
    // A link index outside the attributes raises EInternalError.
    virtual void SetupExtendedTextSettings();
    bool IsLinkFontDifferent() const;
    void HyperlinkFontChanged(TRTLHyperlinkSettings& Sender);
    // Sizes the label so that its text object holds its text; not for the Client and Contents
    // alignments.
    void FitSize();
    // The size the text object needs; false when it cannot be known yet.
    bool CalcFmtTextObjectSize(FMX::TSizeF& Size);

    void MouseDown(FMX::TMouseButton Button, FMX::TShiftState Shift, float X, float Y) override;
    void MouseMove(FMX::TShiftState Shift, float X, float Y) override;
    void MouseUp(FMX::TMouseButton Button, FMX::TShiftState Shift, float X, float Y) override;

protected:
    void Resize() override;
    void ApplyStyle() override;
    void DoChanged() override;

private:
    // The links (and, with KeepFormatting, the formatting) of Text read as Type.
    struct TMarkupRanges {
        std::vector<TMarkupText::THyperlink> Links;
        std::vector<TMarkupText::TFormatRange> Formats;
    };
    static TMarkupRanges ReadMarkup(const Sys::string& Text, TTextType Type);
    // The text attributes and links anew from what was read, in the text's present font.
    void RebuildAttributes();
    // The parts of the link font that Defaults names, from the text's font, when the style gives no
    // link font.
    void TakeLinkFontDefaults();
    bool CalcOtherTextObjectSize(FMX::TSizeF& Size);

    TRTLHyperlinkSettings FHyperlink;
    TMarkupRanges FMarkup;
    std::vector<int32_t> FHyperlinks;
    std::vector<Sys::string> FHyperlinkTargets;
    TTextAttributes FTextAttributes;
    TTextType FTextType = TTextType::Simple;
    bool FKeepFormatting = false;
    bool FInFitSize = false;
    bool FNeedFitSize = false;
    bool FAutoSize = false;
    TTextJustification FJustification = TTextJustification::None;
    // The style gave a link font.
    bool FStyleLinkFont = false;
    // The link the pointer was pressed on; -1 for none.
    int32_t FPressedLink = -1;
};

// The unit's initialisation: the formatted text's class initialisation, and both controls made known
// to form files. Its finalisation frees what the class initialisation made.
void InitializeRTLStdCtrls();
void FinalizeRTLStdCtrls();

} // namespace Zarvel
