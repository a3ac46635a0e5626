// The commands whose own coroutines have not been written yet: each completes
// in its first step, so a list holding them runs through. A command leaves
// this list when its coroutine is written.

#include "game/event/system/cEventSystemTask.h"

#define OZ_PENDING_COMMAND(name)                                                                             \
    bool cEventSystemTask::co_##name(QorContext& coContext, Stack&) {                                        \
        coContext.popStack();                                                                                \
        return true;                                                                                         \
    }

OZ_PENDING_COMMAND(TEXT_SET_JSON)
OZ_PENDING_COMMAND(TEXT_SET_TEXT)
OZ_PENDING_COMMAND(TEXT_EXIT)
OZ_PENDING_COMMAND(BOOT_HUD_BEGIN_END)
OZ_PENDING_COMMAND(BOOT_HUD_BS_GAUGE)
OZ_PENDING_COMMAND(BGM_OFF)
OZ_PENDING_COMMAND(BGM_PLAY)
OZ_PENDING_COMMAND(BGM_VOLUME_CHANGE)
OZ_PENDING_COMMAND(AMB_OFF)
OZ_PENDING_COMMAND(AMB_PLAY)
OZ_PENDING_COMMAND(AMB_VOLUME_CHANGE)
OZ_PENDING_COMMAND(MIDDLE_BOSS_EXPLOSION)
OZ_PENDING_COMMAND(SET_TALK_DEMO_PARAM_FILENAME)
OZ_PENDING_COMMAND(SET_TALK_DEMO_PARAM_LABEL)
OZ_PENDING_COMMAND(SET_TALK_DEMO_PARAM_NO)
OZ_PENDING_COMMAND(TALK_DEMO)
OZ_PENDING_COMMAND(WARP_WORK)
OZ_PENDING_COMMAND(SET_FLIPH_WORK)
