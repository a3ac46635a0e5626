#pragma once
// The mark on the player's lock-on target. The player sets the end byte when
// the lock-on goes; the marker then finishes at its next step.
//
// First form: the link, the end byte and the finishing; the mark's picture
// comes with the shot itself.

#include "game/player/shot/cPshWork.h"

class cPshWorkLockOnMarker : public cPshWork {
    WORK_DECLARE_DTI(cPshWorkLockOnMarker)
    using SPtr = QorTSharedPointer<cPshWorkLockOnMarker>;

    cPshWorkLockOnMarker() : cPshWorkLockOnMarker(0, 0, 0, 0) {}
    cPshWorkLockOnMarker(int32_t a, int32_t b, int32_t c, int32_t d) : cPshWork(a, b, c, d) {}
    ~cPshWorkLockOnMarker() override;

    bool main(QorContext& coContext, Stack& coStack) override;

    QorTWeakPointer<cWork> mTarget;
    uint8_t mIsEnd = 0;
};
