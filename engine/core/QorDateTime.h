#pragma once
// The local date and time as engine strings: numbers hold integers only, the
// date text reads "2024-03-07 09:05:00".

#include "engine/core/QorString.h"

struct QorDateTime {
    QorString mYear;
    QorString mMonth; // 1 to 12
    QorString mDay;   // 1 to 31
    QorString mHour;  // 0 to 23
    QorString mMinute;
    QorString mSecond;
    QorString mDateText;
    QorString mWeekday; // 0 Sunday to 6 Saturday
    QorString mTime;    // seconds since 1970-01-01 00:00 UTC
};

// Fills dest from a time value in local time; 0 means now.
void makeLocalDateTime(int64_t time, QorDateTime& dest);
