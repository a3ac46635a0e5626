// The player character's answers to the hit system: the reaction a hit
// starts, the lock-ons and marks its own hits leave, and what it reports to
// the judge.

#include "game/player/cPlWork00.h"

#include "game/data/SaveManager.h"
#include "game/frame/sGameManager.h"
#include "game/hit/cHitState.h"
#include "game/work/cHitAngle.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/cHitParams.h"
#include "game/work/cWorkHitLockOn.h"
#include "game/work/effect/cEffWork01.h"

#include <numbers>

namespace {

constexpr uint32_t kPlHitFlagNoDamageEffect = 0x8;
constexpr uint32_t kPlHitFlagNoGuardEffect = 0x10;
constexpr uint32_t kPlHitDefNoDamageEffect = 0x4;
constexpr uint32_t kPlHitDefNoGuardEffect = 0x8;
constexpr uint32_t kPlHitPassesInputLock = 0x10000;

bool plHitIsKind17(int32_t kind) {
    return kind == 1 || kind == 7;
}
bool plHitIsKind06(int32_t kind) {
    return kind == 0 || kind == 6;
}

// A party without hit parameters or vital counts as alive.
bool plHitIsGaugeEmpty(cHitWork* party) {
    return party && party->mHitParams && party->mHitParams->mHitState.mVital && party->isLastGaugeEmpty();
}

} // namespace

cPlWork00::BlowRecord::BlowRecord(const cWorkHitReaction::BlowParams& params)
    : kind(params.mKind), speedX(params.mSpeedX), speedY(params.mSpeedY), time(params.mTime),
      floatTime(params.mDelay), wallSe(uint64_t(params.mExtra)), wallShake(params.mFlag != 0) {
    if (params.mAttack) wallDamage = std::make_shared<const Hit::AttackParams>(*params.mAttack);
}

void cPlWork00::onHitResult(cHitResult::Sides& result) {
    cHitWork::onHitResult(result);
    if (sGameManager* game = sGameManager::getInstance())
        if (cPlStatusBase* status = game->mPlStatusControl.getStatus())
            status->setVital(mHitParams ? getVitalTotal() : 0.0f);

    int32_t kind = getDefaultReactionKind();
    int8_t direction = 0;
    const cWorkHitReaction::BlowParams* blow = nullptr;
    if (mReaction) {
        kind = mReaction->getKind();
        direction = mReaction->getDirection();
        blow = mReaction->getBlow();
    }
    switch (kind) {
    case 0:
        PL_CHANGE_ACTION(coActionDie, {direction, false});
        break;
    case 1:
        PL_CHANGE_ACTION(coActionDamageHold, {direction});
        break;
    case 2:
        if (blow)
            PL_CHANGE_ACTION(coActionDamageBlow, {BlowRecord(*blow)});
        else
            PL_CHANGE_ACTION(coActionDamage, {direction});
        break;
    case 3:
        PL_CHANGE_ACTION(coActionDamage, {direction});
        break;
    case 4:
        PL_CHANGE_ACTION(coActionHyperGuard, {direction});
        break;
    case 5:
        if (blow) PL_CHANGE_ACTION(coActionNoDamageBlow, {BlowRecord(*blow)});
        break;
    default:
        break;
    }
}

void cPlWork00::onAttackResultDamage(cHitResult::Params& entry) {
    const uint32_t flags = entry.mBlock.mAttack.mBase.mAttackFlags;
    const uint32_t defense = entry.mBlock.getDefenseFlags();
    if (!(flags & kPlHitFlagNoDamageEffect) && !(defense & kPlHitDefNoDamageEffect))
        playAttackDamageEffect(entry);

    const int32_t kind = entry.mBlock.mAttack.mBase.mAttackKind;
    cHitWork* other = getOwnerHitWork(entry.mBlock.mDefense);
    bool lockOn = false;
    if (plHitIsKind17(kind)) {
        mHitDamageKind17 = true;
        if (!(defense & 0x20) && !((defense & 0x80) && plHitIsGaugeEmpty(other))) mHitAliveKind17 = true;
        lockOn = true;
    } else if (plHitIsKind06(kind)) {
        mHitDamageKind06 = true;
        if (!(defense & 0x40) && !((defense & 0x100) && plHitIsGaugeEmpty(other))) mHitAliveKind06 = true;
        lockOn = isAbilityActive(6);
    }
    if (!lockOn || !other) return;

    const float frames = isAbilityActive(7) ? 2.0f * kLockOnFrames : kLockOnFrames;
    LockOnParams::SPtr record(new LockOnParams(other, frames));
    record->mLockOnRemaining = frames;
    if (other->mLockOn && other->addLockOn(0, record.get())) {
        mLockOnParams = record;
        mLockOnStarted = true;
    }
    if (sGameManager* game = sGameManager::getInstance()) game->mScoreControl.kudosCtrl.setAttackHit();
}

