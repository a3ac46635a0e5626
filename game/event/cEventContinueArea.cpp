#include "game/event/cEventContinueArea.h"

#include "game/event/base/EventUtility.h"
#include "game/event/base/StageEvent.h"
#include "game/frame/cApplication.h"

#include <vector>

cEventContinueArea::cEventContinueArea(cEventDelivaryInfo* info, uint8_t nextArea, const char* talkFile,
                                       const char* talkLabel)
    : cEvent(info), mTalkFile(talkFile), mTalkLabel(talkLabel) {
    setAreaNo(nextArea);
}

cEventContinueArea::~cEventContinueArea() = default;

void cEventContinueArea::start() {
    restartStageScript(*this, &cEventContinueArea::coStart, new QorCoArgscoStart);
}

void cEventContinueArea::retry() {
    restartStageScript(*this, &cEventContinueArea::coRetry, new QorCoArgscoRetry);
}

void cEventContinueArea::stop() {
    stopCoroutines(kScriptGroup);
}

void cEventContinueArea::handOverToAreaEnd() {
    restartStageScript(*this, &cEventContinueArea::coAreaEnd, new QorCoArgscoAreaEnd);
}

CO_FUNC(cEventContinueArea, coStart) {
    struct QorCoLocalImpl : QorCoLocal {
        std::vector<cEventSystemTask::EvCMD> steps;
    };
    CO_BEGIN(coStart);
    if (!mTalkFile) {
        // No begin banner at the first entry either. The common retry
        // normally hands the group over, this coroutine with it.
        CO_CALL(eventCommonRetry);
    } else if (isHardMode()) {
        // Ends this coroutine too when it hands over.
        CO_CALL(eventCommonStart);
        CO_RETURN();
    } else {
        setWorkFlag2();
        attachWorkToStage();
        makeAreaTalkList(coLocal.steps, mTalkFile, mTalkLabel);
        CO_CALL(eventCommonPlayEvCMD, {&coLocal.steps});
        // The list's last JOY_CTRL has given the input back.
    }
    restartStageScript<cEvent>(*this, &cEvent::eventMain, new QorCoArgseventMain);
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}

CO_FUNC(cEventContinueArea, coRetry) {
    CO_BEGIN(coRetry);
    CO_CALL(eventCommonRetry);
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}

CO_FUNC(cEventContinueArea, coAreaEnd) {
    CO_BEGIN(coAreaEnd);
    CO_CALL(eventCommonContinue);
    CO_END;
}
