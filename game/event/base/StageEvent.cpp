#include "game/event/base/StageEvent.h"

void openStageCok(cEvent& event) {
    event.setLockBits();
    event.setWorkFlag2();
    event.attachWorkToStage();
    event.setCokPhase(0);
}

bool isStageCokRunning(const cEvent& event) {
    const QorTask::QorCoArgs::SPtr cok = event.getCokProcess();
    return cok && !cok->isEnd();
}

bool acceptStageCokSkip(cEvent& event) {
    if (isStageCokRunning(event) && event.mCokPhase == 0) {
        event.setCokPhase(1);
        return true;
    }
    if (event.mCokPhase != 1 && event.mCokPhase != 2) event.setCokPhase(cEvent::kNoCokPhase);
    return false;
}

void finishStageCok(cEvent& event) {
    event.setCokPhase(2);
    // Ends the caller: the banner takes its place as the tracked coroutine.
    startStageCok(event, &cEvent::eventCommonCokBegin, new cEvent::QorCoArgseventCommonCokBegin);
}
