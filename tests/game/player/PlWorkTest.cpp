#include "engine/runtime/QorTween.h"
#include "game/data/SaveManager.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/frame/sGameManager.h"
#include "game/hit/OzrcTaskVibration.h"
#include "game/player/cPlWork.h"
#include "game/work/cHitParams.h"
#include "game/work/cPlResetInfo.h"
#include "game/work/cPlStatusVorav.h"
#include "game/work/cWorkGroup.h"
#include "tests/game/hit/TestChipMap.h"
#include "tests/game/work/WorkFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// A player whose character answers come from fields.
class TestPlayer : public cPlWork {
public:
    explicit TestPlayer(int32_t b = 0) : cPlWork(0, b, 0, 0) {}
    uint8_t getSlipMode() override { return slipMode; }
    bool isActionDamage() override { return damage; }
    bool isActionHyperGuard() override { return hyperGuard; }
    bool isOverDrive() override { return overDrive; }

    uint8_t slipMode = 0;
    bool damage = false;
    bool hyperGuard = false;
    bool overDrive = false;
};

// Ground whose top face is at y = 32; `m` and `n` cells carry right and left.
std::vector<std::string> groundWith(const std::string& row) {
    return {"..........", row, row, "##########", "##########"};
}

void storeLE32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (8 * i));
}

struct PlWork : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        Save::cManager* save = Save::cManager::create();
        save->setCurrentSlot(0);
        setOptions(0x8);
    }
    void TearDown() override {
        stage.reset();
        map.reset();
        Save::cManager::destroy();
        WorkFixture::TearDown();
    }
    static void setOptions(uint32_t bits) {
        storeLE32(Save::cManager::getInstance()->getSystemData() + 576, bits);
    }
    static void setAbilities(uint32_t bits) {
        uint8_t* data = Save::cManager::getInstance()->getCurrentGameData();
        storeLE32(data + Save::kAbilityOffset, bits);
        storeLE32(data + Save::kAbility2Offset, bits);
    }
    void useMap(const std::vector<std::string>& chips) {
        stage.reset();
        map = new TestChipMap(chips, {"o"});
        stage = std::make_unique<TestCollisionStage>(map.get());
    }
    QorTSharedPointer<TestPlayer> makePlayer(float x, float y, int32_t b = 0, bool adjuster = false) {
        QorTSharedPointer<TestPlayer> player(new TestPlayer(b));
        player->getTween().setChannel(QorTween::kPositionX, x);
        player->getTween().setChannel(QorTween::kPositionY, y);
        if (adjuster) {
            cAdjWork::AdjustInitializeParams p;
            p.box = {0, 16, 32, 32};
            p.terrainOn = 1;
            player->adjustInitialize(p);
        }
        return player;
    }
    static void giveVital(cPlWork& player, float value, float max) {
        cHitWork::HitInitializeParams p(0, nullptr, 0, nullptr, 0, {max}, nullptr, 0);
        player.hitInitialize(p);
        player.setVital(value, max);
    }
    static void frames(cPlWork& player, int count) {
        for (int i = 0; i < count; ++i) player.update();
    }

    QorTSharedPointer<TestChipMap> map;
    std::unique_ptr<TestCollisionStage> stage;
};

TEST_F(PlWork, JoinsThePlayerGroupAndASecondCreationValueOfOneStartsInvincible) {
    auto plain = makePlayer(0, 0);
    EXPECT_EQ(plain->mInvincibleKind, 255);
    EXPECT_EQ(plain->mEventRunKind, -1);
    EXPECT_EQ(plain->mSkipInfo.flag, 1);
    EXPECT_EQ(getPlWorkGroup().getCount(), 1u);

    auto revived = makePlayer(0, 0, 1);
    EXPECT_EQ(revived->mInvincibleKind, 0);
    EXPECT_EQ(revived->mInvincibleTime, 90.0f);
    setAbilities(1u << 5);
    auto strong = makePlayer(0, 0, 1);
    EXPECT_EQ(strong->mInvincibleTime, 270.0f);
    EXPECT_EQ(getPlWorkGroup().getCount(), 3u);
}

