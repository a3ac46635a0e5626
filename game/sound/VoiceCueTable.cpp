#include "game/sound/VoiceCueTable.h"

#include <array>

namespace {

constexpr uint64_t kNoSound = ~uint64_t(0);
constexpr uint64_t kCueBank = 0x8000ull << 32;

// The voices whose two languages share one recording.
constexpr bool isShared(uint32_t row) {
    return row <= 51 || (row >= 54 && row <= 59) || (row >= 96 && row <= 103) || row == 132 || row >= 1510;
}

// Row r, column c at element 2r + c. The first rows name the system voices'
// cues; the others are numbered by row and column under one prefix that no
// other cue uses.
constexpr std::array<uint64_t, 2 * kVoiceCueRows> makeVoiceCues() {
    std::array<uint64_t, 2 * kVoiceCueRows> cues{};
    for (uint32_t row = 0; row < kVoiceCueRows; ++row) {
        for (uint32_t column = 0; column < 2; ++column) {
            const uint32_t own = isShared(row) ? 0 : column;
            cues[2 * row + column] = kCueBank | (0x56000000u + 2 * row + own);
        }
    }
    const uint64_t systemCues[] = {0x8000ca061acaull, 0x80006849f0cdull, 0x8000e54ac015ull};
    for (uint32_t row = 0; row < 3; ++row) cues[2 * row] = cues[2 * row + 1] = systemCues[row];
    return cues;
}

constexpr std::array<uint64_t, 2 * kVoiceCueRows> kVoiceCues = makeVoiceCues();

} // namespace

uint64_t getVoiceCue(uint32_t voiceId, uint32_t column) {
    if (voiceId >= kVoiceCueRows || column > 1) return kNoSound;
    return kVoiceCues[2 * voiceId + column];
}
