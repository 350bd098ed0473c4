/*
 * Builds component trees and moves them to and from a text form. A component owns its children
 * through FComponents and offers its properties as a list of descriptors, which WithProperties,
 * WithoutProperties and WithDefault derive from a parent's list. WriteComponentText walks the
 * tree, writing each non-default property, then the properties the component defines through
 * DefineProperties, then its children. ReadComponentText parses the same form and builds each
 * object with the factory registered under its class name. It sets method properties only once the
 * whole tree exists, then calls Loaded on every component in read order.
 */
#include "System.Classes.h"

#include "System.Character.h"
#include "System.SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <unordered_map>
#include <utility>

namespace Sys {

namespace {
constexpr const char* UnitName = "System.Classes";
}

const std::vector<TPropertyInfo>& TComponent::Properties() const {
    // The empty list is static, so the returned reference stays valid for any caller.
    static const std::vector<TPropertyInfo> none;
    return none;
}

TComponent* TComponent::InsertComponent(std::unique_ptr<TComponent> Component) {
    // Ownership moves into FComponents. The returned pointer stays valid while the owner lives,
    // because growing the vector moves the unique_ptr, not the component.
    Component->FOwner = this;
    FComponents.push_back(std::move(Component));
    return FComponents.back().get();
}

TComponent* TComponent::FindComponent(const string& AName) const {
    // Searches direct children only, by exact, case-sensitive name, and returns the first match.
    for (const auto& c : FComponents)
        if (c->Name == AName) return c.get();
    return nullptr;
}

std::vector<TPropertyInfo> WithProperties(const std::vector<TPropertyInfo>& Base,
                                          std::vector<TPropertyInfo> More) {
    // The base list is copied and More appended, with no merging. A name present in both appears
    // twice, and the reader then uses the later entry.
    std::vector<TPropertyInfo> all = Base;
    all.insert(all.end(), std::make_move_iterator(More.begin()), std::make_move_iterator(More.end()));
    return all;
}

std::vector<TPropertyInfo> WithoutProperties(std::vector<TPropertyInfo> Base,
                                             std::initializer_list<std::string_view> Names) {
    // Names compare exactly here, unlike the reader's case-insensitive match; a name not in Base
    // is ignored.
    std::erase_if(Base, [&](const TPropertyInfo& p) {
        return std::find(Names.begin(), Names.end(), p.Name) != Names.end();
    });
    return Base;
}

std::vector<TPropertyInfo> WithDefault(std::vector<TPropertyInfo> Base, const std::string& Name,
                                       TValue Default) {
    bool found = false;
    // Every entry of that name gets the default, and the assertion stops a call whose name matches
    // none.
    for (TPropertyInfo& p : Base)
        if (p.Name == Name) {
            p.Default = std::move(Default);
            found = true;
        }
    ZARVEL_ASSERT(found);
    return Base;
}

void TComponent::SetLoading(bool Value) {
    if (Value)
        FComponentState.Include(TComponentStateItem::csLoading);
    else
        FComponentState.Exclude(TComponentStateItem::csLoading);
}

std::vector<const TComponent*> TComponent::GetChildren() const {
    // Children come out in insertion order, which is the order the writer emits them and the
    // reader re-creates them.
    std::vector<const TComponent*> children;
    for (const auto& c : FComponents) children.push_back(c.get());
    return children;
}

const TComponent& RootComponent(const TComponent& Component) {
    const TComponent* root = &Component;
    while (const TComponent* parent = root->GetParentComponent()) root = parent;
    return *root;
}

void RaiseMethodNotFound(const std::string& Name, bool OtherType) {
    throw EReadError(OtherType ? "method " + Name + " is not of the event's type"
                               : "method " + Name + " not found");
}

// Null until a designer installs it; RegisterComponents refuses to proceed without it.
TRegisterComponentsProc RegisterComponentsProc = nullptr;

namespace {

std::unordered_map<std::string, TComponentFactory>& Classes() {
    // A function-local static is constructed on first use, so registrations made during other
    // units' static initialisation find the map ready.
    static std::unordered_map<std::string, TComponentFactory> classes;
    return classes;
}

bool SameName(const std::string& A, const std::string& B) {
    // Compares byte by byte through std::tolower, so "caption" matches "Caption" but strings of
    // different length never match.
    if (A.size() != B.size()) return false;
    for (size_t i = 0; i < A.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(A[i])) != std::tolower(static_cast<unsigned char>(B[i])))
            return false;
    return true;
}

// A string literal: printable ASCII in quotes (a quote doubled), every other unit as #N.
std::string StringLiteral(const string& S) {
    // Works on UTF-16 units, so non-ASCII text becomes one #N per unit. For example, It's followed
    // by a line feed becomes 'It''s'#10: the quote opens before I, the apostrophe doubles, and the
    // quote closes before #10.
    std::string out;
    bool quoted = false;
    for (char16_t c : S) {
        const bool plain = c >= 0x20 && c < 0x7F;
        if (plain != quoted) {
            out += '\'';
            quoted = plain;
        }
        if (!plain)
            out += '#' + std::to_string(unsigned(c));
        else
            out += c == u'\'' ? "''" : std::string(1, char(c));
    }
    if (quoted) out += '\'';
    // An empty S produces no output, so it is written as '' to keep a value on the line.
    return out.empty() ? "''" : out;
}

// A value with no identifier in the declaration is the getter's fault, not the form's.
const std::string& EnumerationName(const TPropertyInfo& Property, int64_t Ordinal) {
    ZARVEL_ASSERT(Ordinal >= 0 && uint64_t(Ordinal) < Property.Names.size());
    return Property.Names[size_t(Ordinal)];
}

// The shortest text that reads back to the same single-precision value.
std::string FloatText(double Value) {
    char buffer[32];
    // Converting to float first makes to_chars give the shortest text that round-trips at single
    // precision, so 0.1 writes as 0.1. Any precision beyond float is dropped.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, float(Value));
    return std::string(buffer, result.ptr);
}

std::string SetText(const TPropertyInfo& Property, int64_t Members) {
    std::string out = "[";
    const uint64_t bits = uint64_t(Members);
    // Bit i stands for Names[i]: with Names {A, B, C}, Members 5 has bits 0 and 2 and writes [A,
    // C]. A bit past the names trips the assertion in EnumerationName.
    for (unsigned ordinal = 0; ordinal < 64; ++ordinal) {
        if (!(bits >> ordinal & 1)) continue;
        // The output starts as "[", so a length above 1 means a member has already been written
        // and needs a separator.
        if (out.size() > 1) out += ", ";
        out += EnumerationName(Property, ordinal);
    }
    return out + "]";
}

// Writes the defined properties that have a writer and data, each as "Name = value".
class TTextWriter final : public TWriter {
public:
    // Holds references only, so the writer must not outlive Out or Indent; WriteComponent keeps
    // both alive for its whole use.
    TTextWriter(std::string& Out, const std::string& Indent) : FOut(Out), FIndent(Indent) {}

