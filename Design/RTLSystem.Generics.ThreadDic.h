// A unit of the design-time package with nothing to export: it is there for its initialisation and
// finalisation, which the package unit runs.
#pragma once

namespace Zarvel {

void InitializeRTLSystemGenericsThreadDic();
void FinalizeRTLSystemGenericsThreadDic();

} // namespace Zarvel
