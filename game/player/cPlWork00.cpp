#include "game/player/cPlWork00.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cVirtualKeyCtrl.h"
#include "game/frame/sGameManager.h"
#include "game/hit/CollMaterial.h"
#include "game/hit/OzrcCollCheck.h"
#include "game/hit/cHitState.h"
#include "game/work/cHitParams.h"
#include "game/player/Pl00MotionTable.h"
#include "game/player/PlDefaultHitParams.h"
#include "game/player/bit/cPshWorkBit.h"
#include "game/player/cPlDelayingTime.h"
#include "game/player/partner/cPshWorkZaru.h"
#include "game/player/shot/cPshWorkPl00BWheel.h"
#include "game/work/cPlStatusVorav.h"
#include "game/work/cTweenedObjSeq.h"
#include "game/work/effect/cEffWork06.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

WORK_DEFINE_DTI_EX(cPlWork00, "cPlWork00", &cPlWork::sMyDTI, new cPlWork00(), new cPlWork00(a, b, c, d))
QOR_DEFINE_DTI(cPlWork00::LockOnParams, cWorkHitLockOnParams)

cPlWork00::LockOnParams::~LockOnParams() = default;

namespace {

constexpr int32_t kPl00RowCount = 67;
constexpr float kPl00RunSpeed = 3.0f;
constexpr float kPl00AirSpeed = 3.0f;
constexpr float kPl00DashAirSpeed = 6.0f;
constexpr float kPl00JumpSpeed = 7.1875f;
constexpr float kPl00JumpDeceleration = 0.3125f;
constexpr float kPl00SunkJumpSpeed = 5.0f;
constexpr float kPl00SunkJumpDeceleration = 0.625f;
constexpr float kPl00FallAcceleration = -0.3125f;
constexpr float kPl00FallSpeed = -7.1875f;
constexpr uint32_t kPl00DashJumpVoice = 485;
constexpr uint32_t kPl00SpecialStepBit = 0x100000;
constexpr uint64_t kPl00SpecialStepJumpCue = 0x80009308910Aull;
constexpr uint64_t kPl00SunkJumpCue = 0x8000A30B6127ull;
constexpr float kPl00TwoPi = 2.0f * std::numbers::pi_v<float>;

sGameManager* plGameManager() {
    return sGameManager::getInstance();
}

cPlStatusVorav::BlitzEnergy* plBlitzEnergy() {
    sGameManager* game = plGameManager();
    auto* vorav = game ? dynamic_cast<cPlStatusVorav*>(game->mPlStatusControl.getStatus()) : nullptr;
    return vorav ? &vorav->getBlitzEnergy() : nullptr;
}

// The seven reactions of the player, in the order the judge tries them.
const cWorkHitReaction::ReactionParams* plReactionRows() {
    using Row = cWorkHitReaction::ReactionParams;
    static const std::array<Row, 7> rows = {
        Row::initStateCheck(0, 0),
        Row{0, 1, 3, &cWorkHitReaction::condDefeated, {}, 0},
        Row::initHoldCheck(1, 0),
        Row{2, 1, 0, &cWorkHitReaction::condBit9, {}, 1},
        Row{3, 1, 0, &cWorkHitReaction::condBit5, {}, 0},
        Row{4, 1, 3, &cWorkHitReaction::condAny, {}, 0},
        Row{5, 1, 1, &cWorkHitReaction::condReactionBit10, {}, 2},
    };
    return rows.data();
}

using PlayerFactory = cActWork* (*)(uint32_t ownerId);
constexpr std::array<PlayerFactory, 1> kPlayerKinds = {
    [](uint32_t ownerId) -> cActWork* { return new cPlWork00(0, 0, 0, 0, ownerId); },
};

} // namespace

cActWork::SPtr createPlayerOfKind(int32_t kind, uint32_t ownerId) {
    if (kind < 0 || static_cast<size_t>(kind) >= kPlayerKinds.size())
        throw std::out_of_range("invalid array<T, N> subscript");
    return cActWork::SPtr(kPlayerKinds[static_cast<size_t>(kind)](ownerId));
}

// ---------------------------------------------------------------------------
// Construction

cPlWork00::cPlWork00(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t ownerId)
    : cPlWork(a, b, c, d, ownerId) {
    mBlitzDashState.reset();
    mDelayingTime = new cPlDelayingTime();
    if (sGameManager* game = plGameManager()) {
        game->mPlStatusControl.setViewDetached(0);
        // The awakening form carries over from one stage to the next.
        mAwakening = game->mScoreControl.kudosCtrl.wasAwakened != 0;
    }
}

cPlWork00::~cPlWork00() {
    mDelayingTime.reset();
    mBit.reset();
    mZaru.reset();
    mLockOnParams.reset();
    mBWheelShot.reset();
    mObjSeq.mSeq = nullptr;
}

