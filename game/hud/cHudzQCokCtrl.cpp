#include "game/hud/cHudzQCokCtrl.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/data/SaveManager.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/frame/sGameManager.h"
#include "game/hud/HudInput.h"
#include "game/hud/cHudWorkAcceleration.h"
#include "game/hud/cHudWorkBonusMessage.h"
#include "game/hud/cHudWorkCokKudos.h"
#include "game/hud/cHudWorkCokMain.h"
#include "game/hud/cHudWorkCokRushCounter.h"
#include "game/hud/cHudWorkDamage.h"
#include "game/hud/cHudWorkIndicator.h"
#include "game/hud/cHudWorkMissionTime.h"
#include "game/hud/cHudWorkPanel.h"
#include "game/hud/cHudWorkSkillMenu.h"
#include "game/hud/cHudWorkSongTitle.h"
#include "game/hud/cHudWorkZaRuNavi.h"
#include "game/hud/cHudzQCokBlitz.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/work/cPlStatusVorav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

WORK_DEFINE_DTI(cHudzQCokCtrl, cHudWork)

cHudzQCokCtrl::EventOps cHudzQCokCtrl::sEventOps;

namespace {

constexpr uint32_t kCokCurrentExOffset = 2184;
constexpr uint32_t kCokShortcutOffset = 2185;
constexpr uint32_t kCokSongOptionBit = 1u << 20;
constexpr uint32_t kCokScoreLimit = 9999999;
constexpr uint32_t kCokExCount = cPlStatusVorav::kExWeaponCount;

const char* const kCokBonusNavi[2][5] = {
    {"ZaRuNavi_48", "ZaRuNavi_49", "ZaRuNavi_50", "ZaRuNavi_51", "ZaRuNavi_52"},
    {"ZaRuNavi_55", "ZaRuNavi_56", "ZaRuNavi_57", "ZaRuNavi_58", "ZaRuNavi_59"},
};
const char* const kCokIdleNavi[3] = {"ZaRuNavi_33", "ZaRuNavi_34", "ZaRuNavi_35"};
const char* const kCokLowVitalNavi[3] = {"ZaRuNavi_37", "ZaRuNavi_38", "ZaRuNavi_39"};

sGameManager* cokGame() {
    return sGameManager::getInstance();
}

const cPlStatusControl* cokStatus() {
    const sGameManager* game = cokGame();
    return game ? &game->mPlStatusControl : nullptr;
}

cPlStatusVorav* cokVorav() {
    sGameManager* game = cokGame();
    return game ? dynamic_cast<cPlStatusVorav*>(game->mPlStatusControl.getStatus()) : nullptr;
}

cKudosCtrl* cokKudosCtrl() {
    sGameManager* game = cokGame();
    return game ? &game->mScoreControl.kudosCtrl : nullptr;
}

// The current slot's record; null without save data.
uint8_t* cokSlot() {
    Save::cManager* save = Save::cManager::getInstance();
    return save ? save->getCurrentGameData() : nullptr;
}

uint32_t cokSlotWord(uint32_t offset) {
    const uint8_t* slot = cokSlot();
    uint32_t word = 0;
    if (slot) std::memcpy(&word, slot + offset, sizeof word);
    return word;
}

bool cokIsObtained(uint32_t weapon) {
    return weapon < kCokExCount && (cokSlotWord(Save::kObtainedExWeaponsOffset) >> weapon & 1u) != 0;
}

cOZR2SoundBGMController* cokBgm() {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application ? application->getBGMController() : nullptr;
}

// The play layer's skip flag: play is held (pause).
bool cokIsPlayHeld() {
    const cScene* scene = getCurrentScene();
    const QorSSceneContext::QorTaskRoot* root = scene ? scene->mContext.getTaskRoot(cHudzQCokCtrl::kPlayLayer) : nullptr;
    return root && root->mSkip != 0;
}

} // namespace

