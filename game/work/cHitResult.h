#pragma once
// A frame's hit results. Every accepted pair is filed twice, under the
// attacker as side 0 and under the defender as side 1, as an entry that
// keeps the pair's judge block as the judge left it and the amount of the hit.

#include "game/work/cHitJudgeBlock.h"

#include <map>
#include <vector>

class cHitResult {
public:
    class Params {
    public:
        Params(const cHitJudgeBlock& block, float amount) : mBlock(block), mAmount(amount) {}
        Params(const Params&) = default;
        virtual ~Params();

        cHitJudgeBlock mBlock;
        // The damage the attack's power gave; 0 when it does no damage.
        float mAmount;
    };

    // One work's results: by side (0 attacker, 1 defender), then by result
    // group (0 damage, 1 no damage, 2 guard, 3 hyper guard).
    using Entries = std::vector<Params>;
    using Groups = std::map<int32_t, Entries>;
    using Sides = std::map<int32_t, Groups>;

    virtual ~cHitResult();
};
