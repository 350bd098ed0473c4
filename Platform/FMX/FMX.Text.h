// The text-input service an edit or memo keeps for its text: the text and caret the control hands it,
// the input method's composition shown at the caret, and the drawing of one line of it. This
// platform's input method reaches the service through the class its text-input service hands out.
// Also the word steps of the editors: where Ctrl+Left and Ctrl+Right go, and the word around a
// position.
#pragma once

#include "FMX.Canvas.h"
#include "FMX.Graphics.h"
#include "FMX.Platform.h"
#include "FMX.TextLayout.h"
#include "FMX.Types.h"
#include "System.ClassRecords.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace FMX {

class TControl;

enum class TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };
// The input method's state a control asks for; imDisable (1) switches it off, for passwords.
enum class TImeMode : uint8_t {
    imDontCare,
    imDisable,
    imClose,
    imOpen,
    imSAlpha,
    imAlpha,
    imHira,
    imSKata,
    imKata,
    imChinese,
    imSHanguel,
    imHanguel
};
// S in upper or lower case by ICU's full case mapping (which may lengthen it: ß becomes SS); S itself
// for ecNormal.
Sys::string ChangeCase(const Sys::string& S, TEditCharCase CharCase);

// The state of one character of a composition, as the input method reports it.
enum class TMarkedTextAttribute : uint8_t {
    Input,
    TargetConverted,
    Converted,
    TargetNotConverted,
    InputError
};

class TTextService : public Sys::TObject {
public:
    // The nine-argument DrawSingleLine; a class generated at run time may replace it.
    static constexpr Sys::TSlot<void(TCanvas&, const TRectF&, int32_t, const TFont&, float, TFillTextFlags,
                                     TTextAlign, TTextAlign, bool)>
        DrawSingleLineSlot{0};
    static constexpr size_t SlotCount = 1;

    static const Sys::TClassRecord& ClassRecord();
    // A service of the class the platform's text-input service hands out, or of this class when
    // there is none; EArgumentException when the class handed out is not a text service.
    static std::unique_ptr<TTextService> Create(TControl* Owner, bool MultiLine);

    explicit TTextService(const Sys::TClassRecord& Class, TControl* Owner = nullptr, bool MultiLine = false);

    TControl* Owner() const { return FOwner; }
    bool MultiLine() const { return FMultiLine; }

    // ---- Text and caret

    const Sys::string& Text() const { return FText; }
    // The caret is clamped into the new text.
    void SetText(const Sys::string& Value);
    // X is the index in line Y. A single-line service has one line; a multi-line one breaks its text
    // at CR LF, LF and CR.
    TPoint CaretPosition() const { return FCaretPosition; }
    // Clamped into the text: Y to its lines, X to line Y.
    void SetCaretPosition(TPoint Value);

    // ---- What the control copies from its model. They apply to text put in by typing: the committed
    // composition keeps only FilterChar's characters (all when it is empty), takes CharCase, and is
    // cut to what MaxLength (0: no limit) leaves room for.

    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t Value);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase Value) { FCharCase = Value; }
    const Sys::string& FilterChar() const { return FFilterChar; }
    void SetFilterChar(const Sys::string& Value) { FFilterChar = Value; }
    TImeMode ImeMode() const { return FImeMode; }
    void SetImeMode(TImeMode Value) { FImeMode = Value; }

    // ---- The composition. This class has no input method: it never composes, and SetMarkedText
    // raises EInvalidOpException. The platform's class composes.

    virtual Sys::string MarkedText() const { return {}; }
    bool HasMarkedText() const { return !MarkedText().empty(); }
    // Between the input method's first SetMarkedText and the commit or cancel, also while its text is
    // empty.
    virtual bool IsInputting() const { return false; }
    // One per composition character.
    virtual std::vector<TMarkedTextAttribute> GetMarketTextAttributes() const { return {}; }
    // The input method's composition: its text, one attribute byte (a TMarkedTextAttribute) per UTF-16
    // unit or none (all Input; another count, or a byte that is no attribute, raises
    // EArgumentException), and its cursor, an index in the text, clamped into it.
    virtual void SetMarkedText(const Sys::string& Text, const std::vector<uint8_t>& Attributes,
                               int32_t CursorInComposition);
    // Puts the composition into the text at the caret by the typing rules above, the caret after it,
    // and ends the composition. Returns what was put in.
    virtual Sys::string CommitMarkedText() { return {}; }
    // Ends the composition; the text stays as it was.
    virtual void CancelMarkedText() {}
    // The text with the composition at the caret.
    Sys::string CombinedText() const;
    // While composing the composition's cursor in the combined text, else the caret.
    virtual TPoint TargetClausePosition() const { return FCaretPosition; }

    // ---- Focus and selection

    // The control has the focus on that form; the input method composes for it.
    void EnterControl(uintptr_t FormHandle) { FFormHandle = FormHandle; }
    // The control lost the focus: a running composition is cancelled, as the input method drops it.
    void ExitControl(uintptr_t FormHandle);
    // The form the control has the focus on; 0 when it has none.
    uintptr_t FormHandle() const { return FFormHandle; }
    // The control selects with the pointer in between.
    void BeginSelection() { FSelecting = true; }
    void EndSelection() { FSelecting = false; }
    bool IsSelecting() const { return FSelecting; }

    // ---- Drawing

    // CombinedText from FirstVisibleChar (1-based) on, by the string overload; through the slot.
    void DrawSingleLine(TCanvas& Canvas, const TRectF& Rect, int32_t FirstVisibleChar, const TFont& Font,
                        float Opacity, TFillTextFlags Flags, TTextAlign TextAlign, TTextAlign VTextAlign,
                        bool WordWrap) {
        Dispatch(DrawSingleLineSlot, Canvas, Rect, FirstVisibleChar, Font, Opacity, Flags, TextAlign,
                 VTextAlign, WordWrap);
    }
    // S laid out in Rect by the layout class registered for the canvas's class, in the canvas's fill
    // colour, and drawn. EInvalidOpException when no layout class is registered for it.
    void DrawSingleLine(TCanvas& Canvas, const Sys::string& S, const TRectF& Rect, const TFont& Font,
                        float Opacity, TFillTextFlags Flags, TTextAlign TextAlign, TTextAlign VTextAlign,
                        bool WordWrap);
    // The layout the string overload draws, for a caller that draws more with it.
    static std::unique_ptr<TTextLayout> SingleLineLayout(TCanvas& Canvas, const Sys::string& S,
                                                         const TRectF& Rect, const TFont& Font, float Opacity,
                                                         TFillTextFlags Flags, TTextAlign TextAlign,
                                                         TTextAlign VTextAlign, bool WordWrap);
    // CombinedText from FirstVisibleChar (1-based) on, as the nine-argument overload draws it.
    Sys::string VisibleText(int32_t FirstVisibleChar) const;

    // The base class's operation in the slot.
    static void DoDrawSingleLine(Sys::TObject& Self, TCanvas& Canvas, const TRectF& Rect,
                                 int32_t FirstVisibleChar, const TFont& Font, float Opacity,
                                 TFillTextFlags Flags, TTextAlign TextAlign, TTextAlign VTextAlign,
                                 bool WordWrap);

