// How a stage gets its data into memory, sets an area up for play and tears it
// down again, choosing where play goes next.

#include "game/app/cSceneActionStage.h"

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorSOMapChip.h"
#include "engine/graphics/QorScroll.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorResSetData.h"
#include "engine/resource/QorSResPool.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSScrollEng.h"
#include "engine/scene/QorSSetEng.h"
#include "engine/scene/QorSetLayer.h"
#include "game/app/SetLayerControlCallback.h"
#include "game/app/cScrollSprite.h"
#include "game/data/FileLoading.h"
#include "game/data/ResourcePreloadLists.h"
#include "game/data/SaveManager.h"
#include "game/data/cGameResourceManager.h"
#include "game/data/cOZR2Suffix.h"
#include "game/event/cEventManager.h"
#include "game/event/system/cEventSystemTask.h"
#include "game/frame/CellOptionTable.h"
#include "game/frame/ScrollCellSettings.h"
#include "game/frame/cApplication.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/cTaskCamera.h"
#include "game/frame/sGameManager.h"
#include "game/hit/OzrcCollEx.h"
#include "game/hud/cHudActionWork.h"
#include "game/hud/cHudWorkSaveLoad.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "game/player/cPlWork00.h"
#include "game/sound/AmbienceTable.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundSEController.h"
#include "game/work/cAreaEffects.h"
#include "game/work/cHitParams.h"
#include "game/work/effect/cEffWorkRefLight.h"
#include "game/work/effect/cElectricBlinkEff.h"

#include <stdexcept>

namespace {

cGameResourceManager* resources() {
    sGameManager* game = sGameManager::getInstance();
    return game ? game->mResManager.get() : nullptr;
}

} // namespace

// ---- loading ------------------------------------------------------------------

CO_FUNC(cSceneActionStage, coLocading) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTSharedPointer<cHudWorkSaveLoad> hud;
        SoundHandle sound;
        uint32_t picture = 0;
    };
    CO_BEGIN(coLocading);
    {
        const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
        coLocal.picture = kLoadingPictures[(application ? application->randInt() : 0u) & 3u];
        QorTSharedPointer<QorSFileEng::QorResContainer> container(new QorSFileEng::QorResContainer);
        container->addKey(coLocal.picture);
        container->addKey(getLanguageLogoResId(getCurrentLanguage()));
        QorSharedInstanceLock lock;
        mLoadingContainer = container;
    }
    while (isFileEngineLoading()) CO_SLEEP(0);
    if (QorSFileEng* files = QorSFileEng::getInstance()) {
        files->queueContainer(mLoadingContainer.get());
        files->loadQueued(false);
    }
    while (isFileEngineLoading()) CO_SLEEP(0);
    playSe(coLocal.sound, kLoadingSound);
    coLocal.hud = new cHudWorkSaveLoad;
    coLocal.hud->startLoad(coLocal.picture);
    QorWorkBase::setLayer(coLocal.hud.get(), 19);
    if (mSceneManager) mSceneManager->startFadeIn(60.0f);
    if (coArgs.loadLevel == 0) {
        CO_CALL(coLoadResidentData);
        CO_CALL(coLoadDLCData);
    }
    if (coArgs.loadLevel < 2) CO_CALL(coLoadPlData);
    if (coArgs.loadLevel <= 2) CO_CALL(coLoadStageData);
    if (coArgs.loadLevel <= 3) CO_CALL(coLoadAreaData);
    if (coLocal.sound && !(coLocal.sound->getFlags() & QorSSoundEng::QorPlayer::kStopping))
        coLocal.sound->stop(30.0f, 0.0f);
    if (mSceneManager) mSceneManager->startFadeOut(60.0f);
    while (mSceneManager && mSceneManager->isFading()) CO_SLEEP(0);
    coLocal.hud->requestFinish();
    while (coLocal.hud->isActionRunning()) CO_SLEEP(0);
    coLocal.hud->end();
    coLocal.hud.reset();
    coLocal.sound.reset();
    CO_END;
}

