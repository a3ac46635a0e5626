// The commands on the event itself and the stage around it: the task's own
// flags, whether the player may skip the list, where a skip stops, freezing
// the action stage, the cockpit, and buttons pressed for the player. Only
// SKIP_BREAK may wait (for its fade-in); SET_JOY_STATE is the only one a
// skip passes over, since what the others set lasts.

#include "game/event/system/cEventSystemTask.h"

#include "game/event/system/EventCommandArgs.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/frame/cTaskCamera.h"
#include "game/frame/cVirtualKeyCtrl.h"
#include "game/gimmick/cGmkWork12.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "game/sound/cSoundSEController.h"
#include "game/work/cWorkGroup.h"

#include <cmath>

namespace {

// SCENE_PAUSE pauses the sound effects for this reason, fading over this.
constexpr uint32_t kScenePauseSeReason = 3;
constexpr float kScenePauseSeFade = 6.0f;
// SKIP_BREAK closes the open gates strictly nearer the camera than these.
constexpr float kSkipBreakGateRangeX = 304.0f;
constexpr float kSkipBreakGateRangeY = 199.0f;

cSceneActionStageBase* eventStageOf(cEventSystemTask& task) {
    return QorDTI::castTo<cSceneActionStageBase>(task.getCurrentScene());
}

} // namespace

// Word 0 the flag (0 to 31; others change nothing); word 1 = 1 sets it, any
// other value clears it.
CO_FUNC(cEventSystemTask, co_SET_FLAG) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SET_FLAG);
    if (const uint32_t flag = coArgs.cmd.getWord(0); flag < 32) {
        if (coArgs.cmd.getInt(1) == 1)
            eventFlags |= 1u << flag;
        else
            eventFlags &= ~(1u << flag);
    }
    CO_END;
}

// Word 0 = 1 lets the player skip the running list; any other value forbids it.
CO_FUNC(cEventSystemTask, co_SET_SKIP_ENABLE) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SET_SKIP_ENABLE);
    runningRequest.skipEnabled = coArgs.cmd.getInt(0) == 1 ? 1 : 0;
    CO_END;
}

// Where a skip of the main list stops: from here on the list plays normally
// and the skip sequence ends. Elsewhere it does nothing. Gates the skip left
// open around the camera close at once, and a screen the skip darkened (not
// the event) fades back in before the list goes on.
CO_FUNC(cEventSystemTask, co_SKIP_BREAK) {
    struct QorCoLocalImpl : QorCoLocal {
        float remaining = 0.0f;
    };
    CO_BEGIN(co_SKIP_BREAK);
    if (!(stateFlags & kSkipping) || (stateFlags & kNestedRunning)) CO_RETURN();
    stateFlags &= ~kSkipping;
    closeGatesAfterSkip();
    if (!startFadeInAfterSkip()) CO_RETURN();
    coLocal.remaining = kSkipFadeInFrames;
    for (;;) {
        coLocal.remaining -= getTimeScale();
        if (coLocal.remaining <= 0.0f) break;
        CO_SLEEP(0);
    }
    CO_END;
}

// Word 0 not 0 freezes the action stage while the event runs on: the sound
// effects pause (for the scene's own reason) and the stage holds its camera,
// standing tasks and map and sets its pause bit. 0 releases it; a sound
// effect paused for another reason stays paused. Nothing on other scenes or
// without the sound-effect controller.
CO_FUNC(cEventSystemTask, co_SCENE_PAUSE) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SCENE_PAUSE);
    {
        cSceneActionStageBase* stage = eventStageOf(*this);
        const std::shared_ptr<cApplication> application = getCurrentApplication();
        cSoundSEController* effects = application ? application->getSEController() : nullptr;
        if (!stage || !effects) CO_RETURN();
        const bool paused = coArgs.cmd.getInt(0) != 0;
        effects->setPause(kScenePauseSeReason, paused, kScenePauseSeFade, 0.0f);
        stage->holdForEvent(paused);
        // The event goes on while the stage is frozen.
        setEventSystemPaused(false);
    }
    CO_END;
}

// Word 0 shows (not 0) or hides the cockpit; word 1 not 0 through the
// stage's own show and hide (the quick slide), 0 at the slow slide.
CO_FUNC(cEventSystemTask, co_SET_COK_STATE) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SET_COK_STATE);
    {
        cSceneActionStageBase* stage = eventStageOf(*this);
        cHudzQCokCtrl* cockpit = stage ? stage->mCokCtrl : nullptr;
        if (!cockpit) CO_RETURN();
        const bool shown = coArgs.cmd.getInt(0) != 0;
        if (coArgs.cmd.getInt(1) != 0) {
            if (shown)
                stage->showCokHud();
            else
                stage->hideCokHud();
        } else {
            cockpit->setCokState(shown, false);
        }
    }
    CO_END;
}

// Word 0 the button, word 3 how many frames it is held (at speed 1). A skip
// presses nothing.
CO_FUNC(cEventSystemTask, co_SET_JOY_STATE) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SET_JOY_STATE);
    if (isFastForwarding()) CO_RETURN();
    if (cScene* scene = getCurrentScene(); scene && scene->mVirtualKeys)
        scene->mVirtualKeys->press(coArgs.cmd.getWord(0), coArgs.cmd.getFloat(3));
    CO_END;
}

// Every virtual press ends at once.
CO_FUNC(cEventSystemTask, co_CLEAR_JOY_STATE) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_CLEAR_JOY_STATE);
    if (cScene* scene = getCurrentScene(); scene && scene->mVirtualKeys) scene->mVirtualKeys->clear();
    CO_END;
}

// Open gates of the global gimmick group near the current scene's camera
// (or (0, 0) without one), in the group's order.
void cEventSystemTask::closeGatesAfterSkip() {
    math::Vector3 camera{};
    if (const cScene* scene = ::getCurrentScene(); scene && scene->mCamera) camera = scene->mCamera->mPos;
    cWorkGroup& group = getGmkWorkGroup();
    for (group.begin(); QorWorkBase* member = group.current(); group.next()) {
        auto* gate = QorDTI::castTo<cGmkWork12>(static_cast<QorObjectBase*>(member));
        if (!gate || gate->getState() != cGmkWork12::kOpen) continue;
        const math::Vector3 at = gate->getPos();
        if (std::fabs(at.x - camera.x) < kSkipBreakGateRangeX && std::fabs(at.y - camera.y) < kSkipBreakGateRangeY)
            gate->requestClose({1});
    }
}
