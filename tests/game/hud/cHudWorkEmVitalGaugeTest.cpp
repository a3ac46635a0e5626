#include "game/hud/cHudWorkEmVitalGauge.h"
#include "engine/core/QorNameHash.h"
#include "engine/runtime/scene/QorSSceneContext.h"
#include "game/app/core/cRenderingInfo.h"
#include "tests/game/work/WorkFixture.h"

#include <vector>

namespace {

struct EmVitalGauge : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorSSceneContext::create();
        QorSSceneContext::getInstance()->makeCurrent(&context);
        setCurrentRenderingInfo(info.get());
    }
    void TearDown() override {
        setCurrentRenderingInfo(nullptr);
        QorSSceneContext::getInstance()->makeCurrent(nullptr);
        root()->removeAllChildren();
        QorSSceneContext::destroy();
        WorkFixture::TearDown();
    }
    QorSSceneContext::QorTaskRoot* root() { return context.getTaskRoot(cHudWorkEmVitalGauge::kTaskRoot); }
    QorTSharedPointer<cActWork> makeWork(uint8_t hitKind, std::vector<float> vitals) {
        QorTSharedPointer<cActWork> work(new cActWork());
        work->mNodeType = 5;
        work->hitInitialize(
            cHitWork::HitInitializeParams(hitKind, nullptr, 0, nullptr, 0, vitals, nullptr, 0));
        return work;
    }
    static cHudWorkEmVitalGauge* gaugeOf(cHitWork& work) {
        return QorDTI::castTo<cHudWorkEmVitalGauge>(work.mVitalGauge.get());
    }
    // The owner feeds first, then the gauge runs its actions.
    static void frame(cHitWork& owner, cHudWorkEmVitalGauge& gauge) {
        owner.update();
        gauge.update();
    }
    // Until the running open or close has ended.
    static void settle(cHitWork& owner, cHudWorkEmVitalGauge& gauge) {
        for (int step = 0; step < 10 && gauge.isActionBusy(); ++step) frame(owner, gauge);
        ASSERT_FALSE(gauge.isActionBusy());
    }

    QorSSceneContext::QorContext context;
    cRenderingInfo::SPtr info{new cRenderingInfo};
};

TEST_F(EmVitalGauge, ABossWithTwoGaugesFeedsAllThreeBarsTheThirdAtZero) {
    auto boss = makeWork(cHitWork::kHitKindBoss, {100.0f, 50.0f});
    cHudWorkEmVitalGauge* gauge = gaugeOf(*boss);
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->getKind(), 1);
    EXPECT_EQ(gauge->mOwner.get(), boss.get());
    EXPECT_EQ(gauge->mNodeType, 5u);
    EXPECT_EQ(gauge->getParent(), root());
    EXPECT_EQ(gauge->mParentParams, info->getInterfacePassParams());
    EXPECT_EQ(gauge->mVisible, 0) << "closed until its owner feeds it";

    boss->setVital(25.0f, 100.0f);
    boss->update();
    for (uint32_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(gauge->mValueCounts[index], 1u);
        EXPECT_EQ(gauge->mLastRatios[index], boss->getGaugeRatio(index));
        EXPECT_EQ(gauge->mLastTotals[index], 0.0f);
    }
    EXPECT_EQ(gauge->mLastRatios[2], 0.0f);
    EXPECT_NE(gauge->mLastRatios[0], gauge->mLastRatios[1]) << "each bar its own gauge";
    EXPECT_EQ(gauge->mVisible, 1);
    EXPECT_TRUE(gauge->isOpen() || gauge->isActionBusy());
}

TEST_F(EmVitalGauge, ACommonEnemyGaugeTakesGaugeZeroAndTheTotalAndShakesOnADrop) {
    auto enemy = makeWork(cHitWork::kHitKindEnemy, {40.0f});
    cHudWorkEmVitalGauge* gauge = gaugeOf(*enemy);
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->getKind(), 0);
    frame(*enemy, *gauge);
    EXPECT_EQ(gauge->mLastRatios[0], 1.0f);
    EXPECT_EQ(gauge->mLastTotals[0], 40.0f);
    EXPECT_EQ(gauge->mValueCounts[1] + gauge->mValueCounts[2], 0u);
    EXPECT_EQ(gauge->mActionHash, calcNameHash("coActionOpen"));

    // A drop shakes it, ending the open in its opened state.
    enemy->setVital(10.0f, 40.0f);
    frame(*enemy, *gauge);
    EXPECT_EQ(gauge->mLastRatios[0], 0.25f);
    EXPECT_EQ(gauge->mLastTotals[0], 10.0f);
    EXPECT_EQ(gauge->mActionHash, calcNameHash("coActionShake"));
    EXPECT_TRUE(gauge->isOpen());
    EXPECT_FALSE(gauge->isActionBusy());
    enemy->recoverVital(5.0f);
    frame(*enemy, *gauge);
    EXPECT_EQ(gauge->mActionHash, calcNameHash("coActionShake")) << "a rise does not shake it again";
}

