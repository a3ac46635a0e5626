#include "tests/game/player/PlCharFixture.h"

#include "engine/scene/QorSSceneContext.h"
#include "game/player/shot/cPshWorkPl00BWheel.h"
#include "game/work/effect/cEffWork04.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using P = cPlWork00;

long countOf(const std::vector<std::string>& actions, const char* name) {
    return std::count(actions.begin(), actions.end(), std::string(name));
}

bool dashDefense(cPlWork00& p) {
    return p.testExtraDefenseFlags2(4);
}

struct GroundDash : PlayerCharacter {};

TEST_F(GroundDash, ADashRunsTwentyFramesAtSixWithItsDefenceAndStandsInEntryTwo) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    frame({P::kDash});
    ASSERT_TRUE(isAction("coActionDash"));
    EXPECT_EQ(p.mMotionNo, 4);
    EXPECT_EQ(std::count(p.sounds.begin(), p.sounds.end(), 0x8000ACB1A64Aull), 1);
    EXPECT_TRUE(dashDefense(p));
    EXPECT_TRUE(p.mDashJump);
    EXPECT_EQ(p.mDashSmokeCtrl.kind, 0) << "a ground smoke trail";
    std::vector<float> xs;
    release(P::kDash);
    application->held = {P::kRight};
    for (int i = 0; i < 30 && isAction("coActionDash"); ++i) {
        xs.push_back(x());
        frame();
        if (i == 5) application->held = {P::kDash};
    }
    EXPECT_EQ(xs.size(), 20u) << "19 steps after the press's own, and the one that stands";
    EXPECT_EQ(xs[10] - xs[9], 6.0f) << "DASH held without a lever: the facing carries it";
    EXPECT_EQ(x(), 40.0f + 120.0f);
    EXPECT_TRUE(isAction("coActionStay"));
    EXPECT_EQ(p.mMotionNo, 5);
    EXPECT_FALSE(dashDefense(p));
    EXPECT_FALSE(p.mDashJump);
}

TEST_F(GroundDash, ASecondDashPressRestartsOnlyAfterTheFirstStep) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    frame({P::kDash});
    ASSERT_TRUE(isAction("coActionDash"));
    EXPECT_EQ(countOf(p.actions, "coActionDash"), 1) << "the first step ignores the press that started it";
    frame({P::kDash});
    EXPECT_EQ(countOf(p.actions, "coActionDash"), 2);
    EXPECT_EQ(std::count(p.sounds.begin(), p.sounds.end(), 0x8000ACB1A64Aull), 2);
    EXPECT_TRUE(dashDefense(p)) << "the old dash's end does not clear the new one's defence";
}

TEST_F(GroundDash, TheLeversSteerTheDashAndReleasingEverythingStands) {
    LoggingPlayer& p = make(100.0f, 32.0f);
    application->held = {P::kRight};
    frame({P::kDash});
    ASSERT_TRUE(isAction("coActionDash"));
    release(P::kDash);
    frame();
    const float before = x();
    application->held = {P::kLeft};
    frame();
    EXPECT_EQ(x(), before - 6.0f);
    EXPECT_EQ(p.mFlips[0], 1);
    application->held.clear();
    p.actions.clear();
    frame();
    EXPECT_EQ(p.actions, (std::vector<std::string>{"coActionStay"}));
    EXPECT_EQ(p.mMotionNo, 5);
}

TEST_F(GroundDash, AHitOnASurvivorRecoilsUpAndBack) {
    LoggingPlayer& p = make(100.0f, 32.0f);
    application->held = {P::kRight};
    frame({P::kDash});
    frame();
    p.mHitAliveKind06 = true;
    p.sounds.clear();
    frame();
    ASSERT_TRUE(isAction("coActionRecoilDashHit"));
    EXPECT_EQ(p.sounds, (std::vector<uint64_t>{0x800008E76346ull}));
    EXPECT_EQ(p.shakes, 1);
    EXPECT_EQ(p.mMotionNo, 6);
    EXPECT_FALSE(dashDefense(p));
    EXPECT_TRUE(p.testExtraDefenseFlags2(16));
    const float x0 = x(), y0 = y();
    frame();
    EXPECT_EQ(x(), x0 - 2.0f) << "holding toward the facing softens the push";
    EXPECT_GT(y(), y0);
    application->held.clear();
    const float x1 = x();
    frame();
    EXPECT_EQ(x(), x1 - 4.0f);
    EXPECT_FALSE(p.testExtraDefenseFlags2(16)) << "two frames only";
    float top = y();
    int frames = 0;
    while (isAction("coActionRecoilDashHit") && frames < 40) {
        top = std::max(top, y());
        frame();
        ++frames;
    }
    EXPECT_LE(frames, 26);
    EXPECT_EQ(countOf(p.actions, "coActionJump"), 1);
    EXPECT_GT(top, 32.0f + 40.0f);
    EXPECT_LT(top, 32.0f + 46.0f);
}

TEST_F(GroundDash, ARecoilUnderACeilingFallsAtOnce) {
    useMap({"######################", "......................", "......................",
            "......................", "######################", "######################"});
    LoggingPlayer& p = make(100.0f, 32.0f);
    frame();
    p.mHitAliveKind06 = true;
    p.getTween().setChannel(QorTween::kPositionY, 32.0f);
    p.changeAction("coActionRecoilDashHit", &P::coActionRecoilDashHit,
                   new P::QorCoArgscoActionRecoilDashHit());
    float top = y();
    for (int i = 0; i < 30; ++i) {
        frame();
        top = std::max(top, y());
    }
    EXPECT_LT(top, 32.0f + 6.5f * 13.0f / 2.0f) << "the ceiling cut the rise";
    EXPECT_FALSE(isAction("coActionRecoilDashHit"));
}

