#include "game/player/AwakeningRate.h"

#include "game/data/SaveManager.h"
#include "game/frame/sGameManager.h"

int32_t calcAwakeningRate() {
    Save::cManager* save = Save::cManager::getInstance();
    if (!save || !save->getCurrentSlotBit()) return 70;
    const sGameManager* game = sGameManager::getInstance();
    if (!game || !game->mSongOfVAVEInfo.getFlag()) return 5;
    // The level word is read signed: below 0 counts as 0, above 2 as 2.
    const int32_t level = static_cast<int32_t>(game->mSongOfVAVEInfo.getCount());
    constexpr int32_t kRates[] = {30, 50, 70};
    return kRates[level < 0 ? 0 : level > 2 ? 2 : level];
}

bool rollAwakening(uint32_t value) {
    return static_cast<int32_t>(value % 100) < calcAwakeningRate();
}
