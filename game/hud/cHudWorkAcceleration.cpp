#include "game/hud/cHudWorkAcceleration.h"

#include "engine/core/QorNameHash.h"

#include <algorithm>

WORK_DEFINE_DTI(cHudWorkAcceleration, cHudWork)

namespace {

struct AccelerationNames {
    uint32_t layout = calcNameHash("加速ループ上下レイアウト");
    uint32_t corners[cHudWorkAcceleration::kCornerCount] = {
        calcNameHash("加速ループ_右上"), calcNameHash("加速ループ_左下"), calcNameHash("加速ループ_左上"),
        calcNameHash("加速ループ_右下")};
    // Upper and lower loop: right to left for most directions, left to right
    // for direction 1.
    uint32_t rightToLeft[2] = {calcNameHash("加速ループ上_右左"), calcNameHash("加速ループ下_右左")};
    uint32_t leftToRight[2] = {calcNameHash("加速ループ上_左右"), calcNameHash("加速ループ下_左右")};
};
const AccelerationNames kAccelerationNames;

// The corners of the upper and lower loop: the first pair for most
// directions, the second for direction 1.
constexpr uint32_t kAccelerationCorners[4] = {
    cHudWorkAcceleration::kUpperRight, cHudWorkAcceleration::kLowerRight, cHudWorkAcceleration::kUpperLeft,
    cHudWorkAcceleration::kLowerLeft};

struct AccelerationEaseLocal : QorTask::QorCoLocal {
    float timer = cHudWorkAcceleration::kEaseFrames;
};

} // namespace

float cHudWorkAcceleration::directionSign(uint8_t direction) {
    // Directions above 3 take the sign of the right-hand loops they run.
    return direction == 1 ? -1.0f : 1.0f;
}

cHudWorkAcceleration::cHudWorkAcceleration() : cHudWork(0, 0, 0, 0) {
    build();
}

cHudWorkAcceleration::cHudWorkAcceleration(int32_t a, int32_t b, int32_t c, int32_t d)
    : cHudWork(a, b, c, d) {
    build();
}

cHudWorkAcceleration::~cHudWorkAcceleration() = default;

void cHudWorkAcceleration::build() {
    mLayoutSeq = createObjSeqUi(kResource, nullptr);
    mLayoutSeq->setDrawPriority(kHudLayoutPriority);
    mLayoutSeq->playSequence(kAccelerationNames.layout, mSeqName);
    for (uint32_t i = 0; i < kCornerCount; ++i)
        mCornerNode[i] = mLayoutSeq->findNode(kAccelerationNames.corners[i]);
    for (QorObjSeq::SPtr& loop : mLoopSeq) {
        loop = createObjSeqUi(kResource, nullptr);
        loop->setDrawPriority(kHudLayoutPriority);
        loop->setEmissionSpace(this);
    }
    finishHudConstruction();
}

void cHudWorkAcceleration::setLoopTimeScale(float scale) {
    for (const QorObjSeq::SPtr& loop : mLoopSeq) loop->mSpeed = scale;
}

void cHudWorkAcceleration::startAccel(float angle, uint8_t direction) {
    mAngleSign = directionSign(direction);
    // A product of 0 leaves the layout untilted: the identity.
    mLayoutSeq->mLocalMatrix.setRotationZ(angle * mAngleSign);
    const bool leftToRight = direction == 1;
    const uint32_t* names = leftToRight ? kAccelerationNames.leftToRight : kAccelerationNames.rightToLeft;
    for (uint32_t i = 0; i < 2; ++i) {
        QorObjSeq* loop = mLoopSeq[i].get();
        loop->playSequence(names[i], mSeqName);
        // On its corner, the loop turns with the layout.
        QorObjSeq::QorNode* corner = mCornerNode[kAccelerationCorners[(leftToRight ? 2 : 0) + i]].get();
        loop->mParentParams = corner ? static_cast<QorObjParams*>(corner) : this;
        loop->mVisible = 1;
    }
    setLoopTimeScale(kStartTimeScale);
    HUD_CHANGE_ACTION(coActionAccel);
}

CO_FUNC(cHudWorkAcceleration, coActionAccel) {
    using QorCoLocalImpl = AccelerationEaseLocal;
    CO_BEGIN(coActionAccel);
    while (coLocal.timer > 0.0f) {
        coLocal.timer -= getTimeScale();
        setLoopTimeScale(1.0f + std::clamp(coLocal.timer / kEaseFrames, 0.0f, 1.0f));
        CO_SLEEP(0);
    }
    setLoopTimeScale(1.0f);
    CO_END;
}
