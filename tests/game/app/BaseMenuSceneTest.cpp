#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorResContainer.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/app/cSceneBaseMenu.h"
#include "game/app/cSceneResult.h"
#include "game/app/cSceneTitle.h"
#include "game/data/LvDB.h"
#include "game/data/SaveManager.h"
#include "game/data/cOZR2Suffix.h"
#include "game/effect/ScreenMask.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/cSceneParams.h"
#include "game/frame/sGameManager.h"
#include "game/hud/cHudText.h"
#include "game/hud/cHudWorkBaseMenu.h"
#include "game/hud/cHudWorkCredit.h"
#include "game/hud/cHudWorkPopup.h"
#include "game/hud/cHudWorkRanking.h"
#include "game/hud/cHudWorkResult.h"
#include "game/hud/cHudWorkVoravWarm.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/text/cHudWorkTalk.h"
#include "tests/game/app/SceneTaskRoots.h"
#include "tests/game/work/WorkFixture.h"
#include "tests/support/Replaced.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t kCleared = 0x9C;
constexpr uint32_t kStory = 0xC0;

// Stands for the action stage, which the menu reaches only by name.
class StandInStage : public cScene {
public:
    StandInStage(cSceneManager* manager, QorWndView* view, std::shared_ptr<cSceneParams> params)
        : cScene(manager ? manager->getApplication() : nullptr, manager, view), mParams(std::move(params)) {}
    std::shared_ptr<cSceneParams> mParams;
};

class HeldScene : public cScene {
    OZ_DECLARE_SCENE_DTI(HeldScene)

public:
    HeldScene(cSceneManager* manager, QorWndView* view, std::shared_ptr<cSceneParams> params)
        : cScene(manager ? manager->getApplication() : nullptr, manager, view), mParams(std::move(params)) {}
    std::shared_ptr<cSceneParams> mParams;
};
OZ_DEFINE_SCENE_DTI(HeldScene, "HeldScene", &cScene::sMyDTI, new HeldScene(manager, view, params))

struct StandInStageDTI : cSceneDTI {
    StandInStageDTI() : cSceneDTI("cSceneActionStage", &cScene::sMyDTI, sizeof(StandInStage), 0) {}
    cScene* createScene(cSceneManager* manager, QorWndView* view, const std::shared_ptr<cSceneParams>& params,
                        void*) const override {
        return new StandInStage(manager, view, params);
    }
};

const QorDTI* actionStageClass() {
    if (const QorDTI* real = QorDTI::findByName("cSceneActionStage")) return real;
    static StandInStageDTI standIn;
    QorDTI::buildTree();
    return &standIn;
}

struct BaseMenu : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorDTI::buildTree();
        stageClass = actionStageClass();
        QorSSceneContext::create();
        const std::string dir = std::string(OZ_BINARY_DIR) + "/tests/game/app/user/" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        platform::setUserFolderOverride(dir);
        save = Save::cManager::create();
        manager = new cSceneManager(application.get(), nullptr, nullptr);
    }
    void TearDown() override {
        manager.reset();
        Save::cManager::destroy();
        QorSSceneContext::destroy();
        platform::setUserFolderOverride("");
        WorkFixture::TearDown();
    }
    void useSlot(uint32_t slot, uint32_t cleared) {
        save->setCurrentSlot(slot);
        storeUnaligned<uint32_t>(save->getCurrentGameData() + kCleared, cleared);
    }
    uint32_t story() { return loadLE32(save->getCurrentGameData() + kStory); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) manager->updateTree();
    }

    // One frame as the game runs it: the save goes on (its writer is a
    // thread of its own), triggers last one frame.
    void frame() {
        manager->updateTree();
        if (save->getState() == Save::cManager::kStateSaving)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        save->update(1.0f);
        application->triggered.clear();
    }
    // The talk's result line waits for confirm: pressed while it shows; whether it did.
    bool confirmTalkResult() {
        const cHudWorkVoravWarm* warm = findUnderRoot<cHudWorkVoravWarm>(18);
        if (!warm || !warm->mActionArgs) return false;
        application->triggered.insert(cHudWorkVoravWarm::kButtonConfirm);
        return true;
    }
    // The result card takes Decide as a new press: pressed every other frame
    // while the card is busy.
    void pressThroughResultCard() {
        if (const cHudWorkResult* card = findUnderRoot<cHudWorkResult>(18); card && card->isActionBusy())
            if (++cardFrames % 2) application->triggered.insert(Decide);
    }
    int cardFrames = 0;
    // Enough for a save's file to reach the disk on a busy machine.
    static constexpr int kSaveFrames = 20000;
    // Frames until the test holds; the number run, or -1 past the limit.
    int runUntil(const std::function<bool()>& done, int limit = 300) {
        return stepUntil(
            done, [this] { frame(); }, limit);
    }
    cSceneBaseMenu* menu() const {
        const auto& entries = manager->getEntries();
        return entries.empty() ? nullptr : dynamic_cast<cSceneBaseMenu*>(entries.back().mScene.get());
    }
    const QorDTI* topClass() const {
        return manager->getEntries().empty() ? nullptr : manager->getEntries().back().mClass;
    }
    static bool selecting(const cHudActionWork* work) {
        return work && work->getActionName() == calcNameHash("coActionSelect") && !work->isActionEnded();
    }
    bool atTopMenu() const { return menu() && selecting(menu()->mBaseMenu.get()); }
    bool atMissionSelect() const { return menu() && selecting(menu()->mMissionSelect.get()); }
    // A slot past its opening with no story demo due (four missions cleared).
    void arrive(uint32_t slot = 0, uint8_t subMode = 3) {
        useSlot(slot, 0xF);
        storeUnaligned<uint32_t>(save->getCurrentGameData() + kStory, 1u | 1u << 2 | 1u << 3 | 1u << 4);
        manager->changeScene(&cSceneBaseMenu::sMyDTI, std::make_shared<cSceneBaseMenuParams>(subMode));
    }
    void pickTopMenu(uint8_t entry) {
        ASSERT_GE(runUntil([&] { return atTopMenu(); }), 0);
        menu()->mBaseMenu->mChosen = entry;
        skipPauseMenuPages();
        application->triggered.insert(Decide);
        frame();
    }
    void pickMissionSelect(uint8_t action) {
        ASSERT_GE(runUntil([&] { return atMissionSelect(); }), 0);
        menu()->mMissionSelect->mChosenAction = action;
        skipPauseMenuPages();
        application->triggered.insert(Decide);
        frame();
    }
    // The pause menu's pages are not under test: without them it ends at once.
    void skipPauseMenuPages() {
        if (menu()->mPauseMenuCtrl) menu()->mPauseMenuCtrl->mPauseMenu->mItems[0].reset();
    }
    uint32_t notices() { return loadLE32(save->getCurrentGameData() + 0xC8); }
    // Until the save manager is free (a title loads the saves).
    void settle() {
        ASSERT_GE(runUntil(
                      [&] {
                          return save->getState() != Save::cManager::kStateSaving &&
                                 save->getState() != Save::cManager::kStateLoading;
                      },
                      kSaveFrames),
                  0);
    }

    const QorDTI* stageClass = nullptr;
    Save::cManager* save = nullptr;
    QorTSharedPointer<cSceneManager> manager;
};