cHudzQCokCtrl::cHudzQCokCtrl(int32_t a, int32_t b, int32_t c, int32_t d) : cHudWork(a, b, c, d) {
    mAcceleration = addPiece<cHudWorkAcceleration>();
    mDamage = addPiece<cHudWorkDamage>();
    mBlitz = addPiece<cHudzQCokBlitz>();
    mIndicator = addPiece<cHudWorkIndicator>();
    mBonusMessage = addPiece<cHudWorkBonusMessage>();
    mSkillMenu = addPiece<cHudWorkSkillMenu>();
    mKudos = addPiece<cHudWorkCokKudos>();
    mMain = addPiece<cHudWorkCokMain>();

    mMain->setVitalMax(getVitalMax());
    setVitalAtOnce();
    restoreExWeapon();
    mMain->setExEnergyMax(getExEnergyMax());
    mMain->setExEnergy(getExEnergy());
    mMain->setExWeapon(getExWeaponIndex(), false);
    mMain->setSkillGauge(getSkillEnergy(), true);
    mMain->setScore(uint32_t(std::min(getScore(), int32_t(kCokScoreLimit))), true);
    mKudos->setKudos(uint32_t(getKudos()), true);
    mKudos->setRate(getKudosRate(), true);

    mPanel = addPiece<cHudWorkPanel>();
    mRushCounter = addPiece<cHudWorkCokRushCounter>();
    mMissionTime = addPiece<cHudWorkMissionTime>();
    mNavi = addPiece<cHudWorkZaRuNavi>();
    mSongTitle = addPiece<cHudWorkSongTitle>();
    finishHudConstruction();
}

cHudzQCokCtrl::~cHudzQCokCtrl() = default;

template <class T> T* cHudzQCokCtrl::addPiece() {
    // The child list holds the piece from here on.
    QorTSharedPointer<T> piece(new T);
    addHudChild(piece.get());
    return piece.get();
}

cHudzQCokCtrl::SPtr cHudzQCokCtrl::create() {
    SPtr ctrl(new cHudzQCokCtrl);
    ctrl->attachToHudLayer();
    return ctrl;
}

// ---------------------------------------------------------------------------
// Game state

float cHudzQCokCtrl::getVital() const {
    const cPlStatusControl* status = cokStatus();
    return status ? status->getVital() : 0.0f;
}

float cHudzQCokCtrl::getVitalMax() const {
    const cPlStatusControl* status = cokStatus();
    return status ? status->getVitalMax() : 0.0f;
}

int32_t cHudzQCokCtrl::getExWeaponIndex() const {
    const cPlStatusVorav* vorav = cokVorav();
    return vorav ? vorav->getExWeaponNo() : -1;
}

float cHudzQCokCtrl::getExEnergy() const {
    const cPlStatusControl* status = cokStatus();
    const int32_t index = getExWeaponIndex();
    return status && index >= 0 ? status->getExWeaponEnergy(uint32_t(index)) : 0.0f;
}

float cHudzQCokCtrl::getExEnergyMax() const {
    const cPlStatusControl* status = cokStatus();
    const int32_t index = getExWeaponIndex();
    return status && index >= 0 ? status->getExWeaponEnergyMax(uint32_t(index)) : 0.0f;
}

bool cHudzQCokCtrl::canUseExWeapon() const {
    const cPlStatusControl* status = cokStatus();
    const int32_t index = getExWeaponIndex();
    return status && index >= 0 && uint32_t(index) < kCokExCount && status->canUseExWeapon(uint32_t(index));
}

float cHudzQCokCtrl::getSkillEnergy() const {
    const cPlStatusControl* status = cokStatus();
    return status ? status->getSkillEnergyRate() : 0.0f;
}

bool cHudzQCokCtrl::isSkillReady() const {
    const cPlStatusVorav* vorav = cokVorav();
    return vorav && vorav->isSPSkillAvailable() && getSkillEnergy() >= 1.0f;
}

bool cHudzQCokCtrl::isSkillFlagSet() const {
    const cPlStatusVorav* vorav = cokVorav();
    return vorav && vorav->isPartnerPresent();
}

int32_t cHudzQCokCtrl::getScore() const {
    const sGameManager* game = cokGame();
    return game ? int32_t(game->mScoreControl.score) : 0;
}

