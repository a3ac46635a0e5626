#pragma once
// The player's last safe ground point, where it returns after falling out of
// the stage. The point moves only onto floor whose collision attribute lacks
// bit 21; elsewhere (in the air, on such floor) it stays and the stored
// facing follows the side of it the player is on: 1 left of it, 0 right.

#include "engine/math/Vector.h"

#include <cstdint>

class cAdjWork;

class cPlFallOutRevive {
public:
    static constexpr uint32_t kUnsafeBit = 1u << 21;

    cPlFallOutRevive() = default;
    virtual ~cPlFallOutRevive();
    virtual bool isSafeGround(uint32_t attribute) const { return !(attribute & kUnsafeBit); }

    // The work's position and flip byte.
    void store(cAdjWork& work);
    // Once per frame from the player's pre-processing.
    void update(cAdjWork& work);

    math::Vector3 mPoint;
    uint8_t mFlip = 0;
};
