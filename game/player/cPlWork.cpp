#include "game/player/cPlWork.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/graphics/QorScrollCollision.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorObjAdjust.h"
#include "engine/scene/QorSScrollEng.h"
#include "game/data/SaveManager.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/frame/sGameManager.h"
#include "game/hit/CollMaterial.h"
#include "game/hit/OzrcCollEx.h"
#include "game/hit/OzrcTaskVibration.h"
#include "game/hit/cHitState.h"
#include "game/work/CutInPlayer.h"
#include "game/work/cHitParams.h"
#include "game/work/cPlResetInfo.h"
#include "game/work/cPlStatusVorav.h"
#include "game/work/cWorkGroup.h"
#include "game/work/effect/cEffWork06.h"
#include "game/work/effect/cEffWorkOneshot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

WORK_DEFINE_DTI_EX(cPlWork, "cPlWork", &cActWork::sMyDTI, new cPlWork(), new cPlWork(a, b, c, d))
WORK_DEFINE_OVK_TYPES(cPlWork, cActWork)

QorTSharedPointer<cWork> (*cPlWork::sCreateTutorialBoard)(int32_t, int32_t, uint8_t) = nullptr;

namespace {

constexpr float kNoLimit = 8.5070587e37f;
constexpr uint32_t kDefenseInvincible = 1;
constexpr uint32_t kDefenseNoFallOut = 32;
// Moving-floor cells: carried right, carried left.
constexpr uint32_t kMovingFloorPlus = 0x20000;
constexpr uint32_t kMovingFloorMinus = 0x40000;
// Per-frame hit flags the player reacts to.
constexpr uint32_t kHitGuardRumble = 0x2;
constexpr uint32_t kHitDamageInvincible = 0x10;
constexpr uint32_t kHitHeavyRumble = 0x20;
constexpr float kCmdDashWindow = 12.0f;
// Cells with this bit play one fixed footstep whatever their material.
constexpr uint32_t kSpecialStepBit = 0x100000;
constexpr uint64_t kSpecialStepCue = 0x80009308910Aull;
constexpr uint8_t kSurfaceNone = 255;
constexpr uint32_t kSkillStartSprites = 0x40BC5675;
constexpr uint64_t kSkillStartCue = 0x80001B191354ull;

float appSpeed() {
    const QorSApplication* app = QorSApplication::getInstance();
    return app ? app->speed : 1.0f;
}

cPlStatusBase* playerStatus() {
    sGameManager* game = sGameManager::getInstance();
    return game ? game->mPlStatusControl.getStatus() : nullptr;
}

template <class F> void forEachPlayer(F&& visit) {
    cWorkGroup& group = getPlWorkGroup();
    for (group.begin(); QorWorkBase* member = group.current(); group.next())
        if (auto* player = dynamic_cast<cPlWork*>(member)) visit(*player);
}

float invincibleFrames(int32_t kind) {
    switch (kind) {
    case 0:
    case 2:
        return 90.0f;
    case 1:
        return 20.0f;
    case 3:
        return kNoLimit;
    case 4:
        return 23.0f;
    default:
        return 0.0f;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

cPlWork::cPlWork(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t extra) : cActWork(a, b, c, d) {
    mNodeType = extra;
    mVibration = new OzrcTaskVibration();
    startCoroutine(&cPlWork::coPreProc, new QorCoArgscoPreProc(), 112);
    startCoroutine(&cPlWork::coCommandDashManager, new QorCoArgscoCommandDashManager(), 113);
    startCoroutine(&cPlWork::coAutoRecover, new QorCoArgscoAutoRecover(), 113);
    startCoroutine(&cPlWork::coPostProc, new QorCoArgscoPostProc(), 512);
    startCoroutine(&cPlWork::coBeforeMove, new QorCoArgscoBeforeMove(), 255);
    startCoroutine(&cPlWork::coSlip, new QorCoArgscoSlip(), 257);
    startCoroutine(&cPlWork::coDamageInvincible, new QorCoArgscoDamageInvincible(), 273);
    startCoroutine(&cPlWork::coFootStepSEPlay, new QorCoArgscoFootStepSEPlay(), 273);
    mFallOutRevive.store(*this);
    if (b == 1) {
        int32_t kind = 0;
        startDamageInvincible(kind);
    }
    mVibration->mParentParams = this;
    addChild(mVibration.get());
    QorWorkGroup::add(&getPlWorkGroup(), this);
}

cPlWork::~cPlWork() {
    mVibration.reset();
    mObjAdjustLink.reset();
}

// ---------------------------------------------------------------------------
// Introduced operations

uint8_t cPlWork::getSlipMode() {
    return 0;
}

void cPlWork::applyResetInfo(const ResetPoint& point) {
    warp(point.pos, point.flip);
    if (!point.info) return;
    const float max = std::min(getVitalMaxTotal(), kNoLimit);
    setVital(std::min(point.info->mVital, max), max);
    bool awakening = point.info->mAwakeningFlag != 0;
    setAwakening(awakening);
}

bool cPlWork::isActionDamage() {
    return false;
}
bool cPlWork::isActionHyperGuard() {
    return false;
}
bool cPlWork::checkSpare1() {
    return false;
}
QorObjSeq* cPlWork::getMotionObjSeq() {
    return nullptr;
}
QorObjSeq* cPlWork::getRootObjSeq() {
    return nullptr;
}
bool cPlWork::checkSpare2() {
    return false;
}
void* cPlWork::getSpare() {
    return nullptr;
}
bool cPlWork::isOverDrive() {
    return false;
}
bool cPlWork::isStayIdle() {
    return mEventRunFrames <= 0;
}

int32_t cPlWork::getFootStepKind() {
    QorObjSeq* seq = getMotionObjSeq();
    if (!seq) return 255;
    static const uint32_t kWalk = calcNameHash("移動");
    static const uint32_t kDash = calcNameHash("ダッシュ");
    const uint32_t playing = seq->getSequenceId();
    if (playing == kWalk) return 0;
    if (playing == kDash) return 1;
    return 255;
}

bool cPlWork::checkFootStepFrame(int32_t& lastKey) {
    const int32_t key = mRootKeyNo;
    if (key <= lastKey) return false;
    if (getFootStepKind() != 0) return false;
    const int32_t point = lastKey <= 3 ? 3 : 8;
    return lastKey < point && point <= key;
}

bool cPlWork::requestCatapultInjection(const float (&launch)[4]) {
    if (mCatapultCtrl.mPending) return false;
    std::copy(launch, launch + 4, mCatapultCtrl.mLaunch);
    mCatapultCtrl.mPending = true;
    return true;
}

bool cPlWork::isDelayingTime() {
    return false;
}
void cPlWork::cancelDelayingTime() {}
bool cPlWork::canRideMovingFloor() {
    return true;
}

void cPlWork::addDefenseFlag32() {
    setExtraDefenseFlags2(kDefenseNoFallOut, true);
}

bool cPlWork::isOnGround() {
    return isTouchingSide(1);
}

bool cPlWork::isEventWaitDone() {
    return mEventRunKind == -1 && isStayIdle();
}

void cPlWork::startEventRun(float& targetX, int32_t& mode) {
    mEventRunKind = 0;
    mEventRunPhase = 0;
    mEventRunMode = mode;
    mEventRunFrames = 2;
    mEventRunTargetX = targetX;
}

void cPlWork::pauseByEvent(bool&, bool& visible) {
    mVisible = visible ? 1 : 0;
}

void cPlWork::resumeByEvent(bool&) {
    mVisible = 1;
}

void cPlWork::warp(const float (&pos)[3], uint8_t flip) {
    mTween.setChannel(QorTween::kPositionX, pos[0]);
    mTween.setChannel(QorTween::kPositionY, pos[1]);
    mTween.setChannel(QorTween::kPositionZ, pos[2]);
    setFlip(0, flip);
    mWarped = true;
}

void cPlWork::setAwakening(bool&) {}
void cPlWork::setOverDriveDisable(bool) {}
void cPlWork::setHoverEnable(bool) {}
void cPlWork::setDemoZaruMode(int32_t) {}
void cPlWork::clearDemoZaruMode() {}
void cPlWork::setDemoZaruExWeapon(int32_t) {}
void cPlWork::clearDemoZaruExWeapon() {}

// ---------------------------------------------------------------------------
// Overrides

void cPlWork::setWorkFlag(uint32_t bit) {
    cActWork::setWorkFlag(bit);
    mWorkFlagSet = true;
}

void cPlWork::resetWorkFlag(uint32_t bit) {
    cActWork::resetWorkFlag(bit);
    mWorkFlagSet = false;
}

void cPlWork::playSound(PlayerHandle& out, uint64_t cue, float volume, float pitch, float delay,
                        int32_t order, float minVolume, bool attenuate, bool pan, uint8_t kind,
                        bool pitchFollow) {
    if (mEventFlags & 1u) {
        out.reset();
        return;
    }
    cActWork::playSound(out, cue, volume, pitch, delay, order, minVolume, attenuate, pan, kind, pitchFollow);
}

void cPlWork::skipEventAction() {
    if (mEventRunKind != 0 || mEventRunPhase >= 2) return;
    const math::Vector3 pos = getPos();
    uint8_t flip = mFlips[0];
    if (pos.x < mEventRunTargetX)
        flip = 0;
    else if (pos.x > mEventRunTargetX)
        flip = 1;
    warp({mEventRunTargetX, pos.y, pos.z}, flip);
}

QorTSharedPointer<QorObjAdjust> cPlWork::getObjAdjust() {
    return mObjAdjustLink.lock();
}

float cPlWork::getDefenseRate(float& out) {
    float rate = defenseRate();
    if (isAbilityActive(14) && isOverDrive()) rate *= 0.6666667f;
    return out = rate;
}

void cPlWork::setDamageColor() {}

void cPlWork::updateHitParts() {
    cActWork::updateHitParts();
    reportVital();
}

void cPlWork::onHitResult(cHitResult::Sides& result) {
    cActWork::onHitResult(result);
    reportVital();
}

void cPlWork::reportVital() {
    if (cPlStatusBase* status = playerStatus()) status->setVital(mHitParams ? getVitalTotal() : 0.0f);
}

// ---------------------------------------------------------------------------
// Group operations

cPlWork::PushArea cPlWork::makePushAreaVector(const float (&vector)[3]) {
    PushArea record;
    record.mode = 0;
    std::copy(vector, vector + 3, record.vector);
    record.area[2] = record.area[3] = -1.0f;
    return record;
}

cPlWork::PushArea cPlWork::makePushAreaPull(const float (&limit)[3], const float (&target)[3]) {
    PushArea record;
    record.mode = 1;
    std::copy(limit, limit + 3, record.vector);
    std::copy(target, target + 3, record.target);
    record.area[2] = record.area[3] = -1.0f;
    return record;
}

bool cPlWork::isAnyDelayingTime() {
    bool any = false;
    cWorkGroup& group = getPlWorkGroup();
    for (group.begin(); QorWorkBase* member = group.current(); group.next()) {
        auto* player = dynamic_cast<cPlWork*>(member);
        if (player && player->isDelayingTime()) {
            any = true;
            break;
        }
    }
    return any;
}

void cPlWork::endAllDelayingTime() {
    forEachPlayer([](cPlWork& player) { player.cancelDelayingTime(); });
}

void cPlWork::pushAllInArea(const PushArea& record) {
    forEachPlayer([&record](cPlWork& player) {
        QorVector3 push(0.0f);
        OzrcAdjBase* adjuster = player.getAdjuster();
        const OzrcAdjBase::Rect area{record.area[0], record.area[1], record.area[2], record.area[3]};
        if (adjuster && adjuster->overlapsRect(area)) {
            if (record.mode == 1) {
                const float d = record.target[0] - player.getCenterPos().x;
                if (d != 0.0f) {
                    const float limit = record.vector[0];
                    push.x = std::fabs(d) > limit ? limit * (d >= 0.0f ? 1.0f : -1.0f) : d;
                }
            } else {
                push = QorVector3(record.vector[0], record.vector[1], record.vector[2]);
            }
        }
        if (adjuster) adjuster->addPush(push);
        player.mPushFrames = 2;
    });
}

void cPlWork::addAllDefenseFlag32() {
    forEachPlayer([](cPlWork& player) { player.addDefenseFlag32(); });
}

void cPlWork::storeStatusSnapshot(cPlResetInfo* info) {
    if (!info) return;
    if (cPlStatusBase* status = playerStatus()) {
        info->mVital = status->getVital();
        if (auto* vorav = dynamic_cast<cPlStatusVorav*>(status)) {
            for (uint32_t i = 0; i < cPlStatusVorav::kExWeaponCount; ++i)
                info->mExWeaponEnergy[i] = vorav->mExWeaponEnergy.mParams[i].getValue();
            info->mSkillEnergy = vorav->mSkillEnergy.mParams.getValue();
        }
    }
    if (sGameManager* game = sGameManager::getInstance()) {
        const cKudosCtrl& kudos = game->mScoreControl.kudosCtrl;
        info->mScore = game->mScoreControl.score;
        info->mKudos = int32_t(kudos.kudos);
        info->mAwakeningFlag = kudos.wasAwakened;
    }
}

void cPlWork::restoreStatusSnapshot(const ResetPoint& point) {
    const cPlResetInfo* info = point.info.get();
    if (!info) return;
    if (cPlStatusBase* status = playerStatus()) {
        status->setVital(info->mVital);
        if (auto* vorav = dynamic_cast<cPlStatusVorav*>(status)) {
            for (uint32_t i = 0; i < cPlStatusVorav::kExWeaponCount; ++i) {
                auto& gauge = vorav->mExWeaponEnergy.mParams[i];
                gauge.set(info->mExWeaponEnergy[i], gauge.getMaximum());
            }
            auto& skill = vorav->mSkillEnergy.mParams;
            skill.set(info->mSkillEnergy, skill.getMaximum());
        }
    }
    if (sGameManager* game = sGameManager::getInstance()) {
        cKudosCtrl& kudos = game->mScoreControl.kudosCtrl;
        kudos.kudos = float(info->mKudos);
        kudos.rate = cKudosCtrl::calcRate(kudos.kudos);
        kudos.clearCombos();
        kudos.info.clear();
        game->mScoreControl.score = info->mScore;
    }
    forEachPlayer([&point](cPlWork& player) { player.applyResetInfo(point); });
    cHudzQCokCtrl* cockpit = cSceneActionStageBase::getCurrentCokCtrl();
    if (cockpit && cSceneActionStageBase::sCokCtrlOps.refreshAll)
        cSceneActionStageBase::sCokCtrlOps.refreshAll(*cockpit);
}

// ---------------------------------------------------------------------------
// Event hooks and options

void cPlWork::applyEventPause(bool paused, bool option) {
    if (paused == mEventPaused) return;
    if (paused) {
        bool visible = false;
        pauseByEvent(option, visible);
    } else {
        resumeByEvent(option);
    }
    mSkip = paused ? 1 : 0;
    mEventPaused = paused;
}

bool cPlWork::isAutoHoverOn() const {
    return mWorkFlagSet || Save::getOptionBit2();
}

bool cPlWork::getDashSteerMode() const {
    return mWorkFlagSet || Save::getToggleOption() != 0;
}

bool cPlWork::isFallenOut() {
    if (testExtraDefenseFlags2(kDefenseNoFallOut)) return false;
    return checkFallOut(96.0f);
}

void cPlWork::snapCamera() {
    if (cSceneActionStageBase* stage = cSceneActionStageBase::getCurrent()) stage->snapCameraToPlayer(this);
}

void cPlWork::startScreenDarken() {
    if (cSceneActionStageBase* stage = cSceneActionStageBase::getCurrent()) stage->startBlinkDarken();
}

void cPlWork::endScreenDarken() {
    if (cSceneActionStageBase* stage = cSceneActionStageBase::getCurrent()) stage->stopBlinkDarken();
}

void cPlWork::resetAccelerationHud() {
    if (cSceneActionStageBase* stage = cSceneActionStageBase::getCurrent()) stage->replayCokAccel();
}

bool cPlWork::isDashHeld() {
    return (mCmdDashOn && (mCmdDashDir == 2 || mCmdDashDir == 3)) || isButtonOn(kDashButton);
}
bool cPlWork::isDashHeldAnyDir() {
    return (mCmdDashDir != 255 && mCmdDashOn) || isButtonOn(kDashButton);
}
bool cPlWork::isDashPressed() {
    return (mCmdDashStart && (mCmdDashDir == 2 || mCmdDashDir == 3)) || isButtonTriggered(kDashButton);
}
bool cPlWork::isDashPressedAnyDir() {
    return (mCmdDashDir != 255 && mCmdDashStart) || isButtonTriggered(kDashButton);
}

void cPlWork::rumble(float amplitude, float duration, int32_t motorParam) {
    if (!mVibration) return;
    QorTSharedPointer<OzrcTaskVibration::QorPlayer> handle;
    OzrcTaskVibration::play(mVibration.get(), handle, {amplitude, 0.0f, duration, 3, motorParam, 1, 0, -1});
}

// ---------------------------------------------------------------------------
// Pre- and post-processing

CO_FUNC(cPlWork, coPreProc) {
    CO_BEGIN(coPreProc);
    for (;;) {
        preProcStep();
        CO_SLEEP(0);
    }
    CO_END;
}

void cPlWork::preProcStep() {
    {
        const uint32_t hitFlags = mHitParams ? mHitParams->mHitState.mDefenseResult.mCommon.mFlags : 0;
        if (hitFlags & kHitDamageInvincible) {
            int32_t kind = 0;
            startDamageInvincible(kind);
        }
        mFallOutRevive.update(*this);
        mObjAdjustLink.reset();
        if (mEventRunFrames > 0) --mEventRunFrames;
        if (mPushFrames > 0) --mPushFrames;

        cHitStateVital* vital = mHitParams ? mHitParams->mHitState.mVital.get() : nullptr;
        if (cPlStatusBase* status = playerStatus(); status && vital) {
            const float max = std::min(status->getVitalMax(), kNoLimit);
            vital->setCurrent(std::min(status->getVital(), max), max);
        }

        if (vital && !vital->isLastGaugeEmpty()) {
            const float amplitude = (hitFlags & kHitHeavyRumble)   ? 0.5f
                                    : (hitFlags & kHitGuardRumble) ? 0.25f
                                                                   : 0.0f;
            if (amplitude > 0.0f) rumble(amplitude, 10.0f, 260);
        }

        if (QorObjSeq* root = getRootObjSeq()) {
            static const uint32_t kRoot = calcNameHash("Root");
            if (QorObjSeq::QorNode* node = root->findNode(kRoot)) mRootKeyNo = node->mPatternKey;
        }

        mOnMovingFloor = false;
        if (canRideMovingFloor()) {
            const float y = getCenterPos().y;
            const uint32_t right = OzrcCollEx::Code::getCodeAt(QorVector3(getAdjustEdge(2), y, 0.0f));
            const uint32_t left = OzrcCollEx::Code::getCodeAt(QorVector3(getAdjustEdge(3), y, 0.0f));
            const bool plus = ((right | left) & kMovingFloorPlus) != 0;
            const bool minus = ((right | left) & kMovingFloorMinus) != 0;
            float v = 0.0f;
            const QorSScrollEng* eng = QorSScrollEng::getInstance();
            if (const QorScrollCollision* map = eng ? eng->getScroll() : nullptr;
                map && !map->mMovingFloorStop)
                v = map->mMovingFloorSpeed * appSpeed();
            const float push = (plus ? v : 0.0f) - (minus ? v : 0.0f);
            if (push != 0.0f) {
                if (OzrcAdjBase* adjuster = getAdjuster()) adjuster->addPush(QorVector3(push, 0.0f, 0.0f));
                mOnMovingFloor = true;
            }
        }

        mWorkFlagSetEdge = mWorkFlagSet && !mWorkFlagSetPrev;
        mWorkFlagSetPrev = mWorkFlagSet;
    }
}

CO_FUNC(cPlWork, coCommandDashManager) {
    struct QorCoLocalImpl : QorCoLocal {
        uint8_t dir = 255;
        float window = 0.0f;
        bool held = false;
    };
    CO_BEGIN(coCommandDashManager);
    for (;;) {
        {
            const float dt = getTimeScale();
            uint8_t outDir = 255;
            bool on = false, start = false;
            auto reset = [&] {
                coLocal.dir = 255;
                coLocal.window = 0.0f;
                coLocal.held = false;
            };
            auto firstTap = [&](uint8_t tap) {
                coLocal.dir = tap;
                coLocal.window = kCmdDashWindow - dt;
                coLocal.held = false;
            };
            if (mWorkFlagSet || !Save::getOptionBit3()) {
                reset();
            } else {
                uint8_t tap = 255;
                int taps = 0;
                for (uint8_t i = 0; i < 4; ++i)
                    if (isButtonTriggered(kCmdDashButtons[i])) {
                        tap = i;
                        ++taps;
                    }
                if (taps != 1) tap = 255;

                // 0 idle or new first tap, 1 active, 2 not active this frame.
                int next = 2;
                if (coLocal.dir == 255) {
                    next = 0;
                } else if (!coLocal.held) {
                    if (coLocal.window <= 0.0f)
                        next = 0;
                    else if (tap == coLocal.dir) {
                        coLocal.held = true;
                        next = 1;
                    }
                } else if (isButtonOn(kCmdDashButtons[coLocal.dir])) {
                    next = 1;
                }

                if (next == 0) {
                    if (tap == 255)
                        reset();
                    else
                        firstTap(tap);
                } else if (next == 1) {
                    outDir = coLocal.dir;
                    on = true;
                    start = !mCmdDashOn;
                    if (coLocal.window > 0.0f) coLocal.window -= dt;
                } else if (tap == 255 || tap == coLocal.dir) {
                    if (coLocal.window > 0.0f)
                        coLocal.window -= dt;
                    else
                        reset();
                } else {
                    firstTap(tap);
                }
            }
            mCmdDashDir = outDir;
            mCmdDashOn = on;
            mCmdDashStart = start;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cPlWork, coBeforeMove) {
    CO_BEGIN(coBeforeMove);
    for (;;) {
        {
            const math::Vector3 pos = getPos();
            mPrevPos[0] = pos.x;
            mPrevPos[1] = pos.y;
            mPrevPos[2] = pos.z;
            if (isTouchingSide(2) || isTouchingSide(3)) {
                mSlipCtrl.mMode = 0;
                mSlipCtrl.mSpeed = 0.0f;
                mSlipCtrl.mActive = false;
            }
            if (OzrcAdjBase* adjuster = getAdjuster())
                adjuster->setMoveScaleX(adjuster->isInWater() ? 0.5f : 1.0f);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cPlWork, coSlip) {
    CO_BEGIN(coSlip);
    for (;;) {
        {
            const float dt = getTimeScale();
            const float dx = getPos().x - mPrevPos[0];
            bool slippery = false;
            float angle = 0.0f;
            if (OzrcAdjBase* adjuster = getAdjuster()) {
                slippery = adjuster->getContacts().contacts[OzrcCollEx::Up].isAllContactFlag();
                angle = getFloorSlopeAngle();
            }
            const uint8_t mode = mWorkFlagSet ? 0 : getSlipMode();
            const float x = mSlipCtrl.step(dt, dx, mode, slippery, angle);
            if (x != 0.0f)
                mTween.setChannel(QorTween::kPositionX, mTween.getChannel(QorTween::kPositionX) + x);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cPlWork, coPostProc) {
    CO_BEGIN(coPostProc);
    for (;;) {
        mWarped = false;
        CO_SLEEP(0);
    }
    CO_END;
}

float cPlWork::SlipCtrl::step(float dt, float dx, uint8_t mode, bool slippery, float angle) {
    if (dt == 0.0f) {
        mMode = mode;
        return 0.0f;
    }
    float vec = 0.0f;
    bool active = false;
    if (mode == 1) {
        active = slippery;
        if (active && !mActive) mSpeed = dx;
    } else if (mode == 2) {
        active = mSpeed != 0.0f;
    }
    if (!active) {
        mSpeed = 0.0f;
    } else {
        const float s = std::sin(angle);
        const bool flat = std::fabs(s) < 0.001f;
        float a, f;
        if (dx == 0.0f) {
            a = 0.1875f * dt;
            f = 1.0f;
        } else if (!flat && s * dx > 0.0f) {
            a = 0.046875f * dt;
            f = 6.0f * dt / std::fabs(dx);
        } else {
            a = 0.5625f * dt;
            f = std::fabs(dx) / dt / 6.0f;
        }
        auto signOf = [](float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); };
        float target = 0.0f;
        if (flat && dx == 0.0f) {
            a *= -signOf(mSpeed);
        } else if (flat) {
            a *= signOf(dx);
            const bool sameSide = dx * mSpeed >= 0.0f;
            target = sameSide ? (std::fabs(dx) >= std::fabs(mSpeed) ? dx : mSpeed) : 0.0f;
        } else {
            target = s > 0.0f ? -9.0f * dt : 9.0f * dt;
            a *= signOf(target);
            if (mSpeed * target < 0.0f) target = 0.0f;
        }
        const float acc = f * a;
        if (acc != 0.0f) {
            float x = mSpeed;
            const float accSign = acc > 0.0f ? 1.0f : -1.0f;
            if (acc * target < 0.0f || (target - (mSpeed + acc * dt)) * accSign > 0.0f) {
                x = mSpeed + 0.5f * acc * dt * dt;
                mSpeed += acc * dt;
            } else {
                mSpeed = target;
            }
            if (x != 0.0f) x -= dx;
            vec = x;
        }
    }
    mActive = active;
    mMode = mode;
    return vec;
}

// ---------------------------------------------------------------------------
// Post-damage invincibility and auto recovery

void cPlWork::startDamageInvincible(int32_t& kind) {
    mInvincibleTime = invincibleFrames(kind);
    mInvincibleKind = kind;
    stopCoroutines(276);
    if (kind == 0 || kind == 2) {
        if (isAbilityActive(5)) mInvincibleTime *= 3.0f;
        startCoroutine(&cPlWork::coDamageInvincibleColorEffectNormal,
                       new QorCoArgscoDamageInvincibleColorEffectNormal(), 276);
    } else if (kind == 1) {
        startCoroutine(&cPlWork::coDamageInvincibleColorEffectHyperGuard,
                       new QorCoArgscoDamageInvincibleColorEffectHyperGuard(), 276);
    }
}

CO_FUNC(cPlWork, coDamageInvincible) {
    CO_BEGIN(coDamageInvincible);
    for (;;) {
        {
            const bool counting = !isActionDamage() && !isActionHyperGuard();
            bool invincible = false;
            if (mInvincibleTime > 0.0f) {
                invincible = true;
                if (counting) mInvincibleTime = std::max(mInvincibleTime - getTimeScale(), 0.0f);
            } else {
                mInvincibleKind = kInvincibleNone;
            }
            if (mHitParams) setExtraDefenseFlags2(kDefenseInvincible, invincible);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cPlWork, coDamageInvincibleColorEffectNormal) {
    CO_BEGIN(coDamageInvincibleColorEffectNormal);
    while (isActionDamage()) CO_SLEEP(0);
    for (;;) {
        {
            const float t = mInvincibleTime;
            if (t <= 0.0f) break;
            constexpr float kPi = std::numbers::pi_v<float>;
            const float alpha =
                (std::cos(std::fmod(t, 20.0f) * 2.0f * kPi / 20.0f + kPi / 2.0f) + 1.0f) * 0.5f * 0.6875f +
                0.0625f;
            mTween.setChannel(QorTween::kModColorA, alpha);
        }
        CO_SLEEP(0);
    }
    mTween.setChannel(QorTween::kModColorA, 1.0f);
    CO_CLEANUP;
    mTween.setChannel(QorTween::kModColorA, 1.0f);
    CO_END;
}

CO_FUNC(cPlWork, coDamageInvincibleColorEffectHyperGuard) {
    struct QorCoLocalImpl : QorCoLocal {
        float t = 0.0f;
    };
    auto setAdd = [this](float r, float g, float b) {
        mTween.setChannel(QorTween::kAddColorR, r);
        mTween.setChannel(QorTween::kAddColorG, g);
        mTween.setChannel(QorTween::kAddColorB, b);
        mTween.setChannel(QorTween::kAddColorA, 0.0f);
    };
    constexpr float kQuarter = std::numbers::pi_v<float> / 2.0f;
    CO_BEGIN(coDamageInvincibleColorEffectHyperGuard);
    coLocal.t = 36.0f;
    while (isActionHyperGuard() && coLocal.t > 0.0f) {
        {
            const float c = std::sin(coLocal.t * kQuarter / 36.0f);
            setAdd(0.25f * c + 0.75f, 0.5f * c + 0.25f, 0.5f * c);
            coLocal.t -= getTimeScale();
        }
        CO_SLEEP(0);
    }
    setAdd(0.75f, 0.25f, 0.0f);
    while (isActionHyperGuard()) CO_SLEEP(0);
    coLocal.t = 20.0f;
    while (coLocal.t > 0.0f) {
        {
            const float c = std::sin(coLocal.t * kQuarter / 20.0f);
            setAdd(0.5f * c + 0.25f, 0.25f * c, 0.0f);
            coLocal.t -= getTimeScale();
        }
        CO_SLEEP(0);
    }
    setAdd(0.0f, 0.0f, 0.0f);
    CO_CLEANUP;
    setAdd(0.0f, 0.0f, 0.0f);
    CO_END;
}

CO_FUNC(cPlWork, coAutoRecover) {
    struct QorCoLocalImpl : QorCoLocal {
        float t = 120.0f;
    };
    CO_BEGIN(coAutoRecover);
    for (;;) {
        if (isOverDrive() && isAbilityActive(15)) {
            if (coLocal.t <= 0.0f) {
                coLocal.t = 120.0f;
                if (mHitParams && mHitParams->mHitState.mVital)
                    mHitParams->mHitState.mVital->addRatioToCurrent(0.02f);
            }
            coLocal.t -= getTimeScale();
        } else {
            coLocal.t = 120.0f;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

// ---------------------------------------------------------------------------
// Footsteps

CO_FUNC(cPlWork, coFootStepSEPlay) {
    struct QorCoLocalImpl : QorCoLocal {
        int32_t kind = 255;
        int32_t lastKey = -1;
        bool wasOnGround = true;
    };
    CO_BEGIN(coFootStepSEPlay);
    for (;;) {
        footStepStep(coLocal.kind, coLocal.lastKey, coLocal.wasOnGround);
        CO_SLEEP(0);
    }
    CO_END;
}

uint8_t cPlWork::getFootStepSurface() {
    OzrcAdjBase* adjuster = getAdjuster();
    if (!adjuster) return kSurfaceNone;
    if (OzrcCollEx::Code::getCodeAt(getPos()) & kSpecialStepBit) return 3;
    if (adjuster->isInWater()) return 2;
    if (adjuster->getContacts().contacts[OzrcCollEx::Up].isAllSinking()) return 1;
    return 0;
}

void cPlWork::footStepStep(int32_t& kind, int32_t& lastKey, bool& wasOnGround) {
    const bool onGround = isTouchingSide(1);
    const bool landing = onGround && !wasOnGround && !mWarped;
    const uint8_t surface = onGround ? getFootStepSurface() : kSurfaceNone;
    wasOnGround = onGround;

    const int32_t k = getFootStepKind();
    if (k != kind || mRootKeyNo < lastKey) lastKey = -1;
    const bool step = checkFootStepFrame(lastKey);
    kind = k;
    lastKey = mRootKeyNo;

    const Coll::Code::Material::FootStep::Params* material =
        Coll::Code::Material::FootStep::getParams(getFloorCodeInfo());
    auto play = [this](uint64_t cue) {
        PlayerHandle handle;
        playSePos(handle, cue, 0.0f, kOrderAction, true);
    };
    if (landing) {
        if ((surface == 0 || surface == 1) && material) play(material->landingCue);
        return;
    }
    if (!step) return;
    if (surface == 3)
        play(kSpecialStepCue);
    else if ((surface == 0 || surface == 1) && material)
        play(material->stepCue);
    if (surface != 1 && surface != 2) return;
    cEffWork06::CreateParams splash(1, 0, uint8_t(randBool() & 1), getPos());
    splash.layer = 8;
    splash.drawPriority = 168;
    splash.snap = 1;
    splash.playSound = 1;
    splash.soundChoice = 1;
    // The depth below the water surface is not measured yet: a splash at the surface.
    if (surface == 2) splash.offset.y = 12.0f;
    cEffWork06::create(splash);
}

// ---------------------------------------------------------------------------
// Cut-in and skill-start effect

CO_FUNC(cPlWork, coCutIn) {
    struct QorCoLocalImpl : QorCoLocal {
        CutIn::cPlayer::SPtr cutIn;
    };
    CO_BEGIN(coCutIn);
    coLocal.cutIn = startCutInSpSkill(coArgs.kind);
    if (coLocal.cutIn) {
        while (coLocal.cutIn->isPlaying()) CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cPlWork, coSkillStartEffect) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTSharedPointer<Eff::OneShot::cEffWorkOneshot> effect;
    };
    CO_BEGIN(coSkillStartEffect);
    {
        Eff::OneShot::cEffWorkOneshot::CreateParams params;
        params.layer = 8;
        params.drawPriority = 168;
        params.resource = kSkillStartSprites;
        params.position = getCenterPos();
        params.endMode = 0;
        params.sequence = calcNameHash("技発動");
        coLocal.effect = Eff::createOneshot(params);
        PlayerHandle sound;
        playSe(sound, kSkillStartCue, 0.0f, kOrderAction, true);
    }
    CO_CALL(waitProc, {6.0f});
    rumble(0.4f, 6.0f, 160);
    CO_CALL(waitProc, {8.0f});
    rumble(0.5f, 6.0f, 160);
    while (!coLocal.effect->mEnd) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cPlWork, coSubActionDamageHoldLeverGachaDispUI) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTSharedPointer<cWork> board;
    };
    CO_BEGIN(coSubActionDamageHoldLeverGachaDispUI);
    if (sCreateTutorialBoard) coLocal.board = sCreateTutorialBoard(kHoldPromptEntry, 3, 1);
    while (isHeld()) CO_SLEEP(0);
    if (coLocal.board) coLocal.board->end();
    coLocal.board.reset();
    CO_CLEANUP;
    if (coLocal.board) coLocal.board->end();
    coLocal.board.reset();
    CO_END;
}
