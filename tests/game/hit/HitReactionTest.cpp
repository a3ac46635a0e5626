#include "game/work/cActWork.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/cHitParams.h"
#include "game/work/cHitResult.h"
#include "game/work/cHitWork.h"
#include "game/work/cWorkHitHold.h"
#include "game/work/cWorkHitReaction.h"
#include "tests/game/work/WorkFixture.h"

#include <gtest/gtest.h>

namespace {

// Stands for the player's classes, which live above the hit library.
class cPlWork : public cActWork {
    WORK_DECLARE_DTI(cPlWork)
    cPlWork() = default;
    cPlWork(int32_t a, int32_t b, int32_t c, int32_t d) : cActWork(a, b, c, d) {}
};

class cPlWork00 : public cPlWork {
    WORK_DECLARE_DTI(cPlWork00)
    cPlWork00() = default;
    cPlWork00(int32_t a, int32_t b, int32_t c, int32_t d) : cPlWork(a, b, c, d) {}
};

} // namespace

WORK_DEFINE_DTI(cPlWork, cActWork)
WORK_DEFINE_DTI(cPlWork00, cPlWork)

namespace {

using Row = cWorkHitReaction::ReactionParams;

// A hit work with its hold part, as the hit initialisation leaves it.
cHitWork::SPtr makeHolding(cHitWork* work) {
    work->mHold = new cWorkHitHold(work);
    return work;
}

// One damage entry of an attacker on a defender, both with hit parameters.
struct Entry {
    Entry(cHitWork* attackerWork, cHitWork* defenderWork, std::vector<float> vitals = {10.0f})
        : attacker(new cHitParams(attackerWork, nullptr, 0, 0, 0)),
          defender(new cHitParams(defenderWork, vitals.data(), static_cast<uint32_t>(vitals.size()), 0, 0)),
          result(cHitJudgeBlock(cHitAttackJudgeParams(attacker.get(), &rect, {}, 0, 2,
                                                      Hit::AttackBaseParams(), 1.0f, cHitPow(5.0f)),
                                cHitDefenseJudgeParams(defender.get(), &rect, {}, 0, 2,
                                                       Hit::DefenseBaseParams(3, 0, 0), 1.0f, 0)),
                 5.0f) {}

    uint32_t& defenseBits() { return defender->mHitState.mDefenseResult.mCommon.mFlags; }
    cHitStateVital& vital() { return *defender->mHitState.mVital; }

