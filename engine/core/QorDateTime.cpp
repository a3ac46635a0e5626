#include "engine/core/QorDateTime.h"

#include <ctime>

void makeLocalDateTime(int64_t time, QorDateTime& dest) {
    std::time_t value = time == 0 ? std::time(nullptr) : static_cast<std::time_t>(time);
    std::tm local{};
    if (!localtime_r(&value, &local)) local = std::tm{};
    int year = local.tm_year + 1900;
    int month = local.tm_mon + 1;
    dest.mYear = year;
    dest.mMonth = month;
    dest.mDay = local.tm_mday;
    dest.mHour = local.tm_hour;
    dest.mMinute = local.tm_min;
    dest.mSecond = local.tm_sec;
    dest.mWeekday = local.tm_wday;
    dest.mTime = static_cast<int64_t>(value);
    dest.mDateText.format("%d-%02d-%02d %02d:%02d:%02d", year, month, local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec);
}
