#pragma once
// The event of stage 02's second area, the magma area. It starts as a retry
// does (no begin banner) and runs three magma sections side by side, one
// coroutine each: a section boots its magma idle at the area's start, waits
// for the player at its begin marker "EvBeginPos<i>", walks the player to
// "EvPLPos<i>", sets the magma going, halts it once for a head start and
// closes the way back; at its end marker "EvEndPos<i>" the magma fades out
// and the way back is closed again (a left limit for the rising sections, an
// event block for the flowing one). After a retry from a section's marker
// only that closing is done at once. The area after it is the stage's boss
// area (index 6).
//
// The sections share the event-system task: each hands its lists over
// itself and waits only for the task to become idle, not for its own list.

#include "engine/math/Vector.h"
#include "game/event/cEventContinueArea.h"

#include <vector>

class cEvent0202 : public cEventContinueArea {
    EVENT_DECLARE_DTI(cEvent0202)

    static constexpr uint8_t kNextArea = 6;
    static constexpr uint8_t kSectionCount = 3;
    // The magma's row of the table of bootable work kinds (0x60031).
    static constexpr int32_t kMagmaKind = 6;
    static constexpr int32_t kMagmaNumber = 49;

    struct MagmaSection {
        const char* magmaName; // its name hash is the magma's id
        int32_t kind;          // the magma's first creation value: 0 rises, 1 flows right
        math::Vector3 begin;   // where the magma is booted
        math::Vector3 end;     // where it stops
        float startWait;       // how long it moves before the halt
        float pauseBase;       // the halt is 30 frames longer
        const char* navi;
        int8_t retryMarker;
        float endWidth, endHeight; // the end trigger
    };
    static const MagmaSection kSections[kSectionCount];

    explicit cEvent0202(cEventDelivaryInfo* info = nullptr);
    ~cEvent0202() override;

    bool eventMain(QorContext& coContext, Stack& coStack) override;

    CO_FUNC_PROTO(coMagmaArea, uint8_t section = 0;);

    // The lists of a section (0 to 2), from its row and its markers B
    // (begin), P (the player's run target) and E (end).
    static std::vector<cEventSystemTask::EvCMD> makeBootList(uint8_t section);
    static std::vector<cEventSystemTask::EvCMD> makeRestartList(uint8_t section, const math::Vector3& end);
    static std::vector<cEventSystemTask::EvCMD> makeStartList(uint8_t section, const math::Vector3& begin,
                                                              const math::Vector3& run);
    static std::vector<cEventSystemTask::EvCMD> makeEndList(uint8_t section, const math::Vector3& end);
};
