#include "game/work/PlayTicks.h"

void advanceTicks(uint64_t& ticks, float speed) {
    if (ticks >= kTickCounterTop) return;
    const float step = 2.0f * speed;
    if (!(step >= 1.0f)) return;
    const uint64_t room = ~uint64_t(0) - ticks;
    // Checked in float first: a step of 2^64 or more has no integer form.
    if (step >= 18446744073709551616.0f || uint64_t(step) > room) {
        ticks = ~uint64_t(0);
        return;
    }
    ticks += uint64_t(step);
}

MinSecHundredths ticksToMinSecHundredths(uint64_t ticks) {
    if (ticks >= 719999) return {99, 59, 99};
    return {uint32_t(ticks / 7200), uint32_t(ticks / kTicksPerSecond % 60),
            uint32_t(ticks % kTicksPerSecond * 99 / kTicksPerSecond)};
}

HourMinSec ticksToHourMinSec(uint64_t ticks) {
    if (ticks >= 43199999) return {99, 59, 59};
    const uint64_t seconds = ticks / kTicksPerSecond;
    return {uint32_t(seconds / 3600), uint32_t(seconds / 60 % 60), uint32_t(seconds % 60)};
}
