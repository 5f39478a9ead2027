// font_acme_5_outlines on its own, where each font is its own object (LLR_SEPARATE_FONTS).
#ifdef LLR_SEPARATE_FONTS
#include "font_acme_5_outlines.h"
#include "separate_font.h"

const FontTable& font_acme_5_outlines = separate_font<font_acme_5_outlines_sheet>.bytes;
#endif
