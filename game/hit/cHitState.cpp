#include "game/hit/cHitState.h"

#include <algorithm>
#include <cstdint>

OzrcHitStateVital::OzrcHitStateVital(float value, float maximum, int32_t damageMode)
    : mEnergy(value, std::min(maximum, kHitNoLimit)), mDamageMode(damageMode) {}

OzrcHitStateVital::~OzrcHitStateVital() = default;

void OzrcHitStateVital::clearFrame() {
    mDamageApplied = 0.0f;
    mPendingDamage = 0.0f;
    mKillPending = 0;
    mRecoveryApplied = 0.0f;
    mPendingRecovery = 0.0f;
    mRecoverFull = 0;
    mJustEmptied = 0;
}

cHitStateVital::cHitStateVital(const float* values, uint32_t count, int32_t damageMode)
    : mGaugeCount(static_cast<int16_t>(values ? std::min<uint32_t>(count, INT16_MAX) : 0)) {
    mGauges.reserve(static_cast<uint16_t>(mGaugeCount));
    for (int16_t i = 0; i < mGaugeCount; ++i) mGauges.emplace_back(values[i], values[i], damageMode);
}

cHitStateVital::~cHitStateVital() = default;

cHitStateVitalSingle* cHitStateVital::getCurrent() {
    if (mCurrentGauge < 0 || static_cast<size_t>(mCurrentGauge) >= mGauges.size()) return nullptr;
    return &mGauges[static_cast<size_t>(mCurrentGauge)];
}

float cHitStateVital::getValueTotal() const {
    float total = 0.0f;
    for (size_t i = mGauges.size(); i-- > 0 && static_cast<int64_t>(i) >= mCurrentGauge;)
        total += mGauges[i].mEnergy.getValue();
    return total;
}

float cHitStateVital::getMaxTotal() const {
    float total = 0.0f;
    for (size_t i = mGauges.size(); i-- > 0;) total += mGauges[i].mEnergy.getMaximum();
    return total;
}

float cHitStateVital::calcRatio() const {
    return calcEnergyRatio(this);
}

float cHitStateVital::getCurrentMax() const {
    const cHitStateVitalSingle* gauge = const_cast<cHitStateVital*>(this)->getCurrent();
    return gauge ? gauge->mEnergy.getMaximum() : 0.0f;
}

float cHitStateVital::getGaugeRatio(int32_t index) const {
    if (index < 0 || index >= mGaugeCount || static_cast<size_t>(index) >= mGauges.size()) return 0.0f;
    return mGauges[static_cast<size_t>(index)].mEnergy.getRatio();
}

bool cHitStateVital::isLastGaugeEmpty() const {
    return !mGauges.empty() && mGauges.back().mEnergy.isEmpty();
}

bool cHitStateVital::isLastGaugeJustEmptied() const {
    return !mGauges.empty() && mGauges.back().mJustEmptied;
}

void cHitStateVital::addDamage(float amount) {
    cHitStateVitalSingle* gauge = getCurrent();
    if (!gauge || !(amount > 0.0f)) return;
    if (gauge->mDamageMode == OzrcHitStateVital::kDamageAdd)
        gauge->mPendingDamage += amount;
    else if (gauge->mDamageMode == OzrcHitStateVital::kDamageLargest)
        gauge->mPendingDamage = std::max(gauge->mPendingDamage, amount);
    gauge->mPendingDamage = std::min(gauge->mPendingDamage, kHitNoLimit);
}

void cHitStateVital::addRecover(float amount) {
    if (cHitStateVitalSingle* gauge = getCurrent())
        gauge->mPendingRecovery = std::min(gauge->mPendingRecovery + amount, kHitNoLimit);
}

void cHitStateVital::requestFullRecover() {
    if (cHitStateVitalSingle* gauge = getCurrent()) gauge->mRecoverFull = 1;
}

void cHitStateVital::addToCurrent(float amount) {
    if (cHitStateVitalSingle* gauge = getCurrent()) gauge->mEnergy.increase(amount);
}

