#include "game/player/shot/cPshWork.h"

WORK_DEFINE_DTI(cPshWork, cActWork)

cPshWork::cPshWork(int32_t a, int32_t b, int32_t c, int32_t d) : cActWork(a, b, c, d) {
    mNodeType = 0;
}

cPshWork::~cPshWork() = default;
