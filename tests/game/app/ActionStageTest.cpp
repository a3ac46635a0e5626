#include "engine/core/QorLittleEndian.h"
#include "engine/resource/QorResContainer.h"
#include "engine/runtime/QorSApplication.h"
#include "game/app/cSceneActionStage.h"
#include "game/data/LvDB.h"
#include "game/data/SaveManager.h"
#include "game/data/cGameResourceManager.h"
#include "game/frame/cTaskCamera.h"
#include "game/frame/sGameManager.h"
#include "game/gimmick/cGmkShutterWork.h"
#include "game/hud/cHudWorkAcceleration.h"
#include "game/hud/cHudWorkCokKudos.h"
#include "game/hud/cHudWorkCokMain.h"
#include "game/hud/cHudWorkIndicator.h"
#include "game/hud/cHudWorkMissionTime.h"
#include "game/hud/cHudWorkPanel.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "game/sound/cOZR2SoundBGMController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

constexpr uint32_t kLives = 0x84;
constexpr uint32_t kProgress = 0x88;

struct ActionStage : ::testing::Test {
    void SetUp() override {
        QorDTI::buildTree();
        QorSApplication::create();
        game = sGameManager::create();
        save = Save::cManager::create();
    }
    void TearDown() override {
        Save::cManager::destroy();
        sGameManager::destroy();
        QorSApplication::destroy();
    }
    QorTSharedPointer<cSceneActionStage> makeStage(uint8_t area, uint8_t startKind) {
        cSceneActionStageParams params;
        params.mAreaIndex = area;
        params.mStartKind = startKind;
        return new cSceneActionStage(nullptr, nullptr, nullptr, params);
    }
    uint8_t* slot() { return save->getCurrentGameData(); }

    sGameManager* game = nullptr;
    Save::cManager* save = nullptr;
};

TEST_F(ActionStage, TheStartKindChoosesWhatIsLoaded) {
    const uint8_t levels[] = {0, 3, 2, 3, 0};
    for (uint8_t kind = 0; kind < 5; ++kind) EXPECT_EQ(cSceneActionStage::getLoadLevel(kind), levels[kind]);
}

TEST_F(ActionStage, AreaStartRestoresResetsOrKeepsTheMissionRecords) {
    struct Case {
        uint8_t startKind;
        uint64_t time;
        uint32_t flags;
        float score;
    };
    // Restart point: time 500, flags 0x30, score 1234; live: 900, 0x77, 4321.
    const Case cases[] = {{0, 0, 0, 0.0f}, {1, 900, 0x77, 4321.0f}, {2, 0, 0, 0.0f}, {3, 500, 0x30, 1234.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.startKind));
        game->mRestartPoint.mMissionTime = 500;
        game->mRestartPoint.mEventFlags = game->mRestartPoint.mPanelFlags = 0x30;
        game->mRestartPoint.mScore = 1234;
        game->mMissionTime = 900;
        game->mEventFlags = game->mPanelFlags = 0x77;
        game->mScoreControl.score = 4321.0f;
        QorTSharedPointer<cSetLayerControlData> saved(new cSetLayerControlData());
        saved->setDead();
        game->mRestartPoint.mControlData[5] = saved;
        makeStage(0, c.startKind)->setupRecords();
        const auto& live = game->mSetLayerControl->mControlData;
        if (c.startKind == 3) {
            ASSERT_EQ(live.count(5), 1u) << "a retry brings back the saved placements";
            EXPECT_NE(live.at(5), saved);
            EXPECT_EQ(live.at(5)->mDead, 1);
        } else {
            EXPECT_EQ(live.count(5), 0u);
        }
        EXPECT_EQ(game->mMissionTime, c.time);
        EXPECT_EQ(game->mEventFlags, c.flags);
        EXPECT_EQ(game->mPanelFlags, c.flags);
        EXPECT_EQ(game->mScoreControl.score, c.score);
    }
}