// ---------------------------------------------------------------------------
// The main coroutine

CO_FUNC(cPlWork00, main) {
    CO_BEGIN(main);
    CO_CALL(coMain);
    CO_END;
}

CO_FUNC(cPlWork00, coMain) {
    CO_BEGIN(coMain);
    {
        AdjustInitializeParams adjust;
        adjust.gravityMode = 0;
        adjust.box = {0, 24, 16, 48};
        adjust.mask = 0;
        adjust.terrainOn = 1;
        adjust.objectsOn = 1;
        adjust.areasOn = 1;
        adjust.wallFollow = 0;
        adjust.reach = 0;
        adjust.conveyorOn = 1;
        adjust.conveyorScale = 1.0f;
        adjust.sinkSpeedOn = 1;
        adjust.sinkSpeedScale = 1.0f;
        adjust.initialSnap = 1;
        adjust.slopeWalls = 0;
        adjust.squeezeCheck = 0;
        adjust.pushOut = 1;
        adjust.keepLastOpen = 1;
        adjustInitialize(adjust);

        const std::span<const Hit::AttackParams> attacks = getPlayerAttackParams();
        sGameManager* game = plGameManager();
        const float vitalMax = game ? game->mPlStatusControl.getVitalMax() : 0.0f;
        HitInitializeParams hit(kHitKindPlayer, attacks.data(), int32_t(attacks.size()),
                                &getPlayerDefenseParams(), 1, {vitalMax}, plReactionRows(), 7);
        hitInitialize(hit);
        static constexpr HitRect kDefenseRect{0, 24, 16, 48, 0};
        if (mHitParams) mHitParams->setDefenseRects(&kDefenseRect, 1);

        if (mObjSeq.mSeq) {
            mObjSeq.mSeq->detach(true);
            mObjSeq.mSeq = nullptr;
        }
        mObjSeq.mSeq = createTweenedObjSeq(kObjSeqResource, nullptr);
        mObjSeq.mSeq->setDrawPriority(kDrawPriority);
        if (mSubActionHash == 0) {
            mObjSeq.mSeq->playSequence(motionHash(0, mMotionForm, mMotionVariant), mObjSeq.mName);
            mMotionNo = 0;
        }

        mNexusTgt.start();
        cutDelayingTime();

        startCoroutine(&cPlWork00::coPostMain, new QorCoArgscoPostMain(), 512);
        startCoroutine(&cPlWork00::coRecoilDashVernierEffectCtrl, new QorCoArgscoRecoilDashVernierEffectCtrl(),
                       385);
        startCoroutine(&cPlWork00::coFormChangeEffectCtrl, new QorCoArgscoFormChangeEffectCtrl(), 513);
        startCoroutine(&cPlWork00::coOverDriveEffectCtrl, new QorCoArgscoOverDriveEffectCtrl(), 513);
        startCoroutine(&cPlWork00::coPhantomEffectCtrl, new QorCoArgscoPhantomEffectCtrl(), 513);
        startCoroutine(&cPlWork00::coWindGroundEffectCtrl, new QorCoArgscoWindGroundEffectCtrl(), 513);
        startCoroutine(&cPlWork00::coWindGroundEffectHoverCtrl, new QorCoArgscoWindGroundEffectHoverCtrl(), 513);
        startCoroutine(&cPlWork00::coBlitzDashLpSeCtrl, new QorCoArgscoBlitzDashLpSeCtrl(), 513);
        startCoroutine(&cPlWork00::coZaruCtrl, new QorCoArgscoZaruCtrl(), 513);
        startCoroutine(&cPlWork00::coBitCtrl, new QorCoArgscoBitCtrl(), 113);
        startCoroutine(&cPlWork00::coWaterEffectCtrl, new QorCoArgscoWaterEffectCtrl({.withRipple = true}), 385);

        stopCoroutines(kOrderSubAction);
        mSubActionHash = 0;
        PL_CHANGE_ACTION(coActionStay, {0});
    }
    for (;;) {
        CO_SLEEP(0);
        frameStep();
    }
    CO_END;
}



// ---------------------------------------------------------------------------
// Overrides

math::Vector3 cPlWork00::getCenterPos() {
    math::Vector3 pos = getPos();
    pos.y += 24.0f;
    return pos;
}

void cPlWork00::setWorkFlag(uint32_t bit) {
    cPlWork::setWorkFlag(bit);
    if (mDelayingTime) cutDelayingTime();
}

void cPlWork00::resetWorkFlag(uint32_t bit) {
    cPlWork::resetWorkFlag(bit);
}