TEST_F(BaseMenu, ANewGamePlaysTheOpeningAndStartsTheFirstMissionWithTheMenuKept) {
    for (uint32_t slot : {0u, 10u}) {
        SCOPED_TRACE(slot);
        useSlot(slot, 0);
        save->getCurrentGameData()[0xC4] = 5;
        const auto record = std::make_shared<cSceneBaseMenuParams>(3);
        manager->changeScene(&cSceneBaseMenu::sMyDTI, record);
        frames(10);
        const auto& entries = manager->getEntries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].mClass, &cSceneBaseMenu::sMyDTI);
        EXPECT_EQ(entries[0].mParams, record) << "kept to build the menu again";
        EXPECT_FALSE(entries[0].mScene) << "the menu ended with the push";
        EXPECT_EQ(entries[1].mClass, stageClass);
        const auto* params = dynamic_cast<const cSceneActionStageParams*>(entries[1].mParams.get());
        ASSERT_NE(params, nullptr);
        EXPECT_EQ(params->getArea(), 0);
        EXPECT_EQ(params->mPlayerKind, 0);
        EXPECT_EQ(story() & 1u, 1u) << "the opening counts as seen";
        EXPECT_EQ(save->getCurrentGameData()[0xC4], 0) << "the first mission becomes the last chosen";
        EXPECT_TRUE(save->isSlotDirty(slot));
        manager->popScene();
        frames(2);
        manager->popScene();
        frames(2);
    }
}

