/*
 * Keeps a process-wide list of (layout class, canvas class) pairs in a function-local static
 * vector, so registration works whenever it first happens. A lookup walks from the canvas class up
 * its Parent chain and scans the whole list for each ancestor. Creation makes an object through
 * the class record's factory, keeps it only if it is a TTextLayout, and then binds the given
 * canvas to it.
 */
#include "FMX.TextLayoutManager.h"

#include "FMX.Canvas.h"
#include "FMX.TextLayout.h"

namespace FMX {

namespace {
std::vector<TTextLayoutManager::TTextLayoutRec>& Layouts() {
    static std::vector<TTextLayoutManager::TTextLayoutRec> list;
    return list;
}
} // namespace

void TTextLayoutManager::RegisterTextLayout(const Sys::TClassRecord& LayoutClass,
                                            const Sys::TClassRecord& CanvasClass) {
    Layouts().push_back({&LayoutClass, &CanvasClass});
}

const Sys::TClassRecord* TTextLayoutManager::TextLayoutByCanvas(const Sys::TClassRecord& CanvasClass) {
    // Ancestors form the outer loop, so an exact registration wins over a parent's: with canvas C
    // whose parent is B, C's pair is returned even when B's was registered first.
    for (const Sys::TClassRecord* c = &CanvasClass; c; c = c->Parent)
        for (const auto& rec : Layouts())
            if (rec.CanvasClass == c) return rec.LayoutClass;
    return nullptr;
}

namespace {

std::unique_ptr<TTextLayout> Create(const Sys::TClassRecord* LayoutClass, TCanvas* Canvas) {
    if (!LayoutClass || !LayoutClass->Factory) return nullptr; // none, or an abstract class
    std::unique_ptr<Sys::TObject> object = LayoutClass->Create();
    auto* layout = dynamic_cast<TTextLayout*>(object.get());
    if (!layout) return nullptr;
    // The object is released only after the cast succeeds; on failure the unique_ptr destroys it.
    object.release();
    TTextLayoutFields::Canvas(*layout) = Canvas;
    return std::unique_ptr<TTextLayout>(layout);
}

} // namespace

std::unique_ptr<TTextLayout> TTextLayoutManager::CreateTextLayout(TCanvas& Canvas) {
    return Create(TextLayoutByCanvas(Canvas.ClassType()), &Canvas);
}

const Sys::TClassRecord* TTextLayoutManager::DefaultTextLayout() {
    const Sys::TClassRecord* canvas = TCanvasManager::GetDefaultCanvas();
    return canvas ? TextLayoutByCanvas(*canvas) : nullptr;
}

std::unique_ptr<TTextLayout> TTextLayoutManager::CreateDefaultTextLayout() {
    return Create(DefaultTextLayout(), nullptr);
}

void TTextLayoutManager::UnInitialize() {
    // Only the pairs go; the class records they point to are not owned by the list.
    Layouts().clear();
}

const std::vector<TTextLayoutManager::TTextLayoutRec>& TTextLayoutManager::LayoutList() {
    return Layouts();
}

} // namespace FMX