void cPlWork00::requestEventAction(const EventActionParams& params) {
    static const uint32_t kForceDelete = calcNameHash("強制削除");
    static const uint32_t kHoldAndFall = calcNameHash("マザー第二形態_vezを抱き抱えて落下");
    static const uint32_t kHoldExplode = calcNameHash("マザー第二形態_vezを抱き抱えて落下後爆発");
    static const uint32_t kHoldExplodeSilhouette =
        calcNameHash("マザー第二形態_vezを抱き抱えて落下後爆発_シルエット");
    static const uint32_t kPixInhole = calcNameHash("イプシロン3_ブレイクホイールPix吸収");
    static const uint32_t kPixInholeBack = calcNameHash("イプシロン3_ブレイクホイールPix吸収戻り");
    static const uint32_t kStay = calcNameHash("共通_待機");

    const uint32_t id = params.actionId;
    const bool skipping = params.flag != 0;
    if (id == kForceDelete) {
        end();
    } else if (id == kHoldAndFall) {
        PL_CHANGE_ACTION(coActionDemoHoldDevavaAndFall, );
        mDemoActionId = id;
        mDemoStepRequest = mDemoStepDone = 0;
    } else if (id == kHoldExplode || id == kHoldExplodeSilhouette) {
        if (isAction("coActionDemoHoldDevavaAndFall")) ++mDemoStepRequest;
        mDemoActionId = id;
    } else if (id == kPixInhole) {
        if (skipping) return;
        PL_CHANGE_ACTION(coActionDemoBWheelPixInhole, );
        mDemoActionId = id;
        mDemoStepRequest = mDemoStepDone = 0;
    } else if (id == kPixInholeBack) {
        if (skipping) return;
        if (isAction("coActionDemoBWheelPixInhole")) ++mDemoStepRequest;
        mDemoActionId = id;
    } else if (id == kStay) {
        PL_CHANGE_ACTION(coActionStay, {0});
        mDemoActionId = id;
    }
}

bool cPlWork00::isEventActionBusy() {
    return mDemoActionId != 0 && mDemoStepRequest >= mDemoStepDone;
}

const char* cPlWork00::getParamName() {
    return "PL_VORAV";
}

uint8_t cPlWork00::getSlipMode() {
    if (mBlitzDashState.dir != 255 || mBlitzDashState.bound || isAction("coActionSPXStrome")) return 0;
    if (hasTween(QorTween::kPositionY) && getTweenValue(QorTween::kPositionY) > 0.0f) return 2;
    if (isTouchingSide(1)) return 1;
    return 2;
}

bool cPlWork00::isActionDamage() {
    return isAction("coActionDamage");
}

bool cPlWork00::isActionHyperGuard() {
    return isAction("coActionHyperGuard");
}

QorObjSeq* cPlWork00::getMotionObjSeq() {
    return mObjSeq.mSeq;
}

QorObjSeq* cPlWork00::getRootObjSeq() {
    return mObjSeq.mSeq;
}

void* cPlWork00::getSpare() {
    return nullptr;
}

bool cPlWork00::isOverDrive() {
    if (mHitParams && isLastGaugeEmpty()) return false;
    if (sGameManager* game = plGameManager()) {
        const cScoreControl& score = game->mScoreControl;
        if (!score.overDriveDisabled && score.kudosCtrl.kudos >= 1000.0f) return true;
    }
    return mAwakening;
}

bool cPlWork00::isStayIdle() {
    return isAction("coActionStay") && mEventRunFrames <= 0;
}

int32_t cPlWork00::getFootStepKind() {
    return mMotionNo == 3 || mMotionNo == 32 ? 0 : 255;
}

bool cPlWork00::requestCatapultInjection(const float (&launch)[4]) {
    if (isAction("coActionDie")) return false;
    return cPlWork::requestCatapultInjection(launch);
}

bool cPlWork00::isDelayingTime() {
    return mDelayingTime && mDelayingTime->getTarget();
}

void cPlWork00::cancelDelayingTime() {
    if (mDelayingTime) cutDelayingTime();
}

void cPlWork00::cutDelayingTime() {
    if (mDelayingTime) mDelayingTime->cancel();
}

bool cPlWork00::canRideMovingFloor() {
    return !isAction("coActionDie") && mBlitzDashState.dir == 255;
}

void cPlWork00::pauseByEvent(bool& resetAction, bool& display) {
    mVisible = display ? 1 : 0;
    if (mZaru) mZaru->pauseByEvent(resetAction, display);
    if (mBit) mBit->pauseByEvent(resetAction, display);
    stopCoroutines(386);
    stopCoroutines(514);
    resetAccelerationHud();
    if (resetAction) resetToStay();
}

