// The commands whose own coroutines have not been written yet: each completes
// in its first step, so a list holding them runs through. A command leaves
// this list when its coroutine is written.

#include "game/event/system/cEventSystemTask.h"

#define OZ_PENDING_COMMAND(name)                                                                             \
    bool cEventSystemTask::co_##name(QorContext& coContext, Stack&) {                                        \
        coContext.popStack();                                                                                \
        return true;                                                                                         \
    }

OZ_PENDING_COMMAND(WAIT_PL)
OZ_PENDING_COMMAND(PL_RUN)
OZ_PENDING_COMMAND(PL_SHUTTER)
OZ_PENDING_COMMAND(PL_AREA)
OZ_PENDING_COMMAND(WAIT_PL_LAND)
OZ_PENDING_COMMAND(SET_FLAG)
OZ_PENDING_COMMAND(SET_SKIP_ENABLE)
OZ_PENDING_COMMAND(SKIP_BREAK)
OZ_PENDING_COMMAND(SCENE_PAUSE)
OZ_PENDING_COMMAND(SET_COK_STATE)
OZ_PENDING_COMMAND(SET_JOY_STATE)
OZ_PENDING_COMMAND(CLEAR_JOY_STATE)
OZ_PENDING_COMMAND(PL_PAUSE)
OZ_PENDING_COMMAND(PL_WARP)
OZ_PENDING_COMMAND(PL_DEMO)
OZ_PENDING_COMMAND(WAIT_PL_DEMO)
OZ_PENDING_COMMAND(PL_AWAKENING)
OZ_PENDING_COMMAND(PL_DEMO_ZARU_MODE)
OZ_PENDING_COMMAND(PL_DEMO_ZARU_EX_WEAPON)
OZ_PENDING_COMMAND(PL_DEMO_HOVER_ENABLE)
OZ_PENDING_COMMAND(PL_DEMO_OVER_DRIVE_DISABLE)
OZ_PENDING_COMMAND(PL_SET_SKIP_INFO)
OZ_PENDING_COMMAND(PL_RESET_SKIP_INFO)
OZ_PENDING_COMMAND(PL_EVENT_FLAG)