TEST_F(BaseMenu, TheOpeningFollowsTheFirstMissionsClearedBitNotItsSeenBit) {
    struct Case {
        const char* what;
        std::shared_ptr<cSceneParams> record;
        uint32_t cleared;
        bool opening;
    };
    const Case cases[] = {
        {"seen but mission 0 uncleared", std::make_shared<cSceneBaseMenuParams>(3), 0, true},
        {"mission 0 cleared", std::make_shared<cSceneBaseMenuParams>(3), 1, false},
        {"debug start", nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useSlot(0, c.cleared);
        storeUnaligned<uint32_t>(save->getCurrentGameData() + kStory, 1);
        manager->changeScene(&cSceneBaseMenu::sMyDTI, c.record);
        frames(10);
        EXPECT_EQ(manager->getEntries().size(), c.opening ? 2u : 1u);
        if (!c.opening) {
            auto* menu = dynamic_cast<cSceneBaseMenu*>(manager->getEntries().at(0).mScene.get());
            ASSERT_NE(menu, nullptr);
            EXPECT_FALSE(menu->isOpeningDemoNeeded());
        } else {
            manager->popScene();
            frames(2);
        }
    }
}

TEST_F(BaseMenu, TheClearedCountChoosesTheStoryDemo) {
    struct Case {
        uint32_t slot, cleared, storyBefore, storyAfter;
        int frames;
        bool demo;
    };
    const Case cases[] = {
        {0, 0x1, 0x1, 0x1 | 1u << 2, 70, true},   // the first demo after the 60-frame wait
        {0, 0x1, 0x1, 0x1, 55, false},            // still waiting
        {0, 0x3, 0x1, 0x1 | 1u << 3, 10, true},   // the second plays at once
        {0, 0xF, 0x1, 0x1, 70, false},            // no demo for 4
        {0, 0x3F, 0x1, 0x1, 70, false},           // nor for 6
        {0, 0x3, 0x9, 0x9, 70, false},            // seen already
        {10, 0xFF, 0x1, 0x1 | 1u << 3, 10, true}, // the hard game's only demo at 8
        {10, 0xFF, 0x9, 0x9, 70, false},          // and only once
        {10, 0x7, 0x1, 0x1, 70, false},           // the table is not used in a hard game
        {10, 0x1FF, 0x1, 0x1, 70, false},         // nor the hard demo past 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.slot << " " << c.cleared << " " << c.storyBefore << " " << c.frames);
        useSlot(c.slot, c.cleared);
        storeUnaligned<uint32_t>(save->getCurrentGameData() + kStory, c.storyBefore);
        manager->changeScene(&cSceneBaseMenu::sMyDTI, std::make_shared<cSceneBaseMenuParams>(3));
        bool talked = false;
        for (int i = 0; i < c.frames; ++i) {
            manager->updateTree();
            talked = talked || findUnderRoot<cHudWorkTalk>(18);
        }
        EXPECT_EQ(story(), c.storyAfter);
        EXPECT_EQ(talked, c.demo);
        EXPECT_EQ(manager->getEntries().size(), 1u) << "the menu stays";
    }
}

TEST_F(BaseMenu, TheFirstDemoWaitsOverTheBaseMusicUntilTheSkipButton) {
    // Frames from the start of the wait until the demo counts as seen.
    auto waitAndDemo = [&](bool skip) {
        useSlot(0, 0x1);
        storeUnaligned<uint32_t>(save->getCurrentGameData() + kStory, 0x1);
        manager->changeScene(&cSceneBaseMenu::sMyDTI, std::make_shared<cSceneBaseMenuParams>(3));
        cOZR2SoundBGMController* bgm = application->getBGMController();
        EXPECT_GE(runUntil([&] { return bgm->getSlotBgmCode(1) == cSceneBaseMenu::kBaseMusic; }), 0);
        frame();
        EXPECT_EQ(bgm->getSlotBgmCode(1), cSceneBaseMenu::kBaseMusic)
            << "the base music plays during the wait";
        EXPECT_FALSE(findUnderRoot<cHudWorkTalk>(18));
        if (skip) application->triggered.insert(cSceneBaseMenu::kSkipButton);
        return runUntil([&] { return (story() >> 2 & 1) != 0; });
    };
    const int waited = waitAndDemo(false);
    const int skipped = waitAndDemo(true);
    ASSERT_GE(waited, 58);
    ASSERT_GE(skipped, 0);
    EXPECT_LT(skipped, waited - 40) << "the skip button ends the wait";
}

TEST_F(BaseMenu, AHardGameKeepsAtLeastTwoLivesInStock) {
    struct Case {
        uint32_t slot;
        uint8_t before, after;
    };
    const Case cases[] = {{10, 0, 2}, {10, 1, 2}, {10, 5, 5}, {0, 0, 0}, {0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slot << " " << int(c.before));
        save->setCurrentSlot(c.slot);
        save->getCurrentGameData()[0x84] = c.before;
        arrive(c.slot);
        ASSERT_GE(runUntil([&] { return atTopMenu() || atMissionSelect(); }), 0);
        EXPECT_EQ(save->getCurrentGameData()[0x84], c.after);
    }
}

TEST_F(BaseMenu, ArrivingSetsUpTheMenuMusicAndTheQuietTalkChannel) {
    {
        arrive();
        ASSERT_GE(runUntil([&] { return atTopMenu(); }), 0);
        cOZR2SoundBGMController* bgm = application->getBGMController();
        ASSERT_NE(bgm, nullptr);
        EXPECT_EQ(bgm->getMode(), 2) << "the menu drives the channels itself";
        ASSERT_NE(bgm->getContainer(0), nullptr);
        EXPECT_EQ(bgm->getContainer(0)->getCurrentCode(),
                  cSceneBaseMenu::getProgressMusic(save->getProgressLevel()));
        ASSERT_NE(bgm->getContainer(2), nullptr);
        EXPECT_EQ(bgm->getContainer(2)->getCurrentCode(), cSceneBaseMenu::kTalkMusic);
        EXPECT_EQ(bgm->getContainer(2)->getVolume(), 0.0f);
        EXPECT_EQ(menu()->mWallpaper->mBackground, calcNameHash("ベースBG1"));
        EXPECT_TRUE(menu()->mWallpaper->mOverlays[0].visible && menu()->mWallpaper->mOverlays[1].visible);
        // The black backdrop behind the HUD is opaque from the start.
        const ScreenMask::cEx* backdrop = nullptr;
        for (const auto& child : menu()->getChildList())
            if (auto* mask = dynamic_cast<const ScreenMask::cEx*>(child.get())) backdrop = mask;
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(backdrop->getSequence()->getDrawPriority(), -2);
        EXPECT_EQ(backdrop->getSequence()->mVisible, 1);
        EXPECT_EQ(backdrop->getSequence()->mModColor.a, 1.0f);
    }
}

TEST_F(BaseMenu, TheProgressMusicAndTheWallpaperFollowTheStory) {
    const std::pair<int32_t, uint64_t> music[] = {{0, 0x8000265FAFABull},
                                                  {1, 0x8000C2221026ull},
                                                  {2, 0x8000417B3E70ull},
                                                  {3, 0x8000265FAFABull},
                                                  {4, 0x8000C2221026ull}};
    for (auto [level, id] : music) EXPECT_EQ(cSceneBaseMenu::getProgressMusic(level), id) << level;
    struct Case {
        bool hard;
        uint32_t story;
        const char* name;
    };
    const Case cases[] = {{false, 0, "ベースBG1"},
                          {false, 1u << 5, "ベースBG2"},
                          {false, 1u << 9 | 1u << 5, "ベースBG3"},
                          {false, 1u << 1 | 1u << 9, "ベースBG1"},
                          {true, 1u << 9, "ベースBG1"}};
    for (const Case& c : cases)
        EXPECT_STREQ(cSceneBaseMenu::getWallpaperName(c.hard, c.story), c.name) << c.hard << " " << c.story;
}

TEST_F(BaseMenu, TopMenuEntriesRunTheirScreenAndComeBackToTheTopMenu) {
    struct Case {
        uint8_t entry;
        uint32_t noticeCleared;
    };
    const Case cases[] = {
        {cHudWorkBaseMenu::kTalk, 1u << 1},
        {cHudWorkBaseMenu::kSongs, 1u << 2},
        {cHudWorkBaseMenu::kSystemMenu, 0},
    };
    sGameManager::create();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.entry));
        arrive();
        storeUnaligned<uint32_t>(save->getCurrentGameData() + 0xC8, 7);
        pickTopMenu(c.entry);
        ASSERT_FALSE(atTopMenu());
        cHudWorkPauseMenu* pause = menu()->mPauseMenuCtrl->mPauseMenu.get();
        bool pauseOpened = false;
        sGameManager::getInstance()->mSongOfVAVEInfo.clearFlag();
        ASSERT_GE(runUntil([&] {
                      pauseOpened = pause->mAction != nullptr;
                      confirmTalkResult();
                      return atTopMenu();
                  }),
                  0);
        EXPECT_EQ(notices(), 7u & ~c.noticeCleared);
        EXPECT_EQ(pauseOpened, c.entry == cHudWorkBaseMenu::kSystemMenu);
        if (pauseOpened) {
            EXPECT_EQ(pause->mMoney->mVisible, 0) << "opened from the top menu, without the money";
        }
        EXPECT_EQ(menu()->mJukebox->mOpened, c.entry == cHudWorkBaseMenu::kSongs);
        EXPECT_EQ(sGameManager::getInstance()->mSongOfVAVEInfo.getFlag(), c.entry == cHudWorkBaseMenu::kTalk)
            << "a talk heard to the end raises the song-info flag";
        EXPECT_TRUE(menu()->mBaseMenu->mPartsVisible[0] && menu()->mBaseMenu->mPartsVisible[1]);
        EXPECT_EQ(topClass(), &cSceneBaseMenu::sMyDTI);
    }
    sGameManager::destroy();
}

