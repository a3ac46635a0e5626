#include "game/data/SaveManager.h"

#include <cstddef>

namespace Save {

cManager::cManager() : mGameData(size_t(kGameSlotCount) * kGameDataSize), mDirty(kGameSlotCount) {
    for (uint32_t i = 0; i < 4; ++i) mSystemData[kSoundSettingsOffset + i] = 8;
}

cManager::~cManager() = default;

uint8_t* cManager::getGameData(uint32_t slot) {
    return mGameData.data() + size_t(slotIndex(slot)) * kGameDataSize;
}

void cManager::markCurrentSlotDirty() {
    mDirty[slotIndex(mCurrentSlot)] = 1;
}

bool cManager::isSlotDirty(uint32_t slot) const {
    return mDirty[slotIndex(slot)] != 0;
}

} // namespace Save
