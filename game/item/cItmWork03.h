#pragma once
// The 1UP: touching it adds a life to the current save slot, plays its sound,
// a two-layer pickup animation and the navigator's comment. It exists only in
// hard mode (slots 10 to 19, or without save data): in slots 0 to 9 it ends at
// its start-up. Kind 1 drops; any other kind stays where placed.

#include "game/item/cItmWork.h"
#include "game/work/cObjSeq.h"

class cItmWork03 : public cItmWork {
    WORK_DECLARE_DTI(cItmWork03)

    static constexpr int32_t kDrawPriority = 104;
    static constexpr uint64_t kGetSound = 0x8000297749A6ull;

    cItmWork03() = default;
    cItmWork03(int32_t kind, int32_t b, int32_t c, int32_t d, int32_t placementTag);
    ~cItmWork03() override;

    // The set layer's 7:3 placement.
    static cItmWork03* createPlaced(const math::Vector3& point, int32_t a, int32_t b, int32_t c, int32_t d,
                                    int32_t placementTag);
    // One more life in the current slot, at most 255.
    static void addLife();

    void onGet() override;
    bool co_initialize(QorTask::QorContext& coContext, QorTask::Stack& coStack) override;
    CO_FUNC_PROTO(co_getDisappear, );

    cObjSeq mSeq;
    // The pickup flash; idle until the pickup.
    cObjSeq mGetEffect;
};
