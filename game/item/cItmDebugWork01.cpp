#include "game/item/cItmDebugWork01.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/debug/cParamTable.h"
#include "game/hit/HitParams.h"
#include "game/hit/HitRect.h"
#include "game/item/cItmWork01.h"
#include "game/item/cItmWork02.h"
#include "game/item/cItmWork03.h"
#include "game/item/cItmWorkEXP.h"
#include "game/work/cTweenedObjSeq.h"

namespace {

// Hashed at start-up with the others; no behaviour plays the golden box.
[[maybe_unused]] const uint32_t kBoxMotionHashes[4] = {
    calcNameHash("アイテム　BOX"), calcNameHash("アイテム　BOX（消滅）"),
    calcNameHash("アイテム　ゴールデンBOX"), calcNameHash("アイテム　ゴールデンBOX（消滅）")};

uint32_t boxParamHash(const char* name) {
    return calcNameHash(name);
}

uint32_t boxTitle() {
    static const uint32_t title = calcNameHash(cItmDebugWork01::kParamTitle);
    return title;
}

// The panel kind and its b value of the contents 7 to 10.
struct BoxPanel {
    int32_t kind;
    int32_t b;
};
constexpr BoxPanel kBoxPanels[4] = {{4, 0}, {5, 1}, {6, 0}, {7, 1}};

} // namespace

WORK_DEFINE_DTI_EX(cItmDebugWork01, "cItmDebugWork01", &cItmWork::sMyDTI, new cItmDebugWork01(),
                   new cItmDebugWork01(a, b, c, d, 0))

cItmDebugWork01::cItmDebugWork01(int32_t kind, int32_t b, int32_t c, int32_t d, int32_t placementTag)
    : cItmWork(kind, b, c, d, placementTag), mContentKind(kind) {
    static const Hit::DefenseParams kBoxDefense = Hit::DefenseParams::initType5(0, 0);
    HitInitializeParams params(this, kHitKindItem, &getAttackParams(), 1, &kBoxDefense, 1, nullptr, 0);
    if (params.mDamageCountMode > 1) params.mDamageCountMode = 0;
    params.mDefaultVital = getParamFloat(boxTitle(), boxParamHash("耐久値"));
    params.mGaugeKind = 0;
    hitInitialize(params);
    setCollectMode(1);
    adjustInitialize(makeAdjustParams(0, 16, 16, 1, -1));
    mSeq.mSeq = createTweenedObjSeq(kResourceHash, true, nullptr);
    if (mSeq.mSeq) {
        mSeq.mSeq->setDrawPriority(kDrawPriority);
        mSeq.mSeq->playSequence(kBoxMotionHashes[0], mSeq.mName);
    }
    static const HitRect kBoxRect{0, 0, 16, 16, 0};
    if (mHitParams) {
        setAttackRects(&kBoxRect, 1);
        setDefenseRects(&kBoxRect, 1);
    }
}

cItmDebugWork01::~cItmDebugWork01() = default;

void cItmDebugWork01::getVitalGaugePos(math::Vector3& out) {
    out = getPos();
    out.y += 24.0f;
}

QorTSharedPointer<cSetLayerControlData> cItmDebugWork01::createSetLayerControlData() {
    QorTSharedPointer<cSetLayerControlData> record(new cSetLayerControlData());
    record->mFlag = 0;
    return record;
}

void cItmDebugWork01::storeSetLayerControlData(cSetLayerControlData& record) {
    cItmWork::storeSetLayerControlData(record);
}

void cItmDebugWork01::releaseContent() {
    const math::Vector3 at = getPos();
    switch (mContentKind) {
    case 2:
        cItmWork01::spawnCoresForAmount(at, getParamInt(boxTitle(), boxParamHash("EC(小量)の合計額")));
        break;
    case 3:
        cItmWork01::spawnCoresForAmount(at, getParamInt(boxTitle(), boxParamHash("EC(大量)の合計額")));
        break;
    case 4:
        (new cItmWork01(2, 1, 0, 0, 0))->placeAt(at);
        break;
    case 5:
        cItmWorkEXP::spawnOrbs(at, 1);
        break;
    case 6:
        (new cItmWork03(1, 1, 0, 0, 0))->placeAt(at);
        break;
    case 7:
    case 8:
    case 9:
    case 10:
        cItmWork02::create(at, kBoxPanels[mContentKind - 7].kind, kBoxPanels[mContentKind - 7].b,
                           cItmWork02::kSoundNone);
        break;
    default:
        break;
    }
}

void cItmDebugWork01::onGet() {
    releaseContent();
    changeAction("co_open", &cItmDebugWork01::co_open, new QorCoArgsco_open());
}

CO_FUNC(cItmDebugWork01, co_open) {
    CO_BEGIN(co_open);
    {
        PlayerHandle released;
        playSe(released, kOpenSound, 0.0f, kOrderAction, true);
    }
    if (mSeq.mSeq) mSeq.mSeq->playSequence(kBoxMotionHashes[1], mSeq.mName);
    while (!isMotionOver(mSeq.mSeq)) CO_SLEEP(0);
    end();
    CO_END;
}
