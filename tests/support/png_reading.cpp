/*
 * Compares two colours channel by channel, so tests can match pixels.
 */
#include "png_reading.h"

bool operator==(const Rgb& a, const Rgb& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
