#pragma once
// The picture on the player while its partner heals it; its creator links
// the owner and sets the two draw priorities (95 front, 81 back).
//
// First form: the fields; the picture comes with the shot itself.

#include "game/player/shot/cPshWork.h"

class cPshWorkHealing : public cPshWork {
    WORK_DECLARE_DTI(cPshWorkHealing)
    using SPtr = QorTSharedPointer<cPshWorkHealing>;

    cPshWorkHealing() : cPshWorkHealing(0, 0, 0, 0) {}
    cPshWorkHealing(int32_t a, int32_t b, int32_t c, int32_t d) : cPshWork(a, b, c, d) {}
    ~cPshWorkHealing() override;

    QorTWeakPointer<cWork> mOwner;
    int32_t mFrontPriority = 0;
    int32_t mBackPriority = 0;
};
