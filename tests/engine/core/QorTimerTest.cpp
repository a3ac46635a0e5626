#include "engine/core/QorTimer.h"

#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

namespace {
int64_t gNow = 0;
int64_t fakeCounter() { return gNow; }

struct FakeClock : ::testing::Test {
    void SetUp() override {
        gNow = 5'000'000'000;
        platform::setCounterOverride(fakeCounter);
    }
    void TearDown() override { platform::setCounterOverride(nullptr); }
};
} // namespace

TEST_F(FakeClock, ElapsedFollowsTheCounter) {
    QorTimer timer;
    gNow += 1'500'000'000;
    EXPECT_FLOAT_EQ(timer.getElapsed(), 1.5f);
    timer.restart();
    EXPECT_FLOAT_EQ(timer.getElapsed(), 0.0f);
}

TEST_F(FakeClock, SetElapsedZeroIsRestartAndNegativeReadsNegative) {
    QorTimer timer;
    gNow += 2'000'000'000;
    timer.setElapsed(0.0f);
    EXPECT_FLOAT_EQ(timer.getElapsed(), 0.0f);
    timer.setElapsed(-0.25f);
    EXPECT_FLOAT_EQ(timer.getElapsed(), -0.25f);
    timer.setElapsed(3.0f);
    EXPECT_FLOAT_EQ(timer.getElapsed(), 3.0f);
}

TEST_F(FakeClock, MillisecondTimerSurvivesTheWrap) {
    // The millisecond value is the counter in ms truncated to 32 bits.
    gNow = (int64_t{0xFFFFFFFF} - 10) * 1'000'000;
    QorTimer timer = QorTimer::makeMillisecondTimer();
    gNow += 25'000'000; // 25 ms later, past the wrap
    EXPECT_FLOAT_EQ(timer.getElapsed(), 0.025f);
    gNow += 1'400'000; // whole milliseconds only
    EXPECT_FLOAT_EQ(timer.getElapsed(), 0.026f);
}
