#pragma once
// Named points of the current layer set's placement data.

#include "engine/math/Vector.h"

#include <cstdint>

// The point's position (x, y, 0) and whether it faces the negative way; false,
// with the origin and no facing, when the current set has no such point.
bool findSetDataPoint(math::Vector3& position, uint8_t& facing, const char* name);
