// Process-wide state that a unit makes in its Initialize and drops in its Finalize. The holder itself
// is constant-initialised and trivially destroyed, so a unit's state adds no dynamic initialiser:
// when it is made is the package unit's listed order, never the order in which object files happen
// to be linked.
#pragma once

#include <utility>

namespace Sys {

// Raises EAssertionFailed: state used before its unit's Initialize or after its Finalize.
[[noreturn]] void RaiseUnitStateMissing();

template <typename T> class TUnitState {
public:
    constexpr TUnitState() = default;
    TUnitState(const TUnitState&) = delete;
    TUnitState& operator=(const TUnitState&) = delete;

    // Makes the state anew from Arguments, dropping any it held.
    template <typename... Args> T& Create(Args&&... Arguments) {
        Destroy();
        FValue = new T(std::forward<Args>(Arguments)...);
        return *FValue;
    }
    void Destroy() {
        delete FValue;
        FValue = nullptr;
    }
    bool Created() const { return FValue != nullptr; }

    // The state; an assertion before its unit's Initialize has made it.
    T& operator*() const {
        if (!FValue) [[unlikely]]
            RaiseUnitStateMissing();
        return *FValue;
    }
    T* operator->() const { return &**this; }
    operator T&() const { return **this; }
    template <typename U> TUnitState& operator=(U&& Value) {
        **this = std::forward<U>(Value);
        return *this;
    }
    template <typename I> decltype(auto) operator[](I&& Index) const {
        return (**this)[std::forward<I>(Index)];
    }

private:
    T* FValue = nullptr;
};

} // namespace Sys
