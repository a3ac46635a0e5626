#pragma once
// The game manager's record of the current stage map.

#include <cstdint>

class cScrollInfo {
public:
    // Name hash of the current area's collision map; the stage sets it as it
    // loads an area, the collision info reads it.
    uint32_t mMapNameHash = 0;
};
