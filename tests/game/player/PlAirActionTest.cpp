#include "tests/game/player/PlCharFixture.h"

#include "game/hit/OzrcAdjBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using P = cPlWork00;

constexpr uint64_t kAirBlitzHitCue = 0x8000c6068b25ull;
constexpr uint64_t kAirKickCue = 0x80007dc517a4ull;
constexpr uint64_t kAirHoverCue = 0x8000a4c53920ull;

// A wall in column 0 and a high ceiling over the ground at 32.
const std::vector<std::string> kAirWallMap = {
    "######################", "#.....................", "#.....................", "#.....................",
    "#.....................", "#.....................", "#.....................", "#.....................",
    "#.....................", "#.....................", "######################", "######################",
};

struct AirAction : PlayerCharacter {
    template <class Args>
    void change(const char* name, bool (P::*body)(QorTask::QorContext&, QorTask::Stack&), Args* args) {
        player->changeAction(name, body, args);
    }
    long count(const char* name) const {
        return std::count(player->actions.begin(), player->actions.end(), std::string(name));
    }
    bool played(uint64_t cue) const {
        return std::find(player->sounds.begin(), player->sounds.end(), cue) != player->sounds.end();
    }
    // Frames until the action is no longer `name` (at most `limit`).
    int framesWhile(const char* name, int limit = 60) {
        int n = 0;
        while (n < limit && isAction(name)) {
            frame();
            ++n;
        }
        return n;
    }
    static void setAutoHover(bool on) {
        uint8_t* bits = Save::cManager::getInstance()->getSystemData() + Save::kOptionBitsOffset;
        bits[0] = uint8_t(on ? bits[0] | 0x04 : bits[0] & ~0x04);
    }
    uint32_t blitzFlags() { return status().getBlitzEnergy().mFlags; }
};

// ---------------------------------------------------------------------------
// Bound and contact

TEST_F(AirAction, ABoundLandsAgainstTheSurfaceRefillsAndRelaunchesOnTheMirroredDiagonal) {
    struct Case {
        uint8_t side;
        int16_t row;
        uint8_t relaunch;
        uint8_t flipAfter; // facing right at the start
    };
    const Case cases[] = {{0, 20, 1, 0}, {1, 21, 2, 0}, {2, 22, 1, 1}, {3, 23, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.side));
        LoggingPlayer& p = make(100.0f, 400.0f);
        application->held = {P::kDash};
        p.mSpinChopperUsed = true;
        status().getBlitzEnergy().mFlags = 0;
        p.setTweenMotion(QorTween::kPositionX, 5.0f, 0.0f, 100.0f);
        change("coActionBlitzDashBound", &P::coActionBlitzDashBound, new P::QorCoArgscoActionBlitzDashBound({c.side}));
        frame();
        EXPECT_EQ(p.mMotionNo, c.row);
        EXPECT_FALSE(p.hasTween(QorTween::kPositionX)) << "it lands where it met the surface";
        EXPECT_TRUE(played(kAirBlitzHitCue));
        EXPECT_NE(blitzFlags() & cPlStatusVorav::BlitzEnergy::kRefillOnKick, 0u);
        EXPECT_FALSE(p.mSpinChopperUsed);
        EXPECT_TRUE(p.testExtraDefenseFlags2(8));
        EXPECT_EQ(p.getAdjuster()->getPassThroughMode(), 1);
        EXPECT_EQ(p.mBlitzDashState.dir, c.relaunch);
        EXPECT_TRUE(p.mBlitzDashState.bound);
        const int landing = framesWhile("coActionBlitzDashBound");
        EXPECT_GE(landing, int(tools::kSamplePlayerMotionFrames)) << "the landing motion plays out first";
        EXPECT_TRUE(isAction("coActionBlitzDash"));
        EXPECT_EQ(p.mBlitzDashState.dir, c.relaunch);
        EXPECT_TRUE(p.mBlitzDashState.bound);
        EXPECT_EQ(p.mFlips[0], c.flipAfter) << "off a wall it turns away";
        EXPECT_TRUE(p.voices.empty()) << "a relaunch has no voice";
        EXPECT_EQ(vy() > 0.0f, c.relaunch == 1);
    }
}

TEST_F(AirAction, ABoundDuringASubActionRelaunchesInTheSameFrame) {
    LoggingPlayer& p = make(100.0f, 400.0f);
    application->held = {P::kDash};
    p.changeSubAction("coLogger", &LoggingPlayer::coLogger, new LoggingPlayer::QorCoArgscoLogger({"overlay"}));
    change("coActionBlitzDashBound", &P::coActionBlitzDashBound, new P::QorCoArgscoActionBlitzDashBound({0}));
    frame();
    EXPECT_EQ(count("coActionBlitzDashBound"), 1);
    EXPECT_TRUE(isAction("coActionBlitzDash"));
    EXPECT_EQ(p.mBlitzDashState.dir, 1);
}

TEST_F(AirAction, AFallingDashBoundsOffTheFloorAndRisesAgainWithAFullGauge) {
    LoggingPlayer& p = make(40.0f, 80.0f);
    p.mBlitzAirborne = true;
    status().getBlitzEnergy().set(10.0f, 180.0f);
    application->held = {P::kDash};
    status().getBlitzEnergy().mFlags = 0;
    change("coActionBlitzDash", &P::coActionBlitzDash, new P::QorCoArgscoActionBlitzDash({2}));
    for (int i = 0; i < 40 && count("coActionBlitzDash") < 2; ++i) frame();
    ASSERT_EQ(count("coActionBlitzDashBound"), 1);
    EXPECT_EQ(count("coActionBlitzDash"), 2);
    EXPECT_EQ(p.mBlitzDashState.dir, 1);
    EXPECT_GT(vy(), 0.0f);
    EXPECT_NE(blitzFlags() & cPlStatusVorav::BlitzEnergy::kRefillOnKick, 0u) << "asked in the bound's frames";
}

