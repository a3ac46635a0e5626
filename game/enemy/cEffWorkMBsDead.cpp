#include "game/enemy/cEffWorkMBsDead.h"

namespace {

constexpr int32_t kEffectRoot = 9;

} // namespace

WORK_DEFINE_DTI(cEffWorkMBsDead, cActWork)

cEffWorkMBsDead::cEffWorkMBsDead(const SpawnParams& params) : mSpawn(params) {
    for (int32_t axis = 0; axis < 3; ++axis)
        mTween.setChannel(QorTween::kPositionX + axis, params.position[axis]);
    mTween.commitPosition();
    QorWorkBase::setLayer(this, kEffectRoot);
}

cEffWorkMBsDead::~cEffWorkMBsDead() = default;
