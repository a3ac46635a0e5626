#pragma once
// The judge blocks of one frame, grouped for the game's judge: by the two
// parties of each block, then by the two parties' judge codes. Two copies of
// the grouping exist, list 0 keyed by the attacker first and list 1 keyed by
// the defender first; the orientation selects the current one, on which every
// operation works.
//
// Example: a block with first party A (code 3) and second party D (code 0) is
// filed under list0[A][D][3][0] in orientation 0. setOrientation(1) copies
// every block of list 0 into list 1 under swapped keys, list1[D][A][0][3], and
// leaves list 0 as it was.
//
// Parties are ordered by their records' registration numbers, never by
// address, so the judge walks them in the same order on every run.

#include "engine/core/QorFunction.h"
#include "game/hit/OzrcHitJudgeBlock.h"
#include "game/hit/OzrcHitParams.h"

#include <cstdint>
#include <map>
#include <span>
#include <vector>

class OzrcHitJudgeListCtrl {
public:
    // A gone party (null) comes first.
    struct ByRegistration {
        bool operator()(const OzrcHitParams* a, const OzrcHitParams* b) const;
    };
    using BlockList = std::vector<OzrcHitJudgeBlock::SPtr>;
    using InnerCodeMap = std::map<uint32_t, BlockList>;
    using CodeMap = std::map<uint32_t, InnerCodeMap>;
    using InnerPartyMap = std::map<OzrcHitParams*, CodeMap, ByRegistration>;
    using JudgeList = std::map<OzrcHitParams*, InnerPartyMap, ByRegistration>;
    // Answers true to keep the block.
    using Predicate = std::function<bool(OzrcHitJudgeBlock&)>;
    // Judges one party pair's blocks; answers false to drop the pair.
    using PairStep = std::function<bool(CodeMap&)>;

    OzrcHitJudgeListCtrl() = default;
    virtual ~OzrcHitJudgeListCtrl();
    OzrcHitJudgeListCtrl(const OzrcHitJudgeListCtrl&) = delete;
    OzrcHitJudgeListCtrl& operator=(const OzrcHitJudgeListCtrl&) = delete;

    // A null block is not filed.
    void add(OzrcHitJudgeBlock* block);
    void clear();
    void reset(uint8_t orientation);
    void restart();

    uint8_t getOrientation() const { return mOrientation; }
    uint8_t getStartOrientation() const { return mStartOrientation; }
    JudgeList& getCurrentList() { return mLists[mOrientation]; }
    // List 0 or 1 whatever the orientation.
    const JudgeList& getList(uint8_t orientation) const { return mLists[orientation & 1]; }
    // Values above 1 are ignored.
    void setOrientation(uint8_t orientation);

    // Visits, for every party pair, the entries of each listed outer code and
    // each listed inner code in the order given (creating them), and removes the
    // blocks the predicate rejects. True when any block was removed.
    bool filter(const Predicate& predicate, std::span<const uint32_t> outerCodes,
                std::span<const uint32_t> innerCodes);
    // Hands each party pair's codes to the step and erases the pairs it drops.
    // True when any pair was erased.
    bool resolvePairs(const PairStep& step);

private:
    JudgeList mLists[2];
    uint8_t mStartOrientation = 0;
    uint8_t mOrientation = 0;
};
