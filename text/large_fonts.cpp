/*
 * Pairs each font object with its name as text.
 */
#include "large_fonts.h"

#include "font_digits_24.h"
#include "font_digits_32.h"
#include "font_text_6x12.h"
#include "font_text_8x13.h"

// Fewer rows than large_font_count would leave null entries; more would not compile.
const NamedLargeFont large_fonts[large_font_count] = {
    {"font_text_6x12", &font_text_6x12},
    {"font_text_8x13", &font_text_8x13},
    {"font_digits_24", &font_digits_24},
    {"font_digits_32", &font_digits_32},
};
