// The player character's per-frame control and its answers to the hit system.

#include "tests/game/player/PlCharFixture.h"

#include "game/frame/cSceneActionStageBase.h"
#include "game/player/bit/PlBitCmnd.h"
#include "game/player/bit/cPshWorkBit.h"
#include "game/player/shot/cPshWorkLockOnMarker.h"
#include "game/player/shot/cPshWorkPl00BWheel.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/cWorkHitLockOn.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using P = cPlWork00;

// A reaction that keeps what the test sets, whatever the pass brings.
class FixedReaction : public cPlHitReaction {
public:
    void react(cHitResult::Sides&) override {}
};

class AccelStage : public cSceneActionStageBase {
public:
    void startCokAccel(float angle, int32_t direction) override {
        starts.push_back(angle);
        lastDirection = direction;
    }
    void tiltCokAccel(float angle) override { tilts.push_back(angle); }
    void replayCokAccel() override { ++resets; }
    std::vector<float> starts, tilts;
    int32_t lastDirection = -1;
    int resets = 0;
};

struct PlFrame : PlayerCharacter {
    // A live enemy with a vital and the usual hit parts.
    cActWork::SPtr makeEnemy(float x = 80.0f) {
        cActWork::SPtr enemy(new cActWork());
        enemy->getTween().setChannel(QorTween::kPositionX, x);
        enemy->getTween().setChannel(QorTween::kPositionY, 32.0f);
        enemy->hitInitialize(cHitWork::HitInitializeParams(2, nullptr, 0, nullptr, 0, {10.0f}, nullptr, 0));
        return enemy;
    }
    // One of the player's attacks on the defender.
    cHitResult::Params entry(cHitWork& defender, int32_t kind, uint32_t attackFlags = 0,
                             uint32_t defenseFlags = 0) {
        return cHitResult::Params(
            cHitJudgeBlock(cHitAttackJudgeParams(player->mHitParams.get(), &rect, {0, 24, 16, 16}, 0, 2,
                                                 Hit::AttackBaseParams(0, kind, attackFlags, 0, 0), 1.0f,
                                                 cHitPow()),
                           cHitDefenseJudgeParams(defender.mHitParams.get(), &rect, {20, 24, 16, 16}, 0, 2,
                                                  Hit::DefenseBaseParams(3, defenseFlags, 0), 1.0f, 0)),
            1.0f);
    }
    FixedReaction& fixReaction(LoggingPlayer& p) {
        auto* reaction = new FixedReaction();
        p.mReaction = reaction;
        return *reaction;
    }
    const HitRect* attackRect() {
        const auto& rects = player->mHitParams->mRectSet.mAttack.getRects();
        return rects.empty() ? nullptr : &rects[0];
    }
    const HitRect& defenseRect() { return player->mHitParams->mRectSet.mDefense.getRects()[0]; }

    HitRect rect{0, 0, 16, 16, 0};
};

// ---------------------------------------------------------------------------
// The frame step

TEST_F(PlFrame, ADeadTargetsLockOnGoesTheNextFrameAndItsMarkerThatFrame) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    cActWork::SPtr enemy = makeEnemy();
    auto damage = entry(*enemy, 1);
    p.onAttackResultDamage(damage);
    ASSERT_TRUE(p.mLockOnParams);
    EXPECT_EQ(p.mLockOnParams->mLockOnDuration, 240.0f);
    EXPECT_TRUE(p.mLockOnStarted);
    frame();
    EXPECT_FALSE(p.mLockOnStarted);
    EXPECT_EQ(p.mLockOnParams->mLockOnRemaining, 239.0f);

    // Defeated: the lock-on goes with the next frame step.
    frame();
    enemy->setVital(0.0f, 10.0f);
    EXPECT_TRUE(p.mLockOnParams);
    frame();
    EXPECT_FALSE(p.mLockOnParams);

    setAbilities(1u << 7);
    cActWork::SPtr second = makeEnemy();
    auto again = entry(*second, 7);
    p.onAttackResultDamage(again);
    ASSERT_TRUE(p.mLockOnParams);
    EXPECT_EQ(p.mLockOnParams->mLockOnDuration, 480.0f) << "ability 7 doubles it";
    second->setDefenseEnable(false);
    frame();
    EXPECT_FALSE(p.mLockOnParams) << "a target no longer hit-alive";
}

