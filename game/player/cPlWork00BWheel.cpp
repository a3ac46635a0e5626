// The B-wheel chain. The first throw runs as an overlay beside whatever the
// player does and picks its motions from that action; SHOOT again within the
// chain window starts the second stage on the ground, and a press during the
// second asks for the third. Every attack lets go of the held wheel when it
// starts and when it is ended from outside, so no wheel stays attached.

#include "game/player/cPlWork00.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/data/SaveManager.h"
#include "game/hit/OzrcAdjBase.h"
#include "game/player/Pl00MotionTable.h"
#include "game/player/shot/cPshWorkPl00BWheel.h"
#include "game/work/cWorkHitLockOn.h"

namespace {

constexpr uint16_t kBWheelNoRow = 0xFFFF;
constexpr int32_t kBWheelRowCount = 67;

struct BWheelMotionSet {
    uint16_t base;
    bool keepTime;
    uint16_t phase[4]; // ready, enter, throw, return
    math::Vector3 holdOffset;
};

constexpr uint16_t kBWNo = kBWheelNoRow;
const BWheelMotionSet kBWheelMotionSets[9] = {
    {0, false, {27, 28, 29, 30}, {40.0f, 33.0f, 0.0f}},
    {2, true, {kBWNo, kBWNo, 31, kBWNo}, {41.0f, 36.0f, 0.0f}},
    {3, true, {kBWNo, kBWNo, 32, kBWNo}, {41.0f, 36.0f, 0.0f}},
    {8, false, {kBWNo, 33, 34, 35}, {38.0f, 38.0f, 0.0f}},
    {10, false, {kBWNo, 33, 34, 35}, {38.0f, 38.0f, 0.0f}},
    {8, false, {kBWNo, 33, 34, 35}, {38.0f, 38.0f, 0.0f}},
    {15, false, {kBWNo, 36, 37, kBWNo}, {38.0f, 38.0f, 0.0f}},
    {26, true, {kBWNo, kBWNo, 38, kBWNo}, {38.0f, 38.0f, 0.0f}},
    {25, true, {kBWNo, kBWNo, 39, kBWNo}, {38.0f, 38.0f, 0.0f}},
};

enum : int32_t { kBWheelReady, kBWheelEnter, kBWheelThrow, kBWheelReturn };

constexpr float kBWheelReadyTime = 4.0f;
constexpr float kBWheelEnterTime = 2.0f;
constexpr float kBWheelThrowTime = 16.0f;
constexpr float kBWheelRearmTime = 10.0f;
constexpr float kBWheelReturnTime = 4.0f;
constexpr float kBWheelChainWindow = 24.0f;
constexpr float kBWheel2ndReady = 11.0f;
constexpr float kBWheel2ndThrow = 14.0f;
constexpr float kBWheel3rdRequestWait = 21.0f;
constexpr float kBWheel3rdReady = 8.0f;
constexpr float kBWheel3rdSlash = 16.0f;
constexpr float kBWheel3rdAfterRelease = 16.0f;
constexpr uint32_t kBWheelVoice1st = 479;
constexpr uint32_t kBWheelVoice2nd = 480;
constexpr uint32_t kBWheelVoice3rd = 481;
constexpr uint64_t kBWheelBoomerCue = 0x80006b12f2efull;
constexpr int32_t kBWheelBoomerAbility = 9;
const math::Vector3 kBWheel3rdOffset{56.0f, 39.0f, 0.0f};

} // namespace

uint8_t cPlWork00::getBWheelMotionKind() {
    if (isAction("coActionBlitzDashAttackHitStepF")) return 8;
    if (isAction("coActionBlitzDashAttackHitStepB")) return 7;
    if (isAction("coActionHover")) return 6;
    if (isAction("coActionWallKick")) return 5;
    if (isAction("coActionJump") || isAction("coActionCatapultInjection"))
        return hasTween(QorTween::kPositionY) && getTweenValue(QorTween::kPositionY) > 0.0f ? 3 : 4;
    if (isAction("coActionRun")) return mRunLoop ? 2 : 1;
    return 0;
}

void cPlWork00::takeBWheel(uint8_t kind, const math::Vector3& offset) {
    if (!mBWheelShot) mBWheelShot = cPshWorkPl00BWheel::create(this, kind, offset);
}

