#include "game/work/cHitResult.h"

#include "game/hit/cHitState.h"
#include "game/work/cHitParams.h"
#include "game/work/cHitWork.h"

namespace {

bool has(uint32_t set, uint32_t bit) {
    return (set & (1u << bit)) != 0;
}

// The defence bits a damage pair sets beyond 0x1.
uint32_t damageBits(uint32_t a, uint32_t d) {
    uint32_t bits = 0;
    if (has(a, 2)) bits |= 0x8;
    if (!has(a, 14)) bits |= 0x10;
    if (!has(a, 10) && !has(d, 11)) bits |= 0x20;
    if (has(a, 11) && !has(d, 12)) bits |= 0x80;
    if (has(a, 12)) bits |= 0x100;
    if (has(a, 13)) bits |= 0x200;
    if (has(a, 8)) bits |= 0x800;
    return bits;
}

cHitStateVital* vitalOf(cHitParams* record) {
    return record ? record->mHitState.mVital.get() : nullptr;
}

} // namespace

cHitResult::Params::~Params() = default;

cHitResult::~cHitResult() = default;

cHitResult::Groups& cHitResult::sideOf(cHitParams* record, int32_t side) {
    Party& party = mParties[record->getRegistration()];
    if (!party.mRecord) party.mRecord = record;
    return party.mSides[side];
}

cHitResult::Sides* cHitResult::find(const QorSHitEng::QorHitParams* record) {
    if (!record) return nullptr;
    const auto it = mParties.find(record->getRegistration());
    return it == mParties.end() ? nullptr : &it->second.mSides;
}

void cHitResult::add(int32_t group, const cHitJudgeBlock& block) {
    cHitParams* attacker = block.mAttack.getParams();
    cHitParams* defender = block.mDefense.getParams();
    cHitStateVital* vital = vitalOf(defender);
    const float gaugeMax = vital ? vital->getCurrentMax() : 0.0f;
    const cHitPow& pow = block.mAttack.mPow;
    float damage = 0.0f, recovery = 0.0f;
    if (pow.mUse.mValue == 0) {
        cHitWork* owner = defender ? defender->getOwnerWork() : nullptr;
        const char* name = owner ? owner->getParamName() : "DUMMY";
        damage = pow.calcDamageNum(cHitPow::CalcDamageNumParams(
            gaugeMax, block.mAttack.mAttackRate, block.mDefense.mDefenseRate, group == 3 ? 1.0f : kHitNoLimit,
            name, block.mDefense.mDamageCountMode));
    } else if (pow.mUse.mValue == 1) {
        recovery = pow.calcRecoverNum(cHitPow::CalcRecoverNumParams(gaugeMax));
    }
    applyToStates(group, block, damage, recovery);
    // A record that has gone files nothing.
    if (attacker) sideOf(attacker, 0)[group].emplace_back(block, damage);
    if (defender) sideOf(defender, 1)[group].emplace_back(block, damage);
}

void cHitResult::applyToStates(int32_t group, const cHitJudgeBlock& block, float damage, float recovery) {
    cHitParams* attacker = block.mAttack.getParams();
    cHitParams* defender = block.mDefense.getParams();
    cHitState* as = attacker ? &attacker->mHitState : nullptr;
    cHitState* ds = defender ? &defender->mHitState : nullptr;
    const auto ak = static_cast<Hit::AttackKind::eId>(block.mAttack.mBase.mAttackKind);
    const auto dk = static_cast<Hit::DefenseKind::eId>(block.mDefense.mBase.mDefenseKind);
    const uint32_t a = block.mAttack.mBase.mAttackFlags;
    const uint32_t d = block.mDefense.mBase.mDefenseFlags;
    const uint8_t use = block.mAttack.mPow.mUse.mValue;
    cHitStateVital* vital = vitalOf(defender);
    using AttackId = cHitState::AttackResult::DefenseKind::eId;
    using DefenseId = cHitState::DefenseResult::AttackKind::eId;

    switch (group) {
    case 0:
        if (as) {
            as->mAttackResult.mCommon.mFlags |= 0x1;
            as->mAttackResult.mDefenseKinds.mTable[AttackId::eDamaged].set(dk);
        }
        if (ds) {
            ds->mDefenseResult.mCommon.mFlags |= 0x1 | damageBits(a, d);
            ds->mDefenseResult.mAttackKinds.mTable[DefenseId::eDamaged].set(ak);
        }
        if (vital && use == 0) vital->addDamage(damage);
        if (vital && use == 1) vital->addRecover(recovery);
        break;
    case 1:
        if (as) as->mAttackResult.mCommon.mFlags |= 0x4;
        if (ds) ds->mDefenseResult.mCommon.mFlags |= 0x4 | (has(a, 13) ? 0x400 : 0);
        break;
    case 2:
    case 3:
        if (as) {
            as->mAttackResult.mCommon.mFlags |= 0x2;
            as->mAttackResult.mDefenseKinds.mTable[AttackId::eGuarded].set(dk);
        }
        if (ds) {
            ds->mDefenseResult.mCommon.mFlags |= 0x2 | (has(a, 2) ? 0x8 : 0);
            ds->mDefenseResult.mAttackKinds.mTable[DefenseId::eGuarded].set(ak);
        }
        if (group == 3 && vital && use == 0) vital->addDamage(damage);
        break;
    default:
        break;
    }
}
