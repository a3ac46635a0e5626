#pragma once
// The item a burst boulder leaves: for now it only keeps its kind where it
// was put; the pickup behaviour comes with the items.

#include "game/work/cActWork.h"

#include <cstdint>

class cItmWork02 : public cActWork {
    WORK_DECLARE_DTI(cItmWork02)

    cItmWork02() : cItmWork02(0, 0, 0, 0, 0) {}
    // (item kind, 0, 0, 0, 0).
    cItmWork02(int32_t kind, int32_t b, int32_t c, int32_t d, int32_t e);
    ~cItmWork02() override;

    // Position and previous position.
    void placeAt(const math::Vector3& position);

    int32_t mItemKind = 0;
};
