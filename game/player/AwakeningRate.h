#pragma once
// The chance, in percent, that a dying player awakens instead: 70 until the
// current slot has used an awakening; after that 5, or by the song
// information's level (30, 50, 70 for levels 0, 1, 2 and up) once its flag is
// set. The dying player rolls it with a fresh random value.

#include <cstdint>

int32_t calcAwakeningRate();
// The value modulo 100 is below the rate: rollAwakening(169) holds at 70.
bool rollAwakening(uint32_t value);