TEST_F(ActionStage, HardModeLivesRule) {
    struct Case {
        const char* what;
        uint32_t slot;
        uint8_t area, progress, lives, mode;
        uint8_t wantMode, wantParam, wantLives;
        bool dirty;
    };
    const Case cases[] = {
        {"normal retry never touches the save", 2, 4, 0, 0, 3, 3, 0, 0, false},
        {"retry spends a life", 12, 4, 0, 1, 3, 3, 0, 0, true},
        {"out of lives leaves for the base menu", 12, 4, 0, 0, 3, 6, 2, 2, false},
        {"out of lives on stage 1 restarts it", 12, 1, 0, 0, 3, 2, 0, 2, false},
        {"stage 1 after the first death leaves", 12, 1, 1, 0, 3, 6, 2, 2, false},
        {"restart with 0 lives", 12, 4, 0, 0, 2, 2, 0, 2, true},
        {"restart with 1 life", 12, 4, 0, 1, 2, 2, 0, 2, true},
        {"restart with 5 lives", 12, 4, 0, 5, 2, 2, 0, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save::cManager::destroy();
        save = Save::cManager::create();
        save->setCurrentSlot(c.slot);
        slot()[kLives] = c.lives;
        storeUnaligned(slot() + kProgress, uint32_t(c.progress));
        game->mStartPoint.mAreaIndex = 0;
        auto stage = makeStage(c.area, 0);
        cSceneActionStage::ExitPair exit{c.mode, 0};
        stage->applyLivesRule(exit);
        EXPECT_EQ(exit.mode, c.wantMode);
        EXPECT_EQ(exit.param, c.wantParam);
        EXPECT_EQ(slot()[kLives], c.wantLives);
        EXPECT_EQ(save->isSlotDirty(c.slot), c.dirty);
        if (c.wantMode == 2 && c.mode == 3) {
            EXPECT_EQ(stage->mAreaIndex, 0) << "back to the stage's first area";
        }
    }
}

TEST_F(ActionStage, LeaveCodesNameTheNextSceneAndItsRecord) {
    auto stage = makeStage(0, 0);
    std::shared_ptr<cSceneParams> params;
    EXPECT_EQ(stage->getNextScene(0, params), &cSceneActionStage::sMyDTI);
    EXPECT_FALSE(params);
    for (uint8_t code : {1, 2}) {
        stage->getNextScene(code, params);
        auto* menu = dynamic_cast<cSceneBaseMenuParams*>(params.get());
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->mDebugTop, 0);
        EXPECT_EQ(menu->mSubMode, 3);
    }
    const uint8_t subModes[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}};
    for (const auto& [kept, handed] : subModes) {
        stage->mBaseMenuSubMode = kept;
        stage->getNextScene(4, params);
        auto* menu = dynamic_cast<cSceneBaseMenuParams*>(params.get());
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->mSubMode, handed);
    }
    stage->getNextScene(5, params);
    auto* title = dynamic_cast<cSceneTitleParams*>(params.get());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->mDebugTop, 0);
    for (uint8_t code : {3, 6, 200}) {
        EXPECT_EQ(stage->getNextScene(code, params), nullptr);
        EXPECT_FALSE(params);
    }
}

TEST_F(ActionStage, StageMusic) {
    QorTSharedPointer<cOZR2SoundBGMController> bgm(new cOZR2SoundBGMController);
    game->mAreaEndBGM = 0x8000AAAABBBBll;
    game->mScoreControl.kudosCtrl.kudos = 1000.0f;
    makeStage(4, 1)->setupStageBgm(*bgm);
    EXPECT_EQ(bgm->getSlotBgmCode(0), 0x80002E55F871ull);
    EXPECT_EQ(bgm->getSlotBgmCode(2), 0x8000AAAABBBBull)
        << "kudos of exactly 1000 bring the area-end music back";

    game->mScoreControl.kudosCtrl.kudos = 999.0f;
    struct Case {
        uint8_t area, startKind;
        uint64_t slot0;
    };
    const Case cases[] = {{0, 0, 0x800031C8B1A8ull},
                          {0, 2, 0x800031C8B1A8ull},
                          {0, 1, 0x8000E264A625ull},
                          {0, 3, 0x8000E264A625ull},
                          {1, 0, 0x8000E264A625ull}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.area) * 10 + c.startKind);
        makeStage(c.area, c.startKind)->setupStageBgm(*bgm);
        EXPECT_EQ(bgm->getSlotBgmCode(0), c.slot0);
        EXPECT_EQ(bgm->getSlotBgmCode(2), 0x80008D545638ull);
    }
}

