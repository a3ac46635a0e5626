// The action stage run by a scene manager on a small area of its own: its
// placement data and map sit in the resource pool under the area's keys, so
// the loaders find them without files.

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorScroll.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorResSetData.h"
#include "engine/resource/QorSResPool.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSSetEng.h"
#include "engine/scene/QorSetLayer.h"
#include "game/app/SetLayerControlCallback.h"
#include "game/app/cSceneActionStage.h"
#include "game/app/cScrollSprite.h"
#include "game/data/ResourcePreloadLists.h"
#include "game/data/SaveManager.h"
#include "game/data/cGameResourceManager.h"
#include "game/data/cOZR2Suffix.h"
#include "game/event/cEventManager.h"
#include "game/event/system/cEventSystemTask.h"
#include "game/frame/cRestartPoint.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/sGameManager.h"
#include "game/hud/cHudActionWork.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "game/player/cPlWork00.h"
#include "game/sound/AmbienceTable.h"
#include "game/work/cAreaEffects.h"
#include "game/work/effect/cEffWorkRefLight.h"
#include "game/work/effect/cElectricBlinkEff.h"
#include "tests/game/app/RecordingEvent.h"
#include "tests/game/work/WorkFixture.h"
#include "tools/SampleData.h"
#include "tools/SetDataWriter.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

constexpr const char* kMapName = "CgAssets_MAP_St_01_01_St_01_01_scb";
constexpr float kStartX = 100.0f, kStartY = 300.0f;

QorSharedBuffer* bufferOf(const std::string& bytes) {
    auto* buffer = new QorSharedBuffer(uint32_t(bytes.size()));
    std::memcpy(buffer->getData(), bytes.data(), bytes.size());
    return buffer;
}

std::string sampleMap() {
    for (const tools::SampleNode& node : tools::makeSampleTree())
        if (node.name == "Showcase/Map.scb") return node.content();
    return {};
}

struct ActionStageArea : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorDTI::buildTree();
        QorSSceneContext::create();
        QorSSetEng::create();
        if (!QorSResPool::getInstance()) {
            QorSResPool::create();
            ownPool = true;
        }
        game = sGameManager::create();
        save = Save::cManager::create();
        manager = new cSceneManager(application.get(), nullptr, nullptr);

        const cStageAreaEntry* row = getStageAreaEntry(0);
        setData = new QorResSetData(
            "area.set", bufferOf(tools::writeSetData({{"Layer1", {}, {}}},
                                                     {{"Start", kStartX, kStartY, -1.0f}}, kMapName)));
        QorSResPool::getInstance()->bindKey(row->mapKey, setData.get());
        map = new QorResScroll(kMapName);
        map->mMapData = bufferOf(sampleMap());
        QorSResPool::getInstance()->add(map.get());
    }
    void TearDown() override {
        stage.reset();
        manager->removeAllChildren();
        manager.reset();
        QorSResPool::getInstance()->remove(map.get());
        map.reset();
        setData.reset();
        Save::cManager::destroy();
        sGameManager::destroy();
        if (ownPool) QorSResPool::destroy();
        QorSSetEng::destroy();
        QorSSceneContext::destroy();
        WorkFixture::TearDown();
    }

    // Starts the stage by the start kind and steps until it runs (or gives up).
    void start(uint8_t startKind, uint8_t area = 0) {
        stage.reset();
        auto params = std::make_shared<cSceneActionStageParams>();
        params->mAreaIndex = area;
        params->mStartKind = startKind;
        manager->changeScene("cSceneActionStage", params);
        for (int i = 0; i < 600 && !(stage && stage->mExit.mode == cSceneActionStage::kExitRunning); ++i) {
            manager->updateTree();
            if (!stage && !manager->getEntries().empty())
                stage = dynamic_cast<cSceneActionStage*>(manager->getEntries().back().mScene.get());
        }
        ASSERT_TRUE(stage);
        ASSERT_EQ(stage->mExit.mode, cSceneActionStage::kExitRunning);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) manager->updateTree();
    }

    RecordingEvent* currentEvent() const {
        return static_cast<RecordingEvent*>(stage->mEventManager->getEvent());
    }

    RecordingEventClass eventClass;
    sGameManager* game = nullptr;
    Save::cManager* save = nullptr;
    bool ownPool = false;
    QorTSharedPointer<cSceneManager> manager;
    QorTSharedPointer<cSceneActionStage> stage;
    QorTSharedPointer<QorResSetData> setData;
    QorTSharedPointer<QorResScroll> map;
};