float cHudzQCokCtrl::getKudos() const {
    const cKudosCtrl* kudos = cokKudosCtrl();
    return kudos ? kudos->kudos : 0.0f;
}

float cHudzQCokCtrl::getKudosRate() const {
    const cKudosCtrl* kudos = cokKudosCtrl();
    return kudos ? kudos->rate : 0.0f;
}

bool cHudzQCokCtrl::isKudos1000() const {
    return getKudos() >= 1000.0f;
}

int32_t cHudzQCokCtrl::getRushCount() const {
    const sGameManager* game = cokGame();
    return game ? int32_t(game->mZakoRushCount) : 0;
}

bool cHudzQCokCtrl::hasCurrentEvent() const {
    return mEventLink && sEventOps.hasEvent && sEventOps.hasEvent(*mEventLink);
}

bool cHudzQCokCtrl::isEventBusy() const {
    if (hasCurrentEvent() && sEventOps.isBusy && sEventOps.isBusy(*mEventLink)) return true;
    return sEventOps.isScriptRunning && sEventOps.isScriptRunning();
}

bool cHudzQCokCtrl::isVitalWarning() const {
    if (mEventLink && isEventBusy() &&
        !(hasCurrentEvent() && sEventOps.checkFlag &&
          sEventOps.checkFlag(*mEventLink, kEventFlagVitalWarningWhileBusy)))
        return false;
    const cPlStatusControl* status = cokStatus();
    const float rate = status ? status->getVitalRate() : 1.0f;
    return rate > 0.0f && rate <= 0.25f;
}

// ---------------------------------------------------------------------------
// Operations

void cHudzQCokCtrl::playNavi(const char* name) {
    if (!name) return;
    if (hasCurrentEvent() && sEventOps.isBusy && sEventOps.isBusy(*mEventLink)) return;
    mNavi->playMessage(name);
    static const uint32_t awakening = calcNameHash("ZaRuNavi_42");
    if (calcNameHash(name) == awakening) mKudos->setAwakening(true);
}

void cHudzQCokCtrl::stopNaviVoice() {
    mNavi->stopMessageVoice();
}

void cHudzQCokCtrl::refreshAll() {
    mMain->setVitalMax(getVitalMax());
    setVitalAtOnce();
    mMain->setScore(uint32_t(std::min(getScore(), int32_t(kCokScoreLimit))), true);
    mMain->setExEnergy(getExEnergy());
    mMain->setExWeapon(getExWeaponIndex(), false);
    mMain->setSkillGauge(getSkillEnergy(), true);
    mKudos->setKudos(uint32_t(getKudos()), true);
    mKudos->setRate(getKudosRate(), true);
}

void cHudzQCokCtrl::setVitalAtOnce() {
    // Judged by the shown value: a damage roll still under way is cut short.
    const float vital = std::min(getVital(), mMain->mVitalMax);
    if (mMain->mVitalShown == vital) return;
    mMain->mVitalShown = mMain->mVitalTarget = mMain->mVitalTrail = vital;
    mMain->refreshVitalBar();
    mMain->refreshDamageBar();
    mMain->stopCoroutines(kGroupSubAction);
    mMain->mSubActionHash = 0;
}

void cHudzQCokCtrl::setCokState(bool on, bool fast) {
    const int32_t shown = on ? 1 : 0;
    const int32_t speed = fast ? 1 : 0;
    mMain->setShown(shown, speed);
    mKudos->setShown(shown, speed);
    mMissionTime->setShown(shown, speed);
    mCokStateOff = on ? 0 : 1;
}

void cHudzQCokCtrl::setFollowPos(float x, float y) {
    mBlitz->mLocalMatrix.setTranslation(std::clamp(x, -832.0f, 832.0f), std::clamp(y, -508.0f, 508.0f), 0.0f);
    const float menuX = std::clamp(x, -592.0f, 592.0f);
    const float menuY = std::clamp(y, -494.0f, 201.0f);
    mSkillMenu->mLocalMatrix.setTranslation(menuX, menuY, 0.0f);
    mSkillMenu->setBGPos({menuX * 0.25f, menuY * 0.25f, 0.0f});
}

