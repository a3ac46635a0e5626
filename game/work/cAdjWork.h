#pragma once
// A work kept on the stage map by the terrain adjustment.

#include "game/work/cWork.h"

class cAdjWork : public cWork {
    WORK_DECLARE_DTI(cAdjWork)
    WORK_DECLARE_OVK_TYPES(cAdjWork)

    cAdjWork() : cAdjWork(0, 0, 0, 0) {}
    cAdjWork(int32_t a, int32_t b, int32_t c, int32_t d) : cWork(a, b, c, d) {}
    ~cAdjWork() override;
};
