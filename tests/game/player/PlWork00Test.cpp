#include "tests/game/player/PlCharFixture.h"

#include <gtest/gtest.h>

#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using P = cPlWork00;

TEST(PlayerKindTable, KindZeroMakesThePlayerWithItsOwnerIdAndOtherKindsRaise) {
    cActWork::SPtr player = createPlayerOfKind(0, 0x1234u);
    ASSERT_TRUE(player);
    EXPECT_NE(QorDTI::castTo<cPlWork00>(player.get()), nullptr);
    EXPECT_EQ(player->mNodeType, 0x1234u);

    for (int32_t kind : {1, -1}) {
        try {
            createPlayerOfKind(kind, 0);
            ADD_FAILURE() << "kind " << kind;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "invalid array<T, N> subscript");
        }
    }
}

// ---------------------------------------------------------------------------
// Set-up and the action switch

TEST_F(PlayerCharacter, TheFirstFrameStandsWithItsBodySequenceAndDefence) {
    game->mScoreControl.kudosCtrl.wasAwakened = 1;
    LoggingPlayer& p = make(40.0f, 32.0f);
    EXPECT_EQ(p.mActionHash, kPlCharStayHash);
    EXPECT_EQ(p.actions, std::vector<std::string>{"coActionStay"});
    EXPECT_EQ(p.mMotionNo, 0);
    EXPECT_TRUE(p.mAwakening) << "the awakening form carries over";
    ASSERT_NE(p.mObjSeq.mSeq, nullptr);
    EXPECT_EQ(p.mObjSeq.mSeq->getDrawPriority(), 88);
    ASSERT_TRUE(p.mHitParams);
    const auto& rects = p.mHitParams->mRectSet.mDefense.getRects();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].centerX, 0);
    EXPECT_EQ(rects[0].centerY, 24);
    EXPECT_EQ(rects[0].width, 16);
    EXPECT_EQ(rects[0].height, 48);
    EXPECT_EQ(rects[0].tag, 0u);
    EXPECT_EQ(p.getCenterPos().y, 56.0f);
    EXPECT_STREQ(p.getParamName(), "PL_VORAV");
    EXPECT_STREQ(cPlWork00::sMyDTI.getName(), "cPlWork00");
    EXPECT_EQ(cPlWork00::sMyDTI.getParent(), &cPlWork::sMyDTI);
    EXPECT_STREQ(cPlWork00::LockOnParams::sMyDTI.getName(), "cPlWork00::LockOnParams");
    EXPECT_EQ(p.getFootStepKind(), 255);

    frames(10);
    EXPECT_EQ(p.actions.size(), 1u) << "standing still on the ground";
    EXPECT_EQ(x(), 40.0f);
    EXPECT_EQ(y(), 32.0f);
}

TEST_F(PlayerCharacter, OffTheGroundTheFirstFrameAlreadyFallsWhateverIsPressed) {
    player = new LoggingPlayer();
    QorSApplication::getInstance()->addTask(player.get());
    player->getTween().setChannel(QorTween::kPositionY, 300.0f);
    // The switch made by coMain (group 0) and the one the standing check
    // makes (group 128) both run their new actions in the same frame.
    frame({P::kJump});
    EXPECT_EQ(player->actions, (std::vector<std::string>{"coActionStay", "coActionJump"}));
    EXPECT_LE(vy(), 0.0f) << "a fall, not a jump";
    EXPECT_EQ(player->mMotionNo, 9);
}

TEST_F(PlayerCharacter, ASwitchEndsTheOldActionAndItsMoversFirstAndKeepsTheOverlay) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    p.changeAction("coLogAction", &LoggingPlayer::coLogAction, new LoggingPlayer::QorCoArgscoLogAction());
    p.changeSubAction("coLogger", &LoggingPlayer::coLogger, new LoggingPlayer::QorCoArgscoLogger({"overlay"}));
    frame();
    p.log.clear();
    p.switchNow = true;
    frame();
    EXPECT_EQ(p.log, (std::vector<std::string>{"action exit", "mover exit", "next", "overlay"}));
    EXPECT_EQ(p.mSubActionHash, calcNameHash("coLogger"));
}

// ---------------------------------------------------------------------------
// Events

