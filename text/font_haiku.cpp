// font_haiku on its own, where each font is its own object (LLR_SEPARATE_FONTS).
#ifdef LLR_SEPARATE_FONTS
#include "font_haiku.h"
#include "separate_font.h"

const FontTable& font_haiku = separate_font<font_haiku_sheet>.bytes;
#endif
