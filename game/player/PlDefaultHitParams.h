#pragma once
// The player's hit records, made once before boot: the attack rectangle's tag
// picks the attack record by its place in the list.
//
//   tag  attack kind  attribute  power        used by
//   0    0            0x800      column 13    the dash
//   1    1            0x1        1.0          the blitz dash
//   2    6            0x800      column 0     the dash with a Nexus lock
//   3    7            0x1        column 0     the blitz dash with a Nexus lock
//
// The one defence record has the attribute mask 0x2010.

#include "game/hit/HitParams.h"

#include <span>

std::span<const Hit::AttackParams> getPlayerAttackParams();
const Hit::DefenseParams& getPlayerDefenseParams();
