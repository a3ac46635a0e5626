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

bool cHitWork::isHeld() const {
    return mHold && mHold->isHeld();
}

bool cHitWork::isHolding(const cHitWork* target) const {
    return target && target->mHold && target->mHold->isHeldBy(this);
}

WORK_DEFINE_OVK_TYPES(cHitWork, cAdjWork)
