// The action stage's play: the frames of the area, the pause menu and the
// special skill.

#include "engine/graphics/QorScroll.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSScrollEng.h"
#include "game/app/cSceneActionStage.h"
#include "game/data/SaveManager.h"
#include "game/event/base/EventUtility.h"
#include "game/event/cEventManager.h"
#include "game/event/system/cEventSystemTask.h"
#include "game/frame/cApplication.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/cStopControl.h"
#include "game/frame/cTaskCamera.h"
#include "game/frame/sGameManager.h"
#include "game/hud/cHudActionWork.h"
#include "game/hud/cHudWorkEXWeapon.h"
#include "game/hud/cHudWorkPauseMenu.h"
#include "game/hud/cHudWorkSkillMenu.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundAMBController.h"
#include "game/sound/cSoundSEController.h"
#include "game/work/PlayTicks.h"
#include "game/work/cHitParams.h"
#include "game/work/cPlStatusVorav.h"

#include <algorithm>

namespace {

// Bits of the event's and the event system's flag words.
constexpr uint32_t kNoPause = cEvent::kLockNoPause;
constexpr uint32_t kNoSPSkill = cEvent::kLockNoSPSkill;
constexpr uint32_t kNoPlayTime = cEvent::kLockNoPlayTimeCount;

constexpr uint32_t kPausedFlag = 1u << 0;
// Sound pause reasons: the pause menu and the special skill.
constexpr uint32_t kPauseReason = 0;
constexpr uint32_t kSkillReason = 1;
constexpr float kSoundFade = 6.0f;
constexpr float kPausedMusic = 0.234375f;
constexpr float kPausedAmbience = 0.390625f;
constexpr uint64_t kPauseSe = 0x80004732105Full;

// Roots held with the camera, and the player's roots, which the special
// skill lets run.
constexpr int32_t kStageRoots[] = {2, 6, 7, 9, 10, 11, 18};
constexpr int32_t kPlayerRoots[] = {4, 5, 8};

// The game slot's panel-piece bytes, one per mission (stage s is mission
// s - 1); the mission select shows the same bytes.
constexpr uint32_t kSlotCollection = 0xA0;
constexpr uint8_t kCollectionStages = 28;

// The view's interface units per world unit at a view width of 1920.
constexpr float kInterfaceWidth = 7680.0f;

// The current status: the one the control's view shows.
cPlStatusBase* playerStatus() {
    sGameManager* game = sGameManager::getInstance();
    return game ? game->mPlStatusControl.mView.get() : nullptr;
}

cPlStatusVorav* playerVorav() {
    return dynamic_cast<cPlStatusVorav*>(playerStatus());
}

float vitalRate() {
    const sGameManager* game = sGameManager::getInstance();
    return game ? game->mPlStatusControl.getVitalRate() : 1.0f;
}

QorScrollCollision* currentMap() {
    const QorSScrollEng* scrolls = QorSScrollEng::getInstance();
    return scrolls ? scrolls->getScroll() : nullptr;
}

uint32_t eventSystemFlags() {
    const cEventSystemTask* system = cEventSystemTask::getInstance();
    return system ? system->eventFlags : 0;
}

bool isStopActive() {
    const sGameManager* game = sGameManager::getInstance();
    return game && game->mStopKind != cStopControl::kNoStop;
}

} // namespace

// ---------------------------------------------------------------------------
// Holds, buttons and decisions

void cSceneActionStage::setStageHold(uint8_t kind) {
    const bool holdStage = kind != kHoldNone;
    const bool holdPlayer = kind != kHoldNone && kind != kHoldButPlayer;
    const bool holdEvent = kind != kHoldNone && kind != kHoldButEvent;
    if (mCamera) mCamera->mSkip = holdStage;
    for (int32_t root : kStageRoots) mContext.setRootSkip(root, holdStage);
    for (int32_t root : kPlayerRoots) mContext.setRootSkip(root, holdPlayer);
    if (holdPlayer)
        mContext.mSceneFlags |= kPausedFlag;
    else
        mContext.mSceneFlags &= ~kPausedFlag;
    if (QorScrollCollision* map = currentMap()) map->mSkip = holdStage;
    setEventSystemPaused(holdEvent);
}

void cSceneActionStage::holdForEvent(bool held) {
    setStageHold(held ? kHoldButEvent : kHoldNone);
}

bool cSceneActionStage::isPauseTriggered() {
    const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
    return !mContext.isInputBlocked() && application && application->isButtonTriggered(ActionPause);
}

bool cSceneActionStage::isSPSkillTriggered() {
    const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
    return !mContext.isInputBlocked() && application && application->isButtonTriggered(ActionAttack02);
}