void cPlWork00::letGoBWheel() {
    if (!mBWheelShot) return;
    mBWheelShot->mReleased = true;
    mBWheelShot.reset();
}

namespace {

// Starts the row when it is not playing; a keep-time row goes on from where
// the last one was.
void bWheelPlayRow(cPlWork00& player, uint16_t row, bool keepTime) {
    if (row >= kBWheelRowCount) return;
    if (QorObjSeq* seq = player.mObjSeq.mSeq) {
        const QorObjSeq::QorPlayer* before = seq->getPlayer();
        const float time = before ? before->mTime : 0.0f;
        const uint32_t hash = motionHash(row, player.mMotionForm, player.mMotionVariant);
        if (seq->getSequenceId() != hash) seq->playSequence(hash, player.mObjSeq.mName);
        if (QorObjSeq::QorPlayer* after = seq->getPlayer(); keepTime && after) after->seek(time);
    }
    player.mMotionNo = int16_t(row);
}

// The first throw's motion for this frame of a phase.
void bWheelSetMotion(cPlWork00& player, int32_t phase, bool phaseStart, uint8_t& lastKind) {
    const uint8_t kind = player.getBWheelMotionKind();
    if (kind == lastKind) return;
    const BWheelMotionSet& set = kBWheelMotionSets[kind];
    const uint16_t phaseRow = set.phase[phase];
    const bool usePhaseRow =
        phase == kBWheelThrow ? phaseRow != kBWheelNoRow : phaseStart && phaseRow != kBWheelNoRow;
    bWheelPlayRow(player, usePhaseRow ? phaseRow : set.base, set.keepTime);
    lastKind = kind;
}

bool bWheelLockedPress(cPlWork00& player) {
    return player.mLockOnParams && player.mLockOnParams->getTargetWork() &&
           player.isButtonTriggered(cPlWork00::kShoot);
}

} // namespace

CO_FUNC(cPlWork00, coAttackBWheel1st) {
    struct QorCoLocalImpl : QorCoLocal {
        float timer = 0.0f;
        bool phaseStart = true;
        uint8_t lastKind = 255;
        bool hold = false;
    };
    CO_BEGIN(coAttackBWheel1st);
    {
        PlayerHandle handle;
        playVoiceByIdPos(handle, kBWheelVoice1st, 0.0f, kOrderAction, true);
    }
    mBWheelChainWait = kBWheelChainWindow;
    letGoBWheel();
    CO_CALL_ASYNC(coSubAttackBWheel1st, kOrderSubAction);
    if (!coArgs.rethrow) {
        coLocal.timer = kBWheelReadyTime;
        coLocal.phaseStart = true;
        coLocal.lastKind = 255;
        while (coLocal.timer > 0.0f) {
            bWheelSetMotion(*this, kBWheelReady, coLocal.phaseStart, coLocal.lastKind);
            coLocal.phaseStart = false;
            coLocal.timer -= getTimeScale();
            CO_SLEEP(0);
        }
        takeBWheel(0, {});
        coLocal.timer = kBWheelEnterTime;
        coLocal.phaseStart = true;
        coLocal.lastKind = 255;
        while (coLocal.timer > 0.0f) {
            bWheelSetMotion(*this, kBWheelEnter, coLocal.phaseStart, coLocal.lastKind);
            coLocal.phaseStart = false;
            coLocal.timer -= getTimeScale();
            CO_SLEEP(0);
        }
    } else {
        takeBWheel(0, {});
    }
    coLocal.hold = true;
    coLocal.timer = kBWheelThrowTime;
    coLocal.phaseStart = true;
    coLocal.lastKind = 255;
    for (;;) {
        if (bWheelLockedPress(*this)) {
            coLocal.timer = kBWheelThrowTime;
            coLocal.hold = true;
        } else if (!isButtonOn(kShoot)) {
            coLocal.hold = false;
        }
        if (coLocal.timer <= 0.0f) {
            if (!coLocal.hold) {
                letGoBWheel();
                break;
            }
            coLocal.timer = kBWheelRearmTime;
        }
        if (coLocal.timer > 0.0f) coLocal.timer -= getTimeScale();
        bWheelSetMotion(*this, kBWheelThrow, coLocal.phaseStart, coLocal.lastKind);
        coLocal.phaseStart = false;
        CO_SLEEP(0);
    }
    coLocal.timer = kBWheelReturnTime;
    coLocal.phaseStart = true;
    coLocal.lastKind = 255;
    for (;;) {
        if (bWheelLockedPress(*this)) {
            PL_START_SUB_ACTION(coAttackBWheel1st, {true});
            CO_RETURN();
        }
        if (coLocal.timer <= 0.0f) break;
        bWheelSetMotion(*this, kBWheelReturn, coLocal.phaseStart, coLocal.lastKind);
        coLocal.phaseStart = false;
        coLocal.timer -= getTimeScale();
        CO_SLEEP(0);
    }
    {
        const BWheelMotionSet& set = kBWheelMotionSets[getBWheelMotionKind()];
        bWheelPlayRow(*this, set.base, set.keepTime);
    }
    stopCoroutines(kOrderSubAction);
    mSubActionHash = 0;
    CO_CLEANUP;
    letGoBWheel();
    CO_END;
}