void cHudzQCokCtrl::openSkillMenu() {
    mSkillMenu->open();
}

void cHudzQCokCtrl::closeSkillMenu() {
    mSkillMenu->close();
}

bool cHudzQCokCtrl::isSkillMenuBusy() const {
    return mSkillMenu->isBusy();
}

int32_t cHudzQCokCtrl::getSkillMenuSelection() const {
    return mSkillMenu->mSelection;
}

void cHudzQCokCtrl::playPanelGet(int32_t panel) {
    mPanel->playPanelGet(panel);
}

void cHudzQCokCtrl::startAccel(float angle, int32_t direction) {
    mAcceleration->startAccel(angle, uint8_t(direction));
}

void cHudzQCokCtrl::setAccelAngle(float angle) {
    mAcceleration->mLayoutSeq->mLocalMatrix.setRotationZ(angle * mAcceleration->mAngleSign);
}

void cHudzQCokCtrl::resetAccel() {
    static const uint32_t layout = calcNameHash("加速ループ上下レイアウト");
    for (const QorObjSeq::SPtr& loop : mAcceleration->mLoopSeq) {
        if (!loop) continue;
        loop->playSequence(layout, mAcceleration->mSeqName);
        loop->mParentParams = nullptr;
        loop->mVisible = 0;
    }
}

void cHudzQCokCtrl::playLevelUp() {
    mIndicator->playAction(cHudWorkIndicator::kLevelUp);
}

void cHudzQCokCtrl::setIndicatorHold(uint8_t hold) {
    mIndicator->setHold(hold != 0);
}

void cHudzQCokCtrl::freezeKudos() {
    mKudosFrozen = 1;
    mFrozenKudos = int32_t(getKudos());
}

void cHudzQCokCtrl::syncAwakening() {
    const cKudosCtrl* kudos = cokKudosCtrl();
    const bool awakening = kudos && kudos->isAwakening();
    // The music writes its pending cue when its byte rises.
    if (cOZR2SoundBGMController* bgm = cokBgm()) bgm->setSlot3Enabled(awakening);
    mKudos->setAwakening(awakening);
}

void cHudzQCokCtrl::pickRandomSong() {
    if (cOZR2SoundBGMController* bgm = cokBgm()) bgm->pickRandomSong();
}

void cHudzQCokCtrl::restoreExWeapon() {
    const uint8_t* slot = cokSlot();
    cPlStatusVorav* vorav = cokVorav();
    if (!slot || !vorav) return;
    const uint8_t saved = slot[kCokCurrentExOffset];
    if (cokIsObtained(saved) && int32_t(saved) != vorav->getExWeaponNo()) vorav->setExWeaponNo(saved);
}

void cHudzQCokCtrl::selectExWeapon(int32_t index) {
    if (cPlStatusVorav* vorav = cokVorav(); vorav && vorav->getExWeaponNo() != index) vorav->setExWeaponNo(index);
    if (uint8_t* slot = cokSlot()) slot[kCokCurrentExOffset] = uint8_t(index);
}

void cHudzQCokCtrl::switchExWeapon(int32_t& exStep) {
    const cPlStatusVorav* vorav = cokVorav();
    // Both buttons together go to weapon 0 (without a status: one step on).
    const int32_t toFirst = vorav ? -vorav->getExWeaponNo() : 1;
    exStep = 0;
    if (isButtonTriggered(kNextExButton)) exStep = isButtonOn(kPrevExButton) ? toFirst : exStep + 1;
    if (isButtonTriggered(kPrevExButton)) exStep = isButtonOn(kNextExButton) ? toFirst : exStep - 1;
    if (exStep != 0) {
        const uint32_t m = uint32_t(getExWeaponIndex());
        uint32_t o = (uint32_t(exStep) + 7u + m) % 7u;
        for (uint32_t tried = 0; o != m && tried < 7; ++tried) {
            if (cokIsObtained(o)) {
                selectExWeapon(int32_t(o));
                break;
            }
            o = (o + 7u + uint32_t(exStep)) % 7u;
        }
    }
    const uint8_t* slot = cokSlot();
    for (uint32_t i = 0; i < 6; ++i) {
        if (!testHudButton(kShortcutButtons[i], &isHudKeyTriggered, &cVirtualKeyCtrl::isKeyMarkTriggered, 0))
            continue;
        const uint8_t weapon = slot ? slot[kCokShortcutOffset + i] : 255;
        if (weapon != 255 && cokIsObtained(weapon)) {
            selectExWeapon(weapon);
            break;
        }
    }
}

