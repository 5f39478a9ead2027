// picture-digests: writes the digest line of every picture of the set on standard output, so that
// the lines from a build for another machine can be compared with the host's. With --pbm FOLDER
// it also writes each picture there as a PBM file named after its line, to look at or to compare
// with the pictures of another build.
#include <cstdio>
#include <cstring>
#include <string>

#include "picture_set.h"

namespace {

struct PbmFolder {
    std::string path;
    bool failed = false;
};

// PBM rows start on bytes of their own; the buffer's rows are packed one after another.
void write_pbm(void* context, const char* line, const uint8_t* bits, int32_t width,
               int32_t height) {
    auto& folder = *static_cast<PbmFolder*>(context);
    std::string name = line;
    for (char& c : name) {
        c = c == ' ' ? '_' : c;
    }
    const std::string path = folder.path + "/" + name + ".pbm";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "picture-digests: cannot write %s\n", path.c_str());
        folder.failed = true;
        return;
    }
    std::fprintf(file, "P4\n%d %d\n", static_cast<int>(width), static_cast<int>(height));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x0 = 0; x0 < width; x0 += 8) {
            unsigned byte = 0;
            for (int32_t x = x0; x < x0 + 8 && x < width; ++x) {
                const auto i = static_cast<size_t>(y) * static_cast<size_t>(width) + x;
                byte |= ((bits[i / 8] >> (7 - i % 8)) & 1u) << (7 - (x - x0));
            }
            std::fputc(static_cast<int>(byte), file);
        }
    }
    if (std::fclose(file) != 0) {
        std::fprintf(stderr, "picture-digests: cannot write %s\n", path.c_str());
        folder.failed = true;
    }
}

}  // namespace

int main(int argc, char** argv) {
    PbmFolder folder;
    PictureSink sink;
    if (argc == 3 && std::strcmp(argv[1], "--pbm") == 0) {
        folder.path = argv[2];
        sink = {write_pbm, &folder};
    } else if (argc > 1) {
        const bool help = argc == 2 && std::strcmp(argv[1], "--help") == 0;
        std::fputs(
            "usage: picture-digests [--pbm FOLDER]\n"
            "Draws a set of pictures that calls every drawing operation and writes one line\n"
            "for each: its name, buffer, colour and a digest of its bytes. --pbm also writes\n"
            "each picture into FOLDER as a PBM file.\n",
            help ? stdout : stderr);
        return help ? 0 : 2;
    }
    report_picture_digests([](const char* line) { std::fputs(line, stdout); }, sink);
    return std::fflush(stdout) == 0 && !folder.failed ? 0 : 1;
}