    HitRect rect{0, 0, 1, 1, 0};
    cHitParams::SPtr attacker;
    cHitParams::SPtr defender;
    cHitResult::Params result;
};

void hold(cHitWork* holder, cHitWork* held) {
    ASSERT_TRUE(cWorkHitHold::addHold(1, holder->mHold.get(), held->mHold.get(),
                                      new cWorkHitHoldParams(1, 0, holder, held)));
}

using ReactionRows = WorkFixture;

TEST_F(ReactionRows, PresetsReadTheDefenderSideWithTheirGroupConditionAndFlags) {
    struct Case {
        const char* name;
        Row (*preset)(int32_t, uint32_t);
        int32_t group;
        Row::Condition condition;
        uint32_t flags;
    };
    const Case cases[] = {
        {"state", &Row::initStateCheck, 0, &cWorkHitReaction::condDefeated, 0x19},
        {"flag state", &Row::initFlagStateCheck, 0, &cWorkHitReaction::condBit8Defeated, 0x19},
        {"hold", &Row::initHoldCheck, 0, &cWorkHitReaction::condHeld, 0x1D},
        {"guard", &Row::initGuardCheck, 2, &cWorkHitReaction::condAny, 0x11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Row row = c.preset(7, 0x11);
        EXPECT_EQ(row.mReactionKind, 7);
        EXPECT_EQ(row.mResultSide, 1u);
        EXPECT_EQ(row.mResultGroup, c.group);
        EXPECT_EQ(row.mCondition, c.condition);
        EXPECT_EQ(row.mAttackKinds, Hit::AttackKindFlags());
        EXPECT_EQ(row.mFlags, c.flags);
        // Given flags already carrying the preset's own stay as they are.
        EXPECT_EQ(c.preset(0, 0xC).mFlags, (c.flags & ~0x11u) | 0xC);
    }
}

TEST_F(ReactionRows, ConditionsByDefeatResultBitsAndHolds) {
    enum Holder { kNobody, kAttacker, kOther };
    struct Case {
        const char* name;
        bool lastGaugeEmpty;
        uint32_t bits;
        Holder holder;
        bool whileHeld;
        bool any, defeated, bit8, held;
    };
    const Case cases[] = {
        {"untouched", false, 0, kNobody, false, true, false, false, false},
        {"defeated", true, 0, kNobody, false, true, true, false, false},
        {"defeated with 0x100", true, 0x100, kNobody, false, true, true, true, false},
        {"0x100 alive", false, 0x100, kNobody, false, true, false, false, false},
        {"defeated while held", true, 0x100, kOther, false, false, false, false, false},
        {"defeated while held, row flag 8", true, 0x100, kOther, true, true, true, true, false},
        {"grabbed by the attacker", false, 0x40, kAttacker, false, false, false, false, false},
        {"grabbed by the attacker, row flag 8", false, 0x40, kAttacker, true, true, false, false, true},
        {"held by another, row flag 8", false, 0x40, kOther, true, true, false, false, false},
        {"held by the attacker without 0x40", false, 0, kAttacker, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cHitWork::SPtr attacker = makeHolding(new cHitWork);
        const cHitWork::SPtr defender = makeHolding(new cHitWork);
        const cHitWork::SPtr other = makeHolding(new cHitWork);
        Entry entry(attacker.get(), defender.get());
        if (c.lastGaugeEmpty) entry.vital().mGauges.back().mEnergy.decreaseAll();
        entry.defenseBits() = c.bits;
        if (c.holder != kNobody) hold(c.holder == kAttacker ? attacker.get() : other.get(), defender.get());
        Row row = Row::initGuardCheck(0, 0);
        row.mFlags = c.whileHeld ? Row::kReactWhileHeld : 0;

        EXPECT_EQ(cWorkHitReaction::condAny(entry.result, row), c.any);
        EXPECT_EQ(cWorkHitReaction::condDefeated(entry.result, row), c.defeated);
        EXPECT_EQ(cWorkHitReaction::condBit8Defeated(entry.result, row), c.bit8);
        EXPECT_EQ(cWorkHitReaction::condHeld(entry.result, row), c.held);
    }
}

TEST_F(ReactionRows, DefeatNeedsTheLastGaugeEmptyAndAVital) {
    const cHitWork::SPtr attacker = makeHolding(new cHitWork);
    const cHitWork::SPtr defender = makeHolding(new cHitWork);
    const Row row = Row::initStateCheck(0, 0);

    Entry twoGauges(attacker.get(), defender.get(), {10.0f, 20.0f});
    twoGauges.vital().mGauges.front().mEnergy.decreaseAll();
    EXPECT_FALSE(row.mCondition(twoGauges.result, row));
    twoGauges.vital().mGauges.back().mEnergy.decreaseAll();
    EXPECT_TRUE(row.mCondition(twoGauges.result, row));

    Entry noVital(attacker.get(), defender.get(), {});
    EXPECT_FALSE(noVital.defender->mHitState.mVital);
    EXPECT_FALSE(row.mCondition(noVital.result, row));
}

TEST_F(ReactionRows, GoneWorksAndMissingHoldPartsCountAsNotHeld) {
    const cHitWork::SPtr attacker = makeHolding(new cHitWork);
    const cHitWork::SPtr bare(new cHitWork);
    const Row guard = Row::initGuardCheck(0, 0);
    const Row grab = Row::initHoldCheck(0, 0);

    // A defender without a hold part is never held, so a grab cannot be its reaction.
    Entry withoutPart(attacker.get(), bare.get());
    withoutPart.defenseBits() = 0x40;
    EXPECT_TRUE(guard.mCondition(withoutPart.result, guard));
    EXPECT_FALSE(grab.mCondition(withoutPart.result, grab));

    // Nobody owns either side's hit parameters.
    Entry unowned(nullptr, nullptr);
    unowned.defenseBits() = 0x40;
    EXPECT_TRUE(guard.mCondition(unowned.result, guard));
    EXPECT_FALSE(grab.mCondition(unowned.result, grab));

    // The defender's hit parameters went with its work: no bits, no vital.
    Entry released(attacker.get(), bare.get());
    released.vital().mGauges.back().mEnergy.decreaseAll();
    released.defenseBits() = 0x100;
    released.defender.reset();
    const Row flagState = Row::initFlagStateCheck(0, 0);
    EXPECT_FALSE(flagState.mCondition(released.result, flagState));
    EXPECT_TRUE(guard.mCondition(released.result, guard));
}

using HitHolds = WorkFixture;

TEST_F(HitHolds, AHoldIsSeenFromBothSidesUntilTheHolderDropsIt) {
    const cHitWork::SPtr holder = makeHolding(new cHitWork);
    const cHitWork::SPtr held = makeHolding(new cHitWork);
    const cWorkHitHoldParams::SPtr refused = new cWorkHitHoldParams(3, 0, holder.get(), held.get());
    EXPECT_FALSE(cWorkHitHold::addHold(3, holder->mHold.get(), held->mHold.get(), refused.get()));
    EXPECT_FALSE(cWorkHitHold::addHold(1, holder->mHold.get(), nullptr, refused.get()));
    EXPECT_FALSE(cWorkHitHold::addHold(1, holder->mHold.get(), held->mHold.get(), nullptr));
    EXPECT_FALSE(held->isHeld());
    EXPECT_FALSE(holder->mHold->isHolding());

    hold(holder.get(), held.get());
    EXPECT_TRUE(held->isHeld());
    EXPECT_TRUE(holder->mHold->isHolding());
    EXPECT_TRUE(holder->isHolding(held.get()));
    EXPECT_FALSE(held->isHolding(holder.get()));
    EXPECT_FALSE(holder->isHolding(nullptr));

    // Dropping the holder's records kills them; the held side's watch stays
    // until its own update sweeps it, so it still counts as held.
    holder->mHold->mHolds.clear();
    EXPECT_TRUE(held->isHeld());
    EXPECT_FALSE(holder->isHolding(held.get()));
}

using OwnerCasts = WorkFixture;

TEST_F(OwnerCasts, OnlyAPlayerDefenderIsThePlayerOwner) {
    const cHitWork::SPtr enemy(new cHitWork);
    const cHitWork::SPtr action(new cActWork);
    const cHitWork::SPtr player(new cPlWork);
    const cHitWork::SPtr player00(new cPlWork00);
    struct Case {
        const char* name;
        cHitWork* attacker;
        cHitWork* defender;
        cHitWork* expected;
    };
    const Case cases[] = {
        {"player", enemy.get(), player.get(), player.get()},
        {"derived player", enemy.get(), player00.get(), player00.get()},
        {"enemy", player.get(), enemy.get(), nullptr},
        {"action work", player.get(), action.get(), nullptr},
        {"no owner", player.get(), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entry entry(c.attacker, c.defender);
        EXPECT_EQ(getOwnerPlWork(entry.result.mBlock), c.expected);
    }

    Entry gone(enemy.get(), player.get());
    gone.defender.reset();
    EXPECT_EQ(getOwnerPlWork(gone.result.mBlock), nullptr);
}

} // namespace
