// The partner and the weapon bit: made the first time they are missing, told
// every frame what mode and weapon to show, the heal passed on to the
// partner, and the EX weapons issued to the bit (paid for from the status)
// or called back when they no longer fit.

#include "game/player/cPlWork00.h"

#include "engine/scene/QorWorkBase.h"
#include "game/data/SaveManager.h"
#include "game/frame/sGameManager.h"
#include "game/hit/cHitState.h"
#include "game/player/bit/PlBitCmnd.h"
#include "game/player/bit/cPshWorkBit.h"
#include "game/player/partner/cPshWorkZaru.h"
#include "game/player/shot/cPshWorkHealing.h"
#include "game/work/cHitParams.h"
#include "game/work/cPlStatusVorav.h"

namespace {

constexpr int32_t kCompanionRoot = 5;
constexpr int32_t kHealingRoot = 8;
constexpr int32_t kHealingFrontPriority = 95;
constexpr int32_t kHealingBackPriority = 81;
constexpr float kHealEffectWait = 20.0f;
constexpr uint8_t kSPSkillWeapon = 7;
constexpr int kOverDriveAbility = 24;
constexpr uint32_t kHealLiquidateBit = 0;

cPlStatusVorav* partnerStatus() {
    sGameManager* game = sGameManager::getInstance();
    return game ? dynamic_cast<cPlStatusVorav*>(game->mPlStatusControl.getStatus()) : nullptr;
}

bool isExWeaponIndex(int32_t value) {
    return value >= 0 && value < int32_t(cPlStatusVorav::kExWeaponCount);
}

// Holding EX_WEAPON issues these again once the previous command has ended;
// the others need a press.
bool isIssuedWhileHeld(int32_t weapon) {
    return weapon == 2 || weapon == 5 || weapon == 6;
}

PlBit::Cmnd::CreateInfo exWeaponCreateInfo(int32_t kind, cPlDelayingTime* delayingTime) {
    std::array<int32_t, 4> args = {};
    if (kind == PlBit::Cmnd::kNexus) args = {93, 83, 0, 0};
    if (kind == PlBit::Cmnd::kChopper) args = {0, 0, 89, 0};
    if (kind == PlBit::Cmnd::kBurst) args = {0, 0, 0, 80};
    return PlBit::Cmnd::CreateInfo(kind, 0, args, kind == PlBit::Cmnd::kFrizer ? delayingTime : nullptr);
}

} // namespace

uint8_t cPlWork00::getSelectedWeapon() {
    if (isAction("coActionSPXStrome")) return kSPSkillWeapon;
    if (mWorkFlagSet && mDemoZaruExWeapon)
        return isExWeaponIndex(mDemoZaruExWeaponValue) ? uint8_t(mDemoZaruExWeaponValue) : 0;
    const cPlStatusVorav* status = partnerStatus();
    return status && isExWeaponIndex(status->mExWeaponNo) ? uint8_t(status->mExWeaponNo) : 0;
}

uint8_t cPlWork00::getPartnerMode() {
    if (mWorkFlagSet && mDemoZaruMode)
        return mDemoZaruModeValue >= 0 && mDemoZaruModeValue <= 3 ? uint8_t(mDemoZaruModeValue) : 0;
    if (mAwakening) return 2;
    if (isOverDrive()) return ::isAbilityActive(kOverDriveAbility) ? 3 : 1;
    return 0;
}