void cHudzQCokCtrl::updateKudos() {
    cKudosCtrl* kudos = cokKudosCtrl();
    if (mKudos->isBusy() || !kudos) return;
    cKudosCtrl::Info& info = kudos->info;
    if (!info.getLiquidationQueue().empty()) {
        const cKudosCtrl::Info::LiquidationCB record = info.getLiquidationQueue().front();
        cokGame()->mScoreControl.addKudos(record);
        info.popLiquidation();
        mKudos->setKudos(uint32_t(record.kudos), false);
        mKudos->setRate(record.rate, false);
        mKudos->startLiquidate();
        mKudosFrozen = 0;
    } else if (!info.getResetQueue().empty()) {
        const cKudosCtrl::Info::ResetCB record = info.getResetQueue().front();
        info.popReset();
        mKudos->setKudos(uint32_t(record.kudos), false);
        mKudos->setRate(record.rate, false);
        mKudos->startLost();
        mKudosFrozen = 0;
    } else {
        mKudos->setKudos(uint32_t(kudos->kudos), false);
        mKudos->setRate(kudos->rate, false);
    }
}

// ---------------------------------------------------------------------------
// The frame

CO_FUNC(cHudzQCokCtrl, main) {
    struct QorCoLocalImpl : QorCoLocal {
        bool lowVital = false;
        bool blitzShown = false;
        bool overDriveShown = false;
        bool idleNaviPlayed = false;
        float idleTime = 0.0f;
        uint32_t idleNaviIndex = 0;
        uint32_t lowVitalNaviIndex = 0;
        uint32_t lowVitalNaviCount = 3;
        float lowVitalCooldown = kLowVitalCooldown;
        bool wasKudos1000 = false;
        QorTWeakPointer<cOZR2SoundBGMController> bgmLink;
        int64_t lastSongId = -1;
        bool playHeld = false;
        int32_t exStep = 0;
        float rushTimer = 0.0f;
        float prevSkill = 0.0f;
        float kudosMilestone = 0.0f;
    };
    CO_BEGIN(main);
    {
        coLocal.lowVital = isVitalWarning();
        if (coLocal.lowVital)
            mDamage->startWarning(0.0f);
        else
            mDamage->stopWarning(0.0f);
        const Save::cManager* save = Save::cManager::getInstance();
        coLocal.lowVitalNaviCount = save && save->resolveSlotIndex(Save::cManager::kCurrentSlot) >= 10 ? 2 : 3;
        coLocal.wasKudos1000 = isKudos1000();
        coLocal.bgmLink = cokBgm();
        coLocal.prevSkill = getSkillEnergy();
        coLocal.kudosMilestone = float(int32_t(getKudos()) / 1000 * 1000);
    }
    for (;;) {
        {
            const float dt = getTimeScale();
            cKudosCtrl* kudosCtrl = cokKudosCtrl();
            const cPlStatusControl* status = cokStatus();
            const cPlStatusVorav* vorav = cokVorav();
            const float kudos = getKudos();

            // 1. Play hold: the acceleration lines stop with the play.
            coLocal.playHeld = cokIsPlayHeld();
            mAcceleration->mSkip = coLocal.playHeld ? 1 : 0;

            // 2. One bonus notice a frame.
            if (kudosCtrl && !kudosCtrl->info.getBonusQueue().empty()) {
                const cKudosCtrl::Info::BounusCB record = kudosCtrl->info.getBonusQueue().front();
                kudosCtrl->info.popBonus();
                const int32_t level = record.hasLevel == 1 ? record.level : -1;
                mBonusMessage->startMessage(
                    {record.kind, int32_t(record.amount), int32_t(std::min(uint32_t(level), 5u))});
                if (level >= 1 && level <= 5 && record.kind <= 2)
                    playNavi(kCokBonusNavi[record.kind == 0 ? 0 : 1][level - 1]);
            }

            // 3. Input and messages.
            if (!coLocal.playHeld && !isEventBusy()) {
                if (mEventLink &&
                    !(hasCurrentEvent() && sEventOps.checkFlag && sEventOps.checkFlag(*mEventLink, kEventFlagNoExSwitch)))
                    switchExWeapon(coLocal.exStep);
                coLocal.idleTime += dt;
                for (int32_t button = kFirstActivityButton; button <= kLastActivityButton; ++button) {
                    if (!isButtonOn(button)) continue;
                    if (coLocal.idleNaviPlayed) {
                        playNavi("ZaRuNavi_36");
                        coLocal.idleNaviPlayed = false;
                    }
                    coLocal.idleTime = 0.0f;
                    break;
                }
                if (coLocal.idleTime >= kIdleFrames) {
                    playNavi(kCokIdleNavi[coLocal.idleNaviIndex]);
                    coLocal.idleNaviPlayed = true;
                    coLocal.idleTime = 0.0f;
                    coLocal.idleNaviIndex = (coLocal.idleNaviIndex + 1) % 3;
                }
                if (!mKudosFrozen && !coLocal.wasKudos1000 && kudos >= 1000.0f) playNavi("ZaRuNavi_41");
                coLocal.wasKudos1000 = kudos >= 1000.0f;
                if (coLocal.prevSkill < 1.0f && getSkillEnergy() >= 1.0f) playNavi("ZaRuNavi_65");
            }

            // 4. Main display.
            mMain->setVitalMax(getVitalMax());
            mMain->setVital(getVital(), false);
            mMain->setExEnergyMax(getExEnergyMax());
            mMain->setExEnergy(getExEnergy());
            mMain->setExWeapon(getExWeaponIndex(), true);
            mMain->setExEnergyUsable(canUseExWeapon());
            mMain->mScoreTarget = uint32_t(std::min(getScore(), int32_t(kCokScoreLimit)));
            coLocal.prevSkill = getSkillEnergy();
            mMain->setSkillGauge(coLocal.prevSkill, false);

            // 5. Skill menu.
            mSkillMenu->setSPGauge(coLocal.prevSkill < 0.0f ? 0.0f : std::min(1.0f, coLocal.prevSkill));
            mSkillMenu->setSPSkillEnabled(isSkillReady());
            mSkillMenu->setHealingEnabled(isSkillFlagSet());

            // 6. Kudos display; 7. the music's intensity.
            updateKudos();
            if (cOZR2SoundBGMController* bgm = coLocal.bgmLink.get())
                bgm->setKudos(uint32_t(mKudosFrozen ? mFrozenKudos : int32_t(getKudos())));

            // 8. Blitz gauge.
            if (!mCokStateOff && status && status->isBlitzDraining()) {
                coLocal.blitzShown = true;
                const bool infinite = status->isBlitzUnlimited();
                mBlitz->setMode(infinite);
                if (!infinite) {
                    const float max = status->getBlitzEnergyMax();
                    if (mBlitz->mMaxValue != max) mBlitz->setMax(max);
                    mBlitz->setValue(status->getBlitzEnergy(), false);
                }
            } else if (coLocal.blitzShown) {
                coLocal.blitzShown = false;
                mBlitz->close(!mCokStateOff);
            }

            // 9. EMPTY indicator.
            if (!isEventBusy() && vorav && status->isBlitzEmptied()) {
                mIndicator->setEmptyWarning(true);
                if (mIndicator->getShowing() == cHudWorkIndicator::kNone)
                    mIndicator->playAction(cHudWorkIndicator::kEmpty);
            } else {
                mIndicator->setEmptyWarning(false);
            }

            // 10. The status's one-frame sound request.
            if (!coLocal.playHeld && vorav && status->isBlitzEmptyUse()) {
                PlayerHandle released;
                playSe(released, kEmptyCue, 0.0f, kGroupAction, true);
                QorSharedInstanceLock lock;
                released.reset();
            }

            // 11. OVER DRIVE.
            const bool overDriveBlocked = cokGame() && cokGame()->mScoreControl.overDriveDisabled != 0;
            if (!coLocal.overDriveShown && !overDriveBlocked && kudos >= 1000.0f) {
                coLocal.overDriveShown = true;
                if (!mKudosFrozen) mIndicator->playAction(cHudWorkIndicator::kOverDrive);
            } else if (overDriveBlocked || kudos < 1000.0f) {
                coLocal.overDriveShown = false;
            }

            // 12. Low vital.
            coLocal.lowVitalCooldown = std::min(coLocal.lowVitalCooldown + dt, kLowVitalCooldown);
            if (isVitalWarning()) {
                if (!coLocal.lowVital) {
                    if (!coLocal.playHeld && !isEventBusy() && coLocal.lowVitalCooldown >= kLowVitalCooldown) {
                        playNavi(kCokLowVitalNavi[coLocal.lowVitalNaviIndex]);
                        coLocal.lowVitalNaviIndex = (coLocal.lowVitalNaviIndex + 1) % coLocal.lowVitalNaviCount;
                    }
                    mDamage->startWarning(kWarningTime);
                }
                coLocal.lowVital = true;
            } else {
                if (coLocal.lowVital) {
                    mDamage->stopWarning(kWarningTime);
                    coLocal.lowVitalCooldown = 0.0f;
                }
                coLocal.lowVital = false;
            }

            // 13. Song title.
            if (const cOZR2SoundBGMController* bgm = coLocal.bgmLink.get()) {
                const auto song = int64_t(bgm->getCurrentSlotBgmCode());
                if (song != coLocal.lastSongId) {
                    coLocal.lastSongId = song;
                    mSongTitle->show(uint64_t(song));
                }
            }

            // 14. Kudos milestones.
            if (coLocal.kudosMilestone > kudos) {
                coLocal.kudosMilestone = float(int32_t(kudos) / 1000 * 1000);
                pickRandomSong();
            } else if (kudos - coLocal.kudosMilestone >= 1000.0f) {
                if (coLocal.kudosMilestone >= 1000.0f && (cokSlotWord(Save::kAbilityOffset) & kCokSongOptionBit) &&
                    (cokSlotWord(Save::kAbility2Offset) & kCokSongOptionBit))
                    pickRandomSong();
                coLocal.kudosMilestone += 1000.0f;
            }

            // 15. Zako rush.
            const int32_t rush = getRushCount();
            if (coLocal.rushTimer > 0.0f || rush > 0) {
                if (rush == 0) {
                    coLocal.rushTimer -= dt;
                    if (coLocal.rushTimer <= 0.0f) {
                        coLocal.rushTimer = 0.0f;
                        mRushCounter->close();
                    }
                } else if (coLocal.rushTimer == 0.0f) {
                    coLocal.rushTimer = kRushCloseFrames;
                    mRushCounter->open(rush);
                }
                mRushCounter->setCount(rush);
            }
        }
        // 16.
        CO_SLEEP(0);
    }
    CO_END;
}

namespace {

// The stage sits below the HUD: it reaches its cockpit through these.
[[maybe_unused]] const bool kCokCtrlInstalled = [] {
    cSceneActionStageBase::CokCtrlOps& ops = cSceneActionStageBase::sCokCtrlOps;
    ops.playIndicatorAction = [](cHudzQCokCtrl& ctrl, int32_t type) { ctrl.mIndicator->playAction(type); };
    ops.playNavi = [](cHudzQCokCtrl& ctrl, const char* name) { ctrl.playNavi(name); };
    ops.refreshAll = [](cHudzQCokCtrl& ctrl) { ctrl.refreshAll(); };
    ops.setHiddenFlag = [](cHudzQCokCtrl& ctrl, uint8_t flag) { ctrl.setCokStateOffFlag(flag); };
    ops.stopNaviVoice = [](cHudzQCokCtrl& ctrl) { ctrl.stopNaviVoice(); };
    return true;
}();

} // namespace
