#include "game/work/PlayTicks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PlayTicks, AdvanceAddsTwiceTheSpeedBelowTheTop) {
    const uint64_t top = kTickCounterTop;
    const uint64_t all = ~uint64_t(0);
    EXPECT_EQ(top, all - 15);
    struct Case {
        uint64_t before;
        float speed;
        uint64_t after;
    };
    const Case cases[] = {
        {0, 1.0f, 2},
        {0, 0.5f, 1},
        {0, 0.25f, 0},
        {7, 2.0f, 11},
        {5, -1.0f, 5},
        {5, 0.0f / 0.0f, 5},
        {top - 3, 1.0f, top - 1},
        // Below the top the whole step is added, even past the top.
        {top - 1, 1.0f, top + 1},
        {top, 1.0f, top},
        {all, 1.0f, all},
        // A huge step saturates rather than wrapping.
        {top - 1, 1e30f, all},
        {top - 1, 10.0f, all},
    };
    for (const Case& c : cases) {
        uint64_t ticks = c.before;
        advanceTicks(ticks, c.speed);
        EXPECT_EQ(ticks, c.after) << c.before << " at " << c.speed;
    }
}

TEST(PlayTicks, ConversionsStopAtTheirWidestForm) {
    struct Shown {
        uint64_t ticks;
        std::vector<uint32_t> minSecHundredths;
    };
    for (const Shown& c : {Shown{0, {0, 0, 0}},
                           {119, {0, 0, 98}},
                           {120, {0, 1, 0}},
                           {7200, {1, 0, 0}},
                           {90548, {12, 34, 56}},
                           {719998, {99, 59, 97}},
                           {719999, {99, 59, 99}},
                           {~uint64_t(0), {99, 59, 99}}}) {
        const MinSecHundredths t = ticksToMinSecHundredths(c.ticks);
        EXPECT_EQ((std::vector<uint32_t>{t.minutes, t.seconds, t.hundredths}), c.minSecHundredths) << c.ticks;
    }
    for (const Shown& c : {Shown{431999, {0, 59, 59}},
                           {432000, {1, 0, 0}},
                           {43199998, {99, 59, 59}},
                           {43199999, {99, 59, 59}},
                           {~uint64_t(0), {99, 59, 59}}}) {
        const HourMinSec t = ticksToHourMinSec(c.ticks);
        EXPECT_EQ((std::vector<uint32_t>{t.hours, t.minutes, t.seconds}), c.minSecHundredths) << c.ticks;
    }
}

} // namespace
