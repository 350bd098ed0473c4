// The designer's interface to design-time packages: a package may ask to be loaded when the designer
// starts rather than when one of its components is first used.
#pragma once

#include <cstdint>

namespace Sys {

// dlDisable: the package is loaded when the designer starts.
enum class TDemandLoadState : uint8_t { dlDefault, dlDisable, dlEnable };

// Called by a package's Register procedure.
void ForceDemandLoadState(TDemandLoadState State);
// What a package forced last; dlDefault until one did.
TDemandLoadState DemandLoadState();

} // namespace Sys
