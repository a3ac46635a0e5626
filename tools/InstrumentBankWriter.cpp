#include "tools/InstrumentBankWriter.h"

#include "tools/LittleEndian.h"

namespace tools {

namespace {

constexpr uint32_t kHeaderSize = 16;
constexpr uint32_t kProgramSize = 520;
constexpr uint32_t kZoneSize = 16;

} // namespace

std::string writeInstrumentBank(const std::vector<InstrumentProgram>& programs) {
    std::string bank(kHeaderSize + programs.size() * kProgramSize, '\0');
    std::string zones;
    uint32_t zoneCount = 0;
    for (size_t i = 0; i < programs.size(); ++i) {
        const InstrumentProgram& p = programs[i];
        const size_t at = kHeaderSize + i * kProgramSize;
        bank[at] = char(p.number);
        bank[at + 1] = char(p.volume);
        const uint32_t map = zoneCount | uint32_t(p.zones.size()) << 24;
        for (uint32_t key = p.lowKey; key <= p.highKey && key < 128; ++key)
            putU32(bank, at + 8 + key * 4, map);
        for (const InstrumentZone& z : p.zones) {
            std::string zone(kZoneSize, '\0');
            putU32(zone, 0, z.soundId);
            zone[4] = char(z.lowVelocity);
            zone[5] = char(z.highVelocity);
            zone[6] = char(z.rootKey);
            zone[7] = char(z.fineTune);
            zone[8] = char(z.volume);
            zones += zone;
            ++zoneCount;
        }
    }
    putU32(bank, 0, kHeaderSize);
    putU32(bank, 4, kProgramSize);
    putU32(bank, 8, zoneCount);
    putU32(bank, 12, uint32_t(programs.size()));
    return bank + zones;
}

} // namespace tools
