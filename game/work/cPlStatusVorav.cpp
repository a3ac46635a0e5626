#include "game/work/cPlStatusVorav.h"

#include "game/data/SaveManager.h"
#include "game/frame/cPlStatusControl.h"

namespace {

constexpr int kAbilityHalfCost = 8;
constexpr int kAbilityOverDriveFree = 17;
constexpr int kAbilityEntry3Free = 21;
constexpr uint8_t kEntry3CostKind = 5;
constexpr uint32_t kEntry3 = 3;

} // namespace

const cPlStatusVorav::ExWeaponRow cPlStatusVorav::kExWeaponTable[kExWeaponCount] = {
    {0, true, 180.0f, 180.0f}, {1, true, 180.0f, 180.0f},  {2, false, 180.0f, 180.0f},
    {5, true, 600.0f, 600.0f}, {6, false, 180.0f, 180.0f}, {7, true, 180.0f, 180.0f},
    {8, true, 180.0f, 180.0f},
};

const cPlStatusVorav::CostRow cPlStatusVorav::kCostTable[kCostKindCount] = {
    {0, 20.0f}, {1, 20.0f}, {2, 20.0f}, {2, 40.0f}, {2, 50.0f}, {3, 60.0f}, {4, 2.0f}, {5, 10.0f}, {6, 30.0f},
};

void cPlStatusVorav::BlitzEnergy::update(float frames) {
    if (mMode != mAppliedMode) {
        if (mMode == 1) {
            setAutoDecrease(true);
            refill();
            holdDecrease(kHoldFrames);
        } else if (mMode == 2) {
            setAutoDecrease(false);
            refill();
        } else {
            setAutoDecrease(false);
            set(0.0f, mMaximum);
        }
        mAppliedMode = mMode;
    } else if (mMode == 1) {
        if (mFlags & kHoldFull) {
            refill();
            holdDecrease(kHoldFrames);
        }
        for (const uint32_t request : {kRefillOnHit, kRefillOnKick})
            if (mFlags & request) {
                increase(kRefill);
                holdDecrease(kHoldFrames);
            }
    }
    OzrcEnergyBase::update(frames);
    mFlags &= ~(kDrainingNotice | kEmptyUseNotice | kEmptiedNotice);
    if (mMode != 0 && !(mFlags & kHoldFull)) mFlags |= kDrainingNotice;
    if (mFlags & kEmptyUse) mFlags |= kEmptyUseNotice;
    if (mFlags & kEmptied) mFlags |= kEmptiedNotice;
    mFlags &= ~(kRefillOnHit | kRefillOnKick | kHoldFull | kEmptyUse | kEmptied);
}

void cPlStatusVorav::BlitzEnergy::reset() {
    refill();
    mMode = 0;
    mAppliedMode = 255;
    mFlags = 0;
}

float cPlStatusVorav::ExWeaponEnergy::Params::getRecoverDelay() const {
    return static_cast<uint32_t>(mIndex) < kExWeaponCount ? kExWeaponTable[mIndex].mDelayAfterUse : 0.0f;
}

void cPlStatusVorav::ExWeaponEnergy::reset() {
    for (uint32_t i = 0; i < kExWeaponCount; ++i) mParams[i].mIndex = int32_t(i);
    fillAll();
}

void cPlStatusVorav::ExWeaponEnergy::fillAll() {
    for (Params& entry : mParams) entry.increaseAll();
}

cPlStatusVorav::ExWeaponEnergy::Params* cPlStatusVorav::ExWeaponEnergy::getEntry(uint32_t entry) {
    return entry < kExWeaponCount ? &mParams[entry] : nullptr;
}

const cPlStatusVorav::ExWeaponEnergy::Params* cPlStatusVorav::ExWeaponEnergy::getEntry(uint32_t entry) const {
    return entry < kExWeaponCount ? &mParams[entry] : nullptr;
}

void cPlStatusVorav::ExWeaponEnergy::update(int32_t selected, float frames) {
    for (uint32_t i = 0; i < kExWeaponCount; ++i) {
        Params& entry = mParams[i];
        if (int32_t(i) == selected) {
            const bool suspended = (mFlags & kSuspendSelected) || (i == kEntry3 && (mFlags & kSuspendEntry3));
            entry.setAutoRecover(!suspended);
        } else {
            entry.setAutoRecover(false);
            entry.holdRecover(kExWeaponTable[i].mDelayWhileNotSelected);
        }
        entry.update(frames);
    }
    mFlags &= ~(kSuspendSelected | kSuspendEntry3);
}

bool cPlStatusVorav::ExWeaponEnergy::canAfford(uint8_t kind) const {
    if (kind >= kCostKindCount) return false;
    return calcExWeaponCost(*this, kind) <= mParams[kCostTable[kind].mEntry].getValue();
}

bool cPlStatusVorav::ExWeaponEnergy::consume(uint8_t kind) {
    if (kind >= kCostKindCount) return false;
    mParams[kCostTable[kind].mEntry].decrease(calcExWeaponCost(*this, kind));
    return true;
}

void cPlStatusVorav::SkillEnergy::update(float frames) {
    mParams.setAutoRecover(!(mFlags & kSuspend));
    mParams.update(frames);
    mFlags &= ~kSuspend;
}

cPlStatusVorav::~cPlStatusVorav() = default;

