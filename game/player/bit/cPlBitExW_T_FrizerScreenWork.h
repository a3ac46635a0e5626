#pragma once
// The Frizer's time stop: made with the player's delaying time, it makes
// itself that delaying time's target (the scene slows for 360 frames) and
// runs while it still is, then finishes.
//
// First form: the start and the life; the screen picture and its hits come
// with the weapon.

#include "game/player/cPlDelayingTime.h"
#include "game/player/shot/cPshWork.h"

class cPlBitExW_T_FrizerScreenWork : public cPshWork {
    WORK_DECLARE_DTI(cPlBitExW_T_FrizerScreenWork)
    using SPtr = QorTSharedPointer<cPlBitExW_T_FrizerScreenWork>;

    cPlBitExW_T_FrizerScreenWork() : cPlBitExW_T_FrizerScreenWork(0, 0, 0, 0) {}
    cPlBitExW_T_FrizerScreenWork(int32_t a, int32_t b, int32_t c, int32_t d) : cPshWork(a, b, c, d) {}
    ~cPlBitExW_T_FrizerScreenWork() override;

    // On task root 5; with a delaying time, starts it with this work as the
    // target.
    static SPtr create(cWork* owner, cPlDelayingTime* delayingTime, uint8_t noHit);

    bool main(QorContext& coContext, Stack& coStack) override;
    // The delaying time still holds this work.
    bool isTimeStopOn() const;

    QorTWeakPointer<cWork> mOwner;
    QorTWeakPointer<cPlDelayingTime> mDelayingTime;
    // Set: the work makes no attack.
    uint8_t mNoHit = 0;
};
