#pragma once
// The game's hit description: three groups, group 2 being the hit system's
// own; group 0 attacks 1 and 2, group 1 attacks 0 and 2, group 2 attacks all
// three. The low 16 bits of a rectangle tag index the party's parameters.

#include "game/hit/OzrcHitInfo.h"

class cHitInfo : public OzrcHitInfo {
public:
    uint32_t getGroupCount() const override { return 3; }
    const JudgePair* getJudgePairs() const override;
    uint32_t getJudgePairCount() const override { return 7; }
    const CodeField* getCodeFields() const override;
    uint32_t getCodeFieldCount() const override { return 2; }
    int32_t getSystemGroup() const override { return 2; }
    int32_t getValue9() const override { return -1; }
    int32_t getValue10() const override { return -1; }
    bool getStartParity() const override { return false; }
    int32_t getValue16() const override { return 0; }
    int32_t getValue17() const override { return 3; }
    int32_t getValue18() const override { return 0; }
    int32_t getValue19() const override { return 3; }
};
