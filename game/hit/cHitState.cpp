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

float cHitStateVital::getMaximumTotal() const {
    float total = 0.0f;
    for (size_t i = mGauges.size(); i-- > 0;) total += mGauges[i].mEnergy.getMaximum();
    return total;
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
