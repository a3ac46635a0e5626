#pragma once
// A play time of 1/120 s ticks as a display shows it: minutes, seconds and
// hundredths, the hundredths scaled from 120 to 99 steps so that they never
// read 99 until the time stops at 99:59:99 from 719,999 ticks on.

#include <cstdint>

void splitPlayTime(uint64_t ticks, uint32_t& minutes, uint32_t& seconds, uint32_t& hundredths);
