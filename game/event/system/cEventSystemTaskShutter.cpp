// The shutter commands: open and close the shutters that lock an arena, and
// wait until one stands still. A shutter is found by the identifier in word 3
// (a float, truncated); an identifier that no shutter has makes the command
// do nothing.

#include "game/event/system/cEventSystemTask.h"

#include "game/event/system/EventCommandArgs.h"
#include "game/gimmick/cGmkShutterWork.h"

namespace {

cGmkShutterWork* findCommandShutter(const cEventSystemTask::EvCMD& command) {
    return cGmkShutterWork::findById(command.getTruncated(3));
}

// Word 4 not 0.0: the end state at once.
cGmkShutterWork::Request makeShutterRequest(const cEventSystemTask::EvCMD& command) {
    return {uint8_t(command.getFloat(4) != 0.0f ? 1 : 0)};
}

bool isCommandShutterMoving(const cEventSystemTask::EvCMD& command) {
    cGmkShutterWork* shutter = findCommandShutter(command);
    return shutter && !shutter->isStill();
}

} // namespace

// A skip does not wait.
CO_FUNC(cEventSystemTask, co_WAIT_SHUTTER) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_WAIT_SHUTTER);
    while (!isFastForwarding() && isCommandShutterMoving(coArgs.cmd)) CO_SLEEP(0);
    CO_END;
}

// Opens in a skip too: the shutter's state lasts.
CO_FUNC(cEventSystemTask, co_SHUTTER_OPEN) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SHUTTER_OPEN);
    if (cGmkShutterWork* shutter = findCommandShutter(coArgs.cmd))
        shutter->requestOpen(makeShutterRequest(coArgs.cmd));
    CO_END;
}

CO_FUNC(cEventSystemTask, co_SHUTTER_CLOSE) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SHUTTER_CLOSE);
    if (cGmkShutterWork* shutter = findCommandShutter(coArgs.cmd))
        shutter->requestClose(makeShutterRequest(coArgs.cmd));
    CO_END;
}
