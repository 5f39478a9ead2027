// font_HISKYF21 on its own, where each font is its own object (LLR_SEPARATE_FONTS).
#ifdef LLR_SEPARATE_FONTS
#include "font_HISKYF21.h"
#include "separate_font.h"

const FontTable& font_HISKYF21 = separate_font<font_HISKYF21_sheet>.bytes;
#endif
