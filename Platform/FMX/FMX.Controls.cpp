#include "FMX.Controls.h"

#include "System.SysUtils.h"

#include <algorithm>

namespace FMX {

namespace {
constexpr const char* UnitName = "FMX.Controls";
}

void TControl::CheckNewChild(const TControl* Child) const {
    ZARVEL_ASSERT(Child && !Child->FParent);
    // A control placed inside itself would own itself: the tree would never be freed.
    for (const TControl* c = this; c; c = c->FParent) ZARVEL_ASSERT(c != Child);
}

void TControl::Adopt(std::unique_ptr<TControl> Child) {
    Child->FParent = this;
    FControls.push_back(std::move(Child));
}

std::unique_ptr<TControl> TControl::RemoveObject(TControl& Child) {
    const auto found =
        std::find_if(FControls.begin(), FControls.end(), [&](const auto& c) { return c.get() == &Child; });
    if (found == FControls.end()) return nullptr;
    std::unique_ptr<TControl> removed = std::move(*found);
    FControls.erase(found);
    removed->FParent = nullptr;
    return removed;
}

} // namespace FMX