void cHitStateVital::addRatioToCurrent(float ratio) {
    if (cHitStateVitalSingle* gauge = getCurrent()) gauge->mEnergy.increaseRate(ratio);
}

void cHitStateVital::fillCurrent() {
    if (cHitStateVitalSingle* gauge = getCurrent()) gauge->mEnergy.increaseAll();
}

void cHitStateVital::setCurrent(float value, float maximum) {
    cHitStateVitalSingle* gauge = getCurrent();
    if (!gauge) return;
    const float capped = std::min(maximum, kHitNoLimit);
    gauge->mEnergy.set(std::min(value, capped), capped);
}

void cHitStateVital::update(float timeStep) {
    cHitStateVitalSingle* gauge = getCurrent();
    if (!gauge) return;
    OzrcEnergyBase<float>& energy = gauge->mEnergy;
    const float damage = gauge->mKillPending ? energy.getValue() : gauge->mPendingDamage;
    const float recovery = gauge->mKillPending   ? 0.0f
                           : gauge->mRecoverFull ? energy.getMaximum()
                                                 : gauge->mPendingRecovery;
    const bool wasEmpty = energy.isEmpty();
    if (damage > 0.0f) energy.decrease(damage);
    if (recovery > 0.0f) energy.increase(recovery);
    energy.update(timeStep);
    gauge->clearFrame();
    gauge->mDamageApplied = damage;
    gauge->mRecoveryApplied = recovery;
    gauge->mJustEmptied = !wasEmpty && energy.isEmpty();
    mPreviousGauge = mCurrentGauge;
    if (mCurrentGauge < mGaugeCount - 1 && energy.isEmpty()) ++mCurrentGauge;
}

void cHitState::updateVital(float timeStep) {
    if (mVital) mVital->update(timeStep);
}

bool cHitState::hasPhases() const {
    return mVital && mVital->mGaugeCount >= 3;
}

uint8_t cHitState::getPhase() const {
    if (!hasPhases() || mVital->mCurrentGauge < 0 || mVital->mCurrentGauge > 2) return 255;
    return static_cast<uint8_t>(mVital->mCurrentGauge);
}

bool cHitState::isPhaseChanged() const {
    return hasPhases() && mVital->isGaugeChanged();
}

float calcEnergyRatio(const cHitStateVital* vital) {
    if (!vital || vital->mGaugeCount <= 0) return 0.0f;
    float sum = 0.0f;
    for (int32_t i = vital->mCurrentGauge; i < vital->mGaugeCount; ++i)
        sum += vital->mGauges[static_cast<size_t>(i)].mEnergy.getRatio();
    return sum / static_cast<float>(vital->mGaugeCount);
}

cHitState::AttackResult::~AttackResult() = default;

void cHitState::AttackResult::clear() {
    mCommon.mFlags = 0;
    mDefenseKinds.mTable.clear();
}

cHitState::DefenseResult::~DefenseResult() = default;

void cHitState::DefenseResult::clear() {
    mCommon.mFlags = 0;
    mAttackKinds.mTable.clear();
}

cHitState::cHitState(const float* vitals, uint32_t count, uint8_t damageModeIndex, uint8_t damageCountMode)
    : mDamageCountMode(damageCountMode) {
    // Index 1 keeps the largest hit of a frame; the others (and any index
    // past the table) add every hit.
    static constexpr int32_t kModes[] = {OzrcHitStateVital::kDamageAdd, OzrcHitStateVital::kDamageLargest,
                                         OzrcHitStateVital::kDamageAdd, OzrcHitStateVital::kDamageAdd};
    const int32_t mode = damageModeIndex < 4 ? kModes[damageModeIndex] : OzrcHitStateVital::kDamageAdd;
    if (vitals && count > 0) mVital = new cHitStateVital(vitals, count, mode);
}

void cHitState::clearResults() {
    mAttackResult.clear();
    mDefenseResult.clear();
}