TEST_F(PlFrame, ATimedLockOnRunsOutAndAReleaseRequestDropsItAtOnce) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    cActWork::SPtr enemy = makeEnemy();
    p.mLockOnParams = new P::LockOnParams(enemy.get(), 3.0f);
    p.mLockOnParams->mLockOnRemaining = 2.0f;
    frame();
    EXPECT_EQ(p.mLockOnParams->mLockOnRemaining, 1.0f);
    frame();
    EXPECT_FALSE(p.mLockOnParams) << "not above one frame's time: cut";

    p.mLockOnParams = new P::LockOnParams(enemy.get(), 0.0f);
    frames(3);
    ASSERT_TRUE(p.mLockOnParams) << "untimed";
    status().requestLockOnRelease();
    frame();
    EXPECT_FALSE(p.mLockOnParams);
    EXPECT_FALSE(status().isLockOnReleaseRequested());
}

TEST_F(PlFrame, ForcedActionsTheSkillFirstThenTheCatapultThenTheFallOut) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    status().requestSPSkill();
    const float launch[4] = {1, 2, 3, 4};
    ASSERT_TRUE(p.requestCatapultInjection(launch));
    frame();
    EXPECT_EQ(p.actions.back(), "coActionSPXStrome");
    EXPECT_FALSE(status().mSPSkillRequest);
    frame();
    EXPECT_TRUE(p.mCatapultCtrl.mPending) << "waits while the skill runs";
    p.resetToStay();
    frame();
    EXPECT_NE(std::find(p.actions.begin(), p.actions.end(), "coActionCatapultInjection"), p.actions.end());
    EXPECT_FALSE(p.mCatapultCtrl.mPending);

    useMap({"......................", "......................"});
    LoggingPlayer& q = make(40.0f, -400.0f);
    q.setExtraDefenseFlags2(32, true);
    frame();
    EXPECT_FALSE(isAction("coActionDie")) << "defence mark 32 keeps it in";
    q.setExtraDefenseFlags2(32, false);
    frame();
    EXPECT_TRUE(isAction("coActionDie"));
    EXPECT_EQ(q.voices.back(), 486u) << "the fall-out voice";
}

TEST_F(PlFrame, EventSettingsLastOnlyWhileAnEventHoldsThePlayer) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    p.setDemoZaruMode(2);
    p.setHoverEnable(true);
    p.setOverDriveDisable(true);
    p.setWorkFlag(3);
    frame();
    EXPECT_TRUE(p.mDemoZaruMode);
    EXPECT_TRUE(p.mHoverEnable);
    p.resetWorkFlag(3);
    frame();
    EXPECT_FALSE(p.mDemoZaruMode);
    EXPECT_FALSE(p.mHoverEnable);
    EXPECT_EQ(game->mScoreControl.overDriveDisabled, 0);
}

// ---------------------------------------------------------------------------
// coPostMain

TEST_F(PlFrame, HeldShootFiresEveryEightAfterSixteenAndAQuickSecondPressWaits) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    p.changeAction("coLogNext", &LoggingPlayer::coLogNext, new LoggingPlayer::QorCoArgscoLogNext());
    p.mBWheelShot = new cPshWorkPl00BWheel();
    auto fires = [&](int count, std::initializer_list<int> pressAt) {
        std::vector<int> fired;
        for (int f = 1; f <= count; ++f) {
            p.mBWheelShot->mFireRequest = false;
            if (std::find(pressAt.begin(), pressAt.end(), f) != pressAt.end())
                frame({P::kShoot});
            else
                frame();
            if (p.mBWheelShot->mFireRequest) fired.push_back(f);
        }
        return fired;
    };
    application->held = {P::kShoot};
    EXPECT_EQ(fires(33, {1}), (std::vector<int>{1, 17, 25, 33}));

    release(P::kShoot);
    frames(20);
    application->held = {P::kShoot};
    EXPECT_EQ(fires(20, {1, 3}), (std::vector<int>{1, 19})) << "the press in frame 3 waits 16";

    // A press with no wheel out fires in the first frame one exists.
    release(P::kShoot);
    frames(20);
    p.mBWheelShot.reset();
    frame({P::kShoot});
    release(P::kShoot);
    frame();
    p.mBWheelShot = new cPshWorkPl00BWheel();
    frame();
    EXPECT_TRUE(p.mBWheelShot->mFireRequest);
}

