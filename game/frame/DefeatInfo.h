#pragma once
// The record of one defeat that the hit score hands to the score control: who
// dealt the final blow (the player part) and who fell (the enemy part).

#include <cstdint>

namespace Score {

class DefeatInfo {
public:
    // Which classes of player attack made the defeat: 0x2 quick, 0x4 aerial,
    // 0x8 and 0x10 aerial with double value, 0x20 rank bonus, 0x1 any other.
    class Pl {
    public:
        Pl() = default;
        explicit Pl(uint32_t flags) : defeatFlags(flags) {}
        Pl(const Pl&) = default;
        Pl& operator=(const Pl&) = default;
        virtual ~Pl() = default;

        uint32_t defeatFlags = 0;
    };

    class Em {
    public:
        Em() = default;
        Em(uint8_t rank, uint8_t locked) : enemyRank(rank), lockedOn(locked) {}
        Em(const Em&) = default;
        Em& operator=(const Em&) = default;
        virtual ~Em() = default;

        // 0 common enemy, 1 mid-boss, 2 boss; anything higher scores nothing.
        uint8_t enemyRank = 0;
        // 1 when the fallen work was locked on; the score ignores values above 1.
        uint8_t lockedOn = 0;
    };

    DefeatInfo() = default;
    DefeatInfo(const Pl& player, const Em& enemy) : pl(player), em(enemy) {}
    DefeatInfo(const DefeatInfo&) = default;
    DefeatInfo& operator=(const DefeatInfo&) = default;
    virtual ~DefeatInfo() = default;

    Pl pl;
    Em em;
};

} // namespace Score
