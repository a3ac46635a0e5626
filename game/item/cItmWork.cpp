#include "game/item/cItmWork.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/debug/cParamTable.h"
#include "game/hit/HitParams.h"
#include "game/work/cHitParams.h"
#include "game/work/cWorkGroup.h"

#include <bit>
#include <limits>
#include <vector>

namespace {

constexpr float kItmNoEnd = std::numeric_limits<float>::max();
constexpr float kItmCollectedMark = 1.0f;

float itemBaseParam(const char* name) {
    static const uint32_t title = calcNameHash(cItmWork::kParamTitle);
    return getParamFloat(title, calcNameHash(name));
}

} // namespace

WORK_DEFINE_DTI_EX(cItmWork, "cItmWork", &cActWork::sMyDTI, new cItmWork(), new cItmWork(a, b, c, d, 0))

cItmWork::cItmWork() = default;

cItmWork::cItmWork(int32_t a, int32_t b, int32_t c, int32_t d, int32_t placementTag) : cActWork(a, b, c, d) {
    mNodeType = static_cast<uint32_t>(placementTag);
    mUserWord = kItemNodeTag;
    mWorkType = 0;
    QorWorkBase::setLayer(this, kLayer);
    startCoroutine(&cItmWork::co_initializeItm, new QorCoArgsco_initializeItm(), kOrderItem);
}

cItmWork::~cItmWork() {
    if (mItemFlags & kFlagCollected)
        if (cSetLayerControlData* record = getLayerControlData())
            record->mSlots[0] = std::bit_cast<uint32_t>(kItmCollectedMark);
}

void cItmWork::onGet() {}

CO_FUNC(cItmWork, co_initialize) {
    CO_BEGIN(co_initialize);
    CO_END;
}

CO_FUNC(cItmWork, co_initializeItm) {
    CO_BEGIN(co_initializeItm);
    if (getPlacementTag() != 0) {
        while (!getLayerControlData()) CO_SLEEP(0);
        if (getLayerControlData()->mSlots[0] == std::bit_cast<uint32_t>(kItmCollectedMark)) {
            end();
            CO_RETURN();
        }
    }
    CO_CALL(co_initialize, );
    if (mHitParams) setExtraAttackFlags2(1u, true);
    startCoroutine(&cItmWork::co_main, new QorCoArgsco_main(), kOrderItem);
    CO_END;
}

CO_FUNC(cItmWork, co_main) {
    CO_BEGIN(co_main);
    startCoroutine(&cItmWork::co_checkLifeTime, new QorCoArgsco_checkLifeTime(), kOrderItem);
    for (;;) {
        {
            bool collected = false;
            if (mCollectMode == 0)
                collected = mHitParams && hasDamagedDefender();
            else if (mCollectMode == 1)
                collected = mHitParams && getVitalMaxTotal() > 0.0f && isLastGaugeEmpty();
            if (collected) break;
        }
        CO_SLEEP(0);
    }
    onGet();
    mItemFlags |= kFlagCollected;
    CO_END;
}