TEST_F(BaseMenu, ATalkIsHeldOnlyInANormalGameAndMarksItsTopicHeard) {
    sGameManager::create();
    for (uint32_t slot : {0u, 10u}) {
        SCOPED_TRACE(slot);
        arrive(slot);
        storeUnaligned<uint32_t>(save->getCurrentGameData() + 0x890, 1u << 2);
        if (slot >= 10) {
            // A hard game opens on the mission select; back leads to the top menu.
            pickMissionSelect(cHudWorkMissionSelect::kBack);
        }
        pickTopMenu(cHudWorkBaseMenu::kTalk);
        bool talked = false;
        bool warmed = false;
        ASSERT_GE(runUntil([&] {
                      talked = talked || findUnderRoot<cHudWorkTalk>(18);
                      warmed = confirmTalkResult() || warmed;
                      return atTopMenu();
                  }),
                  0);
        EXPECT_EQ(talked, slot < 10);
        EXPECT_EQ(warmed, slot < 10);
        EXPECT_EQ(loadLE32(save->getCurrentGameData() + kStory) >> 11 & 1, slot < 10 ? 1u : 0u)
            << "the topic of EX weapon bit 2 is talk 1, heard bit 11";
    }
    sGameManager::destroy();
}

TEST_F(BaseMenu, SkippingATalkLeavesTheWarmDisplayOut) {
    sGameManager::create();
    arrive();
    pickTopMenu(cHudWorkBaseMenu::kTalk);
    ASSERT_GE(runUntil([&] {
                  application->triggered.insert(cSceneBaseMenu::kSkipButton);
                  return findUnderRoot<cHudWorkTalk>(18) != nullptr;
              }),
              0);
    bool warmed = false;
    ASSERT_GE(runUntil([&] {
                  const cHudWorkVoravWarm* warm = findUnderRoot<cHudWorkVoravWarm>(18);
                  warmed = warmed || (warm && warm->mActionArgs);
                  return atTopMenu();
              }),
              0);
    EXPECT_FALSE(warmed);
    EXPECT_FALSE(sGameManager::getInstance()->mSongOfVAVEInfo.getFlag());
    EXPECT_EQ(manager->getFadeKind(), cSceneManager::kNotFaded) << "the menu fades back in";
    sGameManager::destroy();
}

