#include "game/sound/SoundApplicationLink.h"

SoundApplicationLink& getSoundApplicationLink() {
    static SoundApplicationLink link;
    return link;
}

cApplication* getSoundCurrentApplication() {
    const SoundApplicationLink& link = getSoundApplicationLink();
    return link.getCurrent ? link.getCurrent() : nullptr;
}

cSoundManager* getApplicationSoundManager(cApplication* application) {
    const SoundApplicationLink& link = getSoundApplicationLink();
    return application && link.getSoundManager ? link.getSoundManager(application) : nullptr;
}

uint32_t getApplicationRandU32(cApplication* application) {
    const SoundApplicationLink& link = getSoundApplicationLink();
    return application && link.randU32 ? link.randU32(application) : 0;
}

float getSoundTimeRate() {
    const SoundApplicationLink& link = getSoundApplicationLink();
    return link.getTimeRate ? link.getTimeRate() : 1.0f;
}

bool getSoundMissionStage(uint8_t& stage) {
    const SoundApplicationLink& link = getSoundApplicationLink();
    return link.getMissionStage && link.getMissionStage(stage);
}
