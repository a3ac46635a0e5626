#include "game/hit/HitFlagSets.h"
#include "game/hit/cHitState.h"
#include "game/work/cActWork.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/cHitParams.h"
#include "game/work/cHitResult.h"
#include "game/work/cWorkHitReaction.h"
#include "tests/game/work/WorkFixture.h"

#include <bit>
#include <cmath>
#include <vector>

namespace {

using Row = cWorkHitReaction::ReactionParams;

// An attacker that gives a blow of the kind its first or second blow query
// names, counting which one was asked.
class Blower : public cActWork {
public:
    bool getBlowParams(const cHitResult::Params& entry, cWorkHitReaction::BlowParams& out) override {
        ++asked1;
        out.mKind = static_cast<uint8_t>(entry.mAmount);
        return true;
    }
    bool getBlowParams2(const cHitResult::Params& entry, cWorkHitReaction::BlowParams& out) override {
        ++asked2;
        out.mKind = static_cast<uint8_t>(entry.mAmount) + 100;
        return true;
    }
    int asked1 = 0, asked2 = 0;
};

cHitPow damagePower(float value) {
    return cHitPow(value);
}

cHitPow recoveryPower(float value) {
    return cHitPow(cHitPow::Use(1), cHitPow::Type(uint8_t(0), std::bit_cast<uint32_t>(value)));
}

struct Outcome : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        attacker = new Blower();
        defender = new cActWork();
        const std::vector<float> vitals = {100.0f};
        attacker->hitInitialize(cHitWork::HitInitializeParams(2, nullptr, 0, nullptr, 0, vitals, nullptr, 0));
        defender->hitInitialize(cHitWork::HitInitializeParams(2, nullptr, 0, nullptr, 0, vitals, nullptr, 0));
    }

    cHitJudgeBlock block(const cHitPow& pow, uint32_t attackFlags = 0, uint32_t defenseFlags = 0,
                         uint32_t defenseFlags2 = 0, int32_t attackKind = 5) {
        return cHitJudgeBlock(
            cHitAttackJudgeParams(attacker->mHitParams.get(), &rect, {}, 0, 2,
                                  Hit::AttackBaseParams(0, attackKind, attackFlags, 0, 0), 1.0f, pow),
            cHitDefenseJudgeParams(defender->mHitParams.get(), &rect, {}, 0, 2,
                                   Hit::DefenseBaseParams(3, defenseFlags, defenseFlags2), 1.0f, 0));
    }
    cHitStateVitalSingle& gauge() { return defender->mHitParams->mHitState.mVital->mGauges[0]; }
    uint32_t defenseBits() { return defender->mHitParams->mHitState.mDefenseResult.mCommon.mFlags; }
    uint32_t attackBits() { return attacker->mHitParams->mHitState.mAttackResult.mCommon.mFlags; }
    cHitResult::Entries& filed(cHitWork& work, int32_t side, int32_t group) {
        return (*result.find(work.mHitParams.get()))[side][group];
    }

    HitRect rect{0, 0, 1, 1, 0};
    QorTSharedPointer<Blower> attacker;
    cActWork::SPtr defender;
    cHitResult result;
};

