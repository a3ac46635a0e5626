// The two special actions. The SP skill spends the whole skill gauge: the
// world stands, the stage darkens, the player and its partner hide while the
// display shot plays the scene, then the hit shot strikes. The spin chopper
// rises with the Chopper while EX_WEAPON is held (at most 10 frames), slows
// to rest in 12 and falls; a blitz dash or the bit leaving the Chopper ends
// it early.

#include "game/player/cPlWork00.h"

#include "engine/runtime/QorTween.h"
#include "engine/scene/QorWorkBase.h"
#include "game/data/SaveManager.h"
#include "game/frame/sGameManager.h"
#include "game/hit/OzrcAdjBase.h"
#include "game/player/Pl00EffectName.h"
#include "game/player/bit/PlBitCmnd.h"
#include "game/player/bit/cPshWorkBit.h"
#include "game/player/partner/cPshWorkZaru.h"
#include "game/player/shot/cPshWorkPl00SpXStroem.h"
#include "game/work/StageUtility.h"
#include "game/work/cPlStatusVorav.h"

#include <limits>

namespace {

constexpr uint32_t kSkillVoice = 493;
constexpr int32_t kSkillGroundRow = 60;
constexpr int32_t kSkillAirRow = 61;
constexpr int32_t kSkillHiddenRow = 66;
constexpr int32_t kSkillAfterRow = 9;
constexpr float kSkillMotionWait = 60.0f;
constexpr uint32_t kSkillDefense = 2;
constexpr int kSkillRateAbility = 18;
constexpr int32_t kSkillShotRoot = 5;
constexpr uint32_t kChopperVoice = 498;
constexpr int32_t kChopperStartRow = 62;
constexpr int32_t kChopperRow = 63;
constexpr int32_t kChopperEndRow = 64;
constexpr float kChopperRiseSpeed = 8.0f;
constexpr float kChopperRiseFrames = 10.0f;
constexpr float kChopperStopFrames = 12.0f;
// The effect controllers' group.
constexpr int32_t kChopperVernierOrder = 386;

cPlStatusVorav* skillStatus() {
    sGameManager* game = sGameManager::getInstance();
    return game ? dynamic_cast<cPlStatusVorav*>(game->mPlStatusControl.getStatus()) : nullptr;
}

void skillSetBitCommand(cPshWorkBit* bit, int32_t kind, uint8_t resetFormation) {
    if (bit) bit->changeCmd(PlBit::Cmnd::CreateInfo(kind, resetFormation, {}));
}

bool chopperMotionEnded(cPlWork00& player) {
    const QorObjSeq::QorPlayer* motion = player.mObjSeq.mSeq ? player.mObjSeq.mSeq->getPlayer() : nullptr;
    return !motion || motion->mFinished != 0;
}

} // namespace

CO_FUNC(cPlWork00, coActionSPXStrome) {
    struct QorCoLocalImpl : QorCoLocal {
        bool airborne = false;
        cPshWorkPl00SpXStroemDisp::SPtr dispShot;
        float attackRate = 1.0f;
    };
    CO_BEGIN(coActionSPXStrome);
    {
        if (cPlStatusVorav* status = skillStatus()) status->getSkillEnergy().useAll();
        coLocal.airborne = !(getAdjuster() && isTouching());
        coLocal.attackRate = ::isAbilityActive(kSkillRateAbility) && isOverDrive() ? 2.0f : 1.0f;
        mWorldStop = true;
        clearSlipAndTweens();
        stopCoroutines(kOrderSubAction);
        mSubActionHash = 0;
        mDashJump = false;
        setExtraDefenseFlags2(kSkillDefense, true);
        startScreenDarken();
        skillSetBitCommand(mBit.get(), PlBit::Cmnd::kZaruModeStart, 0);
        mExWeaponUsed = true;
        PlayerHandle voice;
        playVoiceById(voice, kSkillVoice, 0.0f, kOrderAction, true);
        playMotion(coLocal.airborne ? kSkillAirRow : kSkillGroundRow, true);
    }
    CO_CALL(coSkillStartEffect);
    while (!isMotionDone()) CO_SLEEP(0);
    CO_CALL(waitProc, {kSkillMotionWait});
    CO_CALL(coCutIn, {0});
    CO_CALL(waitProc, {0.0f});
    {
        cPshWorkPl00SpXStroemDisp::SPtr shot(new cPshWorkPl00SpXStroemDisp());
        QorWorkBase::setLayer(shot.get(), kSkillShotRoot);
        shot->setOwner(this);
        shot->mPlayer = this;
        shot->mPartner = mZaru.get();
        coLocal.dispShot = shot;
    }
    if (coLocal.dispShot) {
        mVisible = 0;
        playMotion(kSkillHiddenRow, true);
        if (mZaru) mZaru->pauseByEvent(false, false);
        while (!coLocal.dispShot->mEnd) CO_SLEEP(0);
        coLocal.dispShot.reset();
        if (mZaru) mZaru->resumeByEvent(false);
    }
    skillSetBitCommand(mBit.get(), PlBit::Cmnd::kFollow, 1);
    mExWeaponUsed = true;
    mVisible = 1;
    playMotion(kSkillAfterRow, true);
    if (cPlStatusVorav* status = skillStatus()) status->mSPSkillBusy = false;
    mWorldStop = false;
    CO_SLEEP(0);
    {
        cPshWorkPl00SpXStroemHit::SPtr hit(new cPshWorkPl00SpXStroemHit());
        QorWorkBase::setLayer(hit.get(), kSkillShotRoot);
        hit->setOwner(this);
        hit->mPlayer = this;
        hit->mAttackRate = coLocal.attackRate;
        hit->setFlip(0, mFlips[0]);
    }
    if (coLocal.airborne)
        PL_CHANGE_ACTION(coActionJump, {.mode = 1, .motionOverride = 0xFFFF});
    else
        PL_CHANGE_ACTION(coActionStay, {1});
    // The action switch has run the exit step; the navigator is the stage's.
    playStageNavi("ZaRuNavi_66");
    CO_RETURN();
    CO_CLEANUP;
    setExtraDefenseFlags2(kSkillDefense, false);
    endScreenDarken();
    if (cPlStatusVorav* status = skillStatus()) status->mSPSkillBusy = false;
    mWorldStop = false;
    if (mZaru) mZaru->resumeByEvent(false);
    mVisible = 1;
    CO_END;
}

