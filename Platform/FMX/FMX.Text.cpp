/*
 * Edit controls use these text services to keep their text, a caret held as line and column, and
 * the marked text an input method is composing, and to draw a single line through a text layout.
 * TTextService::Create builds the class the platform's text service hands out, or the base class
 * when there is none. The Linux service stores the composition with one attribute per UTF-16 unit;
 * a SetMarkedText is ended by CommitMarkedText, which runs the composition through TypedText and
 * inserts it at the caret, or by CancelMarkedText. The word-step functions find segment bounds
 * with a per-thread ICU word breaker.
 */
#include "FMX.Text.h"

#include "FMX.TextLayout.h"
#include "FMX.TextLayoutManager.h"
#include "System.Character.h"

#include <unicode/ubrk.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <climits>

namespace FMX {

namespace {

// ---- Lines of a multi-line text

size_t LineBreakAt(const Sys::string& S, size_t From) {
    // A lone CR, a lone LF and a CRLF pair each end a line; npos when no break follows From.
    return S.find_first_of(u"\r\n", From);
}

size_t AfterLineBreak(const Sys::string& S, size_t Break) {
    // Break must be at a CR or LF; CRLF is one break of two units, so "a\r\nb" with Break 1 gives
    // 3, while "a\n\rb" gives 2 and its CR starts a second break.
    return Break + (S.compare(Break, 2, u"\r\n") == 0 ? 2 : 1);
}

// The first unit of line Line of S; a Line past the last is set to the last.
size_t LineStart(const Sys::string& S, int32_t& Line) {
    size_t start = 0;
    for (int32_t line = 0; line < Line; ++line) {
        const size_t found = LineBreakAt(S, start);
        if (found == Sys::string::npos) {
            Line = line;
            break;
        }
        start = AfterLineBreak(S, found);
    }
    return start;
}

size_t LineLength(const Sys::string& S, size_t Start) {
    // A last line without a break runs to the end, since npos is clipped to the size.
    return std::min(LineBreakAt(S, Start), S.size()) - Start;
}

// The caret at a UTF-16 index of S.
TPoint PositionOf(const Sys::string& S, size_t Index, bool MultiLine) {
    // Each break before Index adds a line: for "ab\ncd" and Index 4 the break at 2 gives start 3
    // and Y 1, then X is 1. A break exactly at Index is not passed, so a caret just before a break
    // stays on its line.
    if (!MultiLine) return {int(Index), 0};
    TPoint p;
    size_t start = 0;
    for (size_t found = LineBreakAt(S, 0); found != Sys::string::npos && found < Index;
         found = LineBreakAt(S, start)) {
        start = AfterLineBreak(S, found);
        ++p.Y;
    }
    p.X = int(Index - start);
    return p;
}

} // namespace

Sys::string ChangeCase(const Sys::string& S, TEditCharCase CharCase) {
    if (CharCase == TEditCharCase::ecNormal || S.empty()) return S;
    const auto change = CharCase == TEditCharCase::ecUpperCase ? u_strToUpper : u_strToLower;
    // Full case mapping may lengthen the text (ß becomes SS): a second pass gets the room it needs.
    Sys::string out(S.size(), u'\0');
    UErrorCode status = U_ZERO_ERROR;
    // On overflow ICU still reports the full length needed, which the second pass gets as room.
    int32_t length = change(out.data(), int32_t(out.size()), S.data(), int32_t(S.size()), "", &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(size_t(length));
        status = U_ZERO_ERROR;
        length = change(out.data(), int32_t(out.size()), S.data(), int32_t(S.size()), "", &status);
    }
    if (U_FAILURE(status))
        throw Sys::EConvertError(std::string("Case mapping failed: ") + u_errorName(status));
    // The result can also be shorter than S, so it is cut to the length ICU reports.
    out.resize(size_t(length));
    return out;
}

// ---- The base service

const Sys::TClassRecord& TTextService::ClassRecord() {
    // Built once; the DrawSingleLine slot set here is also kept by records copied from this one.
    static const Sys::TClassRecord record = [] {
        Sys::TClassRecord r{"TTextService",
                            "FMX.Text",
                            nullptr,
                            sizeof(TTextService),
                            [](const Sys::TClassRecord& Class) -> std::unique_ptr<Sys::TObject> {
                                return std::make_unique<TTextService>(Class);
                            },
                            nullptr,
                            {},
                            {}};
        r.SetSlot(DrawSingleLineSlot, DoDrawSingleLine);
        return r;
    }();
    return record;
}

std::unique_ptr<TTextService> TTextService::Create(TControl* Owner, bool MultiLine) {
    // The base class unless a registered platform service hands out a class of its own.
    const Sys::TClassRecord* serviceClass = &ClassRecord();
    std::shared_ptr<IFMXTextService> platform;
    if (TPlatformServices* services = TPlatformServices::Current();
        services && services->SupportsPlatformService(platform))
        if (const Sys::TClassRecord* handedOut = platform->GetTextServiceClass()) serviceClass = handedOut;
    const auto notAService = [&] {
        return Sys::EArgumentException("Class " + serviceClass->ClassName + " is not a text service class");
    };
    // A class must derive from the base and have a factory, and what the factory makes must really
    // be a TTextService; the object is released from its first owner only after the cast succeeds,
    // so a throw still frees it.
    if (!serviceClass->InheritsFrom(ClassRecord()) || !serviceClass->Factory) throw notAService();
    std::unique_ptr<Sys::TObject> object = serviceClass->Create();
    auto* service = dynamic_cast<TTextService*>(object.get());
    if (!service) throw notAService();
    object.release();
    // The factory takes only the class record, so owner and mode are set afterwards.
    service->FOwner = Owner;
    service->FMultiLine = MultiLine;
    return std::unique_ptr<TTextService>(service);
}

TTextService::TTextService(const Sys::TClassRecord& Class, TControl* Owner, bool MultiLine)
    : Sys::TObject(Class), FOwner(Owner), FMultiLine(MultiLine) {}

void TTextService::SetText(const Sys::string& Value) {
    FText = Value;
    // The caret is fitted to the new text: caret (5,0) on a new single-line text "abc" becomes
    // (3,0).
    SetCaretPosition(FCaretPosition);
}

void TTextService::SetCaretPosition(TPoint Value) {
    // A negative line becomes 0 and one past the last becomes the last; X is clamped to the line's
    // length, which in single-line mode is the whole text.
    int32_t line = FMultiLine ? std::max(Value.Y, 0) : 0;
    const size_t start = LineStart(FText, line);
    const size_t length = FMultiLine ? LineLength(FText, start) : FText.size();
    FCaretPosition = {int(std::clamp<int64_t>(Value.X, 0, int64_t(length))), line};
}

size_t TTextService::CaretIndex() const {
    int32_t line = FCaretPosition.Y;
    return LineStart(FText, line) + size_t(FCaretPosition.X);
}

void TTextService::SetMaxLength(int32_t Value) {
    // Zero is allowed; TypedText treats it as no limit.
    if (Value < 0) throw Sys::EArgumentOutOfRangeException(std::string("MaxLength must not be negative"));
    FMaxLength = Value;
}

Sys::string TTextService::TypedText(const Sys::string& S) const {
    Sys::string kept;
    // Whole code points are tested, so a surrogate pair passes the filter or fails it together; an
    // empty filter keeps everything, and the case is changed after filtering.
    for (size_t i = 0, length = 0; i < S.size(); i += length) {
        Sys::CodePointAt(S, i, &length);
        const Sys::string character = S.substr(i, length);
        if (FFilterChar.empty() || FFilterChar.find(character) != Sys::string::npos) kept += character;
    }
    kept = ChangeCase(kept, FCharCase);
    if (FMaxLength > 0) {
        // The room is what MaxLength leaves beside the current text: MaxLength 5 with text "abc"
        // and typed "xyz" keeps "xy"; a full text leaves 0.
        size_t room = size_t(FMaxLength) > FText.size() ? size_t(FMaxLength) - FText.size() : 0;
        // The last character that fits is not cut in half.
        if (room < kept.size() && room > 0 && Sys::TCharacter::IsLowSurrogate(kept[room])) --room;
        kept.resize(std::min(room, kept.size()));
    }
    return kept;
}

void TTextService::SetMarkedText(const Sys::string&, const std::vector<uint8_t>&, int32_t) {
    // The base service takes no composition; a service with an input method overrides this.
    throw Sys::EInvalidOpException("The text service " + ClassName() + " has no input method");
}

Sys::string TTextService::CombinedText() const {
    Sys::string combined = FText;
    // The marked text shows at the caret without being part of the stored text.
    combined.insert(CaretIndex(), MarkedText());
    return combined;
}

void TTextService::ExitControl(uintptr_t FormHandle) {
    CancelMarkedText();
    // The composition is cancelled either way; the stored handle is cleared only when it matches.
    if (FormHandle == FFormHandle) FFormHandle = 0;
}

void TTextService::DoDrawSingleLine(Sys::TObject& Self, TCanvas& Canvas, const TRectF& Rect,
                                    int32_t FirstVisibleChar, const TFont& Font, float Opacity,
                                    TFillTextFlags Flags, TTextAlign TextAlign, TTextAlign VTextAlign,
                                    bool WordWrap) {
    // Reached through the class record's slot, so Self is the service whose record holds it.
    auto& service = static_cast<TTextService&>(Self);
    service.DrawSingleLine(Canvas, service.VisibleText(FirstVisibleChar), Rect, Font, Opacity, Flags,
                           TextAlign, VTextAlign, WordWrap);
}

Sys::string TTextService::VisibleText(int32_t FirstVisibleChar) const {
    const Sys::string text = CombinedText();
    // FirstVisibleChar counts from 1: 3 on "hello" shows "llo", 1 or less shows all, and past the
    // end shows nothing.
    const size_t first = size_t(std::clamp<int64_t>(int64_t(FirstVisibleChar) - 1, 0, int64_t(text.size())));
    return text.substr(first);
}

void TTextService::DrawSingleLine(TCanvas& Canvas, const Sys::string& S, const TRectF& Rect,
                                  const TFont& Font, float Opacity, TFillTextFlags Flags,
                                  TTextAlign TextAlign, TTextAlign VTextAlign, bool WordWrap) {
    SingleLineLayout(Canvas, S, Rect, Font, Opacity, Flags, TextAlign, VTextAlign, WordWrap)
        ->DrawLayout(&Canvas);
}

std::unique_ptr<TTextLayout> TTextService::SingleLineLayout(TCanvas& Canvas, const Sys::string& S,
                                                            const TRectF& Rect, const TFont& Font,
                                                            float Opacity, TFillTextFlags Flags,
                                                            TTextAlign TextAlign, TTextAlign VTextAlign,
                                                            bool WordWrap) {
    // A fresh layout each call; without one registered for the canvas class the call throws.
    std::unique_ptr<TTextLayout> layout = TTextLayoutManager::CreateTextLayout(Canvas);
    if (!layout)
        throw Sys::EInvalidOpException("No text layout is registered for the canvas class " +
                                       Canvas.ClassName());
    layout->BeginUpdate();
    layout->SetTopLeft({Rect.Left, Rect.Top});
    layout->SetMaxSize({Rect.Width(), Rect.Height()});
    layout->SetWordWrap(WordWrap);
    layout->SetHorizontalAlign(TextAlign);
    layout->SetVerticalAlign(VTextAlign);
    layout->SetRightToLeft(Flags.Contains(TFillTextFlag::RightToLeft));
    layout->SetOpacity(Opacity);
    layout->Font().Assign(Font);
    // The colour comes from the canvas's current fill, not from Font.
    layout->SetColor(Canvas.Fill().Color);
    layout->SetText(S);
    layout->EndUpdate();
    return layout;
}

// ---- The platform's service

const Sys::TClassRecord& TTextServiceLinux::ClassRecord() {
    static const Sys::TClassRecord record = [] {
        // A copy of the base record, slot included, with its name, parent, size and factory
        // replaced.
        Sys::TClassRecord r = TTextService::ClassRecord();
        r.ClassName = "TTextServiceLinux";
        r.Parent = &TTextService::ClassRecord();
        r.InstanceSize = sizeof(TTextServiceLinux);
        r.Factory = [](const Sys::TClassRecord& Class) -> std::unique_ptr<Sys::TObject> {
            return std::make_unique<TTextServiceLinux>(Class);
        };
        return r;
    }();
    return record;
}

std::vector<TMarkedTextAttribute> TTextServiceLinux::GetMarketTextAttributes() const {
    std::vector<TMarkedTextAttribute> attributes;
    for (const uint8_t a : CompAttrBuf) attributes.push_back(TMarkedTextAttribute(a));
    return attributes;
}

void TTextServiceLinux::SetMarkedText(const Sys::string& Text, const std::vector<uint8_t>& Attributes,
                                      int32_t CursorInComposition) {
    // Attributes must number as many as the text's UTF-16 units, or none, in which case every unit
    // is marked Input; values above InputError are refused, and the cursor is clamped into the
    // composition.
    if (!Attributes.empty() && Attributes.size() != Text.size())
        throw Sys::EArgumentException("A composition of " + std::to_string(Text.size()) + " units has " +
                                      std::to_string(Attributes.size()) + " attributes");
    for (const uint8_t a : Attributes)
        if (a > uint8_t(TMarkedTextAttribute::InputError))
            throw Sys::EArgumentException("Composition attribute " + std::to_string(a) + " is not one");
    FMarkedText = Text;
    CompAttrBuf = Attributes.empty() ? std::vector<uint8_t>(Text.size(), uint8_t(TMarkedTextAttribute::Input))
                                     : Attributes;
    FCursorInComposition = std::clamp<int32_t>(CursorInComposition, 0, int32_t(Text.size()));
    FIsInputing = true;
}

Sys::string TTextServiceLinux::CommitMarkedText() {
    // The composition goes through the same filter, case and length limit as typed text, so less
    // may be committed than was composed; the index is taken before the cancel. With text "ab",
    // caret (1,0) and marked "xy", the text becomes "axyb" and the caret (3,0).
    const Sys::string typed = TypedText(FMarkedText);
    const size_t at = CaretIndex();
    CancelMarkedText();
    Sys::string text = Text();
    text.insert(at, typed);
    SetText(text);
    // PositionOf is used because the inserted text may hold line breaks.
    SetCaretPosition(PositionOf(text, at + typed.size(), MultiLine()));
    return typed;
}

void TTextServiceLinux::CancelMarkedText() {
    FMarkedText.clear();
    CompAttrBuf.clear();
    FCursorInComposition = 0;
    FIsInputing = false;
}

TPoint TTextServiceLinux::TargetClausePosition() const {
    TPoint p = CaretPosition();
    // The line stays; only the column moves by the cursor within the composition.
    if (HasMarkedText()) p.X += FCursorInComposition;
    return p;
}

// These give direct access to the Linux service's private composition fields.
Sys::string& TTextServiceLinuxFields::MarkedText(TTextServiceLinux& Service) {
    return Service.FMarkedText;
}
bool& TTextServiceLinuxFields::IsInputing(TTextServiceLinux& Service) {
    return Service.FIsInputing;
}
std::vector<uint8_t>& TTextServiceLinuxFields::CompAttrBuf(TTextServiceLinux& Service) {
    return Service.CompAttrBuf;
}

// ---- Word steps

namespace {

// ICU's word breaker over S, one per thread and reused: opening one reads the rules each time.
UBreakIterator* WordBreaker(const Sys::string& S) {
    // ICU takes 32-bit lengths.
    if (S.size() > size_t(INT32_MAX))
        throw Sys::EArgumentOutOfRangeException(std::string("Text too long for the word breaker"));
    struct TBreaker {
        UBreakIterator* Iterator = nullptr;
        ~TBreaker() { ubrk_close(Iterator); }
    };
    // Opened on a thread's first use and closed when the thread ends; each call points it at a new
    // S, so the iterator is only good until the next call on the same thread, and S must live
    // while it is used.
    thread_local TBreaker breaker;
    UErrorCode status = U_ZERO_ERROR;
    if (!breaker.Iterator) breaker.Iterator = ubrk_open(UBRK_WORD, "", nullptr, 0, &status);
    if (U_SUCCESS(status)) ubrk_setText(breaker.Iterator, S.data(), int32_t(S.size()), &status);
    if (U_FAILURE(status)) throw Sys::EOSError(std::string("ICU word breaker: ") + u_errorName(status));
    return breaker.Iterator;
}

// Whether the segment ending at the boundary the breaker returned last is a word.
bool IsWord(UBreakIterator* Breaker) {
    const int32_t status = ubrk_getRuleStatus(Breaker);
    // Statuses from UBRK_WORD_NONE up to UBRK_WORD_NONE_LIMIT mark spaces and punctuation; any
    // other status counts as a word.
    return status < UBRK_WORD_NONE || status >= UBRK_WORD_NONE_LIMIT;
}

// An index on the second half of a surrogate pair moved to its first.
int32_t PairStart(const Sys::string& S, int32_t Index) {
    // Only a low surrogate right after a high one moves; a lone surrogate stays.
    if (Index > 0 && size_t(Index) < S.size() && Sys::TCharacter::IsLowSurrogate(S[size_t(Index)]) &&
        Sys::TCharacter::IsHighSurrogate(S[size_t(Index) - 1]))
        return Index - 1;
    return Index;
}

struct TSegment {
    int32_t Start;
    int32_t End; // exclusive
    bool IsWord;
};

// The segment holding Index, which must lie in S.
TSegment SegmentAt(const Sys::string& S, int32_t Index) {
    UBreakIterator* breaker = WordBreaker(S);
    // The rule status of the boundary following the index describes the segment ending there, and
    // the boundary preceding that end is its start: in "hi there", Index 1 gives [0,2) as a word,
    // Index 2 gives the space [2,3).
    const int32_t end = ubrk_following(breaker, PairStart(S, Index));
    const bool word = IsWord(breaker);
    return {ubrk_preceding(breaker, end), end, word};
}

bool Inside(const Sys::string& S, int32_t Index) {
    return Index >= 0 && size_t(Index) < S.size();
}

} // namespace

int32_t GetLexemeBegin(const Sys::string& S, int32_t Index) {
    return Inside(S, Index) ? SegmentAt(S, Index).Start : -1;
}

int32_t GetLexemeEnd(const Sys::string& S, int32_t Index) {
    // The last index inside the segment: "hi there" at 4 gives 7.
    return Inside(S, Index) ? SegmentAt(S, Index).End - 1 : -1;
}

int32_t GetPrevLexemeBegin(const Sys::string& S, int32_t Index) {
    // Index may be the text's size. Each boundary is tested by stepping to the segment starting
    // there: "hi there" at 8 finds the word at 3; at 3 only the space [2,3) and then 0 remain, so
    // 0 is returned.
    if (Index <= 0 || size_t(Index) > S.size()) return -1;
    UBreakIterator* breaker = WordBreaker(S);
    for (int32_t boundary = ubrk_preceding(breaker, PairStart(S, Index)); boundary > 0;
         boundary = ubrk_preceding(breaker, boundary)) {
        ubrk_following(breaker, boundary);
        if (IsWord(breaker)) return boundary;
    }
    return 0;
}

int32_t GetNextLexemeBegin(const Sys::string& S, int32_t Index) {
    if (!Inside(S, Index)) return -1;
    UBreakIterator* breaker = WordBreaker(S);
    const int32_t length = int32_t(S.size());
    // Each ubrk_next reaches the end of the segment starting at boundary, whose status IsWord then
    // reads: "hi there" at 0 passes the space at 2 and returns 3; with no later word the length is
    // returned.
    for (int32_t boundary = ubrk_following(breaker, PairStart(S, Index)); boundary < length;) {
        const int32_t next = ubrk_next(breaker);
        if (IsWord(breaker)) return boundary;
        boundary = next;
    }
    return length;
}

bool FindWordBound(const Sys::string& S, int32_t Index, int32_t& Start, int32_t& End) {
    Start = End = Index;
    // On failure Start and End stay at Index; Index may be the size, and then only the word before
    // it can count.
    if (Index < 0 || size_t(Index) > S.size() || S.empty()) return false;
    const int32_t at = PairStart(S, Index);
    TSegment segment{at, at, false};
    if (Inside(S, at)) segment = SegmentAt(S, at);
    // Just after a word (a caret at its end) that word counts.
    if (!segment.IsWord && segment.Start == at && at > 0) segment = SegmentAt(S, PairStart(S, at - 1));
    if (!segment.IsWord) return false;
    Start = segment.Start;
    End = segment.End;
    return true;
}

} // namespace FMX
