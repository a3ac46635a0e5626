#include "game/player/shot/cPshWork.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "game/work/cHitAngle.h"

PSH_DEFINE_REFLECTED_WORK(cPshWork, cActWork)

cPshWork::cPshWork(int32_t a, int32_t b, int32_t c, int32_t d) : cActWork(a, b, c, d) {
    mNodeType = 0;
}

// The owner link leaves its work's ring with the members, before cActWork goes.
cPshWork::~cPshWork() = default;

cPshWork& cPshWork::operator=(const cPshWork& other) {
    if (this == &other) return *this;
    cActWork::operator=(other);
    mOwnerLink = other.mOwnerLink.get();
    return *this;
}

bool cPshWork::calcHitAngle(cHitJudgeBlock& block, float& angle) {
    if (!calcBlowAngleByFacing(block, angle)) angle = 0.0f;
    return true;
}

bool cPshWork::isOwnedBy(cHitWork* work) {
    return mOwnerLink.get() == static_cast<cWork*>(work);
}

bool cPshWork::requestRepel(const RepelInfo&) {
    return false;
}

void cPshWork::setOwner(cWork* owner) {
    mOwnerLink = owner;
}

void cPshWork::placeAt(const math::Vector3& position) {
    mTween.setChannel(QorTween::kPositionX, position.x);
    mTween.setChannel(QorTween::kPositionY, position.y);
    mTween.setChannel(QorTween::kPositionZ, position.z);
    mTween.commitPosition();
}