TEST_F(ActionStageArea, AFreshStartBuildsTheAreaAroundThePlayerAtTheStartPoint) {
    start(0);
    auto* player = QorDTI::castTo<cPlWork00>(stage->mPlayer.get());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->mNodeType, calcNameHash("PlWork"));
    EXPECT_EQ(player->getParent(), stage->mContext.getTaskRoot(4));
    EXPECT_EQ(player->getPos().x, kStartX);
    // Placed there; with no ground under it the player has begun to fall.
    EXPECT_NEAR(player->getPos().y, kStartY, 1.0f);
    EXPECT_TRUE(player->checkWorkFlag(2)) << "a fresh start locks the player's input";

    // The camera on the start's x and the middle of its screen-height band.
    const auto* scroll = dynamic_cast<const QorScroll*>(stage->mContext.mScroll.mScroll.get());
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getParent(), stage->mContext.getTaskRoot(QorSSceneContext::kScrollRoot));
    EXPECT_EQ(scroll->mMinFilter + scroll->mMagFilter, 0) << "the map is point-sampled";
    ASSERT_NE(stage->getShaderEffect(), nullptr);
    EXPECT_TRUE(stage->getShaderEffect()->isInitialised()) << "the stage readies its screen filters";
    const float unit = float(scroll->getViewRows() * scroll->getChipHeight());
    ASSERT_GT(unit, 0.0f);
    EXPECT_EQ(stage->mCamera->mFollowWorks[0], player);
    EXPECT_FLOAT_EQ(stage->mCamera->mPos.x, kStartX);
    // A fixed camera takes the point as its target: the middle of the band.
    stage->mCamera->mFixedMode = true;
    stage->placePlayer({kStartX + 8.0f, kStartY + unit, 0.0f}, false);
    EXPECT_FLOAT_EQ(stage->mCamera->mTargetPos.x, kStartX + 8.0f);
    EXPECT_FLOAT_EQ(stage->mCamera->mTargetPos.y, cSceneActionStage::calcCameraBandY(kStartY + unit, unit));
    EXPECT_FLOAT_EQ(stage->mCamera->mPos.y, stage->mCamera->mTargetPos.y);

    EXPECT_EQ(game->mScrollInfo.mMapNameHash, calcNameHash(kMapName));
    EXPECT_EQ(stage->mAmbienceDataId, getAmbienceTableKey(calcNameHash(kMapName)));
    EXPECT_EQ(game->mStartPoint.mPosition.x, kStartX);
    EXPECT_FALSE(game->mStartPoint.mFacing) << "the start's facing is not kept";

    ASSERT_TRUE(stage->mScrollSprite);
    EXPECT_EQ(stage->mScrollSprite->getParent(), stage.get());
    ASSERT_TRUE(stage->mCokHud && stage->mPauseMenu);
    EXPECT_EQ(stage->mCokHud->mEventLink, stage->mEventManager.get());
    EXPECT_EQ(stage->mPauseMenu->mSkip, 1) << "the pause menu waits held";
    EXPECT_TRUE(stage->mRefLight && stage->mAmbienceGimmick);
    EXPECT_EQ(stage->mRefLight->getParent(), stage->mContext.getTaskRoot(9));
    ASSERT_NE(cElectricBlinkEff::sInstance, nullptr);
    EXPECT_EQ(cElectricBlinkEff::sInstance->mKind, 0);

    ASSERT_NE(cEventSystemTask::getInstance(), nullptr);
    EXPECT_TRUE(isEventSystemReady());
    const RecordingEvent* event = currentEvent();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->mStarts, 1);
    EXPECT_EQ(event->mRetries, 0);
    EXPECT_EQ(stage->mContext.mSceneFlags & 1u, 0u) << "the stage is released";
}

TEST_F(ActionStageArea, ARetryPlacesThePlayerAtTheRestartPointAndRetriesTheEvent) {
    game->mRestartPoint.mAreaIndex = 0;
    game->mRestartPoint.mPosition = {640.0f, 40.0f, 0.0f};
    game->mRestartPoint.mFacing = true;
    start(3);
    EXPECT_EQ(stage->mPlayer->getPos().x, 640.0f);
    EXPECT_NEAR(stage->mPlayer->getPos().y, 40.0f, 1.0f) << "placed there, and falling";
    EXPECT_FALSE(stage->mPlayer->checkWorkFlag(2)) << "only a fresh start locks the input";
    ASSERT_NE(currentEvent(), nullptr);
    EXPECT_EQ(currentEvent()->mRetries, 1);
}

