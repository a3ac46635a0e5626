#pragma once
// The four motion-name hashes of one body motion sequence of the player. The
// player picks hash 2 * s1 + s2 by two of its two-valued states, so a record
// made from one or two motions decides which states the choice follows.

#include <cstdint>

class Pl00SeqBodyData {
public:
    struct Alternating {}; // a, b, a, b: the choice follows s2
    struct Paired {};      // a, a, b, b: the choice follows s1

    Pl00SeqBodyData(uint32_t a, uint32_t b, uint32_t c, uint32_t d) : mHashes{a, b, c, d} {}
    explicit Pl00SeqBodyData(uint32_t a) : mHashes{a, a, a, a} {}
    Pl00SeqBodyData(uint32_t a, uint32_t b, Alternating) : mHashes{a, b, a, b} {}
    Pl00SeqBodyData(uint32_t a, uint32_t b, Paired) : mHashes{a, a, b, b} {}
    virtual ~Pl00SeqBodyData() = default;

    uint32_t getHash(int32_t s1, int32_t s2) const { return mHashes[(2 * s1 + s2) & 3]; }

    uint32_t mHashes[4];
};
