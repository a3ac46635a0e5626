// The commands that set the stage around an event: screen fades, the
// player's input lock and the camera's goals. None of them waits: the fades
// and moves they start are waited for by WAIT_FADE and WAIT_CAMERA_MOVE.
// What only shows something is left out of a skipped or nested list; what
// changes lasting state still acts there.

#include "game/event/system/cEventSystemTask.h"

#include "game/event/system/EventCommandArgs.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/cTaskCamera.h"
#include "game/work/cWork.h"

#include <cmath>

namespace {

// The fades' time when a list gives 0.
constexpr float kStageFadeDefaultFrames = 30.0f;
// The player's work flag that holds its input.
constexpr uint32_t kStageInputLockFlag = 2;

// A negative time fades at once; exactly 0 takes the default.
float stageFadeFrames(float frames) {
    if (frames < 0.0f) return 0.0f;
    return frames == 0.0f ? kStageFadeDefaultFrames : frames;
}

// The shake's amplitude on the axes that the command names.
void startStageShake(cEventSystemTask& task, const cEventSystemTask::EvCMD& command, bool x, bool y) {
    if (task.isFastForwarding()) return;
    if (cTaskCamera* camera = task.getCamera()) {
        const float amplitude = command.getFloat(3);
        camera->mShake.start({x ? amplitude : 0.0f, y ? amplitude : 0.0f, 0.0f}, command.getFloat(4), 0);
    }
}

} // namespace

// Word 0 the kind (low two bits), word 3 the time. Starts only on a faded
// screen with no fade running; fadedOut clears even in a skip.
CO_FUNC(cEventSystemTask, co_FADE_IN) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_FADE_IN);
    fadedOut = 0;
    if (isFastForwarding()) CO_RETURN();
    if (cSceneManager* manager = getSceneManager();
        manager && !manager->isFading() && manager->isFadedOut()) {
        const float frames = stageFadeFrames(coArgs.cmd.getFloat(3));
        if ((coArgs.cmd.getInt(0) & 3) == cSceneManager::kWhite)
            manager->startFadeInWhite(frames);
        else
            manager->startFadeInAuto(frames);
    }
    CO_END;
}

// Word 0 the kind (low two bits: 0 and 1 black, 2 white, 3 faded without
// drawing), word 3 the time. Starts only on a clear screen with no fade
// running; fadedOut is set even in a skip, which draws nothing.
CO_FUNC(cEventSystemTask, co_FADE_OUT) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_FADE_OUT);
    fadedOut = 1;
    if (isFastForwarding()) CO_RETURN();
    if (cSceneManager* manager = getSceneManager();
        manager && !manager->isFading() && !manager->isFadedOut()) {
        const float frames = stageFadeFrames(coArgs.cmd.getFloat(3));
        const uint8_t kind = uint8_t(coArgs.cmd.getInt(0) & 3);
        if (kind == 0)
            manager->startFadeOut(frames);
        else
            manager->startFadeOutType(frames, kind);
    }
    CO_END;
}

// Word 3 above 0 gives the player's input back, anything else takes it.
CO_FUNC(cEventSystemTask, co_JOY_CTRL) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_JOY_CTRL);
    if (auto* player = dynamic_cast<cWork*>(playerLink.get())) {
        if (coArgs.cmd.getFloat(3) > 0.0f)
            player->resetWorkFlag(kStageInputLockFlag);
        else
            player->setWorkFlag(kStageInputLockFlag);
    }
    CO_END;
}

// Words 3 to 5: the camera aims at the point and stands there at once.
CO_FUNC(cEventSystemTask, co_SET_CAMERA_POS_FIX) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SET_CAMERA_POS_FIX);
    if (cTaskCamera* camera = getCamera()) {
        camera->mFixedMode = true;
        camera->setPos({coArgs.cmd.getFloat(3), coArgs.cmd.getFloat(4), coArgs.cmd.getFloat(5)}, false);
    }
    CO_END;
}

