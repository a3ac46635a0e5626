#include "game/enemy/zako/cZkWork06.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/scene/QorSScrollEng.h"
#include "game/debug/cParamTable.h"
#include "game/enemy/zako/ZkSetC.h"
#include "game/enemy/zako/ZkSound.h"
#include "game/work/cHitParams.h"
#include "game/work/cTweenedObjSeq.h"
#include "game/work/cWorkGroup.h"
#include "game/work/effect/cEffWork04.h"

#include <array>
#include <cmath>

namespace {

constexpr int32_t kWheelDrawPriority = 64;
constexpr int32_t kWheelCutNearPriority = 164;
constexpr int32_t kWheelCutFarPriority = 60;
constexpr float kWheelCentreHeight = 20.0f;
constexpr float kWheelGaugeHeight = 56.0f;
// The look-ahead: up to 72 units at full speed, in 16-unit cells, from 32 up.
constexpr float kWheelProbeCell = 16.0f;
constexpr float kWheelProbeReach = 72.0f;
constexpr float kWheelProbeHeight = 32.0f;
constexpr float kWheelSkidSpeed = -0.1f;
constexpr float kWheelBrakeDustSpeed = 0.5f;
constexpr float kWheelFallAcceleration = -0.4f;

uint32_t wheelMotionHash(cZkWork06::Motion motion) {
    static const auto hashes = [] {
        std::array<uint32_t, cZkWork06::kMotionCount> built;
        for (uint32_t i = 0; i < cZkWork06::kMotionCount; ++i)
            built[i] = calcNameHash(cZkWork06::kMotionNames[i]);
        return built;
    }();
    return hashes[motion];
}

// The values the four dust presets share.
cEffWork04::SmokeParams wheelDust(const cZkWork06& wheel, const math::Vector3& at,
                                  const math::Vector3& direction, int32_t density) {
    cEffWork04::SmokeParams params;
    params.position = at;
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    params.direction = length > 0.0f ? math::Vector3{direction.x / length, direction.y / length, 0.0f}
                                     : math::Vector3{0.0f, 0.0f, 0.0f};
    params.count = density;
    params.scaleXBase = params.scaleYBase = 0.7f;
    params.scaleXSpread = params.scaleYSpread = 0.0f;
    params.scaleXStart = params.scaleYStart = 0.4f;
    params.scaleXEnd = params.scaleYEnd = 0.9f;
    params.scaleXCurve = params.scaleYCurve = 2;
    params.colorPreset = wheel.getContactMaterial(1);
    return params;
}

void wheelSetRanges(cEffWork04::SmokeParams& params, float distanceBase, float distanceSpread, float angle,
                    float speedBase, float speedSpread, float fadeShare, float holdBase, float holdSpread,
                    float fadeBase, float fadeSpread) {
    params.distanceBase = distanceBase;
    params.distanceSpread = distanceSpread;
    params.angleSpread = angle;
    params.speedBase = speedBase;
    params.speedSpread = speedSpread;
    params.fadeShare = fadeShare;
    params.holdBase = holdBase;
    params.holdSpread = holdSpread;
    params.fadeBase = fadeBase;
    params.fadeSpread = fadeSpread;
}

} // namespace

const char* const cZkWork06::kParamNames[kParamCount] = {
    "索敵範囲",
    "初回時速度",
    "最高速度",
    "最低速度",
    "移動時加速",
    "ターン移行時減速",
    "ターン移行判定ＰＬとの距離",
    "壁衝突時最低移動距離",
};
const char* const cZkWork06::kMotionNames[kMotionCount] = {"緑_移動", "緑_振り向きA", "緑_振り向きB",
                                                           "緑_切断やられ_手前", "緑_切断やられ_奥"};
const char* const cZkWork06::kPieceNames[kPieceCount] = {"緑_破片1", "緑_破片2", "緑_破片3", "緑_欠片4",
                                                         "緑_破片5"};
const HitRect cZkWork06::kAttackRects[2] = {{0, 24, 34, 16, 0}, {0, 24, 16, 34, 0}};
const HitRect cZkWork06::kDefenseRects[2] = {{0, 24, 42, 22, 0}, {0, 24, 22, 42, 0}};

