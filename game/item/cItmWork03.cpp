#include "game/item/cItmWork03.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/data/SaveManager.h"
#include "game/frame/cApplication.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/hit/HitParams.h"
#include "game/hit/HitRect.h"
#include "game/work/StageUtility.h"
#include "game/work/cTweenedObjSeq.h"

namespace {

constexpr uint32_t kOneUpFirstHardSlot = 10;

} // namespace

WORK_DEFINE_DTI_EX(cItmWork03, "cItmWork03", &cItmWork::sMyDTI, new cItmWork03(),
                   new cItmWork03(a, b, c, d, 0))

cItmWork03::cItmWork03(int32_t kind, int32_t b, int32_t c, int32_t d, int32_t placementTag)
    : cItmWork(kind, b, c, d, placementTag) {
    mSeq.mSeq = createTweenedObjSeq(kResourceHash, false, nullptr);
    mGetEffect.mSeq = createTweenedObjSeq(kResourceHash, false, nullptr);
    if (mSeq.mSeq) {
        mSeq.mSeq->setDrawPriority(kDrawPriority);
        mSeq.mSeq->playSequence(calcNameHash("1up"), mSeq.mName);
    }
    if (mGetEffect.mSeq) mGetEffect.mSeq->setDrawPriority(kDrawPriority);
    static const Hit::AttackParams kOneUpAttack = getAttackParams();
    initItemHit(&kOneUpAttack, 1);
    const bool drops = kind == 1;
    adjustInitialize(makeAdjustParams(0, 32, 32, drops ? 0 : 1, drops ? 1 : -1));
    if (drops) startDrop(0.0f, 0.0f, 0.0f);
    static const HitRect kOneUpRect{0, 0, 32, 32, 0};
    if (mHitParams) setAttackRects(&kOneUpRect, 1);
}

cItmWork03::~cItmWork03() = default;

cItmWork03* cItmWork03::createPlaced(const math::Vector3& point, int32_t a, int32_t b, int32_t c, int32_t d,
                                     int32_t placementTag) {
    auto* oneUp = new cItmWork03(a, b, c, d, placementTag);
    oneUp->placeAt(point);
    return oneUp;
}

void cItmWork03::addLife() {
    Save::cManager* save = Save::cManager::getInstance();
    if (!save) return;
    uint8_t& lives = save->getCurrentGameData()[Save::kLivesOffset];
    if (lives < 255) ++lives;
    save->markCurrentSlotDirty();
}

CO_FUNC(cItmWork03, co_initialize) {
    CO_BEGIN(co_initialize);
    if (::getCurrentScene()) {
        const Save::cManager* save = Save::cManager::getInstance();
        if (save && save->getCurrentSlot() < kOneUpFirstHardSlot) end();
    }
    CO_END;
}

void cItmWork03::onGet() {
    addLife();
    {
        PlayerHandle released;
        playSe(released, kGetSound, 0.0f, kOrderAction, true);
    }
    playStageNavi("ZaRuNavi_43");
    changeAction("co_getDisappear", &cItmWork03::co_getDisappear, new QorCoArgsco_getDisappear());
}

CO_FUNC(cItmWork03, co_getDisappear) {
    CO_BEGIN(co_getDisappear);
    mVisible = 1;
    stopPosTween();
    if (mSeq.mSeq) mSeq.mSeq->playSequence(calcNameHash("1up_取得"), mSeq.mName);
    if (mGetEffect.mSeq) mGetEffect.mSeq->playSequence(calcNameHash("アイテム　取得_大"), mGetEffect.mName);
    while (!isMotionOver(mGetEffect.mSeq)) CO_SLEEP(0);
    if (mGetEffect.mSeq) mGetEffect.mSeq->mVisible = 0;
    while (!isMotionOver(mSeq.mSeq)) CO_SLEEP(0);
    end();
    CO_END;
}
