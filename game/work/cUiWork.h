#pragma once
// A work for interface objects, creatable by class name; nothing beyond cWork.

#include "game/work/cWork.h"

class cUiWork : public cWork {
    WORK_DECLARE_DTI(cUiWork)

    cUiWork() : cUiWork(0, 0, 0, 0) {}
    cUiWork(int32_t a, int32_t b, int32_t c, int32_t d) : cWork(a, b, c, d) {}
    ~cUiWork() override;
};
