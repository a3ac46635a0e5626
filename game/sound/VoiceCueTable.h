#pragma once
// Voice cues by voice number, one column per voice language.

#include <cstdint>

// The cue of the voice in the language column (0 or 1); the no-sound code for
// a number or column the table lacks.
uint64_t getVoiceCue(uint32_t number, uint32_t column);
