// The hit system's guard, hyper-guard and slash effects, made through the
// hook the effect works install.
#include "game/work/cActWork.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/cHitParams.h"
#include "game/work/effect/cEffWork01.h"
#include "tests/game/work/effect/EffectFixture.h"

#include <vector>

namespace {

struct HitEffect : EffectFixture {
    void SetUp() override {
        EffectFixture::SetUp();
        for (auto* work : {&attacker, &defender}) {
            *work = new cActWork();
            (*work)->hitInitialize(
                cHitWork::HitInitializeParams(2, nullptr, 0, nullptr, 0, {10.0f}, nullptr, 0));
        }
    }
    void TearDown() override {
        attacker.reset();
        defender.reset();
        EffectFixture::TearDown();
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
    // The effects made so far on task root 8, oldest first.
    std::vector<cEffWork01*> made() const {
        std::vector<cEffWork01*> effects;
        for (const auto& child : context.getTaskRoot(8)->getChildList())
            if (auto* effect = dynamic_cast<cEffWork01*>(child.get())) effects.push_back(effect);
        return effects;
    }
    void clearMade() { context.getTaskRoot(8)->removeAllChildren(); }
    // Their record kinds, found back from action and variant.
    std::vector<int> kinds() const {
        std::vector<int> out;
        for (const cEffWork01* effect : made())
            for (int kind = 0; kind < cEffWork01::kKindCount; ++kind)
                if (cEffWork01::kKinds[kind][0] == effect->mCreateArg0 &&
                    cEffWork01::kKinds[kind][1] == effect->mCreateArg1)
                    out.push_back(kind);
        return out;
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
        clearMade();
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
    EXPECT_EQ(kinds(), (std::vector<int>{5, 2, 1}));
    const std::vector<cEffWork01*> sparks = made();
    ASSERT_EQ(sparks.size(), 3u);
    for (cEffWork01* spark : sparks) {
        EXPECT_EQ(spark->mRootIndex, 8);
        EXPECT_EQ(spark->mDrawPriority, 168);
        EXPECT_EQ(std::abs(spark->getTween().getChannel(QorTween::kScaleX)), 1.0f);
        EXPECT_EQ(spark->getTween().getChannel(QorTween::kScaleY), 1.0f);
        EXPECT_EQ(spark->mFlips[1], 0);
    }
    // Slash: angle 0 turned by a quarter turn give or take an eighth.
    const float slashTurn = sparks[0]->getTween().getChannel(QorTween::kRotationZ);
    EXPECT_GE(slashTurn, 0.78f);
    EXPECT_LE(slashTurn, 2.36f);
    EXPECT_NEAR(sparks[0]->getPos().x, 10.0f, 12.0f);
    // Guard: an angle with a positive cosine flips it.
    EXPECT_EQ(sparks[1]->mFlips[0], 1);
    EXPECT_EQ(sparks[1]->getTween().getChannel(QorTween::kScaleX), -1.0f);
    EXPECT_NEAR(sparks[1]->getPos().x, 10.0f, 2.0f);
    // Hyper guard: hit side +1 flips it and pushes it back along -x.
    EXPECT_EQ(sparks[2]->mFlips[0], 1);
    EXPECT_GE(sparks[2]->getPos().x, 6.0f);
    EXPECT_LE(sparks[2]->getPos().x, 10.0f);

    // Without an angle the guard takes the defender's flip.
    clearMade();
    defender->mFlips[0] = 1;
    cHitResult::Params plain = entry(0, 0);
    attacker->createGuardEffect(plain);
    attacker->createSlashEffect(plain);
    ASSERT_EQ(made().size(), 2u);
    EXPECT_EQ(made()[0]->mFlips[0], 1);
    const float plainTurn = made()[1]->getTween().getChannel(QorTween::kRotationZ);
    EXPECT_GE(plainTurn, 0.78f);
    EXPECT_LE(plainTurn, 6.2831855f + 2.36f);
}

} // namespace
