#include "game/work/cHitWork.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"

WORK_DEFINE_DTI(cHitWork, cAdjWork)

cHitWork::~cHitWork() = default;

const char* cHitWork::getParamName() {
    return "DUMMY";
}

void cHitWork::updateHitParts() {}

void cHitWork::storeHitBasePos() {
    mHitBasePos = getPos();
}

WORK_DEFINE_OVK_TYPES(cHitWork, cAdjWork)