void cPlWork00::resumeByEvent(bool& resetAction) {
    mVisible = 1;
    if (mZaru) mZaru->resumeByEvent(resetAction);
    if (mBit) mBit->resumeByEvent(resetAction);
    if (resetAction) resetToStay();
}

void cPlWork00::warp(const float (&pos)[3], uint8_t flip) {
    cPlWork::warp(pos, flip);
    if (mZaru) mZaru->warpWithLeader(pos, flip);
    if (mBit) mBit->onPlWarp();
    resetToStay();
}

void cPlWork00::setAwakening(bool& flag) {
    mAwakening = flag;
}

void cPlWork00::setOverDriveDisable(bool flag) {
    if (sGameManager* game = plGameManager()) game->mScoreControl.overDriveDisabled = flag ? 1 : 0;
}

void cPlWork00::setHoverEnable(bool flag) {
    mHoverEnable = flag;
}

void cPlWork00::setDemoZaruMode(int32_t value) {
    mDemoZaruMode = true;
    mDemoZaruModeValue = value;
}

void cPlWork00::clearDemoZaruMode() {
    mDemoZaruMode = false;
}

void cPlWork00::setDemoZaruExWeapon(int32_t value) {
    mDemoZaruExWeapon = true;
    mDemoZaruExWeaponValue = value;
}

void cPlWork00::clearDemoZaruExWeapon() {
    mDemoZaruExWeapon = false;
}

bool cPlWork00::isActionDamageOrDie() {
    return isAction("coActionDamage") || isAction("coActionDamageBlow") || isAction("coActionDamageHold") ||
           isAction("coActionDie");
}

bool cPlWork00::isActionDash() {
    return isAction("coActionDash") || isAction("coActionDashBWheel");
}

void cPlWork00::resetToStay() {
    stopCoroutines(kOrderSubAction);
    mSubActionHash = 0;
    clearSlipAndTweens();
    PL_CHANGE_ACTION(coActionStay, {0});
}

bool cPlWork00::isAction(const char* name) const {
    return mActionHash == calcNameHash(name);
}

// ---------------------------------------------------------------------------
// Motions

void cPlWork00::playMotion(int32_t row, bool force) {
    if (mSubActionHash != 0) return;
    if (row >= 0 && row < kPl00RowCount && mObjSeq.mSeq) {
        const uint32_t hash = motionHash(row, mMotionForm, mMotionVariant);
        if (force || mObjSeq.mSeq->getSequenceId() != hash) mObjSeq.mSeq->playSequence(hash, mObjSeq.mName);
    }
    mMotionNo = int16_t(row);
}

void cPlWork00::playMotionKeepFrame(int32_t row, bool force, bool keepFrame) {
    QorObjSeq* seq = mObjSeq.mSeq;
    const QorObjSeq::QorPlayer* before = seq ? seq->getPlayer() : nullptr;
    const float frame = before ? before->mTime : 0.0f;
    if (row >= 0 && row < kPl00RowCount && seq) {
        const uint32_t hash = motionHash(row, mMotionForm, mMotionVariant);
        if (force || seq->getSequenceId() != hash) seq->playSequence(hash, mObjSeq.mName);
        if (QorObjSeq::QorPlayer* after = seq->getPlayer(); keepFrame && after) after->seek(frame);
    }
    mMotionNo = int16_t(row);
}

bool cPlWork00::isMotionDone() {
    if (mSubActionHash != 0) return true;
    const QorObjSeq::QorPlayer* player = mObjSeq.mSeq ? mObjSeq.mSeq->getPlayer() : nullptr;
    return !player || player->mFinished != 0;
}

bool cPlWork00::isSubActionMotionDone() {
    if (mSubActionHash == 0) return true;
    const QorObjSeq::QorPlayer* player = mObjSeq.mSeq ? mObjSeq.mSeq->getPlayer() : nullptr;
    return !player || player->mFinished != 0;
}

// ---------------------------------------------------------------------------
// Levers and buttons

bool cPlWork00::isLeverHeld(int32_t button) {
    cScene* scene = ::getCurrentScene();
    if (scene && scene->mVirtualKeys && scene->mVirtualKeys->isOn(uint32_t(button))) return true;
    if (!isButtonAllowed(button)) return false;
    // Unlike isButtonOn, a suspended scene input does not release the levers.
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application && application->isButtonOn(button);
}

float cPlWork00::getLeverX() {
    if (isLeverHeld(kRight)) return 1.0f;
    if (isLeverHeld(kLeft)) return -1.0f;
    return 0.0f;
}

uint8_t cPlWork00::getLeverXDir() {
    if (isLeverHeld(kRight)) return 2;
    if (isLeverHeld(kLeft)) return 3;
    return 255;
}

float cPlWork00::getLeverY() {
    if (isLeverHeld(kUp)) return 1.0f;
    if (isLeverHeld(kDown)) return -1.0f;
    return 0.0f;
}

