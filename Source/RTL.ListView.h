// The list view for right-to-left forms: the framework's list view, which picks the unit
// RTL.ListView.Appearances' mirrored appearances by their names. TListViewRTL is a plain component.
#pragma once

#include "FMX.ListView.h"
#include "System.Classes.h"

#include <string>

namespace Zarvel {

class TListView : public FMX::TListView {
public:
    TListView();
    std::string ClassName() const override { return "TListView"; }
};

class TListViewRTL : public Sys::TComponent {
public:
    std::string ClassName() const override { return "TListViewRTL"; }
};

// The unit's initialisation, run by the package unit: the unit's classes made known to form files, its
// list view in place of the framework's.
void InitializeRTLListView();

} // namespace Zarvel
