#include "game/work/cWorkHitLockOn.h"

#include "game/work/cHitWork.h"

cWorkHitLockOn::cWorkHitLockOn(cHitWork* owner) : mOwner(owner) {}

cWorkHitLockOn::~cWorkHitLockOn() = default;

bool cWorkHitLockOn::addLockOn(uint32_t number, const QorObject::SPtr& params) {
    if (!params) return false;
    mRecords[number] = params;
    return true;
}
