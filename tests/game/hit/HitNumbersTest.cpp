#include "game/hit/HitFlagSets.h"
#include "game/hit/HitParams.h"
#include "game/hit/cHitState.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace {

cHitStateVital makeVital(std::vector<float> maxima, int32_t mode = 0) {
    return cHitStateVital(maxima.data(), static_cast<uint32_t>(maxima.size()), mode);
}

float valueOf(const cHitStateVital& vital, size_t gauge) {
    return vital.mGauges[gauge].mEnergy.getValue();
}

TEST(VitalStack, PendingDamageAddsUpOrKeepsTheLargestByTheGaugesMode) {
    for (const auto& [mode, applied] : {std::pair{0, 60.0f}, {1, 30.0f}}) {
        SCOPED_TRACE(mode);
        cHitStateVital vital = makeVital({100}, mode);
        for (const float hit : {10.0f, 30.0f, 20.0f, -5.0f, 0.0f}) vital.addDamage(hit);
        vital.update(1.0f);
        EXPECT_EQ(vital.mGauges[0].mDamageApplied, applied);
        EXPECT_EQ(valueOf(vital, 0), 100.0f - applied);
        EXPECT_EQ(vital.mGauges[0].mPendingDamage, 0.0f);
    }
    cHitStateVital capped = makeVital({100});
    capped.addDamage(kHitNoLimit);
    capped.addDamage(kHitNoLimit);
    EXPECT_EQ(capped.mGauges[0].mPendingDamage, kHitNoLimit);
}

TEST(VitalStack, AnEmptiedGaugeHandsOverToTheNextWithoutCarryingTheRest) {
    cHitStateVital vital = makeVital({100, 100});
    vital.addDamage(500);
    vital.update(1.0f);
    EXPECT_EQ(valueOf(vital, 0), 0.0f);
    EXPECT_TRUE(vital.mGauges[0].mJustEmptied);
    EXPECT_EQ(vital.getCurrentIndex(), 1);
    EXPECT_TRUE(vital.isGaugeChanged());
    EXPECT_EQ(valueOf(vital, 1), 100.0f) << "the next gauge stays full";
    EXPECT_FALSE(vital.isLastGaugeEmpty());

    vital.addDamage(500);
    vital.update(1.0f);
    EXPECT_EQ(vital.getCurrentIndex(), 1) << "the last gauge stays current";
    EXPECT_TRUE(vital.isLastGaugeEmpty());
    EXPECT_TRUE(vital.isLastGaugeJustEmptied());
    EXPECT_FALSE(vital.isGaugeChanged());

    vital.addDamage(10);
    vital.update(1.0f);
    EXPECT_FALSE(vital.isLastGaugeJustEmptied()) << "already empty before the update";
}

TEST(VitalStack, RequestsOverrideThePendingAmounts) {
    cHitStateVital killed = makeVital({100});
    killed.addDamage(10);
    killed.addRecover(40);
    killed.mGauges[0].mKillPending = 1;
    killed.update(1.0f);
    EXPECT_EQ(valueOf(killed, 0), 0.0f);
    EXPECT_EQ(killed.mGauges[0].mDamageApplied, 100.0f);
    EXPECT_EQ(killed.mGauges[0].mRecoveryApplied, 0.0f);

    cHitStateVital healed = makeVital({100});
    healed.addDamage(30);
    healed.requestFullRecover();
    healed.update(1.0f);
    EXPECT_EQ(valueOf(healed, 0), 100.0f);
    EXPECT_EQ(healed.mGauges[0].mRecoveryApplied, 100.0f);
    EXPECT_EQ(healed.mGauges[0].mRecoverFull, 0);
}

