#include "game/frame/cShake.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

float uniformOf(QorRand& rand) {
    return float(rand.next()) * 2.3283064e-10f;
}

cShake::Request plainRequest(float nearX, float nearY) {
    cShake::Request request;
    request.mNearX = nearX;
    request.mNearY = nearY;
    request.mDuration = -1.0f;
    request.mDurationRange = 10.0f;
    return request;
}

} // namespace

TEST(Shake, AutomaticDurationFollowsTheStrongerAxisAndIsCapped) {
    struct Case {
        float nearX, nearY, base;
    };
    for (const Case& c : {Case{2, 5, 26}, Case{40, 1, 128}, Case{1, 40, 128}}) {
        cShake shake;
        QorRand mirror = shake.mRand;
        for (int i = 0; i < 4; ++i) mirror.next();
        const float extra = uniformOf(mirror) * 10.0f;
        shake.request(plainRequest(c.nearX, c.nearY));
        EXPECT_FLOAT_EQ(shake.mDuration, c.base + extra);
        EXPECT_FLOAT_EQ(shake.mStartAmp.x, c.nearX);
        EXPECT_FLOAT_EQ(shake.mCurAmp.y, c.nearY);
        mirror.next(); // the sign draw of a fresh shake
        EXPECT_EQ(shake.mRand.mW, mirror.mW);
    }
}

TEST(Shake, PriorityRuleKeepsOrReplacesTheRunningShake) {
    cShake shake;
    shake.start({4, 4, 0}, 20, 5);
    ASSERT_TRUE(shake.isRunning());

    // A weaker priority is dropped, but only after its five draws.
    QorRand mirror = shake.mRand;
    for (int i = 0; i < 5; ++i) mirror.next();
    shake.request(plainRequest(30, 30));
    EXPECT_FLOAT_EQ(shake.mStartAmp.x, 4.0f);
    EXPECT_EQ(shake.mRand.mW, mirror.mW);

    shake.start({3, 2, 0}, 20, 5);
    EXPECT_FLOAT_EQ(shake.mStartAmp.x, 4.0f) << "equal priority, weaker";
    shake.start({1, 4, 0}, 30, 5);
    EXPECT_FLOAT_EQ(shake.mDuration, 30.0f) << "equal priority, as strong";
    EXPECT_FLOAT_EQ(shake.mStartAmp.x, 1.0f);

    // Late in a run the decayed amplitudes lose to a weak shake.
    for (int i = 0; i < 27; ++i) shake.update(1.0f);
    ASSERT_TRUE(shake.isRunning());
    const float signX = shake.mSignX, signY = shake.mSignY, phase = shake.mPhase;
    ASSERT_GT(phase, 0.0f);
    shake.start({0.5f, 0.5f, 0}, 10, 5);
    EXPECT_FLOAT_EQ(shake.mDuration, 10.0f);
    EXPECT_FLOAT_EQ(shake.mElapsed, 0.0f);
    EXPECT_EQ(shake.mSignX, signX);
    EXPECT_EQ(shake.mSignY, signY);
    EXPECT_EQ(shake.mPhase, phase);

    shake.start({0.1f, 0.1f, 0}, 12, 6);
    EXPECT_FLOAT_EQ(shake.mDuration, 12.0f) << "a higher priority always replaces";
}

TEST(Shake, UpdateWobblesAndDecaysToSilence) {
    cShake shake;
    shake.start({4, 4, 0}, 3, 0);
    QorRand mirror = shake.mRand;
    const float step = 0.5f;
    const float phase = step * ((mirror.next() & 1u) ? 1.25f : 1.0f);
    const float signX = shake.mSignX;
    shake.update(step);
    EXPECT_FLOAT_EQ(shake.mOutput.x, std::sin(phase * 6.2831855f / 6.0f) * 4.0f * signX);
    EXPECT_FLOAT_EQ(shake.mOutput.y, std::sin((phase + 3.0f) * 6.2831855f / 6.0f) * 4.0f);
    EXPECT_FLOAT_EQ(shake.mCurAmp.x, 4.0f * (1.0f - 0.5f / 3.0f));
    for (int i = 0; i < 5; ++i) shake.update(step);
    EXPECT_FALSE(shake.isRunning());
    shake.update(step);
    EXPECT_EQ(shake.mOutput.x, 0.0f);
    EXPECT_EQ(shake.mOutput.y, 0.0f);
}

TEST(Shake, AttenuationBlendsNearAndFarByTheViewFalloff) {
    const float source[4] = {100, 100, 40, 40};
    const float outer[4] = {100, 100, 2000, 2000};
    cShake::Request request(0, 6, 2, source, outer, 0.5f, true);
    EXPECT_FLOAT_EQ(request.mNearY, 3.0f);
    EXPECT_FLOAT_EQ(request.mNearXRange, 0.75f);
    EXPECT_FLOAT_EQ(request.mFarY, 1.0f);
    request.mNearXRange = request.mNearYRange = 0.0f;
    request.mCameraPos[0] = 150;
    request.mCameraPos[1] = 120;
    cShake near;
    near.request(request);
    EXPECT_EQ(near.mStartAmp.x, 6.0f);
    EXPECT_EQ(near.mStartAmp.y, 3.0f);

    // Source beyond the outer edge: only the far amplitudes are left.
    request.mSourceBox[0] = 1200;
    request.mCameraPos[0] = 0;
    cShake far;
    far.request(request);
    EXPECT_FLOAT_EQ(far.mStartAmp.x, 2.0f);
    EXPECT_FLOAT_EQ(far.mStartAmp.y, 1.0f);

    // Nothing far away and nothing left near: the request is dropped.
    request.mFarX = request.mFarY = 0.0f;
    cShake silent;
    silent.request(request);
    EXPECT_FALSE(silent.isRunning());

    // Halfway between the view's margin and the outer edge.
    EXPECT_FLOAT_EQ(cShake::calcFalloff(0, 540, 20, 0, 1200, 240), 0.5f);
    EXPECT_FLOAT_EQ(cShake::calcFalloff(0, -540, 20, 0, 1200, 240), 0.5f);
}
