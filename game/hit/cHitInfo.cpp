#include "game/hit/cHitInfo.h"

const OzrcHitInfo::JudgePair* cHitInfo::getJudgePairs() const {
    static constexpr JudgePair kPairs[] = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
    return kPairs;
}

const OzrcHitInfo::CodeField* cHitInfo::getCodeFields() const {
    static constexpr CodeField kFields[] = {{0xFFFFu, 0}, {0xFFFFu, 0}};
    return kFields;
}
