#include "game/hit/HitFlagSets.h"
#include "game/hit/HitParams.h"
#include "game/hit/OzrcEnergyBase.h"
#include "game/hit/cHitState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Hit::AttackKind::eId attackKind(int32_t k) {
    return static_cast<Hit::AttackKind::eId>(k);
}

TEST(HitRecords, AttackPresetsOrTheirFlagsIntoTheGivenOnesAndCopyThePower) {
    const cHitPow pow(cHitPow::Use(1), cHitPow::Type(uint8_t{3}, 0x00010007u));
    using Preset = Hit::AttackParams (*)(const cHitPow&, uint32_t, uint32_t);
    struct Case {
        Preset preset;
        uint8_t hitOnce;
        int32_t kind;
        uint32_t flags;
        uint32_t flags2;
    };
    const Case cases[] = {
        {Hit::AttackParams::initPreset0_22, 0, 22, 0x100, 0x200},
        {Hit::AttackParams::initPreset1_22, 1, 22, 0x100, 0x200},
        {Hit::AttackParams::initPreset0_23, 0, 23, 0x103, 0x21C},
        {Hit::AttackParams::initPreset0_24, 0, 24, 0x100, 0x200},
        {Hit::AttackParams::initPreset0_26, 0, 26, 0x100, 0x21C},
        {Hit::AttackParams::initPreset0_27, 0, 27, 0x100, 0x21C},
        {Hit::AttackParams::initPreset1_27, 1, 27, 0x100, 0x21C},
    };
    for (const Case& c : cases) {
        const Hit::AttackParams p = c.preset(pow, 0x100, 0x200);
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(p.mJudgeKind, 2);
        EXPECT_EQ(p.mBase.mHitOnce, c.hitOnce);
        EXPECT_EQ(p.mBase.mAttackKind, c.kind);
        EXPECT_EQ(p.mBase.mAttackFlags, c.flags);
        EXPECT_EQ(p.mBase.mAttackFlags2, c.flags2);
        EXPECT_EQ(p.mBase.mExtraValue, 0);
        EXPECT_EQ(p.mPow.mUse.mValue, 1);
        EXPECT_EQ(p.mPow.mType.mFormula, 3);
        EXPECT_EQ(p.mPow.mType.getIndex(), 7);
    }
    const Hit::AttackParams zero = Hit::AttackParams::initPreset0_23(cHitPow(), 0, 0);
    EXPECT_EQ(zero.mBase.mAttackFlags, 0x3u);
    EXPECT_EQ(zero.mBase.mAttackFlags2, 0x1Cu);

    const Hit::AttackParams search = Hit::AttackParams::initPreset0_32();
    EXPECT_EQ(search.mJudgeKind, 1);
    EXPECT_EQ(search.mBase.mAttackKind, 32);
    EXPECT_EQ(search.mPow.mType.mValue, 0u);
    const Hit::AttackParams plain;
    EXPECT_EQ(plain.mJudgeKind, 2);
    EXPECT_EQ(plain.mBase.mAttackKind, 33);
}

TEST(HitRecords, DefencePresetsNeverClearBits) {
    const Hit::DefenseParams guard = Hit::DefenseParams::initType10(0x2000, 0x8);
    EXPECT_EQ(guard.mJudgeKind, 3);
    EXPECT_EQ(guard.mBase.mDefenseKind, 10);
    EXPECT_EQ(guard.mBase.mDefenseFlags, Hit::DefenseParams::initType3(0, 0).mBase.mDefenseFlags);
    EXPECT_EQ(guard.mBase.mDefenseFlags2, 0x8u);
    for (const auto& [p, kind] : {std::pair{Hit::DefenseParams::initType3(0x1, 0x4), 3},
                                  std::pair{Hit::DefenseParams::initType5(0x1, 0x4), 5},
                                  std::pair{Hit::DefenseParams::initType7(0x1, 0x4), 7}}) {
        EXPECT_EQ(p.mJudgeKind, 2);
        EXPECT_EQ(p.mBase.mDefenseKind, kind);
        EXPECT_EQ(p.mBase.mDefenseFlags, 0x2001u);
        EXPECT_EQ(p.mBase.mDefenseFlags2, 0x4u);
    }
}

