#include "engine/runtime/QorTween.h"

#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorSApplication.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Tween : ::testing::Test {
    void SetUp() override { app = QorSApplication::create(); }
    void TearDown() override { QorSApplication::destroy(); }

    // One frame of a tweened owner: position deltas go into `position`.
    void step() {
        tween.update();
        position += tween.getPositionDelta(1);
        tween.apply();
    }

    QorSApplication* app = nullptr;
    QorObjParams owner;
    QorTween tween{&owner};
    float position = 0.0f;
};

} // namespace

TEST_F(Tween, OutAndBackReachesTheDistanceHalfwayAndReturnsAtTheEnd) {
    app->speed = 0.5f; // half frames
    tween.moveTo(QorTween::kPositionY, 64.0f, 35.0f, 3, false);
    for (int i = 0; i < 35; ++i) step();
    EXPECT_NEAR(position, 64.0f, 1e-3f);
    EXPECT_EQ(tween.getChannel(QorTween::kPositionY), 0.0f);
    for (int i = 0; i < 34; ++i) step();
    EXPECT_TRUE(tween.hasMotion(QorTween::kPositionY));
    step();
    EXPECT_NEAR(position, 0.0f, 1e-3f);
    EXPECT_FALSE(tween.hasMotion(QorTween::kPositionY));
    EXPECT_EQ(owner.mLocalMatrix.get(3, 1), 0.0f);
}

TEST_F(Tween, CurvesCoverTheDistanceInTheirFramesAndEndlessOnesGoOn) {
    struct Case {
        int32_t curve;
        float atHalf; // value after 5 of 10 frames, distance 8
        float atEnd;
        bool ends;
    };
    const Case cases[] = {
        {0, 4.0f, 8.0f, true},  {1, 2.0f, 8.0f, true},  {2, 6.0f, 8.0f, true},
        {4, 4.0f, 8.0f, false}, {5, 2.0f, 8.0f, false}, {6, 6.0f, 8.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve);
        QorTween t(&owner);
        t.moveTo(QorTween::kRotationZ, 8.0f, 10.0f, c.curve, false);
        for (int i = 0; i < 5; ++i) t.update();
        EXPECT_NEAR(t.getChannel(QorTween::kRotationZ), c.atHalf, 1e-5f);
        for (int i = 0; i < 5; ++i) t.update();
        EXPECT_NEAR(t.getChannel(QorTween::kRotationZ), c.atEnd, 1e-5f);
        EXPECT_EQ(t.hasMotion(QorTween::kRotationZ), !c.ends);
    }
    // An endless decelerating motion turns back after its frames.
    QorTween t(&owner);
    t.moveTo(QorTween::kScaleX, 8.0f, 10.0f, 6, false);
    for (int i = 0; i < 20; ++i) t.update();
    EXPECT_NEAR(t.getChannel(QorTween::kScaleX), 1.0f, 1e-4f);
    EXPECT_EQ(t.getMotion(QorTween::kScaleX).duration, QorTween::kEndless);
}

TEST_F(Tween, TheStepIsTheOwnersTimeScaleTimesTheApplicationSpeed) {
    app->speed = 4.0f;
    owner.mSpeed = 0.5f;
    app->update();
    tween.moveTo(QorTween::kModColorA, -1.0f, 60.0f, 0, false);
    for (int i = 0; i < 29; ++i) tween.update();
    EXPECT_TRUE(tween.hasMotion(QorTween::kModColorA));
    tween.update();
    EXPECT_FALSE(tween.hasMotion(QorTween::kModColorA));
    EXPECT_NEAR(tween.getChannel(QorTween::kModColorA), 0.0f, 1e-5f);
}

TEST_F(Tween, AbsoluteTargetsAndImmediateMoves) {
    tween.moveTo(QorTween::kScaleX, 3.0f, 4.0f, 0, true);
    EXPECT_EQ(tween.getVelocity(QorTween::kScaleX), 0.5f);

    // No frames: the value lands where the motion would have ended.
    tween.moveTo(QorTween::kScaleY, 3.0f, 0.0f, 0, true);
    EXPECT_EQ(tween.getChannel(QorTween::kScaleY), 3.0f);
    tween.moveTo(QorTween::kRotationX, 0.5f, 0.0f, 2, false);
    tween.moveTo(QorTween::kRotationX, 0.25f, 0.0f, 2, false);
    EXPECT_EQ(tween.getChannel(QorTween::kRotationX), 0.75f);
    EXPECT_EQ(tween.getMotion(QorTween::kRotationX).duration, 0.0f);
    tween.moveTo(QorTween::kRotationY, 0.5f, 0.0f, 7, false);
    EXPECT_EQ(tween.getMotion(QorTween::kRotationY).duration, QorTween::kEndless);

    tween.update();
    EXPECT_FALSE(tween.hasMotion(QorTween::kRotationX));
    EXPECT_TRUE(tween.hasMotion(QorTween::kRotationY));
    EXPECT_EQ(tween.getChannel(QorTween::kRotationX), 0.75f);
}

