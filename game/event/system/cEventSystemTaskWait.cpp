// The wait commands: each holds the list until its time has passed or what
// it waits for has happened. Times count down by the task's time step once
// per frame, so a wait of N frames at time step 1 lets the list go on N
// frames after it started.

#include "game/event/system/cEventSystemTask.h"

#include "game/event/system/EventCommandArgs.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/cTaskCamera.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundManager.h"
#include "game/work/cWork.h"

#include <algorithm>
#include <cmath>

namespace {

// TEST_EVENT's fixed delay.
constexpr float kTestEventFrames = 60.0f;
// WAIT_TEXT's time in timed lists.
constexpr float kWaitTextFrames = 30.0f;

bool isWaitFadeRunning(cEventSystemTask& task) {
    const cSceneManager* manager = task.getSceneManager();
    return manager && manager->isFading();
}

bool isWaitCameraMoving(cEventSystemTask& task) {
    const cTaskCamera* camera = task.getCamera();
    return camera && (camera->mSmoothingX || camera->mSmoothingY);
}

// A skip tells the work and ends the wait.
bool isWaitWorkBusy(cEventSystemTask& task, uint32_t number) {
    cWork* work = task.findWork(number);
    if (task.isFastForwarding()) {
        if (work) work->skipEventAction();
        return false;
    }
    return work && work->isEventActionBusy();
}

// Word 0 the work, word 1 the awaited status.
bool isWaitWorkStatusPending(const cEventSystemTask& task, const cEventSystemTask::EvCMD& command) {
    cWork* work = task.findWork(command.getWord(0));
    return work && work->getEventStatus() != command.getWord(1);
}

// Decide went down this frame on the application of the event's scene
// manager, and the scene's input is not blocked.
bool isWaitTextDecided(cEventSystemTask& task) {
    const cScene* scene = task.getCurrentScene();
    if (!scene || scene->mContext.isInputBlocked()) return false;
    const cSceneManager* manager = scene->mSceneManager;
    cApplication* application = manager ? manager->getApplication() : nullptr;
    return application && application->isButtonTriggered(Decide);
}

// The work of the number lives; for 0, any work of the table does.
bool isWaitWorkLifeAlive(const cEventSystemTask& task, uint32_t number) {
    if (number != 0) return task.findWork(number) != nullptr;
    return std::any_of(task.workTable.begin(), task.workTable.end(),
                       [](const auto& entry) { return bool(entry.second); });
}

// WAIT_BGM's condition for the slot word.
bool isWaitBgmPlaying(int32_t slot) {
    if (slot < 0 || slot >= int32_t(cOZR2SoundBGMController::kSlotCount)) return false;
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    cOZR2SoundBGMController* controller =
        application ? cSoundManager::getBGMController(application->getSoundManager()) : nullptr;
    if (!controller) return false;
    if (slot != 0 && controller->getCurrentSlot() < slot) return false;
    const cOZR2SoundBGMController::cOZR2BGMContainer* container = controller->findGameContainer(0);
    return container && container->isPlaying();
}

} // namespace

// Fast-forwarding counts only when the command starts: a delay once begun
// runs out.
CO_FUNC(cEventSystemTask, co_TEST_EVENT) {
    struct QorCoLocalImpl : QorCoLocal {
        float remaining = 0.0f;
    };
    CO_BEGIN(co_TEST_EVENT);
    if (isFastForwarding()) CO_RETURN();
    coLocal.remaining = kTestEventFrames;
    while (coLocal.remaining > 0.0f) {
        coLocal.remaining -= getTimeScale();
        CO_SLEEP(0);
    }
    CO_END;
}

// Word 3: frames at time step 1. A time that is not a number ends at once.
CO_FUNC(cEventSystemTask, co_WAIT_FRAME) {
    struct QorCoLocalImpl : QorCoLocal {
        float remaining = 0.0f;
    };
    CO_BEGIN(co_WAIT_FRAME);
    coLocal.remaining = coArgs.cmd.getFloat(3);
    if (std::isnan(coLocal.remaining)) CO_RETURN();
    while (!isFastForwarding() && coLocal.remaining > 0.0f) {
        coLocal.remaining -= getTimeScale();
        CO_SLEEP(0);
    }
    CO_END;
}

// Waits while the event's scene manager fades; a skip waits too.
CO_FUNC(cEventSystemTask, co_WAIT_FADE) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_WAIT_FADE);
    while (isWaitFadeRunning(*this)) CO_SLEEP(0);
    CO_END;
}

// One frame at least, so that a camera just given a target has begun moving;
// then while it catches up on either axis. A skip waits too.
CO_FUNC(cEventSystemTask, co_WAIT_CAMERA_MOVE) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_WAIT_CAMERA_MOVE);
    CO_SLEEP(0);
    while (isWaitCameraMoving(*this)) CO_SLEEP(0);
    CO_END;
}

// Waits for nothing.
CO_FUNC(cEventSystemTask, co_WAIT_CAMERA_SHAKE) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_WAIT_CAMERA_SHAKE);
    CO_END;
}

// Word 0 the work number: while its work is busy with an event action. A
// skip tells the work and goes on.
CO_FUNC(cEventSystemTask, co_WAIT_WORK) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_WAIT_WORK);
    while (isWaitWorkBusy(*this, coArgs.cmd.getWord(0))) CO_SLEEP(0);
    CO_END;
}

// Timed lists wait out 30 frames; button lists wait for Decide, which the
// scene's blocked input hides. The time runs down in both.
CO_FUNC(cEventSystemTask, co_WAIT_TEXT) {
    struct QorCoLocalImpl : QorCoLocal {
        float remaining = 0.0f;
    };
    CO_BEGIN(co_WAIT_TEXT);
    coLocal.remaining = kWaitTextFrames;
    while (!isFastForwarding() &&
           (runningRequest.textFlag != 0 ? coLocal.remaining > 0.0f : !isWaitTextDecided(*this))) {
        coLocal.remaining = std::max(coLocal.remaining - getTimeScale(), 0.0f);
        CO_SLEEP(0);
    }
    CO_END;
}

// Word 0 the work number, 0 for every work of the table: while it lives.
CO_FUNC(cEventSystemTask, co_WAIT_WORK_LIFE) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_WAIT_WORK_LIFE);
    while (!isFastForwarding() && isWaitWorkLifeAlive(*this, coArgs.cmd.getWord(0))) CO_SLEEP(0);
    CO_END;
}

// Word 0 the work number, word 1 the status id: until the work reports it or
// has gone.
CO_FUNC(cEventSystemTask, co_WAIT_WORK_STATUS) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_WAIT_WORK_STATUS);
    while (!isFastForwarding() && isWaitWorkStatusPending(*this, coArgs.cmd)) CO_SLEEP(0);
    CO_END;
}

// Word 0 the priority slot: while the music of channel 0 plays, for slots 1
// to 4 only while no lower slot is current. Every slot's music plays on
// channel 0, so a fading song still holds the list. A skip waits too.
CO_FUNC(cEventSystemTask, co_WAIT_BGM) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_WAIT_BGM);
    while (isWaitBgmPlaying(coArgs.cmd.getInt(0))) CO_SLEEP(0);
    CO_END;
}