TEST_F(BaseMenu, TheMissionSelectStartsTheMissionUnderItsCursor) {
    arrive();
    uint8_t* slot = save->getCurrentGameData();
    storeUnaligned<uint32_t>(slot + 0x98, 1u << 1 | 1u << 2 | 1u << 3);
    storeUnaligned<uint32_t>(slot + 0xC8, 1);
    slot[0xC4] = 2;
    pickTopMenu(cHudWorkBaseMenu::kMissionSelect);
    ASSERT_GE(runUntil([&] { return atMissionSelect(); }), 0);
    cHudWorkMissionSelect* select = menu()->mMissionSelect.get();
    ASSERT_EQ(select->mPages.size(), 1u);
    EXPECT_EQ(select->mPages[0], (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(select->mEntryIndex, 2) << "the cursor starts on the last chosen mission";
    EXPECT_EQ(notices(), 0u) << "the new-missions notice is cleared";
    select->mEntryIndex = 3;
    pickMissionSelect(cHudWorkMissionSelect::kStart);
    ASSERT_GE(runUntil([&] { return manager->getEntries().size() == 2; }), 0);
    const auto* params = dynamic_cast<const cSceneActionStageParams*>(manager->getEntries()[1].mParams.get());
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->getArea(), 3);
    EXPECT_EQ(slot[0xC4], 3);
    manager->popScene();
    frame();
}

TEST_F(BaseMenu, MissionSelectBranchesComeBackToIt) {
    struct Case {
        uint8_t action;
        bool toTopMenu;
    };
    const Case cases[] = {{cHudWorkMissionSelect::kSongs, false},
                          {cHudWorkMissionSelect::kRanking, false},
                          {cHudWorkMissionSelect::kSystemMenu, false},
                          {cHudWorkMissionSelect::kBack, true},
                          {9, false}};
    for (uint32_t slotIndex : {0u, 10u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << slotIndex << " " << int(c.action));
            arrive(slotIndex);
            save->getCurrentGameData()[0xC4] = 0;
            if (slotIndex < 10) pickTopMenu(cHudWorkBaseMenu::kMissionSelect);
            pickMissionSelect(c.action);
            cHudWorkPauseMenu* pause = menu()->mPauseMenuCtrl->mPauseMenu.get();
            bool pauseOpened = false, rankingShown = false;
            ASSERT_GE(runUntil([&] {
                          pauseOpened = pause->mAction != nullptr;
                          // The ranking page stays until Cancel.
                          if (menu()->mRanking->isActionBusy()) {
                              rankingShown = rankingShown || menu()->mRanking->mVisible;
                              application->triggered.insert(Cancel);
                          }
                          return atTopMenu() || atMissionSelect();
                      }),
                      0);
            EXPECT_EQ(atTopMenu(), c.toTopMenu);
            EXPECT_EQ(pauseOpened, c.action == cHudWorkMissionSelect::kSystemMenu);
            if (pauseOpened) {
                EXPECT_EQ(pause->mMoney->mVisible, slotIndex < 10)
                    << "opened from the mission select, with the money but in a hard game";
            }
            EXPECT_EQ(rankingShown, c.action == cHudWorkMissionSelect::kRanking);
            if (c.action == cHudWorkMissionSelect::kRanking) {
                EXPECT_EQ(menu()->mRanking->getStage(), 1) << "mission 0 is stage 1's";
                EXPECT_FALSE(menu()->mRanking->mVisible) << "hidden once the page closes";
            }
            EXPECT_EQ(menu()->mMissionSelect->mDisplay, !c.toTopMenu);
        }
    }
}

TEST_F(BaseMenu, AConfirmedReturnFromTheSystemMenuSavesAndGoesToTheTitle) {
    for (bool fromMissionSelect : {false, true}) {
        SCOPED_TRACE(fromMissionSelect);
        settle();
        arrive();
        if (fromMissionSelect) pickTopMenu(cHudWorkBaseMenu::kMissionSelect);
        ASSERT_GE(runUntil([&] { return atTopMenu() || atMissionSelect(); }), 0);
        menu()->mPauseMenuCtrl->mResult = 3;
        save->markCurrentSlotDirty();
        if (fromMissionSelect)
            pickMissionSelect(cHudWorkMissionSelect::kSystemMenu);
        else
            pickTopMenu(cHudWorkBaseMenu::kSystemMenu);
        ASSERT_GE(runUntil([&] { return topClass() == &cSceneTitle::sMyDTI; }, kSaveFrames), 0);
        EXPECT_FALSE(save->isSlotDirty(0)) << "the title follows a save";
    }
}