WORK_DEFINE_DTI_EX(cZkWork06, "cZkWork06", &cZkWork::sMyDTI, new cZkWork06(), new cZkWork06(a, b, c, d, 0))

cZkWork06::cZkWork06() : cZkWork(0, 0, 0, 0, 0) {}

cZkWork06::cZkWork06(int32_t a, int32_t b, int32_t c, int32_t d, int32_t extra) : cZkWork(a, b, c, d, extra) {
    setWorkType(kWorkType);
    mObjSeq.mSeq = createTweenedObjSeq(kResource, nullptr);
    mObjSeq.mSeq->setDrawPriority(kWheelDrawPriority);
    playMotion(kMotionRoll);
    ZkSetC::faceByCreationValue(*this, b);
}

cZkWork06::~cZkWork06() {
    mRollSound.reset();
    mTarget.reset();
}

math::Vector3 cZkWork06::getCenterPos() {
    const math::Vector3 position = getPos();
    return {position.x, position.y + kWheelCentreHeight, position.z};
}

void cZkWork06::getVitalGaugePos(math::Vector3& out) {
    const math::Vector3 position = getPos();
    out = {position.x, position.y + kWheelGaugeHeight, position.z};
}

const char* cZkWork06::getParamName() {
    return "ZK06";
}

bool cZkWork06::canBeHeld(uint32_t) {
    return ZkSetC::canBeHeld(*this);
}

float cZkWork06::getFacingSign() const {
    return ZkSetC::getFacingSign(*this);
}

void cZkWork06::faceDirection(float dx) {
    setFlip(0, dx < 0.0f ? 1 : 0);
}

void cZkWork06::turnAround() {
    setFlip(0, mFlips[0] == 1 ? 0 : 1);
}

float cZkWork06::getParam(Param slot) {
    static const uint32_t title = calcNameHash(kParamTitle);
    static const auto names = [] {
        std::array<uint32_t, kParamCount> hashes;
        for (uint32_t i = 0; i < kParamCount; ++i) hashes[i] = calcNameHash(kParamNames[i]);
        return hashes;
    }();
    return getParamFloat(title, names[slot]);
}

void cZkWork06::playMotion(Motion motion) {
    if (mObjSeq.mSeq) mObjSeq.mSeq->playSequence(wheelMotionHash(motion), mObjSeq.mName);
}

bool cZkWork06::lookAtPlayer(float range) {
    cActWork* player = findPlayerOnScreen();
    mTarget = player;
    const math::Vector3 target = player ? player->getPos() : math::Vector3{};
    const math::Vector3 own = getPos();
    faceDirection(target.x - own.x);
    return range > std::fabs(own.x - target.x) && range > std::fabs(own.y - target.y);
}

bool cZkWork06::findWallAhead(float speed) {
    const float sign = getFacingSign();
    const float ratio = std::fabs(speed / getParam(kMaxSpeed));
    const int32_t cells = std::isfinite(ratio) ? int32_t(ratio * kWheelProbeReach / kWheelProbeCell) : 0;
    const math::Vector3 own = getPos();
    QorVector3 probe{own.x + kWheelProbeCell * sign, own.y + kWheelProbeHeight, own.z};
    const QorSScrollEng* scroll = QorSScrollEng::getInstance();
    for (int32_t i = 0; scroll && i < cells; ++i, probe.x += kWheelProbeCell * sign) {
        const uint32_t code = scroll->getChipAttr(probe);
        const uint32_t shape = code & 0xFFu;
        // A slope ahead hides whatever lies behind it.
        if (shape < 32 && (shape & 0xFu) != 0) break;
        if (code != 0) return true;
    }
    return sign < 0.0f ? isTouchingLeft() : isTouchingRight();
}

bool cZkWork06::isOnGround() const {
    return isTouching();
}