cSceneActionStage::ExitPair cSceneActionStage::decidePauseAnswer(uint8_t answer, uint8_t exWeaponAnswer,
                                                                 uint8_t optionState) {
    if (answer == 0) {
        switch (exWeaponAnswer) {
        case 0:
            return {kExitRetry, 0};
        case 1:
            return {kExitRestart, 0};
        case 2:
            return {kExitLeave, 2};
        default:
            break;
        }
    } else if (answer == 3 && optionState == 4) {
        return {kExitLeave, 5};
    }
    return {kExitRunning, 0};
}

void cSceneActionStage::placeCokGauges() {
    if (!mPlayer || !mCokHud) return;
    const QorMatrix& world = mPlayer->getWorldMatrix();
    const cRenderingInfo* info = getCurrentRenderingInfo();
    const float width = info && info->getViewWidth() > 0.0f ? info->getViewWidth() : 1920.0f;
    const float x = world.get(3, 0) * (kInterfaceWidth / width);
    const float y = world.get(3, 1) * (kInterfaceWidth / width);
    mCokHud->setFollowPos(x, y);
}

void cSceneActionStage::bookCollectedItems(uint8_t stage) {
    sGameManager* game = sGameManager::getInstance();
    if (stage == 0 || stage > kCollectionStages || !game) return;
    Save::cManager* save = Save::cManager::getInstance();
    uint8_t* slot = getCurrentSlotData();
    int32_t collected = 0;
    for (uint32_t bit = 0; bit < 4; ++bit) {
        if (!(game->mPanelFlags >> bit & 1u)) continue;
        ++collected;
        if (slot && !(slot[kSlotCollection + stage - 1] >> bit & 1u)) {
            slot[kSlotCollection + stage - 1] |= uint8_t(1u << bit);
            save->markCurrentSlotDirty();
        }
    }
    if (collected == 4) game->mHeroineText.mAllPanelsCollected = 1;
}

// ---------------------------------------------------------------------------
// The frames of the area

void cSceneActionStage::startActionMain() {
    startCoroutine(&cSceneActionStage::coActionMain, new QorCoArgscoActionMain({&mExit}), kPlayGroup);
}

CO_FUNC(cSceneActionStage, coActionMain) {
    CO_BEGIN(coActionMain);
    mRunExit = *coArgs.exit;
    CO_CALL_ASYNC(coRun, kPlayGroup, {&mRunExit});
    CO_CALL_ASYNC(coMorphoCutin, kPlayGroup, {&mRunExit});
    while (mRunExit.mode == kExitRunning) {
        {
            const float step = getTimeStep();
            sGameManager* game = sGameManager::getInstance();
            if (game) game->mScrollCellControl.update(step);
            if (game && mEventManager) {
                if (game->mPhaseWatch) {
                    game->mPhase = mEventManager->getZakoRushPhase();
                    game->mZakoRushCount = mEventManager->getZakoRushRemaining();
                }
                game->mPhaseWatch = mEventManager->isZakoRushBattle();
            }
            placeCokGauges();
            if (!mContext.isInputBlocked() && !mContext.hasSceneFlags())
                if (cHitControl* hits = cHitControl::getInstance()) hits->update(step);
        }
        CO_SLEEP(0);
    }
    *coArgs.exit = mRunExit;
    CO_END;
}

CO_FUNC(cSceneActionStage, coMorphoCutin) {
    CO_BEGIN(coMorphoCutin);
    for (;;) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cSceneActionStage, coRun) {
    struct QorCoLocalImpl : QorCoLocal {
        bool startSkill = false;
        bool countTime = true;
    };
    CO_BEGIN(coRun);
    setStageHold(kHoldNone);
    for (;;) {
        coLocal.startSkill = false;
        coLocal.countTime = true;
        if (currentEvent() && currentEvent()->isBusy()) {
            // A demo: the pause button only cuts the cockpit phase short.
            if (isPauseTriggered()) {
                while (isPauseTriggered()) CO_SLEEP(0);
                if (currentEvent() && currentEvent()->endCok() && mSceneManager)
                    mSceneManager->startFadeOut(0.0f);
                CO_SLEEP(0);
            }
            coLocal.startSkill = currentEvent() && currentEvent()->watchesSPSkill() && isSPSkillTriggered();
            coLocal.countTime = false;
        } else {
            if (!((eventSystemFlags() | currentEventFlags()) & kNoPause) && mContext.mNoPauseBits == 0 &&
                isPauseTriggered()) {
                while (isPauseTriggered()) CO_SLEEP(0);
                if (coArgs.exit->mode == kExitRunning) {
                    CO_CALL_ASYNC(coPause, kPlayGroup, {coArgs.exit});
                    CO_RETURN();
                }
            }
            coLocal.startSkill = !((eventSystemFlags() | currentEventFlags()) & kNoSPSkill) &&
                                 !isStopActive() && vitalRate() > 0.0f && isSPSkillTriggered();
        }
        if (coLocal.startSkill) {
            if (!mContext.isInputBlocked()) {
                while (isSkillButtonStillTriggered()) CO_SLEEP(0);
            }
            if (coArgs.exit->mode == kExitRunning) {
                CO_CALL_ASYNC(coSPSkill, kPlayGroup, {coArgs.exit});
                CO_RETURN();
            }
        }
        if (coLocal.countTime && !((eventSystemFlags() | currentEventFlags()) & kNoPlayTime))
            if (sGameManager* game = sGameManager::getInstance())
                advanceTicks(game->mMissionTime, QorSApplication::currentSpeed());
        if (!isStopActive()) {
            const float step = getTimeStep();
            if (cPlStatusBase* status = playerStatus()) status->update(step);
            if (sGameManager* game = sGameManager::getInstance()) game->mScoreControl.kudosCtrl.update(step);
        }
        if (currentEvent() && currentEvent()->isPlDead()) {
            endStageByEvent(*coArgs.exit);
            CO_RETURN();
        }
        if (playerStatus() && playerStatus()->isDefeated()) {
            stopAllBGM(5.0f);
            if (currentEvent()) currentEvent()->startPlDead();
            // Without an event nothing would ever end the stage: go at once.
            while (currentEvent() && !currentEvent()->isPlDead()) CO_SLEEP(0);
            countMiss();
            coArgs.exit->mode = kExitRetry;
            CO_RETURN();
        }
        applyStopAndDelay();
        CO_SLEEP(0);
    }
    CO_END;
}

