// Seeded random calls of every drawing operation, with a digest of the buffers they leave.
//
// Each group is one operation on one buffer size: the buffer (and two guard bytes behind it)
// starts as seeded noise, the operation is called many times with seeded arguments and a random
// colour flag, and the buffer is folded into a 64-bit FNV-1a digest after every call. The
// arguments cover shapes inside, across and far outside the buffer, zero and negative sizes, and
// stay within the limits each operation is made for. Changing a single pixel of any call changes
// its group's digest, so a faster renderer can be held against the digests of the plain one.
//
// The checked-in digests are tests/data/sameness_digests.txt; the sameness-digests program
// prints them afresh.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SamenessDigest {
    std::string operation;
    int32_t width;
    int32_t height;
    uint64_t digest;
};

std::vector<SamenessDigest> compute_sameness_digests();

// One line of the digest file: operation, size and digest, e.g. "draw_line 37x23 0123...cdef".
std::string digest_line(const SamenessDigest& digest);
