#include "RTLSystem.Generics.ThreadDic.h"

namespace Zarvel {

// The unit keeps no state on this platform: there is nothing to make at load or to free at unload.
void InitializeRTLSystemGenericsThreadDic() {}

void FinalizeRTLSystemGenericsThreadDic() {}

} // namespace Zarvel
