// The blitz dash: a straight flight at 11 a frame sideways, rising at 30
// degrees or falling at 45, mirrored by the facing; with a locked Nexus
// target it homes instead. A released or timed-out dash slows to rest in 12
// frames and then hovers or falls.

#include "game/player/cPlWork00.h"

#include "engine/core/QorNameHash.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorTween.h"
#include "game/hit/OzrcAdjBase.h"
#include "game/player/bit/cPshWorkBit.h"
#include "game/work/effect/cEffWorkPlCommon.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr float kBlitzSpeed = 11.0f;
constexpr float kBlitzTilt = 0.17453294f;
constexpr float kBlitzStopTime = 12.0f;
constexpr float kBlitzRedashWait = 2.0f;
constexpr uint64_t kBlitzHomingCue = 0x800017840217ull;
constexpr uint32_t kBlitzVoice = 478;
constexpr uint32_t kBlitzDefense = 8;
constexpr int32_t kBlitzNexusCmdKind = 4;
// The effect controllers' group.
constexpr int32_t kBlitzVernierOrder = 386;

struct BlitzDirection {
    float timer;
    int32_t motion;
    const char* vernier;
};
const BlitzDirection kBlitzDirections[3] = {
    {32.0f, 16, "飛行移動（横)バーニア終了"},
    {28.0f, 17, "飛行移動（斜上)バーニア終了"},
    {0.0f, 18, "飛行移動（斜下)バーニア終了"},
};

// The launch effect's offset, facing right; 1 and 2 lie on a 16 circle
// around their vents.
math::Vector3 blitzLaunchOffset(uint8_t dir) {
    static const float rising = cPlWork00::getBlitzDirAngle(1, false);
    static const float falling = cPlWork00::getBlitzDirAngle(2, false);
    switch (dir) {
    case 0:
        return {32.0f, 32.0f, 0.0f};
    case 1:
        return {16.0f * std::cos(rising) + 8.0f, 16.0f * std::sin(rising) + 36.0f, 0.0f};
    default:
        return {16.0f * std::cos(falling) + 10.0f, 16.0f * std::sin(falling) + 24.0f, 0.0f};
    }
}

uint32_t blitzVernierHash(uint8_t dir) {
    return dir <= 2 ? calcNameHash(kBlitzDirections[dir].vernier) : 0;
}

// A channel whose new speed is 0 keeps its motion.
void blitzSetVelocity(cPlWork00& player, float angle) {
    const float speeds[2] = {kBlitzSpeed * std::cos(angle), kBlitzSpeed * std::sin(angle)};
    const int32_t channels[2] = {QorTween::kPositionX, QorTween::kPositionY};
    for (int i = 0; i < 2; ++i)
        if (speeds[i] != 0.0f)
            player.setTweenMotion(channels[i], speeds[i], 0.0f, std::numeric_limits<float>::max());
}

float blitzSpeed(cPlWork00& player, int32_t channel) {
    return player.getTween().hasMotion(channel) ? player.getTween().getVelocity(channel) : 0.0f;
}

bool blitzTouchesToward(cPlWork00& player, int32_t channel) {
    const float v = blitzSpeed(player, channel);
    if (v == 0.0f) return false;
    if (channel == QorTween::kPositionX) return v > 0.0f ? player.isTouchingRight() : player.isTouchingLeft();
    return v > 0.0f ? player.isTouchingCeiling() : player.isTouching();
}

float blitzAppSpeed() {
    const QorSApplication* app = QorSApplication::getInstance();
    return app ? app->speed : 1.0f;
}

} // namespace