TEST_F(PlWork, WorkFlagsLockInputByTheLastCallAndACatapultRequestWaitsForItsAction) {
    auto player = makePlayer(0, 0);
    player->setWorkFlag(3);
    EXPECT_TRUE(player->mWorkFlagSet);
    player->resetWorkFlag(7);
    EXPECT_FALSE(player->mWorkFlagSet);
    EXPECT_TRUE(player->checkWorkFlag(3));

    player->setWorkFlag(3);
    player->update();
    EXPECT_TRUE(player->mWorkFlagSetEdge);
    player->update();
    EXPECT_FALSE(player->mWorkFlagSetEdge);

    EXPECT_TRUE(player->requestCatapultInjection({1, 2, 3, 4}));
    EXPECT_FALSE(player->requestCatapultInjection({5, 6, 7, 8}));
    EXPECT_EQ(player->mCatapultCtrl.mLaunch[0], 1.0f);
    EXPECT_EQ(player->mCatapultCtrl.mLaunch[3], 4.0f);
}

TEST_F(PlWork, EventRunsSkipToTheirTargetFacingItAndEventFlagZeroSilencesThePlayer) {
    auto player = makePlayer(100, 20);
    struct Case {
        float target;
        uint8_t flipBefore, flipAfter;
    };
    for (const Case& c : {Case{150, 1, 0}, Case{50, 0, 1}, Case{100, 1, 1}}) {
        SCOPED_TRACE(c.target);
        player->warp({100, 20, 0}, c.flipBefore);
        float x = c.target;
        int32_t mode = 1;
        player->startEventRun(x, mode);
        EXPECT_FALSE(player->isEventWaitDone());
        player->skipEventAction();
        EXPECT_EQ(player->getPos().x, c.target);
        EXPECT_EQ(player->getPos().y, 20.0f);
        EXPECT_EQ(player->mFlips[0], c.flipAfter);
        EXPECT_TRUE(player->mWarped);
        player->mEventRunKind = -1;
    }
    player->update();
    EXPECT_FALSE(player->mWarped) << "cleared at the end of the frame";
    EXPECT_FALSE(player->isEventWaitDone()) << "not idle while the run's frames count down";
    player->update();
    EXPECT_EQ(player->mEventRunFrames, 0);
    EXPECT_TRUE(player->isEventWaitDone());

    player->applyEventPause(true, false);
    EXPECT_EQ(player->mVisible, 0);
    EXPECT_EQ(player->mSkip, 1);
    player->applyEventPause(false, false);
    EXPECT_EQ(player->mVisible, 1);
    EXPECT_EQ(player->mSkip, 0);

    player->mEventFlags = 1;
    cWork::PlayerHandle handle;
    player->playSound(handle, 0x8000000000000001ull, 1, 1, 0, 128, 0, false, false, 0, false);
    EXPECT_FALSE(handle);
}

TEST_F(PlWork, PushAllInAreaPullsByAtMostTheLimitAndMarksEveryPlayer) {
    useMap(groundWith(".........."));
    auto player = makePlayer(40, 32, 0, true);
    player->update();
    struct Case {
        float distance, moved;
    };
    for (const Case& c : {Case{10, 4}, Case{3, 3}, Case{-10, -4}}) {
        SCOPED_TRACE(c.distance);
        const float x = player->getPos().x;
        const float target[3] = {player->getCenterPos().x + c.distance, 0, 0};
        cPlWork::pushAllInArea(cPlWork::makePushAreaPull({4, 0, 0}, target));
        EXPECT_EQ(player->mPushFrames, 2);
        player->update();
        EXPECT_EQ(player->getPos().x, x + c.moved);
        EXPECT_EQ(player->mPushFrames, 1);
    }

    cPlWork::PushArea missed = cPlWork::makePushAreaVector({8, 0, 0});
    missed.area[0] = 400;
    missed.area[1] = 400;
    missed.area[2] = missed.area[3] = 10;
    const float x = player->getPos().x;
    frames(*player, 2);
    cPlWork::pushAllInArea(missed);
    EXPECT_EQ(player->mPushFrames, 2);
    player->update();
    EXPECT_EQ(player->getPos().x, x);
}

// The command dash, frame by frame: the buttons triggered and held, and the
// outputs expected after the frame.
struct DashFrame {
    std::set<int32_t> triggered, held;
    bool on, start;
};

