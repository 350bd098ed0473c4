/*
 * Implements the shared glyph manager. GetGlyph and GetBaseline first call SwitchFont, which
 * reloads the subclass's platform font only when the cached settings differ, and then hand off to
 * DoGetGlyph or DoGetBaseline. ClassInitialize creates the handler list, the font table and the
 * one Linux manager, and ClassFinalize destroys them. IsColorfulCharacter runs the registered
 * colour handlers in registration order.
 */
#include "RTL.FontGlyphs.h"

#include "RTL.FontGlyphs.Linux.h"
#include "System.Character.h"

#include <algorithm>
#include <cmath>

namespace Zarvel {

bool IsChar(const Sys::UCS4String& Chars) {
    return Chars.size() == 2;
}

Sys::UCS4Char GetAsChar(const Sys::UCS4String& Chars) {
    return Chars.empty() ? 0 : Chars[0];
}

bool SameFontFamily(const Sys::string& A, const Sys::string& B) {
    if (A.size() != B.size()) return false;
    for (size_t i = 0; i < A.size(); ++i)
        if (A[i] != B[i] && Sys::TCharacter::ToLower(A[i]) != Sys::TCharacter::ToLower(B[i])) return false;
    return true;
}

constinit TFontGlyphManagerRTL* TFontGlyphManagerRTL::FCurrentManager = nullptr;
constinit Sys::TUnitState<std::vector<TFontGlyphManagerRTL::TMethodDescriptor>>
    TFontGlyphManagerRTL::FMethods;
constinit Sys::TUnitState<std::unordered_map<Sys::string, TFontGlyphManagerRTL::TRTLFontResInfo>>
    TFontGlyphManagerRTL::FFontsList;

void TFontGlyphManagerRTL::ClassInitialize() {
    if (!FMethods.Created()) FMethods.Create();
    if (!FFontsList.Created()) FFontsList.Create();
    // Each creation is guarded, so a second ClassInitialize keeps the existing list, table and
    // manager.
    if (!FCurrentManager) FCurrentManager = new TLinuxFontGlyphManagerRTL();
}

void TFontGlyphManagerRTL::ClassFinalize() {
    FMethods.Destroy();
    // The manager is deleted while FFontsList still exists, and the table is destroyed only
    // afterwards.
    delete FCurrentManager;
    FCurrentManager = nullptr;
    FFontsList.Destroy();
}

void TFontGlyphManagerRTL::SwitchFont(const FMX::TFont& Font, float Scale) {
    // Size is matched within 0.01 and scale within 0.0001, so float noise does not force a reload.
    // For example, sizes 12.0 and 12.005 count as the same font.
    const bool same = SameFontFamily(FCurrentSettings.Family, Font.Family()) &&
                      std::fabs(FCurrentSettings.Size - Font.Size()) < 0.01f &&
                      FCurrentSettings.Style == Font.StyleExt() &&
                      std::fabs(FCurrentSettings.Scale - Scale) < 0.0001f;
    if (same) return;
    // The resource is freed while FCurrentSettings still describes the font that was loaded.
    FreeResource();
    FCurrentSettings.Family = Font.Family();
    FCurrentSettings.Size = Font.Size();
    FCurrentSettings.Style = Font.StyleExt();
    FCurrentSettings.Scale = Scale;
    LoadResource();
}

std::unique_ptr<FMX::TFontGlyph> TFontGlyphManagerRTL::GetGlyph(const Sys::UCS4String& Chars,
                                                                const FMX::TFont& Font, float Scale,
                                                                FMX::TFontGlyphSettings Settings) {
    SwitchFont(Font, Scale);
    // The colour decision is made per call from the registered handlers and passed down to the
    // subclass.
    return DoGetGlyph(Chars, Settings, IsColorfulCharacter(Chars));
}

float TFontGlyphManagerRTL::GetBaseline(const FMX::TFont& Font, float Scale) {
    SwitchFont(Font, Scale);
    return DoGetBaseline();
}

bool TFontGlyphManagerRTL::HasGlyph(const Sys::UCS4String& Chars) {
    // For example, {' ', 0} (size 2) gives false, while an empty string or a size-3 string gives
    // true whatever it holds.
    return !(Chars.size() < 3 && !Chars.empty() && Sys::TCharacter::IsWhiteSpace(Chars[0]));
}

bool TFontGlyphManagerRTL::IsColorfulCharacter(const Sys::UCS4String& Chars) {
    bool result = false;
    for (const TMethodDescriptor& d : *FMethods) {
        const bool answer = d.Method(Chars);
        // A plain handler can only turn the result on, while an override handler replaces
        // everything decided before it. Handlers [plain→true, override→false] give false; in the
        // reverse order they give true.
        result = d.OverrideValue ? answer : (result || answer);
    }
    return result;
}

void TFontGlyphManagerRTL::RegisterCharacterHandleMethod(TCharacterHandleFunction Method,
                                                         bool OverrideValue) {
    FMethods->push_back(TMethodDescriptor::Create(Method, OverrideValue));
}

void TFontGlyphManagerRTL::UnRegisterCharacterHandleMethod(TCharacterHandleFunction Method) {
    const auto it = std::find_if(FMethods->begin(), FMethods->end(),
                                 [&](const TMethodDescriptor& d) { return d.Method == Method; });
    // Only the first match is erased, so a Method registered twice stays registered once.
    if (it != FMethods->end()) FMethods->erase(it);
}

} // namespace Zarvel
