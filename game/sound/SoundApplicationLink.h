#pragma once
// The game application creates the sound manager and so stands above the
// sound control; the sound side reaches the application back through these
// links, which the application fills in. An unset link answers null or 0.

#include <cstdint>

class cApplication;
class cSoundManager;

struct SoundApplicationLink {
    // The application of the current scene context.
    cApplication* (*getCurrent)() = nullptr;
    cSoundManager* (*getSoundManager)(cApplication* application) = nullptr;
    // The next value of the application's random generator.
    uint32_t (*randU32)(cApplication* application) = nullptr;
    // The slow-motion controller's current time rate; 1 when unset.
    float (*getTimeRate)() = nullptr;
    // The stage number of the current mission's row; false without a game
    // manager.
    bool (*getMissionStage)(uint8_t& stage) = nullptr;
};

SoundApplicationLink& getSoundApplicationLink();

// Through the links above.
cApplication* getSoundCurrentApplication();
cSoundManager* getApplicationSoundManager(cApplication* application);
uint32_t getApplicationRandU32(cApplication* application);
float getSoundTimeRate();
bool getSoundMissionStage(uint8_t& stage);