TEST_F(AirAction, AContactHangsThenFlipsBackOrRollsOnWithTheLeverOfAFallingDash) {
    struct Case {
        uint8_t dir;
        bool facingLeft;
        int32_t lever; // 0 none
        const char* step;
        float vx;
    };
    const Case cases[] = {
        {2, false, P::kRight, "coActionBlitzDashAttackHitStepF", 8.0f},
        {2, true, P::kLeft, "coActionBlitzDashAttackHitStepF", -8.0f},
        {2, false, 0, "coActionBlitzDashAttackHitStepB", -4.0f},
        {2, false, P::kLeft, "coActionBlitzDashAttackHitStepB", -4.0f},
        {0, false, P::kRight, "coActionBlitzDashAttackHitStepB", -4.0f},
        {1, true, P::kLeft, "coActionBlitzDashAttackHitStepB", 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.dir) + (c.facingLeft ? " left" : ""));
        application->held.clear();
        LoggingPlayer& p = make(200.0f, 400.0f);
        p.setFlip(0, c.facingLeft ? 1 : 0);
        p.setTweenMotion(QorTween::kPositionY, -7.0f, 0.0f, 100.0f);
        change("coActionBlitzDashAttackHit", &P::coActionBlitzDashAttackHit,
               new P::QorCoArgscoActionBlitzDashAttackHit({c.dir}));
        frame();
        const float hangY = y();
        EXPECT_EQ(p.mMotionNo, 24);
        EXPECT_TRUE(played(kAirBlitzHitCue));
        EXPECT_TRUE(p.testExtraDefenseFlags2(16));
        if (c.lever != 0) application->held.insert(c.lever);
        EXPECT_GE(framesWhile("coActionBlitzDashAttackHit"), int(tools::kSamplePlayerMotionFrames) - 1);
        EXPECT_NEAR(y() - hangY, 7.5f - 0.375f / 2.0f, 1e-4f) << "it hung in place until the arc's first frame";
        EXPECT_TRUE(isAction(c.step));
        EXPECT_FLOAT_EQ(vx(), c.vx);
        EXPECT_TRUE(p.testExtraDefenseFlags2(16));
    }
}

TEST_F(AirAction, AStepRisesSeventyFiveInTwentyFramesThenHoversOrFalls) {
    for (bool autoHover : {false, true}) {
        SCOPED_TRACE(autoHover);
        setAutoHover(autoHover);
        LoggingPlayer& p = make(200.0f, 300.0f);
        change("coActionBlitzDashAttackHitStepB", &P::coActionBlitzDashAttackHitStepB,
               new P::QorCoArgscoActionBlitzDashAttackHitStepB());
        const float startX = x(), startY = y();
        frame();
        EXPECT_EQ(p.mMotionNo, 26);
        frames(19);
        EXPECT_NEAR(y() - startY, 75.0f, 1e-3f);
        EXPECT_NEAR(x() - startX, -80.0f, 1e-3f);
        EXPECT_TRUE(isAction("coActionBlitzDashAttackHitStepB"));
        frame();
        EXPECT_TRUE(isAction(autoHover ? "coActionHover" : "coActionJump")) << "the motion is long over";
        EXPECT_FALSE(p.testExtraDefenseFlags2(16));
    }
}

TEST_F(AirAction, AStepDropsTheChannelThatMeetsAWallOrTheCeiling) {
    useMap(kAirWallMap);
    // Rolling on toward the wall on the left: it keeps rising.
    LoggingPlayer& p = make(26.0f, 100.0f);
    p.setFlip(0, 1);
    change("coActionBlitzDashAttackHitStepF", &P::coActionBlitzDashAttackHitStepF,
           new P::QorCoArgscoActionBlitzDashAttackHitStepF());
    frames(3);
    EXPECT_FALSE(p.hasTween(QorTween::kPositionX));
    EXPECT_TRUE(p.hasTween(QorTween::kPositionY));
    EXPECT_EQ(x(), 24.0f);

    // Under the ceiling: it keeps moving sideways.
    LoggingPlayer& q = make(200.0f, 110.0f);
    change("coActionBlitzDashAttackHitStepB", &P::coActionBlitzDashAttackHitStepB,
           new P::QorCoArgscoActionBlitzDashAttackHitStepB());
    frames(4);
    EXPECT_FALSE(q.hasTween(QorTween::kPositionY));
    EXPECT_FLOAT_EQ(vx(), -4.0f);
}

TEST_F(AirAction, ShootHeldDuringAStepThrowsTheWheelAtOnce) {
    LoggingPlayer& p = make(200.0f, 300.0f);
    application->held = {P::kShoot};
    change("coActionBlitzDashAttackHitStepB", &P::coActionBlitzDashAttackHitStepB,
           new P::QorCoArgscoActionBlitzDashAttackHitStepB());
    frame();
    EXPECT_EQ(p.mSubActionHash, calcNameHash("coAttackBWheel1st"));
    EXPECT_TRUE(p.mBWheelShot) << "thrown in the first frame";
}

} // namespace