CO_FUNC(cPlWork00, coActionBlitzDash) {
    struct QorCoLocalImpl : QorCoLocal {
        bool lockOn = false;
        float dashTimer = 0.0f;
        float redashWait = kBlitzRedashWait;
        float steerWindow = 0.0f;
        bool freeDash = false;
    };
    CO_BEGIN(coActionBlitzDash);
    coLocal.freeDash = !mBlitzAirborne;
    mBlitzAirborne = true;
    clearHitHistory();
    setExtraDefenseFlags2(kBlitzDefense, true);
    stopCoroutines(kOrderSubAction);
    mSubActionHash = 0;
    clearSlipAndTweens();
    if (OzrcAdjBase* adjuster = getAdjuster()) adjuster->setPassThroughMode(1);
    if (coArgs.bounceSide == 255) {
        float lever = 0.0f;
        if (mBit && mBit->mCommand && mBit->mCommand->mCmdKind == kBlitzNexusCmdKind) {
            mNexusTgt.mTgtInfo[0] = mNexusTgt.mTgtInfo[1];
            coLocal.lockOn = (mNexusTgt.mTgtInfo[0].mFlags & cPlANexusTgt::TgtInfo::kValid) != 0;
            if (coLocal.lockOn) {
                mNexusTgt.mMode |= cPlANexusTgt::kModeDashHold;
                PlayerHandle handle;
                playSePos(handle, kBlitzHomingCue, 0.0f, kOrderAction, true);
            }
        }
        if (coLocal.lockOn) {
            uint8_t facing = 0, direction = 0;
            splitDashAngle(mNexusTgt.mTgtInfo[0].mAngle, mFlips[0], facing, direction);
            coArgs.dir = direction;
            lever = facing ? -1.0f : 1.0f;
        } else {
            if (!getDashSteerMode() && coArgs.dir == 0) coLocal.steerWindow = blitzAppSpeed() + 3.0f;
            lever = isLeverHeld(kRight) ? 1.0f : isLeverHeld(kLeft) ? -1.0f : 0.0f;
        }
        if (lever != 0.0f) setFlip(0, lever < 0.0f ? 1 : 0);
        if (coArgs.playLaunchEffect) {
            const math::Vector3 offset = blitzLaunchOffset(coArgs.dir);
            const math::Vector3 pos = getPos();
            cEffWorkPlCommon::createAirDash({pos.x + getFacingSign() * offset.x, pos.y + offset.y, pos.z},
                                            mFlips[0], coArgs.dir);
            rumble(0.109375f, 4.0f, 260);
        }
        if (coArgs.dir == 1 && getAdjuster() && isTouching()) requestDashSmoke();
    } else if (coArgs.bounceSide == 2 || coArgs.bounceSide == 3) {
        setFlip(0, mFlips[0] ? 0 : 1);
    }
    mBlitzDashState.start(coArgs.dir, coArgs.bounceSide != 255);
    if (coArgs.dir <= 2) playMotion(kBlitzDirections[coArgs.dir].motion, true);
    if (coArgs.playVoice) {
        PlayerHandle handle;
        playVoiceByIdPos(handle, kBlitzVoice, 0.0f, kOrderAction, true);
    }
    {
        float angle = 0.0f;
        if (coLocal.lockOn)
            angle = mNexusTgt.mTgtInfo[0].mAngle;
        else if (coArgs.dir <= 2)
            angle = getBlitzDirAngle(coArgs.dir, mFlips[0] != 0);
        blitzSetVelocity(*this, angle);
        mBlitzDashState.angle = angle;
        coLocal.dashTimer = coArgs.dir <= 2 ? kBlitzDirections[coArgs.dir].timer : 0.0f;
    }
    CO_CALL_ASYNC(coSubActionBlitzDash, kOrderAction, {coArgs.dir, coLocal.freeDash});

    // Flight.
    for (;;) {
        {
            const float dt = getTimeScale();
            if (mHitAliveKind17) PL_SWITCH(coActionBlitzDashAttackHit, {coArgs.dir});
            if (coLocal.steerWindow > 0.0f) {
                if (isLeverHeld(kUp)) PL_SWITCH(coActionBlitzDash, {1, 255, false, false});
                if (isLeverHeld(kDown)) PL_SWITCH(coActionBlitzDash, {2, 255, false, false});
                coLocal.steerWindow -= dt;
            }
            if (!coLocal.lockOn && coArgs.dir != 2 && coLocal.dashTimer <= 0.0f) break;
            if (!((mCmdDashDir != 255 && mCmdDashOn) || isButtonOn(kDash))) break;
            uint8_t direction = 255;
            if (coLocal.redashWait <= 0.0f && canStartBlitzDash(direction))
                PL_SWITCH(coActionBlitzDash, {direction, 255, false, true});
            if (coArgs.dir == 1 || coArgs.dir == 2) {
                const bool vertical = blitzTouchesToward(*this, QorTween::kPositionY);
                if (vertical) PL_SWITCH(coActionBlitzDashBound, {uint8_t(coArgs.dir == 1 ? 1 : 0)});
                if (blitzTouchesToward(*this, QorTween::kPositionX))
                    PL_SWITCH(coActionBlitzDashBound, {uint8_t(coArgs.dir == 1 ? 2 : 3)});
            } else if (coArgs.dir == 0 && blitzTouchesToward(*this, QorTween::kPositionX)) {
                uint8_t side = mFlips[0] ? 3 : 2;
                math::Vector3 point = getPos();
                QorObjAdjust* object = nullptr;
                probeTerrain(side, point, object, true, 0);
                PL_SWITCH(coActionWallKick, {side, 1, point, object});
            }
            if (coLocal.dashTimer > 0.0f) coLocal.dashTimer -= dt;
            if (coLocal.redashWait > 0.0f) coLocal.redashWait -= dt;

            float angle = mBlitzDashState.angle;
            if (coLocal.lockOn) {
                angle = mNexusTgt.mTgtInfo[0].mAngle;
                blitzSetVelocity(*this, angle);
            } else if (coArgs.dir == 0) {
                const float h = isLeverHeld(kRight) ? 1.0f : isLeverHeld(kLeft) ? -1.0f : 0.0f;
                const float v = isLeverHeld(kUp) ? 1.0f : isLeverHeld(kDown) ? -1.0f : 0.0f;
                if (h != 0.0f) setFlip(0, h < 0.0f ? 1 : 0);
                angle = getBlitzDirAngle(0, mFlips[0] != 0);
                float tilt = 0.0f;
                if (v != 0.0f && (getDashSteerMode() || h == 0.0f)) tilt = kBlitzTilt * v;
                angle += getFacingSign() * tilt;
                blitzSetVelocity(*this, angle);
                // Level again in both facings: the velocity rule alone keeps the last climb.
                if (tilt == 0.0f)
                    setTweenMotion(QorTween::kPositionY, 0.0f, 0.0f, std::numeric_limits<float>::max());
                mBlitzDashState.tilt = tilt;
            }
            mBlitzDashState.angle = angle;
        }
        CO_SLEEP(0);
    }

    // Stop: the speed falls to rest in 12 frames.
    CO_CALL_ASYNC(coDashVernierReturnEffect, kBlitzVernierOrder, {blitzVernierHash(mBlitzDashState.dir)});
    playMotion(19, true);
    for (int32_t channel : {QorTween::kPositionX, QorTween::kPositionY}) {
        const float v = blitzSpeed(*this, channel);
        if (v != 0.0f) setTweenMotion(channel, v, -v / kBlitzStopTime, kBlitzStopTime);
    }
    coLocal.dashTimer = kBlitzStopTime;
    for (;;) {
        {
            if (mHitAliveKind17) PL_SWITCH(coActionBlitzDashAttackHit, {coArgs.dir});
            uint8_t direction = 255;
            if (canStartBlitzDash(direction)) PL_SWITCH(coActionBlitzDash, {direction, 255, false, true});
            const float h = getLeverX();
            if (h * getFacingSign() < 0.0f) {
                setFlip(0, h < 0.0f ? 1 : 0);
                const float v = getTween().getVelocity(QorTween::kPositionX);
                const float a = getTween().getAcceleration(QorTween::kPositionX);
                if (getTween().hasMotion(QorTween::kPositionX) && v != 0.0f && a != 0.0f)
                    setTweenMotion(QorTween::kPositionX, -v, -a, std::fabs(v / a));
            }
            if (coLocal.dashTimer <= 0.0f) {
                stopPosTween();
                break;
            }
            for (int32_t channel : {QorTween::kPositionX, QorTween::kPositionY})
                if (blitzTouchesToward(*this, channel)) stopTween(channel);
            coLocal.dashTimer -= getTimeScale();
        }
        CO_SLEEP(0);
    }

    // Landing wait.
    for (;;) {
        if (isMotionDone()) {
            if (isAutoHoverOn()) PL_SWITCH(coActionHover, );
            PL_SWITCH(coActionJump, {.mode = 3});
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    clearHitHistory();
    setExtraDefenseFlags2(kBlitzDefense, false);
    if (mBlitzDashState.dir != 255) {
        startCoroutine(&cPlWork00::coDashVernierReturnEffect,
                       new QorCoArgscoDashVernierReturnEffect({blitzVernierHash(mBlitzDashState.dir)}),
                       kBlitzVernierOrder);
        mBlitzDashState.dir = 255;
        mBlitzDashState.bound = false;
        mBlitzDashState.tilt = 0.0f;
    }
    mNexusTgt.mMode &= ~cPlANexusTgt::kModeDashHold;
    if (OzrcAdjBase* adjuster = getAdjuster()) adjuster->setPassThroughMode(0);
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionBlitzDash) {
    struct QorCoLocalImpl : QorCoLocal {
        float elapsed = 0.0f;
    };
    CO_BEGIN(coSubActionBlitzDash);
    for (;;) {
        if (isButtonTriggered(kJump) || mWorkFlagSetEdge) {
            mBlitzDashJumped = true;
            PL_SWITCH(coActionJump,
                      {.mode = 1, .keepBlitzOnWallKick = coArgs.freeDash && coLocal.elapsed < 4.0f});
        }
        coLocal.elapsed += getTimeScale();
        CO_SLEEP(0);
    }
    CO_END;
}
