// The single-line layer of the text service: where the caret of a laid-out line is drawn when the line
// mixes right-to-left and left-to-right text, and whether a second caret marks a direction boundary;
// the drawing of such a line with its composition underlined; and the text that stays visible when a
// line is scrolled by some leading characters.
#pragma once

#include "FMX.Canvas.h"
#include "FMX.Controls.h"
#include "FMX.Text.h"
#include "FMX.TextLayout.h"

#include <cstdint>

namespace Zarvel {

struct TCaretInfo {
    // The logical caret index: 0 before the first character, the text's length after the last.
    int32_t CharIndex = 0;
    // x and top y of the caret line.
    FMX::TPointF MainFlasherPosition;
    // x and top y of the second caret line, drawn when DoubleFlasher is set.
    FMX::TPointF SecondFlasherPosition;
    bool DoubleFlasher = false;
};

// Operations the library adds to the platform's text service; the service comes first.
struct TTextServiceHelper {
    // The caret before character CharIndex of Layout, a single line laid out in the box Rect, by
    // TRTLGlobalSettings::EditorOptions: a second caret only with DoubleFlasherInRTLMode, the natural
    // end positions only with NaturalView. An empty text leaves SecondFlasherPosition as it was. A
    // CharIndex outside 0..length raises EArgumentOutOfRangeException. A character that has no
    // rectangle in the layout stands at the edge of the nearest one that has, on the side facing it.
    static void GetCaretInfo(FMX::TTextService& Self, FMX::TTextLayout& Layout, const FMX::TRectF& Rect,
                             int32_t CharIndex, TCaretInfo& Info);
    // Draws Layout clipped to Rect and underlines the service's composition; the canvas's state is as
    // before afterwards, also when drawing fails. Layout holds the service's text from FirstVisibleChar
    // (1-based) on, as a line scrolled by some leading characters shows it.
    static void DrawSingleLine(FMX::TTextService& Self, FMX::TTextLayout& Layout, FMX::TCanvas& Canvas,
                               const FMX::TRectF& Rect, int32_t FirstVisibleChar = 1);
    // Underlines each character of the composition, which Layout holds at the service's caret, in the
    // canvas's fill colour, with the stroke its attribute calls for. A service of a class other than
    // the platform's composes nothing.
    static void InternalPostDrawSingleLine(FMX::TTextService& Self, FMX::TCanvas& Canvas,
                                           FMX::TTextLayout& Layout, const FMX::TRectF& Rect,
                                           int32_t FirstVisibleChar = 1);
};

// Text with its first FirstVisible characters scrolled out of view. A run against the paragraph's
// direction (RightToLeft) that the cut falls in loses its logical end instead of its start: that is
// the part a horizontal scroll hides first on screen. FirstVisible 0 or less gives Text; the length
// or more gives an empty text.
Sys::string CutTextForView(const Sys::string& Text, bool RightToLeft, int32_t FirstVisible);

// Where a text control's content part may paint, in the part's coordinates: the part itself, reaching
// up and down into the room between it and the control's border (a border of one unit), so that
// marks stacked over a line or set below it are not cut where the control has room for them.
FMX::TRectF ContentPaintClip(const FMX::TControl& Content);

} // namespace Zarvel