CO_FUNC(cPlWork00, coActionSpinChopper) {
    struct QorCoLocalImpl : QorCoLocal {
        bool vernierPending = false;
        float timer = 0.0f;
    };
    CO_BEGIN(coActionSpinChopper);
    {
        mSpinChopperUsed = true;
        coLocal.vernierPending = true;
        clearHitHistory();
        stopCoroutines(kOrderSubAction);
        mSubActionHash = 0;
        clearSlipAndTweens();
        if (OzrcAdjBase* adjuster = getAdjuster()) adjuster->setPassThroughMode(1);
        mSpinChopperPhase = 1;
        mSpinChopperSub = 255;
        CO_CALL_ASYNC(coSubActionSpinChopper, kOrderAction);
        if (isLeverHeld(kRight))
            setFlip(0, 0);
        else if (isLeverHeld(kLeft))
            setFlip(0, 1);
        playMotion(kChopperStartRow, true);
        if (coArgs.playVoice) {
            PlayerHandle voice;
            playVoiceByIdPos(voice, kChopperVoice, 0.0f, kOrderAction, true);
        }
    }
    if (mSubActionHash == 0) {
        while (!chopperMotionEnded(*this)) CO_SLEEP(0);
        playMotion(kChopperRow, true);
    }
    mSpinChopperPhase = 2;
    mSpinChopperSub = 0;
    CO_CALL(waitProc, {2.0f});

    // Rise while EX_WEAPON is held.
    setTweenMotion(QorTween::kPositionY, kChopperRiseSpeed, 0.0f, std::numeric_limits<float>::max());
    coLocal.timer = kChopperRiseFrames;
    mSpinChopperPhase = 3;
    mSpinChopperSub = 1;
    while (coLocal.timer > 0.0f && isButtonOn(kExWeapon)) {
        coLocal.timer -= getTimeScale();
        CO_SLEEP(0);
    }

    // Slow to rest.
    {
        const float v = hasTween(QorTween::kPositionY) ? getTweenValue(QorTween::kPositionY) : 0.0f;
        setTweenMotion(QorTween::kPositionY, v, -v / kChopperStopFrames, kChopperStopFrames);
        coLocal.timer = kChopperStopFrames;
    }
    while (coLocal.timer > 0.0f) {
        coLocal.timer -= getTimeScale();
        CO_SLEEP(0);
    }
    stopPosTween();
    if (coLocal.vernierPending) {
        CO_CALL_ASYNC(coDashVernierReturnEffect, kChopperVernierOrder, {Pl00EffectName::SpinChopperEnd});
        coLocal.vernierPending = false;
    }
    playMotion(kChopperEndRow, true);
    mSpinChopperPhase = 4;
    mSpinChopperSub = 255;
    if (mSubActionHash == 0)
        while (!chopperMotionEnded(*this)) CO_SLEEP(0);
    PL_SWITCH(coActionJump, {.mode = 3, .motionOverride = 0xFFFF});
    CO_CLEANUP;
    clearHitHistory();
    if (coLocal.vernierPending) {
        startCoroutine(&cPlWork00::coDashVernierReturnEffect,
                       new QorCoArgscoDashVernierReturnEffect({Pl00EffectName::SpinChopperEnd}),
                       kChopperVernierOrder);
        coLocal.vernierPending = false;
    }
    if (OzrcAdjBase* adjuster = getAdjuster()) adjuster->setPassThroughMode(0);
    mSpinChopperPhase = 255;
    mSpinChopperSub = 255;
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionSpinChopper) {
    CO_BEGIN(coSubActionSpinChopper);
    for (;;) {
        {
            uint8_t direction = 255;
            if (canStartBlitzDash(direction)) PL_SWITCH(coActionBlitzDash, {direction, 255, true, true});
            const bool chopperRuns =
                !mBit || (mBit->mCommand && mBit->mCommand->mCmdKind == PlBit::Cmnd::kChopper);
            if (!chopperRuns) PL_SWITCH(coActionJump, {.mode = 1, .motionOverride = 0xFFFF});
        }
        CO_SLEEP(0);
    }
    CO_END;
}
