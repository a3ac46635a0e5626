#include "game/app/cSceneActionStage.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/resource/QorResContainer.h"
#include "engine/scene/QorSetLayer.h"
#include "game/app/cScrollSprite.h"
#include "game/data/LvDB.h"
#include "game/data/SaveManager.h"
#include "game/data/cGameResourceManager.h"
#include "game/event/cEventManager.h"
#include "game/event/system/cEventSystemTask.h"
#include "game/frame/cApplication.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/cTaskCamera.h"
#include "game/frame/sGameManager.h"
#include "game/hud/cHudActionWork.h"
#include "game/hud/cHudWorkCokKudos.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "game/gimmick/cGmkShutterWork.h"
#include "game/sound/AmbienceTable.h"
#include "game/sound/GameBGM.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundSEController.h"
#include "game/work/cAreaEffects.h"
#include "game/work/effect/cEffWorkRefLight.h"
#include "game/work/effect/cElectricBlinkEff.h"

#include <array>
#include <cmath>

namespace {

// Fields of a game slot the stage reads.
constexpr uint32_t kSlotOwnedSongs = 0x3100;

// The resource manager's slots as the loaders number them (14 + kind).
enum : int32_t {
    kResident = 0,
    kResidentLang = 1,
    kStage = 2,
    kStageLang = 3,
    kPl = 4,
    kPlLang = 5,
    kArea = 6,
    kAreaLang = 7,
    kAmbience = 8,
};

// Stage music by stage number; the entries the data does not give are none.
constexpr std::array<int64_t, 32> makeFirstSlotTable() {
    std::array<int64_t, 32> table{};
    table.fill(-1);
    table[1] = 0x8000E264A625ll;
    table[2] = 0x80002E55F871ll;
    return table;
}
constexpr std::array<int64_t, 32> makeStageSongTable() {
    std::array<int64_t, 32> table{};
    table.fill(-1);
    table[1] = 0x80008D545638ll;
    table[2] = 0x800089E19D01ll;
    return table;
}
constexpr std::array<int64_t, 32> kFirstSlotBgm = makeFirstSlotTable();
constexpr std::array<int64_t, 32> kStageSongBgm = makeStageSongTable();

bool isHardSlot() {
    Save::cManager* save = Save::cManager::getInstance();
    return !save || save->getCurrentSlot() >= 10;
}

void markSlotChanged() {
    if (Save::cManager* save = Save::cManager::getInstance()) save->markCurrentSlotDirty();
}

cGameResourceManager* resManager() {
    sGameManager* game = sGameManager::getInstance();
    return game ? reinterpret_cast<cGameResourceManager*>(game->mResManager.get()) : nullptr;
}

} // namespace

uint8_t getStageOfArea(uint8_t areaIndex) {
    const cStageAreaEntry* row = getStageAreaEntry(areaIndex);
    return row ? row->mission : 0;
}

int64_t getStageFirstSlotBgm(uint8_t stage) {
    return stage < kFirstSlotBgm.size() ? kFirstSlotBgm[stage] : -1;
}

int64_t getStageSongBgm(uint8_t stage) {
    return stage < kStageSongBgm.size() ? kStageSongBgm[stage] : -1;
}

namespace {

// The stage cannot be built without its record.
cScene* createStage(cSceneManager* manager, QorWndView* view, const cSceneParams* params) {
    const auto* record = dynamic_cast<const cSceneActionStageParams*>(params);
    if (!record) return nullptr;
    return new cSceneActionStage(manager ? manager->getApplication() : nullptr, manager, view, *record);
}

} // namespace

OZ_DEFINE_SCENE_DTI(cSceneActionStage, "cSceneActionStage", &cSceneActionStageBase::sMyDTI,
                    createStage(manager, view, params.get()))

cSceneActionStage::cSceneActionStage(cApplication* application, cSceneManager* manager, QorWndView* view,
                                     const cSceneActionStageParams& params)
    : cSceneActionStageBase(application, manager, view), mAreaIndex(params.getArea()),
      mStartKind(params.mStartKind), mParamFlag(params.mParamFlag), mPlayerKind(params.mPlayerKind),
      mAmbListener(new cAMBListener(this)) {
    refreshBgmOption();
    const std::shared_ptr<cApplication> app = mContext.mApplication.lock();
    if (cSoundAMBController* amb = app ? app->getAMBController() : nullptr) amb->setDuckingLevel(1.0f);
    mEventManager = new cEventManager;
}

