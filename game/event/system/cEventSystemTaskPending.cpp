// The commands whose own coroutines have not been written yet: each completes
// in its first step, so a list holding them runs through. A command leaves
// this list when its coroutine is written.

#include "game/event/system/cEventSystemTask.h"

#define OZ_PENDING_COMMAND(name)                                                                             \
    bool cEventSystemTask::co_##name(QorContext& coContext, Stack&) {                                        \
        coContext.popStack();                                                                                \
        return true;                                                                                         \
    }

