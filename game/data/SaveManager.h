#pragma once
// The save manager: the game's save data in memory. So far the system record,
// whose bytes other parts lay their settings over, and the game slots with
// the current slot and each slot's dirty flag.

#include "engine/runtime/QorSingleton.h"

#include <cstdint>
#include <vector>

namespace Save {

class cManager : public QorTSingleton<cManager> {
public:
    static constexpr uint32_t kSystemDataSize = 1024;
    // Where the sound settings' five bytes lie in the system record.
    static constexpr uint32_t kSoundSettingsOffset = 640;
    static constexpr uint32_t kGameSlotCount = 20;
    static constexpr uint32_t kGameDataSize = 16384;
    // Fields of a game slot's record.
    static constexpr uint32_t kFlagWordOffset = 3456;
    static constexpr uint32_t kSongObtainedOffset = 15800;
    static constexpr uint32_t kSongSelectedOffset = 15804;

    // The sound levels start at their defaults, everything else at 0.
    cManager();
    ~cManager() override;

    uint8_t* getSystemData() { return mSystemData; }

    // Any value; an index of 20 or more reads as slot 0.
    void setCurrentSlot(uint32_t slot) { mCurrentSlot = slot; }
    uint32_t getCurrentSlot() const { return mCurrentSlot; }
    // The slot's record; an index of 20 or more gives slot 0's.
    uint8_t* getGameData(uint32_t slot);
    uint8_t* getCurrentGameData() { return getGameData(mCurrentSlot); }
    // The slot's play time in 1/120 s; an index of 20 or more gives slot 0's.
    // Kept beside the records until the record layout places it.
    uint64_t& getPlayTime(uint32_t slot) { return mPlayTime[slotIndex(slot)]; }
    // The current slot must be written.
    void markCurrentSlotDirty();
    bool isSlotDirty(uint32_t slot) const;

private:
    static uint32_t slotIndex(uint32_t slot) { return slot < kGameSlotCount ? slot : 0; }

    uint8_t mSystemData[kSystemDataSize] = {};
    std::vector<uint8_t> mGameData;
    std::vector<uint8_t> mDirty;
    uint32_t mCurrentSlot = 0;
    uint64_t mPlayTime[kGameSlotCount] = {};
};

} // namespace Save
