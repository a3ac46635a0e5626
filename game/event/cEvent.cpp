#include "game/event/cEvent.h"

#include "engine/scene/QorWorkBase.h"

cEvent::cEvent(int32_t index, QorWorkBase* trigger) : mIndex(index), mTrigger(trigger) {}

cEvent::~cEvent() = default;

void cEvent::start() {
    mStarted = 1;
}

void cEvent::retry() {
    mStarted = 1;
    mRetried = 1;
}

void cEvent::stop() {
    mStopped = 1;
}

// Without a death script the sequence is over at once.
void cEvent::startPlDead() {
    mStageEnded = 1;
}

void cEvent::setClearFlags() {
    mClearFlagsSet = 1;
}

bool cEvent::endCok() {
    return mCokEndable != 0;
}

void cEvent::onSPSkillStart() {
    mSPSkillActive = 1;
}

void cEvent::onSPSkillEnd() {
    mSPSkillActive = 0;
}