TEST_F(ActionStage, OnlyAnAreaChangeKeepsTheKudosMusic) {
    QorTSharedPointer<cOZR2SoundBGMController> bgm(new cOZR2SoundBGMController);
    for (uint8_t mode : {1, 2, 3, 6}) {
        SCOPED_TRACE(int(mode));
        bgm->setSlot3Enabled(true);
        cSceneActionStage::applyExitToKudosMusic(*bgm, mode);
        EXPECT_EQ(bgm->isSlot3Enabled(), mode == cSceneActionStage::kExitAreaChange);
    }
}

TEST_F(ActionStage, TheKudosMusicFlagFollowsTheKudosController) {
    QorTSharedPointer<cOZR2SoundBGMController> bgm(new cOZR2SoundBGMController);
    auto stage = makeStage(0, 0);
    stage->mCokHud = new cHudzQCokCtrl();
    game->mScoreControl.kudosCtrl.setAwakening();
    stage->applyKudosBgmFlag(*bgm);
    EXPECT_TRUE(bgm->isSlot3Enabled());
    EXPECT_EQ(bgm->getSlotBgmCode(3), 0x80007EB4967Aull) << "switched on, the kudos music takes slot 3";
    EXPECT_EQ(stage->mCokHud->mKudos->mAwakening, 1);

    bgm->setSlotBgmCode(3, 0x80009DF1DEC7ull);
    stage->applyKudosBgmFlag(*bgm);
    EXPECT_EQ(bgm->getSlotBgmCode(3), 0x80009DF1DEC7ull) << "already on, slot 3 is left alone";

    game->mScoreControl.kudosCtrl.clearAwakening();
    stage->applyKudosBgmFlag(*bgm);
    EXPECT_FALSE(bgm->isSlot3Enabled());
    EXPECT_EQ(stage->mCokHud->mKudos->mAwakening, 0);
}

TEST_F(ActionStage, NoShutterOutlivesItsStage) {
    QorTSharedPointer<cGmkShutterWork> shutter(new cGmkShutterWork);
    cGmkShutterWork::registerShutter(shutter.get());
    EXPECT_EQ(cGmkShutterWork::getRegistryEntryCount(), 1u);
    makeStage(0, 0).reset();
    EXPECT_EQ(cGmkShutterWork::getRegistryEntryCount(), 0u);
}

TEST_F(ActionStage, AreaEndPicksTheNextAreaAndReleasesContainers) {
    auto stage = makeStage(5, 0);
    stage->endArea(cSceneActionStage::kExitAreaChange, nullptr);
    EXPECT_EQ(stage->mAreaIndex, 85) << "no exit record";
    EXPECT_EQ(stage->mBaseMenuSubMode, 3);

    game->mScoreControl.score = 0.0f;
    game->mScoreControl.kudosCtrl.info.pushLiquidation({0, 100.0f, 1.0f});
    const uint8_t record[3] = {7, 0, 1};
    stage->endArea(cSceneActionStage::kExitAreaChange, record);
    EXPECT_EQ(stage->mAreaIndex, 7);
    EXPECT_EQ(stage->mBaseMenuSubMode, 1);
    EXPECT_TRUE(game->mScoreControl.kudosCtrl.info.getLiquidationQueue().empty());
    EXPECT_GT(game->mScoreControl.score, 0.0f) << "the pending kudos are booked";

    game->mRestartPoint.mAreaIndex = 9;
    stage->endArea(cSceneActionStage::kExitRetry, record);
    EXPECT_EQ(stage->mAreaIndex, 9);

    cGameResourceManager* resources = game->mResManager.get();
    QorTSharedPointer<QorSFileEng::QorResContainer> kept(new QorSFileEng::QorResContainer);
    resources->keepContainer(kept);
    stage->endArea(cSceneActionStage::kExitLeave, record);
    EXPECT_EQ(stage->mAreaIndex, 9) << "leaving keeps the area";
    EXPECT_TRUE(resources->getKeptContainers().empty());
}