// Words 3 to 5: the camera aims at the point and travels there by itself; a
// skip places it at once.
CO_FUNC(cEventSystemTask, co_SET_CAMERA_POS_SMOOTH) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SET_CAMERA_POS_SMOOTH);
    if (cTaskCamera* camera = getCamera()) {
        camera->mFixedMode = true;
        camera->setPos({coArgs.cmd.getFloat(3), coArgs.cmd.getFloat(4), coArgs.cmd.getFloat(5)},
                       !isFastForwarding());
    }
    CO_END;
}

// Words 3 to 5, whatever their signs.
CO_FUNC(cEventSystemTask, co_SET_CAMERA_MOVE_SPEED) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SET_CAMERA_MOVE_SPEED);
    if (cTaskCamera* camera = getCamera())
        camera->mFollowSpeed = {std::fabs(coArgs.cmd.getFloat(3)), std::fabs(coArgs.cmd.getFloat(4)),
                                std::fabs(coArgs.cmd.getFloat(5))};
    CO_END;
}

// The camera follows the player again, or nothing without one.
CO_FUNC(cEventSystemTask, co_SET_CAMERA_PL_AIM) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SET_CAMERA_PL_AIM);
    if (cTaskCamera* camera = getCamera()) {
        camera->mFixedMode = false;
        camera->mFollowWorks[0] = dynamic_cast<cWork*>(playerLink.get());
    }
    CO_END;
}

// Words 3 to 6 hold the upper y, lower y, lower x and upper x, as the
// builder fills them from a centre and a size.
CO_FUNC(cEventSystemTask, co_SET_CAMERA_LIMIT_OF_MOVE) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SET_CAMERA_LIMIT_OF_MOVE);
    if (cTaskCamera* camera = getCamera()) {
        camera->mMoveLimit[0] = coArgs.cmd.getFloat(5);
        camera->mMoveLimit[1] = coArgs.cmd.getFloat(4);
        camera->mMoveLimit[2] = coArgs.cmd.getFloat(6);
        camera->mMoveLimit[3] = coArgs.cmd.getFloat(3);
    }
    CO_END;
}

CO_FUNC(cEventSystemTask, co_CLEAR_CAMERA_LIMIT_OF_MOVE) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_CLEAR_CAMERA_LIMIT_OF_MOVE);
    if (cTaskCamera* camera = getCamera())
        for (float& limit : camera->mMoveLimit) limit = -1.0f;
    CO_END;
}

// Word 3 the amplitude, word 4 the time; a skip shakes nothing.
CO_FUNC(cEventSystemTask, co_SHAKE_CAMERA_X) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SHAKE_CAMERA_X);
    startStageShake(*this, coArgs.cmd, true, false);
    CO_END;
}

CO_FUNC(cEventSystemTask, co_SHAKE_CAMERA_Y) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SHAKE_CAMERA_Y);
    startStageShake(*this, coArgs.cmd, false, true);
    CO_END;
}

CO_FUNC(cEventSystemTask, co_SHAKE_CAMERA_XY) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SHAKE_CAMERA_XY);
    startStageShake(*this, coArgs.cmd, true, true);
    CO_END;
}

// Word 3 for both the horizontal and the vertical maximum (word 4 is not
// read), word 5 for z; a skip changes nothing.
CO_FUNC(cEventSystemTask, co_SET_SMOOTH_CAMERA_SPEED_MAX) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SET_SMOOTH_CAMERA_SPEED_MAX);
    if (isFastForwarding()) CO_RETURN();
    if (cTaskCamera* camera = getCamera())
        camera->mSmoothSpeed = {coArgs.cmd.getFloat(3), coArgs.cmd.getFloat(3), coArgs.cmd.getFloat(5)};
    CO_END;
}

// Word 0 not 0: the camera takes its maximum smooth speed from the event.
CO_FUNC(cEventSystemTask, co_SET_EVENT_CAMERA_MODE) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SET_EVENT_CAMERA_MODE);
    if (cTaskCamera* camera = getCamera()) camera->mSpeedMode = coArgs.cmd.getInt(0) != 0 ? 1 : 0;
    CO_END;
}