cSceneActionStage::~cSceneActionStage() {
    if (mEventManager) {
        mEventManager->terminate();
        // Its events run on the event system, so it goes before that shuts down.
        mEventManager.reset();
    }
    endEventSystem();
    if (sGameManager* game = sGameManager::getInstance()) {
        game->mScrollInfo.mMapNameHash = 0;
        game->mScoreControl.kudosCtrl.info.clear();
    }
    if (cElectricBlinkEff::sInstance) cElectricBlinkEff::sInstance->end();
    cElectricBlinkEff::sInstance.reset();
    const std::shared_ptr<cApplication> app = mContext.mApplication.lock();
    if (app && app->getSEController()) stopAllSounds();
    if (cOZR2SoundBGMController* bgm = getBGMController()) bgm->setTargetVolume(1.0f);
    cGmkShutterWork::clearRegistry();
    if (mAmbListener) mAmbListener->mStage = nullptr;
    if (mScrollSprite) mScrollSprite->detach(false);
    if (mCokHud) mCokHud->linkEventManager(nullptr);
    mCokCtrl = nullptr;
    unfollowPlayer();
}

void cSceneActionStage::cAMBListener::getPosition(float position[3]) {
    const math::Vector3 pos = mStage ? mStage->getListeningPos() : math::Vector3{};
    position[0] = pos.x;
    position[1] = pos.y;
    position[2] = pos.z;
}

CO_FUNC(cSceneActionStage, sceneInit) {
    CO_BEGIN(sceneInit);
    CO_END;
}

// Enters the area, plays it until the exit pair leaves the running mode, ends
// the area and hands over to the next scene.
CO_FUNC(cSceneActionStage, sceneMain) {
    CO_BEGIN(sceneMain);
    mExit = {};
    startPlayTime();
    if (cTaskShaderEffect* filters = getShaderEffect()) filters->setup(this);
    CO_CALL(coLocading, {.loadLevel = getLoadLevel(mStartKind)});
    setBgmSlot3();
    CO_CALL(coAreaInit, {.startKind = uint8_t(mStartKind >= 1 && mStartKind <= 3 ? mStartKind : 0)});
    mExit.mode = kExitRunning;
    setupStageBgm();
    playBGMSlot0(0.0f, 0.0f);
    startActionMain();
    while (mExit.mode == kExitRunning) CO_SLEEP(0);
    if (mEventManager) mEventManager->stopEvent();
    CO_CALL(coAreaEnd, {.exitMode = mExit.mode});
    applyLivesRule(mExit);
    changeToNextScene(mExit);
    CO_END;
}

uint8_t cSceneActionStage::getLoadLevel(uint8_t startKind) {
    if (startKind == 1 || startKind == 3) return 3;
    return startKind == 2 ? 2 : 0;
}

void cSceneActionStage::setupRecords() {
    sGameManager* game = sGameManager::getInstance();
    if (!game) return;
    switch (mStartKind) {
    case 0:
        game->startStage(mAreaIndex);
        break;
    case 2:
        game->resetRestartPoint();
        game->resetStageControls(mAreaIndex);
        break;
    case 3:
        game->resetStageControls(mAreaIndex);
        game->restoreProgress();
        // The placed objects as they were when the restart point was saved.
        cRestartPoint::copyControlData(game->mRestartPoint.mControlData,
                                       game->mSetLayerControl->mControlData);
        break;
    default:
        game->resetStageControls(mAreaIndex);
        return; // an area change keeps the score
    }
    game->mScoreControl.resetForMission(mStartKind == 3 ? float(game->mRestartPoint.mScore) : 0.0f);
}

void cSceneActionStage::applyLivesRule(ExitPair& exit) {
    if (!isHardSlot()) return;
    uint8_t* slot = getCurrentSlotData();
    if (!slot) return;
    uint8_t& lives = slot[Save::kLivesOffset];
    if (exit.mode == kExitRetry) {
        if (lives > 0) {
            --lives;
            markSlotChanged();
            return;
        }
        lives = 2;
        exit.mode = kExitLeave;
        if (getStageOfArea(mAreaIndex) == 1 && (slot[Save::kSlotSwitchOffset] & 1) == 0) {
            exit = {kExitRestart, 0};
            if (sGameManager* game = sGameManager::getInstance()) mAreaIndex = game->mStartPoint.mAreaIndex;
        } else {
            exit.param = 2;
        }
    } else if (exit.mode == kExitRestart && lives < 2) {
        lives = 2;
        markSlotChanged();
    }
}

