#include "game/work/cWorkHitLockOn.h"

#include "game/work/cHitWork.h"

QOR_DEFINE_DTI(cWorkHitLockOnParams, QorObject)
QOR_DEFINE_DTI(cWorkHitLockOn, QorObject)

cWorkHitLockOnParams::cWorkHitLockOnParams(cHitWork* target, float duration)
    : mTarget(target), mLockOnDuration(duration), mLockOnRemaining(duration) {}

cWorkHitLockOnParams::~cWorkHitLockOnParams() {
    mTarget.reset();
}

cHitWork* cWorkHitLockOnParams::getTargetWork() const {
    return QorDTI::castTo<cHitWork>(static_cast<QorObjectBase*>(mTarget.get()));
}

bool cWorkHitLockOnParams::update(float dt) {
    cHitWork* target = getTargetWork();
    if (target && target->isHitAlive()) {
        if (!isTimed()) return false;
        if (mLockOnRemaining > dt) {
            mLockOnRemaining -= dt;
            return true;
        }
    }
    mTarget.reset();
    mLockOnRemaining = 0.0f;
    return false;
}

void cWorkHitLockOn::Params::cancel() {
    if (cWorkHitLockOnParams* record = mRecord.get()) {
        record->mTarget.reset();
        record->mLockOnRemaining = 0.0f;
    }
    mRecord.reset();
}

cWorkHitLockOn::~cWorkHitLockOn() = default;

bool cWorkHitLockOn::addLockOn(uint32_t kind, cWorkHitLockOnParams* record) {
    if (kind >= 1 || !record) return false;
    cHitWork* target = record->getTargetWork();
    if (!target || !target->isHitAlive()) return false;
    mEntries[kind].emplace_back(record);
    return true;
}

void cWorkHitLockOn::update() {
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        std::erase_if(it->second, [](const Params& entry) { return !entry.get(); });
        it = it->second.empty() ? mEntries.erase(it) : std::next(it);
    }
}

void cWorkHitLockOn::clear() {
    for (auto& [kind, entries] : mEntries)
        for (Params& entry : entries) entry.cancel();
    mEntries.clear();
}
