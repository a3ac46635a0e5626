#pragma once
// The game's music tables: the 14 songs the player collects (song n is bit n
// of a game slot's obtained and selected words), the 34 music codes event
// commands address by index, and the music kind of an event scene.

#include "engine/core/QorObject.h"

#include <cstdint>

inline constexpr uint32_t kSongCount = 14;
inline constexpr uint32_t kEventBgmCount = 34;

// 0 to 13, or 14 for a code that is no song.
uint32_t getSongIndex(uint64_t code);
// The event table's code; -1 for an index of 34 or more.
uint64_t getEventBgmCode(uint32_t index);

namespace GameBGM {

class cData : public QorObject {
    QOR_DECLARE_DTI(cData)
    cData();
    ~cData() override;

    virtual int32_t reservedA();
    virtual int32_t reservedB();
    virtual bool isReady();
    // Kinds 1 to 3: song 0's row; 4: the slot-3 music's row; any other kind
    // the stage's music by the current mission, 34 (no music) outside one.
    virtual uint32_t getEventBgmIndex(void* context, int32_t kind);
};

} // namespace GameBGM
