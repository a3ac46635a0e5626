#include "game/work/cEffWorkOneshot.h"

namespace Eff::OneShot {

WORK_DEFINE_DTI(cEffWorkOneshot, cActWork)

cEffWorkOneshot::cEffWorkOneshot(const SpawnParams& spawn) : mSpawn(spawn) {
    for (int32_t axis = 0; axis < 3; ++axis) {
        mTween.setChannel(QorTween::kPositionX + axis, spawn.position[axis]);
        mTween.setChannel(QorTween::kScaleX + axis, spawn.scale[axis]);
    }
    mTween.setChannel(QorTween::kRotationZ, spawn.rotationZ);
    mTween.commitPosition();
    if (spawn.endMode != 0 && spawn.endMode != 1) end();
    QorWorkBase::setLayer(this, spawn.taskRoot);
}

cEffWorkOneshot::~cEffWorkOneshot() = default;

} // namespace Eff::OneShot