TEST_F(ActionStageArea,
       EveryStartKindStartsTheEventAndFadesInButOnlyAFreshStartOrAnAreaChangeBootsTheEventSystem) {
    struct Case {
        uint8_t startKind;
        bool stageBoots, retried, savedPlacements;
    };
    const Case cases[] = {
        {0, true, false, false}, {1, true, false, false}, {2, false, false, false}, {3, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.startKind));
        TearDown();
        SetUp();
        game->mRestartPoint.mAreaIndex = 0;
        QorTSharedPointer<cSetLayerControlData> saved(new cSetLayerControlData());
        saved->setDead();
        game->mRestartPoint.mControlData[5] = saved;
        manager->createMask();
        start(c.startKind);
        const cEventSystemTask* system = cEventSystemTask::getInstance();
        ASSERT_NE(system, nullptr);
        // The stage boots with its camera; the event's own boot has none.
        EXPECT_EQ(system->cameraLink.get() == stage->mCamera, c.stageBoots);
        const RecordingEvent* event = currentEvent();
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->mStarts + event->mRetries, 1);
        EXPECT_EQ(event->mRetries, c.retried ? 1 : 0);
        const auto& live = game->mSetLayerControl->mControlData;
        ASSERT_EQ(live.count(5), c.savedPlacements ? 1u : 0u);
        if (c.savedPlacements) {
            EXPECT_EQ(live.at(5)->mDead, 1) << "a retry brings back the restart point's placements";
        }
        EXPECT_EQ(stage->mMapLayer->getCallbackUser(), game->mSetLayerControl.get());
        // The loading screen leaves the screen black; the event's opening fades the area in.
        frames(31);
        EXPECT_FALSE(manager->isFadedOut());
        EXPECT_FALSE(manager->isFading());
        ASSERT_NE(manager->getMask(), nullptr);
        EXPECT_EQ(manager->getMask()->mVisible, 0);
    }
}

TEST_F(ActionStageArea, TheAreaEndKeepsTheInfosAreaAndResultAndHandsOverToTheRetryScene) {
    start(0);
    currentEvent()->setAreaNo(2);
    stage->mEventManager->getDeliveryInfo()->mResultCode = 1;
    stage->mExit.mode = cSceneActionStage::kExitAreaChange;
    frames(3);
    EXPECT_FALSE(stage->mPlayer) << "the player goes with the area";
    EXPECT_FALSE(stage->mEventManager);
    EXPECT_EQ(stage->mBaseMenuSubMode, 1);
    EXPECT_EQ(stage->mAreaIndex, 2) << "an area change goes on in the next area";
    // The retry scene (or the fresh stage it has built by now) enters area 2 by an area change.
    ASSERT_FALSE(manager->getEntries().empty());
    const auto* next =
        dynamic_cast<const cSceneActionStageParams*>(manager->getEntries().back().mParams.get());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getArea(), 2);
    EXPECT_EQ(next->mStartKind, cSceneActionStage::kExitAreaChange);
}

TEST_F(ActionStageArea, APlayerKindOutsideTheTableEndsTheStageWithoutAPlayer) {
    auto params = std::make_shared<cSceneActionStageParams>();
    params->mPlayerKind = 1;
    manager->changeScene("cSceneActionStage", params);
    frames(2);
    ASSERT_FALSE(manager->getEntries().empty());
    stage = dynamic_cast<cSceneActionStage*>(manager->getEntries().back().mScene.get());
    ASSERT_TRUE(stage);
    EXPECT_NO_THROW(frames(20));
    EXPECT_FALSE(stage->mPlayer);
    EXPECT_EQ(stage->mEnd, 1) << "the error ends the stage's task";
    EXPECT_NE(stage->mExit.mode, cSceneActionStage::kExitRunning);
}

