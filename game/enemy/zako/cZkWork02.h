#pragma once
// Common enemy 02. Only what the ice block needs of it for now: the enemy
// made with its four creation values and node tag, which the block frees at
// its position; its behaviour comes with the enemy's own work.

#include "game/enemy/cZkWork.h"

#include <cstdint>

class cZkWork02 : public cZkWork {
    WORK_DECLARE_DTI(cZkWork02)

    cZkWork02() : cZkWork02(0, 0, 0, 0, 0) {}
    cZkWork02(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cZkWork02() override;

    // The position and the previous position.
    void placeAt(const math::Vector3& position);
};
