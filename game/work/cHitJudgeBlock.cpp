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

bool cHitJudgeBlock::passesBarrier(const cHitJudgeBlock& block) {
    const uint32_t a = block.mAttack.mBase.mAttackFlags;
    const uint32_t d = block.mDefense.mBase.mDefenseFlags;
    if ((d & 0x400) && (a & 0x200)) return true;
    if ((d & 0x2) && !(a & 0x80)) return true;
    return (d & 0x200) ? (a & 0x2) != 0 : (a & 0x1) != 0;
}

uint8_t cHitJudgeBlock::decideResultGroup(cHitJudgeBlock& block) {
    struct Kind {
        uint8_t group;
        int32_t priority;
    };
    static constexpr Kind kKinds[9] = {{1, 128}, {1, 96}, {1, 64},  {1, 64}, {1, 64},
                                       {1, 192}, {2, 64}, {1, 128}, {2, 192}};
    const uint32_t has = block.mDefense.mBase.mDefenseFlags2;
    const uint32_t ignored = block.mAttack.mBase.mAttackFlags2;
    int32_t best = -1;
    uint8_t group = 0;
    for (uint32_t i = 0; i < 9; ++i) {
        if (!(has & (1u << i)) || (ignored & (1u << i)) || kKinds[i].priority <= best) continue;
        if (i == 6 || i == 7) {
            cHitWork* defender = getOwnerHitWork(block.mDefense);
            if (!defender ||
                !(i == 6 ? defender->acceptDefenseKind6(block) : defender->acceptDefenseKind7(block)))
                continue;
        }
        best = kKinds[i].priority;
        group = kKinds[i].group;
    }
    return group;
}

bool cHitJudgeBlock::isHyperGuard(const cHitJudgeBlock& block) {
    return (block.mDefense.mBase.mDefenseFlags & 0x1) && !(block.mAttack.mBase.mAttackFlags & 0x40);
}
