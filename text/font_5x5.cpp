// font_5x5 on its own, where each font is its own object (LLR_SEPARATE_FONTS).
#ifdef LLR_SEPARATE_FONTS
#include "font_5x5.h"
#include "separate_font.h"

const FontTable& font_5x5 = separate_font<font_5x5_sheet>.bytes;
#endif
