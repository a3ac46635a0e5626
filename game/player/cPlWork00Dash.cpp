// The ground dash, the dash wheel and the recoil off a target that survived.
// Speeds, times and vibrations are fixed here: no parameter set changes them.

#include "game/player/cPlWork00.h"

#include "engine/core/QorNameHash.h"
#include "game/hit/OzrcAdjBase.h"
#include "game/hit/OzrcCollCheck.h"
#include "game/player/shot/cPshWorkPl00BWheel.h"

namespace {

constexpr float kPlDashSpeed = 6.0f;
constexpr float kPlDashTime = 20.0f;
constexpr uint32_t kPlDashDefense = 4;
constexpr uint32_t kPlRecoilDefense = 16;
constexpr uint64_t kPlDashCue = 0x8000ACB1A64Aull;
constexpr uint64_t kPlDashWaterBitCue = 0x80009308910Aull;
constexpr uint64_t kPlRecoilCue = 0x800008E76346ull;
constexpr uint32_t kPlDashWaterBit = 0x100000;
constexpr float kPlRecoilRiseSpeed = 6.5f;
constexpr float kPlRecoilRiseDeceleration = 0.5f;
constexpr float kPlRecoilTime = 26.0f;
constexpr float kPlRecoilFallAcceleration = -0.3125f;
constexpr float kPlRecoilFallSpeed = -7.1875f;
const math::Vector3 kPlDashWheelOffset{54.0f, 27.0f, 0.0f};

} // namespace

void cPlWork00::requestDashSmoke() {
    mDashSmokeCtrl.request(*this);
}

