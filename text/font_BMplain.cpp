// font_BMplain on its own, where each font is its own object (LLR_SEPARATE_FONTS).
#ifdef LLR_SEPARATE_FONTS
#include "font_BMplain.h"
#include "separate_font.h"

const FontTable& font_BMplain = separate_font<font_BMplain_sheet>.bytes;
#endif
