/*
 * Supplies the out-of-line parts of class records. These are the errors raised when a code pointer
 * or slot is called under the wrong signature, the walk up the parent chain used for inheritance
 * tests and method lookup, and the choice of extra fields when an object is built. Error messages
 * name both C++ signatures, demangled where the runtime allows it.
 */
#include "System.ClassRecords.h"

#include "System.Character.h"
#include "System.SysUtils.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Sys {

namespace {

constexpr const char* UnitName = "System.ClassRecords";

// The C++ spelling of a type, for a message a developer reads.
std::string TypeName(const std::type_info& Type) {
    int status = 0;
    // __cxa_demangle allocates with malloc and sets status 0 on success. On failure the mangled
    // name is kept, and free accepts the null pointer returned then.
    char* demangled = abi::__cxa_demangle(Type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : Type.name();
    std::free(demangled);
    return name;
}

[[noreturn]] void RaiseMismatch(const std::string& Where, const TCodePointer& Stored,
                                const std::type_info& Wanted) {
    const std::string held = Stored.Signature ? TypeName(*Stored.Signature) : "no operation";
    RaiseAssertion(Utf8ToString(Where + " holds " + held + ", called as " + TypeName(Wanted)), UnitName,
                   __LINE__);
}

} // namespace

void TCodePointer::RaiseSignatureMismatch(const std::string& Where, const std::type_info& Wanted) const {
    RaiseMismatch(Where, *this, Wanted);
}

void TClassRecord::RaiseSlotMismatch(size_t Index, const std::type_info& Wanted) const {
    RaiseMismatch("Slot " + std::to_string(Index) + " of " + ClassName, Slots.at(Index), Wanted);
}

bool TClassRecord::InheritsFrom(const TClassRecord& Other) const {
    // The walk starts at this record, so a class inherits from itself; records are compared by
    // address.
    for (const TClassRecord* c = this; c; c = c->Parent)
        if (c == &Other) return true;
    return false;
}

TCodePointer TClassRecord::MethodAddress(const std::string& Name) const {
    // The nearest class wins, so a child's method shadows a parent's method of the same name.
    for (const TClassRecord* c = this; c; c = c->Parent)
        for (const auto& [name, address] : c->MethodTable)
            if (name == Name) return address;
    return nullptr;
}

// Only the first record with NewFields counts. If none has one, FFields stays empty and
// Fields<F>() returns null.
TObject::TObject(const TClassRecord& Class) : FClass(&Class) {
    // The nearest class that adds fields gives them; its parents' fields are part of the C++ type.
    for (const TClassRecord* c = FClass; c; c = c->Parent)
        if (c->NewFields) {
            FFields = c->NewFields();
            break;
        }
}

} // namespace Sys
