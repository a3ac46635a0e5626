#pragma once
// Experience for the player and items at a defeat. cActWork::giveDefeatReward
// reads both from the defeated work's enemy hit record; the EXP items grant
// their amount through addPlayerExp.

#include "engine/math/Vector.h"

#include <cstdint>

// Adds EXP to the current save slot, levelling up as often as the level table
// allows (at most to 99, where EXP stays 0), announces a level up on the
// cockpit and, with the levelling ability, sets the player's vital to the
// new level's. Marks the slot changed unless the amount is 0.
void addPlayerExp(uint32_t amount);

// The items of the drop row at the position (row 0 drops nothing), made by
// the items' library through the hook it installs at start-up; nothing
// without it.
void dropDefeatItems(const math::Vector3& position, uint32_t row);
inline void (*sDropDefeatItems)(const math::Vector3& position, uint32_t row) = nullptr;
