// The package unit: runs the units' one-time initialisations once, in dependency order, when the
// shared library is loaded, and their finalisations in reverse order when it is unloaded. Each
// class's one-time initialisation runs just before its unit's.
#include "DTConst.h"
#include "Date.h"
#include "InitLocale.h"
#include "RTL.ComboEdit.Style.h"
#include "RTL.Controls.h"
#include "RTL.Date.Custom.h"
#include "RTL.Date.Hijri.h"
#include "RTL.Date.Jalali.h"
#include "RTL.Date.Julian.h"
#include "RTL.DatePicker.h"
#include "RTL.Edit.Style.h"
#include "RTL.FontGlyphs.h"
#include "RTL.ListView.Appearances.h"
#include "RTL.ListView.h"
#include "RTL.Memo.Style.h"
#include "RTL.Platform.Linux.h"
#include "RTL.SearchBox.Style.h"
#include "RTL.StdCtrls.h"
#include "RTL.TabControl.h"
#include "RTL.TextLayout.GPU.h"
#include "RTL.TreeView.h"
#include "RTLData.Bind.GenData.h"
#include "RTLSystem.Bindings.Outputs.h"
#include "RTLSystem.GlobalSettings.h"
#include "System.SysUtils.h"
#include "Unicode.Engine.Types.h"
#include "VirtualClass.h"

namespace Zarvel {

namespace {

struct TPackage {
    TPackage() {
        TRTLGlobalSettings::ClassInitialize();
        // The extended UI types come in with the settings; right after them the process masks its
        // floating-point exceptions.
        Sys::MaskFPUExceptions();
        TDirectiveChars::ClassInitialize();
        InitializeUnicodeEngineTypes();
        TVirtualClassGenerator::ClassInitialize();
        // The glyph manager for this platform; it starts FreeType and fontconfig at the first glyph.
        TFontGlyphManagerRTL::ClassInitialize();
        TTextLayoutNGRTL::Initialize();
        // With a display, the window and application services are the library's.
        TRTLLinuxFMXWindowService::Initialize();
        // The presentations of the edit, the memo, the combo edit and the search box take the
        // framework's place; the date edit's is the library's own.
        TRTLStyledEdit::Initialize();
        TRTLStyledMemo::Initialize();
        TRTLStyledComboEdit::Initialize();
        TRTLStyledDateEdit::Initialize();
        TRTLStyledSearchBox::Initialize();
        // Installs the library's text machinery once every unit it builds on is ready.
        InitializeRTLControls();
        InitializeDTConst();
        InitializeInitLocale();
        TRTLCalendarCalcFactory::ClassInitialize();
        // The calendars register in the order of their units; the last one to claim the default name
        // is "IslamicTabular".
        InitializeRTLDateJalali();
        InitializeRTLDateHijri();
        InitializeRTLDateCustom();
        InitializeRTLDateJulian();
        // The right-to-left tab control, tree view and list view take the framework's class names in form
        // files; the mirrored list appearances register by name.
        InitializeRTLTabControl();
        InitializeRTLTreeView();
        InitializeRTLListView();
        InitializeRTLListViewAppearances();
        TRTLConverterUtils::ClassInitialize();
        InitializeRTLSystemBindingsOutputs();
        InitializeRTLDataBindGenData();
        // The formatted text comes last, after every unit it builds on.
        InitializeRTLStdCtrls();
    }
    ~TPackage() {
        FinalizeRTLStdCtrls();
        TRTLConverterUtils::ClassFinalize();
        TRTLCalendarCalcFactory::ClassFinalize();
        FinalizeInitLocale();
        FinalizeDTConst();
        FinalizeDate();
        TRTLLinuxFMXWindowService::Finalize();
        TTextLayoutNGRTL::Finalize();
        TFontGlyphManagerRTL::ClassFinalize();
        TVirtualClassGenerator::ClassFinalize();
        TDirectiveChars::ClassFinalize();
    }
};

const TPackage Package;

} // namespace

} // namespace Zarvel
