// The player character's reactions: damage, hold, blow, death, awakening
// and hyper guard.

#include "tests/game/player/PlCharFixture.h"

#include "engine/core/QorRand.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/work/cWorkHitHold.h"
#include "game/work/effect/cEffWork02.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using P = cPlWork00;

std::vector<uint32_t> gPlReactScatters;
std::vector<std::string> gPlReactNavis;

// A stage whose cockpit only records the navigator messages asked of it.
class NaviStage : public cSceneActionStageBase {
public:
    NaviStage() { mCokCtrl = reinterpret_cast<cHudzQCokCtrl*>(this); }
    void stopCokNaviVoice() override { ++naviStops; }
    int naviStops = 0;
};

struct PlReact : PlayerCharacter {
    void SetUp() override {
        PlayerCharacter::SetUp();
        gPlReactScatters.clear();
        gPlReactNavis.clear();
        cEffWork02::sScatterObserver = [](const cEffWork02::ScatterParams& params) {
            for (uint32_t i = 0; i < params.kindCount; ++i) gPlReactScatters.push_back(params.kinds[i].count);
        };
        savedOps = cSceneActionStageBase::sCokCtrlOps;
        cSceneActionStageBase::sCokCtrlOps.playNavi = [](cHudzQCokCtrl&, const char* name) {
            gPlReactNavis.emplace_back(name);
        };
        navi = new NaviStage();
        navi->mCamera = camera.get();
        application->setCurrentScene(navi.get());
    }
    void TearDown() override {
        cEffWork02::sScatterObserver = nullptr;
        cSceneActionStageBase::sCokCtrlOps = savedOps;
        application->setCurrentScene(scene.get());
        PlayerCharacter::TearDown();
        navi.reset();
    }
    template <class Args> void start(const char* name, cActWork::CoFunc coroutine, Args* args) {
        player->changeAction(name, coroutine, args);
    }
    // Frames until the action is no longer the named one (at most limit).
    int runWhile(const char* name, int limit = 600) {
        int count = 0;
        while (isAction(name) && count < limit) {
            frame();
            ++count;
        }
        return count;
    }
    // A seed whose first draw does (or does not) pass the 70 % awakening.
    void seedRoll(bool awaken) {
        for (uint32_t w = 1;; ++w) {
            QorRand probe;
            probe.seed(123456789u, 362436069u, 521288629u, w);
            if ((probe.next() % 100 < 70) == awaken) {
                application->mRand.seed(123456789u, 362436069u, 521288629u, w);
                return;
            }
        }
    }

    cSceneActionStageBase::CokCtrlOps savedOps;
    QorTSharedPointer<NaviStage> navi;
};

// ---------------------------------------------------------------------------
// Damage

TEST_F(PlReact, ADamageHopsBackTwentyFourFramesAndLandsInStayEntryOne) {
    LoggingPlayer& p = make(100.0f, 32.0f);
    start("coActionDamage", P::toCoFunc(&P::coActionDamage), new P::QorCoArgscoActionDamage({-1}));
    frame();
    EXPECT_EQ(p.sounds, std::vector<uint64_t>{0x8000737B38A0ull});
    EXPECT_EQ(p.voices, std::vector<uint32_t>{484});
    EXPECT_EQ(p.mMotionNo, 49);
    EXPECT_EQ(x(), 98.0f);
    EXPECT_EQ(vy(), 3.75f - 0.3125f);
    std::vector<float> speeds = {vy()};
    int count = 1;
    while (isAction("coActionDamage") && count < 100) {
        frame();
        ++count;
        speeds.push_back(vy());
    }
    EXPECT_EQ(count, 25) << "24 frames, then the switch";
    EXPECT_EQ(p.actions.back(), "coActionStay");
    EXPECT_EQ(*std::min_element(speeds.begin(), speeds.end()), -3.75f);
    EXPECT_EQ(y(), 32.0f);
    frame();
    EXPECT_EQ(p.mMotionNo, 11) << "the landing entry";

    // Over a pit the damage ends in the fall.
    useMap({"......................", "......................", "......................"});
    LoggingPlayer& q = make(100.0f, 600.0f);
    start("coActionDamage", P::toCoFunc(&P::coActionDamage), new P::QorCoArgscoActionDamage({1}));
    runWhile("coActionDamage");
    EXPECT_EQ(q.actions.back(), "coActionJump") << "mode 3 falls on";
}