TEST_F(BaseMenu, AnEndingRollsTheCreditsPlaysItsEpilogueSavesAndGoesToTheTitle) {
    struct Case {
        uint8_t kind;
        const char* file;
        const char* label;
        int32_t number;
    };
    const Case cases[] = {
        {0, "Epilogue", "Epilogue_", 0}, {1, "Epilogue", "Epilogue_", 1}, {2, "Demo_12", "Epilogue_", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        settle();
        arrive(0, c.kind);
        int32_t creditKind = -1;
        std::string file, label;
        int32_t number = -1;
        bool menuShown = false;
        ASSERT_GE(runUntil(
                      [&] {
                          if (const cHudWorkCredit* credit = findUnderRoot<cHudWorkCredit>(19))
                              creditKind = credit->mCreateArg0;
                          if (const cHudWorkTalk* talk = findUnderRoot<cHudWorkTalk>(18);
                              talk && talk->mTalkSeq && talk->mTalkSeq->mPlayer) {
                              file = talk->mTalkSeq->mFileName.getText();
                              label = talk->mTalkSeq->mPlayer->mName.getText();
                              number = talk->mTalkSeq->mPlayer->mNumber;
                          }
                          menuShown = menuShown || (menu() && menu()->mBaseMenu);
                          return topClass() == &cSceneTitle::sMyDTI;
                      },
                      kSaveFrames),
                  0);
        EXPECT_EQ(creditKind, c.kind);
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(number, c.number);
        EXPECT_FALSE(menuShown);
        EXPECT_EQ(story() >> 1 & 1, 1u) << "the ending counts as seen";
        EXPECT_FALSE(save->isSlotDirty(0)) << "saved before the title";
    }
}

TEST_F(BaseMenu, TheMenuResourcesLoadOnlyWhenTheMenuFollows) {
    struct Case {
        const char* what;
        uint32_t cleared;
        uint8_t subMode;
        bool menu, ending;
    };
    const Case cases[] = {
        {"opening due", 0, 3, false, false},
        {"menu", 1, 3, true, false},
        {"ending", 1, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useSlot(0, c.cleared);
        manager->changeScene(&cSceneBaseMenu::sMyDTI, std::make_shared<cSceneBaseMenuParams>(c.subMode));
        ASSERT_GE(runUntil([&] { return menu() && menu()->mResContainer; }), 0);
        const std::vector<uint32_t>& keys = menu()->mResContainer->getKeys();
        auto has = [&](uint32_t id) { return std::find(keys.begin(), keys.end(), id) != keys.end(); };
        EXPECT_TRUE(has(0x61862414u) && has(0x9A8A05D8u));
        EXPECT_EQ(has(0xB88A9D1Cu), c.menu);
        EXPECT_EQ(has(cHudWorkPauseMenu::kBackgroundResource), c.menu);
        EXPECT_EQ(has(cHudWorkResult::kCommonResource), c.menu);
        EXPECT_EQ(has(0x07830F3Du), c.ending);
        while (manager->getEntries().size() > 1) {
            manager->popScene();
            frame();
        }
    }
}

TEST_F(BaseMenu, TheLanguageChoosesTheLogoAndTheMissionSelectTitle) {
    const cOZR2Suffix::SPtr previous = getCurrentSuffix();
    const cOZR2Suffix::SPtr suffix(new cOZR2Suffix);
    setCurrentSuffix(suffix.get());
    struct Case {
        int32_t language;
        uint32_t logo, title;
    };
    // Brazilian Portuguese (12) shares the text files of Portuguese but not its title.
    const Case cases[] = {
        {0, 0x061BC508u, 0xF90D93FEu}, {1, 0xD252A2A7u, 0xF90D93FEu},  {2, 0xD252A2A7u, 0xD7462B9Bu},
        {3, 0xD252A2A7u, 0xAEE3C949u}, {4, 0xD252A2A7u, 0x72ADD47Du},  {5, 0xD252A2A7u, 0xDB85F5A7u},
        {6, 0xD252A2A7u, 0x81EFE238u}, {10, 0xCEEAB49Cu, 0xF90D93FEu}, {12, 0xD252A2A7u, 0xF90D93FEu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        suffix->setLanguage(c.language);
        useSlot(0, 0xF);
        manager->changeScene(&cSceneBaseMenu::sMyDTI, std::make_shared<cSceneBaseMenuParams>(3));
        ASSERT_GE(runUntil([&] { return menu() && menu()->mResContainer; }), 0);
        const std::vector<uint32_t>& keys = menu()->mResContainer->getKeys();
        ASSERT_GE(keys.size(), 2u);
        EXPECT_EQ(keys[1], c.logo);
        EXPECT_EQ(std::count(keys.begin(), keys.end(), c.title), 1);
    }
    setCurrentSuffix(previous.get());
}

TEST_F(BaseMenu, ADemoSkippedOnItsFirstFrameShowsNoTalkFadesAtOnceAndCountsAsSeen) {
    manager->createMask(); // fades take their frames only with a mask
    useSlot(0, 0);
    manager->changeScene(&cSceneBaseMenu::sMyDTI, std::make_shared<cSceneBaseMenuParams>(3));
    bool talked = false;
    const int frames = runUntil([&] {
        application->triggered.insert(cSceneBaseMenu::kSkipButton);
        talked = talked || findUnderRoot<cHudWorkTalk>(18);
        return manager->getEntries().size() == 2;
    });
    ASSERT_GE(frames, 0);
    EXPECT_LT(frames, 30) << "the fade-out takes no frames";
    EXPECT_FALSE(talked);
    EXPECT_EQ(story() & 1u, 1u);
    manager->popScene();
    frame();
}

TEST_F(BaseMenu, TheMenuPlayerStatusTakesTheLevelsVital) {
    // The level counts only with ability 0 set in both ability words.
    ASSERT_NE(LvDB::getVitality(5), LvDB::getVitality(1));
    for (auto [abilities, vitalLevel] : {std::pair{0u, 1u}, {1u, 5u}}) {
        sGameManager::create();
        uint8_t* slot = save->getCurrentGameData();
        slot[0x880] = 5;
        storeUnaligned<uint32_t>(slot + 0x894, abilities);
        storeUnaligned<uint32_t>(slot + 0x898, abilities);
        createBaseMenuPlayerStatus();
        const cPlStatusControl& control = sGameManager::getInstance()->mPlStatusControl;
        ASSERT_NE(control.mStatus, nullptr);
        EXPECT_EQ(control.mViewDetached, 0);
        EXPECT_EQ(control.mView.get(), control.mStatus.get());
        EXPECT_EQ(control.mStatus->mVital, control.mStatus->mVitalMax);
        EXPECT_EQ(control.mStatus->mVital, LvDB::getVitality(vitalLevel)) << "ability bits " << abilities;
        sGameManager::destroy();
    }
}

TEST_F(BaseMenu, TheResultScoresTheMissionBooksTheClearAndHandsBackToTheStage) {
    sGameManager::create();
    for (uint8_t debugTop : {1, 0}) {
        SCOPED_TRACE(int(debugTop));
        useSlot(0, 0);
        sGameManager::getInstance()->mScoreControl.score = 500000.0f;
        sGameManager::getInstance()->mMissionTime = 2 * 60 * 120 + 30 * 120;
        ASSERT_TRUE(manager->pushScene(&HeldScene::sMyDTI, nullptr, false));
        frames(1);
        auto record = std::make_shared<cSceneResultParams>(1, 3);
        record->mDebugTop = debugTop;
        ASSERT_TRUE(manager->pushScene(&cSceneResult::sMyDTI, record, false));
        auto* result = dynamic_cast<cSceneResult*>(manager->getEntries().back().mScene.get());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->mResult.finalScore, 804000u);
        EXPECT_EQ(result->mResult.rank, 4);
        EXPECT_EQ(sGameManager::getInstance()->mHeroineText.mLastRank, 4);
        const uint8_t* slot = save->getCurrentGameData();
        if (debugTop) {
            // No debug top scene is built here: the manager reports the name
            // asked for and goes on with the title.
            platform::setVerbose(true);
            testing::internal::CaptureStderr();
            const int ran = runUntil(
                [&] {
                    pressThroughResultCard();
                    return topClass() == &cSceneTitle::sMyDTI;
                },
                2000);
            const std::string log = testing::internal::GetCapturedStderr();
            platform::setVerbose(false);
            ASSERT_GE(ran, 0);
            EXPECT_NE(log.find("no scene class \"cSceneDebugTop\""), std::string::npos) << log;
            EXPECT_EQ(loadLE32(slot + kCleared), 0u) << "a debug start writes nothing";
            EXPECT_EQ(loadLE32(slot + kRecordsOffset + kRecordsStride), 0u);
        } else {
            ASSERT_GE(runUntil(
                          [&] {
                              pressThroughResultCard();
                              return manager->getEntries().size() == 1;
                          },
                          1000),
                      0)
                << "popped back to the stage";
            EXPECT_EQ(loadLE32(slot + kCleared), 1u);
            EXPECT_EQ(loadLE32(slot + kRecordsOffset + kRecordsStride), 804000u);
            EXPECT_EQ(sGameManager::getInstance()->mHeroineText.mFirstClearMission1, 1);
        }
        while (!manager->getEntries().empty()) {
            manager->popScene();
            frames(1);
        }
    }
    sGameManager::destroy();
}

TEST_F(BaseMenu, VoidKudosScoreNothingAndLeaveNoRank) {
    sGameManager::create();
    sGameManager* game = sGameManager::getInstance();
    useSlot(0, 0);
    game->mScoreControl.score = 500000.0f;
    game->mMissionTime = 2 * 60 * 120 + 30 * 120;
    game->mScoreControl.kudosCtrl.kudosVoid = 1;
    game->mHeroineText.mLastRank = 4;
    auto record = std::make_shared<cSceneResultParams>(1, 3);
    record->mDebugTop = 1;
    ASSERT_TRUE(manager->pushScene(&cSceneResult::sMyDTI, record, false));
    auto* result = dynamic_cast<cSceneResult*>(manager->getEntries().back().mScene.get());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->mResult.score, 0u);
    EXPECT_EQ(result->mResult.finalScore, 0u);
    EXPECT_EQ(result->mResult.rank, 0);
    EXPECT_EQ(game->mHeroineText.mLastRank, 0);
    manager->popScene();
    frames(1);
    sGameManager::destroy();
}

TEST_F(BaseMenu, TheResultCardShowsTheValuesThenOnePopupPerRewardInOrder) {
    sGameManager::create();
    useSlot(0, 1);
    uint8_t* slot = save->getCurrentGameData();
    slot[0x894] = 1u << 3;
    slot[0x898] = 1u << 3;
    sGameManager::getInstance()->mScoreControl.score = 500000.0f;
    sGameManager::getInstance()->mMissionTime = 2 * 60 * 120 + 30 * 120;
    ASSERT_TRUE(manager->pushScene(&HeldScene::sMyDTI, nullptr, false));
    frame();
    ASSERT_TRUE(manager->pushScene(&cSceneResult::sMyDTI, std::make_shared<cSceneResultParams>(2, 3), false));
    std::vector<std::string> keys;
    QorTWeakPointer<cHudWorkPopup> shown;
    cHudWorkResult::ResultValues card;
    uint32_t popups = 0;
    ASSERT_GE(runUntil(
                  [&] {
                      if (const cHudWorkResult* found = findUnderRoot<cHudWorkResult>(18);
                          found && found->isActionBusy())
                          card = found->mValues;
                      pressThroughResultCard();
                      if (const auto* result =
                              dynamic_cast<const cSceneResult*>(manager->getEntries().back().mScene.get());
                          result && keys.empty())
                          for (const ResultPopupEntry& entry : result->mPopupQueue)
                              keys.push_back(entry.table + "/" + entry.key);
                      cHudWorkPopup* popup = findUnderRoot<cHudWorkPopup>(19);
                      if (isReplaced(shown, popup) && popup->isBusy()) {
                          EXPECT_FALSE(popup->hasButton2()) << "one OK button";
                          EXPECT_STREQ(popup->mTexts[0]->mTexts.at(0).lock()->mFileName.getText(), "Result");
                          EXPECT_STREQ(popup->mTexts[1]->mTexts.at(0).lock()->mFileName.getText(), "System");
                          ++popups;
                          shown = popup;
                      }
                      // Each announcement waits for its OK.
                      if (popup && popup->isBusy()) application->triggered.insert(Decide);
                      return manager->getEntries().size() == 1;
                  },
                  1000),
              0);
    EXPECT_EQ(keys, (std::vector<std::string>{"Result/GotEXWeapon01", "Result/GotEC_X"}));
    EXPECT_EQ(popups, keys.size());
    EXPECT_EQ(card.kind, 2);
    EXPECT_EQ(card.rank, 4);
    EXPECT_EQ(card.bonus, int32_t(card.score) / 2) << "x1.5 for a fast time";
    EXPECT_EQ(card.bonusGrade, 3);
    EXPECT_TRUE(card.newBestScore);
    manager->popScene();
    frame();
    sGameManager::destroy();
}

TEST_F(BaseMenu, AUserCheckReturnsAtOnceToTheSceneBelow) {
    const auto record = std::make_shared<cSceneBaseMenuParams>(3);
    ASSERT_TRUE(manager->pushScene(&HeldScene::sMyDTI, record, false));
    frames(1);
    cScene* held = manager->getEntries().at(0).mScene.get();
    ASSERT_TRUE(manager->pushScene("cSceneUserCheck", nullptr, false));
    frames(3);
    ASSERT_EQ(manager->getEntries().size(), 1u);
    EXPECT_EQ(manager->getEntries()[0].mScene.get(), held) << "a held scene resumes unchanged";

    ASSERT_TRUE(manager->pushScene("cSceneUserCheck", nullptr, true));
    frames(3);
    ASSERT_EQ(manager->getEntries().size(), 1u);
    auto* rebuilt = dynamic_cast<HeldScene*>(manager->getEntries()[0].mScene.get());
    ASSERT_NE(rebuilt, nullptr) << "an ended scene is built again";
    EXPECT_EQ(rebuilt->mParams, record);
}

} // namespace

