// Right-to-left list view appearances. For now the unit holds TListViewAppearanceRTL, the plain
// component the component palette shows.
#pragma once

#include "System.Classes.h"

#include <string>

namespace Zarvel {

class TListViewAppearanceRTL : public Sys::TComponent {
public:
    std::string ClassName() const override { return "TListViewAppearanceRTL"; }
};

// The unit's initialisation, run by the package unit: TListViewAppearanceRTL made known to form files.
void InitializeRTLListViewAppearances();

} // namespace Zarvel