TEST_F(PlayerCharacter, EventDemoRequestsFollowTheirNames) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    EXPECT_FALSE(p.isEventActionBusy()) << "nothing asked yet";

    cWork::EventActionParams request;
    request.actionId = calcNameHash("イプシロン3_ブレイクホイールPix吸収");
    request.flag = 1;
    p.requestEventAction(request);
    EXPECT_EQ(p.mDemoActionId, 0u) << "skipped: nothing at all";
    EXPECT_EQ(p.actions.size(), 1u);

    request.flag = 0;
    request.actionId = calcNameHash("マザー第二形態_vezを抱き抱えて落下");
    p.requestEventAction(request);
    EXPECT_EQ(p.actions.back(), "coActionDemoHoldDevavaAndFall");
    EXPECT_EQ(p.mDemoActionId, request.actionId);
    EXPECT_TRUE(p.isEventActionBusy());
    p.mDemoStepDone = 1;
    EXPECT_FALSE(p.isEventActionBusy()) << "the demo reached the awaited step";

    request.actionId = calcNameHash("マザー第二形態_vezを抱き抱えて落下後爆発");
    p.requestEventAction(request);
    EXPECT_EQ(p.mDemoStepRequest, 1) << "the demo action is current";
    EXPECT_TRUE(p.isEventActionBusy());
    frames(2);
    request.actionId = calcNameHash("マザー第二形態_vezを抱き抱えて落下後爆発_シルエット");
    p.requestEventAction(request);
    EXPECT_EQ(p.mDemoStepRequest, 0) << "not held by the event, the demo stood and cleared its counters; only the name is kept";
    EXPECT_EQ(p.mDemoActionId, request.actionId);

    request.actionId = calcNameHash("共通_待機");
    p.requestEventAction(request);
    EXPECT_EQ(p.actions.back(), "coActionStay");
    EXPECT_EQ(p.mDemoStepRequest, 0) << "step counters kept";

    request.actionId = calcNameHash("強制削除");
    p.requestEventAction(request);
    EXPECT_EQ(p.mEnd, 1);
}

TEST_F(PlayerCharacter, WarpAndEventPauseEndTheOverlayAndStandAgain) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    for (uint32_t group : {386u, 514u})
        p.startCoroutine(&LoggingPlayer::coLogger, new LoggingPlayer::QorCoArgscoLogger({"effect"}), group);
    p.changeSubAction("coLogger", &LoggingPlayer::coLogger, new LoggingPlayer::QorCoArgscoLogger({"overlay"}));
    frame({P::kRight});
    ASSERT_TRUE(isAction("coActionRun"));

    p.log.clear();
    bool resetAction = true, display = false;
    p.pauseByEvent(resetAction, display);
    EXPECT_EQ(p.mVisible, 0);
    EXPECT_EQ(p.mSubActionHash, 0u);
    EXPECT_EQ(p.actions.back(), "coActionStay");
    EXPECT_EQ(p.log, (std::vector<std::string>{"effect exit", "effect exit", "overlay exit"}));
    release(P::kRight);
    p.log.clear();
    frame();
    EXPECT_TRUE(p.log.empty());
    p.resumeByEvent(resetAction);
    EXPECT_EQ(p.mVisible, 1);

    p.changeSubAction("coLogger", &LoggingPlayer::coLogger, new LoggingPlayer::QorCoArgscoLogger({"overlay"}));
    p.changeAction("coLogNext", &LoggingPlayer::coLogNext, new LoggingPlayer::QorCoArgscoLogNext());
    p.warp({100.0f, 32.0f, 0.0f}, 1);
    EXPECT_EQ(x(), 100.0f);
    EXPECT_EQ(p.mFlips[0], 1);
    EXPECT_TRUE(p.mWarped);
    EXPECT_EQ(p.mSubActionHash, 0u);
    EXPECT_EQ(p.actions.back(), "coActionStay");
}

// ---------------------------------------------------------------------------
// Shared operations

