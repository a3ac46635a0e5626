#include "game/text/SplitPlayTime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SplitPlayTime, SplitsTicksAndStopsAt99_59_99) {
    struct Case {
        uint64_t ticks;
        std::vector<uint32_t> shown;
    };
    for (const Case& c : {Case{0, {0, 0, 0}},
                          {18061, {2, 30, 50}},
                          {119, {0, 0, 98}},
                          {719998, {99, 59, 97}},
                          {719999, {99, 59, 99}},
                          {~uint64_t(0), {99, 59, 99}}}) {
        uint32_t minutes = 7, seconds = 7, hundredths = 7;
        splitPlayTime(c.ticks, minutes, seconds, hundredths);
        EXPECT_EQ((std::vector<uint32_t>{minutes, seconds, hundredths}), c.shown) << c.ticks;
    }
}

} // namespace