TEST_F(ActionStageArea, TheStartKindPicksTheLoadersThatRun) {
    struct Case {
        uint8_t startKind;
        bool resident, pl, stageData;
    };
    const Case cases[] = {
        {0, true, true, true}, {1, false, false, false}, {2, false, false, true}, {3, false, false, false}};
    cGameResourceManager* resources = game->mResManager.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.startKind));
        for (int32_t slot = 0; slot < cGameResourceManager::kSlotCount; ++slot) resources->releaseSlot(slot);
        start(c.startKind);
        EXPECT_EQ(bool(resources->getSlot(0)), c.resident);
        EXPECT_EQ(bool(resources->getSlot(4)), c.pl);
        EXPECT_EQ(bool(resources->getSlot(2)), c.stageData);
        EXPECT_TRUE(resources->getSlot(6)) << "the area's data always loads";
        EXPECT_TRUE(resources->getSlot(8)) << "the ambience slot is renewed";
    }
}

TEST_F(ActionStageArea, LoadingShowsAPictureAndTheLanguagesResourceAndKeepsEachPack) {
    start(0);
    ASSERT_TRUE(stage->mLoadingContainer);
    const auto& keys = stage->mLoadingContainer->getKeys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_NE(std::find(std::begin(cSceneActionStage::kLoadingPictures),
                        std::end(cSceneActionStage::kLoadingPictures), keys[0]),
              std::end(cSceneActionStage::kLoadingPictures));
    EXPECT_EQ(keys[1], getLanguageLogoResId(getCurrentLanguage()));
    for (auto [language, id] :
         {std::pair{0, 0x061BC508u}, {10, 0xCEEAB49Cu}, {1, 0xD252A2A7u}, {12, 0xD252A2A7u}})
        EXPECT_EQ(getLanguageLogoResId(language), id) << language;
    EXPECT_TRUE(game->mResManager->getKeptContainers().empty()) << "stage 1 has no packs";

    // Area 72 is stage 25, which has packs: one kept container each.
    const ResourceIdList* packs = getAddonLists().at(getStageOfArea(72));
    ASSERT_NE(packs, nullptr);
    start(0, 72);
    EXPECT_EQ(game->mResManager->getKeptContainers().size(), packs->size());
}

TEST_F(ActionStageArea, TheStageDarkensItsLightOnceAndLightensItOnlyWhenDark) {
    start(0);
    cElectricBlinkEff* blink = cElectricBlinkEff::sInstance.get();
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->getParent(), stage->mContext.getTaskRoot(cElectricBlinkEff::kTaskRoot));
    stage->stopBlinkDarken();
    blink->update();
    EXPECT_EQ(blink->mLevel, 0.0f) << "light already: nothing runs";
    stage->startBlinkDarken();
    blink->update();
    stage->startBlinkDarken(); // dark already: the running fade goes on
    blink->update();
    EXPECT_FLOAT_EQ(blink->mLevel, 1.0f - 2 * cElectricBlinkEff::kStep);
    stage->stopBlinkDarken();
    blink->update();
    EXPECT_FLOAT_EQ(blink->mLevel, 0.3f + cElectricBlinkEff::kStep) << "from its own start level";
}

TEST_F(ActionStageArea, TheMapLayerReportsToTheSetLayerControl) {
    start(0);
    ASSERT_TRUE(stage->mMapLayer);
    EXPECT_EQ(stage->mMapLayer->getCallback(), &setLayerControlCallback);
    EXPECT_EQ(stage->mMapLayer->getCallbackUser(), game->mSetLayerControl.get());
}

// The loaders of a fresh start in the sample's area find every resource of
// their lists in the sample tree.
TEST(ActionStageSample, TheSampleHoldsWhatItsFirstAreaPreloads) {
    std::set<uint32_t> keys;
    for (const tools::SampleNode& node : tools::makeSampleTree())
        if (node.isFile) keys.insert(tools::sampleNodeKey(node));
    const size_t stage = size_t(tools::kSampleStage), area = size_t(tools::kSampleArea);
    ASSERT_EQ(getStageAreaEntry(uint8_t(area))->mission, stage);
    for (size_t language : {0, 1, 10}) {
        SCOPED_TRACE(language);
        const ResourceIdList* lists[] = {
            &getResidentList(),   getResidentLangLists()[language],     getAddonLists()[stage],
            getPlLists()[0],      (*getPlLangLists()[language])[0],     getStageLists()[stage],
            getAreaLists()[area], (*getAreaLangLists()[language])[area]};
        for (const ResourceIdList* list : lists)
            for (uint32_t id : list ? *list : ResourceIdList{}) EXPECT_TRUE(keys.count(id)) << std::hex << id;
    }
    EXPECT_FALSE(getResidentList().empty());
}

} // namespace
