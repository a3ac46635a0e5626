#pragma once
// A frame's hit results. Every accepted pair is filed twice, under the
// attacker as side 0 and under the defender as side 1, as an entry that
// keeps the pair's judge block as the judge left it and the amount of the hit.

#include "game/work/cHitJudgeBlock.h"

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

    virtual ~cHitResult();
};