CO_FUNC(cSceneActionStage, coLoadResidentData) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coLoadResidentData);
    if (cGameResourceManager* manager = resources()) manager->loadResidentData();
    while (isFileEngineLoading()) CO_SLEEP(0);
    if (cGameResourceManager* manager = resources()) manager->loadResidentLangData();
    while (isFileEngineLoading()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cSceneActionStage, coLoadPlData) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coLoadPlData);
    if (cGameResourceManager* manager = resources()) manager->loadPlData();
    while (isFileEngineLoading()) CO_SLEEP(0);
    if (cGameResourceManager* manager = resources()) manager->loadPlLangData();
    while (isFileEngineLoading()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cSceneActionStage, coLoadStageData) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coLoadStageData);
    if (cGameResourceManager* manager = resources()) manager->loadStageData(getStageOfArea(mAreaIndex));
    while (isFileEngineLoading()) CO_SLEEP(0);
    if (cGameResourceManager* manager = resources()) manager->loadStageLangData(getStageOfArea(mAreaIndex));
    while (isFileEngineLoading()) CO_SLEEP(0);
    CO_END;
}

const ResourceIdList* cSceneActionStage::getPackList(const ResourceListVector& packs, uint8_t stage) {
    if (stage >= packs.size()) throw std::out_of_range("invalid vector subscript");
    return packs[stage];
}

// One container per pack id, each kept by the resource manager.
CO_FUNC(cSceneActionStage, coLoadDLCData) {
    struct QorCoLocalImpl : QorCoLocal {
        const ResourceIdList* packs = nullptr;
        size_t index = 0;
    };
    CO_BEGIN(coLoadDLCData);
    coLocal.packs = getPackList(getAddonLists(), getStageOfArea(mAreaIndex));
    if (!coLocal.packs) CO_RETURN();
    for (coLocal.index = 0; coLocal.index < coLocal.packs->size(); ++coLocal.index) {
        while (isFileEngineLoading()) CO_SLEEP(0);
        {
            QorTSharedPointer<QorSFileEng::QorResContainer> container(new QorSFileEng::QorResContainer);
            container->addKey((*coLocal.packs)[coLocal.index]);
            queueAndLoad(container.get());
            if (cGameResourceManager* manager = resources()) manager->keepContainer(container);
        }
    }
    while (isFileEngineLoading()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cSceneActionStage, coLoadAreaData) {
    struct QorCoLocalImpl : QorCoLocal {
        uint32_t cellOptionId = 0;
    };
    CO_BEGIN(coLoadAreaData);
    {
        const cStageAreaEntry* row = getStageAreaEntry(mAreaIndex);
        QorSSetEng::QorContext& set = mContext.mSet;
        if (!set.mHolder && !set.mContainer) set.requestSetData(row ? row->mapKey : 0u);
    }
    while (!mContext.mSet.isSetDataLoaded()) CO_SLEEP(0);
    {
        const cStageAreaEntry* row = getStageAreaEntry(mAreaIndex);
        if (QorSSceneContext* scene = QorSSceneContext::getInstance())
            mMapLayer = scene->createSetLayer(row ? row->layerName : "Layer1", 640.0f, 768.0f);
    }
    while (mMapLayer && !mMapLayer->isReady()) CO_SLEEP(0);
    {
        const QorResSetData* data = mContext.mSet.getSetData();
        const char* mapName = data ? data->getMapName() : nullptr;
        const uint32_t mapHash = calcNameHash(mapName ? mapName : "");
        const cScrollCellControl::CellConfig& config = findScrollCellConfig(mapHash);
        sGameManager* game = sGameManager::getInstance();
        if (game) {
            game->mScrollInfo.mMapNameHash = mapHash;
            game->mScrollCellControl.setConfig(config);
            game->mScrollCellControl.setCamera(mCamera);
        }
        QorSScrollEng::QorStage& scroll = mContext.mScroll;
        if (!scroll.mResource && !scroll.mContainer) {
            QorTSharedPointer<QorSFileEng::QorResContainer> container(new QorSFileEng::QorResContainer);
            container->addKey(mapHash);
            queueAndLoad(container.get());
            QorSharedInstanceLock lock;
            scroll.mContainer = container;
            scroll.mLoadResId = mapHash;
        }
        const std::vector<CellOptionEntry>& options = cellOptionTable();
        coLocal.cellOptionId =
            config.optionEntry < options.size() ? options[config.optionEntry].debrisResource : 0u;
        mAmbienceDataId = getAmbienceTableKey(mapHash);
    }
    while (!mContext.mScroll.mResource && mContext.mScroll.mContainer &&
           !mContext.mScroll.mContainer->isLoaded())
        CO_SLEEP(0);
    if (cGameResourceManager* manager = resources()) manager->loadAreaData(mAreaIndex, coLocal.cellOptionId);
    while (isFileEngineLoading()) CO_SLEEP(0);
    if (cGameResourceManager* manager = resources()) manager->loadAreaLangData(mAreaIndex);
    while (isFileEngineLoading()) CO_SLEEP(0);
    if (cGameResourceManager* manager = resources()) manager->loadSingle(mAmbienceDataId);
    while (isFileEngineLoading()) CO_SLEEP(0);
    CO_END;
}

// ---- area start ---------------------------------------------------------------

CO_FUNC(cSceneActionStage, coAreaInit) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coAreaInit);
    // No switch here: the resume points of the calls must sit in the body's own.
    if (coArgs.startKind == 0)
        CO_CALL(coStartInit);
    else if (coArgs.startKind == 1)
        CO_CALL(coAreaChangeInit);
    else if (coArgs.startKind == 2)
        CO_CALL(coRestartInit);
    else if (coArgs.startKind == 3)
        CO_CALL(coRetryInit);
    if (mAmbienceDataId != 0) setAmbience(mAmbienceDataId);
    setAmbienceListener(mAmbListener.get());
    setStageHold(kHoldNone);
    CO_END;
}

