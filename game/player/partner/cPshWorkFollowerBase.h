#pragma once
// The base of the works that follow a leader (the player's partner). The
// leader forwards its event pause and resume to them; the special skill uses
// the same pair to hide the partner and let it rest.
//
// First form: the leader link and the pause pair; the following comes with
// the followers themselves.

#include "game/player/shot/cPshWork.h"

class cPshWorkFollowerBase : public cPshWork {
    PSH_DECLARE_WORK(cPshWorkFollowerBase)

    cPshWorkFollowerBase() : cPshWorkFollowerBase(0, 0, 0, 0) {}
    cPshWorkFollowerBase(int32_t a, int32_t b, int32_t c, int32_t d) : cPshWork(a, b, c, d) {}
    ~cPshWorkFollowerBase() override;

    // The display flag as given, and the task walk passes the follower by;
    // the first flag is not read.
    void pauseByEvent(const bool& flag, const bool& display);
    // Shown, and walked again.
    void resumeByEvent(const bool& flag);
    // Back to the leader's side: after an awakening revive, and (through
    // warpWithLeader) after the leader warped. Nothing in the base; the
    // arguments are the leader's position and facing, which the base ignores.
    virtual void resetToLeader() {}
    virtual void warpWithLeader(const float (&/*position*/)[3], uint8_t /*facing*/) {}

    QorTWeakPointer<cWork> mLeader;
};
