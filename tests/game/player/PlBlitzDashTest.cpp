#include "tests/game/player/PlCharFixture.h"

#include "game/hit/OzrcAdjBase.h"
#include "game/player/bit/cPshWorkBit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using P = cPlWork00;

struct BlitzDash : PlayerCharacter {
    // Launched high in the air with DASH held.
    LoggingPlayer& launch(uint8_t dir, bool facingLeft = false, float y = 400.0f) {
        LoggingPlayer& p = make(facingLeft ? 300.0f : 100.0f, y);
        p.setFlip(0, facingLeft ? 1 : 0);
        application->held = {P::kDash};
        p.changeAction("coActionBlitzDash", &P::coActionBlitzDash, new P::QorCoArgscoActionBlitzDash({dir}));
        frame();
        return p;
    }
    long count(const char* name) const {
        return std::count(player->actions.begin(), player->actions.end(), std::string(name));
    }
};

TEST_F(BlitzDash, EachDirectionFliesAtElevenWithItsRowAndTimer) {
    struct Case {
        uint8_t dir;
        bool left;
        float vx, vy;
        int16_t row;
        int timer; // 0: none
    };
    const Case cases[] = {
        {0, false, 11.0f, 0.0f, 16, 32},
        {1, false, 9.526279f, 5.5f, 17, 28},
        {2, false, 7.778175f, -7.778175f, 18, 0},
        {1, true, -9.526279f, 5.5f, 17, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.dir) + (c.left ? 10 : 0));
        LoggingPlayer& p = launch(c.dir, c.left, c.dir == 1 ? 100.0f : 400.0f);
        EXPECT_NEAR(vx(), c.vx, 1e-4f);
        EXPECT_NEAR(vy(), c.vy, 1e-4f);
        EXPECT_EQ(p.mMotionNo, c.row);
        EXPECT_EQ(p.mBlitzDashState.dir, c.dir);
        EXPECT_TRUE(p.testExtraDefenseFlags2(8));
        EXPECT_EQ(p.getAdjuster()->getPassThroughMode(), 1);
        EXPECT_TRUE(p.mBlitzAirborne);
        EXPECT_EQ(p.voices, (std::vector<uint32_t>{478}));
        int flying = 1;
        while (flying < 40 && p.mMotionNo == c.row && isAction("coActionBlitzDash")) {
            frame();
            ++flying;
        }
        if (c.timer != 0) {
            EXPECT_EQ(flying, c.timer + 1) << "the timer runs out, then the stop";
            EXPECT_EQ(p.mMotionNo, 19);
        } else {
            EXPECT_EQ(flying, 40) << "no timer";
        }
    }
}

TEST_F(BlitzDash, ReleasedItSlowsToRestInTwelveFramesAndFalls) {
    LoggingPlayer& p = launch(0);
    frame();
    application->held.clear();
    frame();
    EXPECT_EQ(p.mMotionNo, 19);
    std::vector<float> speeds;
    while (isAction("coActionBlitzDash") && speeds.size() < 40) {
        speeds.push_back(vx());
        frame();
    }
    ASSERT_GE(speeds.size(), 12u);
    EXPECT_NEAR(speeds[1], 11.0f - 11.0f / 12.0f * 2.0f, 1e-3f);
    EXPECT_TRUE(isAction(p.isAutoHoverOn() ? "coActionHover" : "coActionJump"));
    EXPECT_EQ(p.mBlitzDashState.dir, 255);
    EXPECT_FALSE(p.testExtraDefenseFlags2(8));
    EXPECT_EQ(p.getAdjuster()->getPassThroughMode(), 0);
}

