#include "RTL.Controls.h"

// Installs nothing yet: the canvas and layout hooking comes with its own change.
namespace Zarvel {
void RTLReady() {}
} // namespace Zarvel
