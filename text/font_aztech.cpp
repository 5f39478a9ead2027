// font_aztech on its own, where each font is its own object (LLR_SEPARATE_FONTS).
#ifdef LLR_SEPARATE_FONTS
#include "font_aztech.h"
#include "separate_font.h"

const FontTable& font_aztech = separate_font<font_aztech_sheet>.bytes;
#endif
