#pragma once
// The picture on the player while its partner heals it: a front and a back
// layer of the healing picture, each with its line hung under the picture's
// root, that follow the owner's position for 69 steps with one sound. The
// creator puts it on layer 8, links the owner and sets the two draw
// priorities (95 front, 81 back), so that other works can draw between them.
// Without an owner at its first step it ends at once, showing nothing; an
// owner that goes later leaves it standing where the owner was.

#include "game/player/shot/cPshWork.h"

class cPshWorkHealing : public cPshWork {
    PSH_DECLARE_WORK(cPshWorkHealing)

    static constexpr uint32_t kResource = 0x06CF2FCFu;
    static constexpr uint64_t kSound = 0x8000BB64B575ull;
    // The countdown's start: the effect ends in the step after it falls below 0.
    static constexpr float kLifeTimer = 67.0f;

    cPshWorkHealing() : cPshWorkHealing(0, 0, 0, 0) {}
    cPshWorkHealing(int32_t a, int32_t b, int32_t c, int32_t d) : cPshWork(a, b, c, d) {}
    ~cPshWorkHealing() override;

    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(coMain, );

    QorTWeakPointer<cWork> mOwner;
    int32_t mFrontPriority = 0;
    int32_t mBackPriority = 0;

private:
    // A layer of the picture at the priority, its line node's line hung
    // under its "Root".
    QorObjSeq* startLayer(int32_t priority, uint32_t sequence, uint32_t lineNode);
};
