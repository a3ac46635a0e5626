#pragma once
// The mark on the player's lock-on target: a picture on the target's aim
// point every step, with one sound at the start. The player sets the end
// byte when the lock-on changes or goes and drops its reference; the marker
// then finishes at its next step, at once, without a closing picture. A
// target that goes first leaves the marker where its aim point last was.

#include "game/player/shot/cPshWork.h"

class cPshWorkLockOnMarker : public cPshWork {
    PSH_DECLARE_WORK(cPshWorkLockOnMarker)

    static constexpr uint32_t kResource = 0x1864520Fu;
    static constexpr int32_t kDrawPriority = 169;
    static constexpr uint64_t kSound = 0x8000B4C729EAull;

    cPshWorkLockOnMarker() : cPshWorkLockOnMarker(0, 0, 0, 0) {}
    cPshWorkLockOnMarker(int32_t a, int32_t b, int32_t c, int32_t d) : cPshWork(a, b, c, d) {}
    ~cPshWorkLockOnMarker() override;

    // On layer 8, marking the target (none for null).
    static SPtr create(cHitWork* target);

    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(coMain, );

    QorTWeakPointer<cHitWork> mTarget;
    // Set by the player: the marker ends at its next step. (The task's own
    // end flag is mEnd.)
    uint8_t mIsEnd = 0;
};
