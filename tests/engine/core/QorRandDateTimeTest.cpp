#include "engine/core/QorDateTime.h"
#include "engine/core/QorRand.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(QorRand, XorshiftSequence) {
    QorRand rand;
    EXPECT_EQ(rand.next(), 3701687786u);
    EXPECT_EQ(rand.next(), 458299110u);
    rand.seed(1, 2, 3, 4);
    // t = 1 ^ (1 << 11) = 2049; w = 4 ^ 0 ^ 2049 ^ 8
    EXPECT_EQ(rand.next(), 4u ^ 2049u ^ 8u);
}

TEST(QorDateTime, FillsFieldsAndDateText) {
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 7;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_isdst = -1;
    const std::time_t time = std::mktime(&local);

    QorDateTime d;
    makeLocalDateTime(time, d);
    EXPECT_EQ(d.mDateText, "2024-03-07 09:05:00");
    EXPECT_EQ(d.mYear.getInt(), 2024);
    EXPECT_EQ(d.mMonth.getInt(), 3);
    EXPECT_EQ(d.mDay.getInt(), 7);
    EXPECT_EQ(d.mHour.getInt(), 9);
    EXPECT_EQ(d.mMinute.getInt(), 5);
    EXPECT_EQ(d.mSecond.getInt(), 0);
    EXPECT_EQ(d.mWeekday.getInt(), 4); // a Thursday
    EXPECT_EQ(d.mTime.getInt(), static_cast<int64_t>(time));
    EXPECT_EQ(d.mYear.getFlags(), QorString::kIntValid);

    makeLocalDateTime(0, d);
    EXPECT_GE(d.mYear.getInt(), 2024);
}