uint8_t cPlWork00::getLeverYDir() {
    if (isLeverHeld(kUp)) return 0;
    if (isLeverHeld(kDown)) return 1;
    return 255;
}

// ---------------------------------------------------------------------------
// Start tests

bool cPlWork00::checkWallKick(uint8_t& side, math::Vector3& point, QorObjAdjust*& object) {
    static constexpr uint8_t kOpposite[4] = {1, 0, 3, 2};
    side = 255;
    if (!isButtonTriggered(kJump) || mWallKickLock) return false;
    uint8_t direction = 2;
    if (isLeverHeld(kRight))
        direction = 2;
    else if (isLeverHeld(kLeft))
        direction = 3;
    else
        direction = getFacingSign() >= 0.0f ? 2 : 3;
    if (probeTerrain(direction, point, object, true, 0))
        side = direction;
    else if (probeTerrain(kOpposite[direction], point, object, true, 0))
        side = kOpposite[direction];
    return side != 255;
}

void cPlWork00::refillBlitzEnergy() {
    if (cPlStatusVorav::BlitzEnergy* energy = plBlitzEnergy())
        energy->mFlags |= cPlStatusVorav::BlitzEnergy::kRefillOnKick;
}

bool cPlWork00::canAirBlitz() {
    if (!mBlitzAirborne) return true;
    const cPlStatusVorav::BlitzEnergy* energy = plBlitzEnergy();
    return energy && energy->getValue() > 0.0f;
}

bool cPlWork00::canStartBlitzDash(uint8_t& direction) {
    direction = 255;
    const bool asked = (mCmdDashDir != 255 && mCmdDashStart) || isButtonTriggered(kDash);
    if (!asked) return false;
    if (mBlitzAirborne) {
        cPlStatusVorav::BlitzEnergy* energy = plBlitzEnergy();
        if (!energy || energy->getValue() <= 0.0f) {
            if (energy) energy->mFlags |= cPlStatusVorav::BlitzEnergy::kEmptyUse;
            return false;
        }
    }
    OzrcAdjBase* adjuster = getAdjuster();
    // Room above, and not squeezed between solids.
    if (!adjuster || !checkSide0Distance() || adjuster->isSqueezeCheck()) return false;
    if (isLeverHeld(kUp))
        direction = 1;
    else if (isLeverHeld(kDown))
        direction = 2;
    else
        direction = 0;
    return true;
}

bool cPlWork00::canStartExWeapon(int32_t commandKind) {
    if (isAction("coActionDie") || isAction("coActionSPXStrome")) return false;
    if (commandKind == 5 && (isActionDamageOrDie() || mSpinChopperUsed)) return false;
    if (commandKind == 7 && mDelayingTime && mDelayingTime->getTarget()) return false;
    return true;
}

bool cPlWork00::canTurnByLever() {
    return !(mSubActionHash == calcNameHash("coAttackBWheel1st") && mLockOnParams && isButtonOn(kShoot));
}

// ---------------------------------------------------------------------------
// Angles and facing

float cPlWork00::getBlitzDirAngle(uint8_t direction, bool mirror) {
    static constexpr float kAngles[3] = {0.0f, 0.5235988f, 5.497787f};
    if (direction > 2) return 0.0f;
    const float a = kAngles[direction];
    if (!mirror) return a;
    const float halfPi = std::numbers::pi_v<float> / 2.0f;
    float m = std::fmod(2.0f * (kPl00TwoPi - (a - halfPi)) + a, kPl00TwoPi);
    if (m < 0.0f) m += kPl00TwoPi;
    return m;
}

float cPlWork00::splitDashAngle(float angle, uint8_t facing, uint8_t& outFacing, uint8_t& outDirection) {
    outFacing = facing;
    const float c = std::cos(angle);
    if (std::fabs(c) > 1.1920929e-7f) outFacing = c <= 0.0f ? 1 : 0;
    if (c < 0.0f) angle = std::numbers::pi_v<float> - angle;
    const float d = std::fmod(angle + 6.6758847f, kPl00TwoPi);
    if (d <= 0.7853982f)
        outDirection = 0;
    else if (d >= 3.5342917f)
        outDirection = 2;
    else
        outDirection = 1;
    return d;
}

uint8_t cPlWork00::getSideDir(uint8_t side, bool a, bool b) {
    if (side == 255) return 255;
    if (b) {
        if (side == 1) return 1;
        if (side == 2) return 0;
    } else if (a) {
        if (side == 1) return 2;
        if (side == 2) return 3;
    }
    return 255;
}

float cPlWork00::getFacingSign() {
    return mFlips[0] ? -1.0f : 1.0f;
}