CO_FUNC(cPlWork00, coSubAttackBWheel1st) {
    CO_BEGIN(coSubAttackBWheel1st);
    for (;;) {
        if (mBWheelShot) mBWheelShot->mHoldOffset = kBWheelMotionSets[getBWheelMotionKind()].holdOffset;
        CO_SLEEP(0);
    }
    CO_END;
}

// ---------------------------------------------------------------------------
// Second stage

CO_FUNC(cPlWork00, coActionBWheel2nd) {
    CO_BEGIN(coActionBWheel2nd);
    mBWheelChainWait = 0.0f;
    stopPosTween();
    PL_START_SUB_ACTION(coAttackBWheel2nd, );
    CO_CALL_ASYNC(coSubActionBWheel2ndCheck, kOrderAction);
    for (;;) CO_SLEEP(0);
    CO_END;
}

namespace {

bool bWheelOnFloor(cPlWork00& player) {
    const OzrcAdjBase* adjuster = player.getAdjuster();
    return adjuster && adjuster->getContacts().contacts[OzrcCollEx::Up].hasContact();
}

} // namespace

CO_FUNC(cPlWork00, coSubActionBWheel2ndCheck) {
    CO_BEGIN(coSubActionBWheel2ndCheck);
    while (bWheelOnFloor(*this)) CO_SLEEP(0);
    PL_SWITCH(coActionJump, {.mode = 1});
    CO_END;
}

CO_FUNC(cPlWork00, coAttackBWheel2nd) {
    CO_BEGIN(coAttackBWheel2nd);
    letGoBWheel();
    CO_CALL_ASYNC(coSubAttackBWheel2ndCheck, kOrderSubAction);
    playMotionKeepFrame(40, true, false);
    CO_CALL(waitProc, {kBWheel2ndReady});
    {
        PlayerHandle handle;
        playVoiceByIdPos(handle, kBWheelVoice2nd, 0.0f, kOrderAction, true);
    }
    playMotionKeepFrame(41, true, false);
    mBWheelShot = cPshWorkPl00BWheel::create(this, 1, {});
    CO_CALL(waitProc, {kBWheel2ndThrow});
    letGoBWheel();
    playMotionKeepFrame(42, true, false);
    while (!isSubActionMotionDone()) CO_SLEEP(0);
    stopCoroutines(kOrderSubAction);
    mSubActionHash = 0;
    if (isLeverHeld(kRight) || isLeverHeld(kLeft)) PL_SWITCH(coActionRun, {false});
    PL_SWITCH(coActionStay, {0});
    CO_CLEANUP;
    letGoBWheel();
    CO_END;
}

CO_FUNC(cPlWork00, coSubAttackBWheel2ndCheck) {
    struct QorCoLocalImpl : QorCoLocal {
        bool request = false;
        float wait = kBWheel3rdRequestWait;
        bool firstFrame = true;
    };
    CO_BEGIN(coSubAttackBWheel2ndCheck);
    for (;;) {
        if (!isAction("coActionBWheel2nd")) {
            stopCoroutines(kOrderSubAction);
            mSubActionHash = 0;
            CO_RETURN();
        }
        if (!coLocal.firstFrame && isButtonTriggered(kShoot)) coLocal.request = true;
        if (coLocal.wait > 0.0f)
            coLocal.wait -= getTimeScale();
        else if (coLocal.request)
            PL_SWITCH(coActionBWheel3rd, );
        coLocal.firstFrame = false;
        CO_SLEEP(0);
    }
    CO_END;
}