void cPlWork00::onAttackResultGuard(cHitResult::Params& entry) {
    const uint32_t flags = entry.mBlock.mAttack.mBase.mAttackFlags;
    const uint32_t defense = entry.mBlock.getDefenseFlags();
    if (!(flags & kPlHitFlagNoGuardEffect) && !(defense & kPlHitDefNoGuardEffect))
        playAttackGuardEffect(entry);

    const int32_t kind = entry.mBlock.mAttack.mBase.mAttackKind;
    if (plHitIsKind17(kind)) {
        mHitGuardKind17 = true;
        if (!(defense & 0x20)) mHitAliveKind17 = true;
    } else if (plHitIsKind06(kind)) {
        mHitGuardKind06 = true;
        if (!(defense & 0x40)) mHitAliveKind06 = true;
    }
}

void cPlWork00::playAttackDamageEffect(cHitResult::Params& entry) {
    cHitWork::playAttackDamageEffect(entry);
    const int32_t kind = entry.mBlock.mAttack.mBase.mAttackKind;
    if (kind == 6 || kind == 7) playNexusHitEffect(entry, 0);
}

void cPlWork00::playAttackGuardEffect(cHitResult::Params& entry) {
    cHitWork::playAttackGuardEffect(entry);
    const int32_t kind = entry.mBlock.mAttack.mBase.mAttackKind;
    if (kind == 6 || kind == 7) playNexusHitEffect(entry, 1);
}

void cPlWork00::playNexusHitEffect(cHitResult::Params& entry, int32_t) {
    const math::Vector3 contact = cHitJudgeBlock::calcContactPoint(entry.mBlock);
    if (!(entry.mBlock.getDefenseFlags() & 1)) return;
    float angle = 0.0f;
    entry.getHitAngle(angle);
    constexpr float kPi = std::numbers::pi_v<float>;
    cEffWork01::CreateParams params(mNexusBoost ? 4 : 3, 0, 0, contact,
                                    {0.0f, 0.0f, angle + 2.0f * kPi + kPi}, {1.0f, 1.0f, 1.0f});
    params.layer = 8;
    params.drawPriority = 168;
    Eff::createEffWork01(params);
}

uint32_t cPlWork00::getAttackFlags(uint32_t& out) {
    cHitWork::getAttackFlags(out);
    if (isAbilityActive(6) && isActionDash()) out |= 1;
    if (mAttackFlag512) out |= 512;
    return out;
}

uint32_t cPlWork00::getDefenseFlags(uint32_t& out) {
    cHitWork::getDefenseFlags(out);
    const bool landing = mGroundContact && !mGroundContactPrev;
    if (isAbilityActive(4) && isAction("coActionStay") && mSubActionHash == 0 && !landing) out |= 1;
    return out;
}

float cPlWork00::getAttackRate(float& out) {
    cHitWork::getAttackRate(out);
    if (mNexusBoost) out *= 3.0f;
    return out;
}

bool cPlWork00::judgeDefense(cHitJudgeBlock& block) {
    if (!checkWorkFlag(kFlagInputLock)) return true;
    return (block.mAttack.mBase.mAttackFlags & kPlHitPassesInputLock) != 0;
}

bool cPlWork00::calcHitAngle(cHitJudgeBlock& block, float& angle) {
    const int32_t kind = block.mAttack.mBase.mAttackKind;
    bool found = true;
    if (plHitIsKind17(kind))
        angle = mBlitzDashState.angle;
    else if (plHitIsKind06(kind))
        found = calcBlowAngleByFacing(block, angle);
    else
        found = calcBlowAngleByPosition(block, angle);
    if (!found) angle = 0.0f;
    return true;
}

bool cPlWork00::canBeHeld(uint32_t) {
    return isHoldable();
}

void cPlWork00::adjCallBackAfterAdjust(AdjCallBackAfterAdjustInfo& info) {
    cHitWork::adjCallBackAfterAdjust(info);
    mGroundContact = getAdjuster() && isTouchingSide(1);
}
