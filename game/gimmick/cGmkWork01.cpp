#include "game/gimmick/cGmkWork01.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/scene/QorSScrollEng.h"
#include "game/data/SaveManager.h"
#include "game/debug/cParamTable.h"
#include "game/frame/cApplication.h"
#include "game/frame/sGameManager.h"
#include "game/hit/HitParams.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/cPlStatusVorav.h"
#include "game/work/cWorkGroup.h"

#include <bit>
#include <limits>

namespace {

constexpr const char* kMarkerParamTitle = "[Gmk01] リトライマーカー";

uint32_t markerParamTitle() {
    static const uint32_t title = calcNameHash(kMarkerParamTitle);
    return title;
}
float markerParamFloat(const char* name) {
    return getParamFloat(markerParamTitle(), calcNameHash(name));
}

} // namespace

GMK_DEFINE_DTI(cGmkWork01, cGmkWork)

const HitRect& cGmkWork01::getTouchRect() {
    static const HitRect rect = {
        0, 10, int32_t(getParamUInt(markerParamTitle(), calcNameHash("あたり判定幅"))),
        int32_t(getParamUInt(markerParamTitle(), calcNameHash("あたり判定高さ"))), 0};
    return rect;
}

cGmkWork01::cGmkWork01(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cGmkWork(a, b, c, d, nodeTag) {
    {
        AdjustInitializeParams params;
        params.gravityMode = 1;
        params.box = {0, 0, 32, 32};
        params.terrainOn = 1;
        params.objectsOn = 1;
        params.conveyorOn = 1;
        params.conveyorScale = 1.0f;
        params.sinkSpeedScale = 1.0f;
        adjustInitialize(params);
    }

    mMarker.mSeq = createObjSeq(kResource, static_cast<QorObjParams*>(nullptr), 0);
    mMarker.mSeq->setDrawPriority(kMarkerDrawPriority);
    mRing.mSeq = createObjSeq(kResource, static_cast<QorObjParams*>(nullptr), 0);
    mRing.mSeq->setDrawPriority(kRingDrawPriority);
    mRing.mSeq->mVisible = 0;
    mRing.mSeq->mLocalMatrix.setTranslation(markerParamFloat("取得時リング生成位置(X座標)"),
                                            markerParamFloat("取得時リング生成位置(Y座標)"), 0.0f);

    // Kind 30 with power 0: a touch that harms nothing.
    static const Hit::AttackParams kTouch(2, 0, cHitPow(cHitPow::Use(1), cHitPow::Type(uint8_t(2), 0u)), 30,
                                          0x4443, 0xFFFFFFFFu, 0);
    static const Hit::DefenseParams kDefense = Hit::DefenseParams::initType5(0, 0);
    hitInitialize(HitInitializeParams(this, kHitKindGimmick, &kTouch, 1, &kDefense, 1, nullptr, 0));
    setAttackRects(&getTouchRect(), 1);

    CHANGE_ACTION(coWait);
}

cGmkWork01::~cGmkWork01() {
    mMarker.mSeq = nullptr;
    mRing.mSeq = nullptr;
}

math::Vector3 cGmkWork01::getCenterPos() {
    return getPos();
}

const char* cGmkWork01::getParamName() {
    return "GM01";
}

bool cGmkWork01::judgeAttack(cHitJudgeBlock& block) {
    return block.getDefenseKind() == 0 && cGmkWork::judgeAttack(block);
}

QorTSharedPointer<cSetLayerControlData> cGmkWork01::createSetLayerControlData() {
    QorTSharedPointer<cSetLayerControlData> record = cGmkWork::createSetLayerControlData();
    record->mFlag = 1;
    return record;
}

void cGmkWork01::playMotion(cObjSeq& seq, const char* name) {
    if (seq.mSeq) seq.mSeq->playSequence(calcNameHash(name), seq.mName);
}

math::Vector3 cGmkWork01::findGroundPoint() {
    math::Vector3 point = getPos();
    const QorSScrollEng* scroll = QorSScrollEng::getInstance();
    for (int i = 0; i < kGroundSearch; ++i) {
        if (scroll && (scroll->getChipAttr({point.x, point.y, point.z}) & 0xFFu) != 0) break;
        point.y -= 1.0f;
    }
    return point;
}

CO_FUNC(cGmkWork01, coWait) {
    CO_BEGIN(coWait);
    if (!getCurrentScene()) {
        playMotion(mMarker, "Wait");
        for (;;) CO_SLEEP(0);
    }
    while (!getLayerControlData()) CO_SLEEP(0);
    if (std::bit_cast<float>(getLayerControlData()->mSlots[0]) == 1.0f) {
        mFlags |= kFlagPassed;
        end();
        CO_RETURN();
    }
    playMotion(mMarker, "Wait");
    for (;;) {
        {
            const bool removed = isAbilityActive(kRemovingAbility);
            if (mMarker.mSeq) mMarker.mSeq->mVisible = removed ? 0 : 1;
            setAttackEnable(!removed);
        }
        if (mHitParams && hasDamagedDefender()) break;
        CO_SLEEP(0);
    }
    mFlags |= kFlagPassed;
    if (cSetLayerControlData* record = getLayerControlData(); record && (mFlags & kFlagPassed))
        record->mSlots[0] = std::bit_cast<uint32_t>(1.0f);
    {
        PlayerHandle released;
        playSe(released, kTouchSound, 0.0f, kOrderAction, true);
    }
    if (sGameManager* manager = sGameManager::getInstance()) {
        manager->mScoreControl.flags |= 0x2u;
        if (getPlWorkGroup().findNearestPlWorkX(getPos(), std::numeric_limits<float>::infinity())) {
            if (auto* status = dynamic_cast<cPlStatusVorav*>(manager->mPlStatusControl.getStatus())) {
                status->getExWeaponEnergy().fillAll();
                status->getSkillEnergy().fill();
            }
        }
    }
    CO_CALL(waitProc, {2.0f});
    {
        const math::Vector3 ground = findGroundPoint();
        const uint8_t number = uint8_t(mCreateArg1);
        if (sGameManager* manager = sGameManager::getInstance(); manager && number < kMarkerNumbers)
            manager->saveRestartPoint(number, ground, mCreateArg2 != 0);
    }
    CHANGE_ACTION(coOut);
    CO_END;
}

CO_FUNC(cGmkWork01, coOut) {
    struct QorCoLocalImpl : QorCoLocal {
        float length = 0.0f;
        float elapsed = 0.0f;
    };
    CO_BEGIN(coOut);
    coLocal.length = markerParamFloat("取得後のフェード時間(フレーム)");
    if (mRing.mSeq) mRing.mSeq->mVisible = 1;
    playMotion(mRing, "Out");
    while (coLocal.elapsed < coLocal.length) {
        {
            const float t = coLocal.elapsed / coLocal.length;
            const float scaleX = markerParamFloat("フェード後スケール(X軸)");
            const float scaleY = markerParamFloat("フェード後スケール(Y軸)");
            if (mMarker.mSeq) {
                mMarker.mSeq->mModColor.a = 1.0f - t;
                mMarker.mSeq->mLocalMatrix.setScaling(1.0f + t * (scaleX - 1.0f), 1.0f + t * (scaleY - 1.0f), 1.0f);
            }
        }
        coLocal.elapsed += getTimeScale();
        CO_SLEEP(0);
    }
    if (mMarker.mSeq) mMarker.mSeq->mModColor.a = 0.0f;
    CO_CLEANUP;
    end();
    CO_END;
}
