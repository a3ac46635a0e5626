#pragma once
// The breakable-cell configuration of every stage map, keyed by the name hash
// of the map's asset name, and the record of maps that are not listed
// (chips 256 to 7423 break, without debris or break effects).

#include "game/frame/cScrollCellControl.h"

#include <cstdint>

const cScrollCellControl::CellConfig& findScrollCellConfig(uint32_t mapNameHash);
const cScrollCellControl::CellConfig& getDefaultScrollCellConfig();