cEvent* cSceneActionStage::currentEvent() const {
    return mEventManager ? mEventManager->getEvent() : nullptr;
}

uint32_t cSceneActionStage::currentEventFlags() const {
    const cEvent* event = currentEvent();
    return event ? event->mEventFlags : 0;
}

bool cSceneActionStage::isSkillButtonStillTriggered() {
    const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
    return application && application->isButtonTriggered(ActionAttack02);
}

void cSceneActionStage::endStageByEvent(ExitPair& exit) {
    sGameManager* game = sGameManager::getInstance();
    if (game) game->mTimeDelayingCtrl.reset();
    // Exit code 0 goes on to the next area; any other code is the leave code
    // (6, none, without an info).
    const uint8_t kind = mEventManager ? mEventManager->getExitCode() : uint8_t(kExitLeave);
    if (cEvent* event = currentEvent()) event->setClearFlags();
    if (kind == 0) {
        exit.mode = kExitAreaChange;
        return;
    }
    exit = {kExitLeave, kind};
    bookCollectedItems(getStageOfArea(mAreaIndex));
}

void cSceneActionStage::countMiss() {
    sGameManager* game = sGameManager::getInstance();
    if (!game) return;
    ++game->mHeroineText.mMissCount;
    if (game->mScoreControl.kudosCtrl.kudosVoid)
        game->mSongOfVAVEInfo.resetCount();
    else
        game->mSongOfVAVEInfo.countUp();
}

void cSceneActionStage::applyStopAndDelay() {
    sGameManager* game = sGameManager::getInstance();
    if (!game) return;
    game->mTimeDelayingCtrl.update(getTimeStep());
    const bool stopped = game->mStopKind != cStopControl::kNoStop;
    if (auto* map = dynamic_cast<QorScroll*>(currentMap()))
        map->mParams.mSpeed = stopped ? 0.0f : game->mTimeDelayingCtrl.getRate();
    const bool pausesCells = cStopControl::applyKind(game->mStopKind, mContext);
    game->mScrollCellControl.setBreakEnabled(0, !pausesCells);
}

// ---------------------------------------------------------------------------
// The pause menu and the special skill

