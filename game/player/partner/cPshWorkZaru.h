#pragma once
// The player's partner. The player writes the look and weapon it wants every
// frame, and the heal hand-shake: it sets mHealing and mHealStart; the
// partner consumes mHealStart and clears mHealing when its healing ends.
//
// First form: the leader and the fields the player reads and writes; the
// partner's looks, motions and healing come with the partner itself.

#include "game/player/partner/cPshWorkFollowerBase.h"

class cActWork;

class cPshWorkZaru : public cPshWorkFollowerBase {
    PSH_DECLARE_WORK(cPshWorkZaru)

    static constexpr uint8_t kNone = 0xFF;

    cPshWorkZaru() : cPshWorkZaru(0, 0, 0, 0) {}
    cPshWorkZaru(int32_t a, int32_t b, int32_t c, int32_t d) : cPshWorkFollowerBase(a, b, c, d) {}
    ~cPshWorkZaru() override;

    // Follows the leader from its facing and position with the look and
    // weapon given.
    void setLeaderAndLook(cActWork* leader, uint8_t look, uint8_t weapon);

    uint8_t mModeNow = 0;
    uint8_t mWeaponNow = 0;
    // 0-3 and 0-7; kNone: nothing asked.
    uint8_t mModeWanted = kNone;
    uint8_t mWeaponWanted = kNone;
    bool mDemoSilhouette = false;
    bool mHealing = false;
    bool mHealStart = false;
};
