// Hands the PBM reader arbitrary bytes. A rejected file must leave the picture as it was and
// give a one-line reason; an accepted one must have a size within the reader's limits, exactly
// the pixel bytes that size needs, and come back unchanged when written and read again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pbm.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "PBM reader: %s\n", what);
    std::abort();
}

void check_rejected(const BitPicture& picture, const BitPicture& before, const std::string& error) {
    if (picture != before || picture.bits != before.bits) {
        fail("a rejected file changed the picture");
    }
    if (error.empty() || error.find('\n') != std::string::npos) {
        fail("a rejected file gave no one-line reason");
    }
}

void check_accepted(const std::string& bytes, const BitPicture& picture) {
    if (picture.width < 1 || picture.width > pbm_max_side || picture.height < 1 ||
        picture.height > pbm_max_side) {
        fail("an accepted picture has a size beyond the limits");
    }
    const size_t packed = (static_cast<size_t>(picture.width) * picture.height + 7) / 8;
    if (picture.bits.size() != packed) {
        fail("an accepted picture's bits do not fit its size");
    }
    const size_t row_bytes = (static_cast<size_t>(picture.width) + 7) / 8;
    if (bytes.size() < row_bytes * picture.height) {
        fail("an accepted file is shorter than its pixel data");
    }
    BitPicture again;
    std::string error;
    if (!decode_pbm(encode_pbm(picture), again, error) || again != picture) {
        fail("an accepted picture does not survive writing and reading");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(input), size);
    BitPicture picture(3, 2);
    picture.set(1, 1, true);
    const BitPicture before = picture;
    std::string error;
    if (decode_pbm(bytes, picture, error)) {
        check_accepted(bytes, picture);
    } else {
        check_rejected(picture, before, error);
    }
    return 0;
}