TEST_F(PlFrame, RectanglesFollowTheAction) {
    struct Case {
        const char* action;
        uint8_t dir;
        bool nexus;
        HitRect attack;
        int32_t defenceY;
    };
    const Case cases[] = {
        {"coActionDash", 255, false, {8, 16, 32, 32, 0}, 16},
        {"coActionDash", 255, true, {8, 16, 32, 32, 2}, 16},
        {"coActionBlitzDash", 0, false, {8, 24, 32, 48, 1}, 16},
        {"coActionBlitzDash", 1, true, {8, 24, 32, 48, 3}, 16},
        {"coActionBlitzDash", 2, false, {8, 8, 32, 48, 1}, 16},
        {"coActionBlitzDash", 2, true, {8, 8, 32, 48, 3}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.dir) + (c.nexus ? " nexus" : ""));
        const bool dash = std::string(c.action) == "coActionDash";
        // The blitz dashes fly clear of the floor.
        LoggingPlayer& p = make(40.0f, dash ? 32.0f : 400.0f);
        if (dash) {
            p.mBit = new cPshWorkBit();
            p.mBit->changeCmd(PlBit::Cmnd::CreateInfo(4, 0, {}));
            p.mNexusTgt.mTgtInfo[0].mFlags = c.nexus ? 1 : 0;
            // DASH held keeps the dash going past its first step.
            application->held = {P::kDash};
            p.changeAction(c.action, &cPlWork00::coActionDash, new P::QorCoArgscoActionDash());
        } else {
            if (c.nexus) p.mNexusTgt.mMode |= cPlANexusTgt::kModeDashHold;
            application->held = {P::kDash};
            p.changeAction(c.action, &cPlWork00::coActionBlitzDash, new P::QorCoArgscoActionBlitzDash({c.dir}));
        }
        frame();
        const HitRect* a = attackRect();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->centerX, c.attack.centerX);
        EXPECT_EQ(a->centerY, c.attack.centerY);
        EXPECT_EQ(a->height, c.attack.height);
        EXPECT_EQ(a->tag, c.attack.tag);
        EXPECT_EQ(defenseRect().centerY, c.defenceY);
        EXPECT_EQ(defenseRect().height, 32);
        p.mBlitzDashState.dir = 255;
        application->held.clear();
        frames(2);
        for (int i = 0; i < 40 && isAction("coActionBlitzDash"); ++i) frame();
        EXPECT_EQ(attackRect(), nullptr) << "handed back: no attack";
        EXPECT_EQ(defenseRect().height, 48);
    }
}

