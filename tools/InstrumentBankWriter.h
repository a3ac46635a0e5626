#pragma once
// Writes the sequence player's instrument banks: a 16-byte header (offset of
// the first program, program size 520, zone count, program count), the
// programs with their key maps, then the zones they index.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct InstrumentZone {
    uint32_t soundId = 0;
    uint8_t lowVelocity = 0;
    uint8_t highVelocity = 127;
    uint8_t rootKey = 60;
    int8_t fineTune = 0; // cents
    uint8_t volume = 127;
};

struct InstrumentProgram {
    uint8_t number = 0;
    uint8_t volume = 127;
    // Every key from lowKey to highKey maps to all the zones, in order.
    uint8_t lowKey = 0;
    uint8_t highKey = 127;
    std::vector<InstrumentZone> zones;
};

std::string writeInstrumentBank(const std::vector<InstrumentProgram>& programs);

} // namespace tools
