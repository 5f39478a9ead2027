// font_7linedigital on its own, where each font is its own object (LLR_SEPARATE_FONTS).
#ifdef LLR_SEPARATE_FONTS
#include "font_7linedigital.h"
#include "separate_font.h"

const FontTable& font_7linedigital = separate_font<font_7linedigital_sheet>.bytes;
#endif
