// Components: objects with an owner, a name and persisted (published) properties, and their
// streaming to and from a text form file. A component class declares its properties once; writing
// and reading a form goes through that declaration. A class may also define properties of its own
// making (DefineProperties), read and written by its own code, such as keys a form may hold that
// map to no single property. Also the class references a form file and the
// component palette know classes by, and the palette's registration call.
#pragma once

#include "System.Character.h"
#include "System.Rtti.h"
#include "System.SysUtils.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Sys {

class TComponent;
class TReader;
class TWriter;

// An Enumeration property's value is the ordinal of one of its Names, a Set property's the bits of
// its members (bit n for the member named Names[n]), both as integers. A Float is single precision,
// as positions and sizes are kept, and written as the shortest text that reads back to it. A Method
// property is an event bound to a published method of the form's root: its value is the method's
// name as a string, empty when the event is bound to none.
enum class TPropertyType : uint8_t { String, Boolean, Integer, Enumeration, Set, Float, Method };

// One persisted property. A property with a Default is written only when its value differs from
// it; one without is always written.
struct TPropertyInfo {
    std::string Name;
    TPropertyType Type;
    std::function<TValue(const TComponent&)> Get;
    std::function<void(TComponent&, const TValue&)> Set;
    std::optional<TValue> Default = std::nullopt;
    // The identifiers of an Enumeration's values or a Set's members, by ordinal.
    std::vector<std::string> Names = {};
};

// Base's properties followed by More: how a class adds to the properties it inherits.
std::vector<TPropertyInfo> WithProperties(const std::vector<TPropertyInfo>& Base,
                                          std::vector<TPropertyInfo> More);
// Base's properties less those named in Names: a class whose objects are placed by their container.
std::vector<TPropertyInfo> WithoutProperties(std::vector<TPropertyInfo> Base,
                                             std::initializer_list<std::string_view> Names);
// Base's properties with the default of the one named Name changed to Default: a class that changes
// an inherited default.
std::vector<TPropertyInfo> WithDefault(std::vector<TPropertyInfo> Base, const std::string& Name,
                                       TValue Default);

// While a form file is read, its components are csLoading; each is told by Loaded when the whole form
// is there.
enum class TComponentStateItem : uint8_t { csLoading };
using TComponentState = TSet<TComponentStateItem, uint8_t>;

// Where a component defines properties of its own making: the reader hands a defined property's value
// to its ReadData, the writer asks WriteData to write it when HasData. A property defined without
// WriteData is read from forms and never written.
class TFiler {
public:
    virtual ~TFiler() = default;
    virtual void DefineProperty(const std::string& Name, const std::function<void(TReader&)>& ReadData,
                                const std::function<void(TWriter&)>& WriteData, bool HasData) = 0;
};

// A defined property's value as a form holds it. A value of another kind raises EReadError.
class TReader : public TFiler {
public:
    virtual std::string ReadIdent() = 0;
    virtual int64_t ReadInteger() = 0;
    // A number, whole or not.
    virtual double ReadFloat() = 0;
    float ReadSingle() { return float(ReadFloat()); }
    virtual string ReadString() = 0;
};

class TWriter : public TFiler {
public:
    virtual void WriteIdent(const std::string& Value) = 0;
    virtual void WriteInteger(int64_t Value) = 0;
    virtual void WriteFloat(double Value) = 0;
    virtual void WriteString(const string& Value) = 0;
};

class TComponent {
public:
    TComponent() = default;
    virtual ~TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    virtual std::string ClassName() const { return "TComponent"; }
    // The persisted properties, in the order they are written.
    virtual const std::vector<TPropertyInfo>& Properties() const;
    // Properties of the class's own making, defined on Filer.
    virtual void DefineProperties(TFiler&) {}

    string Name;
    TComponent* Owner() const { return FOwner; }
    // Takes Component over; the owner frees it. Returns it.
    TComponent* InsertComponent(std::unique_ptr<TComponent> Component);
    const std::vector<std::unique_ptr<TComponent>>& Components() const { return FComponents; }
    TComponent* FindComponent(const string& AName) const;

    TComponentState ComponentState() const { return FComponentState; }
    void SetLoading(bool Value);
    // The form that held the component has been read whole.
    virtual void Loaded() {}

    // ---- Form files

    // The component whose block holds this one's in a form file: the owner here; a control's parent.
    virtual TComponent* GetParentComponent() const { return FOwner; }
    // Takes over a component read inside this one's block: as an owned component here; a control
    // takes a control as its child.
    virtual void InsertChild(std::unique_ptr<TComponent> Child) { InsertComponent(std::move(Child)); }
    // The components written inside this one's block, in order: the owned ones here.
    virtual std::vector<const TComponent*> GetChildren() const;
    // The published method of that name, as the std::function of its event type; empty when there is
    // none. A form's root publishes the methods its events are bound to.
    virtual std::any MethodAddress(const std::string& /*Name*/) const { return {}; }

private:
    TComponent* FOwner = nullptr;
    std::vector<std::unique_ptr<TComponent>> FComponents;
    TComponentState FComponentState;
};

