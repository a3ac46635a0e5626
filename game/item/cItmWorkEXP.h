#pragma once
// The experience orb: creating one pays its experience ("経験値量", doubled
// by ability 12) to the current save slot outside the hard-mode slots and
// ends it; it is never drawn, moved or collected.

#include "game/item/cItmWork.h"
#include "game/work/cObjSeq.h"

class cItmWorkEXP : public cItmWork {
    WORK_DECLARE_DTI(cItmWorkEXP)

    static constexpr const char* kParamTitle = "[Itm05] 経験値玉";
    // The experience spawnOrbs hands out in all.
    static constexpr int32_t kSpawnTotal = 20;

    // No grant and no coroutine.
    cItmWorkEXP() = default;
    cItmWorkEXP(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cItmWorkEXP() override;

    static cItmWorkEXP* createAt(const math::Vector3& point);
    // Orbs until 20 experience is handed out; one orb when the amount per
    // orb is 0 or less. The second value is not read.
    static void spawnOrbs(const math::Vector3& point, int32_t unused);
    static int32_t getOrbAmount();

    cObjSeq mSeq;
};
