#pragma once
// An enemy that stands on the terrain: once initWalkGround has set up its
// terrain adjustment, it starts falling by itself when the floor under it
// goes (before the action, order 126) and notices its landing right after
// the adjustment (order 274), where a downward motion is removed and onLand
// is called on the frame the grounded bit rises. The fall is an endless
// accelerating motion on the y channel, so coMove moves it like any other.

#include "game/enemy/cEmWork.h"

class cEmWorkWalkGround : public cEmWork {
    WORK_DECLARE_DTI(cEmWorkWalkGround)

    enum : uint32_t { kWalkSetUp = 0x1, kWalkNoGravity = 0x2, kWalkGrounded = 0x4 };

    cEmWorkWalkGround() : cEmWorkWalkGround(0, 0, 0, 0) {}
    cEmWorkWalkGround(int32_t a, int32_t b, int32_t c, int32_t d) : cEmWork(a, b, c, d) {}
    ~cEmWorkWalkGround() override;

    // Once only: the adjustment with the body, settled onto the floor below,
    // and the two coroutines.
    virtual void initWalkGround(const AdjustInitializeParams::Box& body, uint8_t grounded);
    // Velocity 0, accelerating downwards by twice the gravity, without end.
    virtual void startFall();
    virtual void onLand();
    virtual bool isOnGround();
    // While set, falls neither start nor end and landings are not told.
    virtual void setNoGravity(bool on);
    virtual bool isNoGravity();
    virtual uint32_t getPreUpdateGroup();
    virtual uint32_t getPostAdjustUpdateGroup();

    CO_FUNC_PROTO(co_emWorkWalkGroundPreUpdate, );
    CO_FUNC_PROTO(co_emWorkWalkGroundPostAdjustUpdate, );

    uint32_t mWalkFlags = 0;
};