TEST_F(Outcome, OnlyDamageAndHyperGuardGroupsReachTheVital) {
    struct Case {
        int32_t group;
        float stored, pending;
        uint32_t attackBit, defenseBit;
    };
    const Case cases[] = {
        {0, 30, 30, 0x1, 0x1}, {1, 30, 0, 0x4, 0x4}, {2, 30, 0, 0x2, 0x2}, {3, 1, 1, 0x2, 0x2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        result.clear();
        gauge().clearFrame();
        attacker->mHitParams->mHitState.clearResults();
        defender->mHitParams->mHitState.clearResults();
        result.add(c.group, block(damagePower(30)));
        EXPECT_EQ(filed(*attacker, 0, c.group).at(0).mAmount, c.stored);
        EXPECT_EQ(filed(*defender, 1, c.group).at(0).mAmount, c.stored);
        EXPECT_EQ(gauge().mPendingDamage, c.pending);
        EXPECT_EQ(attackBits(), c.attackBit);
        EXPECT_EQ(defenseBits() & 0x7, c.defenseBit);
    }
}

TEST_F(Outcome, ARecoveryAttackHealsOnlyInTheDamageGroup) {
    result.add(0, block(recoveryPower(20)));
    EXPECT_EQ(gauge().mPendingRecovery, 20.0f);
    EXPECT_EQ(filed(*defender, 1, 0).at(0).mAmount, 0.0f);
    result.add(3, block(recoveryPower(20)));
    EXPECT_EQ(gauge().mPendingRecovery, 20.0f);
    EXPECT_EQ(gauge().mPendingDamage, 0.0f);
    EXPECT_TRUE(defenseBits() & 0x2);
}

TEST_F(Outcome, TheAttributeSetsChooseTheDefenceBits) {
    struct Case {
        int32_t group;
        uint32_t a, d, bits;
    };
    const Case cases[] = {
        {0, 0, 0, 0x1 | 0x10 | 0x20},
        {0, 1u << 14 | 1u << 10, 0, 0x1},
        {0, 1u << 2 | 1u << 11 | 1u << 12 | 1u << 13 | 1u << 8, 0,
         0x1 | 0x8 | 0x10 | 0x20 | 0x80 | 0x100 | 0x200 | 0x800},
        {0, 1u << 11, 1u << 11 | 1u << 12, 0x1 | 0x10},
        {1, 1u << 13, 0, 0x4 | 0x400},
        {2, 1u << 2, 0, 0x2 | 0x8},
        {3, 0, 0, 0x2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << " " << c.a << " " << c.d);
        defender->mHitParams->mHitState.clearResults();
        result.add(c.group, block(damagePower(1), c.a, c.d));
        EXPECT_EQ(defenseBits(), c.bits);
    }
}

TEST_F(Outcome, PairsAreFiledUnderBothPartiesInCallOrder) {
    result.add(0, block(damagePower(10)));
    result.add(0, block(damagePower(20)));
    for (cHitWork* work : {static_cast<cHitWork*>(attacker.get()), static_cast<cHitWork*>(defender.get())}) {
        const cHitResult::Entries& entries = filed(*work, work == attacker.get() ? 0 : 1, 0);
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].mAmount, 10.0f);
        EXPECT_EQ(entries[1].mAmount, 20.0f);
    }
    EXPECT_EQ(gauge().mPendingDamage, 30.0f);
    defender->mHitParams->postFrame(1.0f);
    EXPECT_EQ(defender->getVitalTotal(), 70.0f) << "the frame's end applies both hits";
    ASSERT_EQ(result.getParties().size(), 2u);
    EXPECT_EQ(result.getParties().begin()->second.mRecord.get(), attacker->mHitParams.get())
        << "the attacker registered first";
}

TEST_F(Outcome, ATableHitFindsTheDefendersRecordThroughItsName) {
    cHitPow table(cHitPow::Use(0), cHitPow::Type(uint8_t(3), 6u));
    result.add(0, block(table));
    EXPECT_EQ(filed(*defender, 1, 0).at(0).mAmount, 340.0f) << "\"DUMMY\" reads the default record";
}

// Files one entry per amount under the defender, each with the hit angle given.
cHitResult::Sides entries(Outcome& o, std::vector<std::pair<float, float>> amountAndAngle,
                          int32_t group = 0) {
    cHitResult::Sides sides;
    for (const auto& [amount, angle] : amountAndAngle) {
        cHitJudgeBlock b = o.block(damagePower(amount));
        if (!std::isnan(angle)) b.mAttack.setHitAngle(angle);
        sides[1][group].emplace_back(b, amount);
    }
    return sides;
}

bool acceptAmountOne(const cHitResult::Params& entry, const Row&) {
    return entry.mAmount == 1.0f;
}

