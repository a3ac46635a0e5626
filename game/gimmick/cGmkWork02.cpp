#include "game/gimmick/cGmkWork02.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/scene/QorSceneObjSeq.h"
#include "game/debug/cParamTable.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/sGameManager.h"
#include "game/hit/HitParams.h"
#include "game/hit/cHitState.h"
#include "game/player/cPlWork.h"
#include "game/work/effect/cEffWorkFlash.h"
#include "game/work/effect/cEffWorkOneshot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kMonolithMotions[] = {"Gate_Wait",  "Gate_Out",   "Clear_In", "Hex_Layout", "Hex_Wait",
                                            "Hex_Out_01", "Hex_Out_02", "Current",  "Decoration", "Lightning"};

constexpr const char* kMonolithParamTitle = "[GmkzQ02]ゲートモノリス";

constexpr uint32_t kMonolithGroupFadeIn = 256;
constexpr uint32_t kMonolithGroupBreak = 512;

// Pair k: hexagons first and second; it breaks at or below the threshold.
struct MonolithPair {
    uint32_t first;
    uint32_t second;
    float threshold;
};
constexpr MonolithPair kMonolithPairs[cGmkWork02::kPairCount] = {
    {1, 2, 0.8f}, {3, 4, 0.6f}, {5, 6, 0.4f}, {7, 8, 0.2f}};
// A broken pair grows back over this much ratio above its threshold.
constexpr float kMonolithRegrowSpan = 0.2f;

constexpr float kMonolithStandbyMargin = 80.0f;

} // namespace

const HitRect cGmkWork02::kDefenseRect = {0, 72, 24, 100, 0};

GMK_DEFINE_DTI(cGmkWork02, cGmkWork)

