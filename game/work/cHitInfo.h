#pragma once
// The game's hit description: three groups, group 2 being the hit system's
// own; group 0 attacks 1 and 2, group 1 attacks 0 and 2, group 2 attacks all
// three. The low 16 bits of a rectangle tag index the party's parameters.
//
// It makes the works' hit parameters and the judge block of every contact,
// and runs the frame's judge on the judge list:
//  1. body and barrier contacts are judged for damage (the works may refuse,
//     hit-once attacks skip defenders they already hit) and get their angle;
//  2-5. screen and search contacts are only told to the works;
//  6. every attacker's body attacks are cut at the nearest barrier in their
//     direction (barriers of all its defenders count);
//  7-8. an attack on a work that hits back may be withdrawn by its own work;
//  9. every (defender, attacker) pair files its results: one per barrier
//     rectangle, the strongest of the body contacts.

#include "game/hit/OzrcHitInfo.h"
#include "game/hit/OzrcHitJudgeListCtrl.h"
#include "game/work/cHitResult.h"

class cHitInfo : public OzrcHitInfo {
public:
    ~cHitInfo() override;

    uint32_t getGroupCount() const override { return 3; }
    const JudgePair* getJudgePairs() const override;
    uint32_t getJudgePairCount() const override { return 7; }
    const CodeField* getCodeFields() const override;
    uint32_t getCodeFieldCount() const override { return 2; }
    int32_t getSystemGroup() const override { return 2; }
    int32_t getValue9() const override { return -1; }
    int32_t getValue10() const override { return -1; }
    bool getStartParity() const override { return false; }
    void judgeList(OzrcHitJudgeListCtrl& control) override;
    OzrcHitParams::SPtr createHitParams() override;
    OzrcHitJudgeBlock::SPtr createHitJudgeBlock(const CreateHitJudgeBlockParams& request) override;
    int32_t getValue16() const override { return 0; }
    int32_t getValue17() const override { return 3; }
    int32_t getValue18() const override { return 0; }
    int32_t getValue19() const override { return 3; }

    // The passes; each answers whether the block stays.
    static bool checkJudgeListCallbackDamage(OzrcHitJudgeBlock& block);
    static bool checkJudgeListCallbackMapAttack(OzrcHitJudgeBlock& block);
    static bool checkJudgeListCallbackMapDefense(OzrcHitJudgeBlock& block);
    static bool checkJudgeListCallbackSearchAttack(OzrcHitJudgeBlock& block);
    static bool checkJudgeListCallbackSearchDefense(OzrcHitJudgeBlock& block);
    // On the list keyed by attacker, then on the one keyed by defender.
    static bool checkJudgeListCallbackAttackSideShield(OzrcHitJudgeListCtrl::JudgeList& list);
    static bool checkJudgeListCallbackMutualHit(OzrcHitJudgeListCtrl::JudgeList& list);
    // One (defender, attacker) entry of the list keyed by defender: files the
    // pair's results and the attacker's hit history. Always true.
    bool resolvePairBlocks(OzrcHitJudgeListCtrl::CodeMap& codes, OzrcHitParams* attacker,
                           OzrcHitParams* defender);

    cHitResult& getResult() { return mResult; }

private:
    cHitResult mResult;
};