    void DefineProperty(const std::string& Name, const std::function<void(TReader&)>&,
                        const std::function<void(TWriter&)>& WriteData, bool HasData) override {
        // A definition without a writer, or one reporting no data, writes nothing, so its name
        // never appears in the text.
        if (!WriteData || !HasData) return;
        FOut += FIndent + Name + " = ";
        WriteData(*this);
        FOut += "\n";
    }
    void WriteIdent(const std::string& Value) override { FOut += Value; }
    void WriteInteger(int64_t Value) override { FOut += std::to_string(Value); }
    void WriteFloat(double Value) override { FOut += FloatText(Value); }
    void WriteString(const string& Value) override { FOut += StringLiteral(Value); }

private:
    std::string& FOut;
    const std::string& FIndent;
};

void WriteComponent(std::string& Out, const TComponent& Component, int Depth) {
    // Two spaces per level, so the properties of a depth-1 object are indented four spaces.
    const std::string indent(size_t(Depth) * 2, ' ');
    const std::string name = StringToUtf8(Component.Name);
    // A component without a name is written as "object Class", which NewObject reads back as a
    // nameless object.
    Out += indent + "object " + (name.empty() ? "" : name + ": ") + Component.ClassName() + "\n";
    for (const TPropertyInfo& p : Component.Properties()) {
        const TValue value = p.Get(Component);
        // A property without a Default is always written; one equal to its Default is skipped and
        // keeps that value on reading.
        if (p.Default && *p.Default == value) continue;
        Out += indent + "  " + p.Name + " = ";
        switch (p.Type) {
        case TPropertyType::String: Out += StringLiteral(value.AsString()); break;
        case TPropertyType::Boolean: Out += value.AsBoolean() ? "True" : "False"; break;
        case TPropertyType::Integer: Out += std::to_string(value.AsInteger()); break;
        case TPropertyType::Enumeration: Out += EnumerationName(p, value.AsInteger()); break;
        case TPropertyType::Set: Out += SetText(p, value.AsInteger()); break;
        case TPropertyType::Float: Out += FloatText(value.AsFloat()); break;
        // The method name is written bare, not quoted, because the reader takes it with
        // Identifier.
        case TPropertyType::Method: Out += StringToUtf8(value.AsString()); break;
        }
        Out += "\n";
    }
    const std::string propertyIndent = indent + "  ";
    TTextWriter writer(Out, propertyIndent);
    // Defining changes nothing; only reading through the definitions does.
    const_cast<TComponent&>(Component).DefineProperties(writer);
    // Children are written after all of this component's properties, one level deeper.
    for (const TComponent* child : Component.GetChildren()) WriteComponent(Out, *child, Depth + 1);
    Out += indent + "end\n";
}

// Reads the text form token by token; every error names its line.
class TFormReader {
public:
    explicit TFormReader(const std::string& Text) : FText(Text) {}

