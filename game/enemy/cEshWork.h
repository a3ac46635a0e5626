#pragma once
// The base of the enemy shots. A shot knocks what it hits the way it faces,
// wherever the rectangles meet, and builds its hit as an enemy shot with one
// vital of 1.

#include "game/work/cActWork.h"

class cEshWork : public cActWork {
    WORK_DECLARE_DTI(cEshWork)
    WORK_DECLARE_OVK_TYPES(cEshWork)

    cEshWork() : cEshWork(0, 0, 0, 0, 0) {}
    cEshWork(int32_t a, int32_t b, int32_t c, int32_t d, int32_t extra);
    ~cEshWork() override;

    // Pi when the shot is mirrored, else 0.
    bool calcHitAngle(cHitJudgeBlock& block, float& angle) override;

    static HitInitializeParams makeHitInitializeParams(const Hit::AttackParams* attacks, int32_t attackCount,
                                                       const Hit::DefenseParams* defenses,
                                                       int32_t defenseCount,
                                                       const cWorkHitReaction::ReactionParams* reactions,
                                                       uint32_t reactionCount);
};
