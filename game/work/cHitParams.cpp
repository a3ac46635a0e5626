#include "game/work/cHitParams.h"

#include "game/hit/OzrcHitSys.h"
#include "game/work/cHitWork.h"

namespace {

// The index a rectangle's tag gives through the description's code field;
// false without a description.
bool tagIndex(const HitRect* rect, uint32_t field, uint32_t& index) {
    const OzrcHitSys* system = OzrcHitSys::getInstance();
    const OzrcHitInfo* info = system ? system->getHitInfo() : nullptr;
    if (!rect || !info) return false;
    index = info->getCodeField(rect->tag, field);
    return true;
}

template <class T>
const T* findIn(const T* const (&tables)[2], int32_t count, uint32_t table, uint32_t index) {
    if (table > 1 || !tables[table] || index >= static_cast<uint32_t>(count)) return nullptr;
    return &tables[table][index];
}

} // namespace

cHitParamsBase::~cHitParamsBase() = default;

cHitParams::cHitParams(cHitWork* owner, const float* vitals, uint32_t vitalCount, uint8_t damageModeIndex,
                       uint8_t damageCountMode)
    : cHitParamsBase(owner), mHitState(vitals, vitalCount, damageModeIndex, damageCountMode) {
    mContactCallback = &OzrcHitSys::onContacts;
    if (cHitControl* control = cHitControl::getInstance()) control->add(this);
}

cHitParams::~cHitParams() = default;

cHitWork* cHitParams::getOwnerWork() const {
    return dynamic_cast<cHitWork*>(mOwner.get());
}

void cHitParams::setAttackTables(const Hit::AttackParams* table0, const Hit::AttackParams* table1,
                                 int32_t count) {
    mAttackTables[0] = table0;
    mAttackTables[1] = table1;
    mAttackCount = count;
}

void cHitParams::setDefenseTables(const Hit::DefenseParams* table0, const Hit::DefenseParams* table1,
                                  int32_t count) {
    mDefenseTables[0] = table0;
    mDefenseTables[1] = table1;
    mDefenseCount = count;
}

const Hit::AttackParams* cHitParams::findAttackParams(uint32_t table, uint32_t index) const {
    return findIn(mAttackTables, mAttackCount, table, index);
}

const Hit::DefenseParams* cHitParams::findDefenseParams(uint32_t table, uint32_t index) const {
    return findIn(mDefenseTables, mDefenseCount, table, index);
}

const Hit::AttackParams* cHitParams::findAttackParamsForRect(uint32_t table, const HitRect* rect) const {
    uint32_t index = 0;
    return tagIndex(rect, 0, index) ? findAttackParams(table, index) : nullptr;
}

const Hit::DefenseParams* cHitParams::findDefenseParamsForRect(uint32_t table, const HitRect* rect) const {
    uint32_t index = 0;
    return tagIndex(rect, 1, index) ? findDefenseParams(table, index) : nullptr;
}

void cHitParams::prepareFrame() {
    if (QorSHitEng* engine = QorSHitEng::getInstance()) engine->add(this);
    if (cHitWork* owner = getOwnerWork()) {
        mRectSet.apply(*this, owner);
        mRectSet.updateDebugDisplay(owner);
        owner->updateHitParts();
    }
    mHitState.clearResults();
}

void cHitParams::postFrame(float timeStep) {
    mHitState.updateVital(timeStep);
    mAttackBodies.clear();
    mDefenseBodies.clear();
}

void cHitParams::storeOwnerBasePos() {
    if (cHitWork* owner = getOwnerWork()) owner->storeHitBasePos();
}

void cHitParams::addDirectAttack(QorSHitEng::QorHitParams* attacker, int32_t value) {
    if (OzrcHitSys* system = OzrcHitSys::getInstance()) system->addDirectAttack(attacker, value, this);
}

const char* cHitParams::getOwnerParamName() const {
    cHitWork* owner = getOwnerWork();
    return owner ? owner->getParamName() : "DUMMY";
}
