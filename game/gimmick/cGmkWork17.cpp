#include "game/gimmick/cGmkWork17.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/debug/cParamTable.h"
#include "game/frame/SetDataPoint.h"
#include "game/frame/cApplication.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/frame/sGameManager.h"
#include "game/gimmick/BrokenPiece.h"
#include "game/hit/HitParams.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "game/item/cItmWork02.h"
#include "game/setlayer/cSetLayerControlData.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/cHitParams.h"
#include "game/work/cWorkGroup.h"
#include "game/work/effect/cEffWork04.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr const char* kBoulderParamNames[cGmkWork17::kParamCount] = {
    "本体接触ダメージ",
    "転がり初速度",
    "転がり最高速度",
    "転がり加速度",
    "転がり開始遅延(パネル入り)",
    "転がり中画面振動量",
    "衝突時画面振動量",
    "破片分裂時画面振動量",
    "破片消滅フェード(フレーム)",
    "破片消滅煙生存時間(フレーム)",
    "転がり中破片生成頻度",
    "破壊時破片(大)飛び散り初速度倍率",
    "破壊時破片(小)飛び散り初速度倍率",
    "転がりSEQ再生速度調整",
};

constexpr uint32_t kBoulderGroupMain = 64;
constexpr float kBoulderSmokeFrames = 5.0f;
constexpr float kBoulderBurstFrames = 15.0f;
constexpr float kBoulderNoExtents[4] = {0.0f, 0.0f, 0.0f, 0.0f};

uint32_t boulderResource() {
    static const uint32_t hash = calcNameHash(cGmkWork17::kResourceName);
    return hash;
}

// The frame step of the work's timers: its world time scale × the application speed.
float boulderStep(cGmkWork17& work) {
    return work.getTimeScale();
}

} // namespace

GMK_DEFINE_DTI(cGmkWork17, cGmkWork)

