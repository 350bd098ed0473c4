#include "RTL.ListView.Appearances.h"

namespace Zarvel {

void InitializeRTLListViewAppearances() {
    Sys::RegisterClass("TListViewAppearanceRTL", [] { return std::make_unique<TListViewAppearanceRTL>(); });
}

} // namespace Zarvel
