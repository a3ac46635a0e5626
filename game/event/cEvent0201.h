#pragma once
// The event of stage 02's first area: the area opens with its talk played as
// a list (the common start in hard mode). Beside the area's main line the
// fall event waits for the player at "BootZaRuNavi0", where the navigator
// speaks, then at the fall line "EventLine0": the enemies near the fall's end
// go, the fall hides behind a fade, the player and the camera move to
// "EventEndLine0" and "EventCam0" and an event block closes the way back.
// After a retry from a marker of index 1 or more only the block is placed.
// The area after it is stage 02's second (index 5).

#include "engine/math/Vector.h"
#include "game/event/cEventContinueArea.h"

#include <vector>

class cEvent0201 : public cEventContinueArea {
    EVENT_DECLARE_DTI(cEvent0201)

    static constexpr uint8_t kNextArea = 5;
    // The event block's row in the table of bootable work kinds.
    static constexpr int32_t kBlockKind = 6;
    static constexpr int32_t kBlockNumber = 241;
    // The name hash of "EventBlock", the block's id in the event system.
    static constexpr uint32_t kBlockId = 0x8B565742;

    explicit cEvent0201(cEventDelivaryInfo* info = nullptr);
    ~cEvent0201() override;

    bool eventMain(QorContext& coContext, Stack& coStack) override;

    CO_FUNC_PROTO(coFallEvent, );

    // The fall to the end point `end` with the camera fixed at `camera`; its
    // 14th record boots the block.
    static void makeFallList(std::vector<cEventSystemTask::EvCMD>& list, const math::Vector3& end,
                             const math::Vector3& camera);
    static cEventSystemTask::EvCMD makeBlockRecord(const math::Vector3& end);
};