// Fresh start: new records, the player locked until the event frees it, a
// new event system.
CO_FUNC(cSceneActionStage, coStartInit) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coStartInit);
    buildArea(true);
    placePlayerAtStart();
    mPlayer->setWorkFlag(2);
    setupAreaWorks();
    CO_CALL(coBootEventSystem);
    mEventManager->startEvent(mAreaIndex, mPlayer.get());
    mEventManager->callEvent(cEventManager::kCallStart);
    while (!isEventSystemReady()) CO_SLEEP(0);
    CO_END;
}

// Area change: the mission's records and score stay as they are.
CO_FUNC(cSceneActionStage, coAreaChangeInit) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coAreaChangeInit);
    buildArea(false);
    placePlayerAtStart();
    setupAreaWorks();
    CO_CALL(coBootEventSystem);
    mEventManager->startEvent(mAreaIndex, mPlayer.get());
    mEventManager->callEvent(cEventManager::kCallStart);
    while (!isEventSystemReady()) CO_SLEEP(0);
    CO_END;
}

// Restart: no event system is booted here; the event starts anew (the event
// manager brings one up when none runs).
CO_FUNC(cSceneActionStage, coRestartInit) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coRestartInit);
    buildArea(true);
    placePlayerAtStart();
    setupAreaWorks();
    mEventManager->startEvent(mAreaIndex, mPlayer.get());
    mEventManager->callEvent(cEventManager::kCallStart);
    while (!isEventSystemReady()) CO_SLEEP(0);
    CO_END;
}

// Retry: from the restart point, with its placed objects' records.
CO_FUNC(cSceneActionStage, coRetryInit) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coRetryInit);
    buildArea(true);
    if (sGameManager* game = sGameManager::getInstance())
        placePlayer(game->mRestartPoint.mPosition, game->mRestartPoint.mFacing);
    setupAreaWorks();
    mEventManager->startEvent(mAreaIndex, mPlayer.get());
    mEventManager->callEvent(cEventManager::kCallRetry);
    while (!isEventSystemReady()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cSceneActionStage, coBootEventSystem) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coBootEventSystem);
    cEventSystemTask::boot({.replace = 0, .player = mPlayer.get(), .camera = mCamera});
    while (!isEventSystemReady()) CO_SLEEP(0);
    CO_END;
}

