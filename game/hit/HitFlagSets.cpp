#include "game/hit/HitFlagSets.h"

namespace {

using Kind = Hit::AttackKind::eId;
using Defense = Hit::DefenseKind::eId;

Kind kind(int32_t id) {
    return static_cast<Kind>(id);
}

} // namespace

// A constant of one id, of two ids, of all or none, or the union of other getters.
#define FLAG_CONST(Type, name, init)                                                                         \
    Type name() {                                                                                            \
        static const Type flags = init;                                                                      \
        return flags;                                                                                        \
    }
#define ATTACK_KIND(n) FLAG_CONST(Hit::AttackKindFlags, getAttackKindFlags_##n, Hit::AttackKindFlags(kind(n)))
#define ALIAS(Type, name, of)                                                                                \
    Type name() {                                                                                            \
        return of();                                                                                         \
    }
#define WORD(name, bit) FLAG_CONST(Hit::WordFlags, name, Hit::WordFlags(uint32_t(bit)))
#define WORD_UNION(name, a, b) FLAG_CONST(Hit::WordFlags, name, a() | b())

ATTACK_KIND(0)
ATTACK_KIND(1)
ATTACK_KIND(2)
ATTACK_KIND(3)
ATTACK_KIND(4)
ATTACK_KIND(5)
ALIAS(Hit::AttackKindFlags, getAttackKindFlags_5_alias, getAttackKindFlags_5)
ATTACK_KIND(6)
ATTACK_KIND(7)
ATTACK_KIND(8)
ATTACK_KIND(9)
ALIAS(Hit::AttackKindFlags, getAttackKindFlags_9_alias, getAttackKindFlags_9)
ATTACK_KIND(10)
ATTACK_KIND(11)
ATTACK_KIND(12)
ATTACK_KIND(13)
ATTACK_KIND(14)
ALIAS(Hit::AttackKindFlags, getAttackKindFlags_14_alias, getAttackKindFlags_14)
ATTACK_KIND(15)
ATTACK_KIND(16)
ATTACK_KIND(17)
ATTACK_KIND(18)
ATTACK_KIND(19)
ATTACK_KIND(20)
ALIAS(Hit::AttackKindFlags, getAttackKindFlags_20_alias, getAttackKindFlags_20)
ATTACK_KIND(21)
ATTACK_KIND(22)
ATTACK_KIND(26)
ATTACK_KIND(27)
ATTACK_KIND(30)
ATTACK_KIND(31)
FLAG_CONST(Hit::AttackKindFlags, getAttackKindFlags_none, Hit::AttackKindFlags(false))

FLAG_CONST(Hit::AttackKindFlags, getAttackKindFlags_0_6, getAttackKindFlags_0() | getAttackKindFlags_6())
FLAG_CONST(Hit::AttackKindFlags, getAttackKindFlags_1_7, getAttackKindFlags_1() | getAttackKindFlags_7())
FLAG_CONST(Hit::AttackKindFlags, getAttackKindFlags_2_3_4,
           getAttackKindFlags_2() | getAttackKindFlags_3() | getAttackKindFlags_4())
FLAG_CONST(Hit::AttackKindFlags, getAttackKindFlags_6_7, getAttackKindFlags_6() | getAttackKindFlags_7())
FLAG_CONST(Hit::AttackKindFlags, getAttackKindFlags_8_9, getAttackKindFlags_8() | getAttackKindFlags_9())
FLAG_CONST(Hit::AttackKindFlags, getAttackKindFlags_10_11_12_13,
           getAttackKindFlags_10() | getAttackKindFlags_11() | getAttackKindFlags_12() |
               getAttackKindFlags_13())
FLAG_CONST(Hit::AttackKindFlags, getAttackKindFlags_10_to_14,
           getAttackKindFlags_10_11_12_13() | getAttackKindFlags_14_alias())
FLAG_CONST(Hit::AttackKindFlags, getAttackKindFlags_15_16, getAttackKindFlags_15() | getAttackKindFlags_16())
FLAG_CONST(Hit::AttackKindFlags, getAttackKindFlags_15_16_copy, getAttackKindFlags_15_16())
FLAG_CONST(Hit::AttackKindFlags, getAttackKindFlags_6_to_19,
           getAttackKindFlags_6_7() | getAttackKindFlags_8_9() | getAttackKindFlags_10_to_14() |
               getAttackKindFlags_15_16_copy() | getAttackKindFlags_17() | getAttackKindFlags_18() |
               getAttackKindFlags_19())