void cPlStatusVorav::init(const float& vitalMax, const float& vital) {
    cPlStatusBase::init(vitalMax, vital);
    mBlitzEnergy.reset();
    mExWeaponEnergy.reset();
    mSkillEnergy.fill();
}

void cPlStatusVorav::update(const float& frames) {
    mBlitzEnergy.update(frames);
    mExWeaponEnergy.update(mExWeaponNo, frames);
    mSkillEnergy.update(frames);
}

float cPlStatusVorav::calcExWeaponCost(const ExWeaponEnergy& energy, uint8_t kind) {
    if (kind >= kCostKindCount) return 0.0f;
    float cost = kCostTable[kind].mCost;
    if (isAbilityActive(kAbilityOverDriveFree) && (energy.mFlags & ExWeaponEnergy::kOverDrive)) return 0.0f;
    if (isAbilityActive(kAbilityEntry3Free) && kind == kEntry3CostKind) return 0.0f;
    if (isAbilityActive(kAbilityHalfCost)) cost *= 0.5f;
    return cost;
}

// The control's operations that make the status or read its energies.
namespace {

cPlStatusVorav* vorav(const cPlStatusControl& control) {
    return dynamic_cast<cPlStatusVorav*>(control.mStatus.get());
}

} // namespace

void cPlStatusControl::createStatus(uint8_t viewDetached, float vitalMax, float vital) {
    mStatus = new cPlStatusVorav();
    mStatus->init(vitalMax, vital);
    mViewDetached = viewDetached;
}

bool cPlStatusControl::isBlitzDraining() const {
    const cPlStatusVorav* status = vorav(*this);
    return status && status->mBlitzEnergy.isDraining();
}

bool cPlStatusControl::isBlitzEmptyUse() const {
    const cPlStatusVorav* status = vorav(*this);
    return status && status->mBlitzEnergy.isEmptyUseNotified();
}

bool cPlStatusControl::isBlitzEmptied() const {
    const cPlStatusVorav* status = vorav(*this);
    return status && status->mBlitzEnergy.isEmptiedNotified();
}

bool cPlStatusControl::isBlitzUnlimited() const {
    const cPlStatusVorav* status = vorav(*this);
    return status && status->mBlitzEnergy.isUnlimited();
}

float cPlStatusControl::getBlitzEnergy() const {
    const cPlStatusVorav* status = vorav(*this);
    return status ? status->mBlitzEnergy.getValue() : 0.0f;
}

float cPlStatusControl::getBlitzEnergyMax() const {
    const cPlStatusVorav* status = vorav(*this);
    return status ? status->mBlitzEnergy.getMaximum() : 0.0f;
}

void cPlStatusControl::setExWeaponNo(int32_t index) {
    if (cPlStatusVorav* status = vorav(*this)) status->setExWeaponNo(index);
}

int32_t cPlStatusControl::getExWeaponNo() const {
    const cPlStatusVorav* status = vorav(*this);
    return status ? status->getExWeaponNo() : -1;
}

float cPlStatusControl::getExWeaponEnergy(uint32_t weapon) const {
    const cPlStatusVorav* status = vorav(*this);
    const auto* entry = status ? status->mExWeaponEnergy.getEntry(weapon) : nullptr;
    return entry ? entry->getValue() : 0.0f;
}

float cPlStatusControl::getExWeaponEnergyMax(uint32_t weapon) const {
    const cPlStatusVorav* status = vorav(*this);
    const auto* entry = status ? status->mExWeaponEnergy.getEntry(weapon) : nullptr;
    return entry ? entry->getMaximum() : 0.0f;
}

float cPlStatusControl::getExWeaponEnergyRate(uint32_t weapon) const {
    const cPlStatusVorav* status = vorav(*this);
    const auto* entry = status ? status->mExWeaponEnergy.getEntry(weapon) : nullptr;
    return entry ? entry->getRatio() : 0.0f;
}

bool cPlStatusControl::canUseExWeapon(uint32_t weapon) const {
    const cPlStatusVorav* status = vorav(*this);
    if (!status || weapon >= cPlStatusVorav::kExWeaponCount) return false;
    return status->mExWeaponEnergy.canAfford(cPlStatusVorav::kExWeaponTable[weapon].mCostKind);
}

bool cPlStatusControl::isPartnerPresent() const {
    const cPlStatusVorav* status = vorav(*this);
    return status && status->isPartnerPresent();
}

bool cPlStatusControl::isHealBusy() const {
    const cPlStatusVorav* status = vorav(*this);
    return status && status->isHealBusy();
}

bool cPlStatusControl::isSPSkillBusy() const {
    const cPlStatusVorav* status = vorav(*this);
    return status && status->isSPSkillBusy();
}

void cPlStatusControl::requestHeal() {
    if (cPlStatusVorav* status = vorav(*this)) status->requestHeal();
}

void cPlStatusControl::requestSPSkill() {
    if (cPlStatusVorav* status = vorav(*this)) status->requestSPSkill();
}

bool cPlStatusControl::canStartSPSkill() const {
    const cPlStatusVorav* status = vorav(*this);
    return status && status->isSPSkillAvailable() && status->mSkillEnergy.mParams.getRatio() >= 1.0f;
}

float cPlStatusControl::getSkillEnergyRate() const {
    const cPlStatusVorav* status = vorav(*this);
    return status ? status->mSkillEnergy.mParams.getRatio() : 0.0f;
}