TEST_F(PlayerCharacter, OverDriveSlipAndFootstepAnswers) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    bool on = true;
    p.setAwakening(on);
    EXPECT_TRUE(p.isOverDrive());
    p.setVital(0.0f, 100.0f);
    EXPECT_FALSE(p.isOverDrive()) << "an empty gauge even awakened";
    p.setVital(50.0f, 100.0f);
    on = false;
    p.setAwakening(on);
    game->mScoreControl.kudosCtrl.kudos = 1000.0f;
    EXPECT_TRUE(p.isOverDrive());
    p.setOverDriveDisable(true);
    EXPECT_FALSE(p.isOverDrive());

    EXPECT_EQ(p.getSlipMode(), 1) << "on the ground";
    p.mBlitzDashState.start(0, false);
    EXPECT_EQ(p.getSlipMode(), 0);
    p.mBlitzDashState.end();
    p.mBlitzDashState.bound = true;
    EXPECT_EQ(p.getSlipMode(), 0);
    p.mBlitzDashState.bound = false;
    p.startTween(QorTween::kPositionY, 2.0f, -0.5f, 0.0f);
    EXPECT_EQ(p.getSlipMode(), 2) << "rising";

    struct Case {
        int16_t motion;
        int32_t kind;
    };
    for (const Case c : {Case{2, 255}, Case{3, 0}, Case{32, 0}, Case{0, 255}}) {
        p.mMotionNo = c.motion;
        EXPECT_EQ(p.getFootStepKind(), c.kind) << c.motion;
    }
}

TEST_F(PlayerCharacter, MotionsLeversAndAngles) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    p.mSubActionHash = 1;
    p.playMotion(5, true);
    EXPECT_EQ(p.mMotionNo, 0) << "an overlay runs: nothing changes";
    EXPECT_TRUE(p.isMotionDone());
    p.playMotionKeepFrame(5, true, true);
    EXPECT_EQ(p.mMotionNo, 5);
    EXPECT_EQ(p.mObjSeq.mSeq->getSequenceId(), motionHash(5, 0, 0));
    p.mSubActionHash = 0;
    p.playMotion(70, true);
    EXPECT_EQ(p.mMotionNo, 70) << "outside the table: only the number";

    application->held = {P::kRight, P::kLeft, P::kUp, P::kDown};
    EXPECT_EQ(p.getLeverX(), 1.0f);
    EXPECT_EQ(p.getLeverXDir(), 2);
    EXPECT_EQ(p.getLeverY(), 1.0f);
    EXPECT_EQ(p.getLeverYDir(), 0);
    application->held = {P::kLeft, P::kDown};
    EXPECT_EQ(p.getLeverXDir(), 3);
    EXPECT_EQ(p.getLeverYDir(), 1);
    p.setWorkFlag(cWork::kFlagInputLock);
    EXPECT_FALSE(p.isLeverHeld(P::kLeft)) << "input locked";
    EXPECT_EQ(p.getLeverX(), 0.0f);

    uint8_t facing = 0, direction = 0;
    P::splitDashAngle(std::numbers::pi_v<float> / 2.0f, 1, facing, direction);
    EXPECT_EQ(facing, 1) << "straight up keeps the facing";
    EXPECT_EQ(direction, 1);
    P::splitDashAngle(std::numbers::pi_v<float>, 0, facing, direction);
    EXPECT_EQ(facing, 1);
    EXPECT_EQ(direction, 0);
    EXPECT_NEAR(P::getBlitzDirAngle(1, true), std::numbers::pi_v<float> - 0.5235988f, 1e-5f);
    EXPECT_EQ(P::getBlitzDirAngle(255, true), 0.0f);
    EXPECT_EQ(P::getSideDir(2, true, true), 0);
    EXPECT_EQ(P::getSideDir(2, true, false), 3);
    EXPECT_EQ(P::getSideDir(0, true, false), 255);
}

