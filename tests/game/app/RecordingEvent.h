#pragma once
// An area event that records what the stage asks of it; the stage's tests
// make the event manager create it in place of the plain event.

#include "game/event/base/cEvent.h"
#include "game/event/cEventManager.h"

class RecordingEvent : public cEvent {
    EVENT_DECLARE_DTI(RecordingEvent)

    explicit RecordingEvent(cEventDelivaryInfo* info = nullptr) : cEvent(info) {}

    void start() override {
        cEvent::start();
        ++mStarts;
    }
    void retry() override {
        cEvent::retry();
        ++mRetries;
    }
    // Its death sequence is over at once.
    void startPlDead() override {
        cEvent::startPlDead();
        setPlDead();
    }
    void setClearFlags() override { ++mClearFlagsCalls; }
    bool watchesSPSkill() const override { return mWatchesSPSkill; }
    void onSPSkillStart() override { mSPSkillActive = true; }
    void onSPSkillEnd() override { mSPSkillActive = false; }

    int mStarts = 0;
    int mRetries = 0;
    int mClearFlagsCalls = 0;
    bool mWatchesSPSkill = false;
    bool mSPSkillActive = false;
};

// While it lives, the stage's event manager makes recording events.
struct RecordingEventClass {
    RecordingEventClass() { cEventManager::sEventClassOverride = &RecordingEvent::sMyDTI; }
    ~RecordingEventClass() { cEventManager::sEventClassOverride = nullptr; }
    RecordingEventClass(const RecordingEventClass&) = delete;
    RecordingEventClass& operator=(const RecordingEventClass&) = delete;
};
