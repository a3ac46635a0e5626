#include "game/effect/EffWork01.h"
#include "game/work/cActWork.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/cHitParams.h"
#include "tests/game/work/WorkFixture.h"

#include <vector>

namespace {

struct HitEffect : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        Eff::clearCreatedEffWork01();
        for (auto* work : {&attacker, &defender}) {
            *work = new cActWork();
            (*work)->hitInitialize(
                cHitWork::HitInitializeParams(2, nullptr, 0, nullptr, 0, {10.0f}, nullptr, 0));
        }
    }
    void TearDown() override {
        Eff::clearCreatedEffWork01();
        WorkFixture::TearDown();
    }
    // Attack box at (0, 0), defence box at (20, 0): the contact point is (10, 0).
    cHitResult::Params entry(uint32_t attackFlags, uint32_t defenseFlags) {
        const cHitJudgeBlock block(
            cHitAttackJudgeParams(attacker->mHitParams.get(), &rect, {0, 0, 4, 4}, 0, 2,
                                  Hit::AttackBaseParams(0, 0, attackFlags, 0, 0), 1.0f, cHitPow()),
            cHitDefenseJudgeParams(defender->mHitParams.get(), &rect, {20, 0, 4, 4}, 0, 2,
                                   Hit::DefenseBaseParams(3, defenseFlags, 0), 1.0f, 0));
        return cHitResult::Params(block, 1.0f);
    }
    std::vector<int> kinds() const {
        std::vector<int> made;
        for (const Eff::EffWork01CreateInfo& info : Eff::getCreatedEffWork01())
            made.push_back(info.actionKind);
        return made;
    }

    HitRect rect{0, 0, 1, 1, 0};
    QorTSharedPointer<cActWork> attacker, defender;
};

TEST_F(HitEffect, AttackResultsShowTheirEffectsUnlessAFlagSuppressesThem) {
    struct Case {
        int32_t group;
        uint32_t attackFlags;
        uint32_t defenseFlags;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {0, 0x1000, 0, {5}},    {0, 0, 0, {}},    {0, 0x1008, 0, {}}, {0, 0x1000, 0x4, {}},
        {2, 0x1000, 0, {5, 2}}, {2, 0, 0, {2}},   {2, 0x1010, 0, {}}, {2, 0, 0x8, {}},
        {3, 0x1000, 0, {2, 1}}, {3, 0x10, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << " " << c.attackFlags << " " << c.defenseFlags);
        Eff::clearCreatedEffWork01();
        cHitResult::Sides result;
        result[0][c.group].push_back(entry(c.attackFlags, c.defenseFlags));
        attacker->onHitResult(result);
        EXPECT_EQ(kinds(), c.kinds);
    }
}

TEST_F(HitEffect, SparksStandAtTheContactPointOnRootEight) {
    cHitResult::Params withAngle = entry(0, 0);
    withAngle.mBlock.mAttack.setHitAngle(0.0f);
    attacker->createSlashEffect(withAngle);
    attacker->createGuardEffect(withAngle);
    attacker->createHyperGuardEffect(withAngle);
    const std::vector<Eff::EffWork01CreateInfo>& made = Eff::getCreatedEffWork01();
    ASSERT_EQ(made.size(), 3u);
    for (const Eff::EffWork01CreateInfo& info : made) {
        EXPECT_EQ(info.taskRoot, 8);
        EXPECT_EQ(info.drawPriority, 168);
        EXPECT_EQ(info.scale[0], 1.0f);
        EXPECT_EQ(info.flipV, 0);
    }
    // Slash: angle 0 turned by a quarter turn give or take an eighth.
    EXPECT_GE(made[0].rot[2], 0.78f);
    EXPECT_LE(made[0].rot[2], 2.36f);
    EXPECT_NEAR(made[0].pos[0], 10.0f, 12.0f);
    // Guard: an angle with a positive cosine flips it.
    EXPECT_EQ(made[1].flipH, 1);
    EXPECT_NEAR(made[1].pos[0], 10.0f, 2.0f);
    // Hyper guard: hit side +1 flips it and pushes it back along -x.
    EXPECT_EQ(made[2].flipH, 1);
    EXPECT_GE(made[2].pos[0], 6.0f);
    EXPECT_LE(made[2].pos[0], 10.0f);

    // Without an angle the guard takes the defender's flip.
    Eff::clearCreatedEffWork01();
    defender->mFlips[0] = 1;
    cHitResult::Params plain = entry(0, 0);
    attacker->createGuardEffect(plain);
    attacker->createSlashEffect(plain);
    EXPECT_EQ(made[0].flipH, 1);
    EXPECT_GE(made[1].rot[2], 0.78f);
    EXPECT_LE(made[1].rot[2], 6.2831855f + 2.36f);
}

TEST_F(HitEffect, KindsAboveSixMakeNothing) {
    Eff::EffWork01CreateInfo info;
    info.actionKind = 7;
    EXPECT_FALSE(Eff::createEffWork01(info));
    EXPECT_TRUE(Eff::getCreatedEffWork01().empty());
}

} // namespace