cGmkWork02::cGmkWork02(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cGmkWork(a, b, c, d, nodeTag) {
    setWorkType(kWorkType);

    mPicture.mSeq = createObjSeq(kResource, static_cast<QorObjParams*>(nullptr), 0);
    mPicture.mSeq->setDrawPriority(kPictureDrawPriority);
    // The monolith keeps its own colours when its parent flashes.
    mPicture.mSeq->mInheritFlags &= uint16_t(~(QorObjParams::kInheritModColor | QorObjParams::kInheritAddColor));

    mShield.mSeq = createObjSeq(kResource, static_cast<QorObjParams*>(nullptr), 0);
    mShield.mSeq->setDrawPriority(kShieldDrawPriority);
    mShield.mSeq->mLocalMatrix.setTranslation(0.0f, kCenterOffsetY, 0.0f);
    playMotion(mShield, kHexLayout);
    for (uint32_t i = 0; i < kHexagonCount; ++i) {
        char name[4];
        std::snprintf(name, sizeof name, "%02u", i + 1);
        QorObjSeq::QorNode* node = mShield.mSeq->findNode(calcNameHash(name));
        QorObjSeq* hexagon = node ? node->mSubSequence.get() : nullptr;
        // A broken hexagon hides whatever its ancestors show.
        if (hexagon) hexagon->mInheritFlags &= uint16_t(~QorObjParams::kInheritVisible);
        mHexagons[i] = hexagon;
    }

    playMotion(mPicture, kGateWait);

    static const Hit::DefenseParams kDefense = Hit::DefenseParams::initType5(0, 0);
    hitInitialize(HitInitializeParams(this, kHitKindGimmick, nullptr, 0, &kDefense, 1, nullptr, 0));
    setDefenseRects(&kDefenseRect, 1);
    objAdjustInitialize(ObjAdjustInitializeParams(0.0f, kCenterOffsetY, 24.0f, 100.0f, 1, 0));

    CHANGE_ACTION(coStandby);
}

cGmkWork02::~cGmkWork02() {
    // The clean-ups of the shield's fade touch the hexagons, which the
    // shield still holds here.
    stopAllCoroutines();
    for (QorObjSeq*& hexagon : mHexagons) hexagon = nullptr;
    mPicture.mSeq = nullptr;
    mShield.mSeq = nullptr;
}

bool cGmkWork02::main(QorContext& coContext, Stack& coStack) {
    CO_BEGIN(main);
    CO_END;
}

math::Vector3 cGmkWork02::getCenterPos() {
    const math::Vector3 position = getPos();
    return {position.x, position.y + kCenterOffsetY, position.z};
}

const char* cGmkWork02::getParamName() {
    return "GM01";
}

QorTSharedPointer<cSetLayerControlData> cGmkWork02::createSetLayerControlData() {
    QorTSharedPointer<cSetLayerControlData> record = cGmkWork::createSetLayerControlData();
    record->mFlag = 0;
    return record;
}

bool cGmkWork02::isNearCamera(float marginX, float marginY) {
    const math::Vector3 centre = getCenterPos();
    math::Vector3 view = getPos();
    if (cScene* scene = getCurrentScene(); scene && scene->mCamera) scene->getCameraPos(view);
    return std::fabs(centre.x - view.x) < 240.0f + marginX && std::fabs(centre.y - view.y) < 135.0f + marginY;
}

void cGmkWork02::setHexagon(uint32_t index, float scale) {
    QorObjSeq* hexagon = index < kHexagonCount ? mHexagons[index] : nullptr;
    if (!hexagon) return;
    hexagon->mLocalMatrix.setScaling(scale, scale, scale);
    hexagon->mModColor.a = kHexagonOpacity * scale;
}

void cGmkWork02::playMotion(cObjSeq& seq, Motion motion) {
    if (seq.mSeq) seq.mSeq->playSequence(calcNameHash(kMonolithMotions[motion]), seq.mName);
}

void cGmkWork02::setShieldOpacity(float opacity) {
    if (mShield.mSeq) mShield.mSeq->mModColor.a = opacity;
}

void cGmkWork02::playSoundAndForget(uint64_t cue) {
    PlayerHandle released;
    playSePos(released, cue, 0.0f, kOrderAction, true);
}

float cGmkWork02::readParam(const char* name) {
    static const uint32_t title = calcNameHash(kMonolithParamTitle);
    return getParamFloat(title, calcNameHash(name));
}

void cGmkWork02::updatePair(uint32_t pair, float ratio) {
    const MonolithPair& entry = kMonolithPairs[pair];
    if (isPairBroken(pair)) {
        const float d = ratio - entry.threshold + 0.0001f;
        const float s = d > 0.0f ? d / kMonolithRegrowSpan : 0.0f;
        setHexagon(entry.first, s);
        setHexagon(entry.second, s);
        if (d > 0.0f && d / kMonolithRegrowSpan >= 1.0f) mBrokenPairs &= ~(1u << pair);
        return;
    }
    if (ratio > entry.threshold) return;
    playSoundAndForget(kBreakSound);
    mBrokenPairs |= 1u << pair;
    setHexagon(entry.first, 0.0f);
    setHexagon(entry.second, 0.0f);
    startCoroutine(&cGmkWork02::coBreakEff, new QorCoArgscoBreakEff({entry.first}), kMonolithGroupBreak);
    startCoroutine(&cGmkWork02::coBreakEff, new QorCoArgscoBreakEff({entry.second}), kMonolithGroupBreak);
}

CO_FUNC(cGmkWork02, coStandby) {
    CO_BEGIN(coStandby);
    setShieldOpacity(0.0f);
    for (;;) {
        if (isNearCamera(kMonolithStandbyMargin, kMonolithStandbyMargin)) {
            setAttackEnable(true);
            setDefenseEnable(true);
            if (wasDamaged()) {
                CHANGE_ACTION(coDamage);
                CO_RETURN();
            }
        } else {
            setAttackEnable(false);
            setDefenseEnable(false);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cGmkWork02, coDamage) {
    struct QorCoLocalImpl : QorCoLocal {
        float countdown = 0.0f;
        float opacity = 1.0f;
        float delay = 0.0f;
        float amount = 0.0f;
    };
    CO_BEGIN(coDamage);
    startCoroutine(&cGmkWork02::coFadeIn, new QorCoArgscoFadeIn(), kMonolithGroupFadeIn);
    coLocal.delay = readParam("回復開始遅延");
    coLocal.amount = readParam("1F毎回復量");
    coLocal.opacity = 1.0f;
    coLocal.countdown = coLocal.delay;
    CO_SLEEP(0);
    for (;;) {
        {
            const float ratio = mHitParams ? getVitalRatio() : 0.0f;
            for (uint32_t pair = 0; pair < kPairCount; ++pair) updatePair(pair, ratio);
            if (ratio <= 0.0f) {
                setHexagon(0, 0.0f);
                if (mHexagons[0]) mHexagons[0]->mVisible = 0;
                startCoroutine(&cGmkWork02::coBreakEff, new QorCoArgscoBreakEff({0}), kMonolithGroupBreak);
                CHANGE_ACTION(coExtinction);
                CO_RETURN();
            }
            if (ratio >= 1.0f) {
                coLocal.opacity -= 0.05f;
                setShieldOpacity(coLocal.opacity);
                if (coLocal.opacity <= 0.0f) {
                    CHANGE_ACTION(coStandby);
                    CO_RETURN();
                }
            } else if (wasDamaged()) {
                coLocal.countdown = coLocal.delay;
                coLocal.opacity = 1.0f;
                setShieldOpacity(coLocal.opacity);
            } else if (coLocal.countdown > 0.0f) {
                coLocal.countdown -= getTimeScale();
            } else {
                recoverVital(coLocal.amount);
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cGmkWork02, coFadeIn) {
    struct QorCoLocalImpl : QorCoLocal {
        float t = 0.0f;
    };
    CO_BEGIN(coFadeIn);
    playSoundAndForget(kShieldSound);
    while (coLocal.t < 1.0f && !isPairBroken(0)) {
        coLocal.t = std::min(coLocal.t + 0.1f, 1.0f);
        for (uint32_t i = 0; i < kHexagonCount; ++i) setHexagon(i, coLocal.t);
        setShieldOpacity(coLocal.t);
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    for (uint32_t pair = 0; pair < kPairCount; ++pair) {
        if (isPairBroken(pair)) continue;
        setHexagon(kMonolithPairs[pair].first, 1.0f);
        setHexagon(kMonolithPairs[pair].second, 1.0f);
    }
    setHexagon(0, 1.0f);
    setShieldOpacity(1.0f);
    CO_END;
}

CO_FUNC(cGmkWork02, coBreakEff) {
    struct QorCoLocalImpl : QorCoLocal {
        QorObjSeq::SPtr seq;
    };
    CO_BEGIN(coBreakEff);
    {
        QorObjSeq* hexagon = coArgs.index < kHexagonCount ? mHexagons[coArgs.index] : nullptr;
        if (!hexagon) CO_RETURN();
        // Under the hexagon's own parent: the hexagon itself has shrunk to nothing.
        QorObjSeq::SPtr seq(new QorObjSeq(nullptr, nullptr));
        setUpSceneObjSeq(*seq, kResource, hexagon->mParentParams, hexagon->mNodeType, 0);
        hexagon->addChild(seq.get());
        seq->setDrawPriority(kShieldDrawPriority);
        seq->mInheritFlags &= uint16_t(~QorObjParams::kInheritVisible);
        const Motion motion = (getRandomU32() & 1u) ? kHexOut01 : kHexOut02;
        seq->playSequence(calcNameHash(kMonolithMotions[motion]), mShield.mName);
        coLocal.seq = seq;
    }
    while (coLocal.seq->getPlayer() && !coLocal.seq->getPlayer()->mFinished) CO_SLEEP(0);
    CO_CLEANUP;
    if (coLocal.seq) coLocal.seq->mEnded = 1;
    CO_END;
}

CO_FUNC(cGmkWork02, coExtinction) {
    CO_BEGIN(coExtinction);
    if (mShield.mSeq) mShield.mSeq->mVisible = 0;
    {
        Eff::OneShot::cEffWorkOneshot::CreateParams params;
        params.layer = 9;
        params.drawPriority = 168;
        params.resource = kResource;
        params.position = getCenterPos();
        params.endMode = 0;
        params.sequence = calcNameHash(kMonolithMotions[kLightning]);
        Eff::createOneshot(params);
    }
    playSoundAndForget(kExtinctionSound);
    cPlWork::addAllDefenseFlag32();
    playMotion(mPicture, kGateOut);
    setAttackEnable(false);
    setDefenseEnable(false);
    setObjAdjustEnabled(0);
    CO_CALL(waitProc, {7.0f});
    Eff::Flash::create(1.0f, 16.0f);
    CO_CALL(waitProc, {90.0f});
    playMotion(mPicture, kClearIn);
    playSoundAndForget(kClearSound);
    CO_CALL(waitProc, {50.0f});
    if (sGameManager* manager = sGameManager::getInstance()) manager->mGateCleared = true;
    for (;;) CO_SLEEP(0);
    CO_CLEANUP;
    end();
    CO_END;
}
