#pragma once
// The engine's random generator: Marsaglia's xorshift128.

#include <cstdint>

class QorRand {
public:
    QorRand() = default;
    virtual ~QorRand() = default;

    void seed(uint32_t x, uint32_t y, uint32_t z, uint32_t w) {
        mX = x;
        mY = y;
        mZ = z;
        mW = w;
    }
    uint32_t next() {
        uint32_t t = mX ^ (mX << 11);
        mX = mY;
        mY = mZ;
        mZ = mW;
        mW = mW ^ (mW >> 19) ^ t ^ (t >> 8);
        return mW;
    }

    uint32_t mX = 123456789u;
    uint32_t mY = 362436069u;
    uint32_t mZ = 521288629u;
    uint32_t mW = 88675123u;
};

// The process-wide generator that object sequences draw from.
QorRand& getEngineRand();
