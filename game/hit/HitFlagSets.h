#pragma once
// The named flag sets of the hit records. Each getter builds its constant
// once, on first use (unions from the getters of their parts), and hands out
// copies. A getter whose name ends in _alias shares the constant of the
// getter without it.

#include "game/hit/HitParams.h"

namespace Hit {
// One-word sets: attack and defence attributes and reactions (ids 0 to 31),
// and sets over ids stored in one byte.
using WordFlags = OzrcFlag<uint32_t, 32>;
using ByteIdFlags = OzrcFlag<uint8_t, 32>;
} // namespace Hit

#define HIT_ATTACK_KIND_GETTER(n) Hit::AttackKindFlags getAttackKindFlags_##n();
HIT_ATTACK_KIND_GETTER(0)
HIT_ATTACK_KIND_GETTER(1)
HIT_ATTACK_KIND_GETTER(2)
HIT_ATTACK_KIND_GETTER(3)
HIT_ATTACK_KIND_GETTER(4)
HIT_ATTACK_KIND_GETTER(5)
HIT_ATTACK_KIND_GETTER(5_alias)
HIT_ATTACK_KIND_GETTER(6)
HIT_ATTACK_KIND_GETTER(7)
HIT_ATTACK_KIND_GETTER(8)
HIT_ATTACK_KIND_GETTER(9)
HIT_ATTACK_KIND_GETTER(9_alias)
HIT_ATTACK_KIND_GETTER(10)
HIT_ATTACK_KIND_GETTER(11)
HIT_ATTACK_KIND_GETTER(12)
HIT_ATTACK_KIND_GETTER(13)
HIT_ATTACK_KIND_GETTER(14)
HIT_ATTACK_KIND_GETTER(14_alias)
HIT_ATTACK_KIND_GETTER(15)
HIT_ATTACK_KIND_GETTER(16)
HIT_ATTACK_KIND_GETTER(15_16_copy)
HIT_ATTACK_KIND_GETTER(17)
HIT_ATTACK_KIND_GETTER(18)
HIT_ATTACK_KIND_GETTER(19)
HIT_ATTACK_KIND_GETTER(20)
HIT_ATTACK_KIND_GETTER(20_alias)
HIT_ATTACK_KIND_GETTER(21)
HIT_ATTACK_KIND_GETTER(22)
HIT_ATTACK_KIND_GETTER(26)
HIT_ATTACK_KIND_GETTER(27)
HIT_ATTACK_KIND_GETTER(30)
HIT_ATTACK_KIND_GETTER(31)
HIT_ATTACK_KIND_GETTER(none)
// The hit system's combined sets.
HIT_ATTACK_KIND_GETTER(0_6)
HIT_ATTACK_KIND_GETTER(1_7)
HIT_ATTACK_KIND_GETTER(2_3_4)
HIT_ATTACK_KIND_GETTER(6_7)
HIT_ATTACK_KIND_GETTER(8_9)
HIT_ATTACK_KIND_GETTER(10_11_12_13)
HIT_ATTACK_KIND_GETTER(10_to_14)
HIT_ATTACK_KIND_GETTER(15_16)
HIT_ATTACK_KIND_GETTER(6_to_19)
HIT_ATTACK_KIND_GETTER(0_to_21)
// Built afresh on each call.
HIT_ATTACK_KIND_GETTER(30_31)
#undef HIT_ATTACK_KIND_GETTER

Hit::DefenseKindFlags getDefenseKindFlags_0();
Hit::DefenseKindFlags getDefenseKindFlags_1();
Hit::DefenseKindFlags getDefenseKindFlags_7();

#define HIT_WORD_GETTER(name) Hit::WordFlags name();
HIT_WORD_GETTER(getAttackAttrFlags_0)
HIT_WORD_GETTER(getAttackAttrFlags_1)
HIT_WORD_GETTER(getHitFlags_0_1)
HIT_WORD_GETTER(getAttackAttrFlags_2)
HIT_WORD_GETTER(getAttackAttrFlags_3)
HIT_WORD_GETTER(getAttackAttrFlags_4)
HIT_WORD_GETTER(getAttackAttrFlags_3_4)
HIT_WORD_GETTER(getAttackAttrFlags_5_15)
HIT_WORD_GETTER(getAttackAttrFlags_6)
HIT_WORD_GETTER(getAttackAttrFlags_7)
HIT_WORD_GETTER(getAttackAttrFlags_8)
HIT_WORD_GETTER(getAttackAttrFlags_9)
HIT_WORD_GETTER(getAttackAttrFlags_10)
HIT_WORD_GETTER(getAttackAttrFlags_11)
HIT_WORD_GETTER(getAttackAttrFlags_12)
HIT_WORD_GETTER(getAttackAttrFlags_13)
HIT_WORD_GETTER(getAttackAttrFlags_14)
HIT_WORD_GETTER(getAttackAttrFlags_16)
HIT_WORD_GETTER(getAttackAttrFlags_none)
HIT_WORD_GETTER(getDefenseAttrFlags_0)
HIT_WORD_GETTER(getDefenseAttrFlags_1)
HIT_WORD_GETTER(getDefenseAttrFlags_2)
HIT_WORD_GETTER(getDefenseAttrFlags_3)
HIT_WORD_GETTER(getDefenseAttrFlags_4)
HIT_WORD_GETTER(getDefenseAttrFlags_5)
HIT_WORD_GETTER(getDefenseAttrFlags_6)
HIT_WORD_GETTER(getHitFlags_5_6)
HIT_WORD_GETTER(getDefenseAttrFlags_7)
HIT_WORD_GETTER(getDefenseAttrFlags_8)
HIT_WORD_GETTER(getDefenseAttrFlags_7_8)
HIT_WORD_GETTER(getDefenseAttrFlags_9)
HIT_WORD_GETTER(getDefenseAttrFlags_10)
HIT_WORD_GETTER(getDefenseAttrFlags_12)
HIT_WORD_GETTER(getDefenseAttrFlags_none)
HIT_WORD_GETTER(getReactionFlags_0)
HIT_WORD_GETTER(getReactionFlags_1)
HIT_WORD_GETTER(getReactionFlags_2)
HIT_WORD_GETTER(getReactionFlags_3)
HIT_WORD_GETTER(getHitFlags_2_3)
HIT_WORD_GETTER(getReactionFlags_4)
HIT_WORD_GETTER(getHitFlags_2_3_4)
HIT_WORD_GETTER(getReactionFlags_5)
HIT_WORD_GETTER(getReactionFlags_6)
HIT_WORD_GETTER(getReactionFlags_7)
HIT_WORD_GETTER(getReactionFlags_8)
HIT_WORD_GETTER(getHitFlags_none)
HIT_WORD_GETTER(getReactionFlags_all)
#undef HIT_WORD_GETTER

Hit::ByteIdFlags getAttackerFlags_1();
Hit::ByteIdFlags getAttackerFlags_2();
Hit::ByteIdFlags getHitScoreKindFlags_1();
