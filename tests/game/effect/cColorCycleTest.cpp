#include "game/effect/cColorCycle.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorTween.h"

#include <gtest/gtest.h>

namespace {

struct ColorCycle : ::testing::Test {
    QorObjParams owner;
    QorTween tween{&owner};
    cColorCycle cycle{&owner};

    // One frame as a work's post-processing runs it.
    void frame() {
        tween.apply();
        cycle.step();
        cycle.apply(tween);
    }
};

TEST_F(ColorCycle, DamageFlashBlinksThreeTimesAndThenShowsTheTween) {
    tween.setChannel(QorTween::kAddColorG, 0.25f);
    tween.setChannel(QorTween::kAddColorA, 0.5f);
    for (int32_t key = 0; key < 3; ++key) cycle.set(key, 4.0f, 12.0f, 0.0f, 0.75f, true);
    const float blink[] = {0.0f, 0.75f, 0.75f, 0.0f};
    for (int frame = 1; frame <= 12; ++frame) {
        SCOPED_TRACE(frame);
        this->frame();
        EXPECT_EQ(owner.mAddColor.r, blink[(frame - 1) % 4]);
        EXPECT_EQ(owner.mAddColor.g, blink[(frame - 1) % 4]);
        EXPECT_EQ(owner.mAddColor.a, 0.5f);
    }
    frame();
    EXPECT_EQ(owner.mAddColor.r, 0.0f);
    EXPECT_EQ(owner.mAddColor.g, 0.25f);
    EXPECT_TRUE(cycle.getCycles().empty());
}

TEST_F(ColorCycle, AMovingTweenChannelKeepsItsColour) {
    cycle.set(1, 4.0f, -1.0f, 1.0f, 1.0f, false);
    tween.setMotion(QorTween::kAddColorG, 0.0f, 100.0f);
    tween.setChannel(QorTween::kAddColorG, 0.125f);
    frame();
    EXPECT_EQ(owner.mAddColor.g, 0.125f);
    float value = 0.0f;
    EXPECT_FALSE(cycle.getValue(tween, QorTween::kAddColorG, 1, value));
    EXPECT_TRUE(cycle.getValue(tween, QorTween::kAddColorR, 1, value));
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(cycle.getValue(tween, QorTween::kAddColorR, 0, value));
}

TEST_F(ColorCycle, ValuesAreClampedAndOrderedAndSineFollowsThePhase) {
    cycle.set(0, 8.0f, -1.0f, 1.5f, -0.5f, false);
    const cColorCycle::Cycle& c = cycle.getCycles().at(0);
    EXPECT_EQ(c.low, 0.0f);
    EXPECT_EQ(c.high, 1.0f);
    frame();
    frame();
    EXPECT_FLOAT_EQ(owner.mAddColor.r, 0.70710677f); // sin(π/4)
    // Without a lifetime it runs on; setting it again restarts it.
    for (int i = 0; i < 100; ++i) frame();
    EXPECT_TRUE(cycle.contains(0));
    cycle.set(0, 8.0f, -1.0f, 0.0f, 1.0f, false);
    EXPECT_EQ(cycle.getCycles().at(0).phase, 0.0f);
}

TEST_F(ColorCycle, PeriodZeroRunsAsATenthOfAFrameAndOtherKeysAreRefused) {
    cycle.set(2, 0.0f, -1.0f, 0.2f, 0.6f, true);
    frame();
    EXPECT_NEAR(cycle.getCycles().at(2).speed, 31.415926f, 1e-4f);
    // The phase, reduced once per frame, keeps growing: the blink stays high.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_GT(cycle.getCycles().at(2).phase, 3.14159265f);
    EXPECT_EQ(owner.mAddColor.b, 0.6f);

    cycle.set(3, 4.0f, 12.0f, 0.0f, 1.0f, true);
    cycle.set(-1, 4.0f, 12.0f, 0.0f, 1.0f, true);
    EXPECT_EQ(cycle.getCycles().size(), 1u);
}

} // namespace
