#pragma once
// Writes ambience tables ("atb"): the zone count and record size (a byte
// each), two bytes the reader skips, then one record per zone. A record's
// first 48 bytes are the zone's (kind, x0, x1, y1, y0, four unused bytes,
// sound code, sixteen unused bytes); a smaller record size cuts them, a
// larger one pads with zeros.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct AmbienceZone {
    int32_t kind = 0;
    float x0 = 0.0f, x1 = 0.0f;
    // The upper bound first, as stored.
    float y1 = 0.0f, y0 = 0.0f;
    uint64_t code = 0;
};

std::string writeAmbienceTable(const std::vector<AmbienceZone>& zones, uint8_t recordSize = 48,
                               uint16_t reserved = 0);

} // namespace tools
