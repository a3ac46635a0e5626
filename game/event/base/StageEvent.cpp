#include "game/event/base/StageEvent.h"

#include "game/event/system/EvCMDBuilders.h"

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

void makeAreaTalkList(std::vector<cEventSystemTask::EvCMD>& list, const char* file, const char* label) {
    const cEventSystemTask::EvCMD steps[] = {
        makeEvCMD_SET_COK_STATE_OFF(),
        makeEvCMD_JOY_CTRL(false),
        makeEvCMD_SET_FLAG(0, true),
        makeEvCMD_SET_FLAG(1, true),
        makeEvCMD_SET_FLAG(2, true),
        makeEvCMD_SET_SKIP_ENABLE(true),
        makeEvCMD_FADE_IN(30.0f, 1),
        makeEvCMD_WAIT_FADE(),
        makeEvCMD_SET_TALK_DEMO_PARAM_FILENAME(QorString(file)),
        makeEvCMD_SET_TALK_DEMO_PARAM_LABEL(QorString(label)),
        makeEvCMD_SET_TALK_DEMO_PARAM_NO(0),
        makeEvCMD_TALK_DEMO(),
        makeEvCMD_SKIP_BREAK(),
        makeEvCMD_SET_SKIP_ENABLE(false),
        makeEvCMD_BOOT_HUD_BEGIN(),
        makeEvCMD_SET_COK_STATE_ON(),
        makeEvCMD_JOY_CTRL(true),
        makeEvCMD_SET_FLAG(0, false),
        makeEvCMD_SET_FLAG(1, false),
        makeEvCMD_SET_FLAG(2, false),
        makeEvCMD_SET_FLAG(4, false),
    };
    setEvCMDList(list, steps);
}
