#include "game/hud/cHudWorkEmVitalGauge.h"
#include "engine/core/QorNameHash.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/frame/cRenderingInfo.h"
#include "tests/game/work/WorkFixture.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

const QorColor kYellow{1.0f, 1.0f, 0.0f, 1.0f};
const QorColor kRed{1.0f, 0.0f, 0.0f, 1.0f};

// An enemy whose gauge point sits off its position.
struct GaugeOwner : cActWork {
    void getVitalGaugePos(math::Vector3& out) override {
        out = getPos();
        out.x += offset.x;
        out.y += offset.y;
        out.z = offset.z;
    }
    math::Vector3 offset{};
};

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
    static QorTSharedPointer<cHudWorkEmVitalGauge> makeGauge(int32_t kind) {
        return QorTSharedPointer<cHudWorkEmVitalGauge>(new cHudWorkEmVitalGauge(kind, 0, 0, 0));
    }
    static math::Vector3 layoutOffset(const cHudWorkEmVitalGauge& gauge) {
        return gauge.mLayoutParams.mLocalMatrix.getPosition();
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
        EXPECT_EQ(gauge->mLastRatios[index], boss->getGaugeRatio(index));
        EXPECT_EQ(gauge->mBarScales[3 - index], boss->getGaugeRatio(index))
            << "value index i drives slot 3 - i";
    }
    EXPECT_EQ(gauge->mLastRatios[2], 0.0f);
    EXPECT_EQ(gauge->mBarScales[1], 0.0f);
    EXPECT_EQ(gauge->mBarColors[2], kYellow) << "boss bars keep their colours";
    EXPECT_EQ(gauge->mBarColors[1], kRed);
    EXPECT_NE(gauge->mLastRatios[0], gauge->mLastRatios[1]) << "each bar its own gauge";
    EXPECT_EQ(gauge->mVisible, 1);
    EXPECT_EQ(gauge->mActionHash, calcNameHash("coActionOpen"));
    EXPECT_TRUE(gauge->isActionBusy()) << "the open runs with the gauge's own update";
}

TEST_F(EmVitalGauge, ACommonEnemyGaugeTakesGaugeZeroAndTheTotalAndShakesOnADrop) {
    auto enemy = makeWork(cHitWork::kHitKindEnemy, {40.0f});
    cHudWorkEmVitalGauge* gauge = gaugeOf(*enemy);
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->getKind(), 0);
    frame(*enemy, *gauge);
    EXPECT_EQ(gauge->mLastRatios[0], 1.0f);
    EXPECT_EQ(gauge->mBarColors[3], kYellow) << "a total of 40";
    EXPECT_EQ(gauge->mBarScales[1], 1.0f) << "only index 0 is fed";
    EXPECT_EQ(gauge->mBarScales[2], 1.0f);
    EXPECT_EQ(gauge->mActionHash, calcNameHash("coActionOpen"));

    // A drop shakes it, ending the open in its opened state.
    enemy->setVital(10.0f, 40.0f);
    frame(*enemy, *gauge);
    EXPECT_EQ(gauge->mLastRatios[0], 0.25f);
    EXPECT_EQ(gauge->mBarColors[3], kRed) << "a total of 10";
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
    enemy->setVital(10.0f, 40.0f);
    frame(*enemy, *gauge);
    EXPECT_EQ(gauge->mActionHash, calcNameHash("coActionOpen")) << "the open runs to its end first";
    EXPECT_EQ(gauge->mLastRatios[0], 1.0f) << "an unwanted gauge is not fed";
    enemy->setVital(40.0f, 40.0f);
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