TEST_F(ActionStage, ExitsReleaseTheirSlotsAndOnlyAnAreaChangeOrALeaveBooksTheKudos) {
    struct Case {
        uint8_t exitMode;
        bool booksKudos, releasesStageSlots;
    };
    const Case cases[] = {{cSceneActionStage::kExitAreaChange, true, false},
                          {cSceneActionStage::kExitRestart, false, false},
                          {cSceneActionStage::kExitRetry, false, false},
                          {cSceneActionStage::kExitLeave, true, true}};
    cGameResourceManager* resources = game->mResManager.get();
    const uint8_t record[3] = {7, 0, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.exitMode));
        for (int32_t slot = 0; slot < cGameResourceManager::kSlotCount; ++slot)
            resources->newContainer(slot, nullptr);
        game->mScoreControl.kudosCtrl.info.clear();
        game->mScoreControl.kudosCtrl.info.pushLiquidation({0, 100.0f, 1.0f});
        auto stage = makeStage(5, 0);
        stage->endArea(c.exitMode, record);
        EXPECT_EQ(game->mScoreControl.kudosCtrl.info.getLiquidationQueue().empty(), c.booksKudos);
        // Resident, its language, stage, its language, player, its language.
        for (int32_t slot = 0; slot < 6; ++slot)
            EXPECT_EQ(resources->getSlot(slot) == nullptr, c.releasesStageSlots) << slot;
        // The area, its language and the ambience table go with every listed exit.
        for (int32_t slot : {6, 7, 8}) EXPECT_EQ(resources->getSlot(slot), nullptr) << slot;
    }
}

TEST_F(ActionStage, AStageBeyondThePackTableIsAnError) {
    const std::vector<uint32_t> packs = {1, 2};
    const std::vector<const std::vector<uint32_t>*> table = {nullptr, &packs};
    EXPECT_EQ(cSceneActionStage::getPackList(table, 0), nullptr);
    EXPECT_EQ(cSceneActionStage::getPackList(table, 1), &packs);
    try {
        cSceneActionStage::getPackList(table, 2);
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "invalid vector subscript");
    }
}

TEST_F(ActionStage, PlayerStatusFollowsTheSlotLevelWhenLevelsGrow) {
    struct Case {
        uint8_t level;
        bool growth;
        uint32_t used;
    };
    const Case cases[] = {{0, true, 1}, {120, true, 99}, {40, true, 40}, {40, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.level));
        save->setCurrentSlot(1);
        slot()[Save::kLevelOffset] = c.level;
        storeUnaligned(slot() + 0x894, uint32_t(c.growth));
        storeUnaligned(slot() + 0x898, uint32_t(c.growth));
        cSceneActionStage::createPlayerStatus();
        ASSERT_TRUE(game->mPlStatusControl.mStatus);
        EXPECT_EQ(game->mPlStatusControl.mStatus->mVital, LvDB::getVitality(c.used));
        EXPECT_EQ(game->mPlStatusControl.mStatus->mVitalMax, LvDB::getVitality(c.used));
    }
}

TEST_F(ActionStage, FilterBitZeroIsRefused) {
    auto stage = makeStage(0, 0);
    stage->setFilterBit(0);
    EXPECT_EQ(stage->mFilterBits, 0u);
    stage->setFilterBit(4);
    stage->setFilterBit(4);
    EXPECT_EQ(stage->mFilterBits, 0x10u);
    stage->clearFilterBit(4);
    EXPECT_EQ(stage->mFilterBits, 0u);
}

