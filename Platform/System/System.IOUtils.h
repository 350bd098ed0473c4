// Paths of the run-time stand-in: joining them, and the user's folders.
#pragma once

#include "System.Types.h"

namespace Sys {

struct TPath {
    // Path2 inside Path1, with one "/" between them. An empty Path1, or a Path2 that starts at the
    // root, gives Path2; an empty Path2 gives Path1.
    static string Combine(const string& Path1, const string& Path2);
    // The user's documents folder: $XDG_DOCUMENTS_DIR, else "Documents" in $HOME, else in the home
    // folder of the user's account; empty when none of them is known. Variables set to an empty
    // value count as unset.
    static string GetDocumentsPath();
};

} // namespace Sys