void runDash(TestApplication& app, cPlWork& player, const std::vector<DashFrame>& script) {
    for (size_t i = 0; i < script.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i + 1);
        app.triggered = script[i].triggered;
        app.held = script[i].held;
        player.update();
        EXPECT_EQ(player.mCmdDashOn, script[i].on);
        EXPECT_EQ(player.mCmdDashStart, script[i].start);
        EXPECT_EQ(player.mCmdDashDir, script[i].on ? 2 : 255);
    }
}

TEST_F(PlWork, CommandDashNeedsTheSameSingleDirectionTwiceWithinTwelveFrames) {
    const DashFrame tap{{25}, {25}, false, false}, again{{25}, {25}, true, true}, idle{{}, {}, false, false};
    {
        SCOPED_TRACE("two directions at once are no tap");
        auto player = makePlayer(0, 0);
        runDash(*application, *player, {{{25, 24}, {25, 24}, false, false}, tap, again});
    }
    {
        SCOPED_TRACE("11 frames later");
        auto player = makePlayer(0, 0);
        std::vector<DashFrame> script{tap};
        script.insert(script.end(), 10, idle);
        script.push_back(again);
        runDash(*application, *player, script);
    }
    {
        SCOPED_TRACE("12 frames later is a new first tap");
        auto player = makePlayer(0, 0);
        std::vector<DashFrame> script{tap};
        script.insert(script.end(), 11, idle);
        script.push_back(tap);
        script.push_back(again);
        runDash(*application, *player, script);
    }
    {
        SCOPED_TRACE("released and held again inside the window");
        auto player = makePlayer(0, 0);
        runDash(*application, *player,
                {tap, idle, again, {{}, {25}, true, false}, idle, {{}, {25}, true, true}});
        EXPECT_TRUE(player->isDashHeld());
        EXPECT_TRUE(player->isDashPressed());
    }
    {
        SCOPED_TRACE("input lock");
        auto player = makePlayer(0, 0);
        runDash(*application, *player, {tap, again});
        player->setWorkFlag(9);
        runDash(*application, *player, {{{}, {25}, false, false}, {{25}, {25}, false, false}});
    }
    {
        SCOPED_TRACE("option off");
        setOptions(0);
        auto player = makePlayer(0, 0);
        runDash(*application, *player, {tap, {{25}, {25}, false, false}});
    }
}

TEST_F(PlWork, SlipOnFlatGroundWithoutInputDecaysToZeroInTheSixteenthFrame) {
    cPlWork::SlipCtrl slip;
    slip.mActive = true;
    slip.mSpeed = 3.0f;
    float moved = 0.0f;
    for (int frame = 1; frame <= 16; ++frame) {
        moved += slip.step(1.0f, 0.0f, 1, true, 0.0f);
        EXPECT_EQ(slip.mSpeed, frame < 16 ? 3.0f - 0.1875f * frame : 0.0f) << frame;
    }
    EXPECT_EQ(moved, 24.09375f);
    EXPECT_EQ(slip.step(1.0f, 0.0f, 1, true, 0.0f), 0.0f);

    // A zero step only records the mode; leaving the ground keeps the speed
    // going in the air; a mode other than 1 or 2 ends it.
    slip.mSpeed = 2.0f;
    EXPECT_EQ(slip.step(0.0f, 0.0f, 2, false, 0.0f), 0.0f);
    EXPECT_EQ(slip.mMode, 2);
    EXPECT_EQ(slip.mSpeed, 2.0f);
    EXPECT_GT(slip.step(1.0f, 0.0f, 2, false, 0.0f), 0.0f);
    EXPECT_EQ(slip.step(1.0f, 0.0f, 0, false, 0.0f), 0.0f);
    EXPECT_EQ(slip.mSpeed, 0.0f);
    EXPECT_FALSE(slip.mActive);

    // Entering slippery ground takes the frame's own move as the speed.
    slip.step(1.0f, 2.0f, 1, true, 0.0f);
    EXPECT_TRUE(slip.mActive);
    EXPECT_GT(slip.mSpeed, 0.0f);
}

TEST_F(PlWork, TheWorkSlipsOnSlipperyGroundUnlessInputIsLocked) {
    useMap({"..........", "..........", "..........", "iiiiiiiiii", "##########"});
    auto player = makePlayer(80, 32, 0, true);
    player->slipMode = 1;
    player->update();
    player->mSlipCtrl.mActive = true;
    player->mSlipCtrl.mSpeed = 3.0f;
    const float x = player->getPos().x;
    player->update();
    EXPECT_EQ(player->getPos().x, x + 2.90625f);
    EXPECT_EQ(player->mSlipCtrl.mMode, 1);

    player->setWorkFlag(2);
    player->update();
    EXPECT_EQ(player->mSlipCtrl.mMode, 0);
    EXPECT_EQ(player->mSlipCtrl.mSpeed, 0.0f);
}

