// What an application touches directly: the component TZarvel, which carries the process-wide
// direction settings on a form and whose unit installs the right-to-left text machinery at load;
// copying chosen parts of a font; recording an application font file; and the operations the library
// adds to every control, of which SetSizeOfObject sizes a control so that an object inside it gets a
// wanted size.
#pragma once

#include "FMX.Controls.h"
#include "FMX.Forms.h"
#include "FMX.Graphics.h"
#include "RTLSystem.GlobalSettings.h"
#include "System.Classes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Zarvel {

// A check of the library's own state failed in a way a caller can cause, by giving a control data that
// do not fit together.
class EInternalError : public Sys::Exception {
public:
    using Sys::Exception::Exception;
};

// Dropped on a form, it sets the process-wide settings the form was designed with. It has no state:
// its properties read and write the fields of TRTLGlobalSettings, so every instance shows the same
// values and the last one loaded wins. Destroying it leaves the settings as they are.
class TZarvel : public Sys::TComponent {
public:
    std::string ClassName() const override { return "TZarvel"; }
    // ArabicDigits, DigitTypes, EquationOrder and Options, in that order; none has a default, so a
    // form always holds all four.
    const std::vector<Sys::TPropertyInfo>& Properties() const override;

    // True when the digits are not Latin. Writing it changes nothing: DigitTypes says which digits.
    bool ArabicDigits() const;
    void SetArabicDigits(bool Value);
    TRTLGlobalSettings::TArabicDigitType DigitTypes() const;
    void SetDigitTypes(TRTLGlobalSettings::TArabicDigitType Value);
    TRTLGlobalSettings::TMathOrder EquationOrder() const;
    void SetEquationOrder(TRTLGlobalSettings::TMathOrder Value);
    TRTLGlobalOptions Options() const;
    void SetOptions(TRTLGlobalOptions Value);

    // Once, at load, whether or not a TZarvel is ever made: installs the machinery (RTLReady).
    static void ClassInitialize();
};

enum class TRTLFontFilterOption : uint8_t {
    ffoFamily,
    ffoSize,
    ffoWeight,
    ffoItalic,
    ffoUnderline,
    ffoStrikeOut
};
using TRTLFontSettingsFilter = Sys::TSet<TRTLFontFilterOption, uint8_t>;

// Copies the parts of Source that Filter names into Dest. All six parts: Dest.Assign(Source). None:
// nothing. Otherwise Dest's change handler is called once at the end, after every part is copied;
// weight, italic and strike-out together copy the whole style, underline included.
void AssignFont(FMX::TFont& Dest, const FMX::TFont& Source, TRTLFontSettingsFilter Filter);

// Records an application font file under FamilyName in the glyph manager's font table. A FileName
// without "/" is taken to be in the user's documents folder. A FamilyName already recorded raises
// Sys::EListError and keeps the first entry.
void RegisterFont(const Sys::string& FamilyName, const Sys::string& FileName, bool RequireFontRenderer);

// TControlHelper::SetBidiMode on each control, in order; null entries are passed over.
void SetBidiMode(std::span<FMX::TStyledControl* const> Controls, FMX::TBiDiMode BiDiMode);

// Operations the library adds to every control; the control comes first.
struct TControlHelper {
    // The platform's controls have no direction of their own: always false.
    static bool IsRightToLeft(const FMX::TControl& Self);
    // bdRightToLeft when IsRightToLeft, else bdLeftToRight.
    static FMX::TBiDiMode GetBidiMode(const FMX::TControl& Self);
    // No effect.
    static void SetBidiMode(FMX::TControl& Self, FMX::TBiDiMode BiDiMode);
    // The font Self inherits: that of the nearest ancestor that has one. Without such an ancestor
    // (for a control with no parent, say), Self's own font, which may be null.
    static FMX::TFont* GetParentFont(const FMX::TControl& Self);
    // Sizes Self so that Obj, one of its descendants, can be Width x Height: the wanted size grows
    // from Obj up to Self by each control's alignment, anchors, margins and its parent's padding. An
    // Obj that is not a descendant of Self changes nothing.
    static void SetSizeOfObject(FMX::TControl& Self, const FMX::TControl& Obj, float Width, float Height);
};

// Replaces the text machinery of the framework's default canvas kind: on the GPU canvas a derived
// canvas class with the library's GPU layout; on the Direct2D and GDI+ canvases derived layouts of the
// platform's. Without platform services or a canvas service nothing changes.
void RTLReady();

// The unit's initialisation, run by the package unit: TZarvel's class initialisation, and TZarvel
// made known to form files.
void InitializeRTLControls();

} // namespace Zarvel
