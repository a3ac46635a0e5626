#pragma once
// The event of stage 03's second area. It starts as a retry does (no begin
// banner) and runs two things beside the wait for the area's goal: the
// shut-out, which moves the player's left border to "EventLine0" and then to
// "EventEndLine0" as the player passes them (straight to the second after a
// retry from a point numbered 3 or more), and the mid-boss 01 fight, staged
// by one list from the trigger at "MBs01BeginPos" to the boss's death. An
// exit gate at "MBs01ExitPos" stays closed from the area's start until the
// fight is over, then opens and closes again behind the player. The area
// after it is stage 03's boss area (index 10).

#include "engine/math/Vector.h"
#include "game/event/cEventContinueArea.h"

#include <vector>

class cEvent0302 : public cEventContinueArea {
    EVENT_DECLARE_DTI(cEvent0302)

    static constexpr uint8_t kNextArea = 10;
    // The mid-boss's row of the table of bootable work kinds (0xA000A).
    static constexpr int32_t kBossKind = 10;
    static constexpr int32_t kBossNumber = 10;
    // The exit gate's two creation integers: its kind and its shutter id.
    static constexpr int32_t kExitGateKind = 3;
    static constexpr int32_t kExitGateShutterId = 2;

    // The fight's points: where the mid-boss is booted and the camera's place
    // during the fight, around which the arena is built.
    struct FightPoints {
        math::Vector3 boss, camera;
        // 112 short of the camera's x.
        float runTarget() const;
        // Beside the run target, 32 above the camera's 272-unit band.
        math::Vector2 warpPoint() const;
    };

    explicit cEvent0302(cEventDelivaryInfo* info = nullptr);
    ~cEvent0302() override;

    bool eventMain(QorContext& coContext, Stack& coStack) override;

    CO_FUNC_PROTO(coShutoutArea, );
    CO_FUNC_PROTO(eventBattleMBs01, );

    static std::vector<cEventSystemTask::EvCMD> makeFightList(const FightPoints& points);
    static std::vector<cEventSystemTask::EvCMD> makeAfterFightList();
};