TEST_F(BlitzDash, TheSteeringWindowAndTheTilt) {
    // UP in the fourth frame still relaunches rising, without voice.
    LoggingPlayer& p = launch(0);
    frames(2);
    application->held.insert(P::kUp);
    frame();
    EXPECT_EQ(count("coActionBlitzDash"), 2);
    EXPECT_EQ(p.mBlitzDashState.dir, 1);
    EXPECT_EQ(p.voices.size(), 1u);

    // In the fifth it only tilts; back to level in both facings.
    for (bool left : {false, true}) {
        SCOPED_TRACE(left);
        LoggingPlayer& q = launch(0, left);
        frames(4);
        application->held.insert(P::kUp);
        frame();
        EXPECT_EQ(count("coActionBlitzDash"), 1);
        EXPECT_FLOAT_EQ(q.mBlitzDashState.tilt, 0.17453294f);
        EXPECT_NEAR(vy(), 11.0f * std::sin(0.17453294f), 1e-4f);
        EXPECT_NEAR(std::fabs(vx()), 11.0f * std::cos(0.17453294f), 1e-4f);
        application->held.erase(P::kUp);
        frame();
        EXPECT_EQ(q.mBlitzDashState.tilt, 0.0f);
        EXPECT_EQ(vy(), 0.0f) << "level again";
    }
}

TEST_F(BlitzDash, NoRelaunchInTheFirstTwoFrames) {
    LoggingPlayer& p = launch(1, false, 100.0f);
    (void)p;
    frame({P::kDash});
    EXPECT_EQ(count("coActionBlitzDash"), 1);
    frame({P::kDash});
    EXPECT_EQ(count("coActionBlitzDash"), 2);
}

TEST_F(BlitzDash, HomingPicksItsRowOnceAndFliesAtTheTarget) {
    LoggingPlayer& p = make(300.0f, 400.0f);
    p.mBit = new cPshWorkBit();
    p.mBit->changeCmd(PlBit::Cmnd::CreateInfo(4, 0, {}));
    p.mNexusTgt.mTgtInfo[1].mFlags = cPlANexusTgt::TgtInfo::kValid;
    p.mNexusTgt.mTgtInfo[1].mAngle = 2.6f; // up and to the left
    application->held = {P::kDash};
    p.changeAction("coActionBlitzDash", &P::coActionBlitzDash, new P::QorCoArgscoActionBlitzDash({0}));
    frame();
    EXPECT_EQ(p.mFlips[0], 1) << "faces the target";
    EXPECT_EQ(p.mBlitzDashState.dir, 1) << "pi - 2.6 lies above the level sector";
    EXPECT_EQ(p.mMotionNo, 17);
    EXPECT_NEAR(vx(), 11.0f * std::cos(2.6f), 1e-4f);
    EXPECT_NEAR(vy(), 11.0f * std::sin(2.6f), 1e-4f);
    EXPECT_NE(p.mNexusTgt.mMode & cPlANexusTgt::kModeDashHold, 0u);
    EXPECT_EQ(std::count(p.sounds.begin(), p.sounds.end(), 0x800017840217ull), 1);
    p.mNexusTgt.mTgtInfo[0].mAngle = 2.0f;
    frame();
    EXPECT_NEAR(vy(), 11.0f * std::sin(2.0f), 1e-4f);
    EXPECT_EQ(p.mMotionNo, 17) << "the row stays";
    frames(30);
    EXPECT_TRUE(isAction("coActionBlitzDash")) << "no timer";
    application->held.clear();
    frames(30);
    EXPECT_EQ(p.mNexusTgt.mMode & cPlANexusTgt::kModeDashHold, 0u);
}

TEST_F(BlitzDash, ContactsBoundOrWallKick) {
    useMap({"..................", "..................", "..........#.......", "..........#.......",
            "##################", "##################"});
    struct Case {
        uint8_t dir;
        float y;
        const char* action;
        uint8_t stateDir; // the bound holds its relaunch direction
    };
    const Case cases[] = {
        {0, 48.0f, "coActionWallKick", 255},
        {2, 80.0f, "coActionBlitzDashBound", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        LoggingPlayer& p = launch(c.dir, false, c.y);
        for (int i = 0; i < 20 && isAction("coActionBlitzDash"); ++i) frame();
        EXPECT_EQ(count(c.action), 1);
        EXPECT_EQ(p.mBlitzDashState.dir, c.stateDir);
    }
}

TEST_F(BlitzDash, JumpingOutOfAFreshFreeDash) {
    LoggingPlayer& p = launch(0);
    frame({P::kJump});
    EXPECT_TRUE(isAction("coActionJump"));
    EXPECT_EQ(p.mBlitzDashState.dir, 255);
}

} // namespace
