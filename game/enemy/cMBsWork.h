#pragma once
// The base of every mid-boss: the event handshake in its smaller form (no
// transformation), and the standard death, an explosion effect followed by a
// white-out, with a hook at its start and one while the screen is white.

#include "game/enemy/cEmWork.h"

class cMBsWork : public cEmWork {
    WORK_DECLARE_DTI(cMBsWork)
    WORK_DECLARE_OVK_TYPES(cMBsWork)

    enum : uint32_t {
        kEventAppear = 0x01,
        kEventAppeared = 0x02,
        kEventBattle = 0x04,
        kEventDying = 0x08,
        kEventExploding = 0x10,
        kEventExit = 0x20,
        kEventDead = 0x40,
        kEventSkipped = 0x80,
    };

    cMBsWork() : cMBsWork(0, 0, 0, 0, 0) {}
    cMBsWork(int32_t a, int32_t b, int32_t c, int32_t d, int32_t extra);
    ~cMBsWork() override;

    void requestEventAction(const EventActionParams& params) override;
    void skipEventAction() override;
    uint32_t getEventStatus() override;
    bool isEventActionBusy() override;

    virtual void onDeadExplosionStart();
    // The screen is fully white: the mid-boss may change its picture unseen.
    virtual void onDeadExplosionWhiteOut();

    // Run as a sub-coroutine of the mid-boss's dead coroutine.
    CO_FUNC_PROTO(coDeadExplosionDef, uint32_t resource = 0; uint32_t sequence = 0; float width = 60.0f;
                  float height = 60.0f; float offset[3] = {};);

    uint32_t mEventBits = 0;
};
