#pragma once
// The sound-effect controller: every effect and voice the game starts goes
// through play, which keeps an entry per sound so that playing effects can be
// paused and resumed together for named reasons, found by code, or stopped.
// Entries of sounds that have ended are swept out on every 11th play.
//
// A pause reason is a bit; a player resumes only when its last reason is
// cleared:
//
//   controller->setPause(1, true, 6, 0);   // the player dies
//   controller->setPause(2, true, 6, 0);   // a boss's special skill
//   controller->setPause(1, false, 6, 0);  // still paused for reason 2
//   controller->setPause(2, false, 6, 0);  // resumes, fading in over 6

#include "engine/core/QorSharedPointer.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/sound/cSoundControllerBase.h"

#include <cstdint>
#include <list>
#include <vector>

class cSoundSEControllerBase : public cSoundControllerBase {
    QOR_DECLARE_DTI(cSoundSEControllerBase)
    cSoundSEControllerBase();
    ~cSoundSEControllerBase() override;
};

class cSoundSEController : public cSoundSEControllerBase {
    QOR_DECLARE_DTI(cSoundSEController)
    using Handle = QorTSharedPointer<QorSSoundEng::QorPlayer>;

    struct Entry {
        uint64_t code;
        Handle player;
        uint32_t pauseReasons = 0;
    };

    struct PlayParams {
        uint64_t code = ~0ull;
        // Already scaled by the caller's option factor.
        float volume = 1.0f;
        float pitch = 1.0f;
        uint32_t group = 0;
        QorSSoundEng::QorSoundContext* context = nullptr;
    };

    cSoundSEController();
    // Drops the entries; their sounds play on.
    ~cSoundSEController() override;

    // Told of every request play takes, before it plays (test recorders); null by default.
    static void (*sPlayObserver)(const PlayParams& params);

    // Starts the sound (category 16 or more plays nothing) and keeps an entry
    // for it; the code -1 gives an empty handle and no entry.
    Handle play(const PlayParams& params);
    // The two further forms: the extra argument is ignored and the request
    // played as by the plain form.
    Handle play(const PlayParams& params, int32_t extra);
    Handle play(const PlayParams& params, float extra);
    // Counts a call; every 11th drops the entries whose sound has stopped.
    void sweepFinished();
    // Reason 0 to 31 (taken modulo 32).
    void setPause(uint32_t reason, bool on, float fadeTime, float delay);
    // Pauses, for reason 2, every entry whose code is not listed.
    void pauseAllExcept(const std::vector<uint64_t>& keep, float fadeTime, float delay);
    // A new reference to the first entry's player with the code, or empty.
    Handle findPlayer(uint64_t code) const;

    bool coInit(QorTask::QorContext& coContext, QorTask::Stack& coStack) override;
    bool coMain(QorTask::QorContext& coContext, QorTask::Stack& coStack) override;

    const std::list<Entry>& getEntries() const { return mEntries; }
    uint64_t getEntryCount() const { return mEntryCount; }

private:
    std::list<Entry> mEntries;
    uint64_t mEntryCount = 0;
    uint32_t mPlayCounter = 0;
};

// Stops every player of the sound engine at once: effects, music, ambience.
// The effect controller's entries stay until its next sweep.
void stopAllSounds();
// setPause with delay 0 on the current application's effect controller;
// nothing without one.
void setSEPause(uint32_t reason, bool on, float fadeTime);