const QorDTI* cSceneActionStage::getNextScene(uint8_t leaveCode,
                                              std::shared_ptr<cSceneParams>& params) const {
    params.reset();
    switch (leaveCode) {
    case 0:
        return QorDTI::findByName("cSceneActionStage");
    case 1:
    case 2:
        params = std::make_shared<cSceneBaseMenuParams>(3);
        return QorDTI::findByName("cSceneBaseMenu");
    case 3:
        return QorDTI::findByName("");
    case 4:
        params = std::make_shared<cSceneBaseMenuParams>(
            mBaseMenuSubMode == 1 || mBaseMenuSubMode == 2 ? mBaseMenuSubMode : 0);
        return QorDTI::findByName("cSceneBaseMenu");
    case 5:
        params = std::make_shared<cSceneTitleParams>();
        return QorDTI::findByName("cSceneTitle");
    default:
        return nullptr;
    }
}

void cSceneActionStage::setupStageBgm(cOZR2SoundBGMController& bgm) const {
    const uint8_t stage = getStageOfArea(mAreaIndex);
    bgm.setSlotBgmCode(0, uint64_t(getStageFirstSlotBgm(stage)));
    sGameManager* game = sGameManager::getInstance();
    if (game && game->mScoreControl.kudosCtrl.kudos >= 1000.0f) {
        bgm.setSlotBgmCode(2, uint64_t(game->mAreaEndBGM));
    } else {
        const uint64_t song = uint64_t(getStageSongBgm(stage));
        const uint32_t index = getSongIndex(song);
        const uint8_t* slot = getCurrentSlotData();
        if (index < kSongCount && slot && (loadLE32(slot + kSlotOwnedSongs) >> index & 1u))
            bgm.pickRandomSong();
        else
            bgm.setSlotBgmCode(2, song);
    }
    if ((mAreaIndex == 0 || mAreaIndex == 72 || mAreaIndex == 74) && (mStartKind == 0 || mStartKind == 2))
        bgm.setSlotBgmCode(0, kSpecialFirstSong);
}

void cSceneActionStage::setupStageBgm() {
    if (cOZR2SoundBGMController* bgm = getBGMController()) setupStageBgm(*bgm);
}

void cSceneActionStage::endArea(uint8_t exitMode, const uint8_t* exitRecord) {
    const uint8_t nextArea = exitRecord ? exitRecord[0] : 85;
    mBaseMenuSubMode = exitRecord ? exitRecord[2] : 3;
    if (mFilterBits & 1u) clearFilterBit(0);
    sGameManager* game = sGameManager::getInstance();
    cGameResourceManager* resources = resManager();
    const bool listed = exitMode == kExitAreaChange || exitMode == kExitRestart || exitMode == kExitRetry ||
                        exitMode == kExitLeave;
    if (listed && resources) {
        for (int32_t slot : {kArea, kAreaLang, kAmbience}) resources->releaseSlot(slot);
    }
    switch (exitMode) {
    case kExitAreaChange:
        commitPendingKudos();
        mAreaIndex = nextArea;
        break;
    case kExitRestart:
        if (game) mAreaIndex = game->mStartPoint.mAreaIndex;
        break;
    case kExitRetry:
        if (game) mAreaIndex = game->mRestartPoint.mAreaIndex;
        break;
    case kExitLeave:
        commitPendingKudos();
        if (resources) {
            for (int32_t slot : {kPl, kPlLang, kStage, kStageLang, kResident, kResidentLang})
                resources->releaseSlot(slot);
            resources->clearKeptContainers();
        }
        break;
    default:
        break;
    }
}

void cSceneActionStage::applyExitToKudosMusic(cOZR2SoundBGMController& bgm, uint8_t exitMode) {
    // Only an area change carries the kudos music into the next area.
    if (exitMode != kExitAreaChange) bgm.setSlot3Enabled(false);
}

void cSceneActionStage::applyKudosBgmFlag(cOZR2SoundBGMController& bgm) {
    const sGameManager* game = sGameManager::getInstance();
    const bool on = game && game->mScoreControl.kudosCtrl.isAwakening();
    bgm.setSlot3Enabled(on);
    if (mCokHud) mCokHud->mKudos->setAwakening(on);
}

void cSceneActionStage::applyKudosBgmFlag() {
    if (cOZR2SoundBGMController* bgm = getBGMController()) applyKudosBgmFlag(*bgm);
}

void cSceneActionStage::changeToNextScene(const ExitPair& exit) {
    if (cOZR2SoundBGMController* bgm = getBGMController()) applyExitToKudosMusic(*bgm, exit.mode);
    if (!mSceneManager) return;
    if (exit.mode == kExitLeave) {
        std::shared_ptr<cSceneParams> params;
        mSceneManager->changeScene(getNextScene(exit.param, params), params);
        return;
    }
    auto params = std::make_shared<cSceneActionStageParams>();
    params->mAreaIndex = mAreaIndex;
    params->mStartKind = exit.mode >= 1 && exit.mode <= 3 ? exit.mode : 0;
    mSceneManager->changeScene("cSceneRetry", params);
}