TEST(VitalStack, TotalsRatiosAndPhasesFollowTheCurrentGauge) {
    std::vector<float> maxima = {100, 50, 30};
    cHitState state(maxima.data(), 3, 0, 0);
    cHitStateVital& vital = *state.mVital;
    EXPECT_EQ(state.getPhase(), 0);
    vital.setCurrent(20, 100);
    EXPECT_EQ(vital.getValueTotal(), 100.0f);
    vital.mCurrentGauge = 1;
    vital.mGauges[1].mEnergy.set(10, 50);
    EXPECT_EQ(vital.getValueTotal(), 40.0f) << "gauges 2 and 1 only";
    EXPECT_EQ(vital.getMaxTotal(), 180.0f);
    EXPECT_FLOAT_EQ(vital.getRatio(), (0.2f + 1.0f) / 3.0f);
    EXPECT_EQ(vital.getGaugeRatio(0), 0.2f);
    EXPECT_EQ(vital.getGaugeRatio(3), 0.0f);
    EXPECT_EQ(state.getPhase(), 1);
    vital.mCurrentGauge = 2;
    EXPECT_EQ(state.getPhase(), 2);
    EXPECT_TRUE(state.isPhaseChanged());

    std::vector<float> two = {10, 10};
    const cHitState twoGauges(two.data(), 2, 0, 0);
    EXPECT_EQ(twoGauges.getPhase(), 255);
    EXPECT_FALSE(twoGauges.hasPhases());
    const cHitState none(nullptr, 0, 0, 0);
    EXPECT_EQ(none.getPhase(), 255);
}

cHitPow power(uint8_t use, uint8_t formula, uint32_t value) {
    return cHitPow(cHitPow::Use(use), cHitPow::Type(formula, value));
}

cHitPow floatPower(uint8_t formula, float value) {
    return power(0, formula, std::bit_cast<uint32_t>(value));
}

