#include "game/event/cEvent.h"

#include "engine/scene/QorWorkBase.h"
#include "game/frame/cSceneManager.h"

namespace {
// The common start and retry open the area with this fade-in.
constexpr float kOpeningFadeFrames = 30.0f;
} // namespace

cEvent::cEvent(int32_t index, QorWorkBase* trigger) : mIndex(index), mTrigger(trigger) {}

cEvent::~cEvent() = default;

// The area's script is the event system's; the opening fade-in is all of
// the common start and retry that is played here.
void cEvent::start() {
    mStarted = 1;
    fadeInScene(kOpeningFadeFrames);
}

void cEvent::retry() {
    mStarted = 1;
    mRetried = 1;
    fadeInScene(kOpeningFadeFrames);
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
