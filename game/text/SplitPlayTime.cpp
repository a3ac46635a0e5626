#include "game/text/SplitPlayTime.h"

#include "game/work/PlayTicks.h"

void splitPlayTime(uint64_t ticks, uint32_t& minutes, uint32_t& seconds, uint32_t& hundredths) {
    const MinSecHundredths split = ticksToMinSecHundredths(ticks);
    minutes = split.minutes;
    seconds = split.seconds;
    hundredths = split.hundredths;
}