void cZkWork06::initHit() {
    AdjustInitializeParams adjust;
    adjust.box = {0, 22, 44, 44};
    adjust.terrainOn = 1;
    adjust.objectsOn = 1;
    adjust.conveyorOn = 1;
    adjust.conveyorScale = 1.0f;
    adjust.sinkSpeedScale = 1.0f;
    adjust.initialSnap = 1;
    adjustInitialize(adjust);
    static const Hit::AttackParams attack = Hit::AttackParams::initPreset0_22(cHitPow(25.0f), 0, 0);
    static const Hit::DefenseParams defense = Hit::DefenseParams::initType3(0, 0);
    ZkSetC::initHit(*this, &attack, 1, &defense, 1, kAttackRects, 2, kDefenseRects, 2);
    setHitEnable(false);
}

void cZkWork06::spawnRollDust() {
    const math::Vector3 own = getPos();
    const float s = getFacingSign();
    cEffWork04::SmokeParams params = wheelDust(*this, {own.x, own.y + 3.0f, own.z}, {-s, 0.5f, 0.0f}, 3);
    wheelSetRanges(params, 0.0f, 8.0f, 0.0f, 12.0f, 4.0f, 1.0f, 8.0f, 4.0f, 16.0f, 6.0f);
    cEffWork04::spawnCluster(params);
}

void cZkWork06::spawnSkidDust() {
    const math::Vector3 own = getPos();
    const float s = getFacingSign();
    cEffWork04::SmokeParams params = wheelDust(*this, {own.x, own.y + 3.0f, own.z}, {-s, 0.5f, 0.0f}, 4);
    wheelSetRanges(params, 0.0f, 8.0f, 0.0872665f, 24.0f, 8.0f, 1.0f, 16.0f, 5.0f, 16.0f, 6.0f);
    params.scaleTimeFactor = 0.5f;
    cEffWork04::spawnCluster(params);
}

void cZkWork06::spawnBrakeDust() {
    const math::Vector3 own = getPos();
    const float s = getFacingSign();
    cEffWork04::SmokeParams params =
        wheelDust(*this, {own.x + 5.0f * s, own.y + 3.0f, own.z}, {-s, 0.3f, 0.0f}, 5);
    wheelSetRanges(params, 0.0f, 4.0f, 0.0f, 16.0f, 12.0f, 1.0f, 16.0f, 4.0f, 16.0f, 6.0f);
    params.scaleTimeFactor = 0.5f;
    cEffWork04::spawnCluster(params);
}

void cZkWork06::spawnLandingDust() {
    const math::Vector3 own = getPos();
    for (const float side : {1.0f, -1.0f}) {
        cEffWork04::SmokeParams params = wheelDust(*this, own, {side, 0.3f, 0.0f}, 4);
        params.randomRange = 12;
        wheelSetRanges(params, 4.0f, 20.0f, 0.10472f, 6.0f, 5.0f, 1.0f, 18.0f, 4.0f, 16.0f, 4.0f);
        cEffWork04::spawnCluster(params);
    }
    cEffWork04::SmokeParams params = wheelDust(*this, own, {0.0f, 0.0f, 0.0f}, 4);
    params.randomRange = 12;
    wheelSetRanges(params, 0.0f, 2.0f, 0.0f, 1.0f, 0.5f, 0.5f, 18.0f, 4.0f, 16.0f, 4.0f);
    cEffWork04::spawnCluster(params);
}

CO_FUNC(cZkWork06, main) {
    struct QorCoLocalImpl : QorCoLocal {
        float range = 0.0f;
    };
    CO_BEGIN(main);
    initHit();
    coLocal.range = getParam(kSearchRange);
    while (!lookAtPlayer(coLocal.range)) CO_SLEEP(0);
    setHitEnable(true);
    CHANGE_ACTION(coActionMove);
    startCoroutine(&cZkWork06::coActionFall, new QorCoArgscoActionFall(), kOrderActionCompanion);
    while (!ZkSetC::isDead(*this)) {
        if (ZkSetC::wasFrozen(*this) && !(mFrozen & 1))
            startCoroutine(&cZkWork06::coSubFrozen, new QorCoArgscoSubFrozen(), ZkSetC::kGroupFrozen);
        CO_SLEEP(0);
    }
    CHANGE_ACTION(coActionDead);
    CO_END;
}

