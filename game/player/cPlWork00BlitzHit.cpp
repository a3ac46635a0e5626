// What a blitz dash meets: terrain makes it bound (a landing against the
// surface, then a relaunch on the mirrored diagonal with a full gauge); a
// live enemy stops it dead, then it flips back or rolls on in a 20-frame arc
// that ends in the hover or a fall.

#include "game/player/cPlWork00.h"

#include "engine/runtime/QorTween.h"
#include "game/hit/OzrcAdjBase.h"
#include "game/hit/OzrcTaskVibration.h"

#include <limits>

namespace {

constexpr uint64_t kBlitzHitCue = 0x8000c6068b25ull;
constexpr uint32_t kBoundDefense = 8;
constexpr uint32_t kContactDefense = 16;
constexpr int32_t kContactRow = 24;
constexpr float kStepRiseSpeed = 7.5f;
constexpr float kStepRiseAcceleration = -0.375f;
constexpr float kStepFrames = 20.0f;
constexpr float kStepEndless = std::numeric_limits<float>::max();

// By side: the landing row and the direction of the relaunch.
struct BoundSide {
    int32_t row;
    uint8_t relaunch;
};
constexpr BoundSide kBoundSides[4] = {{20, 1}, {21, 2}, {22, 1}, {23, 2}};

// An unknown side bounds as off the floor.
const BoundSide& boundSideOf(uint8_t side) {
    return kBoundSides[side < 4 ? side : 0];
}

// A channel moving toward a surface it touches.
bool hitStepTouchesToward(cPlWork00& player, int32_t channel) {
    if (!player.getTween().hasMotion(channel)) return false;
    const float v = player.getTween().getVelocity(channel);
    if (v == 0.0f) return false;
    if (channel == QorTween::kPositionX) return v > 0.0f ? player.isTouchingRight() : player.isTouchingLeft();
    return v > 0.0f ? player.isTouchingCeiling() : player.isTouching();
}

void hitStepPlayCue(cPlWork00& player) {
    cWork::PlayerHandle handle;
    player.playSePos(handle, kBlitzHitCue, 0.0f, cActWork::kOrderAction, true);
}

} // namespace

CO_FUNC(cPlWork00, coActionBlitzDashBound) {
    CO_BEGIN(coActionBlitzDashBound);
    {
        const BoundSide& side = boundSideOf(coArgs.bounceSide);
        if (OzrcTaskVibration* vibration = getVibration()) {
            QorTSharedPointer<OzrcTaskVibration::QorPlayer> handle;
            OzrcTaskVibration::play(vibration, handle, {0.09375f, 0.0f, 2.0f, 3, 260, 1, 0, 5});
        }
        hitStepPlayCue(*this);
        refillBlitzEnergy();
        mSpinChopperUsed = false;
        setExtraDefenseFlags2(kBoundDefense, true);
        clearSlipAndTweens();
        if (OzrcAdjBase* adjuster = getAdjuster()) adjuster->setPassThroughMode(1);
        mBlitzDashState.dir = side.relaunch;
        mBlitzDashState.bound = true;
        mBlitzDashState.frameMark = true;
        if (mSubActionHash == 0) playMotion(side.row, true);
    }
    while (!isMotionDone()) CO_SLEEP(0);
    PL_SWITCH(coActionBlitzDash, {boundSideOf(coArgs.bounceSide).relaunch, coArgs.bounceSide, false, true});
    CO_CLEANUP;
    mBlitzDashState.dir = 255;
    mBlitzDashState.bound = false;
    mBlitzDashState.tilt = 0.0f;
    setExtraDefenseFlags2(kBoundDefense, false);
    if (OzrcAdjBase* adjuster = getAdjuster()) adjuster->setPassThroughMode(0);
    CO_END;
}

CO_FUNC(cPlWork00, coActionBlitzDashAttackHit) {
    CO_BEGIN(coActionBlitzDashAttackHit);
    hitStepPlayCue(*this);
    setExtraDefenseFlags2(kContactDefense, true);
    // It hangs where it met the enemy.
    clearSlipAndTweens();
    playMotion(kContactRow, true);
    while (!isMotionDone()) CO_SLEEP(0);
    // A falling dash with the lever along the facing rolls on.
    if (coArgs.dir == 2 && getLeverX() * getFacingSign() > 0.0f) PL_SWITCH(coActionBlitzDashAttackHitStepF, );
    PL_SWITCH(coActionBlitzDashAttackHitStepB, );
    CO_CLEANUP;
    setExtraDefenseFlags2(kContactDefense, false);
    CO_END;
}

void cPlWork00::startBlitzHitStep(float speed, int32_t row) {
    setExtraDefenseFlags2(kContactDefense, true);
    clearSlipAndTweens();
    setTweenMotion(QorTween::kPositionX, speed * getFacingSign(), 0.0f, kStepEndless);
    setTweenMotion(QorTween::kPositionY, kStepRiseSpeed, kStepRiseAcceleration, kStepEndless);
    playMotion(row, true);
}

bool cPlWork00::stepBlitzHitArc(float& timer) {
    if (timer <= 0.0f) {
        stopPosTween();
        return false;
    }
    for (int32_t channel : {QorTween::kPositionX, QorTween::kPositionY})
        if (hitStepTouchesToward(*this, channel)) stopTween(channel);
    if (mSubActionHash == 0 && isButtonOn(kShoot)) PL_START_SUB_ACTION(coAttackBWheel1st, {true});
    timer -= getTimeScale();
    return true;
}

// Step B flips back against the facing, step F rolls on along it; after
// the arc and its motion each hovers or falls at the speed it has.
CO_FUNC(cPlWork00, coActionBlitzDashAttackHitStepB) {
    struct QorCoLocalImpl : QorCoLocal {
        float stepTimer = kStepFrames;
    };
    CO_BEGIN(coActionBlitzDashAttackHitStepB);
    startBlitzHitStep(-4.0f, 26);
    while (stepBlitzHitArc(coLocal.stepTimer)) CO_SLEEP(0);
    while (!isMotionDone()) CO_SLEEP(0);
    if (isAutoHoverOn()) PL_SWITCH(coActionHover, );
    PL_SWITCH(coActionJump, {.mode = 3});
    CO_CLEANUP;
    setExtraDefenseFlags2(kContactDefense, false);
    CO_END;
}

CO_FUNC(cPlWork00, coActionBlitzDashAttackHitStepF) {
    struct QorCoLocalImpl : QorCoLocal {
        float stepTimer = kStepFrames;
    };
    CO_BEGIN(coActionBlitzDashAttackHitStepF);
    startBlitzHitStep(8.0f, 25);
    while (stepBlitzHitArc(coLocal.stepTimer)) CO_SLEEP(0);
    while (!isMotionDone()) CO_SLEEP(0);
    if (isAutoHoverOn()) PL_SWITCH(coActionHover, );
    PL_SWITCH(coActionJump, {.mode = 3});
    CO_CLEANUP;
    setExtraDefenseFlags2(kContactDefense, false);
    CO_END;
}