TEST_F(Outcome, TheLastAcceptedEntryOfTheDecidingRowWins) {
    const Row rows[] = {{4, 1, 0, &cWorkHitReaction::condAny, {}, 0}};
    cWorkHitReaction reaction(defender.get(), -1);
    reaction.setRows(rows, 1);
    cHitResult::Sides none;
    reaction.react(none);
    EXPECT_EQ(reaction.getKind(), -1);
    EXPECT_EQ(reaction.getDirection(), 0);

    cHitResult::Sides two = entries(*this, {{1, 0.0f}, {2, 3.1415927f}});
    reaction.react(two);
    EXPECT_EQ(reaction.getKind(), 4);
    EXPECT_EQ(reaction.getDirection(), -1) << "from the second entry's angle";
    reaction.onPassStart();
    EXPECT_EQ(reaction.getKind(), -1);
    EXPECT_EQ(reaction.getDirection(), 0);
}

TEST_F(Outcome, AHeldWorkReactsOnlyToRowsForHeldWorksAndStillDies) {
    cWorkHitHoldParams::SPtr hold(new cWorkHitHoldParams(1, 0, attacker.get(), defender.get()));
    ASSERT_TRUE(attacker->addHold(1, defender.get(), hold.get()));
    const Row rows[] = {{1, 1, 0, &cWorkHitReaction::condAny, {}, 0},
                        {0, 1, 0, &cWorkHitReaction::condDefeated, {}, Row::kReactWhileHeld}};
    cWorkHitReaction reaction(defender.get(), -1);
    reaction.setRows(rows, 2);
    cHitResult::Sides hit = entries(*this, {{5, NAN}});
    reaction.react(hit);
    EXPECT_EQ(reaction.getKind(), -1) << "held and not defeated";
    gauge().mEnergy.set(0, 100);
    reaction.react(hit);
    EXPECT_EQ(reaction.getKind(), 0);
}

TEST_F(Outcome, ADamageRowLetsGoOfWhatTheWorkHoldsUnlessItKeepsThem) {
    for (const uint32_t flags : {0u, Row::kKeepHolds}) {
        SCOPED_TRACE(flags);
        cActWork::SPtr victim(new cActWork());
        victim->hitInitialize(cHitWork::HitInitializeParams(2, nullptr, 0, nullptr, 0, {10.0f}, nullptr, 0));
        cWorkHitHoldParams::SPtr hold(new cWorkHitHoldParams(1, 0, defender.get(), victim.get()));
        ASSERT_TRUE(defender->addHold(1, victim.get(), hold.get()));
        const Row rows[] = {{3, 1, 0, &acceptAmountOne, {}, flags}};
        cWorkHitReaction reaction(defender.get(), -1);
        reaction.setRows(rows, 1);
        cHitResult::Sides hits = entries(*this, {{1, NAN}, {2, NAN}});
        reaction.react(hits);
        EXPECT_EQ(reaction.getKind(), 3);
        EXPECT_EQ(defender->hasHolds(), flags != 0);
    }
}

TEST_F(Outcome, TheDirectionComesFromTheHitAngleOrTheDefendersFacing) {
    struct Case {
        uint8_t flip;
        float angle;
        int8_t direction;
    };
    const Case cases[] = {{0, NAN, -1}, {0, 0.0f, 1}, {0, 1.5707964f, -1}, {1, NAN, 1}, {1, 3.1415927f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.flip) << " " << c.angle);
        defender->setFlip(0, c.flip);
        cHitResult::Sides one = entries(*this, {{1, c.angle}});
        EXPECT_EQ(cWorkHitReaction::calcDirection(one[1][0][0]), c.direction);
    }
}

