#pragma once
// Named points of the current layer set's placement data.

#include "engine/math/Vector.h"

#include <cstdint>

// The point's position (x, y, 0) and whether it faces the negative way; false,
// with the origin and no facing, when the current set has no such point.
bool findSetDataPoint(math::Vector3& position, uint8_t& facing, const char* name);

#include <vector>

// The path of lift `number`: the points "Lift_NN_00", "Lift_NN_01", ... up to
// the first missing one, each (x, y, 0). Without placement data the list is
// left as it was.
void collectLiftPath(int32_t number, std::vector<math::Vector3>& points);
