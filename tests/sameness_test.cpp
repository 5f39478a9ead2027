// The faster paths of the renderer (byte-wide runs, clipping before the walk) must give the very
// pixels of the plain pixel-by-pixel drawing. The digests in tests/data/sameness_digests.txt were
// taken from the plain renderer; every group of seeded calls must still give its digest.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "sameness_calls.h"

namespace {

std::vector<std::string> recorded_digests() {
    std::ifstream file(TEST_DATA_DIR "/sameness_digests.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(Sameness, EverySeededCallGivesTheRecordedBuffers) {
    const std::vector<std::string> recorded = recorded_digests();
    const std::vector<SamenessDigest> computed = compute_sameness_digests();
    ASSERT_EQ(recorded.size(), computed.size()) << "tests/data/sameness_digests.txt is incomplete";
    for (size_t i = 0; i < computed.size(); ++i) {
        EXPECT_EQ(digest_line(computed[i]), recorded[i])
            << "a faster path changed pixels; only after a change meant to alter them (a glyph "
               "edit alters the text groups) record them afresh with sameness-digests";
    }
}

}  // namespace