TEST_F(PlWork, MovingFloorsCarryByTheMapSpeedUnlessStoppedOrCancelled) {
    struct Case {
        const char* row;
        uint8_t stop;
        float moved;
    };
    const Case cases[] = {
        {"...m......", 0, 2},                        // one probe
        {".m.m......", 0, 2},                        // both: once
        {".n.n......", 0, -2}, {".n.m......", 0, 0}, // one of each cancels
        {".m.m......", 1, 0},                        // stop byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        useMap(groundWith(c.row));
        map->mMovingFloorSpeed = 2.0f;
        map->mMovingFloorStop = c.stop;
        auto player = makePlayer(40, 32, 0, true);
        player->update();
        EXPECT_EQ(player->mOnMovingFloor, c.moved != 0.0f);
        const float x = player->getPos().x;
        player->update();
        EXPECT_EQ(player->getPos().x, x + c.moved);
    }
}

TEST_F(PlWork, RumbleFollowsTheHitFlagsWhileTheVitalLasts) {
    struct Case {
        uint32_t flags;
        float vital;
        bool rumbles;
    };
    for (const Case& c :
         {Case{0x20, 10, true}, Case{0x2, 10, true}, Case{0x4, 10, false}, Case{0x20, 0, false}}) {
        SCOPED_TRACE(c.flags);
        auto player = makePlayer(0, 0);
        giveVital(*player, c.vital, 10);
        player->update();
        const int32_t before = player->getVibration()->getContextCount();
        player->mHitParams->mHitState.mDefenseResult.mCommon.mFlags = c.flags;
        player->update();
        EXPECT_EQ(player->getVibration()->getContextCount() > before, c.rumbles);
    }
}

TEST_F(PlWork, InvincibilityIsFrozenDuringDamageAndClearsTheFlagTheFrameAfterItEnds) {
    auto player = makePlayer(0, 0);
    giveVital(*player, 10, 10);
    int32_t kind = 4;
    player->startDamageInvincible(kind);
    player->damage = true;
    frames(*player, 5);
    EXPECT_EQ(player->mInvincibleTime, 23.0f);
    EXPECT_TRUE(player->testExtraDefenseFlags2(1));
    player->damage = false;
    frames(*player, 23);
    EXPECT_EQ(player->mInvincibleTime, 0.0f);
    EXPECT_TRUE(player->testExtraDefenseFlags2(1)) << "still set in the frame the time reaches 0";
    EXPECT_EQ(player->mInvincibleKind, 4);
    player->update();
    EXPECT_FALSE(player->testExtraDefenseFlags2(1));
    EXPECT_EQ(player->mInvincibleKind, 255);
    EXPECT_EQ(player->getTween().getChannel(QorTween::kModColorA), 1.0f) << "kind 4 has no colour";

    // The damage hit flag starts kind 0 from the pre-processing.
    player->mHitParams->mHitState.mDefenseResult.mCommon.mFlags = 0x10;
    player->update();
    EXPECT_EQ(player->mInvincibleKind, 0);
}

TEST_F(PlWork, TheBlinkStaysBelowOpaqueUntilTheEnd) {
    auto player = makePlayer(0, 0, 1);
    float low = 1.0f, high = 0.0f;
    // The time reaches 0 in the 90th frame, which ends the blink.
    for (int i = 0; i < 89; ++i) {
        player->update();
        const float alpha = player->getTween().getChannel(QorTween::kModColorA);
        low = std::min(low, alpha);
        high = std::max(high, alpha);
    }
    EXPECT_NEAR(low, 0.0625f, 1e-3f);
    EXPECT_NEAR(high, 0.75f, 1e-3f);
    player->update();
    EXPECT_EQ(player->getTween().getChannel(QorTween::kModColorA), 1.0f);
}