    std::unique_ptr<TComponent> ReadRoot() {
        // The order matters: the root and its body are read, trailing text is rejected, method
        // properties are set, and only then is Loaded called.
        std::unique_ptr<TComponent> root = NewObject(0);
        ReadBody(*root, 0);
        SkipBlanks();
        if (FPos < FText.size()) Fail("text after the last end");
        // Methods are found on the root, which a component reaches only once the form is whole.
        for (const TMethodFixup& fixup : FMethods) {
            try {
                fixup.Property->Set(*fixup.Component, TValue::From(Utf8ToString(fixup.Method)));
            } catch (const Exception& e) {
                // The error uses the line saved with the fixup, since the reader's own position is
                // by now at the end of the text.
                Fail(fixup.Line, fixup.ObjectName + "." + fixup.Property->Name + ": " + e.what());
            }
        }
        for (TComponent* component : FRead) {
            // Loading is cleared before Loaded, in read order, so a parent is finished before its
            // children.
            component->SetLoading(false);
            component->Loaded();
        }
        return root;
    }

private:
    // Caps the recursion of nested objects. The root is depth 0, so children may nest 63 levels
    // below it.
    static constexpr int MaxDepth = 64;

    // A method property, set when the form is whole.
    struct TMethodFixup {
        TComponent* Component;
        const TPropertyInfo* Property;
        std::string Method, ObjectName;
        size_t Line;
    };

    // The value of a defined property, read for its ReadData.
    class TValueReader final : public TReader {
    public:
        // Keeps a reference to Wanted, which ReadDefinedProperty holds for the reader's whole
        // life.
        TValueReader(TFormReader& Form, const std::string& Wanted) : FForm(Form), FWanted(Wanted) {}
        // The ReadData of the defined property named as the one being read.
        std::function<void(TReader&)> Found;

        void DefineProperty(const std::string& Name, const std::function<void(TReader&)>& ReadData,
                            const std::function<void(TWriter&)>&, bool) override {
            // The name matches without regard to case, and a later definition of the same name
            // replaces an earlier one.
            if (ReadData && SameName(Name, FWanted)) Found = ReadData;
        }
        std::string ReadIdent() override { return FForm.Identifier(); }
        int64_t ReadInteger() override {
            // std::from_chars does not skip whitespace, so each number and string read skips
            // blanks first; Identifier already does.
            FForm.SkipBlanks();
            return FForm.IntegerValue();
        }
        double ReadFloat() override {
            FForm.SkipBlanks();
            return FForm.FloatValue();
        }
        string ReadString() override {
            FForm.SkipBlanks();
            return FForm.StringValue();
        }