TEST(HitRecords, PowerKeepsAFloatOrAnIndexInItsValue) {
    const cHitPow pow(2.5f);
    EXPECT_EQ(pow.mUse.mValue, 0);
    EXPECT_EQ(pow.mType.mFormula, 0);
    EXPECT_FLOAT_EQ(pow.mType.getFloat(), 2.5f);
    const cHitPow indexed(cHitPow::Type(uint8_t{2}));
    EXPECT_EQ(indexed.mType.mFormula, 2);
    EXPECT_EQ(indexed.mType.mValue, 0u);
}

TEST(HitRecords, KindSetsPackKindsIntoTwoWords) {
    Hit::AttackKindFlags high;
    high.set(attackKind(33));
    EXPECT_EQ(high.getWord(0), 0u);
    EXPECT_EQ(high.getWord(1), 0x2u);
    high.set(attackKind(32));
    high.set(attackKind(31));
    high.set(attackKind(34)); // past the set: ignored
    EXPECT_EQ(high.getWord(0), 0x80000000u);
    EXPECT_EQ(high.getWord(1), 0x3u);
    high.reset(attackKind(31), attackKind(33));
    EXPECT_TRUE(high.test(attackKind(32)));
    EXPECT_FALSE(high.test(attackKind(33)));
    high.assign(attackKind(32), false);
    EXPECT_EQ(high, Hit::AttackKindFlags());

    const Hit::AttackKindFlags all = getAttackKindFlags_0_to_21();
    EXPECT_EQ(all.getWord(0), 0x3FFFFFu);
    EXPECT_EQ(all.getWord(1), 0u);
    EXPECT_EQ(getAttackKindFlags_6_to_19().getWord(0), 0xFFFC0u);
    EXPECT_EQ(getAttackKindFlags_10_11_12_13().getWord(0), 0x3C00u);
    EXPECT_EQ(getAttackKindFlags_2_3_4().getWord(0), 0x1Cu);

    OzrcFlagTbl<uint32_t, 2, Hit::DefenseKindFlags> table(true);
    EXPECT_EQ(table[1].getWord(0), 0xFFFFFFFFu);
    table.clear();
    EXPECT_EQ(table[0].getWord(0), 0u);
}

// A gauge that recovers 10 a unit of time, 3 units after a decrease.
class RecoveringEnergy : public OzrcEnergyBase<float> {
public:
    using OzrcEnergyBase::OzrcEnergyBase;
    float getRecoverRate() const override { return 10.0f; }
    float getRecoverDelay() const override { return 3.0f; }
};

TEST(EnergyGauge, ExplicitChangesStayWithinZeroAndTheMaximum) {
    OzrcEnergyBase<float> energy(150.0f, 100.0f);
    EXPECT_FLOAT_EQ(energy.getValue(), 100.0f);
    energy.set(150.0f, 100.0f);
    EXPECT_FLOAT_EQ(energy.getValue(), 100.0f);
    energy.set(50.0f, 100.0f);
    EXPECT_FLOAT_EQ(energy.getValue(), 50.0f);
    energy.decrease(50.0f);
    EXPECT_FLOAT_EQ(energy.getValue(), 0.0f);
    EXPECT_TRUE(energy.isEmpty());
    energy.set(30.0f, 100.0f);
    energy.decrease(40.0f);
    EXPECT_FLOAT_EQ(energy.getValue(), 0.0f);
    energy.increaseRate(0.25f);
    EXPECT_FLOAT_EQ(energy.getValue(), 25.0f);
    energy.increase(500.0f);
    EXPECT_TRUE(energy.isFull());

    OzrcEnergyBase<float> none(10.0f, 0.0f);
    EXPECT_FLOAT_EQ(none.getRatio(), 0.0f);
}

