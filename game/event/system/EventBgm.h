#pragma once
// The music numbers of event lists: BGM_PLAY names its music by a number of
// the game's event music table instead of by its 64-bit id.

#include <cstdint>

// Numbers 0 to 33 give the table's id; any other number gives -1 (no music).
uint64_t getBgmId(int32_t number);
