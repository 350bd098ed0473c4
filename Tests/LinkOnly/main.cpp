// A program that links the library and does nothing else with it: the library installed itself into
// the framework when it was loaded, so the layout the framework hands out for a new canvas of its
// default kind is the library's.
#include "FMX.Canvas.h"
#include "FMX.TextLayout.h"
#include "FMX.TextLayoutManager.h"

#include <cstdio>

int main() {
    FMX::TBitmap bitmap(10, 10);
    const auto canvas = FMX::TCanvasManager::CreateFromBitmap(bitmap);
    const auto layout = FMX::TTextLayoutManager::CreateTextLayout(*canvas);
    const std::string name = layout ? layout->ClassName() : "no layout";
    std::printf("%s for %s\n", name.c_str(), canvas->ClassName().c_str());
    return name == "TTextLayoutNGRTL" ? 0 : 1;
}
