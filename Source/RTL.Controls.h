// What an application touches directly: the installation of the right-to-left text machinery into the
// framework.
#pragma once

namespace Zarvel {

// Replaces the text machinery of the framework's default canvas kind: on the GPU canvas a derived
// canvas class with the library's GPU layout; on the Direct2D and GDI+ canvases derived layouts of the
// platform's. Without platform services or a canvas service nothing changes.
void RTLReady();

} // namespace Zarvel
