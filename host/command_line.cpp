/*
 * Defines the command line's storage, zeroed at start, hence an empty line.
 */
#include "command_line.h"

char command_buffer[command_buffer_capacity];
int32_t command_buffer_index;