TEST_F(EmVitalGauge, AShakeDrawsItsPhaseAndTwoFloatsAStepFromTheSharedStream) {
    auto gauge = makeGauge(0);
    QorRand expected = application->mRand;
    gauge->setValue(0, 0.5f, 40.0f);
    ASSERT_EQ(gauge->mActionHash, calcNameHash("coActionShake"));
    static constexpr float kSignX[4] = {1.0f, 1.0f, -1.0f, -1.0f};
    static constexpr float kSignY[4] = {1.0f, -1.0f, 1.0f, -1.0f};
    uint32_t phase = expected.next() & 3;
    float timer = 6.0f;
    for (int step = 1; step <= 6; ++step) {
        SCOPED_TRACE(step);
        gauge->update();
        timer -= 1.0f;
        const float swing = std::sqrt(timer / 6.0f);
        const float u1 = float(expected.next()) * 2.3283064e-10f;
        const float u2 = float(expected.next()) * 2.3283064e-10f;
        EXPECT_FLOAT_EQ(layoutOffset(*gauge).x, u1 * 8.0f * kSignX[phase] * swing);
        EXPECT_FLOAT_EQ(layoutOffset(*gauge).y, u2 * 8.0f * kSignY[phase] * swing);
        phase = (phase + 1) & 3;
    }
    EXPECT_TRUE(gauge->mLayoutParams.mLocalMatrix.isIdentity()) << "no swing left";
    gauge->update();
    gauge->update();
    QorRand actual = application->mRand;
    EXPECT_EQ(actual.next(), expected.next()) << "the stream advanced by exactly the shake's draws";
}