cGmkWork17::cGmkWork17(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cGmkWork(a, b, c, d, nodeTag) {
    mWorkType = kWorkType;

    adjustInitialize(makeBodyRecord(64, 128));

    mPicture.mSeq = createObjSeq(boulderResource(), nullptr, 0);
    if (mPicture.mSeq) {
        mPicture.mSeq->setDrawPriority(kDrawPriority);
        mPicture.mSeq->mVisible = 1;
    }
    play("Wait");

    {
        mContactAttack[0] = Hit::AttackParams::initPreset0_24(cHitPow(getParam(kContactPower)), 0, 0);
        static const Hit::DefenseParams kDefense = Hit::DefenseParams::initType5(1u << 13, 1u << 6);
        hitInitialize(
            HitInitializeParams(this, kHitKindGimmick, mContactAttack, 1, &kDefense, 1, nullptr, 0));
    }
    if (mHitParams) {
        static const HitRect kAttackRect{0, 64, 112, 112, 0};
        static const HitRect kDefenseRect{0, 64, 128, 128, 0};
        setAttackRects(&kAttackRect, 1);
        setDefenseRects(&kDefenseRect, 1);
        setAttackEnable(false);
    }
    objAdjustInitialize(ObjAdjustInitializeParams(0.0f, 64.0f, 128.0f, 128.0f, 8, 0));

    mFlags = 0;
    mVibration = new OzrcTaskVibration();
    addChild(mVibration.get());

    startCoroutine(&cGmkWork17::coMain, new QorCoArgscoMain(), kBoulderGroupMain);
    CHANGE_ACTION(coActWait);
}

cGmkWork17::~cGmkWork17() {
    mTarget.reset();
    mRollSound.reset();
    mVibrationPlayer.reset();
    mVibration.reset();
}

cAdjWork::AdjustInitializeParams cGmkWork17::makeBodyRecord(int32_t centreY, int32_t size) {
    AdjustInitializeParams body;
    body.gravityMode = 0;
    body.box = {0, centreY, size, size};
    body.mask = 0;
    body.terrainOn = 1;
    body.objectsOn = 1;
    body.conveyorOn = 1;
    body.conveyorScale = 1.0f;
    body.sinkSpeedScale = 1.0f;
    body.initialSnap = 1;
    return body;
}

float cGmkWork17::getParam(int32_t index) {
    static const uint32_t title = calcNameHash(kParamTitle);
    return getParamFloat(title, calcNameHash(kBoulderParamNames[index]));
}

math::Vector3 cGmkWork17::getCenterPos() {
    math::Vector3 centre = getPos();
    centre.y += 64.0f;
    return centre;
}

const char* cGmkWork17::getParamName() {
    return "GM17";
}

void cGmkWork17::setDamageColor() {}

bool cGmkWork17::judgeDefense(cHitJudgeBlock& block) {
    const int32_t kind = block.getAttack().mBase.mAttackKind;
    return kind != 1 && kind != 7 && kind != 15 && kind != 16;
}

bool cGmkWork17::acceptDefenseKind6(cHitJudgeBlock&) {
    return true;
}

bool cGmkWork17::isHitAlive() {
    return false;
}

void cGmkWork17::getTargetPos(math::Vector3& out) {
    out = getCenterPos();
}

QorTSharedPointer<cSetLayerControlData> cGmkWork17::createSetLayerControlData() {
    QorTSharedPointer<cSetLayerControlData> record(new cSetLayerControlData());
    record->mFlag = 0;
    return record;
}

float cGmkWork17::getGravity() {
    return 0.375f;
}

void cGmkWork17::play(const char* motion) {
    if (mPicture.mSeq) mPicture.mSeq->playSequence(calcNameHash(motion), mPicture.mName);
}

void cGmkWork17::stopRollSound() {
    if (QorSSoundEng::QorPlayer* sound = mRollSound.get()) sound->stop(0.0f, 0.0f);
    mRollSound.reset();
}

void cGmkWork17::shakeCameraBy(float power) {
    shakeCamera(power, 0, 0, kBoulderNoExtents);
}

void cGmkWork17::playVibration(float strength, float duration) {
    if (!mVibration) return;
    OzrcTaskVibration::play(mVibration.get(), mVibrationPlayer, {strength, 0.0f, duration, 3, 160, 1, 0, -1});
}

void cGmkWork17::breakCells(const math::Vector3& centre, float width, float height) {
    breakMapCellsInRect({centre.x, centre.y, width, height}, 1);
}

void cGmkWork17::showNavi(const char* name) {
    if (cHudzQCokCtrl* cockpit = cSceneActionStageBase::getCurrentCokCtrl()) cockpit->playNavi(name);
}

bool cGmkWork17::isStartReady() {
    cActWork* target = mTarget.get();
    if (!target) return false;
    const math::Vector3 own = getCenterPos();
    const math::Vector3 other = target->getCenterPos();
    switch (startMode()) {
    case kPassed:
        return other.x > own.x && target->isTouching() && own.y >= other.y;
    case kStartPoint: {
        char name[32];
        std::snprintf(name, sizeof name, "Gmk17_Start_%u", uint32_t(mCreateArg1));
        math::Vector3 point;
        uint8_t facing = 0;
        if (!findSetDataPoint(point, facing, name)) return false;
        return other.x + 8.0f > point.x && own.x > other.x - 8.0f;
    }
    default:
        return false;
    }
}

void cGmkWork17::startRoll(int32_t direction, float speed) {
    const float sign = direction == kLeft ? -1.0f : 1.0f;
    play(direction == kLeft ? "Move_Left" : "Move_Right");
    startTween(QorTween::kPositionX, speed, sign * getParam(kAcceleration), sign * getParam(kTopSpeed));
    shake(2.0f, 0, 0, kBoulderNoExtents, {1, 0.0f, -1.0f, 0.0f});
    playVibration(0.05f, -1.0f);
}

void cGmkWork17::startActBreak() {
    CHANGE_ACTION(coActBreak);
}

void cGmkWork17::startActBreakByHit() {
    if (sGameManager* manager = sGameManager::getInstance()) {
        if (!(manager->mEventFlags & 1u)) {
            showNavi("ZaRuNavi_13");
            manager->mEventFlags |= 1u;
        }
    }
    startActBreak();
}

float cGmkWork17::getRollAngle() const {
    if (!(mFlags & kFlagRolling)) return 0.0f;
    constexpr float kTwoPi = 6.2831855f;
    const QorObjSeq::QorPlayer* player = mPicture.mSeq ? mPicture.mSeq->getPlayer() : nullptr;
    const float t = player ? player->mTime : 0.0f;
    const float d = player ? player->mLength : 0.0f;
    float theta = d != 0.0f ? std::fmod(t * kTwoPi / d, kTwoPi) : 0.0f;
    if (mCreateArg0 == kPassed) theta = kTwoPi - theta;
    return theta;
}

CO_FUNC(cGmkWork17, coMain) {
    CO_BEGIN(coMain);
    for (;;) {
        if (!mTarget.get()) {
            mTarget = getPlWorkGroup().findNearestPlWorkX(getPos(), std::numeric_limits<float>::max());
        } else {
            if (mEnd) CO_RETURN();
            if (mHitParams) {
                const Hit::AttackKindFlags bursts(Hit::AttackKind::eId(0), Hit::AttackKind::eId(6));
                if (wasDamagedByAttackKinds(bursts) || hasGuardedAttackKinds(bursts)) startActBreakByHit();
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cGmkWork17, coActWait) {
    CO_BEGIN(coActWait);
    stopTween(QorTween::kPositionX);
    stopTween(QorTween::kPositionY);
    startCoroutine(&cGmkWork17::coFall, new QorCoArgscoFall(), kOrderAdjust);
    while (!isStartReady()) CO_SLEEP(0);
    CHANGE_ACTION(coActMove, {mCreateArg0 == kPassed ? kRight : kLeft});
    CO_END;
}

CO_FUNC(cGmkWork17, coActMove) {
    struct QorCoLocalImpl : QorCoLocal {
        float rubbleTimer = 0.0f;
        float smokeTimer = 0.0f;
        bool wasFalling = false;
    };
    CO_BEGIN(coActMove);
    if (mCreateArg0 == kPassed) CO_CALL(waitProc, {getParam(kStartDelay)});
    mFlags |= kFlagRolling | kFlagRollStarted;
    setObjAdjustEnabled(0);
    if (mHitParams) {
        static const HitRect kAttackRect{0, 64, 112, 112, 0};
        static const HitRect kDefenseRect{0, 64, 128, 128, 0};
        setAttackRects(&kAttackRect, 1);
        setDefenseRects(&kDefenseRect, 1);
        setAttackEnable(true);
    }
    {
        PlayerHandle sound;
        playSePos(sound, kRollSound, 0.0f, kOrderAction, true);
        mRollSound = sound.get();
    }
    startRoll(coArgs.direction, coArgs.direction == kLeft ? -getParam(kStartSpeed) : getParam(kStartSpeed));
    for (;;) {
        if (isFalling()) {
            const float v = getTweenValue(QorTween::kPositionX);
            setTweenMotion(QorTween::kPositionX, v, 0.0f, QorTween::kEndless);
            mPendingVelocities[QorTween::kPositionX] = kNoVelocity;
            coLocal.wasFalling = true;
        } else {
            if (coLocal.wasFalling) {
                coLocal.wasFalling = false;
                startRoll(coArgs.direction, getTweenValue(QorTween::kPositionX));
            }
            const float v = getTweenValue(QorTween::kPositionX);
            const math::Vector3 position = getPos();
            const math::Vector3 centre = getCenterPos();
            if (v != 0.0f && (v > 0.0f ? isTouchingRight() : isTouchingLeft())) {
                breakCells({centre.x + (v > 0.0f ? 64.0f : -64.0f), position.y + 64.0f, 0.0f}, 16.0f, 96.0f);
                startActBreak();
                stopRollSound();
                CO_RETURN();
            }
            if (mPicture.mSeq) mPicture.mSeq->mSpeed = std::fabs(v) * getParam(kPlaybackFactor);
            if (coLocal.rubbleTimer >= getParam(kRubbleFrames)) {
                spawnRollDebris();
                coLocal.rubbleTimer = 0.0f;
            }
            if (coLocal.smokeTimer >= kBoulderSmokeFrames) {
                const float s = coArgs.direction == kRight  ? -16.0f
                                : coArgs.direction == kLeft ? 16.0f
                                                            : 0.0f;
                cEffWork04::SmokeParams smoke;
                smoke.colorPreset = 5;
                for (const float d : {-12.0f, -4.0f, 4.0f, 12.0f}) {
                    smoke.position = {position.x + s + d, position.y, position.z};
                    cEffWork04::spawnCluster(smoke);
                }
                coLocal.smokeTimer = 0.0f;
            }
            breakCells({centre.x, position.y, 0.0f}, 16.0f, 16.0f);
            coLocal.rubbleTimer += boulderStep(*this);
            coLocal.smokeTimer += boulderStep(*this);
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    stopRollSound();
    CO_END;
}

CO_FUNC(cGmkWork17, coFall) {
    struct QorCoLocalImpl : QorCoLocal {
        float groundY = 0.0f;
    };
    CO_BEGIN(coFall);
    // Made in the air, it has no ground yet: it falls from rest rather than
    // taking its height above y 0 as an upward speed.
    coLocal.groundY = getPos().y;
    for (;;) {
        while (isTouching()) {
            coLocal.groundY = getPos().y;
            CO_SLEEP(0);
        }
        mFlags |= kFlagFalling;
        setTweenMotion(QorTween::kPositionY, getPos().y - coLocal.groundY, -getGravity(), QorTween::kEndless);
        mPendingVelocities[QorTween::kPositionY] = kNoVelocity;
        stopCoroutines(kOrderShake);
        do {
            CO_SLEEP(0);
        } while (!isTouching());
        stopTween(QorTween::kPositionY);
        if (isRolling()) {
            shakeCameraBy(getParam(kImpactShake));
            playVibration(0.25f, 15.0f);
            const math::Vector3 position = getPos();
            breakCells({getCenterPos().x, position.y, 0.0f}, 64.0f, 16.0f);
        }
        mFlags &= ~kFlagFalling;
    }
    CO_CLEANUP;
    mFlags &= ~kFlagFalling;
    stopTween(QorTween::kPositionY);
    CO_END;
}

CO_FUNC(cGmkWork17, coActBreak) {
    CO_BEGIN(coActBreak);
    mFlags |= kFlagBursting;
    stopTween(QorTween::kPositionX);
    stopTween(QorTween::kPositionY);
    stopCoroutines(kOrderShake);
    if (mVibrationPlayer) mVibrationPlayer->mStop = 1;
    if (mHitParams) {
        setAttackEnable(false);
        setHitEnable(false);
    }
    if (mPicture.mSeq) mPicture.mSeq->mAddColor = {1.0f, 1.0f, 1.0f, 0.0f};
    CO_CALL(waitProc, {2.0f});
    if (mPicture.mSeq) mPicture.mSeq->mAddColor = {0.0f, 0.0f, 0.0f, 0.0f};
    CO_CALL(waitProc, {2.0f});
    if (mPicture.mSeq) mPicture.mSeq->mVisible = 0;
    if (mCreateArg0 == kPassed && !isHardMode()) {
        cItmWork02::create(getCenterPos(), (mCreateArg2 & 3) | 4, 0, cItmWork02::kSoundNone);
    }
    {
        PlayerHandle released;
        playSePos(released, kBurstSound, 0.0f, kOrderAction, true);
    }
    spawnBreakDebris();
    shakeCameraBy(getParam(kImpactShake));
    playVibration(0.25f, 15.0f);
    CO_CALL(waitProc, {kBoulderBurstFrames});
    mSetFlags |= 1u;
    CO_CLEANUP;
    mEnd = 1;
    CO_END;
}
