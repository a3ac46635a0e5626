#include "game/work/cPhantomTask.h"

#include "engine/runtime/QorSApplication.h"

cPhantomTask::~cPhantomTask() {
    endSequence();
}

bool cPhantomTask::main(QorContext& coContext, Stack& coStack) {
    return co_main(coContext, coStack);
}

void cPhantomTask::startFade(const ColorSet& from, const ColorSet& to, float time) {
    cWork::cTweenedObjSeq* seq = mSeq.get();
    if (!seq) return;
    for (int32_t i = 0; i < 8; ++i) {
        const int32_t channel = QorTween::kModColorR + i;
        seq->mTween.setChannel(channel, from.values[i]);
        seq->mTween.setMotion(channel, (to.values[i] - from.values[i]) / time, time);
    }
}

bool cPhantomTask::stepFade(float& remaining) {
    const QorSApplication* app = QorSApplication::getInstance();
    remaining -= (app ? app->speed : 1.0f) * mTimeScale;
    if (cWork::cTweenedObjSeq* seq = mSeq.get()) seq->updateTween();
    return remaining > 0.0f;
}

void cPhantomTask::endSequence() {
    if (cWork::cTweenedObjSeq* seq = mSeq.get()) seq->mEnded = 1;
    mSeq.reset();
}

CO_FUNC(cPhantomTask, co_main) {
    struct QorCoLocalImpl : QorCoLocal {
        float remaining = 0.0f;
    };
    CO_BEGIN(co_main);
    if (mFadeInTime > 0.0f) {
        startFade(mStart, mMiddle, mFadeInTime);
        coLocal.remaining = mFadeInTime;
        while (stepFade(coLocal.remaining)) CO_SLEEP(0);
    }
    if (mFadeOutTime > 0.0f) {
        startFade(mMiddle, mEnd, mFadeOutTime);
        coLocal.remaining = mFadeOutTime;
        while (stepFade(coLocal.remaining)) CO_SLEEP(0);
    }
    CO_CLEANUP;
    end();
    endSequence();
    CO_END;
}
