#pragma once
// A stage event: the scripted side of an area (its opening, its clear
// sequence, the player's death). The stage starts it, asks it whether it is
// busy or has ended the stage, and tells it about the special skill. The
// script behind it belongs to the event system; what is here is what the
// stage sees of it, with flags a test can set.

#include "engine/runtime/QorTask.h"

#include <cstdint>

class QorWorkBase;

class cEvent : public QorTask {
public:
    using SPtr = QorTSharedPointer<cEvent>;

    // Bits of the flag word (the event-system task's word uses the same).
    enum : uint32_t {
        kFlagNoPause = 1u << 0,
        kFlagNoSPSkill = 1u << 1,
        kFlagNoPlayTimeCount = 1u << 2,
    };

    cEvent(int32_t index, QorWorkBase* trigger);
    ~cEvent() override;

    virtual void start();
    // Starts from the checkpoint instead of the area's beginning.
    virtual void retry();
    virtual void stop();
    // The death sequence; it ends the stage when it is over.
    virtual void startPlDead();
    // Records which clear flags the ending earned.
    virtual void setClearFlags();
    // True once the event has ended the stage (its clear sequence, or after
    // the player's death).
    virtual bool isPlDead() const { return mStageEnded != 0; }
    virtual bool isBusy() const { return mBusy != 0; }
    // Whether the event's cockpit phase may be cut short; true when it was.
    virtual bool endCok();
    virtual bool watchesSPSkill() const { return mWatchesSPSkill != 0; }
    virtual void onSPSkillStart();
    virtual void onSPSkillEnd();

    bool isStarted() const { return mStarted != 0; }
    bool isRetried() const { return mRetried != 0; }
    bool isStopped() const { return mStopped != 0; }

    int32_t mIndex = 0;
    uint8_t mPhase = 0;
    uint32_t mFlags = 0;
    // Set by the event's script (or a test).
    uint8_t mStageEnded = 0;
    uint8_t mBusy = 0;
    uint8_t mWatchesSPSkill = 0;
    uint8_t mCokEndable = 0;
    uint8_t mSPSkillActive = 0;
    uint8_t mClearFlagsSet = 0;

private:
    uint8_t mStarted = 0;
    uint8_t mRetried = 0;
    uint8_t mStopped = 0;
    QorTWeakPointer<QorWorkBase> mTrigger;
};