TEST(HitNumbers, DamageFollowsTheFormulaTheModeAndTheCap) {
    struct Case {
        const char* what;
        cHitPow pow;
        float gaugeMax, rateA, rateB, cap;
        const char* name;
        uint8_t mode;
        float expected;
    };
    const Case cases[] = {
        {"fixed, a fraction", floatPower(0, 30), 0, 1.5f, 0.5f, kHitNoLimit, "DUMMY", 0, 22.5f},
        {"gauge share", floatPower(1, 0.25f), 120, 1, 1, kHitNoLimit, "DUMMY", 0, 30},
        {"table from the default", power(0, 3, 6), 0, 1, 1, kHitNoLimit, "ZK01", 0, 340},
        {"table of its own", power(0, 3, 11), 0, 2, 0.5f, kHitNoLimit, "ZK05", 0, 70},
        {"table of its own, rates", power(0, 3, 11), 0, 2, 2, kHitNoLimit, "ZK05", 0, 280},
        {"table past its columns", power(0, 3, 15), 0, 1, 1, kHitNoLimit, "ZK05", 0, 0},
        {"special entry 0", power(0, 2, 0), 0, 1, 1, kHitNoLimit, "DUMMY", 0, kHitNoLimit},
        {"special entry 1", power(0, 2, 1), 0, 1, 1, kHitNoLimit, "DUMMY", 0, 0},
        {"formula 4", power(0, 4, 1), 0, 1, 1, kHitNoLimit, "DUMMY", 0, 0},
        {"count: fixed", floatPower(0, 30), 0, 3, 3, kHitNoLimit, "GM08", 1, 1},
        {"count: gauge share", floatPower(1, 0.5f), 50, 3, 3, kHitNoLimit, "GM08", 1, 1},
        {"count: special", power(0, 2, 0), 0, 3, 3, kHitNoLimit, "GM08", 1, 1},
        {"count: table, no rates", power(0, 3, 11), 0, 3, 3, kHitNoLimit, "ZK05", 1, 70},
        {"mode 2", floatPower(0, 30), 0, 1, 1, kHitNoLimit, "DUMMY", 2, 0},
        {"hyper guard", floatPower(0, 50), 0, 1, 1, 1.0f, "DUMMY", 0, 1},
        {"hyper guard, special", power(0, 2, 0), 0, 1, 1, 1.0f, "DUMMY", 0, 1},
        {"a recovery power", power(1, 0, 0), 0, 1, 1, kHitNoLimit, "DUMMY", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const cHitPow::CalcDamageNumParams params(c.gaugeMax, c.rateA, c.rateB, c.cap, c.name, c.mode);
        EXPECT_FLOAT_EQ(c.pow.calcDamageNum(params), c.expected);
    }
}

TEST(HitNumbers, RecoveryIgnoresRatesAndTables) {
    const cHitPow::CalcRecoverNumParams params(120);
    EXPECT_EQ(power(1, 0, std::bit_cast<uint32_t>(12.0f)).calcRecoverNum(params), 12.0f);
    EXPECT_EQ(power(1, 1, std::bit_cast<uint32_t>(0.5f)).calcRecoverNum(params), 60.0f);
    EXPECT_EQ(power(1, 2, 0).calcRecoverNum(params), kHitNoLimit) << "the largest float over 4";
    EXPECT_EQ(power(1, 3, 6).calcRecoverNum(params), 0.0f);
}

TEST(FlagSets, WordsBitsAndTheFullSet) {
    const Hit::AttackKindFlags k33(static_cast<Hit::AttackKind::eId>(33));
    EXPECT_EQ(k33.getWord(0), 0u);
    EXPECT_EQ(k33.getWord(1), 0x2u);
    EXPECT_EQ(Hit::AttackKindFlags(static_cast<Hit::AttackKind::eId>(31)).getWord(0), 0x80000000u);
    const Hit::AttackKindFlags twice(static_cast<Hit::AttackKind::eId>(4),
                                     static_cast<Hit::AttackKind::eId>(4));
    EXPECT_EQ(twice.getWord(0), 0x10u);
    const Hit::AttackKindFlags all(true);
    EXPECT_EQ(all.getWord(1), 0xFFFFFFFFu) << "the bits past the last kind too";
    EXPECT_TRUE(all.contains(static_cast<Hit::AttackKind::eId>(33)));
    EXPECT_EQ(Hit::AttackKindFlags(false).getWord(1), 0u);

    Hit::AttackKindFlags built;
    EXPECT_EQ(built.add(static_cast<Hit::AttackKind::eId>(34 + 1)), 0u) << "outside the set";
    EXPECT_EQ(built.add(static_cast<Hit::AttackKind::eId>(33)), 0x2u);
    EXPECT_FALSE(Hit::AttackKindFlags().intersects(Hit::AttackKindFlags()));
    EXPECT_TRUE(getAttackKindFlags_6_7().intersects(getAttackKindFlags_7()));
    EXPECT_EQ(getAttackKindFlags_6_7().remove(getAttackKindFlags_7()), getAttackKindFlags_6());
}

TEST(FlagSets, NamedConstantsHaveTheirValues) {
    struct Case {
        const char* name;
        uint32_t value, expected;
    };
    const Case cases[] = {
        {"attack attr 5 15", getAttackAttrFlags_5_15().getWord(0), 0x8020},
        {"hit 2 3 4", getHitFlags_2_3_4().getWord(0), 0x1C},
        {"reaction all", getReactionFlags_all().getWord(0), 0xFFFFFFFF},
        {"hit 0 1", getHitFlags_0_1().getWord(0), 0x3},
        {"hit 5 6", getHitFlags_5_6().getWord(0), 0x60},
        {"defence attr 7 8", getDefenseAttrFlags_7_8().getWord(0), 0x180},
        {"attack attr 3 4", getAttackAttrFlags_3_4().getWord(0), 0x18},
        {"defence kind 7", getDefenseKindFlags_7().getWord(0), 0x80},
        {"kinds 15 16 copy", getAttackKindFlags_15_16_copy().getWord(0), 0x18000},
        {"kinds 30 31", getAttackKindFlags_30_31().getWord(0), 0xC0000000},
        {"kinds 0 to 21", getAttackKindFlags_0_to_21().getWord(0), 0x3FFFFF},
        {"kinds 0 to 21, word 1", getAttackKindFlags_0_to_21().getWord(1), 0},
        {"kinds 6 to 19", getAttackKindFlags_6_to_19().getWord(0), 0xFFFC0},
        {"attacker 2", getAttackerFlags_2().getWord(0), 0x4},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
    EXPECT_EQ(getAttackKindFlags_5_alias(), getAttackKindFlags_5());
    EXPECT_EQ(getAttackKindFlags_9_alias(), getAttackKindFlags_9());
    EXPECT_EQ(getAttackKindFlags_14_alias(), getAttackKindFlags_14());
    EXPECT_EQ(getAttackKindFlags_20(), getAttackKindFlags_20_alias());
}

} // namespace
