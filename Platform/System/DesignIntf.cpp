/*
 * Keeps one process-wide demand-load state; each ForceDemandLoadState call replaces what
 * DemandLoadState returns.
 */
#include "DesignIntf.h"

namespace Sys {

namespace {
constinit TDemandLoadState Forced = TDemandLoadState::dlDefault;
}

void ForceDemandLoadState(TDemandLoadState State) {
    Forced = State;
}

TDemandLoadState DemandLoadState() {
    return Forced;
}

} // namespace Sys
