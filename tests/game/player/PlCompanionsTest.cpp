#include "engine/scene/QorSSceneContext.h"
#include "game/data/SaveManager.h"
#include "game/frame/sGameManager.h"
#include "game/player/AwakeningRate.h"
#include "game/player/cPlDelayingTime.h"
#include "game/player/cPlFallOutRevive.h"
#include "game/work/cActWork.h"
#include "tests/game/hit/TestChipMap.h"
#include "tests/game/work/WorkFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// A scene context whose task roots the slow motion writes, and the game
// manager with its time-delaying control.
struct DelayingTime : ::testing::Test {
    void SetUp() override {
        QorSSceneContext::create()->setContext(&context);
        game = sGameManager::create();
    }
    void TearDown() override {
        sGameManager::destroy();
        QorSSceneContext::destroy();
    }
    float rootRate(int32_t root) const { return context.getTaskRoot(root)->mSpeed; }
    // One stage frame: the stage steps the control, then the player its link.
    void frame() {
        game->mTimeDelayingCtrl.update(1.0f);
        delaying->update(1.0f);
    }

    QorSSceneContext::QorContext context;
    sGameManager* game = nullptr;
    cPlDelayingTime::SPtr delaying{new cPlDelayingTime};
};

TEST_F(DelayingTime, StartWithoutATargetLeavesEverythingIdle) {
    EXPECT_TRUE(delaying->start(nullptr));
    EXPECT_FALSE(delaying->isActive());
    EXPECT_EQ(delaying->mRemaining, 0.0f);
    EXPECT_FALSE(game->mTimeDelayingCtrl.isDelaying());
    EXPECT_EQ(rootRate(6), 1.0f);
    delaying->update(1.0f);
    EXPECT_EQ(delaying->mRemaining, 0.0f);
    EXPECT_EQ(game->mTimeDelayingCtrl.mHoldTime, 0.0f) << "an idle update leaves the control";
}

TEST_F(DelayingTime, AStartSlowsTheFourRootsAndLastsAsLongAsTheControlsHold) {
    QorObject::SPtr target(new QorObject);
    EXPECT_TRUE(delaying->start(target.get()));
    EXPECT_TRUE(delaying->isActive());
    EXPECT_EQ(delaying->getTarget(), target);
    EXPECT_EQ(delaying->mRemaining, 360.0f);
    for (int32_t root : {6, 9, 2, 7}) EXPECT_EQ(rootRate(root), 0.25f) << root;
    EXPECT_EQ(rootRate(4), 1.0f);

    for (int i = 0; i < 359; ++i) frame();
    EXPECT_TRUE(delaying->isActive());
    EXPECT_EQ(delaying->mRemaining, 1.0f);
    frame();
    EXPECT_FALSE(delaying->isActive()) << "the control's hold ran out";
    EXPECT_EQ(delaying->mRemaining, 0.0f);
}

TEST_F(DelayingTime, ADestroyedTargetEndsTheLinkAtOnceWhileTheControlRunsOn) {
    QorObject::SPtr target(new QorObject);
    delaying->start(target.get());
    frame();
    target.reset();
    EXPECT_FALSE(delaying->isActive());
    frame();
    EXPECT_EQ(delaying->mRemaining, 0.0f);
    EXPECT_TRUE(game->mTimeDelayingCtrl.isDelaying());
    EXPECT_EQ(rootRate(9), 0.25f);
}

TEST_F(DelayingTime, CancelEndsTheLinkAndResetsTheControlEvenWhenIdle) {
    QorObject::SPtr target(new QorObject);
    delaying->start(target.get());
    delaying->cancel();
    EXPECT_FALSE(delaying->isActive());
    EXPECT_EQ(delaying->mRemaining, 0.0f);
    EXPECT_EQ(rootRate(2), 1.0f);

    game->mTimeDelayingCtrl.start(100.0f, 0.5f);
    delaying->cancel();
    EXPECT_FALSE(game->mTimeDelayingCtrl.isDelaying());
    EXPECT_EQ(rootRate(7), 1.0f);
}

TEST_F(DelayingTime, WithoutAGameManagerTheLinkEndsOnTheNextUpdate) {
    sGameManager::destroy();
    QorObject::SPtr target(new QorObject);
    delaying->start(target.get());
    EXPECT_TRUE(delaying->isActive());
    EXPECT_EQ(rootRate(6), 1.0f);
    delaying->update(1.0f);
    EXPECT_FALSE(delaying->isActive());
    delaying->cancel();
    game = sGameManager::create();
}

// Ground whose top face is at y = 32; from x = 80 on its top cells carry
// attribute bit 21.
const std::vector<std::string> kGround = {
    "..........", //
    "..........", //
    "..........", //
    "#####sssss", //
    "##########", //
};