TEST_F(Tween, FactorsStopsAndChannelPointers) {
    // Time factor 0: the velocity still moves the value, scaled by its factor,
    // but nothing accelerates and the motion never ends.
    tween.setMotion(QorTween::kAddColorR, 1.0f, 2.0f, 3.0f);
    tween.setTimeFactor(QorTween::kAddColorR, 0.0f);
    tween.setVelocityFactor(QorTween::kAddColorR, 0.5f);
    for (int i = 0; i < 10; ++i) tween.update();
    EXPECT_EQ(tween.getChannel(QorTween::kAddColorR), 5.0f);
    EXPECT_EQ(tween.getVelocity(QorTween::kAddColorR), 1.0f);
    EXPECT_TRUE(tween.hasMotion(QorTween::kAddColorR));

    tween.moveTo(QorTween::kRotationZ, 10.0f, 10.0f, 0, false);
    tween.moveTo(QorTween::kRotationY, 10.0f, 10.0f, 0, false);
    tween.moveTo(QorTween::kPositionX, 10.0f, 10.0f, 0, false);
    tween.update();
    tween.stop(QorTween::kRotationZ);
    tween.stopRotation();
    tween.stopPosition();
    tween.update();
    EXPECT_EQ(tween.getChannel(QorTween::kRotationZ), 1.0f);
    EXPECT_FALSE(tween.hasMotion(QorTween::kRotationY));
    EXPECT_FALSE(tween.hasMotion(QorTween::kPositionX));
    EXPECT_EQ(tween.getVelocity(QorTween::kPositionX), 0.0f);
    EXPECT_EQ(tween.getPositionDelta(0), 0.0f);

    // A channel pointed elsewhere animates that value instead.
    float outside = 2.0f;
    tween.setChannelPointer(QorTween::kScaleZ, &outside);
    tween.setMotion(QorTween::kScaleZ, 1.0f, 1.0f);
    tween.update();
    EXPECT_EQ(outside, 3.0f);
    EXPECT_EQ(tween.getChannel(QorTween::kScaleZ), 1.0f);

    // Numbers that name no channel move nothing.
    tween.setMotion(40, 1.0f, 1.0f);
    tween.moveTo(-1, 5.0f, 0.0f, 0, true);
    tween.update();
    EXPECT_EQ(tween.getChannel(40), 0.0f);
}

TEST_F(Tween, ApplyWritesScaleRotationWholeUnitPositionAndColours) {
    tween.apply();
    EXPECT_TRUE(owner.mLocalMatrix.isIdentity());

    tween.setChannel(QorTween::kScaleX, 2.0f);
    tween.setChannel(QorTween::kRotationZ, 0.5f);
    tween.setChannel(QorTween::kPositionX, 12.7f);
    tween.setChannel(QorTween::kPositionY, -3.9f);
    tween.setChannel(QorTween::kModColorG, 0.5f);
    tween.setChannel(QorTween::kAddColorA, 0.25f);
    tween.apply();
    const math::Matrix expected =
        math::multiply(math::multiply(math::scaling(2.0f, 1.0f, 1.0f), math::rotationZ(0.5f)),
                       math::translation(12.0f, -3.0f, 0.0f));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(owner.mLocalMatrix.get(r, c), expected.m[r][c], 1e-6f);
    EXPECT_EQ(owner.mModColor, (QorColor{1.0f, 0.5f, 1.0f, 1.0f}));
    EXPECT_EQ(owner.mAddColor, (QorColor{0.0f, 0.0f, 0.0f, 0.25f}));

    // The applied position is the base the next update measures its delta from.
    tween.setMotion(QorTween::kPositionX, 1.0f, 1.0f);
    tween.update();
    EXPECT_NEAR(tween.getPositionDelta(0), 1.0f, 1e-6f);
    EXPECT_NEAR(tween.getChannel(QorTween::kPositionX), 12.7f, 1e-6f);
}
