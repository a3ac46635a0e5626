#pragma once
// The base of every work fighting on the player's side: an action work with
// a weak owner link, the one work the shot is bound to, which the hit score
// compares with the work a hit struck.
//
// First form: the owner link. Its use by the hit score, the player-side hit
// angle and the repel request come with the shots.

#include "game/work/cActWork.h"

class cPshWork : public cActWork {
    WORK_DECLARE_DTI(cPshWork)
    using SPtr = QorTSharedPointer<cPshWork>;

    cPshWork() : cPshWork(0, 0, 0, 0) {}
    cPshWork(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cPshWork() override;

    // Null empties the link.
    void setOwner(cWork* owner) { mOwnerLink = owner; }
    cWork* getOwner() const { return mOwnerLink.get(); }

    QorTWeakPointer<cWork> mOwnerLink;
};