    private:
        TFormReader& FForm;
        const std::string& FWanted;
    };

    [[noreturn]] void Fail(const std::string& What) const { Fail(FLine, What); }
    // Every error becomes an EReadError carrying the line; ReadDefinedProperty lets these through
    // unwrapped.
    [[noreturn]] static void Fail(size_t Line, const std::string& What) {
        throw EReadError("Error reading form, line " + std::to_string(Line) + ": " + What);
    }

    void SkipBlanks() {
        while (FPos < FText.size() &&
               (FText[FPos] == ' ' || FText[FPos] == '\t' || FText[FPos] == '\r' || FText[FPos] == '\n')) {
            // Only '\n' advances the line, so a CRLF pair counts once.
            if (FText[FPos] == '\n') ++FLine;
            ++FPos;
        }
    }

    static bool IsNameChar(char C) {
        // '.' counts as a name character, so a dotted name reads as one identifier; a name may
        // also begin with a digit.
        return IsAsciiLetter(static_cast<unsigned char>(C)) || (C >= '0' && C <= '9') || C == '_' || C == '.';
    }

    std::string Identifier() {
        SkipBlanks();
        const size_t start = FPos;
        while (FPos < FText.size() && IsNameChar(FText[FPos])) ++FPos;
        // An empty run, such as at '=' or at the end of the text, is an error rather than an empty
        // name.
        if (FPos == start) Fail("a name is expected");
        return FText.substr(start, FPos - start);
    }

    void Expect(char C) {
        SkipBlanks();
        if (FPos >= FText.size() || FText[FPos] != C) Fail(std::string("'") + C + "' is expected");
        ++FPos;
    }

    // "object Name: Class", or "object Class" for an object without a name, made by the class's
    // factory and loading.
    std::unique_ptr<TComponent> NewObject(int Depth) {
        if (Depth >= MaxDepth) Fail("objects nested too deep");
        // Called for the root and for each nested object. ReadBody rewinds to the word "object"
        // before calling, so it is read again here.
        if (Identifier() != "object") Fail("'object' is expected");
        std::string name = Identifier(), className;
        SkipBlanks();
        // For "object Form1: TForm" the name is Form1 and the class TForm. For "object TForm" the
        // first word is the class, and exchange leaves the name empty.
        if (FPos < FText.size() && FText[FPos] == ':') {
            ++FPos;
            className = Identifier();
        } else
            className = std::exchange(name, std::string());
        const auto found = Classes().find(className);
        // Class names match exactly, case included, unlike property names.
        if (found == Classes().end()) Fail("class " + className + " not found");
        std::unique_ptr<TComponent> component = found->second();
        component->Name = Utf8ToString(name);
        // The component is marked as loading before any property is set, and recorded so ReadRoot
        // can clear the mark and call Loaded.
        component->SetLoading(true);
        FRead.push_back(component.get());
        return component;
    }

    // The properties and the objects inside, up to "end". An object inside is placed in Component
    // before its own properties are read, so that they may look at where it stands.
    void ReadBody(TComponent& Component, int Depth) {
        for (;;) {
            SkipBlanks();
            // The position and line are saved so a nested "object" can be rewound and read again
            // by NewObject.
            const size_t mark = FPos, line = FLine;
            const std::string word = Identifier();
            if (word == "end") return;
            if (word == "object") {
                FPos = mark;
                FLine = line;
                std::unique_ptr<TComponent> child = NewObject(Depth + 1);
                // The reference stays valid after the move, because moving the unique_ptr into the
                // parent does not move the object.
                TComponent& placed = *child;
                Component.InsertChild(std::move(child));
                ReadBody(placed, Depth + 1);
                continue;
            }
            Expect('=');
            // The object's name is passed as UTF-8 only for error messages.
            ReadProperty(Component, StringToUtf8(Component.Name), word);
        }
    }

