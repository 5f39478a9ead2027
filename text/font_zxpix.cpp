// font_zxpix on its own, where each font is its own object (LLR_SEPARATE_FONTS).
#ifdef LLR_SEPARATE_FONTS
#include "font_zxpix.h"
#include "separate_font.h"

const FontTable& font_zxpix = separate_font<font_zxpix_sheet>.bytes;
#endif