TEST(EnergyGauge, RefillIsNoIncreaseButIncreaseAllIs) {
    OzrcEnergyBase<float> energy(0.0f, 100.0f);
    energy.refill();
    EXPECT_FLOAT_EQ(energy.getValue(), 100.0f);
    EXPECT_EQ(energy.mFlags, 0u);
    energy.decrease(0.0f);
    EXPECT_EQ(energy.mFlags, OzrcEnergyBase<float>::kDecreased);
    energy.increaseAll();
    EXPECT_EQ(energy.mFlags, OzrcEnergyBase<float>::kDecreased | OzrcEnergyBase<float>::kIncreased);
}

TEST(EnergyGauge, UpdateWithoutAutomaticsOnlyClearsTheChangeBits) {
    OzrcEnergyBase<float> energy(40.0f, 100.0f);
    energy.holdRecover(5.0f);
    energy.holdDecrease(2.0f);
    energy.decrease(10.0f);
    energy.increase(5.0f);
    energy.update(1.0f);
    EXPECT_FLOAT_EQ(energy.getValue(), 35.0f);
    EXPECT_FLOAT_EQ(energy.mRecoverDelay, 5.0f);
    EXPECT_FLOAT_EQ(energy.mDecreaseDelay, 2.0f);
    EXPECT_EQ(energy.mFlags, 0u);
}

TEST(EnergyGauge, ADecreaseHoldsBackTheRecoveryByItsDelay) {
    RecoveringEnergy energy(100.0f, 100.0f);
    energy.setAutoRecover(true);
    energy.decrease(50.0f);
    energy.update(1.0f); // the delay is raised to 3, nothing recovers
    EXPECT_FLOAT_EQ(energy.getValue(), 50.0f);
    EXPECT_FLOAT_EQ(energy.mRecoverDelay, 3.0f);
    energy.update(1.0f);
    EXPECT_FLOAT_EQ(energy.getValue(), 50.0f);
    energy.update(2.0f); // the delay runs out: 2 units of recovery
    EXPECT_FLOAT_EQ(energy.getValue(), 70.0f);
    energy.update(10.0f);
    EXPECT_FLOAT_EQ(energy.getValue(), 100.0f);

    energy.setAutoRecover(false);
    energy.decrease(10.0f);
    energy.update(1.0f);
    energy.update(5.0f); // the delay stands still while recovery is off
    EXPECT_FLOAT_EQ(energy.mRecoverDelay, 3.0f);
    EXPECT_FLOAT_EQ(energy.getValue(), 90.0f);
}

TEST(HitState, VitalListMakesFullGaugesClampedToTheNoLimitValue) {
    const float one[] = {100.0f};
    const cHitState state(one, 1, 0, 1);
    ASSERT_TRUE(state.mVital);
    const cHitStateVital& vital = *state.mVital;
    EXPECT_EQ(vital.mGaugeCount, 1);
    EXPECT_EQ(vital.mCurrentGauge, 0);
    EXPECT_EQ(vital.mPreviousGauge, 0);
    ASSERT_EQ(vital.mGauges.size(), 1u);
    EXPECT_FLOAT_EQ(vital.mGauges[0].mEnergy.getValue(), 100.0f);
    EXPECT_FLOAT_EQ(vital.mGauges[0].mEnergy.getMaximum(), 100.0f);
    EXPECT_EQ(state.mDamageCountMode, 1);
    EXPECT_FLOAT_EQ(state.mAttackRate, 1.0f);
    EXPECT_FLOAT_EQ(state.mDefenseRate, 1.0f);

    const float huge[] = {1.0e38f, 5.0f};
    const cHitState big(huge, 2, 0, 0);
    EXPECT_EQ(big.mVital->mGauges[0].mEnergy.getValue(), kHitNoLimit);
    EXPECT_EQ(big.mVital->mGauges[0].mEnergy.getMaximum(), kHitNoLimit);
    EXPECT_FLOAT_EQ(big.mVital->mGauges[1].mEnergy.getValue(), 5.0f);

    EXPECT_FALSE(cHitState(nullptr, 0, 0, 0).mVital);
    EXPECT_FALSE(cHitState(nullptr, 3, 0, 0).mVital);
}

