#pragma once
// The save manager: the save data the game keeps in memory. Only the system
// record is here so far, whose bytes other parts lay their settings over.

#include "engine/runtime/QorSingleton.h"

#include <cstdint>

namespace Save {

class cManager : public QorTSingleton<cManager> {
public:
    static constexpr uint32_t kSystemDataSize = 1024;
    // Where the sound settings' five bytes lie in the system record.
    static constexpr uint32_t kSoundSettingsOffset = 640;

    // The sound levels start at their defaults, the rest of the record at 0.
    cManager();
    ~cManager() override;

    uint8_t* getSystemData() { return mSystemData; }

private:
    uint8_t mSystemData[kSystemDataSize] = {};
};

} // namespace Save
