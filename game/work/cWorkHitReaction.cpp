#include "game/work/cWorkHitReaction.h"

#include "game/work/cHitParams.h"
#include "game/work/cHitWork.h"

namespace {

using Row = cWorkHitReaction::ReactionParams;

constexpr uint32_t kDefenderSide = 1;
constexpr int32_t kDamageGroup = 0;
constexpr int32_t kGuardGroup = 2;

Row makeRow(int32_t reactionKind, int32_t group, Row::Condition condition, uint32_t flags) {
    return {reactionKind, kDefenderSide, group, condition, {}, flags};
}

const cHitParams* defenderParams(const cHitResult::Params& entry) {
    return entry.mBlock.mDefense.getParams();
}

bool hasDefenseResult(const cHitResult::Params& entry, uint32_t bit) {
    const cHitParams* params = defenderParams(entry);
    return params && (params->mHitState.mDefenseResult.mCommon.mFlags & bit) != 0;
}

bool isLastGaugeEmpty(const cHitResult::Params& entry) {
    const cHitParams* params = defenderParams(entry);
    const cHitStateVital* vital = params ? params->mHitState.mVital.get() : nullptr;
    return vital && !vital->mGauges.empty() && vital->mGauges.back().mEnergy.isEmpty();
}

} // namespace

Row Row::initStateCheck(int32_t reactionKind, uint32_t flags) {
    return makeRow(reactionKind, kDamageGroup, &cWorkHitReaction::condDefeated, flags | kReactWhileHeld);
}

Row Row::initFlagStateCheck(int32_t reactionKind, uint32_t flags) {
    return makeRow(reactionKind, kDamageGroup, &cWorkHitReaction::condBit8Defeated, flags | kReactWhileHeld);
}

Row Row::initHoldCheck(int32_t reactionKind, uint32_t flags) {
    return makeRow(reactionKind, kDamageGroup, &cWorkHitReaction::condHeld,
                   flags | kKeepHolds | kReactWhileHeld);
}

Row Row::initGuardCheck(int32_t reactionKind, uint32_t flags) {
    return makeRow(reactionKind, kGuardGroup, &cWorkHitReaction::condAny, flags);
}

bool cWorkHitReaction::condAny(const cHitResult::Params& entry, const ReactionParams& row) {
    if (row.mFlags & ReactionParams::kReactWhileHeld) return true;
    const cHitWork* defender = getOwnerHitWork(entry.mBlock.mDefense);
    return !defender || !defender->isHeld();
}

bool cWorkHitReaction::condDefeated(const cHitResult::Params& entry, const ReactionParams& row) {
    return isLastGaugeEmpty(entry) && condAny(entry, row);
}

bool cWorkHitReaction::condBit8Defeated(const cHitResult::Params& entry, const ReactionParams& row) {
    return hasDefenseResult(entry, 0x100) && condDefeated(entry, row);
}

bool cWorkHitReaction::condHeld(const cHitResult::Params& entry, const ReactionParams& row) {
    if (!hasDefenseResult(entry, cHitState::DefenseResult::Common::kHeld)) return false;
    const cHitWork* attacker = getOwnerHitWork(entry.mBlock.mAttack);
    const cHitWork* defender = getOwnerHitWork(entry.mBlock.mDefense);
    return attacker && attacker->isHolding(defender) && condAny(entry, row);
}
