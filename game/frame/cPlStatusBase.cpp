#include "game/frame/cPlStatusBase.h"

cPlStatusBase::~cPlStatusBase() = default;

void cPlStatusBase::init(const float& vitalMax, const float& vital) {
    mVitalMax = vitalMax;
    mVital = vital;
    mDefeated = false;
}

void cPlStatusBase::update(const float& /*frames*/) {}

void cPlStatusBase::setVital(float value) {
    mVital = value < mVitalMax ? value : mVitalMax;
}

void cPlStatusBase::setVitalAndMax(float value) {
    mVital = mVitalMax = value;
}

void cPlStatusBase::setVitalMax(float value) {
    mVitalMax = value;
    if (value < mVital) mVital = value;
}
