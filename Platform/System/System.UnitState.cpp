/*
 * Raises the assertion TUnitState gives when its state is read while none is held.
 */
#include "System.UnitState.h"

#include "System.SysUtils.h"

namespace Sys {

void RaiseUnitStateMissing() {
    RaiseAssertion(u"Unit state used outside its unit's Initialize and Finalize", "System.UnitState",
                   __LINE__);
}

} // namespace Sys
