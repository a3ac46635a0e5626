#include "tests/game/player/PlCharFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

using P = cPlWork00;

constexpr float kCatapultUp = std::numbers::pi_v<float> / 2.0f;

// A room: the ceiling at 272, a wall from x 336, the ground at 32.
const std::vector<std::string> kCatapultRoom = [] {
    std::vector<std::string> rows(18, ".....................#");
    rows[0] = rows[16] = rows[17] = "######################";
    return rows;
}();

struct Catapult : PlayerCharacter {
    void SetUp() override {
        PlayerCharacter::SetUp();
        useMap(kCatapultRoom);
    }
    // The launch taken by the next frame's per-frame step.
    LoggingPlayer& launch(float x, float y, float fly, float brake, float speed, float angle) {
        LoggingPlayer& p = make(x, y);
        EXPECT_TRUE(p.requestCatapultInjection({fly, brake, speed, angle}));
        frame();
        return p;
    }
    const std::string& last() const { return player->actions.back(); }
};

TEST_F(Catapult, ASpeedOfZeroOrADistanceOfBadDataDecidesTheLandingInTheFirstFrame) {
    struct Case {
        float y;
        float fly, speed;
        const char* action;
    };
    const Case cases[] = {
        {150.0f, 100.0f, 0.0f, "coActionJump"},
        {32.0f, 100.0f, 0.0f, "coActionStay"},
        {150.0f, std::numeric_limits<float>::infinity(), 8.0f, "coActionJump"},
        {150.0f, std::numeric_limits<float>::quiet_NaN(), 8.0f, "coActionJump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + " " + std::to_string(c.fly));
        LoggingPlayer& p = launch(100.0f, c.y, c.fly, 0.0f, c.speed, 0.0f);
        ASSERT_GE(p.actions.size(), 2u);
        EXPECT_EQ(p.actions[p.actions.size() - 2], "coActionCatapultInjection");
        EXPECT_EQ(last(), c.action);
    }
}

TEST_F(Catapult, StraightUpItFliesThenSlowsOverTheBrakeDistanceDriftingWithTheLever) {
    LoggingPlayer& p = launch(100.0f, 32.0f, 100.0f, 48.0f, 8.0f, kCatapultUp);
    const float startY = 32.0f;
    EXPECT_EQ(p.mMotionNo, 8);
    EXPECT_FALSE(p.hasTween(QorTween::kPositionX));
    frames(11);
    frame({P::kJump});
    EXPECT_TRUE(isAction("coActionCatapultInjection")) << "JUMP does nothing in the straight flight";
    EXPECT_FLOAT_EQ(vy(), 8.0f);
    EXPECT_FLOAT_EQ(y() - startY, 13.0f * 8.0f) << "13 frames at 8";
    frame();
    EXPECT_LT(vy(), 8.0f);
    application->held = {P::kRight};
    const float driftFrom = x();
    frames(11);
    EXPECT_EQ(x() - driftFrom, 33.0f) << "3 a frame while the lever is held";
    EXPECT_NEAR(y() - startY, 104.0f + 48.0f, 0.5f);
    application->held.clear();
    frames(2);
    EXPECT_EQ(last(), "coActionJump") << "the slow-down is over, in the air";
    EXPECT_EQ(p.mMotionNo, 9);
}

TEST_F(Catapult, JumpAfterTheStraightFlightHovers) {
    launch(100.0f, 32.0f, 16.0f, 48.0f, 8.0f, kCatapultUp);
    frame();
    frame({P::kJump});
    EXPECT_EQ(last(), "coActionHover");
    frames(2);
    EXPECT_TRUE(isAction("coActionHover"));
}

TEST_F(Catapult, SidewaysItKeepsItsSpeedWhileTheLeverHoldsThatWayThenSlowsOverTheBrake) {
    application->held = {P::kRight};
    LoggingPlayer& p = launch(40.0f, 200.0f, 16.0f, 32.0f, 8.0f, 0.0f);
    EXPECT_EQ(p.mMotionNo, 10) << "not rising";
    frames(6);
    EXPECT_FLOAT_EQ(vx(), 8.0f);
    EXPECT_LT(vy(), 0.0f) << "falling after the straight flight";
    application->held.clear();
    frame();
    EXPECT_FLOAT_EQ(vx(), 8.0f - 1.0f) << "the slow-down over 8 frames";
    frames(7);
    EXPECT_TRUE(isAction("coActionCatapultInjection"));
    frame();
    EXPECT_EQ(last(), "coActionJump") << "the horizontal motion is over";
}

TEST_F(Catapult, AfterASidewaysOrDiagonalFlightItFallsUnderTheMapsGravity) {
    for (bool low : {false, true}) {
        SCOPED_TRACE(low);
        if (low) useLowGravity();
        const float g = low ? 0.5f : 1.0f;
        application->held = {P::kRight};
        launch(40.0f, 250.0f, 8.0f, 8.0f, 4.0f, 0.0f);
        frames(2);
        EXPECT_FLOAT_EQ(vy(), -0.3125f * g);
        frames(40);
        ASSERT_TRUE(isAction("coActionCatapultInjection"));
        EXPECT_FLOAT_EQ(vy(), -7.1875f * g);
    }
}

TEST_F(Catapult, ADiagonalFlightShowsTheRiseThenTheFallsStartThenTheFall) {
    application->held = {P::kRight};
    LoggingPlayer& p = launch(40.0f, 60.0f, 16.0f, 8.0f, 8.0f, 0.5f);
    EXPECT_EQ(p.mMotionNo, 8);
    for (int i = 0; i < 20 && p.mMotionNo == 8; ++i) frame();
    EXPECT_EQ(p.mMotionNo, 9);
    EXPECT_LE(vy(), 0.0f);
    for (int i = 0; i < 20 && p.mMotionNo == 9; ++i) frame();
    EXPECT_EQ(p.mMotionNo, 10) << "once the fall's start has played";
    EXPECT_TRUE(isAction("coActionCatapultInjection"));
}

TEST_F(Catapult, AWallOrTheCeilingEndsItInAFallFromRestTheFloorStanding) {
    struct Case {
        float x, y, angle;
        const char* action;
    };
    const Case cases[] = {
        {300.0f, 100.0f, 0.0f, "coActionJump"},
        {100.0f, 180.0f, 1.2f, "coActionJump"},
        {100.0f, 60.0f, -1.0f, "coActionStay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        application->held.clear();
        LoggingPlayer& p = launch(c.x, c.y, 400.0f, 32.0f, 8.0f, c.angle);
        for (int i = 0; i < 30 && isAction("coActionCatapultInjection"); ++i) frame();
        EXPECT_EQ(last(), c.action);
        frame();
        EXPECT_FALSE(p.hasTween(QorTween::kPositionX)) << "the horizontal motion is dropped";
        if (std::string(c.action) == "coActionJump") {
            EXPECT_EQ(p.mMotionNo, 9) << "a fall from rest";
        }
    }
}

} // namespace
