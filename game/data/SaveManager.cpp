#include "game/data/SaveManager.h"

namespace Save {

cManager::cManager() {
    for (uint32_t i = 0; i < 4; ++i) mSystemData[kSoundSettingsOffset + i] = 8;
}

cManager::~cManager() = default;

} // namespace Save
