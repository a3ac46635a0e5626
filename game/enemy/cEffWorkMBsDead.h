#pragma once
// The mid-boss death explosion, as far as the mid-boss's death waits on it:
// it keeps its spawn record, stands under task root 9 and raises bit 2 of
// its state word at the point of its explosion (here: when told to).

#include "game/work/cActWork.h"

class cEffWorkMBsDead : public cActWork {
    WORK_DECLARE_DTI(cEffWorkMBsDead)

    static constexpr uint32_t kStateExploded = 0x4;

    struct SpawnParams {
        QorTWeakPointer<cWork> owner;
        float position[3] = {};
        float offset[3] = {};
        uint32_t resource = 0;
        uint32_t sequence = 0;
        float width = 0.0f;
        float height = 0.0f;
        float value = 90.0f;
        uint8_t options[3] = {1, 1, 0};
    };

    cEffWorkMBsDead() = default;
    cEffWorkMBsDead(int32_t a, int32_t b, int32_t c, int32_t d) : cActWork(a, b, c, d) {}
    explicit cEffWorkMBsDead(const SpawnParams& params);
    ~cEffWorkMBsDead() override;

    SpawnParams mSpawn;
    uint32_t mState = 0;
};
