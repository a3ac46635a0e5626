#pragma once
// The player's B-wheel, the saw of its attack chain: kind 0, 1 or 2 is the
// first, second or third step. The player keeps the returned reference and
// writes the fields below while the attack runs.
//
// First form: creation and the fields the player writes; the wheel's
// actions, hits and effects come with the shot itself.

#include "engine/math/Vector.h"
#include "game/player/shot/cPshWork.h"

class cPshWorkPl00BWheel : public cPshWork {
    PSH_DECLARE_WORK(cPshWorkPl00BWheel)

    cPshWorkPl00BWheel() : cPshWorkPl00BWheel(0, 0, 0, 0) {}
    cPshWorkPl00BWheel(int32_t a, int32_t b, int32_t c, int32_t d) : cPshWork(a, b, c, d) {}
    ~cPshWorkPl00BWheel() override;

    // Under task root 5 of the current scene context, linked weakly to its
    // owner, with its kind and hold offset and the dash flag clear.
    static SPtr create(cWork* owner, uint8_t kind, const math::Vector3& holdOffset);

    QorTWeakPointer<cWork> mPlayer;
    QorTWeakPointer<cWork> mLockOnTarget;
    // Where the held wheel sits relative to the owner.
    math::Vector3 mHoldOffset;
    // The owner let go: the wheel finishes by itself.
    bool mReleased = false;
    // The wheel stops hitting.
    bool mAttackOff = false;
    // Third step: the wheel leaves on its boomerang flight.
    bool mBoomer = false;
    uint8_t mKind = 0;
    // 0 normal, 1 blitz.
    int32_t mFormRow = 0;
    // The over-drive skill mark.
    bool mDoubleRate = false;
    bool mDash = false;
    // A homing shell is due.
    bool mShellRequest = false;
    // The player asks for a fire this frame.
    bool mFireRequest = false;
    // The targets the wheel is grinding (its multi-hit entries).
    int32_t mMultiHitCount = 0;
};
