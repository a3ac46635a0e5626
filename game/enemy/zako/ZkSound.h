#pragma once
// The sounds of a common enemy's actions: every one follows the enemy, starts
// at once in the action's coroutine group with its pitch following slow
// motion. Most are let go at once; a sound that lasts as long as an action
// (a walk, a slide) is held weakly in the action's locals and stopped when
// the action ends:
//
//     coLocal.walk.play(*this, kWalkSound);   // first step
//     ...
//     CO_CLEANUP;
//     coLocal.walk.stop();

#include "engine/core/QorSharedPointer.h"
#include "engine/sound/QorSSoundEng.h"

#include <cstdint>

class cWork;

namespace ZkSound {

// Played and let go.
void play(cWork& work, uint64_t cue);

class Held {
public:
    // Plays the cue and holds its player, in place of any held before.
    void play(cWork& work, uint64_t cue);
    // Stops the held player at once, unless it has gone or is stopping
    // already, and lets it go.
    void stop();
    QorSSoundEng::QorPlayer* get() const { return mPlayer.get(); }

private:
    QorTWeakPointer<QorSSoundEng::QorPlayer> mPlayer;
};

} // namespace ZkSound
