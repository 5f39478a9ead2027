// font_Minimum on its own, where each font is its own object (LLR_SEPARATE_FONTS).
#ifdef LLR_SEPARATE_FONTS
#include "font_Minimum.h"
#include "separate_font.h"

const FontTable& font_Minimum = separate_font<font_Minimum_sheet>.bytes;
#endif
