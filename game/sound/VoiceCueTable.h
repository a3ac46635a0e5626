#pragma once
// Voice cues by voice id (0 to 1512), one column per voice language. Some
// voices have one recording for both languages and name the same cue in both
// columns; no cue stands in two rows.

#include <cstdint>

constexpr uint32_t kVoiceCueRows = 1513;

// The cue of the voice in the language column (0 or 1); the no-sound code for
// an id or column the table lacks.
uint64_t getVoiceCue(uint32_t voiceId, uint32_t column);
