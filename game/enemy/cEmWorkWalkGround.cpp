#include "game/enemy/cEmWorkWalkGround.h"

#include "game/hit/OzrcAdjBase.h"

WORK_DEFINE_DTI(cEmWorkWalkGround, cEmWork)

cEmWorkWalkGround::~cEmWorkWalkGround() = default;

void cEmWorkWalkGround::initWalkGround(const AdjustInitializeParams::Box& body, uint8_t grounded) {
    if (mWalkFlags & kWalkSetUp) return;
    AdjustInitializeParams params;
    params.gravityMode = 0;
    params.box = body;
    params.terrainOn = 1;
    params.objectsOn = 1;
    params.conveyorOn = 1;
    params.conveyorScale = 1.0f;
    params.sinkSpeedScale = 1.0f;
    params.initialSnap = 1;
    adjustInitialize(params);
    if (getAdjuster()) setGroundMode(0);
    if (grounded) mWalkFlags |= kWalkGrounded;
    startCoroutine(&cEmWorkWalkGround::co_emWorkWalkGroundPreUpdate,
                   new QorCoArgsco_emWorkWalkGroundPreUpdate(), getPreUpdateGroup());
    startCoroutine(&cEmWorkWalkGround::co_emWorkWalkGroundPostAdjustUpdate,
                   new QorCoArgsco_emWorkWalkGroundPostAdjustUpdate(), getPostAdjustUpdateGroup());
    mWalkFlags |= kWalkSetUp;
}

void cEmWorkWalkGround::startFall() {
    mTween.moveTo(QorTween::kPositionY, -getGravity(), 1.0f, 5, false);
    mPendingVelocities[QorTween::kPositionY] = kNoVelocity;
}

void cEmWorkWalkGround::onLand() {}

bool cEmWorkWalkGround::isOnGround() {
    return (mWalkFlags & kWalkGrounded) != 0;
}

void cEmWorkWalkGround::setNoGravity(bool on) {
    if (on)
        mWalkFlags |= kWalkNoGravity;
    else
        mWalkFlags &= ~kWalkNoGravity;
}

bool cEmWorkWalkGround::isNoGravity() {
    return (mWalkFlags & kWalkNoGravity) != 0;
}

uint32_t cEmWorkWalkGround::getPreUpdateGroup() {
    return kOrderPreWalk;
}

uint32_t cEmWorkWalkGround::getPostAdjustUpdateGroup() {
    return kOrderPostWalk;
}

CO_FUNC(cEmWorkWalkGround, co_emWorkWalkGroundPreUpdate) {
    CO_BEGIN(co_emWorkWalkGroundPreUpdate);
    for (;;) {
        // A jump, a knock-back or a fall already moves the work.
        if (!hasTween(QorTween::kPositionY) && !isNoGravity() && !isTouching()) {
            mWalkFlags &= ~kWalkGrounded;
            startFall();
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cEmWorkWalkGround, co_emWorkWalkGroundPostAdjustUpdate) {
    CO_BEGIN(co_emWorkWalkGroundPostAdjustUpdate);
    for (;;) {
        {
            const bool wasGrounded = isOnGround();
            if (isTouching()) {
                // An upward motion (a jump) stays.
                if (!isNoGravity() &&
                    (!hasTween(QorTween::kPositionY) || getTweenValue(QorTween::kPositionY) <= 0.0f))
                    stopTween(QorTween::kPositionY);
                mWalkFlags |= kWalkGrounded;
            } else {
                mWalkFlags &= ~kWalkGrounded;
            }
            if (!wasGrounded && isOnGround() && !isNoGravity()) onLand();
        }
        CO_SLEEP(0);
    }
    CO_END;
}
