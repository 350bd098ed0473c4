// Components: objects with an owner, a name and persisted (published) properties, and their
// streaming to and from a text form file. A component class declares its properties once; writing
// and reading a form goes through that declaration. A class may also define properties of its own
// making (DefineProperties), read and written by its own code, such as keys a form may hold that
// map to no single property.
#pragma once

#include "System.Rtti.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Sys {

class TComponent;
class TReader;
class TWriter;

// An Enumeration property's value is the ordinal of one of its Names, a Set property's the bits of
// its members (bit n for the member named Names[n]), both as integers.
enum class TPropertyType : uint8_t { String, Boolean, Integer, Enumeration, Set, Float };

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

// What a component is going through: csLoading from its creation by a form reader until Loaded.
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
    // Called once the form that created the component has been read whole: it leaves csLoading.
    virtual void Loaded() { FComponentState.Exclude(TComponentStateItem::csLoading); }
    TComponentState ComponentState() const { return FComponentState; }
    void SetLoading() { FComponentState.Include(TComponentStateItem::csLoading); }

    string Name;
    TComponent* Owner() const { return FOwner; }
    // Takes Component over; the owner frees it. Returns it. A form reader inserts a component into
    // the one it is written inside before reading its properties; a class that holds some of its
    // components otherwise (a control its child controls) takes them here.
    virtual TComponent* InsertComponent(std::unique_ptr<TComponent> Component);
    const std::vector<std::unique_ptr<TComponent>>& Components() const { return FComponents; }
    TComponent* FindComponent(const string& AName) const;

private:
    TComponent* FOwner = nullptr;
    std::vector<std::unique_ptr<TComponent>> FComponents;
    TComponentState FComponentState;
};

// The classes a form file may name, by class name.
using TComponentFactory = std::function<std::unique_ptr<TComponent>()>;
void RegisterClass(const std::string& ClassName, TComponentFactory Factory);
void UnRegisterClass(const std::string& ClassName);

// The text form of Root and the components it owns (UTF-8): an "object Name: Class" block per
// component with its properties, then its owned components, then "end". Characters outside
// printable ASCII are written as #N; an enumeration as its value's identifier, a set as its members'
// identifiers in ordinal order, "[Name1, Name2]"; a float as the shortest decimal that reads back the
// same. Defined properties follow the declared ones.
std::string WriteComponentText(const TComponent& Root);
// Builds the components of a text form; every property read is set through its declaration, or
// handed to the reader of a defined property of that name. Identifiers of enumerations and set
// members are matched without regard to letter case. Each component is in csLoading while the form
// is read; then every one is told Loaded, in the order they were made. A malformed text, an unknown
// class, property or identifier, a value of the wrong type, or an error of a defined property's reader
// raises EReadError.
std::unique_ptr<TComponent> ReadComponentText(const std::string& Text);

} // namespace Sys