CO_FUNC(cItmWork, co_checkLifeTime) {
    struct QorCoLocalImpl : QorCoLocal {
        float blinkStart = 0.0f;
        bool blinking = false;
    };
    CO_BEGIN(co_checkLifeTime);
    coLocal.blinkStart = itemBaseParam("点滅消滅時間");
    coLocal.blinking = false;
    while (mLifeTime < 0.0f) CO_SLEEP(0);
    for (;;) {
        if (mLifeTime <= 0.0f) {
            end();
            CO_RETURN();
        }
        mLifeTime -= getTimeScale();
        if (!coLocal.blinking && mLifeTime <= coLocal.blinkStart) {
            startCoroutine(&cItmWork::co_blinkDisappear, new QorCoArgsco_blinkDisappear(), kOrderAction);
            coLocal.blinking = true;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cItmWork, co_blinkDisappear) {
    struct QorCoLocalImpl : QorCoLocal {
        float timer = 0.0f;
    };
    CO_BEGIN(co_blinkDisappear);
    for (;;) {
        mVisible = coLocal.timer > 1.5f ? 1 : 0;
        coLocal.timer += getTimeScale();
        if (coLocal.timer >= 5.0f) coLocal.timer -= 5.0f;
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cItmWork, co_drop) {
    struct QorCoLocalImpl : QorCoLocal {
        float limit = 0.0f;
        bool resting = false;
    };
    CO_BEGIN(co_drop);
    coLocal.limit = itemBaseParam("落下上限速度");
    setTweenMotion(QorTween::kPositionY, coArgs.vy, -getGravity(), kItmNoEnd);
    setTweenMotion(QorTween::kPositionX, coArgs.vx, 0.0f, kItmNoEnd);
    if (mEnd) CO_RETURN();
    for (;;) {
        if (coLocal.resting) {
            if (isTouching()) {
                CO_SLEEP(0);
                continue;
            }
            coLocal.resting = false;
            setTweenMotion(QorTween::kPositionY, 0.0f, -getGravity(), kItmNoEnd);
            if (mEnd) CO_RETURN();
        }
        {
            const DropStep step = stepDrop(coLocal.limit);
            if (step == DropStep::kFellOut) {
                end();
                CO_RETURN();
            }
            coLocal.resting = step == DropStep::kRest;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

cItmWork::DropStep cItmWork::stepDrop(float limit) {
    if (getTweenValue(QorTween::kPositionY) < -limit)
        setTweenMotion(QorTween::kPositionY, -limit, 0.0f, kItmNoEnd);
    if (isTouching()) {
        const float vy = getTweenValue(QorTween::kPositionY);
        if (vy > -2.0f && vy < 0.0f) {
            stopTween(QorTween::kPositionY);
            stopTween(QorTween::kPositionX);
            return DropStep::kRest;
        }
        const float vx = getTweenValue(QorTween::kPositionX);
        setTweenMotion(QorTween::kPositionY, vy * -0.6f, -getGravity(), kItmNoEnd);
        setTweenMotion(QorTween::kPositionX, vx * 0.5f, 0.0f, kItmNoEnd);
    }
    const float vx = getTweenValue(QorTween::kPositionX);
    if (vx != 0.0f && (vx > 0.0f ? isTouchingRight() : isTouchingLeft()))
        setTweenMotion(QorTween::kPositionX, vx * -0.6f, 0.0f, kItmNoEnd);
    return checkFallOut(48.0f) ? DropStep::kFellOut : DropStep::kFalling;
}

void cItmWork::setCollectMode(uint8_t mode) {
    mCollectMode = mode;
    if (mode == 0) {
        setAttackEnable(true);
        setDefenseEnable(false);
    } else if (mode == 1) {
        setAttackEnable(false);
        setDefenseEnable(true);
    }
}

void cItmWork::setLifeTime(float frames) {
    mLifeTime = frames == -2.0f ? getDefaultLifeTime() : frames;
}

float cItmWork::getDefaultLifeTime() {
    return itemBaseParam("生存時間");
}

void cItmWork::startDrop(float vx, float vy, float) {
    changeAction("co_drop", &cItmWork::co_drop, new QorCoArgsco_drop({vx, vy}));
}

void cItmWork::startDropRandom() {
    const float vx = randRangeFloat(-2.5f, 2.5f);
    const float vy = randRangeFloat(3.0f, 5.0f);
    startDrop(vx, vy, 0.0f);
}

cActWork* cItmWork::findPlayerInRange() {
    std::vector<cActWork*> found;
    getPlWorkGroup().findActWorksInRange(found, getCenterPos(), 960.0f, 540.0f);
    return found.empty() ? nullptr : found.front();
}

QorTSharedPointer<cSetLayerControlData> cItmWork::createSetLayerControlData() {
    QorTSharedPointer<cSetLayerControlData> record(new cSetLayerControlData());
    record->mFlag = 1;
    return record;
}

void cItmWork::storeSetLayerControlData(cSetLayerControlData& record) {
    record.mVital = getVitalTotal();
}

void cItmWork::registerParams() {
    registerParamTable(
        kParamTitle,
        {cParamDef("生存時間", 300.0f), cParamDef("点滅消滅時間", 60.0f), cParamDef("落下上限速度", 7.0f)},
        "ItmParam");
}

const Hit::AttackParams& cItmWork::getAttackParams() {
    static const Hit::AttackParams attack = Hit::AttackParams::initPreset0_31(0, ~0u);
    return attack;
}

void cItmWork::initItemHit(const Hit::AttackParams* attacks, int32_t count) {
    HitInitializeParams params(this, kHitKindItem, attacks, count, nullptr, 0, nullptr, 0);
    if (params.mDamageCountMode > 1) params.mDamageCountMode = 0;
    hitInitialize(params);
    setCollectMode(0);
}

cAdjWork::AdjustInitializeParams cItmWork::makeAdjustParams(int32_t centreY, int32_t width, int32_t height,
                                                            int32_t mode, int8_t lastOption) {
    AdjustInitializeParams adjust;
    adjust.gravityMode = mode;
    adjust.box = {0, centreY, width, height};
    adjust.terrainOn = 1;
    adjust.objectsOn = 1;
    adjust.conveyorOn = 1;
    adjust.conveyorScale = 1.0f;
    adjust.sinkSpeedScale = 1.0f;
    adjust.initialSnap = lastOption;
    return adjust;
}

void cItmWork::placeAt(const math::Vector3& point) {
    mTween.setChannel(QorTween::kPositionX, point.x);
    mTween.setChannel(QorTween::kPositionY, point.y);
    mTween.setChannel(QorTween::kPositionZ, point.z);
    mTween.commitPosition();
    // A teleport: the contacts of the snap at construction belong to the old
    // place, and a stale floor contact would turn the first hop into a bounce.
    if (mAdjuster) mAdjuster->resetState();
}

bool cItmWork::isMotionOver(const QorObjSeq* seq) {
    const QorObjSeq::QorPlayer* player = seq ? seq->getPlayer() : nullptr;
    return !player || player->mFinished;
}
