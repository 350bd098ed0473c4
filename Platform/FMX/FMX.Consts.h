// The framework's texts that its controls show, in English.
#pragma once

namespace FMX {

inline constexpr char16_t SEditCut[] = u"Cut";
inline constexpr char16_t SEditCopy[] = u"Copy";
inline constexpr char16_t SEditPaste[] = u"Paste";
inline constexpr char16_t SEditDelete[] = u"Delete";
inline constexpr char16_t SEditSelectAll[] = u"Select All";
inline constexpr char16_t SEditUndo[] = u"Undo";
inline constexpr char16_t SPointInTextLayoutError[] = u"Point is outside of the text layout";

} // namespace FMX
