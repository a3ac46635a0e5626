#include "game/work/cHitJudgeBlock.h"

#include "game/work/cHitParams.h"
#include "game/work/cHitWork.h"

cHitJudgeParamsBase::cHitJudgeParamsBase(cHitParams* params, const HitRect* rect, const HitBox& worldRect,
                                         int32_t judgeKind)
    : mJudgeKind(judgeKind), mHitParams(params), mRect(rect), mWorldRect(worldRect) {}

cHitJudgeParamsBase::cHitJudgeParamsBase(const cHitJudgeParamsBase& other)
    : OzrcHitJudgeParamsBase(other), mJudgeKind(other.mJudgeKind), mHitParams(other.mHitParams),
      mRect(other.mRect), mWorldRect(other.mWorldRect) {}

cHitJudgeParamsBase::~cHitJudgeParamsBase() = default;

OzrcHitParams* cHitJudgeParamsBase::getHitParams() {
    return getParams();
}

const OzrcHitParams* cHitJudgeParamsBase::getHitParams() const {
    return getParams();
}

cHitParams* cHitJudgeParamsBase::getParams() const {
    return dynamic_cast<cHitParams*>(mHitParams.get());
}

cHitAttackJudgeParams::cHitAttackJudgeParams(cHitParams* params, const HitRect* rect, const HitBox& worldRect,
                                             int32_t codeIndex, int32_t judgeKind,
                                             const Hit::AttackBaseParams& base, float attackRate,
                                             const cHitPow& pow)
    : cHitJudgeParamsBase(params, rect, worldRect, judgeKind), mBase(base), mCodeIndex(codeIndex),
      mAttackRate(attackRate), mPow(pow) {}

cHitAttackJudgeParams::~cHitAttackJudgeParams() = default;

cHitDefenseJudgeParams::cHitDefenseJudgeParams(cHitParams* params, const HitRect* rect,
                                               const HitBox& worldRect, int32_t codeIndex, int32_t judgeKind,
                                               const Hit::DefenseBaseParams& base, float defenseRate,
                                               uint8_t damageCountMode)
    : cHitJudgeParamsBase(params, rect, worldRect, judgeKind), mBase(base), mCodeIndex(codeIndex),
      mDefenseRate(defenseRate), mDamageCountMode(damageCountMode) {}

cHitDefenseJudgeParams::~cHitDefenseJudgeParams() = default;

cHitJudgeBlock::~cHitJudgeBlock() = default;

Hit::DefenseKindFlags cHitJudgeBlock::getDefenseKindFlags() const {
    Hit::DefenseKindFlags flags;
    flags.set(static_cast<Hit::DefenseKind::eId>(getDefenseKind()));
    return flags;
}

math::Vector3 cHitJudgeBlock::calcContactPoint(const cHitJudgeBlock& block) {
    const HitBox& a = block.mAttack.mWorldRect;
    const HitBox& b = block.mDefense.mWorldRect;
    const float dx = b.centerX - a.centerX;
    const float dy = b.centerY - a.centerY;
    const float widths = a.width + b.width;
    const float heights = a.height + b.height;
    const float fx = widths > 0.0f ? a.width / widths : 0.0f;
    const float fy = heights > 0.0f ? a.height / heights : 0.0f;
    return {a.centerX + fx * dx, a.centerY + fy * dy, 0.0f};
}

cHitWork* getOwnerHitWork(const cHitJudgeParamsBase& side) {
    const cHitParams* params = side.getParams();
    return params ? params->getOwnerWork() : nullptr;
}

cHitWork* getOwnerPlWork(const cHitJudgeBlock& block) {
    cHitWork* owner = getOwnerHitWork(block.mDefense);
    return owner && cWorkDTI::isPlWorkClass(owner->getDTI()) ? owner : nullptr;
}
