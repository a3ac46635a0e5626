#include "game/event/cEvent0001.h"

#include "game/event/base/StageEvent.h"
#include "game/frame/cSceneManager.h"

EVENT_DEFINE_DTI(cEvent0001, cEvent)

namespace {

constexpr float kEvent0001FadeFrames = 30.0f;
constexpr float kEvent0001StepFrames = 60.0f;

} // namespace

cEvent0001::cEvent0001(cEventDelivaryInfo* info) : cEvent(info) {}

cEvent0001::~cEvent0001() = default;

void cEvent0001::start() {
    restartStageScript(*this, &cEvent0001::coStart, new QorCoArgscoStart);
}

void cEvent0001::retry() {
    restartStageScript(*this, &cEvent0001::coRetry, new QorCoArgscoRetry);
}

void cEvent0001::stop() {
    stopCoroutines(kScriptGroup);
}

CO_FUNC(cEvent0001, coStart) {
    CO_BEGIN(coStart);
    fadeInScene(kEvent0001FadeFrames);
    while (isSceneFading()) CO_SLEEP(0);
    requestWork01Appear();
    while (!isWork01Appeared()) CO_SLEEP(0);
    CO_CALL(waitProcess, {kEvent0001StepFrames});
    requestWork01Battle();
    while (!isWork01State4()) CO_SLEEP(0);
    CO_CALL(waitProcess, {kEvent0001StepFrames});
    requestWork01State5();
    CO_CALL(waitProcess, {kEvent0001StepFrames});
    resetWorkFlag2();
    CO_CALL(waitProcess, {kEvent0001StepFrames});
    // Ends this coroutine too; its clean-up clears the lock bits.
    restartStageScript<cEvent>(*this, &cEvent::eventMain, new QorCoArgseventMain);
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}

CO_FUNC(cEvent0001, coRetry) {
    CO_BEGIN(coRetry);
    CO_CALL(eventCommonStart);
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}

CO_FUNC(cEvent0001, eventMain) {
    CO_BEGIN(eventMain);
    for (;;) CO_SLEEP(0);
    CO_END;
}
