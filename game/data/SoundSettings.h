#pragma once
// The sound options the player sets: four volume levels (1 to 10) and the
// voice language (the voice column to play, 0 or 1).

#include <cstdint>

struct SoundSettings {
    uint8_t mMaster = 8;
    uint8_t mMusic = 8;
    uint8_t mEffect = 8;
    uint8_t mVoice = 8;
    uint8_t mVoiceLanguage = 0;
};
