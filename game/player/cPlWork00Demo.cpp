// The demo actions events ask of the character. Each raises mDemoStepDone
// where the event may go on and waits on mDemoStepRequest for the event's
// next request; their common companion hands back to play once the event
// lets go, and clears the demo on any change of action.

#include "game/player/cPlWork00.h"

#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorTween.h"
#include "game/player/Pl00EffectName.h"
#include "game/player/bit/cPshWorkBit.h"
#include "game/player/partner/cPshWorkZaru.h"
#include "game/work/effect/cEffWork.h"

namespace {

constexpr uint32_t kDemoResource = 0x2E4D828Fu;
constexpr uint32_t kDemoSawResource = 0x1864520Fu;
constexpr int32_t kDemoPriority = 88;
constexpr int32_t kDemoSawPriority = 86;
constexpr int32_t kDemoHiddenRow = 66;
constexpr float kDemoFallAcceleration = -0.3125f;
constexpr float kDemoFallSpeed = -7.1875f;

void demoPlay(cObjSeq& holder, const char* name) {
    if (holder.mSeq) holder.mSeq->playSequence(calcNameHash(name), holder.mName);
}

void demoEnd(cObjSeq& holder) {
    if (holder.mSeq) holder.mSeq->mVisible = 0;
    cEffWork::releaseSequence(holder);
}

void demoShowBody(cPlWork00& player, bool shown) {
    if (player.mObjSeq.mSeq) player.mObjSeq.mSeq->mVisible = shown ? 1 : 0;
}

} // namespace

void cPlWork00::clearDemoAction() {
    mDemoActionId = 0;
    mDemoStepRequest = 0;
    mDemoStepDone = 0;
}

void cPlWork00::startDemoCommon(const QorCoArgs& caller) {
    stopCoroutines(kOrderSubAction);
    mSubActionHash = 0;
    clearSlipAndTweens();
    startCoroutineFrom(caller, &cPlWork00::coSubActionDemoCommon, new QorCoArgscoSubActionDemoCommon(),
                       kOrderAction);
}

CO_FUNC(cPlWork00, coActionDemoHoldDevavaAndFall) {
    struct QorCoLocalImpl : QorCoLocal {
        cObjSeq demo;
    };
    CO_BEGIN(coActionDemoHoldDevavaAndFall);
    startDemoCommon(coArgs);
    demoShowBody(*this, false);
    if (mSubActionHash == 0) playMotion(kDemoHiddenRow, true);
    demoEnd(coLocal.demo);
    coLocal.demo.mSeq = createObjSeq(kDemoResource, false, nullptr);
    if (coLocal.demo.mSeq) coLocal.demo.mSeq->setDrawPriority(kDemoPriority);
    demoPlay(coLocal.demo, "zore_落下");
    startTween(QorTween::kPositionY, 0.0f, kDemoFallAcceleration, kDemoFallSpeed);

    while (!(getAdjuster() && isTouching())) CO_SLEEP(0);
    clearSlipAndTweens();
    demoPlay(coLocal.demo, "zore_着地");
    while (!cEffWork::isSequenceEnded(coLocal.demo)) CO_SLEEP(0);
    ++mDemoStepDone;

    while (mDemoStepRequest == 0) CO_SLEEP(0);
    demoPlay(coLocal.demo, "zore_爆発時");
    while (!cEffWork::isSequenceEnded(coLocal.demo)) CO_SLEEP(0);
    ++mDemoStepDone;

    // A silhouette asked for during the explosion is not lost.
    while (mDemoStepRequest < 2) CO_SLEEP(0);
    demoPlay(coLocal.demo, "zore_爆発時シルエット");
    if (mZaru) mZaru->mDemoSilhouette = true;
    if (mBit) mBit->mSilhouette = true;
    ++mDemoStepDone;
    for (;;) CO_SLEEP(0);
    CO_CLEANUP;
    demoEnd(coLocal.demo);
    demoShowBody(*this, true);
    if (mZaru) mZaru->mDemoSilhouette = false;
    if (mBit) mBit->mSilhouette = false;
    CO_END;
}

CO_FUNC(cPlWork00, coActionDemoBWheelPixInhole) {
    CO_BEGIN(coActionDemoBWheelPixInhole);
    startDemoCommon(coArgs);
    playMotion(27, true);
    while (!isMotionDone()) CO_SLEEP(0);
    CO_CALL_ASYNC(coSubActionDemoBWheelPixInholeShel, kOrderAction);
    playMotion(28, true);
    while (!isMotionDone()) CO_SLEEP(0);
    playMotion(65, true);
    ++mDemoStepDone;

    while (mDemoStepRequest == 0) CO_SLEEP(0);
    if (mSubActionHash == 0) {
        playMotion(30, true);
        while (!isMotionDone()) CO_SLEEP(0);
    }
    ++mDemoStepDone;
    PL_SWITCH(coActionStay, {0});
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionDemoBWheelPixInholeShel) {
    struct QorCoLocalImpl : QorCoLocal {
        cObjSeq saw;
    };
    CO_BEGIN(coSubActionDemoBWheelPixInholeShel);
    coLocal.saw.mSeq = createObjSeq(kDemoSawResource, false, nullptr);
    if (QorObjSeq* saw = coLocal.saw.mSeq) {
        saw->setDrawPriority(kDemoSawPriority);
        saw->playSequence(Pl00EffectName::BreakShotHandSaw, coLocal.saw.mName);
        // The hand, as the first B-wheel attack holds it.
        saw->mLocalMatrix.setTranslation(40.0f, 33.0f, 0.0f);
    }
    while (mDemoStepRequest == 0) CO_SLEEP(0);
    if (coLocal.saw.mSeq)
        coLocal.saw.mSeq->playSequence(Pl00EffectName::BreakShotHandSawVanish, coLocal.saw.mName);
    while (!cEffWork::isSequenceEnded(coLocal.saw)) CO_SLEEP(0);
    CO_CLEANUP;
    demoEnd(coLocal.saw);
    CO_END;
}

CO_FUNC(cPlWork00, coSubActionDemoCommon) {
    CO_BEGIN(coSubActionDemoCommon);
    while (mWorkFlagSet) CO_SLEEP(0);
    if (getAdjuster() && isTouching()) PL_SWITCH(coActionStay, {0});
    PL_SWITCH(coActionJump,
              {.mode = 3, .motionOverride = 0xFFFF, .runJump = false, .keepBlitzOnWallKick = false});
    CO_CLEANUP;
    demoShowBody(*this, true);
    clearDemoAction();
    CO_END;
}
