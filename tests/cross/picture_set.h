// A set of pictures that calls every drawing operation, each drawn lit and cleared on buffers
// whose rows start on byte boundaries and inside bytes, with shapes on, across and far off the
// buffer. Each picture is reported as one line of its name, buffer and a digest of its bytes, so
// that the same program built for another machine (another byte order, another width of int,
// long and size_t, a microcontroller) must write the very same lines as the host. Standard
// library only and no allocation: it runs on bare metal as it does under an operating system.
#pragma once

#include <cstdint>

// Where the pictures' pixels go as well, when keep is set: each picture's line without its line
// end, and its packed buffer.
struct PictureSink {
    void (*keep)(void* context, const char* line, const uint8_t* bits, int32_t width,
                 int32_t height) = nullptr;
    void* context = nullptr;
};

// Calls write_line with each picture's line, "NAME WIDTHxHEIGHT lit|cleared DIGEST\n", in a fixed
// order, then returns the number of pictures.
int32_t report_picture_digests(void (*write_line)(const char* line), const PictureSink& keep = {});