// The root of Component's form: reached through GetParentComponent until there is none.
const TComponent& RootComponent(const TComponent& Component);

// An event: the code it calls and, when a form file bound it, the name of the root's published method
// it calls, which is what the form file holds. Assigning code to it unbinds the name.
template <typename Signature> class TEvent {
public:
    TEvent() = default;
    template <typename F>
    requires std::is_constructible_v<std::function<Signature>, F> &&
        (!std::is_same_v<std::remove_cvref_t<F>, TEvent>)TEvent(F&& Code)
        : FCode(std::forward<F>(Code)) {}

    explicit operator bool() const { return bool(FCode); }
    template <typename... A> decltype(auto) operator()(A&&... Arguments) const {
        return FCode(std::forward<A>(Arguments)...);
    }
    const std::function<Signature>& Code() const { return FCode; }
    const std::string& MethodName() const { return FMethodName; }
    void Bind(std::string MethodName, std::function<Signature> Code) {
        FMethodName = std::move(MethodName);
        FCode = std::move(Code);
    }

private:
    std::function<Signature> FCode;
    std::string FMethodName;
};

// A form names a method its root does not publish, or one of another event type.
[[noreturn]] void RaiseMethodNotFound(const std::string& Name, bool OtherType);

// The Method property Name of the event (Self.*Field) of component class C.
template <class C, typename Signature>
TPropertyInfo MethodProperty(std::string Name, TEvent<Signature> C::*Field) {
    return {.Name = std::move(Name),
            .Type = TPropertyType::Method,
            .Get =
                [Field](const TComponent& Self) {
                    return TValue::From(Utf8ToString((static_cast<const C&>(Self).*Field).MethodName()));
                },
            .Set =
                [Field](TComponent& Self, const TValue& Value) {
                    const std::string name = StringToUtf8(Value.AsString());
                    TEvent<Signature>& event = static_cast<C&>(Self).*Field;
                    if (name.empty()) {
                        event = TEvent<Signature>();
                        return;
                    }
                    const std::any method = RootComponent(Self).MethodAddress(name);
                    const auto* code = std::any_cast<std::function<Signature>>(&method);
                    if (!code || !*code) RaiseMethodNotFound(name, method.has_value());
                    event.Bind(name, *code);
                },
            .Default = TValue::From(string())};
}

// The classes a form file may name, by class name.
using TComponentFactory = std::function<std::unique_ptr<TComponent>()>;
void RegisterClass(const std::string& ClassName, TComponentFactory Factory);
void UnRegisterClass(const std::string& ClassName);

class EClassNotFound : public Exception {
    using Exception::Exception;
};

// A class reference: a component class's name and what makes one of it. Empty, it refers to no class.
struct TComponentClass {
    std::string ClassName;
    TComponentFactory Factory;

    explicit operator bool() const { return bool(Factory); }
    // A new component of the class; EClassNotFound for the empty reference.
    std::unique_ptr<TComponent> Create() const;
};

// The class registered under that name; EClassNotFound ("Class X not found") when there is none.
TComponentClass FindClass(const std::string& ClassName);

// The text form of Root and the components it holds (UTF-8): an "object Name: Class" block per
// component ("object Class" for one without a name) with its properties, then its defined
// properties, then its children, then "end". Characters outside printable ASCII are written as #N;
// an enumeration as its value's identifier, a set as its members' identifiers in ordinal order,
// "[Name1, Name2]", a float as the shortest text that reads back to it, a method by its name.
std::string WriteComponentText(const TComponent& Root);
// Builds the components of a text form; every property read is set through its declaration, or
// handed to the reader of a defined property of that name; methods last, once the whole form is
// there. A component is placed in the one whose block holds it before its own properties are read,
// so that they may look at where it stands. Each component is csLoading while the form is read; then
// every one is told Loaded, in the order they were made. Identifiers of enumerations and set members
// are matched without regard to letter case. A malformed text, an unknown class, property,
// identifier or method, a value of the wrong type, or an error of a defined property's reader raises
// EReadError.
std::unique_ptr<TComponent> ReadComponentText(const std::string& Text);

// ---- The component palette

// What a designer does with a registration: puts the classes on its palette's page, in order. Set by
// the designer before it asks a package to register its components.
using TRegisterComponentsProc = void (*)(const string& Page, std::span<const TComponentClass> Classes);
extern TRegisterComponentsProc RegisterComponentsProc;

class EComponentError : public Exception {
    using Exception::Exception;
};

// Hands the page and the classes to RegisterComponentsProc: EClassNotFound for an empty class
// reference, EComponentError when no designer has set it.
void RegisterComponents(const string& Page, std::span<const TComponentClass> Classes);
inline void RegisterComponents(const string& Page, std::initializer_list<TComponentClass> Classes) {
    RegisterComponents(Page, std::span<const TComponentClass>(Classes.begin(), Classes.size()));
}

} // namespace Sys