TEST_F(GroundDash, ShootTurnsTheDashIntoTheUnsteeredDashWheel) {
    LoggingPlayer& p = make(100.0f, 32.0f);
    application->held = {P::kShoot};
    frame({P::kDash});
    ASSERT_TRUE(isAction("coActionDashBWheel"));
    EXPECT_EQ(p.mMotionNo, 47);
    EXPECT_EQ(p.mSubActionHash, calcNameHash("coAttackDashBWheel"));
    ASSERT_TRUE(p.mBWheelShot);
    const cPshWorkPl00BWheel::SPtr wheel = p.mBWheelShot;
    EXPECT_TRUE(wheel->mDash);
    EXPECT_EQ(wheel->mHoldOffset.x, 54.0f);
    EXPECT_EQ(wheel->mHoldOffset.y, 27.0f);
    EXPECT_TRUE(dashDefense(p));
    application->held = {P::kLeft};
    const float x0 = x();
    frame();
    EXPECT_EQ(x(), x0 + 6.0f) << "no steering";
    application->held.clear();
    int frames = 1;
    while (isAction("coActionDashBWheel") && frames < 30) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    EXPECT_TRUE(isAction("coActionStay"));
    EXPECT_EQ(p.mMotionNo, 48);
    EXPECT_EQ(p.mSubActionHash, 0u);
    EXPECT_FALSE(p.mBWheelShot);
    EXPECT_TRUE(wheel->mReleased);
    EXPECT_FALSE(dashDefense(p));
}

TEST_F(GroundDash, APendingEventRunEndsTheDashWheelIntoARun) {
    LoggingPlayer& p = make(100.0f, 32.0f);
    application->held = {P::kShoot};
    frame({P::kDash});
    ASSERT_TRUE(isAction("coActionDashBWheel"));
    application->held.clear();
    float target = 200.0f;
    int32_t mode = 1;
    p.startEventRun(target, mode);
    frame();
    EXPECT_TRUE(isAction("coActionRun"));
    EXPECT_EQ(p.mSubActionHash, 0u);
    EXPECT_FALSE(p.mBWheelShot);
}

} // namespace

namespace {

struct DashSmoke : PlayerCharacter {
    void SetUp() override {
        PlayerCharacter::SetUp();
        // The clusters reach the generator through the scene's application.
        scene->mContext.mApplication = application;
        QorSSceneContext::create()->setContext(&context);
    }
    void TearDown() override {
        context.detachRootChildren();
        QorSSceneContext::destroy();
        PlayerCharacter::TearDown();
    }
    size_t smokePuffs() {
        size_t n = 0;
        for (const auto& child : context.getTaskRoot(8)->getChildList())
            if (dynamic_cast<cEffWork04*>(child.get())) ++n;
        return n;
    }
    // Steps the trail until it is idle; the puffs it emitted.
    int runOut(cPlWork00& p, bool dashing) {
        int puffs = 0;
        for (int i = 0; i < 60 && p.mDashSmokeCtrl.kind != 255; ++i) {
            const int16_t before = p.mDashSmokeCtrl.count;
            p.mDashSmokeCtrl.update(p, dashing, 1.0f, p.mSplashWait);
            if (p.mDashSmokeCtrl.kind != 255 && p.mDashSmokeCtrl.count > before) ++puffs;
        }
        return puffs;
    }

    QorSSceneContext::QorContext context;
};

TEST_F(DashSmoke, WaterDepthPicksTheTrail) {
    struct Case {
        std::vector<std::string> chips;
        uint8_t kind;
    };
    const Case cases[] = {
        {{"~~~~~~~~~~", "~~~~~~~~~~", "~~~~~~~~~~", "~~~~~~~~~~", "##########", "##########"}, 255},
        {{"..........", "..........", "~~~~~~~~~~", "~~~~~~~~~~", "##########", "##########"}, 3},
        {kPlCharGround, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        useMap(c.chips);
        LoggingPlayer& p = make(40.0f, 32.0f);
        p.mDashSmokeCtrl.reset();
        p.requestDashSmoke();
        EXPECT_EQ(p.mDashSmokeCtrl.kind, c.kind);
        EXPECT_EQ(p.mDashSmokeCtrl.started, c.kind != 255);
    }
}

TEST_F(DashSmoke, AGroundTrailOpensWithABigClusterUnlessOneOpenedWithin32Frames) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    p.requestDashSmoke();
    p.mDashSmokeCtrl.update(p, true, 1.0f, p.mSplashWait);
    EXPECT_EQ(smokePuffs(), 7u + 5u) << "the opening cluster and the first big puff";
    EXPECT_EQ(p.mDashSmokeCtrl.delay, 31.0f);
    p.mDashSmokeCtrl.update(p, true, 1.0f, p.mSplashWait);
    p.requestDashSmoke();
    const size_t before = smokePuffs();
    p.mDashSmokeCtrl.update(p, true, 1.0f, p.mSplashWait);
    EXPECT_EQ(smokePuffs() - before, 5u) << "only the puff";
}

TEST_F(DashSmoke, ADashEndedAtOnceLeavesOnlyTheTail) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    p.requestDashSmoke();
    EXPECT_EQ(runOut(p, false), 5);
    EXPECT_EQ(p.mDashSmokeCtrl.count, 0) << "idle again";
    p.mDashSmokeCtrl.started = true;
    p.mDashSmokeCtrl.kind = 1;
    p.mSplashWait = 0.0f;
    EXPECT_EQ(runOut(p, false), 0);
    EXPECT_EQ(p.mSplashWait, 8.0f) << "the opening splash took the shared wait";
    p.requestDashSmoke();
    EXPECT_GE(runOut(p, true), 5) << "while dashing the whole trail";
}

} // namespace
