#include "game/event/cEvent0301.h"

#include "game/event/base/EventUtility.h"
#include "game/event/base/StageEvent.h"
#include "game/frame/cApplication.h"

EVENT_DEFINE_DTI(cEvent0301, cEvent)

cEvent0301::cEvent0301(cEventDelivaryInfo* info) : cEvent(info) {
    setAreaNo(kNextArea);
}

cEvent0301::~cEvent0301() = default;

void cEvent0301::start() {
    restartStageScript(*this, &cEvent0301::coStart, new QorCoArgscoStart);
}

void cEvent0301::retry() {
    restartStageScript(*this, &cEvent0301::coRetry, new QorCoArgscoRetry);
}

void cEvent0301::stop() {
    stopCoroutines(kScriptGroup);
}

CO_FUNC(cEvent0301, coStart) {
    struct QorCoLocalImpl : QorCoLocal {
        std::vector<cEventSystemTask::EvCMD> steps;
    };
    CO_BEGIN(coStart);
    if (isHardMode()) {
        // Ends this coroutine too when it hands over.
        CO_CALL(eventCommonStart);
        CO_RETURN();
    }
    setWorkFlag2();
    attachWorkToStage();
    makeAreaTalkList(coLocal.steps, "Demo_03", "Demo_03_");
    CO_CALL(eventCommonPlayEvCMD, {&coLocal.steps});
    // The list's last JOY_CTRL has given the input back.
    restartStageScript<cEvent>(*this, &cEvent::eventMain, new QorCoArgseventMain);
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}

CO_FUNC(cEvent0301, coRetry) {
    CO_BEGIN(coRetry);
    CO_CALL(eventCommonRetry);
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}

CO_FUNC(cEvent0301, eventMain) {
    CO_BEGIN(eventMain);
    while (!isAreaCleared()) CO_SLEEP(0);
    restartStageScript(*this, &cEvent0301::coAreaEnd, new QorCoArgscoAreaEnd);
    CO_END;
}

CO_FUNC(cEvent0301, coAreaEnd) {
    CO_BEGIN(coAreaEnd);
    CO_CALL(eventCommonContinue);
    CO_END;
}
