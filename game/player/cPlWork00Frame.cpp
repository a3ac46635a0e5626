// The player character's two steps of every frame besides its actions: the
// frame step of coMain (group 0) and coPostMain (group 512).

#include "game/player/cPlWork00.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/data/SaveManager.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/frame/sGameManager.h"
#include "game/player/Pl00MotionTable.h"
#include "game/player/bit/cPshWorkBit.h"
#include "game/player/cPlDelayingTime.h"
#include "game/player/partner/cPshWorkZaru.h"
#include "game/player/shot/cPshWorkLockOnMarker.h"
#include "game/player/shot/cPshWorkPl00BWheel.h"
#include "game/work/cHitParams.h"
#include "game/work/cPlStatusVorav.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPlFrameHudTiltLimit = 0.17453294f; // 10 degrees
constexpr float kPlFrameHudTiltSpeed = 0.3490659f;  // per 12 frames
// Bits 2, 3 and 4 of the second defence word: the dash, blitz and contact marks.
constexpr uint32_t kPlFrameDefenseMarkBits = 0x04 | 0x08 | 0x10;

cPlStatusVorav* plFrameStatus() {
    sGameManager* game = sGameManager::getInstance();
    return game ? dynamic_cast<cPlStatusVorav*>(game->mPlStatusControl.getStatus()) : nullptr;
}

// Attack rectangles by index: none, dash, the blitz dash's three directions,
// then the same four with a Nexus lock.
const HitRect kPlFrameAttackRects[9] = {
    {0, 0, 0, 0, 0},    {8, 16, 32, 32, 0}, {8, 24, 32, 48, 1}, {8, 24, 32, 48, 1}, {8, 8, 32, 48, 1},
    {8, 16, 32, 32, 2}, {8, 24, 32, 48, 3}, {8, 24, 32, 48, 3}, {8, 8, 32, 48, 3},
};
constexpr HitRect kPlFrameDefenseStand{0, 24, 16, 48, 0};
constexpr HitRect kPlFrameDefenseLow{0, 16, 16, 32, 0};

bool plFrameIsBlitzAction(const cPlWork00& player) {
    return player.isAction("coActionBlitzDash") || player.isAction("coActionBlitzDashBound") ||
           player.isAction("coActionBlitzDashAttackHit") ||
           player.isAction("coActionBlitzDashAttackHitStepB") ||
           player.isAction("coActionBlitzDashAttackHitStepF");
}

} // namespace

// ---------------------------------------------------------------------------
// The frame step of coMain

void cPlWork00::frameStep() {
    mWallKickLock = false;
    mGroundContactPrev = mGroundContact;
    mGroundContact = false;
    const float dt = getTimeScale();

    cPlStatusVorav* status = plFrameStatus();
    if (status && status->isLockOnReleaseRequested()) {
        status->clearLockOnRelease();
        mLockOnParams.reset();
    } else if (mLockOnParams) {
        if (cHitWork* target = mLockOnParams->getTargetWork()) {
            const float remaining = mLockOnParams->mLockOnRemaining;
            if (target->isHitAlive() && (mLockOnParams->mLockOnDuration <= 0.0f || remaining > dt)) {
                if (mLockOnParams->mLockOnDuration > 0.0f) mLockOnParams->mLockOnRemaining = remaining - dt;
            } else {
                mLockOnParams->mTarget.reset();
                mLockOnParams->mLockOnRemaining = 0.0f;
            }
            if (!mLockOnParams->getTargetWork()) mLockOnParams.reset();
        }
    }

    mBlitzDashState.clearFrameMark();
    {
        const math::Vector3 pos = getPos();
        cHitWork* target = mLockOnParams ? mLockOnParams->getTargetWork() : nullptr;
        mNexusTgt.renew(cPlANexusTgt::RenewParams(dt, {pos.x, pos.y + 14.0f, pos.z}, target));
    }
    if (mDelayingTime) mDelayingTime->update(dt);

    if (!mWorkFlagSet) {
        if (mDemoZaruMode) clearDemoZaruMode();
        if (mDemoZaruExWeapon) clearDemoZaruExWeapon();
        mHoverEnable = false;
        if (sGameManager* game = sGameManager::getInstance()) game->mScoreControl.overDriveDisabled = 0;
    }
    if (mSplashWait > 0.0f) mSplashWait -= dt;

    if (isAction("coActionSPXStrome")) return;
    if (status && status->mSPSkillRequest) {
        PL_CHANGE_ACTION(coActionSPXStrome, );
        status->mSPSkillRequest = false;
    } else if (mCatapultCtrl.mPending) {
        const float* launch = mCatapultCtrl.mLaunch;
        PL_CHANGE_ACTION(coActionCatapultInjection, {launch[0], launch[1], launch[2], launch[3]});
        mCatapultCtrl.mPending = false;
    } else if (!isAction("coActionDie") && isFallenOut()) {
        PL_CHANGE_ACTION(coActionDie, {0, true});
    }
}