    // A defined property's value, handed to its reader, which must read it.
    bool ReadDefinedProperty(TComponent& Component, const std::string& Property) {
        TValueReader reader(*this, Property);
        // Asking the component to define its properties records the matching reader in Found; a
        // component that defines none of that name returns false.
        Component.DefineProperties(reader);
        if (!reader.Found) return false;
        SkipBlanks();
        const size_t start = FPos;
        try {
            reader.Found(reader);
        } catch (const EReadError&) {
            throw;
        } catch (const Exception& e) {
            Fail(Property + ": " + e.what());
        }
        // A reader that consumed nothing would leave its value to be parsed as the next property's
        // name, so it is an error.
        if (FPos == start) Fail(Property + ": its value was not read");
        return true;
    }

    void ReadProperty(TComponent& Component, const std::string& ObjectName, const std::string& Property) {
        const TPropertyInfo* info = nullptr;
        // The match ignores case and does not stop, so the last descriptor of a repeated name
        // wins.
        for (const TPropertyInfo& p : Component.Properties())
            if (SameName(p.Name, Property)) info = &p;
        // Declared properties take precedence; a defined property is tried only when no declared
        // one matches.
        if (!info && ReadDefinedProperty(Component, Property)) return;
        if (!info) Fail(ObjectName + "." + Property + ": property " + Property + " does not exist");
        SkipBlanks();
        TValue value;
        switch (info->Type) {
        case TPropertyType::String: value = TValue::From(StringValue()); break;
        case TPropertyType::Boolean: {
            const std::string word = Identifier();
            // True and False are accepted in any case.
            if (!SameName(word, "True") && !SameName(word, "False")) Fail(Property + " takes True or False");
            value = TValue::From(SameName(word, "True"));
            break;
        }
        case TPropertyType::Integer: value = TValue::From(IntegerValue()); break;
        case TPropertyType::Enumeration: value = TValue::From(Ordinal(*info)); break;
        case TPropertyType::Set: value = TValue::From(SetValue(*info)); break;
        case TPropertyType::Float: value = TValue::From(FloatValue()); break;
        case TPropertyType::Method:
            // Only the name and current line are stored; the method is set in ReadRoot once the
            // root exists.
            FMethods.push_back({&Component, info, Identifier(), ObjectName, FLine});
            return;
        }
        info->Set(Component, value);
    }

    // The ordinal of the identifier that follows, among the property's names.
    int64_t Ordinal(const TPropertyInfo& Property) {
        // Matches without regard to case and returns the name's position; Fail does not return, so
        // no value follows it.
        const std::string word = Identifier();
        for (size_t i = 0; i < Property.Names.size(); ++i)
            if (SameName(Property.Names[i], word)) return int64_t(i);
        Fail(Property.Name + " has no value " + word);
    }

    // "[Name1, Name2]", "[]" for the empty set; a member named twice is in the set once.
    int64_t SetValue(const TPropertyInfo& Property) {
        // A member's ordinal is a shift count into 64 bits, so at most 64 names can be members.
        ZARVEL_ASSERT(Property.Names.size() <= 64);
        Expect('[');
        SkipBlanks();
        uint64_t bits = 0;
        if (FPos < FText.size() && FText[FPos] == ']') {
            ++FPos;
            return 0;
        }
        for (;;) {
            // ORing the bit makes a member named twice count once: [A, A] gives 1.
            bits |= uint64_t(1) << Ordinal(Property);
            SkipBlanks();
            if (FPos < FText.size() && FText[FPos] == ']') break;
            if (FPos >= FText.size() || FText[FPos] != ',') Fail("',' or ']' is expected");
            ++FPos;
        }
        // Steps over the ']' the loop stopped on.
        ++FPos;
        return int64_t(bits);
    }

