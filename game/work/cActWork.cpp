#include "game/work/cActWork.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/runtime/scene/QorSSceneContext.h"
#include "game/app/core/cApplication.h"
#include "game/app/core/cScene.h"

#include <cmath>

WORK_DEFINE_DTI(cActWork, cHitWork)

cActWork::~cActWork() = default;

WORK_DEFINE_OVK_TYPES(cActWork, cHitWork)

void cActWork::setFlip(uint8_t axis, uint8_t state) {
    if (axis > 1) return;
    const int32_t channel = QorTween::kScaleX + axis;
    const float size = std::fabs(mTween.getChannel(channel));
    mTween.setChannel(channel, state == 1 ? -size : size);
    mFlips[axis] = state;
}

math::Vector3 cActWork::getWorldPos() {
    const math::Vector3 position = getPos();
    if (!::getCurrentScene() || !mParentParams) return position;
    // The work's own block carries its position already: the parents place it.
    const QorMatrix parents = mParentParams->accumulateLocalMatrices(QorSSceneContext::getCurrentCamera());
    return math::transformCoord(position, parents.getMatrix());
}

cSetLayerControlData* cActWork::getLayerControlData() {
    return QorDTI::castTo<cSetLayerControlData>(mSetLayerControlData.get());
}