TEST_F(PlReact, OnVariantOneTheAccelerationsHalveButNotTheRise) {
    useLowGravity();
    make(100.0f, 32.0f);
    start("coActionDamage", P::toCoFunc(&P::coActionDamage), new P::QorCoArgscoActionDamage({1}));
    frame();
    EXPECT_EQ(vy(), 3.75f - 0.15625f);
    float lowest = 0.0f;
    for (frame(); isAction("coActionDamage"); frame()) lowest = std::min(lowest, vy());
    EXPECT_EQ(lowest, -1.875f);
}

// ---------------------------------------------------------------------------
// Hold

TEST_F(PlReact, AHoldThatCannotBeMashedShowsNoPromptAndDoesNotAlternate) {
    static int prompts = 0;
    prompts = 0;
    auto saved = cPlWork::sCreateTutorialBoard;
    cPlWork::sCreateTutorialBoard = [](int32_t, int32_t, uint8_t) {
        ++prompts;
        return QorTSharedPointer<cWork>();
    };
    struct Case {
        int32_t motion;
        int32_t escape;
        int32_t firstRow;
        bool alternates;
        int prompts;
    };
    for (const Case c : {Case{0, cWorkHitHoldParams::kNoEscape, 50, false, 0},
                         Case{1, cWorkHitHoldParams::kNoEscape, 54, false, 0}, Case{1, 3, 54, true, 1}}) {
        SCOPED_TRACE(c.escape);
        prompts = 0;
        gPlReactScatters.clear();
        LoggingPlayer& p = make(100.0f, 32.0f);
        cActWork::SPtr enemy(new cActWork());
        enemy->hitInitialize(cHitWork::HitInitializeParams(2, nullptr, 0, nullptr, 0, {10.0f}, nullptr, 0));
        cWorkHitHoldParams::SPtr hold(
            new cEmHitHoldParamsCommon(1, 0, enemy.get(), &p, c.motion, 0, c.escape));
        ASSERT_TRUE(enemy->addHold(1, &p, hold.get()));
        hold.reset();
        start("coActionDamageHold", P::toCoFunc(&P::coActionDamageHold),
              new P::QorCoArgscoActionDamageHold({1}));
        frame();
        EXPECT_EQ(p.mMotionNo, c.firstRow) << "front side, first frame";
        EXPECT_EQ(prompts, c.prompts);
        // The hit pass steps the holds before the frame's actions.
        auto mash = [&] {
            application->triggered = {P::kJump};
            enemy->mHold->update();
            p.mHold->update();
            QorSApplication::getInstance()->update();
            application->triggered.clear();
        };
        mash();
        EXPECT_EQ(p.mMotionNo, c.alternates ? c.firstRow + 1 : c.firstRow);
        mash();
        EXPECT_EQ(p.mMotionNo, c.firstRow);
        EXPECT_TRUE(isAction("coActionDamageHold"));
        if (c.alternates) {
            mash();
        } else {
            enemy->releaseHolds();
        }
        p.mHold->update();
        frame();
        const auto held = std::find(p.actions.begin(), p.actions.end(), "coActionDamageHold");
        ASSERT_LT(held + 1, p.actions.end());
        EXPECT_EQ(held[1], "coActionJump") << "free: mode 3";
        // Only a freeze breaks, whatever ended it.
        EXPECT_EQ(gPlReactScatters,
                  c.motion == 1 ? (std::vector<uint32_t>{2, 3, 3}) : std::vector<uint32_t>{});
        EXPECT_EQ(std::count(p.sounds.begin(), p.sounds.end(), 0x80006F4EBCC2ull), c.motion == 1 ? 1 : 0);
    }
    cPlWork::sCreateTutorialBoard = saved;
}

// ---------------------------------------------------------------------------
// Blows

