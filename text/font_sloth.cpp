// font_sloth on its own, where each font is its own object (LLR_SEPARATE_FONTS).
#ifdef LLR_SEPARATE_FONTS
#include "font_sloth.h"
#include "separate_font.h"

const FontTable& font_sloth = separate_font<font_sloth_sheet>.bytes;
#endif
