// The wait commands: each holds the list until its time has passed or what
// it waits for has happened. Times count down by the task's time step once
// per frame, so a wait of N frames at time step 1 lets the list go on N
// frames after it started.

#include "game/event/system/cEventSystemTask.h"

#include "game/event/system/EventCommandArgs.h"

#include <cmath>

namespace {

// TEST_EVENT's fixed delay.
constexpr float kTestEventFrames = 60.0f;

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
