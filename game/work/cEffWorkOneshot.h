#pragma once
// A one-shot effect: one object sequence played once at a spot, made from a
// spawn description. It attaches itself under the description's task root
// and keeps the description; the picture itself comes with the effects.

#include "game/work/cActWork.h"

namespace Eff::OneShot {

struct SpawnParams {
    int32_t taskRoot = 0;
    int32_t drawPriority = 0;
    uint32_t resource = 0;
    float position[3] = {};
    float scale[3] = {1.0f, 1.0f, 1.0f};
    float rotationZ = 0.0f;
    // 0 or 1: ends when the sequence has played; other values at once.
    int32_t endMode = 0;
    uint32_t sequence = 0;
};

class cEffWorkOneshot : public cActWork {
    WORK_DECLARE_DTI(cEffWorkOneshot)

    cEffWorkOneshot() = default;
    cEffWorkOneshot(int32_t a, int32_t b, int32_t c, int32_t d) : cActWork(a, b, c, d) {}
    explicit cEffWorkOneshot(const SpawnParams& spawn);
    ~cEffWorkOneshot() override;

    SpawnParams mSpawn;
};

} // namespace Eff::OneShot