TEST_F(PlayerCharacter, WallKickFindsTheWallBehindAndAnEmptyBlitzEnergyRefusesEachTime) {
    useMap({"#.....................", "#.....................", "#.....................", "#.....................",
            "######################", "######################"});
    LoggingPlayer& p = make(24.0f, 32.0f);
    uint8_t side = 0;
    math::Vector3 point;
    QorObjAdjust* object = nullptr;
    EXPECT_FALSE(p.checkWallKick(side, point, object)) << "JUMP not pressed";
    EXPECT_EQ(side, 255);
    application->triggered = {P::kJump};
    EXPECT_TRUE(p.checkWallKick(side, point, object));
    EXPECT_EQ(side, 3) << "facing right, the wall is found behind";
    p.mWallKickLock = true;
    EXPECT_FALSE(p.checkWallKick(side, point, object));
    application->triggered.clear();

    auto* status = dynamic_cast<cPlStatusVorav*>(game->mPlStatusControl.getStatus());
    ASSERT_NE(status, nullptr);
    status->getBlitzEnergy().set(0.0f, 180.0f);
    p.mBlitzAirborne = true;
    application->triggered = {P::kDash};
    uint8_t direction = 0;
    for (int i = 0; i < 2; ++i) {
        status->getBlitzEnergy().mFlags = 0;
        EXPECT_FALSE(p.canStartBlitzDash(direction));
        EXPECT_EQ(direction, 255);
        EXPECT_EQ(status->getBlitzEnergy().mFlags, cPlStatusVorav::BlitzEnergy::kEmptyUse);
    }
    p.mBlitzAirborne = false;
    application->held = {P::kUp};
    EXPECT_TRUE(p.canStartBlitzDash(direction));
    EXPECT_EQ(direction, 1);
    // Squeezed between solids: no blitz dash.
    p.getAdjuster()->setSqueezeCheck(1);
    EXPECT_FALSE(p.canStartBlitzDash(direction));
    p.getAdjuster()->setSqueezeCheck(0);
}

// ---------------------------------------------------------------------------
// Standing and running

TEST_F(PlayerCharacter, TheStandingCheckPicksTheFirstTestThatHolds) {
    struct Case {
        std::vector<int32_t> held;
        std::vector<int32_t> pressed;
        const char* action;
    };
    const Case cases[] = {
        {{P::kUp}, {P::kDash}, "coActionBlitzDash"},
        {{P::kDown}, {P::kDash}, "coActionDash"},
        {{}, {P::kDash}, "coActionDash"},
        {{P::kLeft}, {P::kJump}, "coActionRun"},
        {{}, {P::kJump}, "coActionJump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        application->held.clear();
        LoggingPlayer& p = make(40.0f, 32.0f);
        application->held.insert(c.held.begin(), c.held.end());
        if (c.pressed.empty())
            frame();
        else
            frame({c.pressed[0]});
        ASSERT_GE(p.actions.size(), 2u);
        EXPECT_EQ(p.actions[1], c.action);
    }
}

TEST_F(PlayerCharacter, DownAndJumpDropsThroughTheOneWayFloorUnlessUpIsHeld) {
    LoggingPlayer& p = make(192.0f, 64.0f);
    ASSERT_TRUE(p.isOnGround());
    application->held = {P::kDown, P::kUp};
    frame({P::kJump});
    EXPECT_TRUE(isAction("coActionJump"));
    EXPECT_EQ(vy(), 7.1875f - 0.3125f) << "with UP: a jump, one frame into its rise";

    LoggingPlayer& q = make(192.0f, 64.0f);
    application->held = {P::kDown};
    frame({P::kJump});
    EXPECT_TRUE(isAction("coActionJump"));
    EXPECT_TRUE(q.mWallKickLock);
    EXPECT_LE(vy(), 0.0f);
    release(P::kDown);
    release(P::kJump);
    for (int i = 0; i < 40 && !isAction("coActionStay"); ++i) frame();
    EXPECT_TRUE(isAction("coActionStay"));
    EXPECT_EQ(y(), 32.0f) << "through the floor down to the ground";
    EXPECT_EQ(q.actions.back(), "coActionStay");
}

TEST_F(PlayerCharacter, ShootInTheChainWindowWithoutLockOnStartsTheSecondWheel) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    p.mBWheelChainWait = 10.0f;
    frame({P::kShoot});
    EXPECT_EQ(p.actions.back(), "coActionBWheel2nd");

    application->held.clear();
    LoggingPlayer& q = make(40.0f, 32.0f);
    q.mBWheelChainWait = 10.0f;
    q.mLockOnParams = new cPlWork00::LockOnParams();
    frame({P::kShoot});
    EXPECT_EQ(q.actions.size(), 1u);
    EXPECT_EQ(q.mSubActionHash, calcNameHash("coAttackBWheel1st")) << "the overlay; still standing";
}

