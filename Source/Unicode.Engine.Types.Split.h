// Internal header: what the splitter's area files share.
#pragma once

#include "Unicode.Engine.Types.h"

namespace Zarvel::SplitInternals {

// The outputs of one split, as SplitByDirection gives them.
struct TSplitOutput {
    std::vector<int32_t>& Offsets;
    std::vector<int32_t>& Orders;
    std::vector<TBidi>& Bidis;
    std::vector<TRange>& Ranges;
};

// The splitter's token rules alone, over Text; the outputs replaced.
void SplitRuns(const Sys::string& Text, TParagraphBidi ParagraphBidi, TSplitOutput Out);

// SplitRuns, then the bracket pairs whose marks it left facing outward on screen set right. Depth
// counts the pairs around Text being split on their own; deeper than a bound, pairs are left alone.
void Split(const Sys::string& Text, TParagraphBidi ParagraphBidi, TSplitOutput Out, int Depth);

} // namespace Zarvel::SplitInternals