TEST_F(ActionStage, CockpitHidingAndShowingRestoresThePanels) {
    auto stage = makeStage(0, 0);
    stage->hideCokHud();
    stage->mCokHud = new cHudzQCokCtrl();
    stage->hideCokHudSlow();
    stage->hideCokHud();
    const cHudzQCokCtrl& cockpit = *stage->mCokHud;
    const auto panels = [&cockpit] {
        return std::vector<int32_t>{cockpit.mMain->mShown,         cockpit.mMain->mSlideSpeed,
                                    cockpit.mKudos->mShown,        cockpit.mKudos->mSlideSpeed,
                                    cockpit.mMissionTime->mShown, cockpit.mMissionTime->mSlideSpeed};
    };
    EXPECT_EQ(panels(), (std::vector<int32_t>{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(cockpit.mCokStateOff, 1);
    stage->showCokHud();
    EXPECT_EQ(panels(), (std::vector<int32_t>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(cockpit.mCokStateOff, 0);
    stage->hideCokHudSlow();
    EXPECT_EQ(panels(), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
    stage->showCokHudSlow();
    EXPECT_EQ(panels(), (std::vector<int32_t>{1, 0, 1, 0, 1, 0}));
}

TEST_F(ActionStage, CockpitRequestsReachTheirPanels) {
    auto stage = makeStage(0, 0);
    // Without a cockpit every request is dropped.
    stage->playCokPanelGet(2);
    stage->startCokAccel(0.5f, 1);
    stage->mCokHud = new cHudzQCokCtrl();
    stage->playCokPanelGet(3);
    stage->stopCokNaviVoice();
    stage->playCokLevelUp();
    // The panel display shows itself for the pick-up of panel 3.
    EXPECT_EQ(stage->mCokHud->mPanel->mSkip, 0);
    auto* pickup =
        static_cast<cHudWorkPanel::QorCoArgscoAnimPanelGet*>(stage->mCokHud->mPanel->mPickupArgs.get());
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->index, 3);
    EXPECT_EQ(stage->mCokHud->mIndicator->getShowing(), cHudWorkIndicator::kLevelUp);

    cHudWorkAcceleration& accel = *stage->mCokHud->mAcceleration;
    const QorMatrix& layout = accel.mLayoutSeq->mLocalMatrix;
    // A direction byte above 3 turns the layout like the right-hand directions.
    stage->startCokAccel(0.25f, -1);
    EXPECT_EQ(accel.mAngleSign, 1.0f);
    EXPECT_NEAR(layout.get(0, 0), std::cos(0.25f), 1e-6f);
    EXPECT_EQ(accel.mLoopSeq[0]->mVisible, 1);
    stage->startCokAccel(0.25f, 1);
    stage->tiltCokAccel(0.5f);
    EXPECT_NEAR(layout.get(0, 1), std::sin(-0.5f), 1e-6f) << "the angle times the last start's sign";
    stage->tiltCokAccel(0.0f);
    EXPECT_TRUE(layout.isIdentity()) << "a zero product leaves the layout unturned";

    stage->replayCokAccel();
    for (const QorObjSeq::SPtr& loop : accel.mLoopSeq) {
        EXPECT_EQ(loop->mParentParams, nullptr);
        EXPECT_EQ(loop->mVisible, 0);
    }
}

TEST_F(ActionStage, TheCameraSnapsOnlyToTheStagePlayer) {
    auto stage = makeStage(0, 0);
    ASSERT_TRUE(stage->mCamera);
    stage->mPlayer = new cActWork();
    stage->mPlayer->getTween().setChannel(QorTween::kPositionX, 400.0f);
    cActWork::SPtr other(new cActWork());
    stage->mCamera->mPos = {1.0f, 2.0f, 0.0f};
    stage->snapCameraToPlayer(other.get());
    stage->snapCameraToPlayer(nullptr);
    EXPECT_EQ(stage->mCamera->mPos.x, 1.0f);
    stage->mCamera->mFixedMode = true;
    stage->snapCameraToPlayer(stage->mPlayer.get());
    EXPECT_EQ(stage->mCamera->mPos.x, 1.0f);
    stage->mCamera->mFixedMode = false;
    stage->snapCameraToPlayer(stage->mPlayer.get());
    EXPECT_NE(stage->mCamera->mPos.x, 1.0f);
    EXPECT_EQ(stage->getListeningPos().x, stage->mCamera->mPos.x);
}

TEST_F(ActionStage, ThePlacedCameraSitsInTheMiddleOfTheScreenBand) {
    const float cases[][3] = {
        {100.0f, 272.0f, 136.0f}, {300.0f, 272.0f, 408.0f}, {-10.0f, 272.0f, 136.0f}, {500.0f, 0.0f, 0.0f}};
    for (const auto& [y, unit, want] : cases)
        EXPECT_EQ(cSceneActionStage::calcCameraBandY(y, unit), want) << y;
}

} // namespace
