/*
 * Provides the display's 15,000 bytes of frame memory, zero at program start.
 */
#include "display.h"

uint8_t bit_buffer[bit_buffer_size];