TEST_F(PlayerCharacter, RunningMovesThreeAFrameAndAnEventRunStopsOnItsTarget) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    application->held = {P::kRight};
    frame();
    EXPECT_TRUE(isAction("coActionRun"));
    EXPECT_EQ(p.mMotionNo, 2);
    EXPECT_FALSE(p.mRunLoop);
    frame();
    EXPECT_EQ(x(), 46.0f);
    application->held = {P::kLeft};
    frame();
    EXPECT_EQ(x(), 43.0f);
    EXPECT_EQ(p.mFlips[0], 1);
    application->held.clear();
    frame();
    EXPECT_TRUE(isAction("coActionStay"));

    float target = 50.0f;
    int32_t mode = 1;
    p.startEventRun(target, mode);
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        frame();
        xs.push_back(x());
    }
    EXPECT_EQ(xs, (std::vector<float>{46.0f, 49.0f, 50.0f, 50.0f, 50.0f, 50.0f}));
    EXPECT_TRUE(isAction("coActionStay"));
    EXPECT_EQ(p.mEventRunKind, -1) << "arrived and cleared";
    EXPECT_EQ(p.mEventRunPhase, 255);

    target = 50.0f;
    p.startEventRun(target, mode);
    p.actions.clear();
    frame();
    EXPECT_EQ(p.actions, (std::vector<std::string>{"coActionRun", "coActionStay"})) << "already there";
    EXPECT_EQ(p.mEventRunKind, -1);
}

// ---------------------------------------------------------------------------
// Jump and fall

TEST_F(PlayerCharacter, AHeldJumpRisesTwentyThreeFramesAndLandsInStayKindOne) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    application->held = {P::kJump};
    frame({P::kJump});
    EXPECT_EQ(p.mMotionNo, 7);
    int rising = 1;
    float top = y();
    std::vector<int16_t> motions = {p.mMotionNo};
    while (isAction("coActionJump") && vy() > 0.0f && rising < 100) {
        frame();
        ++rising;
        top = std::max(top, y());
        if (motions.back() != p.mMotionNo) motions.push_back(p.mMotionNo);
    }
    EXPECT_EQ(rising, 23);
    frame();
    top = std::max(top, y());
    EXPECT_FLOAT_EQ(top - 32.0f, 82.65625f);
    EXPECT_EQ(motions, (std::vector<int16_t>{7, 8})) << "the rise's start, then its loop";
    EXPECT_EQ(p.mMotionNo, 9);
    release(P::kJump);
    while (isAction("coActionJump")) frame();
    EXPECT_EQ(y(), 32.0f);
    EXPECT_EQ(p.actions.back(), "coActionStay");
    frame();
    EXPECT_EQ(p.mMotionNo, 11) << "landing in stay entry 1";
    std::vector<int16_t> landing = {p.mMotionNo};
    for (int i = 0; i < 24; ++i) {
        frame();
        if (landing.back() != p.mMotionNo) landing.push_back(p.mMotionNo);
    }
    EXPECT_EQ(landing, (std::vector<int16_t>{11, 12, 0}));
}

TEST_F(PlayerCharacter, SunkInSandTheJumpTakesOffSlowlyWithoutHoverAndLandsWithoutRowTwelve) {
    useMap({"..........", "..........", "..........", "ssssssssss", "##########"});
    LoggingPlayer& p = make(40.0f, 32.0f);
    for (int i = 0; i < 60 && !p.getAdjuster()->isSunk(); ++i) frame();
    ASSERT_TRUE(p.getAdjuster()->isSunk());
    p.sounds.clear();
    application->held = {P::kJump};
    frame({P::kJump});
    ASSERT_TRUE(isAction("coActionJump"));
    EXPECT_EQ(vy(), 5.0f - 0.625f) << "one frame into the sunk take-off";
    EXPECT_EQ(std::count(p.sounds.begin(), p.sounds.end(), 0x8000A30B6127ull), 1);
    int rising = 1;
    while (isAction("coActionJump") && vy() > 0.0f && rising < 100) {
        // A second JUMP in the air hovers after a plain take-off, never after this one.
        frame({P::kJump});
        ++rising;
    }
    EXPECT_EQ(rising, 8);
    release(P::kJump);
    for (int i = 0; i < 100 && isAction("coActionJump"); ++i) frame({P::kJump});
    EXPECT_EQ(p.actions.back(), "coActionStay") << "no hover on the way";
    frame();
    std::vector<int16_t> landing = {p.mMotionNo};
    for (int i = 0; i < 30; ++i) {
        frame();
        if (landing.back() != p.mMotionNo) landing.push_back(p.mMotionNo);
    }
    EXPECT_EQ(landing, (std::vector<int16_t>{11, 0})) << "sunk again by the end of row 11";
}

