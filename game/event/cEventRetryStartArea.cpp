#include "game/event/cEventRetryStartArea.h"

#include "game/event/base/StageEvent.h"

cEventRetryStartArea::cEventRetryStartArea(cEventDelivaryInfo* info, uint8_t nextArea) : cEvent(info) {
    setAreaNo(nextArea);
}

cEventRetryStartArea::~cEventRetryStartArea() = default;

void cEventRetryStartArea::start() {
    restartStageScript(*this, &cEventRetryStartArea::coStart, new QorCoArgscoStart);
}

void cEventRetryStartArea::retry() {
    restartStageScript(*this, &cEventRetryStartArea::coRetry, new QorCoArgscoRetry);
}

void cEventRetryStartArea::stop() {
    stopCoroutines(kScriptGroup);
}

void cEventRetryStartArea::handOverToAreaEnd() {
    restartStageScript(*this, &cEventRetryStartArea::coAreaEnd, new QorCoArgscoAreaEnd);
}

// No begin banner at the first entry either.
CO_FUNC(cEventRetryStartArea, coStart) {
    CO_BEGIN(coStart);
    CO_CALL(eventCommonRetry);
    // The common retry normally hands the group over, this coroutine with it.
    restartStageScript<cEvent>(*this, &cEvent::eventMain, new QorCoArgseventMain);
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}

CO_FUNC(cEventRetryStartArea, coRetry) {
    CO_BEGIN(coRetry);
    CO_CALL(eventCommonRetry);
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}

CO_FUNC(cEventRetryStartArea, coAreaEnd) {
    CO_BEGIN(coAreaEnd);
    CO_CALL(eventCommonContinue);
    CO_END;
}
