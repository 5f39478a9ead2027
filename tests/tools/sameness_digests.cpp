// Prints the digests of the seeded sameness calls, one group a line:
//   sameness-digests > tests/data/sameness_digests.txt
// Only after a change that is meant to alter pixels; the file is the proof that faster drawing
// paths change none.
#include <cstdio>

#include "sameness_calls.h"

int main() {
    for (const SamenessDigest& digest : compute_sameness_digests()) {
        std::printf("%s\n", digest_line(digest).c_str());
    }
    return 0;
}
