#include "game/work/effect/cEffzQ01.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hit/OzrcAdjBase.h"
#include "game/hit/OzrcCollEx.h"
#include "game/work/cTweenedObjSeq.h"

#include <map>

namespace {

const std::map<int32_t, uint32_t> kZq01Sequences = {
    {0, calcNameHash("電撃火花（小）")}, {1, calcNameHash("電撃火花（中）")},
    {2, calcNameHash("電撃火花（大）")}, {3, calcNameHash("電撃火花黄色（大）")},
    {4, calcNameHash("電撃爆発")},       {5, calcNameHash("可燃爆発")},
};
const uint32_t kZq01WallSequence = calcNameHash("壁エフェ");

} // namespace

WORK_DEFINE_DTI_EX(cEffzQ01, "cEffzQ01", &cEffWork::sMyDTI, new cEffzQ01(), new cEffzQ01(a, b, c, d))

cEffzQ01::cEffzQ01(int32_t variant, int32_t drawPriority, int32_t c, int32_t d)
    : cEffWork(variant, drawPriority, c, d) {}

cEffzQ01::~cEffzQ01() = default;

uint32_t cEffzQ01::getVariantSequence(int32_t variant) {
    const auto found = kZq01Sequences.find(variant);
    return found == kZq01Sequences.end() ? 0 : found->second;
}

cAdjWork::AdjustInitializeParams cEffzQ01::makeWallAdjustParams() {
    AdjustInitializeParams params;
    params.gravityMode = 0;
    params.box = {-4, 0, 8, 8};
    params.mask = 0;
    params.terrainOn = 1;
    params.objectsOn = 1;
    params.areasOn = 0;
    params.wallFollow = 0;
    params.reach = 0;
    params.conveyorOn = 1;
    params.conveyorScale = 1.0f;
    params.sinkSpeedOn = 0;
    params.sinkSpeedScale = 1.0f;
    params.initialSnap = 1;
    params.slopeWalls = 1;
    params.squeezeCheck = 1;
    params.pushOut = 0;
    params.keepLastOpen = 0;
    return params;
}

CO_FUNC(cEffzQ01, main) {
    CO_BEGIN(main);
    CO_CALL(coMain);
    CO_END;
}

CO_FUNC(cEffzQ01, coMain) {
    CO_BEGIN(coMain);
    releaseSequence(mSeq);
    // No effect shader on this one: the resource's own shaders stay.
    mSeq.mSeq = createTweenedObjSeq(kCommonResource, this);
    mSeq.mSeq->setDrawPriority(mCreateArg1);
    if (mCreateArg0 == kWallVariant)
        CO_CALL(coWallEff);
    else
        CO_CALL(coOneShot);
    end();
    CO_END;
}

CO_FUNC(cEffzQ01, coOneShot) {
    CO_BEGIN(coOneShot);
    // A variant outside the table plays nothing: the effect ends at once.
    if (const uint32_t sequence = getVariantSequence(mCreateArg0); sequence && mSeq.mSeq)
        mSeq.mSeq->playSequence(sequence, mSeq.mName, 0, 0.0f);
    while (!isSequenceEnded(mSeq)) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cEffzQ01, coWallEff) {
    CO_BEGIN(coWallEff);
    adjustInitialize(makeWallAdjustParams());
    if (OzrcAdjBase* adjuster = getAdjuster()) {
        const bool flipped = !(mTween.getChannel(QorTween::kScaleX) > 0.0f);
        adjuster->adjust(flipped ? OzrcCollEx::Left : OzrcCollEx::Right, kWallReach);
    }
    if (mCreateArg0 == kWallVariant && mSeq.mSeq)
        mSeq.mSeq->playSequence(kZq01WallSequence, mSeq.mName, 0, 0.0f);
    while (!isSequenceEnded(mSeq)) CO_SLEEP(0);
    CO_END;
}