TEST_F(EmVitalGauge, AnInvisibleEnemyHidesItsGaugeAtOnceAndReopensItWhenVisible) {
    auto enemy = makeWork(cHitWork::kHitKindEnemy, {40.0f});
    cHudWorkEmVitalGauge* gauge = gaugeOf(*enemy);
    ASSERT_NE(gauge, nullptr);
    frame(*enemy, *gauge);
    ASSERT_TRUE(gauge->isActionBusy());

    // Even during its opening.
    enemy->mVisible = 0;
    frame(*enemy, *gauge);
    EXPECT_EQ(gauge->mVisible, 0);
    settle(*enemy, *gauge);
    EXPECT_EQ(gauge->mVisible, 0);
    const QorTask::QorCoArgs* opening = gauge->mActionArgs.get();

    enemy->mVisible = 1;
    enemy->update();
    EXPECT_EQ(gauge->mVisible, 1);
    EXPECT_NE(gauge->mActionArgs.get(), opening);
    EXPECT_EQ(gauge->mActionHash, calcNameHash("coActionOpen"));
    EXPECT_TRUE(gauge->isActionBusy());
}

TEST_F(EmVitalGauge, TheGaugeFlagClosesAndReopensOnlyBetweenActions) {
    auto enemy = makeWork(cHitWork::kHitKindEnemy, {40.0f});
    cHudWorkEmVitalGauge* gauge = gaugeOf(*enemy);
    ASSERT_NE(gauge, nullptr);
    frame(*enemy, *gauge);
    enemy->mVitalGaugeOn = 0;
    frame(*enemy, *gauge);
    EXPECT_EQ(gauge->mActionHash, calcNameHash("coActionOpen")) << "the open runs to its end first";
    EXPECT_EQ(gauge->mValueCounts[0], 1u) << "an unwanted gauge is not fed";
    settle(*enemy, *gauge);
    enemy->update();
    EXPECT_EQ(gauge->mActionHash, calcNameHash("coActionClose"));
    EXPECT_TRUE(gauge->isOpen()) << "until the close has run";
    settle(*enemy, *gauge);
    EXPECT_FALSE(gauge->isOpen());
    EXPECT_EQ(gauge->mVisible, 1) << "a closed gauge stays visible, faded out";

    enemy->mVitalGaugeOn = 1;
    frame(*enemy, *gauge);
    EXPECT_TRUE(gauge->isOpen());
    EXPECT_EQ(gauge->mActionHash, calcNameHash("coActionOpen"));
}

TEST_F(EmVitalGauge, TheGaugeEndsAfterItsOwnerAndTheFeedStopsWithoutIt) {
    auto enemy = makeWork(cHitWork::kHitKindEnemy, {40.0f});
    cHudWorkEmVitalGauge* gauge = gaugeOf(*enemy);
    ASSERT_NE(gauge, nullptr);
    EXPECT_FALSE(root()->updateTree());
    EXPECT_EQ(root()->getChildList().size(), 1u);
    enemy->end();
    root()->updateTree();
    root()->updateTree();
    EXPECT_TRUE(root()->getChildList().empty());
    EXPECT_EQ(enemy->getRefCount(), 1) << "the gauge let its owner go";
    EXPECT_TRUE(enemy->mVitalGauge.isNull());
    const int32_t contexts = enemy->getContextCount();
    enemy->mEnd = 0;
    enemy->update();
    EXPECT_EQ(enemy->getContextCount(), contexts - 1) << "the feed ended with the gauge";
}

TEST_F(EmVitalGauge, NoGaugeWithoutTheHudRootOrForOtherKinds) {
    auto player = makeWork(cHitWork::kHitKindPlayer, {100.0f});
    EXPECT_TRUE(player->mVitalGauge.isNull());
    EXPECT_TRUE(root()->getChildList().empty());

    QorSSceneContext::getInstance()->makeCurrent(nullptr);
    auto enemy = makeWork(cHitWork::kHitKindEnemy, {40.0f});
    EXPECT_TRUE(enemy->mVitalGauge.isNull());
    EXPECT_EQ(enemy->mVitalGaugeOn, 1);
    EXPECT_EQ(enemy->getRefCount(), 1) << "no gauge left holding it";
}

} // namespace
