#pragma once
// A work that acts: actions, movement, sequences and flips.

#include "game/work/cHitWork.h"

class cActWork : public cHitWork {
    WORK_DECLARE_DTI(cActWork)
    WORK_DECLARE_OVK_TYPES(cActWork)

    cActWork() : cActWork(0, 0, 0, 0) {}
    cActWork(int32_t a, int32_t b, int32_t c, int32_t d) : cHitWork(a, b, c, d) {}
    ~cActWork() override;

    // Axis 0 horizontal, 1 vertical (others are ignored); state 1 mirrors:
    // the axis's scale keeps its size and takes the sign.
    void setFlip(uint8_t axis, uint8_t state);
    // The position in the coordinates of the scene context's root block.
    math::Vector3 getWorldPos();
    // The set layer's record of the placed work, or null.
    cSetLayerControlData* getLayerControlData();
};
