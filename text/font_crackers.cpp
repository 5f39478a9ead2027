// font_crackers on its own, where each font is its own object (LLR_SEPARATE_FONTS).
#ifdef LLR_SEPARATE_FONTS
#include "font_crackers.h"
#include "separate_font.h"

const FontTable& font_crackers = separate_font<font_crackers_sheet>.bytes;
#endif
