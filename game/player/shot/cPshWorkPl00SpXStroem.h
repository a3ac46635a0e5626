#pragma once
// The player's special skill: the display shot, linked to the player and to
// its partner, which ends itself when its scene is over (the player waits
// for its end flag), and the hit shot, which strikes with the player's
// attack rate and facing and ends by itself.
//
// First form: the links and values the player gives them; the scenes and
// the hits come with the shots themselves.

#include "game/player/shot/cPshWork.h"

class cPshWorkPl00SpXStroemDisp : public cPshWork {
    PSH_DECLARE_WORK(cPshWorkPl00SpXStroemDisp)

    cPshWorkPl00SpXStroemDisp() : cPshWorkPl00SpXStroemDisp(0, 0, 0, 0) {}
    cPshWorkPl00SpXStroemDisp(int32_t a, int32_t b, int32_t c, int32_t d) : cPshWork(a, b, c, d) {}
    ~cPshWorkPl00SpXStroemDisp() override;

    QorTWeakPointer<cWork> mPlayer;
    QorTWeakPointer<cWork> mPartner;
};

class cPshWorkPl00SpXStroemHit : public cPshWork {
    PSH_DECLARE_WORK(cPshWorkPl00SpXStroemHit)

    cPshWorkPl00SpXStroemHit() : cPshWorkPl00SpXStroemHit(0, 0, 0, 0) {}
    cPshWorkPl00SpXStroemHit(int32_t a, int32_t b, int32_t c, int32_t d) : cPshWork(a, b, c, d) {}
    ~cPshWorkPl00SpXStroemHit() override;

    QorTWeakPointer<cWork> mPlayer;
    // 1.0 or 2.0; copied into the hit parameters' attacker rate.
    float mAttackRate = 1.0f;
};