CO_FUNC(cZkWork06, coActionMove) {
    struct QorCoLocalImpl : QorCoLocal {
        float v = 0.0f;
        float x0 = 0.0f;
        float s = 1.0f;
        float dustTimer = 0.0f;
        float turnTimer = 0.0f;
        bool wallTurn = false;
    };
    CO_BEGIN(coActionMove);
    mRollSound.reset();
    playSePos(mRollSound, kRollSound, 0.0f, kOrderAction, true);
    coLocal.v = getParam(kStartSpeed) * getFacingSign();
    coLocal.wallTurn = false;
    for (;;) {
        // The nearest player along x, however far, turns it.
        mTarget = getPlWorkGroup().findNearestActWorkX(getPos(), QorTween::kEndless);
        while (!isOnGround()) CO_SLEEP(0);
        playMotion(kMotionRoll);
        coLocal.x0 = getPos().x;
        coLocal.s = getFacingSign();
        coLocal.dustTimer = 6.0f;

        // Rolling until something turns it.
        for (;;) {
            if (!(mFrozen & 1)) {
                const float dt = getTimeScale();
                const float a = getParam(kAcceleration);
                const float top = getParam(kMaxSpeed);
                const float x = getPos().x + a * coLocal.s * dt * dt / 2.0f + coLocal.v * dt;
                getTween().setChannel(QorTween::kPositionX, x);
                coLocal.v += a * coLocal.s * dt;
                if (std::fabs(coLocal.v) >= top) coLocal.v = top * coLocal.s;
                if (findWallAhead(coLocal.v)) {
                    coLocal.wallTurn = true;
                    break;
                }
                const cActWork::SPtr target = mTarget.lock();
                if ((!coLocal.wallTurn || std::fabs(x - coLocal.x0) >= getParam(kRollAfterWall)) && target &&
                    (target->getPos().x - x) * getFacingSign() <= -getParam(kTurnDistance)) {
                    coLocal.wallTurn = false;
                    break;
                }
                coLocal.dustTimer -= dt;
                if (coLocal.s * coLocal.v <= kWheelSkidSpeed) {
                    if (coLocal.dustTimer <= 0.0f) {
                        if (isOnGround()) spawnSkidDust();
                        coLocal.dustTimer = 6.0f;
                    }
                } else if (coLocal.dustTimer <= 0.0f) {
                    if (isOnGround()) spawnRollDust();
                    coLocal.dustTimer = 8.0f;
                }
            }
            CO_SLEEP(0);
        }

        // Braking into the turn.
        ZkSound::play(*this, kTurnSound);
        playMotion(kMotionTurnA);
        coLocal.turnTimer = 4.0f;
        coLocal.dustTimer = 3.0f;
        for (;;) {
            if (!(mFrozen & 1)) {
                const float dt = getTimeScale();
                const float d = getParam(kBrake);
                getTween().setChannel(QorTween::kPositionX,
                                      getPos().x + coLocal.v * dt - d * coLocal.s * dt * dt / 2.0f);
                coLocal.v -= d * coLocal.s * dt;
                if ((!mObjSeq.mSeq || mObjSeq.mSeq->getSequenceId() != wheelMotionHash(kMotionTurnB)) &&
                    coLocal.turnTimer <= 0.0f) {
                    coLocal.turnTimer = 6.0f;
                    playMotion(kMotionTurnB);
                }
                const float minimum = getParam(kMinSpeed);
                if (std::fabs(coLocal.v) <= minimum) {
                    coLocal.v = minimum * coLocal.s;
                    break;
                }
                if (isTouchingLeft() || isTouchingRight()) {
                    coLocal.v = 0.0f;
                    break;
                }
                if (std::fabs(coLocal.v) > kWheelBrakeDustSpeed && isOnGround()) {
                    coLocal.dustTimer -= dt;
                    if (coLocal.dustTimer <= 0.0f) {
                        spawnBrakeDust();
                        coLocal.dustTimer = 3.0f;
                    }
                }
                coLocal.turnTimer -= dt;
            }
            CO_SLEEP(0);
        }

        while (coLocal.turnTimer > 0.0f) {
            coLocal.turnTimer -= getTimeScale();
            CO_SLEEP(0);
        }
        turnAround();
        playMotion(kMotionTurnA);
        CO_CALL(waitProc, {4.0f});
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cZkWork06, coActionFall) {
    CO_BEGIN(coActionFall);
    for (;;) {
        if (ZkSetC::isDead(*this)) CO_RETURN();
        if (!isOnGround()) {
            // Accelerating downward until it lands.
            getTween().setMotion(QorTween::kPositionY, 0.0f, kWheelFallAcceleration, QorTween::kEndless);
            mPendingVelocities[QorTween::kPositionY] = kNoVelocity;
            while (!isOnGround()) CO_SLEEP(0);
            getTween().stop(QorTween::kPositionY);
            mPendingVelocities[QorTween::kPositionY] = kNoVelocity;
            spawnLandingDust();
            ZkSound::play(*this, kLandingSound);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cZkWork06, coSubFrozen) {
    CO_BEGIN(coSubFrozen);
    if (mObjSeq.mSeq) mObjSeq.mSeq->pause();
    if (mRollSound &&
        !(mRollSound->getFlags() & (QorSSoundEng::QorPlayer::kPausing | QorSSoundEng::QorPlayer::kStopping)))
        mRollSound->pause(true, 1.0f, 0.0f);
    mFrozen |= 1;
    CO_CALL(coHoldCommon, {ZkSetC::kHoldGravity, ZkSetC::kHoldMaxFall});
    if (mRollSound && (mRollSound->getFlags() & QorSSoundEng::QorPlayer::kPausing) &&
        !(mRollSound->getFlags() & QorSSoundEng::QorPlayer::kStopping))
        mRollSound->pause(false, 1.0f, 0.0f);
    CO_CLEANUP;
    if (mObjSeq.mSeq) mObjSeq.mSeq->resume();
    mFrozen &= ~1u;
    CO_END;
}

CO_FUNC(cZkWork06, coActionDead) {
    CO_BEGIN(coActionDead);
    if (mRollSound && !(mRollSound->getFlags() & QorSSoundEng::QorPlayer::kStopping))
        mRollSound->stop(12.0f, 0.0f);
    stopPosTween();
    setHitEnable(false);
    if (ZkSetC::wasSlashed(*this)) CO_CALL(coActionSlashed);
    {
        static const auto kinds = [] {
            constexpr float kSizes[kPieceCount] = {8.0f, 3.0f, 4.0f, 5.0f, 5.0f};
            std::array<cEffWork02::PieceKind, kPieceCount> built;
            for (uint32_t i = 0; i < kPieceCount; ++i)
                built[i] = ZkSetC::makePieceKind(calcNameHash(kPieceNames[i]), kSizes[i], int32_t(kSizes[i]),
                                                 1, 0, 48.0f);
            return built;
        }();
        const math::Vector3 centre = getCenterPos();
        ZkSetC::spawnDebris(*this, kResource, kinds.data(), kPieceCount, centre, centre);
        ZkSetC::explode(*this, centre, true);
    }
    CO_CLEANUP;
    end();
    CO_END;
}

CO_FUNC(cZkWork06, coActionSlashed) {
    struct QorCoLocalImpl : QorCoLocal {
        QorObjSeq* far = nullptr;
        QorObjSeq::QorPlayer::SPtr player;
    };
    CO_BEGIN(coActionSlashed);
    if (const cActWork::SPtr target = mTarget.lock()) ZkSetC::createSlash(*this, target->getPos().x);
    ZkSound::play(*this, ZkSetC::kCutApartSound);
    if (mObjSeq.mSeq) {
        mObjSeq.mSeq->setDrawPriority(kWheelCutNearPriority);
        playMotion(kMotionCutNear);
    }
    coLocal.far = createObjSeq(kResource, static_cast<QorObjParams*>(nullptr), 0);
    if (coLocal.far) {
        coLocal.far->setDrawPriority(kWheelCutFarPriority);
        coLocal.player = coLocal.far->playSequence(wheelMotionHash(kMotionCutFar), mObjSeq.mName);
    }
    if (!coLocal.player) CO_RETURN();
    while (!coLocal.player->mFinished) CO_SLEEP(0);
    mVisible = 0;
    CO_CLEANUP;
    if (coLocal.far) coLocal.far->mEnded = 1;
    CO_END;
}
