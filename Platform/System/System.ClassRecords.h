// Class records: the run-time description of a class whose overridable operations are dispatched
// through a table of slots rather than the C++ virtual table. A record names the class and its unit,
// points to its parent, gives its instance size, builds objects through a factory shared with the
// platform type it stands for, and may add extra fields to every object it builds. Copies of a
// record with some slots replaced are new classes, made at run time.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Sys {

class TObject;

// The typed key of a slot: its index and the signature of the operation it holds, less the object
// that every operation takes first. A class declares one per overridable operation, e.g.
// `static constexpr Sys::TSlot<void(TCanvas*)> DoDrawLayoutSlot{1};`.
template <typename Signature> struct TSlot;

template <typename R, typename... Args> struct TSlot<R(Args...)> {
    // The operation as it sits in the slot.
    using TOperation = R (*)(TObject&, Args...);
    size_t Index;
};

// An operation in a slot, stored type-erased together with its signature, so that a call through a
// key of another signature is caught instead of reaching the operation through a wrong cast. Two
// code pointers are equal when they hold the same operation.
struct TCodePointer {
    using TAddress = void (*)();

    TAddress Address = nullptr;
    // typeid of the operation's own pointer type, `R (*)(TObject&, Args...)`; null when empty.
    const std::type_info* Signature = nullptr;

    constexpr TCodePointer() = default;
    constexpr TCodePointer(std::nullptr_t) {}
    TCodePointer(TAddress AAddress, const std::type_info& ASignature)
        : Address(AAddress), Signature(&ASignature) {}

    explicit operator bool() const { return Address != nullptr; }
    // type_info objects are compared, not their addresses: the two sides may come from different
    // shared libraries.
    bool operator==(const TCodePointer& Other) const {
        return Address == Other.Address && (Signature == Other.Signature ||
                                            (Signature && Other.Signature && *Signature == *Other.Signature));
    }

    // Whether the operation has the pointer type Operation.
    template <typename Operation> bool Holds() const { return Signature && *Signature == typeid(Operation); }
    // The operation as Operation, e.g. `Pointer.As<TDoEndScene>()`; an assertion when it holds an
    // operation of another signature or none.
    template <typename Operation> Operation As(const char* Where = "Code pointer") const {
        static_assert(std::is_pointer_v<Operation> && std::is_function_v<std::remove_pointer_t<Operation>>);
        if (!Holds<Operation>()) RaiseSignatureMismatch(Where, typeid(Operation));
        return reinterpret_cast<Operation>(Address);
    }

private:
    // Raises Sys::EAssertionFailed naming both signatures.
    [[noreturn]] void RaiseSignatureMismatch(const std::string& Where, const std::type_info& Wanted) const;
};

template <typename R, typename... Args> TCodePointer CodePointer(R (*Operation)(TObject&, Args...)) {
    return TCodePointer(reinterpret_cast<TCodePointer::TAddress>(Operation), typeid(Operation));
}

struct TClassRecord {
    std::string ClassName;
    std::string UnitName;
    const TClassRecord* Parent = nullptr;
    uint32_t InstanceSize = 0;
    // Builds an object of the platform type behind the record; a copied record keeps its parent's.
    std::function<std::unique_ptr<TObject>(const TClassRecord&)> Factory;
    // The extra fields each object of the class carries, made when the object is built; empty when
    // the class adds none.
    std::function<std::any()> NewFields;
    std::vector<TCodePointer> Slots;
    // Published methods, found by name.
    std::vector<std::pair<std::string, TCodePointer>> MethodTable;

    bool InheritsFrom(const TClassRecord& Other) const;
    std::unique_ptr<TObject> Create() const { return Factory(*this); }
    // The published method of that name here or in a parent, or null.
    TCodePointer MethodAddress(const std::string& Name) const;

    // Puts Operation in the slot of Key; an operation of another signature does not compile. The
    // slot table grows to hold the slot.
    template <typename R, typename... Args>
    void SetSlot(TSlot<R(Args...)> Key, std::type_identity_t<R (*)(TObject&, Args...)> Operation) {
        if (Slots.size() <= Key.Index) Slots.resize(Key.Index + 1);
        Slots[Key.Index] = CodePointer(Operation);
    }
    // The operation in the slot of Key; an assertion when the slot holds another signature.
    template <typename R, typename... Args> R (*Slot(TSlot<R(Args...)> Key) const)(TObject&, Args...) {
        const TCodePointer& stored = Slots.at(Key.Index);
        if (!stored.Holds<R (*)(TObject&, Args...)>()) [[unlikely]]
            RaiseSlotMismatch(Key.Index, typeid(R(*)(TObject&, Args...)));
        return reinterpret_cast<R (*)(TObject&, Args...)>(stored.Address);
    }

private:
    [[noreturn]] void RaiseSlotMismatch(size_t Index, const std::type_info& Wanted) const;
};

// The root of every object whose class has a record.
class TObject {
public:
    explicit TObject(const TClassRecord& Class);
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    const TClassRecord& ClassType() const { return *FClass; }
    const std::string& ClassName() const { return FClass->ClassName; }
    bool InheritsFrom(const TClassRecord& Class) const { return FClass->InheritsFrom(Class); }

    // The extra fields of a generated class, or null when the object carries none of that type.
    template <typename F> F* Fields() { return std::any_cast<F>(&FFields); }

    // Calls the operation in the slot of Key with this object first, the arguments converted to the
    // key's parameter types. An assertion when the slot holds an operation of another signature.
    template <typename R, typename... Args, typename... Actual>
    R Dispatch(TSlot<R(Args...)> Key, Actual&&... Arguments) {
        return FClass->Slot(Key)(*this, std::forward<Actual>(Arguments)...);
    }

private:
    const TClassRecord* FClass;
    std::any FFields;
};

} // namespace Sys
