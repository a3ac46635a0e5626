#include "game/player/PlDefaultHitParams.h"

#include <bit>
#include <cstdint>

namespace {

constexpr int32_t kGroup = 2;
constexpr uint8_t kAttackBase = 1;
constexpr uint8_t kPowerFloat = 0;
constexpr uint8_t kPowerColumn = 3;

Hit::AttackParams attack(int32_t kind, uint32_t attributes, uint8_t powerType, uint32_t power) {
    return Hit::AttackParams(kGroup, kAttackBase, cHitPow(cHitPow::Use(0), cHitPow::Type(powerType, power)),
                             kind, attributes, 0, 0);
}

} // namespace

std::span<const Hit::AttackParams> getPlayerAttackParams() {
    static const Hit::AttackParams kAttacks[] = {
        attack(0, 0x800, kPowerColumn, 13),
        attack(1, 0x1, kPowerFloat, std::bit_cast<uint32_t>(1.0f)),
        attack(6, 0x800, kPowerColumn, 0),
        attack(7, 0x1, kPowerColumn, 0),
    };
    return kAttacks;
}

const Hit::DefenseParams& getPlayerDefenseParams() {
    static const Hit::DefenseParams kDefense(kGroup, 0, 0x2010, 0);
    return kDefense;
}