// ---------------------------------------------------------------------------
// coPostMain

CO_FUNC(cPlWork00, coPostMain) {
    struct QorCoLocalImpl : QorCoLocal {
        PostMainState state;
    };
    CO_BEGIN(coPostMain);
    coLocal.state.hudFlip = mFlips[0];
    for (;;) {
        postMainStep(coLocal.state);
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    endPostMain(coLocal.state);
    CO_END;
}

void cPlWork00::endPostMain(PostMainState& state) {
    if (state.hudDir != 255) resetAccelerationHud();
    if (state.lockOnMarker) {
        state.lockOnMarker->mIsEnd = 1;
        state.lockOnMarker.reset();
    }
}

void cPlWork00::postMainStep(PostMainState& state) {
    // 1-4: what this frame starts from.
    const float dt = getTimeScale();
    const uint8_t facing = mFlips[0];
    cPlStatusVorav* status = plFrameStatus();
    const int32_t exWeapon = status ? status->mExWeaponNo : -1;
    const bool dashing = isActionDash();
    const bool damaged = isActionDamageOrDie();
    const bool damage17 = mHitDamageKind17, guard17 = mHitGuardKind17;
    const bool damage06 = mHitDamageKind06, guard06 = mHitGuardKind06;
    const bool overDrive = isOverDrive();
    const bool odSkill = isAbilityActive(16) && overDrive;
    mHitDamageKind17 = mHitGuardKind17 = mHitDamageKind06 = mHitGuardKind06 = false;
    mHitAliveKind17 = mHitAliveKind06 = false;
    cHitWork* target = mLockOnParams ? mLockOnParams->getTargetWork() : nullptr;

    // 5-6: the blitz form's release and the blitz gauge's mode.
    if (!state.blitzRelease) state.blitzRelease = mHoverEnded || mBlitzDashJumped;
    uint8_t blitzMode = 0;
    if (mAwakening)
        blitzMode = 2;
    else if (overDrive)
        blitzMode = isAbilityActive(19) ? 2 : 1;
    else
        blitzMode = isAbilityActive(22) ? 1 : 0;

    // 7-8: the fire rate of SHOOT. A request made while no wheel is out waits for one.
    if (state.burstWait > 0.0f) state.burstWait -= dt;
    const bool pressed = isButtonTriggered(kShoot);
    if (mBWheelChainWait > 0.0f) mBWheelChainWait -= dt;
    bool fire = false;
    if ((pressed || state.fireWait <= 0.0f) && isButtonOn(kShoot)) {
        state.fireRequest = true;
        if (pressed) state.burst = false;
    }
    if (state.fireRequest) {
        if (mBWheelShot) {
            fire = true;
            state.fireRequest = false;
            if (state.burst) {
                state.fireWait = 8.0f;
            } else {
                state.fireWait = 16.0f;
                if (state.burstWait <= 0.0f) {
                    state.burstWait += 5.0f;
                    state.burst = true;
                } else {
                    fire = false;
                }
            }
        }
    } else if (!mBWheelShot) {
        state.burst = false;
    }

    // 9: form, light variant and action mark by the current action.
    int32_t form = mMotionForm;
    int32_t variant = 0;
    bool actionMark = true;
    const bool blitzMark = plFrameIsBlitzAction(*this);
    bool dashNexus = false, blitzNexus = false;
    const int32_t commandKind = mBit && mBit->mCommand ? mBit->mCommand->mCmdKind : -1;
    if (blitzMark) {
        form = 1;
        blitzNexus = (mNexusTgt.mMode & cPlANexusTgt::kModeDashHold) != 0;
    } else if (isAction("coActionSPXStrome")) {
        form = 1;
    } else if (isAction("coActionStay") || isAction("coActionRun") || dashing || damaged ||
               isAction("coActionHyperGuard") || isAction("coActionCatapultInjection") ||
               isAction("coActionNoDamageBlow") || isAction("coActionSpinChopper")) {
        form = 0;
        if (isAction("coActionStay") || isAction("coActionRun") || dashing ||
            isAction("coActionHyperGuard") || isAction("coActionCatapultInjection")) {
            mBlitzAirborne = false;
            mSpinChopperUsed = false;
        }
        actionMark = isAction("coActionCatapultInjection") || isAction("coActionSpinChopper") ||
                     isAction("coActionNoDamageBlow");
        if (dashing && commandKind == PlBit::Cmnd::kNexus)
            dashNexus = (mNexusTgt.mTgtInfo[0].mFlags & cPlANexusTgt::TgtInfo::kValid) != 0;
    } else if (isAction("coActionDemoHoldDevavaAndFall") || isAction("coActionDemoBWheelPixInhole")) {
        form = 0;
    } else if (state.blitzHold <= 0.0f) {
        form = 0;
    }

    // 10-11: the light variant; a change keeps the running motion's frame.
    {
        static const uint32_t kFirstWheel = calcNameHash("coAttackBWheel1st");
        static const uint32_t kDashWheel = calcNameHash("coAttackDashBWheel");
        if ((mBWheelShot && mBWheelShot->mMultiHitCount > 0) ||
            (target && (mSubActionHash == kFirstWheel || mSubActionHash == kDashWheel)))
            variant = 1;
    }
    if (form != mMotionForm || variant != mMotionVariant) {
        mMotionForm = form;
        mMotionVariant = variant;
        if (mMotionNo >= 0 && mMotionNo < 67) playMotionKeepFrame(mMotionNo, true, true);
    }

    sGameManager* game = sGameManager::getInstance();
    cKudosCtrl* kudos = game ? &game->mScoreControl.kudosCtrl : nullptr;
    if (actionMark && kudos) kudos->setAerialAlive();

    // 13: the blitz form holds 6 frames after the blitz actions once it may run down.
    cPlStatusVorav::BlitzEnergy* blitz = status ? &status->getBlitzEnergy() : nullptr;
    if (blitzMark) {
        state.blitzHold = 6.0f;
        state.blitzRelease = false;
    } else if (form == 1) {
        if ((!blitz || blitz->getValue() <= 0.0f || state.blitzRelease) && state.blitzHold > 0.0f)
            state.blitzHold -= dt;
    } else {
        state.blitzHold = 0.0f;
        state.blitzRelease = false;
    }

    // 14: the cockpit's acceleration tilt.
    {
        cSceneActionStageBase* stage = cSceneActionStageBase::getCurrent();
        const uint8_t dir = mBlitzDashState.dir;
        if (state.hudState == 0) {
            if (dir != 255 && !mBlitzDashState.bound) {
                if (stage) stage->startCokAccel(getBlitzDirAngle(dir, false), facing);
                state.hudDir = dir;
                state.hudFlip = facing;
                state.hudTilt = 0.0f;
                state.hudState = 1;
            }
        } else if (state.hudState == 1) {
            if (dir != state.hudDir || facing != state.hudFlip) {
                resetAccelerationHud();
                state.hudFade = 8.0f;
                state.hudState = 2;
            } else if (state.hudDir == 0) {
                const float step = kPlFrameHudTiltSpeed * dt / 12.0f;
                const float want = mBlitzDashState.tilt;
                state.hudTilt = want > state.hudTilt ? std::min(state.hudTilt + step, want)
                                                     : std::max(state.hudTilt - step, want);
                float shown = 0.0f;
                if (state.hudTilt != 0.0f) {
                    shown = (1.0f - std::cos(std::fabs(state.hudTilt) * 1.5707964f / kPlFrameHudTiltLimit)) *
                            kPlFrameHudTiltLimit * 0.375f;
                    if (state.hudTilt < 0.0f) shown = -shown;
                }
                if (stage) stage->tiltCokAccel(shown);
            }
        }
        if (state.hudState == 2) {
            if (dir != 255 && dir == state.hudDir && facing == state.hudFlip) {
                state.hudState = 0;
                state.hudDir = 255;
            } else if (state.hudFade > 0.0f) {
                state.hudFade -= dt;
            } else {
                state.hudState = 0;
                state.hudDir = 255;
            }
        }
    }

    // 15: the wheel's feed.
    if (mBWheelShot) {
        mBWheelShot->mLockOnTarget = target;
        mBWheelShot->mFormRow = mMotionForm;
        mBWheelShot->mDoubleRate = odSkill;
        if (fire) mBWheelShot->mFireRequest = true;
    }

    // 16: the lock-on marker.
    if (mLockOnStarted) {
        if (state.lockOnMarker) {
            state.lockOnMarker->mIsEnd = 1;
            state.lockOnMarker.reset();
        }
        if (target) {
            state.lockOnMarker = cPshWorkLockOnMarker::create(target);
            rumble(0.375f, 10.0f, 260);
        }
        mLockOnStarted = false;
    } else if (state.lockOnMarker && !target) {
        state.lockOnMarker->mIsEnd = 1;
        state.lockOnMarker.reset();
    }
    mHoverEnded = mBlitzDashJumped = false;

    // 18: the rectangles.
    if (mHitParams) {
        int32_t index = 0;
        if (dashing) {
            index = 1 + (dashNexus ? 4 : 0);
        } else if (isAction("coActionBlitzDash")) {
            const uint8_t dir = mBlitzDashState.dir;
            index = dir <= 2 ? 2 + dir : 0;
            if (index != 0 && blitzNexus) index += 4;
        }
        if (index == 0)
            clearAttackRects();
        else
            setAttackRects(&kPlFrameAttackRects[index], 1);
        const bool low = dashing || isAction("coActionBlitzDash");
        setDefenseRects(low ? &kPlFrameDefenseLow : &kPlFrameDefenseStand, 1);
    }
    if (state.fireWait > 0.0f) state.fireWait -= dt;

    // 19: the dash smoke. 20: holds end outside the hold.
    mDashSmokeCtrl.update(*this, dashing, dt, mSplashWait);
    if (hasHolds() && !isAction("coActionDamageHold")) releaseHolds();

    // 21: the status.
    if (blitz) {
        blitz->mMode = blitzMode;
        if (!mBlitzAirborne) blitz->mFlags |= cPlStatusVorav::BlitzEnergy::kHoldFull;
        if (!blitzMark && mBlitzAirborne && blitz->getValue() <= 0.0f)
            blitz->mFlags |= cPlStatusVorav::BlitzEnergy::kEmptied;
    }
    if (status) status->mSPSkillAvailable = !damaged && !isAction("coActionSPXStrome");
    if (damage17 || guard17) {
        if (blitz) blitz->mFlags |= cPlStatusVorav::BlitzEnergy::kRefillOnHit;
        mSpinChopperUsed = false;
    }

    // 22-23: the weapon bit's view of the player and the EX-weapon gauge's flags.
    cPlStatusVorav::ExWeaponEnergy* exEnergy = status ? &status->getExWeaponEnergy() : nullptr;
    if (mBit && mBit->mCommand) {
        PlBit::Cmnd::RenewInfo info;
        info.mTarget = target;
        info.mPlPos = getPos();
        info.mPlCenterPos = getCenterPos();
        info.mPlFlip = facing;
        info.mZaruPos = mZaru ? mZaru->getPos() : getPos();
        uint32_t flags = 0;
        if (isButtonTriggered(kExWeapon)) flags |= mExWeaponUsed ? 1u : 3u;
        if (isButtonOn(kExWeapon)) flags |= 4u;
        if (exWeapon < 0 || commandKind != exWeapon + 4) flags |= 8u;
        if (isAction("coActionBlitzDash")) flags |= 0x10u;
        if (damage17) flags |= 0x20u;
        if (guard17) flags |= 0x40u;
        if (damage06) flags |= 0x80u;
        if (guard06) flags |= 0x100u;
        info.mPlFlags = flags;
        if (commandKind == PlBit::Cmnd::kNexus) {
            const cPlANexusTgt::TgtInfo& current = mNexusTgt.mTgtInfo[0];
            info.mNexusTarget = current.mTarget.get();
            info.mNexusTargetPos = current.mPos;
            info.mNexusTargetAngle = current.mAngle;
            info.mNexusDashHold = blitzNexus ? 1 : 0;
            info.mNexusAltLook = isAbilityActive(11) ? 1 : 0;
        } else if (commandKind == PlBit::Cmnd::kChopper) {
            info.mSpinChopperState[0] = mSpinChopperPhase;
            info.mSpinChopperState[1] = mSpinChopperSub;
        } else if (commandKind == PlBit::Cmnd::kBurst) {
            info.mBurstScale = isAbilityActive(10) ? 2.0f : 1.0f;
        } else if (commandKind == PlBit::Cmnd::kFrizer) {
            info.mFrizerFlag = isAbilityActive(21) ? 1 : 0;
        }
        mBit->mCommand->renew(info);
        if (exEnergy && PlBit::Cmnd::isExWeaponCmdKind(commandKind)) {
            exEnergy->mFlags |= cPlStatusVorav::ExWeaponEnergy::kSuspendSelected;
            if (isDelayingTime()) exEnergy->mFlags |= cPlStatusVorav::ExWeaponEnergy::kSuspendEntry3;
        }
    }
    if (exEnergy) {
        if (overDrive)
            exEnergy->mFlags |= cPlStatusVorav::ExWeaponEnergy::kOverDrive;
        else
            exEnergy->mFlags &= ~cPlStatusVorav::ExWeaponEnergy::kOverDrive;
    }

    // 24-26: the score control's marks, the world stop and the attack marks.
    if (kudos) {
        if (mAwakening) kudos->setAwakening();
        if (odSkill) kudos->setHitLosesKudos();
    }
    if (mWorldStop && game) game->mStopKind = 0;
    mNexusBoost = isAbilityActive(11) && (blitzNexus || dashNexus);
    uint32_t flags2 = 0;
    getDefenseFlags2(flags2);
    mAttackFlag512 = flags2 != 0 && (flags2 & ~kPlFrameDefenseMarkBits) == 0;
}