TEST(HitState, DamageModeIndexPicksHowAFrameAccumulates) {
    const float one[] = {10.0f};
    const std::pair<uint8_t, int32_t> cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 0}, {200, 0}};
    for (const auto& [index, mode] : cases)
        EXPECT_EQ(cHitState(one, 1, index, 0).mVital->mGauges[0].mDamageMode, mode) << int(index);
}

TEST(HitState, ClearingEmptiesResultsAndGaugeFrameFields) {
    const float one[] = {10.0f};
    cHitState state(one, 1, 0, 0);
    state.mAttackResult.mCommon.mFlags = 0x1F;
    state.mAttackResult.mDefenseKinds.mTable[cHitState::AttackResult::DefenseKind::eGuarded].setAll();
    state.mDefenseResult.mCommon.mFlags = 0xFFF;
    state.mDefenseResult.mAttackKinds.mTable[cHitState::DefenseResult::AttackKind::eDamaged].set(
        attackKind(33));
    state.clearResults();
    EXPECT_EQ(state.mAttackResult.mCommon.mFlags, 0u);
    EXPECT_EQ(state.mAttackResult.mDefenseKinds.mTable[cHitState::AttackResult::DefenseKind::eGuarded],
              Hit::DefenseKindFlags());
    EXPECT_EQ(state.mDefenseResult.mCommon.mFlags, 0u);
    EXPECT_EQ(state.mDefenseResult.mAttackKinds.mTable[cHitState::DefenseResult::AttackKind::eDamaged],
              Hit::AttackKindFlags());

    OzrcHitStateVital& gauge = state.mVital->mGauges[0];
    gauge.mPendingDamage = 3.0f;
    gauge.mKillPending = 1;
    gauge.mRecoverFull = 1;
    gauge.mJustEmptied = 1;
    const OzrcHitStateVital copy = gauge;
    EXPECT_FLOAT_EQ(copy.mPendingDamage, 3.0f);
    gauge.clearFrame();
    EXPECT_FLOAT_EQ(gauge.mPendingDamage, 0.0f);
    EXPECT_EQ(gauge.mKillPending + gauge.mRecoverFull + gauge.mJustEmptied, 0);
    EXPECT_FLOAT_EQ(gauge.mEnergy.getValue(), 10.0f);
}

TEST(HitState, EnergyRatioCountsTheGaugesFromTheCurrentOne) {
    const float values[] = {100.0f, 100.0f};
    cHitStateVital vital(values, 2, 0);
    vital.mGauges[0].mEnergy.set(50.0f, 100.0f);
    EXPECT_FLOAT_EQ(calcEnergyRatio(&vital), 0.75f);
    vital.mCurrentGauge = 1;
    EXPECT_FLOAT_EQ(calcEnergyRatio(&vital), 0.5f);
    vital.mCurrentGauge = 2;
    EXPECT_FLOAT_EQ(calcEnergyRatio(&vital), 0.0f);
    vital.mGauges[1].mEnergy.set(0.0f, 0.0f);
    vital.mCurrentGauge = 1;
    EXPECT_FLOAT_EQ(calcEnergyRatio(&vital), 0.0f);
    EXPECT_FLOAT_EQ(calcEnergyRatio(nullptr), 0.0f);
    const cHitStateVital empty(nullptr, 0, 0);
    EXPECT_FLOAT_EQ(calcEnergyRatio(&empty), 0.0f);
}

} // namespace