TEST_F(PlReact, AFloatingBlowKeepsItsRiseThenFallsAndAWallEndsItAtOnce) {
    LoggingPlayer& p = make(100.0f, 32.0f);
    P::BlowRecord blow;
    blow.kind = 1;
    blow.speedX = -1.0f;
    blow.speedY = 2.0f;
    blow.time = 30.0f;
    blow.floatTime = 5.0f;
    start("coActionNoDamageBlow", P::toCoFunc(&P::coActionNoDamageBlow),
          new P::QorCoArgscoActionNoDamageBlow({blow}));
    std::vector<float> speeds;
    for (int i = 0; i < 7; ++i) {
        frame();
        speeds.push_back(vy());
    }
    // Falling again from the frame the float time runs out.
    EXPECT_EQ(speeds,
              (std::vector<float>{2.0f, 2.0f, 2.0f, 2.0f, 2.0f - 0.3125f, 2.0f - 0.625f, 2.0f - 0.9375f}));
    EXPECT_EQ(p.mMotionNo, 10) << "a plain throw shows the fall";
    EXPECT_TRUE(p.voices.empty());
    for (int i = 0; i < 40 && isAction("coActionNoDamageBlow"); ++i) frame();
    EXPECT_EQ(p.actions.back(), "coActionStay") << "landed while falling";

    useMap({"..........#...........", "..........#...........", "..........#...........",
            "..........#...........", "######################", "######################"});
    LoggingPlayer& q = make(140.0f, 100.0f);
    blow.kind = 0;
    blow.speedX = 6.0f;
    blow.speedY = 1.0f;
    blow.floatTime = 0.0f;
    blow.wallSe = 0x80001234ull;
    blow.wallShake = true;
    start("coActionDamageBlow", P::toCoFunc(&P::coActionDamageBlow),
          new P::QorCoArgscoActionDamageBlow({blow}));
    for (int i = 0; i < 20 && isAction("coActionDamageBlow"); ++i) frame();
    EXPECT_EQ(q.actions.back(), "coActionJump") << "mid-air into the wall";
    EXPECT_EQ(q.shakes, 1);
    EXPECT_EQ(q.voices, std::vector<uint32_t>{484});
    EXPECT_NE(std::find(q.sounds.begin(), q.sounds.end(), 0x80001234ull), q.sounds.end());
    EXPECT_GT(y(), 32.0f);
}

// ---------------------------------------------------------------------------
// Death

TEST_F(PlReact, WithoutAwakeningThePlayerIsDefeatedAFrameAfterTheExplosion) {
    setAbilities(0);
    LoggingPlayer& p = make(100.0f, 32.0f);
    seedRoll(true);
    start("coActionDie", P::toCoFunc(&P::coActionDie), new P::QorCoArgscoActionDie({1, false}));
    frame();
    EXPECT_EQ(p.voices, std::vector<uint32_t>{488});
    EXPECT_NE(std::find(p.sounds.begin(), p.sounds.end(), 0x800095F1ADDBull), p.sounds.end());
    EXPECT_EQ(p.getVitalTotal(), 0.0f);
    EXPECT_FALSE(p.mHitParams->mAttackEnabled);
    EXPECT_TRUE(p.mWorldStop);
    EXPECT_TRUE(game->mScoreControl.kudosCtrl.isDied());
    EXPECT_EQ(p.mMotionNo, 66);
    // 78 frames of explosion; the wait ends at the start of the 79th.
    frames(77);
    EXPECT_TRUE(p.mWorldStop);
    frame();
    EXPECT_FALSE(status().isDefeated());
    EXPECT_FALSE(p.mWorldStop);
    EXPECT_EQ(p.mVisible, 0);
    frame();
    EXPECT_TRUE(status().isDefeated()) << "ability 1 is off: no awakening";
    frames(30);
    EXPECT_TRUE(isAction("coActionDie"));

    // Stopped, everything comes back.
    start("coActionStay", P::toCoFunc(&P::coActionStay), new P::QorCoArgscoActionStay({0}));
    EXPECT_TRUE(p.mHitParams->mAttackEnabled);
    EXPECT_TRUE(p.mHitParams->mDefenseEnabled);
    p.getTween().setChannel(QorTween::kPositionY, 60.0f);
    frames(20);
    EXPECT_EQ(y(), 32.0f) << "the terrain holds it again";
}

TEST_F(PlReact, AFallOutCallsTheNavigatorThirtyFramesLaterOrWhenStopped) {
    LoggingPlayer& p = make(100.0f, 32.0f);
    start("coActionDie", P::toCoFunc(&P::coActionDie), new P::QorCoArgscoActionDie({0, true}));
    frames(30);
    EXPECT_TRUE(gPlReactNavis.empty());
    frame();
    EXPECT_EQ(gPlReactNavis, std::vector<std::string>{"ZaRuNavi_40"});
    EXPECT_EQ(p.voices, std::vector<uint32_t>{486});

    make(100.0f, 32.0f);
    gPlReactNavis.clear();
    start("coActionDie", P::toCoFunc(&P::coActionDie), new P::QorCoArgscoActionDie({0, true}));
    frames(3);
    start("coActionStay", P::toCoFunc(&P::coActionStay), new P::QorCoArgscoActionStay({0}));
    EXPECT_EQ(gPlReactNavis, std::vector<std::string>{"ZaRuNavi_40"});
}

