/*
 * Registers this unit's list view under the name TListView, and TListViewRTL as a plain component,
 * for form files.
 */
#include "RTL.ListView.h"

namespace Zarvel {

TListView::TListView() : FMX::TListView() {}

void InitializeRTLListView() {
    Sys::RegisterClass("TListView", [] { return std::make_unique<TListView>(); });
    Sys::RegisterClass("TListViewRTL", [] { return std::make_unique<TListViewRTL>(); });
}

} // namespace Zarvel
