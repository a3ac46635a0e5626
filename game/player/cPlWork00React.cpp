// The player character's reactions to hits: the damage hop, the hold and
// freeze with their mashing escape, the blows, the death with its awakening,
// and the hyper guard.

#include "game/player/cPlWork00.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorTween.h"
#include "game/data/SaveManager.h"
#include "game/frame/cApplication.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/frame/sGameManager.h"
#include "game/hit/OzrcCollEx.h"
#include "game/player/AwakeningRate.h"
#include "game/player/bit/cPshWorkBit.h"
#include "game/player/partner/cPshWorkZaru.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundSEController.h"
#include "game/work/StageUtility.h"
#include "game/work/cHitParams.h"
#include "game/work/cPlStatusVorav.h"
#include "game/work/effect/cEffWork02.h"

#include <algorithm>
#include <cfloat>

namespace {

constexpr float kPlReactGravity = -0.3125f;
constexpr uint64_t kPlReactDamageCue = 0x8000737B38A0ull;
constexpr uint32_t kPlReactDamageVoice = 484;
constexpr uint64_t kPlReactFreezeCue = 0x800034ECD5C9ull;
constexpr uint64_t kPlReactFreezeLandingCue = 0x800005848707ull;
constexpr uint64_t kPlReactFreezeBreakCue = 0x80006F4EBCC2ull;
constexpr uint32_t kPlReactHoldVoices[2] = {483, 487};
constexpr uint32_t kPlReactEffectResource = 0x1864520Fu;
constexpr uint64_t kPlReactExplosionCue = 0x800095F1ADDBull;
constexpr uint64_t kPlReactReviveCue = 0x80004ABCAF5Aull;
constexpr uint32_t kPlReactReviveVoice = 482;
constexpr uint64_t kPlReactHyperGuardCue = 0x8000E4CDDF40ull;
constexpr float kPlReactVitalLimit = 8.507e37f;
// The per-frame hit flag that forbids the awakening.
constexpr uint32_t kPlReactNoAwakening = 0x800;
// The search mode of the Nexus target chooser held while the player is dead.
constexpr uint32_t kPlReactNexusSuspended = 2;

void plReactSound(cPlWork00& player, uint64_t cue, bool positional) {
    cWork::PlayerHandle handle;
    if (positional)
        player.playSePos(handle, cue, 0.0f, cActWork::kOrderAction, true);
    else
        player.playSe(handle, cue, 0.0f, cActWork::kOrderAction, true);
}

void plReactVoice(cPlWork00& player, uint32_t number) {
    cWork::PlayerHandle handle;
    player.playVoiceByIdPos(handle, number, 0.0f, cActWork::kOrderAction, true);
}

void plReactSetVisible(QorObjSeq* seq, bool visible) {
    if (seq) seq->mVisible = visible ? 1 : 0;
}

// A sequence of the resource on the player, playing the named sequence.
QorObjSeq::SPtr plReactPlayEffect(cPlWork00& player, uint32_t resource, const char* name) {
    QorObjSeq::SPtr seq(player.createObjSeq(resource, false, nullptr));
    if (seq) {
        seq->setDrawPriority(cPlWork00::kDrawPriority);
        seq->playSequence(calcNameHash(name));
    }
    return seq;
}

bool plReactSeqPlaying(const QorObjSeq::SPtr& seq) {
    const QorObjSeq::QorPlayer* player = seq ? seq->getPlayer() : nullptr;
    return player && !player->mFinished;
}

void plReactEndSeq(QorObjSeq::SPtr& seq) {
    if (seq) seq->mEnded = 1;
    seq.reset();
}

// Rows 50-53 hold, 54-57 freeze; front then back, frames 1 and 2.
int32_t plReactHoldRow(int32_t kind, int32_t side, int32_t toggle) {
    return 50 + kind * 4 + side * 2 + toggle;
}

bool plReactMashable(const cWorkHitHoldParams* hold) {
    return hold && hold->getEscapeTotal() != cWorkHitHoldParams::kNoEscape;
}

cPlStatusBase* plReactStatus() {
    sGameManager* game = sGameManager::getInstance();
    return game ? game->mPlStatusControl.getStatus() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Damage

CO_FUNC(cPlWork00, coActionDamage) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTSharedPointer<QorCoArgscoPostActionDamageRiseVMove> rise;
        QorTSharedPointer<QorCoArgscoSubActionDamage> timer;
    };
    CO_BEGIN(coActionDamage);
    {
        stopCoroutines(kOrderSubAction);
        mSubActionHash = 0;
        mDashJump = false;
        plReactSound(*this, kPlReactDamageCue, false);
        plReactVoice(*this, kPlReactDamageVoice);
        clearSlipAndTweens();
        setTweenMotion(QorTween::kPositionX, 2.0f * float(coArgs.direction), 0.0f, 24.0f);
        playMotion(49, true);
        coLocal.timer = CO_CALL_ASYNC(coSubActionDamage, kOrderAction);
        CO_CALL_ASYNC(coPostActionDamageHMove, kOrderActionCompanion);
        setTweenMotion(QorTween::kPositionY, 3.75f, kPlReactGravity * getGravityScale(), 12.0f);
        coLocal.rise = CO_CALL_ASYNC(coPostActionDamageRiseVMove, kOrderActionCompanion);
    }
    while (!coLocal.rise->isEnd()) CO_SLEEP(0);
    {
        const float g = getGravityScale();
        startTween(QorTween::kPositionY, 0.0f, kPlReactGravity * g, -3.75f * g);
        CO_CALL_ASYNC(coPostActionDamageFallVMove, kOrderActionCompanion);
    }
    while (!coLocal.timer->isEnd()) CO_SLEEP(0);
    if (isOnGround()) PL_SWITCH(coActionStay, {1});
    PL_SWITCH(coActionJump, {.mode = 3});
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionDamage) {
    struct QorCoLocalImpl : QorCoLocal {
        float timer = 24.0f;
    };
    CO_BEGIN(coSubActionDamage);
    for (;;) {
        coLocal.timer -= getTimeScale();
        if (coLocal.timer <= 0.0f) break;
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cPlWork00, coPostActionDamageHMove) {
    CO_BEGIN(coPostActionDamageHMove);
    while (!isTouchingSide(getFacingSign() >= 0.0f ? 2 : 3)) CO_SLEEP(0);
    stopTween(QorTween::kPositionX);
    CO_END;
}

CO_FUNC(cPlWork00, coPostActionDamageRiseVMove) {
    CO_BEGIN(coPostActionDamageRiseVMove);
    while (hasTween(QorTween::kPositionY) && !isTouchingCeiling()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cPlWork00, coPostActionDamageFallVMove) {
    CO_BEGIN(coPostActionDamageFallVMove);
    while (!isOnGround()) CO_SLEEP(0);
    CO_END;
}

// ---------------------------------------------------------------------------
// Hold and freeze

CO_FUNC(cPlWork00, coActionDamageHold) {
    CO_BEGIN(coActionDamageHold);
    clearSlipAndTweens();
    stopCoroutines(kOrderSubAction);
    mSubActionHash = 0;
    CO_CALL_ASYNC(coSubActionDamageHold, kOrderAction, {coArgs.direction});
    CO_CALL(coHoldCommon, {0.375f, 8.0f});
    PL_SWITCH(coActionJump, {.mode = 3});
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionDamageHold) {
    struct QorCoLocalImpl : QorCoLocal {
        int32_t kind = 0;
        int32_t side = 0;
        int32_t toggle = 0;
        bool onGround = false;
    };
    CO_BEGIN(coSubActionDamageHold);
    {
        int32_t facingRule = 2;
        if (const cWorkHitHoldParams::SPtr hold = getFirstHeldByParams()) {
            coLocal.kind = hold->getHoldMotion() == 1 ? 1 : 0;
            facingRule = hold->getHeldFacingRule();
        }
        if (coLocal.kind == 1) plReactSound(*this, kPlReactFreezeCue, true);
        plReactVoice(*this, kPlReactHoldVoices[coLocal.kind]);
        if (coLocal.kind == 1) {
            CO_CALL_ASYNC(coDamageHoldQorStartEffect, 514);
            if (plReactMashable(getFirstHeldByParams().get())) {
                CO_CALL_ASYNC(coSubActionDamageHoldLeverGachaDispUI, kOrderAction);
                playStageNavi(mHoldLeverSide ? "ZaRuNavi_32" : "ZaRuNavi_31");
                mHoldLeverSide ^= 1;
            }
        }
        if (facingRule == 0)
            coLocal.side = 0;
        else if (facingRule == 1)
            coLocal.side = 1;
        else if (facingRule == 3)
            coLocal.side = int32_t(getRandomU32() & 1);
        else
            coLocal.side = getFacingSign() * float(coArgs.direction) > 0.0f ? 1 : 0;
        playMotion(plReactHoldRow(coLocal.kind, coLocal.side, coLocal.toggle), true);
    }
    CO_SLEEP(0);
    coLocal.onGround = isOnGround();
    for (;;) {
        {
            const cWorkHitHoldParams::SPtr hold = getFirstHeldByParams();
            if (plReactMashable(hold.get()) && hold->getEscapeInputCount() > 0) {
                coLocal.toggle ^= 1;
                playMotion(plReactHoldRow(coLocal.kind, coLocal.side, coLocal.toggle), true);
            }
            const bool onGround = isOnGround();
            if (onGround != coLocal.onGround) {
                if (onGround && coLocal.kind == 1) plReactSound(*this, kPlReactFreezeLandingCue, true);
                coLocal.onGround = onGround;
            }
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    if (coLocal.kind == 1) playFreezeBreakEffect();
    CO_END;
}

CO_FUNC(cPlWork00, coDamageHoldQorStartEffect) {
    struct QorCoLocalImpl : QorCoLocal {
        QorObjSeq::SPtr haze;
    };
    CO_BEGIN(coDamageHoldQorStartEffect);
    rumble(1.0f, 2.0f, 360);
    coLocal.haze = plReactPlayEffect(*this, kObjSeqResource, "凍結モヤ");
    while (plReactSeqPlaying(coLocal.haze)) CO_SLEEP(0);
    CO_CLEANUP;
    plReactEndSeq(coLocal.haze);
    CO_END;
}

void cPlWork00::playFreezeBreakEffect() {
    cEffWork02::PieceKind kinds[3] = {};
    const char* names[3] = {"凍結解除破片01", "凍結解除破片02", "凍結解除破片03"};
    const uint32_t counts[3] = {2, 3, 3};
    for (int i = 0; i < 3; ++i) {
        kinds[i].sequence = calcNameHash(names[i]);
        kinds[i].count = counts[i];
        kinds[i].extraCount = 1;
        kinds[i].flags = cEffWork02::kFlagMapCollision | cEffWork02::kFlagRandomAngle | cEffWork02::kFlagSpin;
    }
    const math::Vector3 scale{mTween.getChannel(QorTween::kScaleX), mTween.getChannel(QorTween::kScaleY),
                              mTween.getChannel(QorTween::kScaleZ)};
    cEffWork02::ScatterParams params(1, kObjSeqResource, kinds, 3, getPos(), scale);
    params.layer = 8;
    params.drawPriority = 168;
    params.centreOffset = {0.0f, 24.0f, 0.0f};
    cEffWork02::spawnScatter(params);
    plReactSound(*this, kPlReactFreezeBreakCue, true);
}

// ---------------------------------------------------------------------------
// Blows

void cPlWork00::startBlow(const BlowRecord& blow) {
    mDashJump = false;
    clearSlipAndTweens();
    setTweenMotion(QorTween::kPositionX, blow.speedX, 0.0f, FLT_MAX);
    // Unlike the hop's, this fall is not scaled by the map's gravity.
    setTweenMotion(QorTween::kPositionY, blow.speedY, blow.floatTime <= 0.0f ? kPlReactGravity : 0.0f,
                   FLT_MAX);
    int32_t row = 10;
    if (blow.kind == 0) {
        plReactSound(*this, kPlReactDamageCue, false);
        plReactVoice(*this, kPlReactDamageVoice);
        row = 49;
    }
    playMotion(row, true);
}

void cPlWork00::beginBlowAction(const QorCoArgs& caller, const BlowRecord& blow) {
    stopCoroutines(kOrderSubAction);
    mSubActionHash = 0;
    startBlow(blow);
    startCoroutineFrom(caller, &cPlWork00::coSubActionBlowCommon, new QorCoArgscoSubActionBlowCommon({blow}),
                       kOrderAction);
    startCoroutineFrom(caller, &cPlWork00::coPostActionBlowCommon,
                       new QorCoArgscoPostActionBlowCommon({blow}), kOrderActionCompanion);
}

// The two blows differ only by name, which other parts test.
CO_FUNC(cPlWork00, coActionDamageBlow) {
    CO_BEGIN(coActionDamageBlow);
    beginBlowAction(coArgs, coArgs.blow);
    for (;;) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cPlWork00, coActionNoDamageBlow) {
    CO_BEGIN(coActionNoDamageBlow);
    beginBlowAction(coArgs, coArgs.blow);
    for (;;) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionBlowCommon) {
    struct QorCoLocalImpl : QorCoLocal {
        float time = 0.0f;
        float floatTime = 0.0f;
        bool floating = false;
    };
    CO_BEGIN(coSubActionBlowCommon);
    coLocal.time = coArgs.blow.time;
    coLocal.floatTime = coArgs.blow.floatTime;
    coLocal.floating = coArgs.blow.floatTime > 0.0f;
    while (coLocal.time > 0.0f) {
        {
            const float dt = getTimeScale();
            if (coLocal.floating) {
                coLocal.floatTime -= dt;
                if (coLocal.floatTime <= 0.0f) {
                    setTweenMotion(QorTween::kPositionY, coArgs.blow.speedY, kPlReactGravity, FLT_MAX);
                    coLocal.floating = false;
                }
            }
            coLocal.time -= dt;
        }
        CO_SLEEP(0);
    }
    if (isOnGround()) PL_SWITCH(coActionStay, {1});
    PL_SWITCH(coActionJump, {.mode = 3});
    CO_END;
}

CO_FUNC(cPlWork00, coPostActionBlowCommon) {
    struct QorCoLocalImpl : QorCoLocal {
        uint8_t wall = 255;
    };
    CO_BEGIN(coPostActionBlowCommon);
    if (hasTween(QorTween::kPositionX)) {
        const float speed = getTweenValue(QorTween::kPositionX);
        coLocal.wall = speed > 0.0f ? 2 : speed < 0.0f ? 3 : 255;
    }
    for (;;) {
        if (coLocal.wall != 255 && isTouchingSide(coLocal.wall)) {
            {
                stopPosTween();
                plReactSound(*this, coArgs.blow.wallSe, false);
                if (coArgs.blow.wallShake)
                    requestCameraShake(ShakeParams{5.0f, 0, 0, {0, 0, 0, 0}, 0.0f, {0, 0, 600, 600}, 0.25f});
                // The wall met toward +x is contact record 3 (angle pi), toward -x record 2 (angle 0).
                if (coArgs.blow.wallDamage && mHitParams)
                    applyBlowWallDamage(*coArgs.blow.wallDamage, coLocal.wall == 2 ? 3 : 2);
            }
            PL_SWITCH(coActionJump, {.mode = 1});
        }
        if (hasTween(QorTween::kPositionY)) {
            const float speed = getTweenValue(QorTween::kPositionY);
            if (speed > 0.0f && isTouchingCeiling()) {
                setTweenMotion(QorTween::kPositionY, 0.0f, kPlReactGravity, FLT_MAX);
            } else if (speed < 0.0f && isOnGround()) {
                stopPosTween();
                PL_SWITCH(coActionStay, {1});
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}

// ---------------------------------------------------------------------------
// Death and awakening

CO_FUNC(cPlWork00, coActionDie) {
    struct QorCoLocalImpl : QorCoLocal {
        bool awaken = false;
    };
    CO_BEGIN(coActionDie);
    {
        mBlitzAirborne = false;
        setStageHudHiddenFlag(1);
        if (mHitParams) setVital(0.0f, std::min(getVitalMaxTotal(), kPlReactVitalLimit));

        const uint32_t hitFlags = mHitParams ? mHitParams->mHitState.mDefenseResult.mCommon.mFlags : 0;
        if (!(hitFlags & kPlReactNoAwakening) && !mAwakening && isAbilityActive(1))
            coLocal.awaken = rollAwakening(getRandomU32());

        if (sGameManager* game = sGameManager::getInstance()) game->mScoreControl.kudosCtrl.setDied();
        rumble(0.375f, 20.0f, 160);
        mAwakening = false;
        mWorldStop = true;
        setSEPause(1, true, 6.0f);
        clearSlipAndTweens();
        stopCoroutines(kOrderSubAction);
        mSubActionHash = 0;
        mDashJump = false;
        setAttackEnable(false);
        setDefenseEnable(false);
        mNexusTgt.mTgtInfo[0].clear();
        mNexusTgt.mMode |= kPlReactNexusSuspended;
        if (coArgs.fallOut) CO_CALL_ASYNC(coSubActionDieZaruNaviFallOut, kOrderAction);
    }
    CO_CALL(coDieExplosion, {coArgs.direction, coArgs.fallOut});
    if (coLocal.awaken) {
        if (Save::cManager* save = Save::cManager::getInstance(); save && !save->getCurrentSlotBit()) {
            save->getCurrentGameData()[Save::kSlotSwitchOffset] |= 1;
            save->markCurrentSlotDirty();
        }
        CO_CALL(coDieAwakening, {coArgs.fallOut});
        {
            int32_t kind = 2;
            startDamageInvincible(kind);
        }
        PL_SWITCH(coActionJump, {.mode = 1});
    }
    setAdjustSuspended(1);
    mWorldStop = false;
    setSEPause(1, false, 6.0f);
    CO_SLEEP(0);
    if (cPlStatusBase* status = plReactStatus()) status->setDefeated();
    for (;;) CO_SLEEP(0);
    CO_CLEANUP;
    mWorldStop = false;
    setSEPause(1, false, 6.0f);
    setAdjustSuspended(0);
    setAttackEnable(true);
    setDefenseEnable(true);
    mNexusTgt.mTgtInfo[0] = mNexusTgt.mTgtInfo[1];
    mNexusTgt.mMode &= ~kPlReactNexusSuspended;
    setStageHudHiddenFlag(0);
    CO_END;
}

CO_FUNC(cPlWork00, coDieExplosion) {
    struct QorCoLocalImpl : QorCoLocal {
        QorObjSeq::SPtr death;
    };
    CO_BEGIN(coDieExplosion);
    plReactVoice(*this, coArgs.fallOut ? 486 : 488);
    plReactSetVisible(mObjSeq.mSeq, false);
    playMotion(66, true);
    coLocal.death = plReactPlayEffect(*this, kPlReactEffectResource, "死亡");
    plReactSound(*this, kPlReactExplosionCue, false);
    CO_CALL(waitProc, {78.0f});
    plReactSetVisible(coLocal.death.get(), false);
    CO_CLEANUP;
    // The player stays unseen until the revival or the restart shows it.
    plReactSetVisible(mObjSeq.mSeq, true);
    mVisible = 0;
    plReactEndSeq(coLocal.death);
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionDieZaruNaviFallOut) {
    CO_BEGIN(coSubActionDieZaruNaviFallOut);
    CO_CALL(waitProc, {30.0f});
    CO_CLEANUP;
    playStageNavi("ZaRuNavi_40");
    CO_END;
}

CO_FUNC(cPlWork00, coDieAwakening) {
    struct QorCoLocalImpl : QorCoLocal {
        QorObjSeq::SPtr revive;
    };
    CO_BEGIN(coDieAwakening);
    if (cSceneActionStageBase* stage = cSceneActionStageBase::getCurrent()) stage->stopCokNaviVoice();
    CO_CALL(waitProc, {64.0f});
    startScreenDarken();
    CO_CALL(waitProc, {128.0f});
    if (const std::shared_ptr<cApplication> application = getCurrentApplication())
        if (cOZR2SoundBGMController* bgm = application->getBGMController(); bgm && !bgm->isSlot3Enabled())
            bgm->setSlot3Enabled(true);
    CO_CALL(waitProc, {0.0f});
    mAwakening = true;
    CO_CALL(waitProc, {120.0f});
    CO_CALL(coCutIn, {1});
    if (coArgs.fallOut) {
        const math::Vector3 point = mFallOutRevive.mPoint;
        float x = point.x;
        const QorVector3 start(point.x, point.y, point.z);
        QorVector3 right, left;
        const bool wallRight = OzrcCollEx::moveAlongMapX(start, 16.0f, 0, right);
        const bool wallLeft = OzrcCollEx::moveAlongMapX(start, -16.0f, 0, left);
        if (wallRight && wallLeft)
            x = (right.x - left.x + 1.0f / 256.0f) / 2.0f + left.x;
        else if (wallRight)
            x = right.x - 16.0f;
        else if (wallLeft)
            x = left.x + 16.0f;
        cPlWork::warp({x, point.y, point.z}, mFallOutRevive.mFlip);
        resetAdjust();
        snapCamera();
        // The partner takes its place beside the player with its own control.
        if (mBit) mBit->onPlRevive();
        if (mZaru) mZaru->resetToLeader();
    }
    mVisible = 1;
    plReactSetVisible(mObjSeq.mSeq, false);
    playMotion(66, true);
    coLocal.revive = plReactPlayEffect(*this, kPlReactEffectResource, "復活1");
    CO_CALL(waitProc, {52.0f});
    plReactSound(*this, kPlReactReviveCue, false);
    plReactVoice(*this, kPlReactReviveVoice);
    plReactSetVisible(mObjSeq.mSeq, true);
    playMotion(59, true);
    recoverVitalFull();
    while (plReactSeqPlaying(coLocal.revive)) CO_SLEEP(0);
    plReactSetVisible(coLocal.revive.get(), false);
    CO_CALL(waitProc, {120.0f});
    playStageNavi("ZaRuNavi_42");
    CO_CLEANUP;
    mAwakening = true;
    endScreenDarken();
    plReactEndSeq(coLocal.revive);
    CO_END;
}

// ---------------------------------------------------------------------------
// Hyper guard

CO_FUNC(cPlWork00, coActionHyperGuard) {
    CO_BEGIN(coActionHyperGuard);
    {
        plReactSound(*this, kPlReactHyperGuardCue, true);
        int32_t kind = 1;
        startDamageInvincible(kind);
        stopPosTween();
        CO_CALL_ASYNC(coSubActionHyperGuardCheck, kOrderAction);
        playMotion(58, true);
    }
    while (!isMotionDone()) CO_SLEEP(0);
    CO_CALL(waitProc, {32.0f});
    PL_SWITCH(coActionStay, {0});
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionHyperGuardCheck) {
    CO_BEGIN(coSubActionHyperGuardCheck);
    for (;;) {
        {
            uint8_t direction = 255;
            if (!isOnGround()) PL_SWITCH(coActionJump, {.mode = 1});
            if (mEventRunKind == 0 && mEventRunPhase < 2) PL_SWITCH(coActionRun, {true});
            if (canStartBlitzDash(direction) && direction == 1) PL_SWITCH(coActionBlitzDash, {1});
            if (isSideCmdDashStarted() || isButtonTriggered(kDash)) PL_SWITCH(coActionDash, );
            if (isLeverHeld(kRight) || isLeverHeld(kLeft)) PL_SWITCH(coActionRun, {true});
            if (isButtonTriggered(kJump)) {
                if (canDropThrough()) PL_SWITCH(coActionJump, {.mode = 2});
                PL_SWITCH(coActionJump, {.mode = 0, .runJump = true});
            }
            if (isButtonTriggered(kShoot) && !mLockOnParams && mBWheelChainWait > 0.0f)
                PL_SWITCH(coActionBWheel2nd, );
            if (mSubActionHash == 0 && isButtonOn(kShoot)) {
                PL_START_SUB_ACTION(coAttackBWheel1st, {false});
                PL_SWITCH(coActionStay, {0});
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}