TEST_F(PlFrame, TheBlitzFormReturnsSixFramesAfterABlitzEndsOnEmptyEnergyAndKeepsTheMotionFrame) {
    LoggingPlayer& p = make(40.0f, 600.0f);
    status().getBlitzEnergy().set(0.0f, 180.0f);
    p.changeAction("coActionBlitzDash", &cPlWork00::coActionBlitzDash, new P::QorCoArgscoActionBlitzDash());
    frame();
    EXPECT_EQ(p.mMotionForm, 1);
    // The blitz dash ends into the fall.
    p.changeAction("coActionJump", &cPlWork00::coActionJump, new P::QorCoArgscoActionJump({.mode = 3}));
    frame();
    ASSERT_TRUE(isAction("coActionJump"));
    EXPECT_EQ(p.mMotionForm, 1);
    int count = 0;
    while (p.mMotionForm == 1 && count < 20) {
        frame();
        ++count;
    }
    EXPECT_EQ(count, 6);

    // With energy left and no hover or jump-out, the form stays.
    status().getBlitzEnergy().set(100.0f, 180.0f);
    p.changeAction("coActionBlitzDash", &cPlWork00::coActionBlitzDash, new P::QorCoArgscoActionBlitzDash());
    frame();
    QorObjSeq::QorPlayer* before = p.mObjSeq.mSeq->getPlayer();
    ASSERT_NE(before, nullptr);
    p.changeAction("coActionJump", &cPlWork00::coActionJump, new P::QorCoArgscoActionJump({.mode = 3}));
    frames(10);
    EXPECT_EQ(p.mMotionForm, 1);
    const float reached = p.mObjSeq.mSeq->getPlayer()->mTime;
    p.mBlitzDashJumped = true;
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_EQ(p.mMotionForm, 1);
    frame();
    EXPECT_EQ(p.mMotionForm, 0);
    EXPECT_EQ(p.mObjSeq.mSeq->getSequenceId(), motionHash(p.mMotionNo, 0, 0));
    EXPECT_GT(p.mObjSeq.mSeq->getPlayer()->mTime, reached) << "the motion went on from its frame";
}

TEST_F(PlFrame, TheCockpitTiltReachesTenDegreesInSixFrames) {
    QorTSharedPointer<AccelStage> stageScene(new AccelStage());
    stageScene->mCamera = camera.get();
    application->setCurrentScene(stageScene.get());
    LoggingPlayer& p = make(40.0f, 32.0f);
    p.changeAction("coLogNext", &LoggingPlayer::coLogNext, new LoggingPlayer::QorCoArgscoLogNext());
    p.mBlitzDashState.start(0, false);
    p.mBlitzDashState.tilt = 0.17453294f;
    frame();
    ASSERT_EQ(stageScene->starts.size(), 1u);
    EXPECT_EQ(stageScene->starts[0], 0.0f);
    for (int i = 0; i < 6; ++i) frame();
    ASSERT_EQ(stageScene->tilts.size(), 6u);
    EXPECT_NEAR(stageScene->tilts.back(), 0.0654499f, 1e-6f);
    EXPECT_LT(stageScene->tilts[4], stageScene->tilts[5]);

    p.setFlip(0, 1);
    frame();
    EXPECT_EQ(stageScene->resets, 1) << "turned: the effect fades";
    p.mBlitzDashState.end();
    frames(10);
    EXPECT_EQ(stageScene->starts.size(), 1u);
    application->setCurrentScene(scene.get());
}

TEST_F(PlFrame, TheStatusHearsTheDamageAndTheSkill) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    frame();
    EXPECT_TRUE(status().mSPSkillAvailable);
    p.changeAction("coActionDamage", &cPlWork00::coActionDamage, new P::QorCoArgscoActionDamage({1}));
    frame();
    EXPECT_FALSE(status().mSPSkillAvailable) << "false while damaged";
    EXPECT_EQ(status().getBlitzEnergy().mMode, 0);
    bool on = true;
    p.setAwakening(on);
    frame();
    EXPECT_EQ(status().getBlitzEnergy().mMode, 2);
    EXPECT_TRUE(game->mScoreControl.kudosCtrl.isAwakening());
}

// ---------------------------------------------------------------------------
// Hit answers