void cSceneActionStage::unfollowPlayer() {
    if (!mCamera || !mPlayer) return;
    for (cWork*& work : mCamera->mFollowWorks)
        if (work == mPlayer.get()) work = nullptr;
}

// The steps every entry shares up to the player's creation: the records, the
// scroll, the collision and hit set-up, the player status (not on an area
// change) and the player.
void cSceneActionStage::buildArea(bool newStatus) {
    setupRecords();
    setupScroll();
    OzrcCollEx::refreshCollInfo();
    if (cHitControl* hits = cHitControl::getInstance()) hits->reset();
    if (newStatus) createPlayerStatus();
    createPlayer();
}

void cSceneActionStage::setupScroll() {
    QorSScrollEng::QorStage& stage = mContext.mScroll;
    if (stage.mScroll) {
        stage.mScroll->detach(false);
        stage.mScroll.reset();
    }
    QorResScroll* resource = stage.mResource.get();
    if (!resource && stage.mContainer) {
        QorSResPool* pool = QorSResPool::getInstance();
        resource = pool ? dynamic_cast<QorResScroll*>(pool->find(stage.mLoadResId)) : nullptr;
    }
    if (resource && resource->mMapData) {
        QorScroll::SPtr scroll(
            new QorScroll(resource->mMapData.get(), resource->mTextureSet.get(), 0.0f, 0.0f));
        scroll->mDrawList = mContext.mDrawList.get();
        scroll->mParams.mParentParams = mContext.mParentParams;
        // Drawn in the stage's own view, not inheriting its transform bits.
        scroll->mParams.mInheritFlags &= uint16_t(~0x58u);
        // Chips are point-sampled, so they land on whole pixels.
        scroll->mMinFilter = scroll->mMagFilter = 0;
        for (int32_t i = 0; i < scroll->getLayerCount(); ++i) {
            QorSOMapChip* chips = scroll->getLayer(i)->getMapChip();
            chips->mMinFilter = chips->mMagFilter = 0;
        }
        stage.mScroll = scroll;
        if (QorSSceneContext::QorTaskRoot* root = mContext.getTaskRoot(QorSSceneContext::kScrollRoot))
            root->addChild(scroll.get());
    }
    if (sGameManager* game = sGameManager::getInstance())
        game->mScrollCellControl.setScroll(stage.mScroll.get());
    if (mScrollSprite) mScrollSprite->detach(false);
    mScrollSprite = new cScrollSprite;
    mScrollSprite->mParentParams = this;
    mScrollSprite->mInheritFlags &= uint16_t(~0x58u);
    addChild(mScrollSprite.get());
}

void cSceneActionStage::createPlayer() {
    mPlayer = createPlayerOfKind(mPlayerKind, calcNameHash("PlWork"));
    QorWorkBase::setLayer(mPlayer.get(), 4);
}

bool cSceneActionStage::placePlayerAtStart() {
    const cStageAreaEntry* row = getStageAreaEntry(mAreaIndex);
    const QorResSetData* data = mContext.mSet.getSetData();
    if (!row || !data) return false;
    const std::optional<QorResSetData::QorNamedPoint> point = data->findByName(row->startPointName);
    if (!point) return false;
    placePlayer({point->x, point->y, 0.0f}, point->direction < 0.0f);
    return true;
}

