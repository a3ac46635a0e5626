// The control's vital side; the making of the status and its energies are in
// game/work/cPlStatusVorav.cpp.

#include "game/frame/cPlStatusControl.h"

cPlStatusControl::~cPlStatusControl() = default;

void cPlStatusControl::setViewDetached(uint8_t detached) {
    if (detached)
        mView.reset();
    else
        mView = mStatus.get();
    mViewDetached = detached;
}

void cPlStatusControl::update(float frames) {
    if (mStatus) mStatus->update(frames);
}

float cPlStatusControl::getVital() const {
    const cPlStatusBase* status = mView.get();
    return status ? status->getVital() : 0.0f;
}

float cPlStatusControl::getVitalMax() const {
    const cPlStatusBase* status = mView.get();
    return status ? status->getVitalMax() : 0.0f;
}

float cPlStatusControl::getVitalRate() const {
    const float maximum = getVitalMax();
    return maximum > 0.0f ? getVital() / maximum : 1.0f;
}

bool cPlStatusControl::isDefeated() const {
    const cPlStatusBase* status = mView.get();
    return status && status->isDefeated();
}

void cPlStatusControl::setVitalAndMax(float value) {
    if (mStatus) mStatus->setVitalAndMax(value);
}

void cPlStatusControl::setVitalMax(float value) {
    if (mStatus) mStatus->setVitalMax(value);
}

void cPlStatusControl::requestLockOnRelease() {
    if (mStatus) mStatus->requestLockOnRelease();
}
