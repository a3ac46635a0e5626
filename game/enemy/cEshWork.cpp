#include "game/enemy/cEshWork.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "game/work/cHitAngle.h"

WORK_DEFINE_DTI_EX(cEshWork, "cEshWork", &cActWork::sMyDTI, new cEshWork(), new cEshWork(a, b, c, d, 0))

cEshWork::cEshWork(int32_t a, int32_t b, int32_t c, int32_t d, int32_t extra) : cActWork(a, b, c, d) {
    mNodeType = static_cast<uint32_t>(extra);
}

cEshWork::~cEshWork() = default;

WORK_DEFINE_OVK_TYPES(cEshWork, cActWork)

bool cEshWork::calcHitAngle(cHitJudgeBlock& block, float& angle) {
    if (!calcBlowAngleByFacing(block, angle)) angle = 0.0f;
    return true;
}

cHitWork::HitInitializeParams
cEshWork::makeHitInitializeParams(const Hit::AttackParams* attacks, int32_t attackCount,
                                  const Hit::DefenseParams* defenses, int32_t defenseCount,
                                  const cWorkHitReaction::ReactionParams* reactions, uint32_t reactionCount) {
    HitInitializeParams params(kHitKindEnemyShot, attacks, attackCount, defenses, defenseCount, {}, reactions,
                               reactionCount);
    params.mVitals.push_back(1.0f);
    return params;
}
