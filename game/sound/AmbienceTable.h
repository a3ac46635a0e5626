#pragma once
// The compiled-in link from a stage area's scroll map to its ambience table,
// and the table of stage areas the action stage walks.

#include <cstdint>

// Resource key of the ambience table of a scroll map (by the map's name
// hash); 0 when the map has no ambience.
uint32_t getAmbienceTableKey(uint32_t scrollMapKey);

struct cStageAreaEntry {
    uint32_t mapKey; // 0 in a row without an area
    const char* layerName;
    const char* startPointName;
    uint8_t mission;
    uint8_t area;
};

constexpr uint32_t kStageAreaEntryCount = 84;

// The row at index, or null past the end of the table.
const cStageAreaEntry* getStageAreaEntry(uint32_t index);
