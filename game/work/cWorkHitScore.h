#pragma once
// What a hit work books into the score: the player's hits on enemies become
// damage points weighted by the enemy's rank and, in the frame the enemy's
// last gauge empties, a defeat record; for the player itself, whether an
// enemy hit it.

#include "engine/core/QorSharedInstance.h"
#include "engine/core/QorSharedPointer.h"
#include "game/frame/DefeatInfo.h"
#include "game/work/cHitResult.h"

#include <cstdint>

class cHitParams;

class cWorkHitScore : public QorTSharedInstance<cWorkHitScore> {
public:
    using SPtr = QorTSharedPointer<cWorkHitScore>;

    // Sides: 0 none, 1 the player's, 2 the enemies'. Kinds: 0 not scored,
    // 1 player, 2 common enemy, 3 mid-boss, 4 boss; 5 and above do nothing.
    cWorkHitScore(uint8_t scoreSide, uint8_t scoreKind) : mScoreSide(scoreSide), mScoreKind(scoreKind) {}
    ~cWorkHitScore() override;

    // Once a hit pass, before the judge: the total the frame's damage is
    // measured against.
    virtual void updateVital(cHitParams* params);
    // Books the frame's results of the work into the game manager's score;
    // nothing without a game manager.
    virtual void onHitResult(cHitParams* params, cHitResult::Sides& result);
    // What the frame's results book: damage points before their rank weight,
    // a defeat, and whether an enemy hit the player.
    struct Booking {
        float damagePoints = 0.0f;
        uint8_t rank = 0;
        bool defeated = false;
        Score::DefeatInfo defeat;
        bool hitTaken = false;
    };
    Booking book(cHitParams* params, const cHitResult::Sides& result) const;

    uint8_t mScoreSide;
    uint8_t mScoreKind;
    float mVitalTotal = 0.0f;
};
