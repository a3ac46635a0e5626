#include "game/enemy/cEshWorkOneShot.h"

#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorSApplication.h"
#include "game/work/cObjSeq.h"

WORK_DEFINE_DTI(cEshWorkOneShot, cEshWork)

cEshWorkOneShot::cEshWorkOneShot() : cEshWork(0, 0, 0, 0, 0) {}

cEshWorkOneShot::cEshWorkOneShot(int32_t a, int32_t b, int32_t c, int32_t d)
    : cEshWork(a, b, c, d, 0), mHandle(std::make_unique<cObjSeq>()) {}

cEshWorkOneShot::~cEshWorkOneShot() = default;

bool cEshWorkOneShot::isSequencePlaying() const {
    const QorObjSeq* seq = mHandle ? mHandle->mSeq : nullptr;
    const QorObjSeq::QorPlayer* player = seq ? seq->getPlayer() : nullptr;
    return player && !player->mFinished;
}

CO_FUNC(cEshWorkOneShot, co_update) {
    CO_BEGIN(co_update);
    while (isSequencePlaying()) CO_SLEEP(0);
    if (mParams.secondSeq != 0 && mParams.wait > 0.0f) {
        if (mHandle && mHandle->mSeq)
            mHandle->mSeq->playSequence(static_cast<uint32_t>(mParams.secondSeq), mHandle->mName);
        CO_CALL(waitProc, {mParams.wait});
    }
    if (mParams.thirdSeq != 0) {
        if (mHandle && mHandle->mSeq)
            mHandle->mSeq->playSequence(static_cast<uint32_t>(mParams.thirdSeq), mHandle->mName);
        while (isSequencePlaying()) CO_SLEEP(0);
    }
    mVisible = 0;
    setHitEnable(false);
    requestDestroy();
    CO_END;
}

CO_FUNC(cEshWorkOneShot, co_updateHit) {
    CO_BEGIN(co_updateHit);
    for (;;) {
        {
            const QorSApplication* app = QorSApplication::getInstance();
            mAge += getWorldTimeScale() * (app ? app->getFrameStep() : 1.0f);
            const bool on = mParams.hitEnd <= 0.0f ? mAge >= mParams.hitStart
                                                   : mAge >= mParams.hitStart && mAge < mParams.hitEnd;
            setHitEnable(on);
        }
        CO_SLEEP(0);
    }
    CO_END;
}