void cPlWork00::setFacingBySign(float value) {
    setFlip(0, value < 0.0f ? 1 : 0);
}

void cPlWork00::clearSlipAndTweens() {
    mSlipCtrl.mMode = 0;
    mSlipCtrl.mSpeed = 0.0f;
    mSlipCtrl.mActive = false;
    stopPosTween();
}

bool cPlWork00::findWaterSurface(const math::Vector3& position, float& outY) {
    outY = position.y;
    OzrcCollEx::Check::Search::Params params;
    params.direction = OzrcCollEx::Down;
    params.position = QorVector3(position);
    OzrcCollEx::Check::Search::Result result;
    if (!OzrcCollEx::Check::Search::runOut(params, result, 0x00100000u)) return false;
    if (result.point.y <= position.y) return false;
    outY = result.point.y;
    return true;
}

bool cPlWork00::canDropThrough() {
    if (isLeverHeld(kUp) || !isLeverHeld(kDown)) return false;
    const OzrcAdjBase* adjuster = getAdjuster();
    return adjuster && adjuster->getContacts().contacts[OzrcCollEx::Up].isAllOneWay();
}

void cPlWork00::moveX(float v) {
    setTweenMotion(QorTween::kPositionX, v, 0.0f, 1.0f);
}

float cPlWork00::getGravityScale() {
    const Coll::Gravity::Params* gravity = Coll::Gravity::getParams(OzrcCollEx::getMapVariant());
    return gravity ? gravity->scale : 1.0f;
}

// ---------------------------------------------------------------------------
// Standing and running