TEST_F(Outcome, ThePlayersRowsTakeTheirBlowFromTheAttacker) {
    const Row rows[] = {{2, 1, 0, &cWorkHitReaction::condAny, {}, Row::kBlow | Row::kBlow2},
                        {3, 1, 0, &cWorkHitReaction::condAny, {}, Row::kBlow}};
    cPlHitReaction reaction(defender.get(), -1);
    reaction.setRows(rows, 1);
    cHitResult::Sides hit = entries(*this, {{7, NAN}});
    reaction.react(hit);
    EXPECT_EQ(reaction.getKind(), 2);
    ASSERT_NE(reaction.getBlow(), nullptr);
    EXPECT_EQ(reaction.getBlow()->mKind, 107) << "the second blow query comes first";
    EXPECT_EQ(attacker->asked1, 0);
    reaction.reset();
    EXPECT_EQ(reaction.getBlow(), nullptr);

    reaction.setRows(rows + 1, 1);
    reaction.react(hit);
    EXPECT_EQ(reaction.getBlow()->mKind, 7);
}

TEST_F(Outcome, ConditionsTestKindsResultBitsAndTheReactionSet) {
    using C = cWorkHitReaction;
    struct Case {
        const char* what;
        Row::Condition condition;
        uint32_t defenseBits, reactionSet;
        int32_t attackKind;
        bool accepted;
    };
    const Case cases[] = {
        {"kind in the set", &C::condKind, 0, 0, 6, true},
        {"kind outside", &C::condKind, 0, 0, 5, false},
        {"bit 9", &C::condBit9, 0x200, 0, 5, true},
        {"bit 9 missing", &C::condBit9, 0x100, 0, 5, false},
        {"kind and bit 8", &C::condKindBit8, 0x100, 0, 7, true},
        {"reaction 2 and 4, bit 10", &C::condReactionBit10, 0x400, 0x14, 5, true},
        {"reaction with 5", &C::condReactionBit10, 0x400, 0x24, 5, false},
        {"reaction without bit 10", &C::condReactionBit10, 0, 0x4, 5, false},
        {"no reaction set", &C::condReactionBit10, 0x400, 0, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        defender->mHitParams->mHitState.mDefenseResult.mCommon.mFlags = c.defenseBits;
        const Row row{0, 1, 0, c.condition, getAttackKindFlags_6_7(), 0};
        const cHitResult::Params entry(block(damagePower(1), 0, 0, c.reactionSet, c.attackKind), 1.0f);
        EXPECT_EQ(c.condition(entry, row), c.accepted);
    }
}

TEST(ReactionRows, TheStandardAndThePlayersListsAreAsTabled) {
    using C = cWorkHitReaction;
    struct Expected {
        int32_t kind, group;
        Row::Condition condition;
        uint32_t flags;
    };
    const Expected standard[] = {
        {0, 0, &C::condBit8Defeated, 0x8},
        {1, 0, &C::condBit7Defeated, 0x8},
        {2, 0, &C::condBit5Defeated, 0x8},
        {3, 0, &C::condDefeated, 0x8},
        {4, 0, &C::condBit7, 0},
        {5, 0, &C::condBit5, 0},
        {6, 0, &C::condAny, 0},
        {7, 3, &C::condAny, 0},
        {8, 2, &C::condBit7, 0},
        {9, 2, &C::condBit5, 0},
        {10, 2, &C::condAny, 0},
    };
    const Expected player[] = {
        {0, 0, &C::condDefeated, 0x8},      {0, 3, &C::condDefeated, 0}, {1, 0, &C::condHeld, 0xC},
        {2, 0, &C::condBit9, 0x1},          {3, 0, &C::condBit5, 0},     {4, 3, &C::condAny, 0},
        {5, 1, &C::condReactionBit10, 0x2},
    };
    const auto check = [](const Row* rows, const Expected* expected, int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows[i].mReactionKind, expected[i].kind);
            EXPECT_EQ(rows[i].mResultSide, 1u);
            EXPECT_EQ(rows[i].mResultGroup, expected[i].group);
            EXPECT_EQ(rows[i].mCondition, expected[i].condition);
            EXPECT_EQ(rows[i].mFlags, expected[i].flags);
            EXPECT_EQ(rows[i].mAttackKinds, Hit::AttackKindFlags());
        }
    };
    check(C::getStandardRows(), standard, C::kStandardRowCount);
    check(cPlHitReaction::getPlayerRows(), player, cPlHitReaction::kPlayerRowCount);
}

} // namespace
