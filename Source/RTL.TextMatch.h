// Finding a query in a text as a Persian or Arabic reader means it: the same word typed on different
// keyboards, with or without harakat, with a ZWNJ, a space or nothing between the parts of a word, and
// with digits of any script, is found. Matches are reported in the text's own UTF-16 indices.
#pragma once

#include "FMX.Types.h"
#include "System.Types.h"

#include <vector>

namespace Zarvel {

// The places of Query in Text, left to right and not overlapping, each as the UTF-16 range of Text it
// covers (with the marks on its last letter). Letters compare through the platform's one folding rule
// (Arabic yeh and alef maksura as Persian yeh, Arabic kaf as Persian kaf, teh marbuta and heh with a
// hamza as heh), alef with hamza or madda as alef, Latin letters without regard to case, and digits
// of any script by their value. Harakat and other Arabic marks, superscript alef, tatweel and ZWNJ are
// passed over, and so is a space between two letters of the Arabic script (a space there may stand for
// a ZWNJ or for nothing). A query with nothing left to compare finds nothing.
std::vector<FMX::TTextRange> FindMatches(const Sys::string& Text, const Sys::string& Query);
// Whether Query is found in Text.
bool TextMatches(const Sys::string& Text, const Sys::string& Query);

} // namespace Zarvel
