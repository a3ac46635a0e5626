#pragma once
// The save manager: the options and the twenty game slots of the save data,
// with the slot being played.

#include "engine/runtime/QorSingleton.h"
#include "game/data/SoundSettings.h"

#include <cstdint>

namespace Save {

// One game slot.
struct GameData {
    // Play time in 1/120 s.
    uint64_t mPlayTime = 0;
};

class cManager : public QorTSingleton<cManager> {
public:
    static constexpr int32_t kSlotCount = 20;

    SoundSettings& getSoundSettings() { return mSoundSettings; }
    // May be 20 or more; readers take such an index as slot 0.
    int32_t getCurrentSlot() const { return mCurrentSlot; }
    void setCurrentSlot(int32_t slot) { mCurrentSlot = slot; }
    // Indices outside the slots give slot 0.
    GameData& getGameData(int32_t slot) { return mSlots[slot >= 0 && slot < kSlotCount ? slot : 0]; }

private:
    SoundSettings mSoundSettings;
    int32_t mCurrentSlot = 0;
    GameData mSlots[kSlotCount];
};

} // namespace Save