CO_FUNC(cPlWork00, coActionDash) {
    CO_BEGIN(coActionDash);
    {
        rumble(0.109375f, 4.0f, 260);
        PlayerHandle handle;
        playSePos(handle, kPlDashCue, 0.0f, kOrderAction, true);
        if (OzrcCollEx::Code::getCodeAt(getPos()) & kPlDashWaterBit)
            playSePos(handle, kPlDashWaterBitCue, 0.0f, kOrderAction, true);
        clearHitHistory();
        setExtraDefenseFlags2(kPlDashDefense, true);
        mDashJump = true;
        stopPosTween();
        playMotion(4, true);
    }
    CO_CALL_ASYNC(coSubActionDash, kOrderAction);
    for (;;) CO_SLEEP(0);
    CO_CLEANUP;
    clearHitHistory();
    setExtraDefenseFlags2(kPlDashDefense, false);
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionDash) {
    struct QorCoLocalImpl : QorCoLocal {
        float timer = kPlDashTime;
        bool firstFrame = true;
    };
    CO_BEGIN(coSubActionDash);
    if (isLeverHeld(kRight))
        setFlip(0, 0);
    else if (isLeverHeld(kLeft))
        setFlip(0, 1);
    for (;;) {
        {
            uint8_t direction = 255;
            if (mHitAliveKind06) PL_SWITCH(coActionRecoilDashHit, );
            if (!isOnGround() && !(getAdjuster() && getAdjuster()->isSunk()))
                PL_SWITCH(coActionJump, {.mode = 1});
            if (canStartBlitzDash(direction) && direction == 1) PL_SWITCH(coActionBlitzDash, {1});
            if (isButtonTriggered(kJump)) {
                if (coLocal.firstFrame) requestDashSmoke();
                if (canDropThrough()) PL_SWITCH(coActionJump, {.mode = 2});
                PL_SWITCH(coActionJump, {.mode = 0, .runJump = true});
            }
            if (isButtonOn(kShoot) || mSubActionHash == calcNameHash("coAttackBWheel1st"))
                PL_SWITCH(coActionDashBWheel, {coLocal.firstFrame});
            if (!coLocal.firstFrame && (isSideCmdDashStarted() || isButtonTriggered(kDash)))
                PL_SWITCH(coActionDash, );
            float d = isLeverHeld(kRight) ? 1.0f : isLeverHeld(kLeft) ? -1.0f : 0.0f;
            if (d == 0.0f && (isSideCmdDashOn() || isButtonOn(kDash))) d = getFacingSign();
            if (coLocal.timer <= 0.0f || d == 0.0f) {
                mDashJump = false;
                PL_SWITCH(coActionStay, {2});
            }
            setFacingBySign(d);
            moveX(kPlDashSpeed * d);
            if (coLocal.firstFrame) requestDashSmoke();
            coLocal.timer -= getTimeScale();
            coLocal.firstFrame = false;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cPlWork00, coActionDashBWheel) {
    CO_BEGIN(coActionDashBWheel);
    mBWheelChainWait = 0.0f;
    clearHitHistory();
    setExtraDefenseFlags2(kPlDashDefense, true);
    mDashJump = true;
    PL_START_SUB_ACTION(coAttackDashBWheel, );
    // Past playMotion: the overlay now running would refuse the row.
    playMotionKeepFrame(47, true, false);
    CO_CALL_ASYNC(coSubActionDashBWheel, kOrderAction, {coArgs.firstFrame});
    for (;;) {
        if (mEventRunKind == 0 && mEventRunPhase < 2) {
            stopCoroutines(kOrderSubAction);
            mSubActionHash = 0;
            PL_SWITCH(coActionRun, {true});
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    clearHitHistory();
    setExtraDefenseFlags2(kPlDashDefense, false);
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionDashBWheel) {
    struct QorCoLocalImpl : QorCoLocal {
        float timer = kPlDashTime;
        bool firstFrame = true;
    };
    CO_BEGIN(coSubActionDashBWheel);
    if (isLeverHeld(kRight))
        setFlip(0, 0);
    else if (isLeverHeld(kLeft))
        setFlip(0, 1);
    for (;;) {
        {
            if (mHitAliveKind06) PL_SWITCH(coActionRecoilDashHit, );
            if (!isOnGround()) PL_SWITCH(coActionJump, {.mode = 1});
            if (isButtonTriggered(kJump)) {
                if (canDropThrough()) PL_SWITCH(coActionJump, {.mode = 2});
                PL_SWITCH(coActionJump, {.mode = 0, .runJump = true});
            }
            if (coLocal.timer <= 0.0f) {
                mDashJump = false;
                PL_SWITCH(coActionStay, {3});
            }
            moveX(kPlDashSpeed * getFacingSign());
            if (coLocal.firstFrame && coArgs.firstFrame) requestDashSmoke();
            coLocal.timer -= getTimeScale();
            coLocal.firstFrame = false;
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    // The dash-wheel attack ends with it, however it ends.
    stopCoroutines(kOrderSubAction);
    mSubActionHash = 0;
    CO_END;
}

CO_FUNC(cPlWork00, coAttackDashBWheel) {
    CO_BEGIN(coAttackDashBWheel);
    if (mBWheelShot) {
        mBWheelShot->mReleased = true;
        mBWheelShot.reset();
    }
    mBWheelShot = cPshWorkPl00BWheel::create(this, 0, kPlDashWheelOffset);
    if (mBWheelShot) mBWheelShot->mDash = true;
    while (isAction("coActionDashBWheel")) CO_SLEEP(0);
    mSubActionHash = 0;
    CO_CLEANUP;
    if (mBWheelShot) {
        mBWheelShot->mReleased = true;
        mBWheelShot.reset();
    }
    CO_END;
}

CO_FUNC(cPlWork00, coActionRecoilDashHit) {
    struct QorCoLocalImpl : QorCoLocal {
        float timer = kPlRecoilTime;
    };
    CO_BEGIN(coActionRecoilDashHit);
    {
        rumble(0.375f, 10.0f, 260);
        PlayerHandle handle;
        playSePos(handle, kPlRecoilCue, 0.0f, kOrderAction, true);
        ShakeParams shake;
        shake.power = 4.0f;
        shake.fadeArea[2] = 480.0f;
        shake.fadeArea[3] = 480.0f;
        shake.amplitudeFactor = 0.25f;
        requestCameraShake(shake);
        clearSlipAndTweens();
        stopCoroutines(kOrderSubAction);
        mSubActionHash = 0;
    }
    CO_CALL_ASYNC(coSubActionRecoilDashHit, kOrderAction);
    CO_CALL_ASYNC(coSubActionRecoilDashHitHMove, kOrderAction);
    playMotion(6, true);
    startTween(QorTween::kPositionY, kPlRecoilRiseSpeed, -kPlRecoilRiseDeceleration, 0.0f);
    coLocal.timer = kPlRecoilTime;
    while (coLocal.timer > 0.0f && hasTween(QorTween::kPositionY) &&
           getTweenValue(QorTween::kPositionY) > 0.0f && !isTouchingCeiling()) {
        coLocal.timer -= getTimeScale();
        CO_SLEEP(0);
    }
    {
        const float g = getGravityScale();
        startTween(QorTween::kPositionY, 0.0f, kPlRecoilFallAcceleration * g, kPlRecoilFallSpeed * g);
    }
    for (;;) {
        if (coLocal.timer <= 0.0f || isOnGround()) PL_SWITCH(coActionJump, {.mode = 3});
        coLocal.timer -= getTimeScale();
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionRecoilDashHit) {
    CO_BEGIN(coSubActionRecoilDashHit);
    setExtraDefenseFlags2(kPlRecoilDefense, true);
    CO_CALL(waitProc, {2.0f});
    CO_CLEANUP;
    setExtraDefenseFlags2(kPlRecoilDefense, false);
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionRecoilDashHitHMove) {
    struct QorCoLocalImpl : QorCoLocal {
        float facingSign = 1.0f;
    };
    CO_BEGIN(coSubActionRecoilDashHitHMove);
    coLocal.facingSign = getFacingSign();
    for (;;) {
        {
            const float c = isLeverHeld(kRight) ? 1.0f : isLeverHeld(kLeft) ? -1.0f : 0.0f;
            moveX((c * coLocal.facingSign > 0.0f ? -2.0f : -4.0f) * coLocal.facingSign);
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    stopTween(QorTween::kPositionX);
    CO_END;
}