CO_FUNC(cSceneActionStage, coPause) {
    CO_BEGIN(coPause);
    setStageHold(kHoldAll);
    setSEPause(kPauseReason, true, kSoundFade);
    setPausedVolumes(kPausedMusic, kPausedAmbience);
    clearFilterBit(0);
    setFilterBit(1);
    {
        SoundHandle handle;
        playSe(handle, kPauseSe);
    }
    if (mPauseMenu) {
        mPauseMenu->mSkip = 0;
        mPauseMenu->mOpen = 1;
        mPauseMenu->mPauseMenu->open(true);
    }
    while (mPauseMenu && mPauseMenu->mPauseMenu->isBusy()) CO_SLEEP(0);
    refreshBgmOption();
    {
        const cHudWorkPauseMenuCtrl* menu = mPauseMenu.get();
        const ExitPair decided =
            menu ? decidePauseAnswer(menu->mPauseMenu->getCloseTab(),
                                     menu->mExWeaponPage ? menu->mExWeaponPage->getResult()
                                                         : cHudWorkEXWeapon::kResultNone,
                                     menu->mOptionPage.mState)
                 : ExitPair{kExitRunning, 0};
        if (decided.mode == kExitRunning) {
            if (mPauseMenu) {
                mPauseMenu->mSkip = 1;
                mPauseMenu->mOpen = 0;
            }
            clearFilterBit(1);
            CO_CALL_ASYNC(coRun, kPlayGroup, {coArgs.exit});
        } else {
            *coArgs.exit = decided;
            sGameManager* game = sGameManager::getInstance();
            const bool again = decided.mode == kExitRetry || decided.mode == kExitRestart;
            if (again && game && game->mScoreControl.kudosCtrl.kudosVoid) game->mSongOfVAVEInfo.resetCount();
        }
    }
    CO_CLEANUP;
    setSEPause(kPauseReason, false, kSoundFade);
    setPausedVolumes(1.0f, 1.0f);
    if (cRenderingInfo* info = getCurrentRenderingInfo()) info->enableDiffuseClear();
    // The held frames left the stage's cached world values stale.
    mWorldMatrixFrame = mModColorFrame = mAddColorFrame = mVisibleFrame = mSpeedFrame = ~0u;
    CO_END;
}

void cSceneActionStage::setPausedVolumes(float music, float ambience) {
    const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
    if (!application) return;
    if (cOZR2SoundBGMController* bgm = application->getBGMController()) bgm->setTargetVolume(music);
    if (cSoundAMBController* amb = application->getAMBController()) amb->setDuckingLevel(ambience);
}

bool cSceneActionStage::isSkillMenuAborted() const {
    if (const cEvent* event = currentEvent(); event && event->watchesSPSkill()) return false;
    if ((eventSystemFlags() | currentEventFlags()) & kNoSPSkill) return true;
    const cPlStatusBase* status = playerStatus();
    return status && status->isDefeated();
}

CO_FUNC(cSceneActionStage, coSPSkill) {
    struct QorCoLocalImpl : QorCoLocal {
        uint8_t answer = cHudWorkSkillMenu::kResultNone;
        bool decided = false;
    };
    CO_BEGIN(coSPSkill);
    setStageHold(kHoldAll);
    setSkillShown(true);
    setSEPause(kSkillReason, true, kSoundFade);
    if (cPlStatusBase* status = playerStatus()) status->requestLockOnRelease();
    if (mCokHud) mCokHud->openSkillMenu();
    while (mCokHud && mCokHud->isSkillMenuBusy() && !isSkillMenuAborted()) CO_SLEEP(0);
    // The menu keeps the result of its last use: an aborted one has none.
    coLocal.decided = mCokHud && !mCokHud->isSkillMenuBusy();
    if (mCokHud) mCokHud->closeSkillMenu();
    while (mCokHud && mCokHud->isSkillMenuBusy() && !isSkillMenuAborted()) CO_SLEEP(0);
    coLocal.answer = coLocal.decided && skillMenu() ? skillMenu()->getResult() : cHudWorkSkillMenu::kResultNone;
    if (coLocal.answer == 0) {
        if (sGameManager* game = sGameManager::getInstance(); game && mCokHud) {
            const float kudos = game->mScoreControl.kudosCtrl.kudos;
            if (kudos > 0.0f) mCokHud->freezeKudos();
        }
        stopCokNaviVoice();
        setStageHold(kHoldButPlayer);
        if (cPlStatusVorav* status = playerVorav()) status->requestSPSkill();
        while (playerVorav() && playerVorav()->isSPSkillBusy()) CO_SLEEP(0);
        if (cEvent* event = currentEvent(); event && event->watchesSPSkill()) event->onSPSkillStart();
        setSEPause(kSkillReason, false, kSoundFade);
    } else if (coLocal.answer == 1) {
        setSEPause(kSkillReason, false, kSoundFade);
        setStageHold(kHoldNone);
        if (cPlStatusVorav* status = playerVorav()) status->requestHeal();
        if (currentEvent() && currentEvent()->watchesSPSkill()) {
            while (playerVorav() && playerVorav()->isHealBusy()) CO_SLEEP(0);
            if (cEvent* event = currentEvent()) event->onSPSkillEnd();
        }
    } else {
        setSEPause(kSkillReason, false, kSoundFade);
    }
    setSkillShown(false);
    CO_CALL_ASYNC(coRun, kPlayGroup, {coArgs.exit});
    CO_END;
}

cHudWorkSkillMenu* cSceneActionStage::skillMenu() const {
    return mCokHud ? mCokHud->mSkillMenu : nullptr;
}

void cSceneActionStage::setSkillShown(bool shown) {
    if (!mCokHud) return;
    mCokHud->setIndicatorHold(shown);
    mCokHud->setCokStateOffFlag(shown);
}
