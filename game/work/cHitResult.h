#pragma once
// A frame's hit results. Every accepted pair is filed twice, under the
// attacker as side 0 and under the defender as side 1, as an entry that
// keeps the pair's judge block as the judge left it and the amount of the hit.
// Filing a pair also writes both parties' hit states: result bits, the kinds
// that hit or were guarded, and the defender's pending damage or recovery.
//
// Parties are kept in the order of their records' registration, never by
// address.

#include "game/work/cHitJudgeBlock.h"

#include <cstdint>
#include <map>
#include <vector>

class cHitParams;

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

    struct Party {
        QorTWeakPointer<QorSHitEng::QorHitParams> mRecord;
        Sides mSides;
    };

    virtual ~cHitResult();

    // Group: 0 damage, 1 no damage, 2 guard, 3 hyper guard. Computes the
    // pair's damage (or recovery) number, writes both hit states and files
    // the pair under both records.
    void add(int32_t group, const cHitJudgeBlock& block);
    void applyToStates(int32_t group, const cHitJudgeBlock& block, float damage, float recovery);

    // The record's results; null when nothing was filed under it.
    Sides* find(const QorSHitEng::QorHitParams* record);
    const std::map<uint64_t, Party>& getParties() const { return mParties; }
    void clear() { mParties.clear(); }

private:
    Groups& sideOf(cHitParams* record, int32_t side);

    std::map<uint64_t, Party> mParties;
};