protected:
    // The UTF-16 index of the caret in the text.
    size_t CaretIndex() const;
    // Text put in by typing, by the rules of CharCase, FilterChar and MaxLength.
    Sys::string TypedText(const Sys::string& S) const;

private:
    TControl* FOwner; // not owned
    bool FMultiLine;
    Sys::string FText;
    TPoint FCaretPosition;
    int32_t FMaxLength = 0;
    TEditCharCase FCharCase = TEditCharCase::ecNormal;
    Sys::string FFilterChar;
    TImeMode FImeMode = TImeMode::imDontCare;
    uintptr_t FFormHandle = 0;
    bool FSelecting = false;
};


class TTextServiceLinux;

// The composition fields of the platform's service, for code that extends the framework.
struct TTextServiceLinuxFields {
    static Sys::string& MarkedText(TTextServiceLinux& Service);
    static bool& IsInputing(TTextServiceLinux& Service);
    static std::vector<uint8_t>& CompAttrBuf(TTextServiceLinux& Service);
};

// This platform's text service: it keeps the composition its input method sends.
class TTextServiceLinux : public TTextService {
public:
    static const Sys::TClassRecord& ClassRecord();
    using TTextService::TTextService;

    Sys::string MarkedText() const override { return FMarkedText; }
    bool IsInputting() const override { return FIsInputing; }
    std::vector<TMarkedTextAttribute> GetMarketTextAttributes() const override;
    void SetMarkedText(const Sys::string& Text, const std::vector<uint8_t>& Attributes,
                       int32_t CursorInComposition) override;
    Sys::string CommitMarkedText() override;
    void CancelMarkedText() override;
    TPoint TargetClausePosition() const override;

private:
    friend struct TTextServiceLinuxFields;
    Sys::string FMarkedText;
    bool FIsInputing = false;
    std::vector<uint8_t> CompAttrBuf;
    int32_t FCursorInComposition = 0;
};

// What a control that takes text offers the input method: its text service, where the composition's
// target clause stands on the form, and a call after the composition changed.
class ITextInput {
public:
    virtual ~ITextInput() = default;
    virtual TTextService* GetTextService() const = 0;
    virtual TPointF GetTargetClausePointF() = 0;
    virtual void IMEStateUpdated() = 0;
};

// The platform's text-input service: the class of the text services it makes; null for none.
class IFMXTextService : public IInterface {
public:
    static constexpr const char* GUID = "{BAE61BEF-B01D-4E32-8D2A-3C524258770B}";
    virtual const Sys::TClassRecord* GetTextServiceClass() = 0;
};

// This platform's text-input service: its services are TTextServiceLinux.
class TPlatformTextService : public IFMXTextService {
public:
    const Sys::TClassRecord* GetTextServiceClass() override { return &TTextServiceLinux::ClassRecord(); }
};

// ---- Word steps. A word is what ICU's word break rules make one: letters with their marks and
// joiners (a Persian word with a ZWNJ is one), a number with its separators. Indexes are UTF-16 units;
// a surrogate pair is never split, and an index on its second half counts as its first.

// The first unit of the stretch (a word, or what lies between two words) holding Index; −1 for an
// Index outside the text.
int32_t GetLexemeBegin(const Sys::string& S, int32_t Index);
// The last unit of that stretch; −1 for an Index outside the text.
int32_t GetLexemeEnd(const Sys::string& S, int32_t Index);
// The start of the word before Index (of the word Index is inside of), or 0 when no word lies before
// it; −1 at the start of the text or outside it.
int32_t GetPrevLexemeBegin(const Sys::string& S, int32_t Index);
// The start of the next word after Index, or the text's length when no word follows; −1 at the end
// of the text or outside it.
int32_t GetNextLexemeBegin(const Sys::string& S, int32_t Index);
// The word at Index, or the one ending there: [Start, End). False, with Start = End = Index, when
// there is none (between words, outside the text).
bool FindWordBound(const Sys::string& S, int32_t Index, int32_t& Start, int32_t& End);

} // namespace FMX