// ---------------------------------------------------------------------------
// Third stage

CO_FUNC(cPlWork00, coActionBWheel3rd) {
    CO_BEGIN(coActionBWheel3rd);
    mBWheelChainWait = 0.0f;
    stopPosTween();
    PL_START_SUB_ACTION(coAttackBWheel3rd, );
    CO_CALL_ASYNC(coSubActionBWheel3rdCheck, kOrderAction);
    for (;;) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionBWheel3rdCheck) {
    CO_BEGIN(coSubActionBWheel3rdCheck);
    while (bWheelOnFloor(*this)) CO_SLEEP(0);
    PL_SWITCH(coActionJump, {.mode = 1});
    CO_END;
}

CO_FUNC(cPlWork00, coAttackBWheel3rd) {
    struct QorCoLocalImpl : QorCoLocal {
        float timer = kBWheel3rdSlash;
        float readyWait = kBWheel3rdReady;
        bool hold = true;
        uint8_t step = 0;
        // 0 slashing, 1 holding the spin, 2 the end wait.
        uint8_t phase = 0;
    };
    CO_BEGIN(coAttackBWheel3rd);
    letGoBWheel();
    coLocal.hold = true;
    CO_CALL_ASYNC(coSubAttackBWheel3rdCheck, kOrderSubAction);
    playMotionKeepFrame(43, true, false);
    {
        PlayerHandle handle;
        playVoiceByIdPos(handle, kBWheelVoice3rd, 0.0f, kOrderAction, true);
    }
    coLocal.step = 0;
    coLocal.timer = kBWheel3rdSlash;
    coLocal.readyWait = kBWheel3rdReady;
    while (coLocal.phase == 0) {
        for (;;) {
            if (coLocal.step == 0) {
                if (coLocal.readyWait > 0.0f) {
                    coLocal.readyWait -= getTimeScale();
                    break;
                }
                playMotionKeepFrame(44, true, false);
                mBWheelShot = cPshWorkPl00BWheel::create(this, 2, kBWheel3rdOffset);
            } else if (coLocal.step == 1) {
                if (!isSubActionMotionDone()) break;
                playMotionKeepFrame(45, true, false);
            } else {
                if (coLocal.timer > 0.0f) break;
                if (!mBWheelShot) {
                    coLocal.phase = 2;
                } else {
                    coLocal.timer = 0.0f;
                    coLocal.phase = 1;
                }
                break;
            }
            ++coLocal.step;
        }
        if (coLocal.phase != 0) break;
        coLocal.timer -= getTimeScale();
        CO_SLEEP(0);
    }
    while (coLocal.phase == 1) {
        if (!isButtonOn(kShoot)) {
            if (isAbilityActive(kBWheelBoomerAbility)) {
                // The wheel flies on by itself: let go without the release mark.
                if (mBWheelShot) mBWheelShot->mBoomer = true;
                mBWheelShot.reset();
                PlayerHandle handle;
                playSePos(handle, kBWheelBoomerCue, 0.0f, kOrderAction, true);
                coLocal.phase = 2;
                break;
            }
            coLocal.hold = false;
        }
        if (coLocal.timer <= 0.0f) {
            if (coLocal.hold) {
                coLocal.timer = kBWheelRearmTime;
            } else {
                if (mBWheelShot) mBWheelShot->mAttackOff = true;
                coLocal.phase = 2;
                break;
            }
        }
        coLocal.timer -= getTimeScale();
        CO_SLEEP(0);
    }
    CO_CALL(waitProc, {kBWheel3rdAfterRelease});
    letGoBWheel();
    playMotionKeepFrame(46, true, false);
    while (!isSubActionMotionDone()) CO_SLEEP(0);
    stopCoroutines(kOrderSubAction);
    mSubActionHash = 0;
    PL_SWITCH(coActionStay, {0});
    CO_CLEANUP;
    letGoBWheel();
    CO_END;
}

CO_FUNC(cPlWork00, coSubAttackBWheel3rdCheck) {
    CO_BEGIN(coSubAttackBWheel3rdCheck);
    while (isAction("coActionBWheel3rd")) CO_SLEEP(0);
    stopCoroutines(kOrderSubAction);
    mSubActionHash = 0;
    CO_END;
}