bool cSceneActionStage::isLevelGrowthOn() {
    return isAbilityActive(0);
}

void cSceneActionStage::createPlayerStatus() {
    uint32_t level = 1;
    if (isLevelGrowthOn()) {
        level = getCurrentSlotData()[Save::kLevelOffset];
        level = level == 0 ? 1 : level >= 100 ? 99 : level;
    }
    const float vital = LvDB::getVitality(level);
    if (sGameManager* game = sGameManager::getInstance()) {
        game->mPlStatusControl.createStatus(0, vital, vital);
        game->mPlStatusControl.setViewDetached(0);
    }
}

void cSceneActionStage::commitPendingKudos() {
    if (sGameManager* game = sGameManager::getInstance()) game->mScoreControl.drainLiquidations();
}

void cSceneActionStage::refreshBgmOption() {
    cOZR2SoundBGMController* bgm = getBGMController();
    if (!bgm) return;
    // Ability 2 turns the alternative music on.
    bgm->setAltKudosMusic(isAbilityActive(2));
}

void cSceneActionStage::setCokHidden(uint8_t flag) {
    if (mCokHud) mCokHud->setCokStateOffFlag(flag);
}

void cSceneActionStage::refreshCokHud() {
    if (mCokHud) mCokHud->refreshAll();
}

void cSceneActionStage::playCokNavi(const char* name) {
    if (mCokHud) mCokHud->playNavi(name);
}

void cSceneActionStage::playCokLevelUp() {
    if (mCokHud) mCokHud->playLevelUp();
}

void cSceneActionStage::stopCokNaviVoice() {
    if (mCokHud) mCokHud->stopNaviVoice();
}

void cSceneActionStage::playCokPanelGet(int32_t panel) {
    if (mCokHud) mCokHud->playPanelGet(panel);
}

void cSceneActionStage::startCokAccel(float angle, int32_t direction) {
    if (mCokHud) mCokHud->startAccel(angle, direction);
}

void cSceneActionStage::tiltCokAccel(float angle) {
    if (mCokHud) mCokHud->setAccelAngle(angle);
}

void cSceneActionStage::replayCokAccel() {
    if (mCokHud) mCokHud->resetAccel();
}

void cSceneActionStage::startRecoverPlVital() {
    startCoroutine(&cSceneActionStageBase::coRecoverPlVital, new QorCoArgscoRecoverPlVital, 0);
}

void cSceneActionStage::startBlinkDarken() {
    if (cElectricBlinkEff::sInstance) cElectricBlinkEff::sInstance->darken();
}

void cSceneActionStage::stopBlinkDarken() {
    if (cElectricBlinkEff::sInstance) cElectricBlinkEff::sInstance->lighten();
}

uint8_t cSceneActionStage::getResultCode() const {
    return mEventManager ? mEventManager->getResultCode() : cEventDelivaryInfo::kNoResultCode;
}

void cSceneActionStage::goResult() {
    if (!mSceneManager) return;
    auto params = std::make_shared<cSceneResultParams>(getStageOfArea(mAreaIndex), getResultCode());
    mSceneManager->pushScene("cSceneResult", params, false);
}

cGmkWorkAMBCtrl* cSceneActionStage::getAmbienceGimmick() const {
    return mAmbienceGimmick.get();
}

void cSceneActionStage::showCokHud() {
    if (mCokHud) mCokHud->setCokStateOnFast();
}

void cSceneActionStage::hideCokHud() {
    if (mCokHud) mCokHud->setCokStateOffFast();
}

void cSceneActionStage::showCokHudSlow() {
    if (mCokHud) mCokHud->setCokStateOn();
}

void cSceneActionStage::hideCokHudSlow() {
    if (mCokHud) mCokHud->setCokStateOff();
}

void cSceneActionStage::snapCameraToPlayer(QorWorkBase* work) {
    if (!work || !mPlayer || work != static_cast<QorWorkBase*>(mPlayer.get()) || !mCamera ||
        mCamera->mFixedMode)
        return;
    mCamera->setPos(mPlayer->getPos(), false);
    math::Vector3 target;
    mCamera->calcTargetPos(target, mCamera->mZoom);
    mCamera->mPos = target;
    mCamera->updateView({});
}

math::Vector3 cSceneActionStage::getListeningPos() const {
    return mCamera ? mCamera->mPos : math::Vector3{};
}

float cSceneActionStage::calcCameraBandY(float y, float unit) {
    if (unit == 0.0f) return 0.0f;
    return std::trunc(y / unit) * unit + unit * 0.5f;
}