TEST_F(PlWork, TheHyperGuardGlowsHoldsAndFadesOverTwentyFrames) {
    auto player = makePlayer(0, 0);
    auto add = [&] {
        const QorTween& t = player->getTween();
        return std::vector<float>{t.getChannel(QorTween::kAddColorR), t.getChannel(QorTween::kAddColorG),
                                  t.getChannel(QorTween::kAddColorB)};
    };
    player->hyperGuard = true;
    int32_t kind = 1;
    player->startDamageInvincible(kind);
    EXPECT_EQ(player->mInvincibleTime, 20.0f);
    player->update();
    EXPECT_EQ(add(), (std::vector<float>{1.0f, 0.75f, 0.5f}));
    frames(*player, 40);
    EXPECT_EQ(add(), (std::vector<float>{0.75f, 0.25f, 0.0f}));
    player->hyperGuard = false;
    player->update();
    EXPECT_NEAR(add()[0], 0.75f, 1e-6f);
    frames(*player, 19);
    EXPECT_GT(add()[0], 0.25f);
    player->update();
    EXPECT_EQ(add(), (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

TEST_F(PlWork, OverDriveRecoversTwoPercentInThe121stFrameThenEvery120) {
    setAbilities(1u << 15);
    auto player = makePlayer(0, 0);
    giveVital(*player, 50, 100);
    player->overDrive = true;
    frames(*player, 120);
    EXPECT_EQ(player->getVitalTotal(), 50.0f);
    player->update();
    EXPECT_EQ(player->getVitalTotal(), 52.0f);
    frames(*player, 119);
    EXPECT_EQ(player->getVitalTotal(), 52.0f);
    player->update();
    EXPECT_EQ(player->getVitalTotal(), 54.0f);
    player->overDrive = false;
    player->update();
    player->overDrive = true;
    frames(*player, 120);
    EXPECT_EQ(player->getVitalTotal(), 54.0f) << "leaving over drive restarts the wait";
}

} // namespace

namespace {

// Records the sounds a player plays at its position.
class SteppingPlayer : public TestPlayer {
public:
    int32_t getFootStepKind() override { return footStepKind; }
    void playSePos(PlayerHandle& out, uint64_t cue, float, int32_t, bool) override {
        out.reset();
        cues.push_back(cue);
    }
    int32_t footStepKind = 0;
    std::vector<uint64_t> cues;
};

TEST_F(PlWork, AStepFallsWhenTheRootKeyPassesThreeOrEight) {
    SteppingPlayer player;
    struct Case {
        int32_t last, key, kind;
        bool step;
    };
    const Case cases[] = {{-1, 3, 0, true},  {3, 7, 0, false}, {4, 8, 0, true},  {2, 9, 0, true},
                          {8, 11, 0, false}, {0, 5, 1, false}, {5, 5, 0, false}, {9, 2, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.last << " -> " << c.key << " kind " << c.kind);
        player.footStepKind = c.kind;
        player.mRootKeyNo = uint16_t(c.key);
        int32_t last = c.last;
        EXPECT_EQ(player.checkFootStepFrame(last), c.step);
    }
}

TEST_F(PlWork, SpecialStepCellsPlayTheFixedCueOnStepsButNoLanding) {
    const uint64_t kFixed = 0x80009308910Aull;
    useMap({"..........", "..........", "~~~~~~~~~~", "##########", "##########"});
    QorTSharedPointer<SteppingPlayer> player(new SteppingPlayer());
    player->getTween().setChannel(QorTween::kPositionX, 40);
    player->getTween().setChannel(QorTween::kPositionY, 32);
    cAdjWork::AdjustInitializeParams p;
    p.box = {0, 16, 32, 32};
    p.terrainOn = 1;
    player->adjustInitialize(p);
    for (int key = 0; key < 12; ++key) {
        player->mRootKeyNo = uint16_t(key);
        player->update();
    }
    EXPECT_EQ(player->cues, (std::vector<uint64_t>{kFixed, kFixed}))
        << "keys 3 and 8, no landing at creation";

    // A wrapped cycle starts afresh; a jump from 2 to 9 steps once.
    player->cues.clear();
    for (int key : {0, 2, 9, 10}) {
        player->mRootKeyNo = uint16_t(key);
        player->update();
    }
    EXPECT_EQ(player->cues.size(), 1u);

    // The dash motion steps no walk points.
    player->cues.clear();
    player->footStepKind = 1;
    for (int key = 0; key < 12; ++key) {
        player->mRootKeyNo = uint16_t(key);
        player->update();
    }
    EXPECT_TRUE(player->cues.empty());

    // In water off those cells: no sound.
    useMap(groundWith(".........."));
    player->footStepKind = 0;
    player->getAdjuster()->setInWater(1);
    for (int key = 0; key < 12; ++key) {
        player->mRootKeyNo = uint16_t(key);
        player->update();
    }
    EXPECT_TRUE(player->cues.empty());
}

} // namespace

namespace {

TEST_F(PlWork, ASnapshotBringsBackTheStatusKudosAndScoreAndCutsTheVitalToTheMaximum) {
    sGameManager* game = sGameManager::create();
    game->mPlStatusControl.createStatus(0, 100.0f, 80.0f);
    auto* status = dynamic_cast<cPlStatusVorav*>(game->mPlStatusControl.getStatus());
    ASSERT_NE(status, nullptr);
    status->mExWeaponEnergy.mParams[3].set(60.0f, 200.0f);
    status->mSkillEnergy.mParams.set(1000.0f, 5400.0f);
    game->mScoreControl.score = 5000.0f;
    game->mScoreControl.kudosCtrl.kudos = 300.0f;

    auto player = makePlayer(10, 20);
    giveVital(*player, 80, 100);
    cPlWork::ResetPoint point;
    point.info = new cPlResetInfo();
    cPlWork::storeStatusSnapshot(point.info.get());
    EXPECT_EQ(point.info->mVital, 80.0f);
    EXPECT_EQ(point.info->mExWeaponEnergy[3], 60.0f);
    EXPECT_EQ(point.info->mKudos, 300);

    status->setVital(10.0f);
    status->mExWeaponEnergy.mParams[3].set(0.0f, 200.0f);
    status->mSkillEnergy.mParams.set(0.0f, 5400.0f);
    game->mScoreControl.score = 0.0f;
    game->mScoreControl.kudosCtrl.kudos = 0.0f;
    point.info->mVital = 150.0f; // above the player's maximum
    point.pos[0] = 64.0f;
    point.flip = 1;
    cPlWork::restoreStatusSnapshot(point);
    EXPECT_EQ(status->mExWeaponEnergy.mParams[3].getValue(), 60.0f);
    EXPECT_EQ(status->mSkillEnergy.mParams.getValue(), 1000.0f);
    EXPECT_EQ(game->mScoreControl.score, 5000.0f);
    EXPECT_EQ(game->mScoreControl.kudosCtrl.kudos, 300.0f);
    EXPECT_EQ(game->mScoreControl.kudosCtrl.rate, cKudosCtrl::calcRate(300.0f));
    EXPECT_EQ(player->getVitalTotal(), 100.0f) << "cut to the maximum";
    EXPECT_EQ(player->getPos().x, 64.0f);
    EXPECT_EQ(player->mFlips[0], 1);
    player.reset();
    sGameManager::destroy();
}

} // namespace

namespace {

// Records its sound cues and starts the presentation coroutines on demand.
class PresentingPlayer : public TestPlayer {
public:
    void playSe(PlayerHandle& out, uint64_t cue, float, int32_t, bool) override {
        out.reset();
        cues.push_back(cue);
    }
    std::vector<uint64_t> cues;
};

TEST_F(PlWork, WithoutACutInPieceTheCutInReturnsAtOnce) {
    QorTSharedPointer<PresentingPlayer> player(new PresentingPlayer());
    const int32_t before = player->getContextCount();
    player->startCoroutine(&cPlWork::coCutIn, new cPlWork::QorCoArgscoCutIn({7}), 128);
    player->update();
    player->update();
    EXPECT_EQ(player->getContextCount(), before);
}

TEST_F(PlWork, TheSkillStartPlaysItsSoundAtOnceAndRumblesSixThenEightFramesLater) {
    QorTSharedPointer<PresentingPlayer> player(new PresentingPlayer());
    OzrcTaskVibration* vibration = player->getVibration();
    const int32_t idle = vibration->getContextCount();
    player->startCoroutine(&cPlWork::coSkillStartEffect, new cPlWork::QorCoArgscoSkillStartEffect(), 128);
    player->update();
    EXPECT_EQ(player->cues, (std::vector<uint64_t>{0x80001B191354ull}));
    std::vector<int> rumbleFrames;
    int32_t last = idle;
    for (int frame = 2; frame <= 30; ++frame) {
        player->update();
        const int32_t now = vibration->getContextCount();
        if (now > last) rumbleFrames.push_back(frame);
        last = now;
    }
    EXPECT_EQ(rumbleFrames, (std::vector<int>{7, 15}));
    EXPECT_EQ(player->cues.size(), 1u);
}

} // namespace

namespace {

struct BoardCall {
    int32_t entry, layer;
    uint8_t mode;
};
std::vector<BoardCall> gBoardCalls;
QorTSharedPointer<cWork> gBoard;

QorTSharedPointer<cWork> makeBoard(int32_t entry, int32_t layer, uint8_t mode) {
    gBoardCalls.push_back({entry, layer, mode});
    gBoard = new cWork();
    return gBoard;
}

TEST_F(PlWork, TheHoldPromptShowsWhileHeldAndClosesWhenStoppedOrFreed) {
    cPlWork::sCreateTutorialBoard = makeBoard;
    gBoardCalls.clear();
    auto player = makePlayer(0, 0);
    giveVital(*player, 10, 10);
    cWorkHitHoldParams::SPtr hold(new cWorkHitHoldParams());
    player->mHold->mHeldBy[0].push_back(QorTWeakPointer<cWorkHitHoldParams>(hold.get()));

    player->startCoroutine(&cPlWork::coSubActionDamageHoldLeverGachaDispUI,
                           new cPlWork::QorCoArgscoSubActionDamageHoldLeverGachaDispUI(), 128);
    frames(*player, 3);
    ASSERT_EQ(gBoardCalls.size(), 1u);
    EXPECT_EQ(gBoardCalls[0].entry, 10);
    EXPECT_EQ(gBoardCalls[0].layer, 3);
    EXPECT_EQ(gBoardCalls[0].mode, 1);
    EXPECT_EQ(gBoard->mEnd, 0);
    player->stopCoroutines(128);
    EXPECT_NE(gBoard->mEnd, 0) << "closed by the action change";

    player->startCoroutine(&cPlWork::coSubActionDamageHoldLeverGachaDispUI,
                           new cPlWork::QorCoArgscoSubActionDamageHoldLeverGachaDispUI(), 128);
    player->update();
    EXPECT_EQ(gBoard->mEnd, 0);
    hold.reset();
    player->mHold->clearHeldBy();
    player->update();
    EXPECT_NE(gBoard->mEnd, 0) << "closed once free";
    gBoard.reset();
    cPlWork::sCreateTutorialBoard = nullptr;
}

} // namespace

namespace {

// An action stage that records what the player asks of it.
class RecordingStage : public cSceneActionStageBase {
public:
    void snapCameraToPlayer(QorWorkBase* work) override { calls.push_back(work ? "snap" : "snap none"); }
    void startBlinkDarken() override { calls.push_back("darken"); }
    void stopBlinkDarken() override { calls.push_back("lighten"); }
    void replayCokAccel() override { calls.push_back("accel"); }
    std::vector<std::string> calls;
};

TEST_F(PlWork, SceneOperationsReachOnlyAnActionStage) {
    auto player = makePlayer(0, 0);
    auto all = [&] {
        player->snapCamera();
        player->startScreenDarken();
        player->endScreenDarken();
        player->resetAccelerationHud();
    };
    all(); // a plain scene: nothing happens
    QorTSharedPointer<RecordingStage> stage(new RecordingStage());
    application->setCurrentScene(stage.get());
    all();
    EXPECT_EQ(stage->calls, (std::vector<std::string>{"snap", "darken", "lighten", "accel"}));
    application->setCurrentScene(scene.get());
}

} // namespace

namespace {

TEST_F(PlWork, OverDriveWithAbilityFourteenCutsTheDamageRateAndFlag32BlocksFallingOut) {
    auto player = makePlayer(0, -1000);
    giveVital(*player, 10, 10);
    float rate = 0.0f;
    player->overDrive = true;
    EXPECT_EQ(player->getDefenseRate(rate), 1.0f);
    setAbilities(1u << 14);
    EXPECT_EQ(player->getDefenseRate(rate), 0.6666667f);
    player->overDrive = false;
    EXPECT_EQ(player->getDefenseRate(rate), 1.0f);

    cPlWork::addAllDefenseFlag32();
    EXPECT_TRUE(player->testExtraDefenseFlags2(32));
    EXPECT_FALSE(player->isFallenOut());
}

} // namespace
