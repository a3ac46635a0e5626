#include "game/work/cWorkHitReaction.h"

#include "game/work/cHitParams.h"
#include "game/work/cHitWork.h"

#include <cmath>

namespace {

using Row = cWorkHitReaction::ReactionParams;

constexpr uint32_t kDefenderSide = 1;
constexpr int32_t kDamageGroup = 0;
constexpr int32_t kNoDamageGroup = 1;
constexpr int32_t kGuardGroup = 2;
constexpr int32_t kHyperGuardGroup = 3;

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
    return vital && vital->isLastGaugeEmpty();
}

bool hasKind(const cHitResult::Params& entry, const Row& row) {
    return row.mAttackKinds.test(static_cast<Hit::AttackKind::eId>(entry.mBlock.mAttack.mBase.mAttackKind));
}

bool bitThenAny(const cHitResult::Params& entry, const Row& row, uint32_t bit) {
    return hasDefenseResult(entry, 1u << bit) && cWorkHitReaction::condAny(entry, row);
}

// Some of the ids 2, 3 and 4 and nothing else.
bool reactionOnly(const cHitResult::Params& entry) {
    const uint32_t set = entry.mBlock.mDefense.mBase.mDefenseFlags2;
    return (set & 0x1C) && !(set & ~0x1Cu);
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

Row Row::initCondition(int32_t reactionKind, Condition condition, const Hit::AttackKindFlags& kinds,
                       uint32_t flags) {
    return {reactionKind, kDefenderSide, kHyperGuardGroup, condition, kinds, flags};
}

Row Row::initBit7Defeated(int32_t reactionKind, uint32_t flags) {
    return makeRow(reactionKind, kDamageGroup, &cWorkHitReaction::condBit7Defeated, flags | kReactWhileHeld);
}

Row Row::initBit5Defeated(int32_t reactionKind, uint32_t flags) {
    return makeRow(reactionKind, kDamageGroup, &cWorkHitReaction::condBit5Defeated, flags | kReactWhileHeld);
}

Row Row::initGuardBit7(int32_t reactionKind, uint32_t flags) {
    return makeRow(reactionKind, kGuardGroup, &cWorkHitReaction::condBit7, flags);
}

Row Row::initGuardBit5(int32_t reactionKind, uint32_t flags) {
    return makeRow(reactionKind, kGuardGroup, &cWorkHitReaction::condBit5, flags);
}

Row Row::initHyperGuard(int32_t reactionKind, uint32_t flags) {
    return makeRow(reactionKind, kHyperGuardGroup, &cWorkHitReaction::condAny, flags);
}

const Row* cWorkHitReaction::getStandardRows() {
    static const Row rows[kStandardRowCount] = {
        makeRow(0, kDamageGroup, &condBit8Defeated, Row::kReactWhileHeld),
        makeRow(1, kDamageGroup, &condBit7Defeated, Row::kReactWhileHeld),
        makeRow(2, kDamageGroup, &condBit5Defeated, Row::kReactWhileHeld),
        makeRow(3, kDamageGroup, &condDefeated, Row::kReactWhileHeld),
        makeRow(4, kDamageGroup, &condBit7, 0),
        makeRow(5, kDamageGroup, &condBit5, 0),
        makeRow(6, kDamageGroup, &condAny, 0),
        makeRow(7, kHyperGuardGroup, &condAny, 0),
        makeRow(8, kGuardGroup, &condBit7, 0),
        makeRow(9, kGuardGroup, &condBit5, 0),
        makeRow(10, kGuardGroup, &condAny, 0),
    };
    return rows;
}

const Row* cPlHitReaction::getPlayerRows() {
    static const Row rows[kPlayerRowCount] = {
        makeRow(0, kDamageGroup, &condDefeated, Row::kReactWhileHeld),
        makeRow(0, kHyperGuardGroup, &condDefeated, 0),
        makeRow(1, kDamageGroup, &condHeld, Row::kKeepHolds | Row::kReactWhileHeld),
        makeRow(2, kDamageGroup, &condBit9, Row::kBlow),
        makeRow(3, kDamageGroup, &condBit5, 0),
        makeRow(4, kHyperGuardGroup, &condAny, 0),
        makeRow(5, kNoDamageGroup, &condReactionBit10, Row::kBlow2),
    };
    return rows;
}

bool cWorkHitReaction::condKind(const Entry& entry, const Row& row) {
    return hasKind(entry, row) && condAny(entry, row);
}

bool cWorkHitReaction::condKindDefeated(const Entry& entry, const Row& row) {
    return condKind(entry, row) && condDefeated(entry, row);
}

bool cWorkHitReaction::condBit5(const Entry& entry, const Row& row) {
    return bitThenAny(entry, row, 5);
}

bool cWorkHitReaction::condKindBit5(const Entry& entry, const Row& row) {
    return hasKind(entry, row) && condBit5(entry, row);
}

bool cWorkHitReaction::condBit5Defeated(const Entry& entry, const Row& row) {
    return condBit5(entry, row) && condDefeated(entry, row);
}

bool cWorkHitReaction::condBit5KindDefeated(const Entry& entry, const Row& row) {
    return condBit5(entry, row) && condKindDefeated(entry, row);
}

bool cWorkHitReaction::condBit7(const Entry& entry, const Row& row) {
    return bitThenAny(entry, row, 7);
}

bool cWorkHitReaction::condKindBit7(const Entry& entry, const Row& row) {
    return hasKind(entry, row) && condBit7(entry, row);
}

bool cWorkHitReaction::condBit7Defeated(const Entry& entry, const Row& row) {
    return condBit7(entry, row) && condDefeated(entry, row);
}

bool cWorkHitReaction::condBit7KindDefeated(const Entry& entry, const Row& row) {
    return condBit7(entry, row) && condKindDefeated(entry, row);
}

bool cWorkHitReaction::condBit8(const Entry& entry, const Row& row) {
    return bitThenAny(entry, row, 8);
}

bool cWorkHitReaction::condKindBit8(const Entry& entry, const Row& row) {
    return hasKind(entry, row) && condBit8(entry, row);
}

bool cWorkHitReaction::condBit8KindDefeated(const Entry& entry, const Row& row) {
    return condBit8(entry, row) && condKindDefeated(entry, row);
}

bool cWorkHitReaction::condBit9(const Entry& entry, const Row& row) {
    return bitThenAny(entry, row, 9);
}

bool cWorkHitReaction::condKindBit9(const Entry& entry, const Row& row) {
    return hasKind(entry, row) && condBit9(entry, row);
}

bool cWorkHitReaction::condBit10(const Entry& entry, const Row& row) {
    return bitThenAny(entry, row, 10);
}

bool cWorkHitReaction::condReactionBit10(const Entry& entry, const Row& row) {
    return reactionOnly(entry) && condBit10(entry, row);
}

bool cWorkHitReaction::condKindReactionBit10(const Entry& entry, const Row& row) {
    return hasKind(entry, row) && condReactionBit10(entry, row);
}

bool cWorkHitReaction::condKindHeld(const Entry& entry, const Row& row) {
    return hasKind(entry, row) && condHeld(entry, row);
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

QOR_DEFINE_DTI(cWorkHitReaction, QorObject)
QOR_DEFINE_DTI(cPlHitReaction, cWorkHitReaction)

cWorkHitReaction::cWorkHitReaction(cHitWork* owner, int32_t startKind)
    : mOwner(owner), mKind(startKind), mDefaultKind(startKind) {}

cWorkHitReaction::~cWorkHitReaction() = default;

void cWorkHitReaction::setRows(const ReactionParams* rows, int32_t count) {
    mRows = rows;
    mRowCount = count;
}

void cWorkHitReaction::reset() {
    mKind = getDefaultKind();
    mDirection = 0;
}

bool cWorkHitReaction::accept(const cHitResult::Params& entry, const ReactionParams& row) {
    mKind = row.mReactionKind;
    mDirection = calcDirection(entry);
    return true;
}

void cWorkHitReaction::react(cHitResult::Sides& results) {
    cHitWork* owner = QorDTI::castTo<cHitWork>(static_cast<QorObjectBase*>(mOwner.get()));
    if (!owner || !mRows) return;
    for (int32_t i = 0; i < mRowCount; ++i) {
        const ReactionParams& row = mRows[i];
        const uint8_t side = static_cast<uint8_t>(row.mResultSide);
        const cHitResult::Entries& entries = results[side][row.mResultGroup];
        bool taken = false;
        for (const cHitResult::Params& entry : entries) {
            if (!row.mCondition || !row.mCondition(entry, row)) continue;
            taken = accept(entry, row);
            if (side == 1 && !(row.mFlags & ReactionParams::kKeepHolds)) owner->releaseHolds();
        }
        if (taken) return;
    }
}

int8_t cWorkHitReaction::calcDirection(const cHitResult::Params& entry) {
    const cHitWork* defender = getOwnerHitWork(entry.mBlock.mDefense);
    int8_t direction = (defender && defender->mFlips[0]) ? 1 : -1;
    const cHitAttackJudgeParams& attack = entry.mBlock.mAttack;
    if (attack.mJudgeFlags & cHitAttackJudgeParams::kHitAngleValid) {
        const float c = std::cos(attack.mHitAngle);
        if (std::fabs(c) > 1.1920929e-07f) direction = c > 0.0f ? 1 : -1;
    }
    return direction;
}

cPlHitReaction::~cPlHitReaction() = default;

bool cPlHitReaction::accept(const cHitResult::Params& entry, const ReactionParams& row) {
    cHitWork* attacker = getOwnerHitWork(entry.mBlock.mAttack);
    BlowParams blow;
    const bool wantsBlow = row.mFlags & (ReactionParams::kBlow | ReactionParams::kBlow2);
    if (wantsBlow) {
        if (!attacker) return false;
        const bool given = (row.mFlags & ReactionParams::kBlow2) ? attacker->getBlowParams2(entry, blow)
                                                                 : attacker->getBlowParams(entry, blow);
        if (!given) return false;
    }
    mBlow = blow;
    mKind = row.mReactionKind;
    mDirection = calcDirection(entry);
    return true;
}

void cPlHitReaction::reset() {
    cWorkHitReaction::reset();
    mBlow.clear();
}
