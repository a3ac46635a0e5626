#pragma once
// Play and mission times are tick counts at 120 a second: two ticks per
// frame at normal speed. The counters stop just short of the top of their
// range, and the displays stop at their widest form.

#include <cstdint>

inline constexpr uint64_t kTicksPerSecond = 120;
// A counter at or above this no longer counts.
inline constexpr uint64_t kTickCounterTop = ~uint64_t(0) - 15;

// One frame: adds the whole part of two times the speed unless the counter
// is at kTickCounterTop or above. A negative or NaN speed adds nothing; a
// huge one saturates at the top of the range instead of wrapping.
void advanceTicks(uint64_t& ticks, float speed);

struct MinSecHundredths {
    uint32_t minutes = 0;
    uint32_t seconds = 0;
    // 0 to 98 in the range; 99 only in the saturated 99:59:99.
    uint32_t hundredths = 0;
};
MinSecHundredths ticksToMinSecHundredths(uint64_t ticks);

struct HourMinSec {
    uint32_t hours = 0;
    uint32_t minutes = 0;
    uint32_t seconds = 0;
};
HourMinSec ticksToHourMinSec(uint64_t ticks);
