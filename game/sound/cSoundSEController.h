#pragma once
// The sound-effect controller of the sound manager: starts every sound effect
// the game plays and keeps an entry for each, so that the effects still
// playing can be found again; entries of finished sounds are swept out on
// every eleventh play.

#include "engine/runtime/QorTask.h"
#include "engine/sound/QorSSoundEng.h"

#include <cstdint>
#include <list>

class cSoundSEController : public QorTask {
    QOR_DECLARE_DTI(cSoundSEController)
    // The code that stands for no sound.
    static constexpr uint64_t kNoSound = ~uint64_t(0);

    struct Entry {
        uint64_t code;
        QorTSharedPointer<QorSSoundEng::QorPlayer> player;
        uint32_t pauseReasons = 0;
    };
    // Code bits: 0-31 sound id, 32-39 category (below 16 plays), 40-47 priority.
    struct PlayParams {
        uint64_t code = kNoSound;
        float volume = 1.0f;
        float pitch = 1.0f;
        uint32_t group = 0;
        QorSSoundEng::QorSoundContext* context = nullptr;
    };

    QorTSharedPointer<QorSSoundEng::QorPlayer> play(const PlayParams& params);
    void sweepFinished();

    const std::list<Entry>& getEntries() const { return mEntries; }

private:
    std::list<Entry> mEntries;
    uint32_t mPlayCounter = 0;
};
