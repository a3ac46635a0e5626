#include "engine/core/QorLittleEndian.h"
#include "engine/runtime/scene/QorSSceneContext.h"
#include "game/app/cSceneBaseMenu.h"
#include "game/app/cSceneResult.h"
#include "game/app/core/cSceneManager.h"
#include "game/app/core/cSceneParams.h"
#include "game/app/core/sGameManager.h"
#include "game/data/SaveManager.h"
#include "tests/game/work/WorkFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
        save = Save::cManager::create();
        manager = new cSceneManager(application.get(), nullptr, nullptr);
    }
    void TearDown() override {
        manager.reset();
        Save::cManager::destroy();
        QorSSceneContext::destroy();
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
    };
    const Case cases[] = {
        {0, 0x1, 0x1, 0x1 | 1u << 2, 70},   // the first demo after the 60-frame wait
        {0, 0x1, 0x1, 0x1, 55},             // still waiting
        {0, 0x3, 0x1, 0x1 | 1u << 3, 10},   // the second plays at once
        {0, 0xF, 0x1, 0x1, 70},             // no demo for 4
        {0, 0x3F, 0x1, 0x1, 70},            // nor for 6
        {0, 0x3, 0x9, 0x9, 70},             // seen already
        {10, 0xFF, 0x1, 0x1 | 1u << 3, 10}, // the hard game's only demo at 8
        {10, 0x7, 0x1, 0x1, 70},            // the table is not used in a hard game
        {10, 0x1FF, 0x1, 0x1, 70},          // nor the hard demo past 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slot << " " << c.cleared << " " << c.frames);
        useSlot(c.slot, c.cleared);
        storeUnaligned<uint32_t>(save->getCurrentGameData() + kStory, c.storyBefore);
        manager->changeScene(&cSceneBaseMenu::sMyDTI, std::make_shared<cSceneBaseMenuParams>(3));
        frames(c.frames);
        EXPECT_EQ(story(), c.storyAfter);
        EXPECT_EQ(manager->getEntries().size(), 1u) << "the menu stays";
    }
    EXPECT_EQ(save->getCurrentGameData()[0x84], 2) << "hard games keep two lives in stock";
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
        frames(80);
        const uint8_t* slot = save->getCurrentGameData();
        if (debugTop) {
            EXPECT_EQ(loadLE32(slot + kCleared), 0u) << "a debug start writes nothing";
            EXPECT_EQ(loadLE32(slot + kRecordsOffset + kRecordsStride), 0u);
        } else {
            ASSERT_EQ(manager->getEntries().size(), 1u) << "popped back to the stage";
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
