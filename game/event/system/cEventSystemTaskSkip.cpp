// Skipping a main list. Nothing is jumped over: the list runs on while every
// command that would wait ends at once, until the list ends or SKIP_BREAK
// ends the skip. The player skips with the skip button when the list allows
// it; a queued list skips the running one and starts once it has run out.

#include "game/event/system/cEventSystemTask.h"

#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cSceneManager.h"
#include "game/gimmick/cGmkShutterWork.h"
#include "game/work/cWork.h"

namespace {

constexpr int32_t kSkipButton = Menu;
static_assert(kSkipButton == 49);
// The fade-in after a skip that left the screen dark.
constexpr float kSkipFadeInFrames = 15.0f;

// The skip darkened the screen and the event had not: it fades back in.
// Without a scene manager there is nothing to fade.
bool startFadeInAfterSkip(cEventSystemTask& task) {
    cSceneManager* manager = task.getSceneManager();
    if (!manager || !manager->isFadedOut() || task.fadedOut) return false;
    manager->startFadeIn(kSkipFadeInFrames);
    return true;
}

} // namespace

void cEventSystemTask::startSkipEvent() {
    if (stateFlags & kSkipRequested) return;
    stateFlags |= kSkipRequested;
    startCoroutine(&cEventSystemTask::co_skipEvent, new QorCoArgsco_skipEvent, kSkipGroup);
}

CO_FUNC(cEventSystemTask, co_checkSkip) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_checkSkip);
    for (;;) {
        CO_SLEEP(0);
        if (!runningRequest.skipEnabled || (stateFlags & kSkipRequested)) continue;
        cScene* scene = sceneLink.get();
        cSceneManager* manager = scene ? scene->mSceneManager : nullptr;
        cApplication* application = manager ? manager->getApplication() : nullptr;
        if (!application || scene->mContext.isInputBlocked() || !application->isButtonTriggered(kSkipButton))
            continue;
        manager->startFadeOut(0.0f);
        startSkipEvent();
        // One list is skipped once.
        runningRequest.skipEnabled = 0;
    }
    CO_END;
}

CO_FUNC(cEventSystemTask, co_skipEvent) {
    struct QorCoLocalImpl : QorCoLocal {
        float fadeInWait = 0.0f;
    };
    CO_BEGIN(co_skipEvent);
    stateFlags |= kSkipping;
    CO_SLEEP(0);
    if (cWork* player = dynamic_cast<cWork*>(playerLink.get())) player->skipEventAction();
    cGmkShutterWork::skipAll();
    // The skipped list runs on until it ends, or until SKIP_BREAK lets it play
    // normally again.
    while (!(stateFlags & kIdle)) {
        if (!(stateFlags & kSkipping)) {
            stateFlags &= ~kSkipRequested;
            CO_RETURN();
        }
        CO_SLEEP(0);
    }
    // Submissions during the fade-in below are weighed as while a list runs.
    if (!queuedSteps.empty()) stateFlags &= ~kIdle;
    if (startFadeInAfterSkip(*this)) {
        coLocal.fadeInWait = kSkipFadeInFrames;
        for (;;) {
            coLocal.fadeInWait -= getTimeScale();
            if (coLocal.fadeInWait <= 0.0f) break;
            CO_SLEEP(0);
        }
    }
    if (!queuedSteps.empty()) startQueuedList();
    CO_END;
}
