#pragma once
// An invisible solid box that placement data put where the player and other
// adjusting works must not pass: b wide and c high from the block's position,
// with no picture, no hit and no behaviour. A block of zero width or height
// has no box and stops nothing. It never ends by itself.

#include "game/gimmick/cGmkWork.h"
#include "game/work/cObjSeq.h"

class cGmkWorkEvBlock : public cGmkWork {
    GMK_DECLARE_DTI(cGmkWorkEvBlock)
    static constexpr int32_t kWorkType = 241;

    // No solid box, outside the gimmick group.
    cGmkWorkEvBlock() = default;
    cGmkWorkEvBlock(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cGmkWorkEvBlock() override;

    bool main(QorContext& coContext, Stack& coStack) override;

    // Never given a sequence.
    cObjSeq mObjSeq;
};