FLAG_CONST(Hit::AttackKindFlags, getAttackKindFlags_0_to_21,
           getAttackKindFlags_0_6() | getAttackKindFlags_1_7() | getAttackKindFlags_2_3_4() |
               getAttackKindFlags_5_alias() | getAttackKindFlags_6_to_19() | getAttackKindFlags_20_alias() |
               getAttackKindFlags_21())

Hit::AttackKindFlags getAttackKindFlags_30_31() {
    return getAttackKindFlags_30() | getAttackKindFlags_31();
}

FLAG_CONST(Hit::DefenseKindFlags, getDefenseKindFlags_0, Hit::DefenseKindFlags(static_cast<Defense>(0)))
FLAG_CONST(Hit::DefenseKindFlags, getDefenseKindFlags_1, Hit::DefenseKindFlags(static_cast<Defense>(1)))
FLAG_CONST(Hit::DefenseKindFlags, getDefenseKindFlags_7, Hit::DefenseKindFlags(static_cast<Defense>(7)))

WORD(getAttackAttrFlags_0, 0)
WORD(getAttackAttrFlags_1, 1)
WORD_UNION(getHitFlags_0_1, getAttackAttrFlags_0, getAttackAttrFlags_1)
WORD(getAttackAttrFlags_2, 2)
WORD(getAttackAttrFlags_3, 3)
WORD(getAttackAttrFlags_4, 4)
WORD_UNION(getAttackAttrFlags_3_4, getAttackAttrFlags_3, getAttackAttrFlags_4)
FLAG_CONST(Hit::WordFlags, getAttackAttrFlags_5_15, Hit::WordFlags(5u, 15u))
WORD(getAttackAttrFlags_6, 6)
WORD(getAttackAttrFlags_7, 7)
WORD(getAttackAttrFlags_8, 8)
WORD(getAttackAttrFlags_9, 9)
WORD(getAttackAttrFlags_10, 10)
WORD(getAttackAttrFlags_11, 11)
WORD(getAttackAttrFlags_12, 12)
WORD(getAttackAttrFlags_13, 13)
WORD(getAttackAttrFlags_14, 14)
WORD(getAttackAttrFlags_16, 16)
FLAG_CONST(Hit::WordFlags, getAttackAttrFlags_none, Hit::WordFlags(false))

WORD(getDefenseAttrFlags_0, 0)
WORD(getDefenseAttrFlags_1, 1)
WORD(getDefenseAttrFlags_2, 2)
WORD(getDefenseAttrFlags_3, 3)
WORD(getDefenseAttrFlags_4, 4)
WORD(getDefenseAttrFlags_5, 5)
WORD(getDefenseAttrFlags_6, 6)
WORD_UNION(getHitFlags_5_6, getDefenseAttrFlags_5, getDefenseAttrFlags_6)
WORD(getDefenseAttrFlags_7, 7)
WORD(getDefenseAttrFlags_8, 8)
WORD_UNION(getDefenseAttrFlags_7_8, getDefenseAttrFlags_7, getDefenseAttrFlags_8)
WORD(getDefenseAttrFlags_9, 9)
WORD(getDefenseAttrFlags_10, 10)
WORD(getDefenseAttrFlags_12, 12)
FLAG_CONST(Hit::WordFlags, getDefenseAttrFlags_none, Hit::WordFlags(false))

WORD(getReactionFlags_0, 0)
WORD(getReactionFlags_1, 1)
WORD(getReactionFlags_2, 2)
WORD(getReactionFlags_3, 3)
WORD_UNION(getHitFlags_2_3, getReactionFlags_2, getReactionFlags_3)
WORD(getReactionFlags_4, 4)
WORD_UNION(getHitFlags_2_3_4, getHitFlags_2_3, getReactionFlags_4)
WORD(getReactionFlags_5, 5)
WORD(getReactionFlags_6, 6)
WORD(getReactionFlags_7, 7)
WORD(getReactionFlags_8, 8)
FLAG_CONST(Hit::WordFlags, getHitFlags_none, Hit::WordFlags(false))
FLAG_CONST(Hit::WordFlags, getReactionFlags_all, Hit::WordFlags(true))

FLAG_CONST(Hit::ByteIdFlags, getAttackerFlags_1, Hit::ByteIdFlags(uint8_t(1)))
FLAG_CONST(Hit::ByteIdFlags, getAttackerFlags_2, Hit::ByteIdFlags(uint8_t(2)))
FLAG_CONST(Hit::ByteIdFlags, getHitScoreKindFlags_1, Hit::ByteIdFlags(uint8_t(1)))