    // Quoted runs and #N characters, side by side.
    string StringValue() {
        // Pieces must touch with no blanks between them. For example, 'a''b'#10'c' gives a, an
        // apostrophe, b, a line feed and c.
        string out;
        bool any = false;
        while (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#')) {
            any = true;
            if (FText[FPos] == '#') {
                ++FPos;
                uint32_t code = 0;
                const auto [end, error] =
                    std::from_chars(FText.data() + FPos, FText.data() + FText.size(), code);
                // Each #N is one UTF-16 unit, so a number above 0xFFFF is refused, and a pair is
                // written as two numbers.
                if (error != std::errc() || code > 0xFFFF) Fail("a character number is expected after #");
                FPos = size_t(end - FText.data());
                out += char16_t(code);
                continue;
            }
            std::string run;
            for (++FPos;; ++FPos) {
                // A quoted run may not cross a line end, so an unclosed quote fails on its own
                // line.
                if (FPos >= FText.size() || FText[FPos] == '\n') Fail("unterminated string");
                if (FText[FPos] == '\'') {
                    if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
                        run += '\'';
                        ++FPos;
                        continue;
                    }
                    ++FPos;
                    break;
                }
                run += FText[FPos];
            }
            // Quoted runs are UTF-8 text and are converted, while #N units are appended as they
            // are.
            out += Utf8ToString(run);
        }
        if (!any) Fail("a string is expected");
        return out;
    }

    // A number, whole or not, with an optional sign.
    double FloatValue() {
        double value = 0;
        const char* from = FText.data() + FPos;
        // from_chars rejects a leading '+', so it is stepped over; a '-' is parsed by from_chars
        // itself.
        if (FPos < FText.size() && FText[FPos] == '+') ++from;
        const auto [end, error] = std::from_chars(from, FText.data() + FText.size(), value);
        // from_chars also accepts inf and nan, and the finiteness test refuses them; a value out
        // of double's range comes back as an error.
        if (error != std::errc() || !std::isfinite(value)) Fail("a number is expected");
        FPos = size_t(end - FText.data());
        return value;
    }

    int64_t IntegerValue() {
        int64_t value = 0;
        // No '+' is accepted here, and a value outside int64_t fails as out of range.
        const auto [end, error] = std::from_chars(FText.data() + FPos, FText.data() + FText.size(), value);
        if (error != std::errc()) Fail("a whole number is expected");
        FPos = size_t(end - FText.data());
        return value;
    }

    // A reference only; ReadComponentText's caller keeps the text alive across the whole read.
    const std::string& FText;
    size_t FPos = 0;
    size_t FLine = 1;
    std::vector<TMethodFixup> FMethods;
    // Every component read, in the order read; they live as long as the root.
    std::vector<TComponent*> FRead;
};

} // namespace

void RegisterClass(const std::string& ClassName, TComponentFactory Factory) {
    // A second registration under the same name replaces the first factory.
    Classes()[ClassName] = std::move(Factory);
}

void UnRegisterClass(const std::string& ClassName) {
    // Removing a name that was never registered does nothing.
    Classes().erase(ClassName);
}

std::unique_ptr<TComponent> TComponentClass::Create() const {
    // A class whose factory is empty cannot build anything, so it is reported as not found.
    if (!Factory) throw EClassNotFound("Class " + ClassName + " not found");
    return Factory();
}

TComponentClass FindClass(const std::string& ClassName) {
    const auto found = Classes().find(ClassName);
    if (found == Classes().end()) throw EClassNotFound("Class " + ClassName + " not found");
    // The returned class carries its own copy of the factory, so a later UnRegisterClass does not
    // affect it.
    return {ClassName, found->second};
}

void RegisterComponents(const string& Page, std::span<const TComponentClass> Classes) {
    // Every class is checked before the hook is called, so one invalid entry stops the whole page
    // from being registered.
    for (const TComponentClass& c : Classes)
        if (!c) throw EClassNotFound("Class " + c.ClassName + " not found");
    if (!RegisterComponentsProc) throw EComponentError("No designer takes component registrations");
    RegisterComponentsProc(Page, Classes);
}

std::string WriteComponentText(const TComponent& Root) {
    std::string out;
    WriteComponent(out, Root, 0);
    return out;
}

std::unique_ptr<TComponent> ReadComponentText(const std::string& Text) {
    // The temporary reader lives until ReadRoot returns, and the returned root owns every
    // component read.
    return TFormReader(Text).ReadRoot();
}

} // namespace Sys
