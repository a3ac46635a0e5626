#include "game/player/cPlDelayingTime.h"

#include "game/frame/sGameManager.h"

namespace {

cTimeDelayingCtrl* timeDelayingCtrl() {
    sGameManager* game = sGameManager::getInstance();
    return game ? &game->mTimeDelayingCtrl : nullptr;
}

} // namespace

cPlDelayingTime::~cPlDelayingTime() = default;

bool cPlDelayingTime::start(QorObject* target) {
    if (!target) return true;
    mTarget = target;
    if (cTimeDelayingCtrl* control = timeDelayingCtrl()) control->start(kFrames, kRate);
    mRemaining = kFrames;
    return true;
}

void cPlDelayingTime::update(float step) {
    if (mTarget.isNull()) {
        mRemaining = 0.0f;
        return;
    }
    mRemaining -= step;
    const cTimeDelayingCtrl* control = timeDelayingCtrl();
    if (!control || !control->isDelaying()) mTarget.reset();
    if (mTarget.isNull()) mRemaining = 0.0f;
}

void cPlDelayingTime::cancel() {
    mTarget.reset();
    mRemaining = 0.0f;
    if (cTimeDelayingCtrl* control = timeDelayingCtrl()) control->reset();
}
