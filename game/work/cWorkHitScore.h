#pragma once
// What a hit work books into the score: on which side it fights and as what
// kind of foe it counts. This is the part the hit work makes and steps; the
// damage and defeat booking comes with the score records.

#include "engine/core/QorSharedInstance.h"
#include "engine/core/QorSharedPointer.h"
#include "game/work/cHitResult.h"

#include <cstdint>

class cHitParams;

class cWorkHitScore : public QorTSharedInstance<cWorkHitScore> {
public:
    using SPtr = QorTSharedPointer<cWorkHitScore>;

    // Sides: 0 none, 1 the player's, 2 the enemies'. Kinds: 0 not scored,
    // 1 player, 2 common enemy, 3 mid-boss, 4 boss.
    cWorkHitScore(uint8_t scoreSide, uint8_t scoreKind) : mScoreSide(scoreSide), mScoreKind(scoreKind) {}
    ~cWorkHitScore() override;

    // Once a hit pass, before the judge.
    void updateVital(cHitParams*) {}
    void onHitResult(cHitParams*, cHitResult::Sides&) {}

    uint8_t mScoreSide;
    uint8_t mScoreKind;
};
