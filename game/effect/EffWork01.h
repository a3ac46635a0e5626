#pragma once
// The small hit sparks (wheel, guards, nexus, slash, spark). Works hand a
// creation record; until the effect works themselves exist, the records are
// kept so that what was asked for can be seen.

#include <cstdint>
#include <vector>

namespace Eff {

struct EffWork01CreateInfo {
    // 0 wheel, 1 hyper guard, 2 guard, 3 and 4 nexus, 5 slash, 6 spark.
    uint8_t actionKind = 0;
    uint8_t flipH = 0;
    uint8_t flipV = 0;
    float pos[3] = {};
    float scale[3] = {1.0f, 1.0f, 1.0f};
    float rot[3] = {};
    int32_t taskRoot = 0;
    int32_t drawPriority = 0;
};

// False, making nothing, for an action kind above 6.
bool createEffWork01(const EffWork01CreateInfo& info);
// The records of the effects made, oldest first.
const std::vector<EffWork01CreateInfo>& getCreatedEffWork01();
void clearCreatedEffWork01();

} // namespace Eff