namespace {

// Random numbers from a list, the last one repeated.
struct Draws {
    std::vector<uint32_t> values;
    size_t next = 0;
    uint32_t operator()() { return values[std::min(next++, values.size() - 1)]; }
};

TEST(BaseMenuTalk, TheStoryAndTheTopicsChooseTheTalk) {
    std::vector<uint8_t> slot(Save::kGameDataSize);
    auto set = [&](uint32_t offset, uint32_t value) {
        storeUnaligned<uint32_t>(slot.data() + offset, value);
    };
    auto talk = [&](std::vector<uint32_t> draws) {
        Draws d{std::move(draws)};
        return chooseTalkNumber(slot.data(), std::ref(d));
    };
    // No topics: chats 7-16, 17-35 once story bit 5 is set.
    EXPECT_EQ(talk({0, 0}), 7);
    EXPECT_EQ(talk({9, 9}), 16);
    set(kStory, 1u << 5);
    EXPECT_EQ(talk({0, 0}), 17);
    EXPECT_EQ(talk({18, 18}), 35);

    // A topic is taken once, marked heard before it plays.
    set(0x890, 1u << 2 | 1u << 0);
    EXPECT_EQ(talk({0}), 0);
    EXPECT_EQ(talk({0}), 1);
    EXPECT_EQ(loadLE32(slot.data() + kStory) >> 10 & 3u, 3u);
    EXPECT_EQ(talk({1, 1}), 1) << "heard topics come back among the chats";

    set(kCleared, 1u << 9);
    EXPECT_EQ(talk({5}), 37) << "mission 10 cleared";
    set(kStory, 1u << 1 | 1u << 8);
    EXPECT_EQ(talk({71}), 35) << "after the ending: 0 to 35 only";
}

TEST(BaseMenuTalk, ThePlayerLevelNeedsBothAbilityBitsAndStaysWithin1To99) {
    std::vector<uint8_t> slot(Save::kGameDataSize);
    slot[0x880] = 50;
    EXPECT_EQ(getBaseMenuPlayerLevel(slot.data()), 1u);
    slot[0x894] = 1;
    slot[0x898] = 1;
    const std::pair<uint8_t, uint32_t> levels[] = {{0, 1}, {1, 1}, {50, 50}, {99, 99}, {100, 99}, {255, 99}};
    for (auto [stored, shown] : levels) {
        slot[0x880] = stored;
        EXPECT_EQ(getBaseMenuPlayerLevel(slot.data()), shown) << int(stored);
    }
}

} // namespace
