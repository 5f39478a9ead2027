// font_Blokus on its own, where each font is its own object (LLR_SEPARATE_FONTS).
#ifdef LLR_SEPARATE_FONTS
#include "font_Blokus.h"
#include "separate_font.h"

const FontTable& font_Blokus = separate_font<font_Blokus_sheet>.bytes;
#endif
