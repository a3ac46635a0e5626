#pragma once
// The energy core, the money pickup, in three sizes (kind % 3: small, large,
// super): kinds 0 to 2 drop, 3 to 5 stay where placed. Super cores are unique:
// their flag index b (0 to 12) records them in the save slot once collected.
// A dropped core hops out and must be touched within its life time, or, with
// the collecting ability (ability 2), bursts out and homes in on the player:
//
//     cItmWork01::dropCores(enemy->getCenterPos(), dropRow);   // at a defeat
//     cItmWork01::spawnCoresForAmount(point, 250);             // 100+100+30+30

#include "game/item/cItmWork.h"
#include "game/work/cObjSeq.h"

class cItmWork01 : public cItmWork {
    WORK_DECLARE_DTI(cItmWork01)

    static constexpr const char* kParamTitle = "[Itm01] エネルギアコア";
    static constexpr int32_t kDrawPriority = 104;
    static constexpr uint32_t kLastFlagIndex = 12;
    static constexpr int32_t kMoneyLimit = 9999999;
    // The save slot's item flag words (bits 0 to 12 of the first: super cores).
    static constexpr uint32_t kItemFlagsOffset = 0xB0;

    struct DropCounts {
        uint8_t large = 0;
        uint8_t small = 0;
    };

    cItmWork01() = default;
    cItmWork01(int32_t kind, int32_t flagIndex, int32_t c, int32_t d, int32_t placementTag);
    ~cItmWork01() override;

    // The set layer's 7:1 placement.
    static cItmWork01* createPlaced(const math::Vector3& point, int32_t a, int32_t b, int32_t c, int32_t d,
                                    int32_t placementTag);
    // A core of the kind at the point, started by startFollowOrDrop.
    static cItmWork01* createAt(const math::Vector3& point, int32_t kind);
    // The cores of a defeated enemy's drop row; row 0 gives none.
    static void dropCores(const math::Vector3& point, uint32_t row);
    // The roll of dropCores without the cores.
    static DropCounts rollDropRow(uint32_t row);
    // The table's entry for a roll of 1 to 16 (0 the first; beyond: none).
    static DropCounts countsForRoll(int32_t roll);
    // Large cores while the amount reaches their value, else small ones,
    // until nothing is left (the last may be worth more).
    static void spawnCoresForAmount(const math::Vector3& point, int32_t amount);

    // Homing with the collecting ability, else a random hop with the life time.
    void startFollowOrDrop();
    bool isFlagCollected();
    void onGet() override;
    bool co_initialize(QorTask::QorContext& coContext, QorTask::Stack& coStack) override;
    CO_FUNC_PROTO(co_followPL, );
    CO_FUNC_PROTO(co_selfDisappear, float vx = 0.0f; float vy = 0.0f; float vz = 0.0f;);
    CO_FUNC_PROTO(co_getDisappear, );

    // The current save slot: money capped at 9999999, item flag bits; each
    // change marks the slot changed (a bit already set changes nothing).
    static void addMoney(int32_t amount);
    static void setSlotFlagBit(uint32_t bit);
    static bool getSlotFlagBit(uint32_t bit);

    int32_t getKind() const { return mKind; }
    int32_t getSize() const { return mKind % 3; }

    cObjSeq mSeq;
    int32_t mKind = 0;
    int32_t mFlagIndex = 0;

private:
    static cItmWork01* spawnAt(const math::Vector3& point, int32_t kind);
};
