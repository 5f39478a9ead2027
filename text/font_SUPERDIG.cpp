// font_SUPERDIG on its own, where each font is its own object (LLR_SEPARATE_FONTS).
#ifdef LLR_SEPARATE_FONTS
#include "font_SUPERDIG.h"
#include "separate_font.h"

const FontTable& font_SUPERDIG = separate_font<font_SUPERDIG_sheet>.bytes;
#endif