TEST_F(PlReact, AFreshSlotAwakensOnTheRollAndRevivesAtTheSafePoint) {
    setAbilities(1u << 1);
    Save::cManager* save = Save::cManager::getInstance();
    LoggingPlayer& p = make(100.0f, 32.0f);
    p.mFallOutRevive.mPoint = {60.0f, 32.0f, 0.0f};
    p.mFallOutRevive.mFlip = 1;
    p.getTween().setChannel(QorTween::kPositionY, -300.0f);
    seedRoll(false);
    start("coActionDie", P::toCoFunc(&P::coActionDie), new P::QorCoArgscoActionDie({0, true}));
    runWhile("coActionDie");
    EXPECT_TRUE(status().isDefeated()) << "r mod 100 at 70 or more";
    EXPECT_FALSE(save->getCurrentSlotBit());

    // Fallen over the pit: the safe point stays where it was.
    status().clearDefeated();
    useMap({"......................", "......................", "......................",
            "......................", "##########............", "##########............"});
    LoggingPlayer& q = make(300.0f, 200.0f);
    q.mFallOutRevive.mPoint = {60.0f, 32.0f, 0.0f};
    q.mFallOutRevive.mFlip = 1;
    gPlReactNavis.clear();
    seedRoll(true);
    start("coActionDie", P::toCoFunc(&P::coActionDie), new P::QorCoArgscoActionDie({0, true}));
    const int count = runWhile("coActionDie");
    EXPECT_GT(count, 78 + 64 + 128 + 120 + 52);
    EXPECT_FALSE(status().isDefeated());
    EXPECT_EQ(q.actions[3], "coActionJump");
    EXPECT_TRUE(q.mAwakening);
    EXPECT_EQ(q.mInvincibleKind, 2);
    EXPECT_EQ(q.getVitalTotal(), 100.0f) << "full again";
    EXPECT_EQ(x(), 60.0f) << "at the safe point";
    EXPECT_EQ(q.mFlips[0], 0) << "the stored facing: it fell right of the point";
    EXPECT_EQ(q.mVisible, 1);
    EXPECT_TRUE(save->getCurrentSlotBit());
    EXPECT_TRUE(save->isSlotDirty(save->getCurrentSlot()));
    EXPECT_EQ(navi->naviStops, 1);
    EXPECT_EQ(gPlReactNavis, (std::vector<std::string>{"ZaRuNavi_40", "ZaRuNavi_42"}));

    // Awakened, it never awakens again.
    seedRoll(true);
    start("coActionDie", P::toCoFunc(&P::coActionDie), new P::QorCoArgscoActionDie({0, false}));
    runWhile("coActionDie", 200);
    EXPECT_TRUE(status().isDefeated());
}

// ---------------------------------------------------------------------------
// Hyper guard

TEST_F(PlReact, AHyperGuardLastsItsMotionAndThirtyTwoFramesUnlessInputLeavesIt) {
    LoggingPlayer& p = make(100.0f, 32.0f);
    start("coActionHyperGuard", P::toCoFunc(&P::coActionHyperGuard), new P::QorCoArgscoActionHyperGuard({1}));
    frame();
    EXPECT_EQ(p.mInvincibleKind, 1);
    EXPECT_EQ(p.sounds, std::vector<uint64_t>{0x8000E4CDDF40ull});
    EXPECT_EQ(p.mMotionNo, 58);
    const float length = p.mObjSeq.mSeq->getSequenceLength(motionHash(58, 0, 0));
    const int count = 1 + runWhile("coActionHyperGuard");
    EXPECT_NEAR(count, length + 32.0f, 2.0f);
    EXPECT_EQ(p.actions.back(), "coActionStay");

    struct Case {
        std::vector<int32_t> held;
        int32_t pressed;
        const char* action;
    };
    for (const Case& c : {Case{{}, P::kDash, "coActionDash"}, Case{{P::kRight}, -1, "coActionRun"},
                          Case{{}, P::kJump, "coActionJump"}}) {
        SCOPED_TRACE(c.action);
        application->held.clear();
        LoggingPlayer& q = make(100.0f, 32.0f);
        start("coActionHyperGuard", P::toCoFunc(&P::coActionHyperGuard),
              new P::QorCoArgscoActionHyperGuard({1}));
        application->held.insert(c.held.begin(), c.held.end());
        if (c.pressed >= 0)
            frame({c.pressed});
        else
            frame();
        EXPECT_EQ(q.actions.back(), c.action) << "left in its first frame";
    }
}

} // namespace