CO_FUNC(cPlWork00, coActionStay) {
    CO_BEGIN(coActionStay);
    stopPosTween();
    CO_CALL_ASYNC(coSubActionStayCheck, kOrderAction);
    CO_CALL_ASYNC(coSubActionStaySeq, kOrderAction, {coArgs.entryKind});
    for (;;) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionStayCheck) {
    CO_BEGIN(coSubActionStayCheck);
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
                PL_SWITCH(coActionJump, {.mode = 0});
            }
            if (isButtonTriggered(kShoot) && !mLockOnParams && mBWheelChainWait > 0.0f)
                PL_SWITCH(coActionBWheel2nd, );
            if (mSubActionHash == 0 && isButtonOn(kShoot)) PL_START_SUB_ACTION(coAttackBWheel1st, {false});
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionStaySeq) {
    CO_BEGIN(coSubActionStaySeq);
    // No switch here: the resume points are the body's own case labels.
    if (coArgs.entryKind == 1) {
        playMotion(11, true);
        while (!isMotionDone()) CO_SLEEP(0);
        if (!getAdjuster() || !getAdjuster()->isSunk()) {
            playMotion(12, true);
            while (!isMotionDone()) CO_SLEEP(0);
        }
    } else if (coArgs.entryKind == 2 || coArgs.entryKind == 3) {
        playMotion(coArgs.entryKind == 2 ? 5 : 48, true);
        while (!isMotionDone()) CO_SLEEP(0);
    }
    if (mEventRunKind != -1 && mEventRunPhase >= 2) {
        mEventRunKind = -1;
        mEventRunPhase = 255;
    }
    for (;;) {
        playMotion(mOnMovingFloor || mPushFrames > 0 ? 1 : 0, false);
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cPlWork00, coActionRun) {
    CO_BEGIN(coActionRun);
    CO_CALL_ASYNC(coSubActionRun, kOrderAction);
    if (coArgs.playRunIn) {
        playMotion(2, false);
        mRunLoop = false;
        for (;;) {
            if (mSubActionHash != 0) {
                mRunLoop = true;
                break;
            }
            if (isMotionDone()) {
                playMotion(3, false);
                mRunLoop = true;
                break;
            }
            CO_SLEEP(0);
        }
    } else {
        playMotion(3, false);
        mRunLoop = true;
    }
    for (;;) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionRun) {
    struct QorCoLocalImpl : QorCoLocal {
        float eventRunDir = 0.0f;
    };
    CO_BEGIN(coSubActionRun);
    coLocal.eventRunDir = 0.0f;
    if (mEventRunKind == 0 && mEventRunPhase <= 1) {
        mEventRunPhase = 1;
        const float x = getPos().x;
        coLocal.eventRunDir = mEventRunTargetX > x ? 1.0f : mEventRunTargetX < x ? -1.0f : 0.0f;
    }
    for (;;) {
        {
            uint8_t direction = 255;
            if (!isOnGround()) PL_SWITCH(coActionJump, {.mode = 1});
            if (canStartBlitzDash(direction) && direction == 1) PL_SWITCH(coActionBlitzDash, {1});
            if (isSideCmdDashStarted() || isButtonTriggered(kDash)) PL_SWITCH(coActionDash, );
            if (isButtonTriggered(kJump)) {
                if (canDropThrough()) PL_SWITCH(coActionJump, {.mode = 2});
                PL_SWITCH(coActionJump, {.mode = 0, .runJump = true});
            }
            if (mSubActionHash == 0 && isButtonOn(kShoot)) PL_START_SUB_ACTION(coAttackBWheel1st, {false});

            float d = isLeverHeld(kRight) ? 1.0f : isLeverHeld(kLeft) ? -1.0f : 0.0f;
            float s = kPl00RunSpeed;
            if (mEventRunKind == 0 && mEventRunPhase == 1) {
                const float dx = mEventRunTargetX - getPos().x;
                if (dx != 0.0f && dx * coLocal.eventRunDir > 0.0f) {
                    d = coLocal.eventRunDir;
                    s = std::min(std::fabs(dx), kPl00RunSpeed);
                }
            }
            if (d == 0.0f) {
                if (mEventRunKind == 0 && (mEventRunPhase == 1 || mEventRunPhase == 2)) mEventRunPhase = 2;
                PL_SWITCH(coActionStay, {0});
            }
            setFlip(0, d < 0.0f ? 1 : 0);
            moveX(s * d);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

// ---------------------------------------------------------------------------
// Jump and fall

CO_FUNC(cPlWork00, coActionJump) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTSharedPointer<QorCoArgscoSubActionJumpRise> rise;
        QorTSharedPointer<QorCoArgscoPostActionJumpRiseVMove> riseMove;
        bool sunkAtStart = false;
    };
    CO_BEGIN(coActionJump);
    stopTween(QorTween::kPositionX);
    coLocal.sunkAtStart = getAdjuster() && getAdjuster()->isSunk();
    if (coArgs.mode == 0 && !mDashJump &&
        (isSideCmdDashStarted() || isButtonTriggered(kDash) || isButtonOn(kDash)))
        mDashJump = true;
    CO_CALL_ASYNC(coSubActionJumpHMove, kOrderAction);
    if (coArgs.mode == 0) {
        {
            PlayerHandle handle;
            if (mDashJump) playVoiceByIdPos(handle, kPl00DashJumpVoice, 0.0f, kOrderAction, true);
            playMotion(7, true);
            if (OzrcCollEx::Code::getCodeAt(getPos()) & kPl00SpecialStepBit) {
                playSePos(handle, kPl00SpecialStepJumpCue, 0.0f, kOrderAction, true);
            } else if (coArgs.runJump) {
                const auto* material = Coll::Code::Material::FootStep::getParams(getFloorCodeInfo());
                if (material) playSePos(handle, material->stepCue, 0.0f, kOrderAction, true);
            }

            float speed = kPl00JumpSpeed;
            float deceleration = kPl00JumpDeceleration;
            const math::Vector3 pos = getPos();
            const OzrcAdjBase* adjuster = getAdjuster();
            if (coLocal.sunkAtStart) {
                playSePos(handle, kPl00SunkJumpCue, 0.0f, kOrderAction, true);
                cEffWork06::CreateParams splash(cEffWork06::kSand, 0, uint8_t(randBool() & 1), pos);
                splash.layer = 8;
                splash.drawPriority = 168;
                splash.snap = 1;
                splash.playSound = 1;
                splash.soundChoice = 1;
                OzrcCollEx::Check::Search::Params below;
                below.direction = OzrcCollEx::Down;
                below.position = QorVector3(pos);
                below.width = 16.0f;
                OzrcCollEx::Check::Search::Result found;
                const bool surface = OzrcCollEx::Check::Search::run(below, found, nullptr, nullptr) &&
                                     pos.y - found.point.y <= 16.0f;
                splash.variant = surface ? 1 : 0;
                splash.offset = surface ? math::Vector3{randRangeFloat(-4.0f, 4.0f), 12.0f, 0.0f}
                                        : math::Vector3{randRangeFloat(-8.0f, 8.0f), 8.0f, 0.0f};
                Eff::createEffWork06(splash);
                speed = kPl00SunkJumpSpeed;
                deceleration = kPl00SunkJumpDeceleration;
            } else if (adjuster && adjuster->getContacts().contacts[OzrcCollEx::Up].isAllSinking()) {
                const struct {
                    uint8_t variant;
                    float dx, dy;
                    uint8_t flag;
                } puffs[3] = {{0, -18.0f, 8.0f, 0}, {0, 18.0f, 8.0f, 0}, {1, 0.0f, 12.0f, 1}};
                for (const auto& puff : puffs) {
                    cEffWork06::CreateParams splash(cEffWork06::kSand, puff.variant, uint8_t(randBool() & 1),
                                                    {pos.x + puff.dx, pos.y + puff.dy, pos.z});
                    splash.layer = 8;
                    splash.drawPriority = 168;
                    splash.snap = 0;
                    splash.playSound = puff.flag;
                    splash.soundChoice = 1;
                    Eff::createEffWork06(splash);
                }
            }
            startTween(QorTween::kPositionY, speed, -deceleration * getGravityScale(), 0.0f);
        }
        coLocal.rise = CO_CALL_ASYNC(coSubActionJumpRise, kOrderAction);
        coLocal.riseMove = CO_CALL_ASYNC(coPostActionJumpRiseVMove, kOrderActionCompanion);
        for (;;) {
            if (coLocal.rise->isEnd() || coLocal.riseMove->isEnd()) break;
            if (mMotionNo != 8 && mSubActionHash == 0 && isMotionDone()) playMotion(8, true);
            CO_SLEEP(0);
        }
    }
    {
        if (coArgs.mode == 2) {
            if (OzrcAdjBase* adjuster = getAdjuster()) adjuster->requestDrop();
            mWallKickLock = true;
        }
        int32_t motion = 9;
        if (coArgs.motionOverride != 0xFFFF)
            motion = coArgs.motionOverride;
        else if (coArgs.mode == 3 && mMotionNo == 10)
            motion = 10;
        playMotion(motion, false);
        float start = 0.0f;
        if (coArgs.mode == 3 && hasTween(QorTween::kPositionY)) start = getTweenValue(QorTween::kPositionY);
        const float g = getGravityScale();
        startTween(QorTween::kPositionY, start, kPl00FallAcceleration * g, kPl00FallSpeed * g);
    }
    CO_CALL_ASYNC(coSubActionJumpFall, kOrderAction,
                  {coArgs.motionOverride, coLocal.sunkAtStart, coArgs.keepBlitzOnWallKick});
    CO_CALL_ASYNC(coPostActionJumpFallVMove, kOrderActionCompanion);
    for (;;) {
        if (mMotionNo != 10 && mSubActionHash == 0 && isMotionDone()) playMotion(10, true);
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    mDashJump = false;
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionJumpHMove) {
    struct QorCoLocalImpl : QorCoLocal {
        bool firstFrame = true;
    };
    CO_BEGIN(coSubActionJumpHMove);
    for (;;) {
        {
            if (!coLocal.firstFrame) {
                uint8_t direction = 255;
                if (canStartBlitzDash(direction)) PL_SWITCH(coActionBlitzDash, {direction});
                const OzrcAdjBase* adjuster = getAdjuster();
                if (adjuster && adjuster->isSunk() && (isSideCmdDashStarted() || isButtonTriggered(kDash)))
                    PL_SWITCH(coActionDash, );
            }
            if (mSubActionHash == 0 && isButtonOn(kShoot)) PL_START_SUB_ACTION(coAttackBWheel1st, {false});
            const float d = isLeverHeld(kRight) ? 1.0f : isLeverHeld(kLeft) ? -1.0f : 0.0f;
            if (d != 0.0f) {
                if (canTurnByLever()) setFlip(0, d < 0.0f ? 1 : 0);
                moveX((mDashJump ? kPl00DashAirSpeed : kPl00AirSpeed) * d);
            }
            coLocal.firstFrame = false;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionJumpRise) {
    CO_BEGIN(coSubActionJumpRise);
    while (isButtonOn(kJump)) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cPlWork00, coPostActionJumpRiseVMove) {
    CO_BEGIN(coPostActionJumpRiseVMove);
    while (hasTween(QorTween::kPositionY) && !isTouchingCeiling()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionJumpFall) {
    struct QorCoLocalImpl : QorCoLocal {
        bool firstFrame = true;
    };
    CO_BEGIN(coSubActionJumpFall);
    for (;;) {
        {
            if (!(coArgs.motionOverride != 0xFFFF && coArgs.motionOverride == uint16_t(mMotionNo))) {
                uint8_t side = 255;
                math::Vector3 point = getPos();
                QorObjAdjust* object = nullptr;
                if (checkWallKick(side, point, object)) {
                    if (coArgs.keepBlitzOnWallKick) mBlitzAirborne = false;
                    PL_SWITCH(coActionWallKick, {side, 0, point, object});
                }
            }
            if (!coLocal.firstFrame && !coArgs.sunkAtStart && isButtonTriggered(kJump)) PL_SWITCH(coActionHover, );
            coLocal.firstFrame = false;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cPlWork00, coPostActionJumpFallVMove) {
    CO_BEGIN(coPostActionJumpFallVMove);
    for (;;) {
        if (isOnGround()) PL_SWITCH(coActionStay, {1});
        CO_SLEEP(0);
    }
    CO_END;
}