TEST_F(PlayerCharacter, AFallReachesItsTerminalSpeed) {
    LoggingPlayer& p = make(40.0f, 600.0f);
    std::vector<int16_t> motions = {p.mMotionNo};
    float lowest = 0.0f;
    for (int i = 0; i < 100 && isAction("coActionJump"); ++i) {
        lowest = std::min(lowest, vy());
        frame();
        if (motions.back() != p.mMotionNo) motions.push_back(p.mMotionNo);
    }
    EXPECT_EQ(lowest, -7.1875f);
    EXPECT_EQ(motions, (std::vector<int16_t>{9, 10}));
    EXPECT_EQ(y(), 32.0f);
}

TEST_F(PlayerCharacter, OnVariantOneTheJumpRisesTwiceAsLongAndFallsAtHalfSpeed) {
    useLowGravity();
    make(40.0f, 32.0f);
    application->held = {P::kJump};
    frame({P::kJump});
    int rising = 1;
    while (vy() > 0.0f && rising < 100) {
        frame();
        ++rising;
    }
    EXPECT_EQ(rising, 46);
    release(P::kJump);
    float lowest = 0.0f;
    for (int i = 0; i < 200 && isAction("coActionJump"); ++i) {
        lowest = std::min(lowest, vy());
        frame();
    }
    EXPECT_EQ(lowest, -3.59375f);
}

TEST_F(PlayerCharacter, ReleasingJumpAFrameAfterTakeOffFallsTheFrameAfter) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    application->held = {P::kJump};
    frame({P::kJump});
    release(P::kJump);
    frame();
    EXPECT_GT(vy(), 0.0f) << "the rise watcher ends in this frame";
    frame();
    EXPECT_EQ(p.mMotionNo, 9);
    EXPECT_LE(vy(), 0.0f) << "falling from 0";
}

TEST_F(PlayerCharacter, ACeilingEndsTheRiseAndTheFallStartsFromZero) {
    useMap({"######################", "######################", "......................", "......................",
            "......................", "......................", "######################", "######################"});
    LoggingPlayer& p = make(40.0f, 32.0f);
    application->held = {P::kJump};
    frame({P::kJump});
    for (int i = 0; i < 10 && p.mMotionNo != 9; ++i) frame();
    EXPECT_EQ(p.mMotionNo, 9);
    EXPECT_LE(y() + 48.0f, 96.0f) << "the head stays under the ceiling";
    frame();
    EXPECT_LE(vy(), 0.0f);
    EXPECT_GE(vy(), -0.625f);
}

TEST_F(PlayerCharacter, AirSpeedIsThreeSixAfterADashAndNothingWithoutLever) {
    struct Case {
        bool dash;
        std::vector<int32_t> held;
        float dx;
    };
    for (const Case& c : {Case{false, {P::kRight}, 3.0f}, Case{true, {P::kLeft}, -6.0f}, Case{false, {}, 0.0f}}) {
        application->held.clear();
        LoggingPlayer& p = make(200.0f, 300.0f);
        ASSERT_TRUE(isAction("coActionJump")) << "falling";
        p.mDashJump = c.dash;
        application->held.insert(c.held.begin(), c.held.end());
        const float before = x();
        frame();
        EXPECT_EQ(x() - before, c.dx);
    }
}

TEST_F(PlayerCharacter, TheFirstAirFrameStartsNoBlitzDash) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    p.changeAction("coActionJump", &cPlWork00::coActionJump,
                   new cPlWork00::QorCoArgscoActionJump({.mode = 0, .runJump = true}));
    application->held = {P::kJump};
    frame({P::kDash});
    EXPECT_TRUE(isAction("coActionJump"));
    EXPECT_TRUE(p.mDashJump) << "the DASH press makes it a dash jump";
    frame({P::kDash});
    frame();
    EXPECT_TRUE(isAction("coActionBlitzDash")) << "the second air frame's press flies";
    EXPECT_NE(std::find(p.actions.begin(), p.actions.end(), "coActionBlitzDash"), p.actions.end());
}

} // namespace
