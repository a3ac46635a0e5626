#pragma once
// An invisible placed gimmick that starts an event of the event list when a
// work of the player group comes inside its area, then removes itself. Its
// area reaches strictly less than the half width and half height from its
// position (c and d, 64 and 256 when 0). Once fired it ends, and its
// set-layer record, which does not let it return, keeps it from being placed
// again until a retry brings back a record from before.

#include "game/gimmick/cGmkWork.h"

#include <memory>

class cGmkWorkEventTrigger : public cGmkWork {
    GMK_DECLARE_DTI(cGmkWorkEventTrigger)

    struct Record {
        // Bit 0: the watch has started.
        uint32_t active = 0;
        // In the event list.
        int32_t eventId = 0;
        float halfWidth = 64.0f;
        float halfHeight = 256.0f;
    };

    // No record and no watch; outside the gimmick group.
    cGmkWorkEventTrigger() = default;
    // b the event, c and d the half sizes as unsigned values.
    cGmkWorkEventTrigger(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cGmkWorkEventTrigger() override;

    // Watches the area every frame; fires once, then ends the trigger,
    // however it ends.
    CO_FUNC_PROTO(co_mainLoop, );
    bool isPlayerInside();

    std::unique_ptr<Record> mRecord;
};