void cPlWork00::zaruCtrlStep(float& healWait) {
    const uint8_t mode = getPartnerMode();
    const uint8_t weapon = getSelectedWeapon();
    if (!mZaru) {
        cPshWorkZaru::SPtr zaru(new cPshWorkZaru());
        QorWorkBase::setLayer(zaru.get(), kCompanionRoot);
        zaru->setLeaderAndLook(this, mode, weapon);
        mZaru = zaru;
    }
    if (mZaru) {
        mZaru->mModeWanted = mode;
        mZaru->mWeaponWanted = weapon;
        if (!mWorkFlagSet) mZaru->mDemoSilhouette = false;
    }
    cPlStatusVorav* status = partnerStatus();
    if (status && status->mHealRequest && mZaru) {
        if (!mZaru->mHealing) mZaru->mHealing = mZaru->mHealStart = true;
        if (mHitParams && mHitParams->mHitState.mVital) mHitParams->mHitState.mVital->fillCurrent();
        if (healWait <= 0.0f) {
            cPshWorkHealing::SPtr healing(new cPshWorkHealing());
            QorWorkBase::setLayer(healing.get(), kHealingRoot);
            healing->mOwner = this;
            healing->mFrontPriority = kHealingFrontPriority;
            healing->mBackPriority = kHealingBackPriority;
            healWait = kHealEffectWait;
        }
        if (sGameManager* game = sGameManager::getInstance())
            game->mScoreControl.kudosCtrl.setLiquidateBit(kHealLiquidateBit);
        status->mHealRequest = false;
    }
    if (status) {
        status->mPartnerPresent = bool(mZaru);
        if (status->mHealBusy && (!mZaru || !mZaru->mHealing)) status->mHealBusy = false;
    }
    if (healWait > 0.0f) healWait -= getTimeScale();
}

void cPlWork00::bitCtrlStep() {
    const uint8_t weapon = getSelectedWeapon();
    mExWeaponUsed = false;
    if (!mBit) {
        mBit = cPshWorkBit::create(this, weapon);
    }
    mBit->setBitType(weapon);

    cPlStatusVorav* status = partnerStatus();
    const int32_t selected = status ? status->mExWeaponNo : -1;
    if (isExWeaponIndex(selected) &&
        (isExWeaponTriggered() || (isIssuedWhileHeld(selected) && isExWeaponOn()))) {
        const int32_t kind = PlBit::Cmnd::kNexus + selected;
        const cPlStatusVorav::ExWeaponRow& row = cPlStatusVorav::kExWeaponTable[selected];
        const bool running = mBit->mCommand && mBit->mCommand->mCmdKind == kind;
        if (canStartExWeapon(kind) && !running && status->mExWeaponEnergy.canAfford(row.mCostKind)) {
            if (row.mChargedAtIssue) status->mExWeaponEnergy.consume(row.mCostKind);
            mBit->changeCmd(exWeaponCreateInfo(kind, mDelayingTime.get()));
            mExWeaponUsed = true;
            if (kind == PlBit::Cmnd::kChopper) PL_CHANGE_ACTION(coActionSpinChopper, {true});
        }
    }

    // An EX-weapon command ends once another weapon is chosen or an event takes control.
    const bool exWeaponRuns = mBit->mCommand && PlBit::Cmnd::isExWeaponCmdKind(mBit->mCommand->mCmdKind);
    bool cancel = false;
    if (mWorkFlagSet) {
        cancel = exWeaponRuns;
    } else {
        mBit->mSilhouette = false;
        cancel = exWeaponRuns &&
                 (!isExWeaponIndex(selected) || mBit->mCommand->mCmdKind != PlBit::Cmnd::kNexus + selected);
    }
    if (cancel) {
        mBit->changeCmd(PlBit::Cmnd::CreateInfo(PlBit::Cmnd::kFollow, 0, {}));
        mExWeaponUsed = true;
    }
}

CO_FUNC(cPlWork00, coZaruCtrl) {
    struct QorCoLocalImpl : QorCoLocal {
        float healWait = 0.0f;
    };
    CO_BEGIN(coZaruCtrl);
    for (;;) {
        zaruCtrlStep(coLocal.healWait);
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cPlWork00, coBitCtrl) {
    CO_BEGIN(coBitCtrl);
    for (;;) {
        bitCtrlStep();
        CO_SLEEP(0);
    }
    CO_END;
}