TEST_F(EmVitalGauge, OpenAndCloseSlideAndFadeOverSixFramesIntoTheirFinalState) {
    struct Case {
        bool open;
        // After the first and the third step: p = (5/6)^2, then (3/6)^2.
        float x[2], alpha[2];
        float finalAlpha;
    };
    const float p1 = 25.0f / 36.0f;
    const Case cases[] = {
        {true, {-64.0f * p1, -16.0f}, {1.0f - p1, 0.75f}, 1.0f},
        {false, {64.0f * (1.0f - p1), 48.0f}, {p1, 0.25f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open ? "open" : "close");
        auto gauge = makeGauge(0);
        c.open ? gauge->startActionOpen() : gauge->startActionClose();
        gauge->update();
        EXPECT_FLOAT_EQ(layoutOffset(*gauge).x, c.x[0]);
        EXPECT_FLOAT_EQ(gauge->mLayoutParams.mModColor.a, c.alpha[0]);
        gauge->update();
        gauge->update();
        EXPECT_FLOAT_EQ(layoutOffset(*gauge).x, c.x[1]);
        EXPECT_FLOAT_EQ(gauge->mLayoutParams.mModColor.a, c.alpha[1]);
        for (int step = 0; step < 10 && gauge->isActionBusy(); ++step) gauge->update();
        EXPECT_FALSE(gauge->isActionBusy());
        EXPECT_TRUE(gauge->mLayoutParams.mLocalMatrix.isIdentity());
        EXPECT_EQ(gauge->mLayoutParams.mModColor.a, c.finalAlpha);
        EXPECT_EQ(gauge->isOpen(), c.open);
        EXPECT_EQ(gauge->mVisible, c.open ? 0 : 1) << "only the close shows the gauge";
    }
}

TEST_F(EmVitalGauge, AnActionCutShortEndsInItsFinalState) {
    struct Case {
        const char* name;
        std::function<void(cHudWorkEmVitalGauge&)> start, cut;
        float alpha;
        bool open;
    };
    const auto shake = [](float ratio) {
        return [ratio](cHudWorkEmVitalGauge& g) { g.setValue(0, ratio, 40.0f); };
    };
    const Case cases[] = {
        {"open", [](cHudWorkEmVitalGauge& g) { g.startActionOpen(); }, shake(0.5f), 1.0f, true},
        {"close", [](cHudWorkEmVitalGauge& g) { g.startActionClose(); }, shake(0.5f), 0.0f, false},
        {"shake", shake(0.5f), shake(0.25f), 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto gauge = makeGauge(0);
        c.start(*gauge);
        gauge->update();
        gauge->update();
        ASSERT_FALSE(gauge->mLayoutParams.mLocalMatrix.isIdentity()) << "still moving";
        c.cut(*gauge);
        EXPECT_TRUE(gauge->mLayoutParams.mLocalMatrix.isIdentity());
        EXPECT_EQ(gauge->mLayoutParams.mModColor.a, c.alpha);
        EXPECT_EQ(gauge->isOpen(), c.open);
    }
}

TEST_F(EmVitalGauge, BarWidthKeepsOneInterfaceUnitAndTheCommonBarColourFollowsTheTotal) {
    struct Case {
        float viewWidth, ratio, total, width;
        QorColor color;
    };
    const Case cases[] = {
        {1920.0f, 0.0001f, 40.0f, 1.0f / 1920.0f, kYellow},
        {3840.0f, 0.0001f, 40.0f, 1.0f / 3840.0f, kYellow},
        {1920.0f, 0.0f, 30.5f, 0.0f, kYellow},
        {1920.0f, -0.5f, 40.0f, 0.0f, kYellow},
        {1920.0f, 1.5f, 30.0f, 1.0f, kRed},
        {1920.0f, 0.5f, 0.0f, 0.5f, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ratio << " at " << c.viewWidth << ", total " << c.total);
        info->mViewWidth = c.viewWidth;
        auto gauge = makeGauge(0);
        gauge->setValue(0, c.ratio, c.total);
        EXPECT_EQ(gauge->mBarScales[3], c.width);
        EXPECT_EQ(gauge->mBarColors[3], c.color);
    }

    auto gauge = makeGauge(0);
    gauge->setValue(3, 0.5f, 10.0f);
    EXPECT_EQ(gauge->mActionHash, 0u) << "an index above 2 is ignored";
    EXPECT_EQ(gauge->mBarScales[0], 1.0f);
    EXPECT_EQ(gauge->mBarColors[0], (QorColor{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(EmVitalGauge, AVisibleGaugeFollowsItsOwnerOnTheInterface) {
    QorTSharedPointer<GaugeOwner> owner(new GaugeOwner());
    owner->getTween().setChannel(QorTween::kPositionX, 100.0f);
    owner->getTween().setChannel(QorTween::kPositionY, 50.0f);
    owner->offset = {10.0f, -6.0f, 7.0f};
    // Its world position, apart from its own, shows which one anchors the gauge.
    owner->mLocalMatrix.setTranslation(30.0f, 20.0f, 5.0f);
    owner->mWorldMatrixFrame = ~0u; // composed afresh outside a task walk
    auto gauge = makeGauge(0);
    gauge->mOwner = owner.get();

    gauge->update();
    EXPECT_TRUE(gauge->mLocalMatrix.isIdentity()) << "a hidden gauge stays put";

    gauge->mVisible = 1;
    gauge->update();
    EXPECT_EQ(gauge->mGaugePos.x, 10.0f);
    EXPECT_EQ(gauge->mGaugePos.y, -6.0f);
    EXPECT_EQ(gauge->mGaugePos.z, 7.0f);
    math::Vector3 at = gauge->mLocalMatrix.getPosition();
    EXPECT_FLOAT_EQ(at.x, 30.0f * 4.0f + 40.0f);
    EXPECT_FLOAT_EQ(at.y, 20.0f * 4.0f - 24.0f);
    EXPECT_FLOAT_EQ(at.z, 5.0f);

    // Zoomed out: the anchor comes closer, the offset keeps its size.
    info->mViewWidth = 3840.0f;
    gauge->update();
    at = gauge->mLocalMatrix.getPosition();
    EXPECT_FLOAT_EQ(at.x, 30.0f * 2.0f + 40.0f);
    EXPECT_FLOAT_EQ(at.y, 20.0f * 2.0f - 24.0f);
}

} // namespace