struct FallOutRevive : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        stage = std::make_unique<TestCollisionStage>(map.get());
        work = new cActWork();
        work->setMaxSpeed(0.0f, 0.0f, 0.0f);
        place(40.0f, 32.0f);
        cAdjWork::AdjustInitializeParams p;
        p.box = {0, 16, 16, 32};
        p.terrainOn = 1;
        work->adjustInitialize(p);
        revive.store(*work);
    }
    void TearDown() override {
        work.reset();
        stage.reset();
        WorkFixture::TearDown();
    }
    void place(float x, float y) {
        work->getTween().setChannel(QorTween::kPositionX, x);
        work->getTween().setChannel(QorTween::kPositionY, y);
    }
    // One frame of the work, then the revive point's update.
    void frame() {
        work->update();
        revive.update(*work);
    }

    QorTSharedPointer<TestChipMap> map{new TestChipMap(kGround, {"o"})};
    std::unique_ptr<TestCollisionStage> stage;
    cActWork::SPtr work;
    cPlFallOutRevive revive;
};

TEST_F(FallOutRevive, ThePointFollowsSafeFloorOnly) {
    EXPECT_EQ(revive.mPoint.x, 40.0f) << "stored at creation";
    work->setFlip(0, 1);
    place(60.0f, 32.0f);
    frame();
    EXPECT_EQ(revive.mPoint.x, 60.0f);
    EXPECT_EQ(revive.mPoint.y, 32.0f);
    EXPECT_EQ(revive.mFlip, 1) << "the work's own facing on safe floor";

    work->setFlip(0, 0);
    place(120.0f, 32.0f); // onto the marked floor
    frame();
    ASSERT_TRUE(work->hasContactKind0(1));
    EXPECT_EQ(revive.mPoint.x, 60.0f) << "the last safe point stays";
    EXPECT_EQ(revive.mFlip, 0) << "right of the point";

    place(20.0f, 200.0f); // in the air, left of the point
    frame();
    EXPECT_EQ(revive.mPoint.x, 60.0f);
    EXPECT_EQ(revive.mFlip, 1);
}

TEST_F(FallOutRevive, TheFlipStaysAtEqualXAndANaNCountsAsASide) {
    place(60.0f, 32.0f);
    frame();
    revive.mFlip = 1;
    place(60.0f, 200.0f);
    frame();
    EXPECT_EQ(revive.mFlip, 1) << "d = 0 keeps the flip";
    revive.mPoint.x = std::numeric_limits<float>::quiet_NaN();
    frame();
    EXPECT_EQ(revive.mFlip, 0) << "not a number: not 0, not negative";
    EXPECT_TRUE(std::isnan(revive.mPoint.x));
}

TEST_F(FallOutRevive, WithoutAnAdjusterThePointNeverMoves) {
    cActWork::SPtr plain(new cActWork());
    plain->getTween().setChannel(QorTween::kPositionX, 300.0f);
    cPlFallOutRevive point;
    point.store(*work);
    point.update(*plain);
    EXPECT_EQ(point.mPoint.x, 40.0f);
    EXPECT_EQ(point.mFlip, 0);
}

struct Awakening : ::testing::Test {
    void SetUp() override {
        save = Save::cManager::create();
        game = sGameManager::create();
    }
    void TearDown() override {
        sGameManager::destroy();
        Save::cManager::destroy();
    }
    void setSlotBit(bool on) { save->getCurrentGameData()[Save::kSlotSwitchOffset] = on ? 1 : 0; }

    Save::cManager* save = nullptr;
    sGameManager* game = nullptr;
};

TEST_F(Awakening, TheRateFollowsTheSlotBitAndTheSongInformation) {
    struct Case {
        bool slotBit, flag;
        uint32_t level;
        int32_t rate;
    };
    const Case cases[] = {
        {false, true, 0, 70}, {true, false, 2, 5}, {true, true, 0, 30},           {true, true, 1, 50},
        {true, true, 2, 70},  {true, true, 3, 70}, {true, true, 0xFFFFFFFFu, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slotBit << c.flag << " level " << int32_t(c.level));
        setSlotBit(c.slotBit);
        game->mSongOfVAVEInfo.mFlag = c.flag;
        game->mSongOfVAVEInfo.mCount = c.level;
        EXPECT_EQ(calcAwakeningRate(), c.rate);
    }
}

TEST_F(Awakening, ARollHoldsBelowTheRate) {
    setSlotBit(false);
    EXPECT_TRUE(rollAwakening(169));
    EXPECT_FALSE(rollAwakening(170));
    EXPECT_FALSE(rollAwakening(0xFFFFFFFFu)) << "taken unsigned: 95, not -1";
}

} // namespace