void cSceneActionStage::placePlayer(const math::Vector3& position, bool facing) {
    if (!mPlayer) return;
    mPlayer->mTween.setChannel(QorTween::kPositionX, position.x);
    mPlayer->mTween.setChannel(QorTween::kPositionY, position.y);
    mPlayer->mTween.setChannel(QorTween::kPositionZ, position.z);
    mPlayer->mTween.commitPosition();
    mPlayer->setFlip(0, facing ? 1 : 0);
    if (!mCamera) return;
    mCamera->mFollowWorks[0] = mPlayer.get();
    float unit = 0.0f;
    if (const auto* scroll = dynamic_cast<const QorScroll*>(mContext.mScroll.mScroll.get()))
        unit = float(scroll->getViewRows() * scroll->getChipHeight());
    const math::Vector3 point{position.x, calcCameraBandY(position.y, unit), position.z};
    if (mCamera->mFixedMode)
        mCamera->mTargetPos = point;
    else
        mCamera->mPos = point;
    math::Vector3 target;
    mCamera->calcTargetPos(target, mCamera->mZoom);
    mCamera->mPos = target;
    mCamera->updateView({});
}

void cSceneActionStage::createCokHud() {
    mCokHud = cHudzQCokCtrl::create();
    mCokCtrl = mCokHud.get();
    mCokHud->linkEventManager(mEventManager.get());
    mPauseMenu = cHudWorkPauseMenuCtrl::create(0);
    mPauseMenu->mSkip = 1;
    mPauseMenu->mOpen = 0;
}

void cSceneActionStage::createAreaEffects() {
    mRefLight = new cEffWorkRefLight;
    QorWorkBase::setLayer(mRefLight.get(), 9);
    mAmbienceGimmick = new cGmkWorkAMBCtrl;
    QorWorkBase::setLayer(mAmbienceGimmick.get(), 2);
}

void cSceneActionStage::installSetLayerCallback() {
    sGameManager* game = sGameManager::getInstance();
    if (mMapLayer && game) mMapLayer->setCallback(setLayerControlCallback, game->mSetLayerControl.get());
    startBlink();
}

void cSceneActionStage::startBlink() {
    if (!cElectricBlinkEff::sInstance) {
        cElectricBlinkEff::sInstance = new cElectricBlinkEff;
        if (QorSSceneContext::QorTaskRoot* root = mContext.getTaskRoot(cElectricBlinkEff::kTaskRoot))
            root->addChild(cElectricBlinkEff::sInstance.get());
    }
    cElectricBlinkEff::sInstance->start(uint8_t(mAreaIndex));
}

void cSceneActionStage::setupAreaWorks() {
    createCokHud();
    createAreaEffects();
    installSetLayerCallback();
}

// ---- area end -------------------------------------------------------------------

CO_FUNC(cSceneActionStage, coAreaEnd) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coAreaEnd);
    {
        const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
        cOZR2SoundBGMController* bgm = application ? application->getBGMController() : nullptr;
        sGameManager* game = sGameManager::getInstance();
        if (bgm && game) game->mAreaEndBGM = int64_t(bgm->getSlotBgmCode(2));
        stopAllBGM(60.0f);
        stopAllSounds();
        stopAmbience(60.0f);

        // The info's bytes, or 85, 6 and 3 without one.
        uint8_t record[3] = {cEventDelivaryInfo::kNoAreaNo, cEventDelivaryInfo::kNoExitCode,
                             cEventDelivaryInfo::kNoResultCode};
        if (mEventManager) {
            record[0] = mEventManager->getAreaNo();
            record[1] = mEventManager->getExitCode();
            record[2] = mEventManager->getResultCode();
        }
        if (mPlayer) {
            // The camera keeps a plain link to the work it follows.
            unfollowPlayer();
            mPlayer->detach(false);
            mPlayer.reset();
        }
        if (mEventManager) {
            mEventManager->terminate();
            mEventManager.reset();
        }
        mCokCtrl = nullptr;
        if (mCokHud) mCokHud->linkEventManager(nullptr);
        if (QorSSceneContext* scene = QorSSceneContext::getInstance())
            scene->flagEntriesById(calcNameHash("PlWork"));
        if (game) game->mScrollCellControl.setScroll(nullptr);
        endArea(coArgs.exitMode, record);
    }
    CO_END;
}
