#include "tools/AmbienceTableWriter.h"

#include "tools/LittleEndian.h"

namespace tools {

std::string writeAmbienceTable(const std::vector<AmbienceZone>& zones, uint8_t recordSize,
                               uint16_t reserved) {
    std::string out(4, '\0');
    out[0] = char(uint8_t(zones.size()));
    out[1] = char(recordSize);
    putU16(out, 2, reserved);
    for (const AmbienceZone& zone : zones) {
        std::string record(48, '\0');
        putU32(record, 0, uint32_t(zone.kind));
        putF32(record, 4, zone.x0);
        putF32(record, 8, zone.x1);
        putF32(record, 12, zone.y1);
        putF32(record, 16, zone.y0);
        putU32(record, 24, uint32_t(zone.code));
        putU32(record, 28, uint32_t(zone.code >> 32));
        record.resize(recordSize, '\0');
        out += record;
    }
    return out;
}

} // namespace tools