TEST_F(PlFrame, ReactionKindsStartTheirActions) {
    struct Case {
        int32_t kind;
        bool blow;
        const char* action;
    };
    const Case cases[] = {
        {0, false, "coActionDie"},    {1, false, "coActionDamageHold"},
        {2, false, "coActionDamage"}, {2, true, "coActionDamageBlow"},
        {3, false, "coActionDamage"}, {4, false, "coActionHyperGuard"},
        {5, false, nullptr},          {5, true, "coActionNoDamageBlow"},
        {9, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        LoggingPlayer& p = make(40.0f, 32.0f);
        FixedReaction& reaction = fixReaction(p);
        reaction.mKind = c.kind;
        reaction.mDirection = -1;
        if (c.blow) reaction.mBlow.mKind = 0;
        cHitResult::Sides none;
        p.onHitResult(none);
        if (c.action)
            EXPECT_EQ(p.actions.back(), c.action);
        else
            EXPECT_EQ(p.actions.size(), 1u);
    }
}

TEST_F(PlFrame, OwnHitsLockOnMarkAndReplace) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    cActWork::SPtr first = makeEnemy(), second = makeEnemy(100.0f), plain = makeEnemy(120.0f);
    plain->mLockOn.reset();

    auto hitPlain = entry(*plain, 1);
    p.onAttackResultDamage(hitPlain);
    EXPECT_FALSE(p.mLockOnParams) << "no lock-on part";
    EXPECT_TRUE(game->mScoreControl.kudosCtrl.isAttackHit());
    EXPECT_TRUE(p.mHitDamageKind17);
    EXPECT_TRUE(p.mHitAliveKind17);

    auto hitFirst = entry(*first, 1);
    p.onAttackResultDamage(hitFirst);
    ASSERT_TRUE(p.mLockOnParams);
    auto hitSecond = entry(*second, 7);
    p.onAttackResultDamage(hitSecond);
    EXPECT_EQ(p.mLockOnParams->getTargetWork(), second.get()) << "the newer replaces the older";

    p.mLockOnParams.reset();
    game->mScoreControl.kudosCtrl.clearAttackHit();
    auto dash = entry(*first, 0, 0, 0x40);
    p.onAttackResultDamage(dash);
    EXPECT_FALSE(p.mLockOnParams) << "dash hits lock on only with ability 6";
    EXPECT_FALSE(game->mScoreControl.kudosCtrl.isAttackHit());
    EXPECT_TRUE(p.mHitDamageKind06);
    EXPECT_FALSE(p.mHitAliveKind06) << "defence flag 0x40";
    setAbilities(1u << 6);
    p.onAttackResultDamage(dash);
    EXPECT_TRUE(p.mLockOnParams);

    auto guard = entry(*first, 7, 0, 0x20);
    p.onAttackResultGuard(guard);
    EXPECT_TRUE(p.mHitGuardKind17);
    frame();
    EXPECT_FALSE(p.mHitGuardKind17) << "one frame";
    EXPECT_FALSE(p.mHitDamageKind06);
}

TEST_F(PlFrame, JudgeAnswersInputLockLandingFrameAndAngles) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    cActWork::SPtr enemy = makeEnemy();
    auto plainHit = entry(*enemy, 5);
    auto lockHit = entry(*enemy, 5, 0x10000);
    EXPECT_TRUE(p.judgeDefense(plainHit.mBlock));
    p.setWorkFlag(cWork::kFlagInputLock);
    EXPECT_FALSE(p.judgeDefense(plainHit.mBlock));
    EXPECT_TRUE(p.judgeDefense(lockHit.mBlock));
    p.resetWorkFlag(cWork::kFlagInputLock);

    setAbilities(1u << 4);
    frame();
    uint32_t flags = 0;
    EXPECT_EQ(p.getDefenseFlags(flags) & 1, 1u);
    p.mGroundContactPrev = false;
    p.mGroundContact = true;
    flags = 0;
    EXPECT_EQ(p.getDefenseFlags(flags) & 1, 0u) << "not in the landing frame";

    p.mBlitzDashState.angle = 2.5f;
    float angle = 0.0f;
    auto blitz = entry(*enemy, 1);
    EXPECT_TRUE(p.calcHitAngle(blitz.mBlock, angle));
    EXPECT_EQ(angle, 2.5f);

    float rate = 0.0f;
    p.mNexusBoost = true;
    EXPECT_EQ(p.getAttackRate(rate), 3.0f);
}

} // namespace
