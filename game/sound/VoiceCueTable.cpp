#include "game/sound/VoiceCueTable.h"

#include <iterator>

namespace {

constexpr uint64_t kNoSound = ~uint64_t(0);

// Both columns name the same cue in these rows.
constexpr uint64_t kVoiceCues[][2] = {
    {0x8000ca061acaull, 0x8000ca061acaull},
    {0x80006849f0cdull, 0x80006849f0cdull},
    {0x8000e54ac015ull, 0x8000e54ac015ull},
};

} // namespace

uint64_t getVoiceCue(uint32_t number, uint32_t column) {
    if (number >= std::size(kVoiceCues) || column > 1) return kNoSound;
    return kVoiceCues[number][column];
}
