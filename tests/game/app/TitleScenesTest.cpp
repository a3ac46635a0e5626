#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/app/cSceneBoot.h"
#include "game/app/cSceneLogo.h"
#include "game/app/cSceneRetry.h"
#include "game/app/cSceneTitle.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/cSceneParams.h"
#include "game/data/SaveManager.h"
#include "game/data/cOZR2Suffix.h"
#include "game/sound/cSoundManager.h"
#include "game/text/cOZR2FontManager.h"
#include "game/text/cTaskTextSprite.h"
#include "tests/game/app/SceneTaskRoots.h"
#include "tests/game/work/WorkFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

struct GameFlow : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorDTI::buildTree();
        QorSSceneContext::create();
        manager = new cSceneManager(application.get(), nullptr, nullptr);
    }
    void TearDown() override {
        manager.reset();
        Save::cManager::destroy();
        QorSSceneContext::destroy();
        WorkFixture::TearDown();
    }
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            manager->updateTree();
            application->triggered.clear();
        }
    }
    // Frames until the test holds; the number run, or -1 past the limit.
    int runUntil(const std::function<bool()>& done, int limit = 600) {
        return stepUntil(
            done, [this] { frame(); }, limit);
    }
    const QorDTI* topClass() const { return manager->getEntries().back().mClass; }
    template <class T> T* top() const { return dynamic_cast<T*>(manager->getEntries().back().mScene.get()); }

    QorTSharedPointer<cSceneManager> manager;
};

TEST_F(GameFlow, BootMakesTheMaskLoadsBanksAndFontsThenChangesToTheLogo) {
    ASSERT_TRUE(manager->pushScene("cSceneBoot", nullptr, true));
    EXPECT_EQ(manager->getMask(), nullptr) << "no mask while the boot scene runs";
    frame();
    EXPECT_EQ(topClass(), &cSceneLogo::sMyDTI) << "nothing loading: the change comes in the first step";
    ASSERT_NE(manager->getMask(), nullptr);
    EXPECT_EQ(manager->getFadeKind(), cSceneManager::kBlack);
    EXPECT_EQ(application->getSoundManager()->getLoadedAddonArchives(), 0x3Eu);

    // The pool holds no fonts here: each id keeps an empty entry with its name.
    const cOZR2FontManager& fonts = cOZR2FontManager::getShared();
    for (const auto& [id, name] : {std::pair{0x1989991Du, "main"},
                                   {0x28CB0F61u, "hangul"},
                                   {0x574BA8CBu, "thai"},
                                   {0x2DE41DA8u, "chinese"}}) {
        const cOZR2FontManager::Font* font = fonts.findFont(id);
        ASSERT_NE(font, nullptr) << name;
        EXPECT_EQ(font->name, name);
        EXPECT_EQ(font->resource.get(), nullptr);
    }
}

struct LogoCase {
    const char* what;
    int pressAt;     // frame of a Decide trigger, -1 none
    bool heldBefore; // Decide held down, never triggered
    int titleAt;     // frame in which the title takes over
};

TEST_F(GameFlow, LogoTimelineAndItsSkips) {
    const LogoCase cases[] = {
        {"no input: 60 in, 60 shown, 60 out, 30 white", -1, false, 213},
        {"held from before: no skip", -1, true, 213},
        {"Decide in the fade-in: only the fade-out remains", 20, false, 20 + 62},
        {"Decide in the show: the 30-frame wait still runs", 90, false, 90 + 92},
    };
    for (const LogoCase& c : cases) {
        SCOPED_TRACE(c.what);
        manager = new cSceneManager(application.get(), nullptr, nullptr);
        manager->createMask();
        auto params = std::make_shared<cSceneLogoParams>();
        params->mDebugTop = 0;
        ASSERT_TRUE(manager->pushScene(&cSceneLogo::sMyDTI, params, true));
        if (c.heldBefore) application->held.insert(Decide);
        int at = 0;
        for (; at < 400 && topClass() == &cSceneLogo::sMyDTI; ++at) {
            if (at == c.pressAt) application->triggered.insert(Decide);
            frame();
        }
        application->held.clear();
        EXPECT_EQ(topClass(), &cSceneTitle::sMyDTI);
        EXPECT_EQ(at, c.titleAt);
        EXPECT_EQ(manager->getFadeKind(), cSceneManager::kWhite) << "the title starts from white";
    }
}

TEST(LogoResource, JapaneseHasItsOwnLogo) {
    const cSceneLogo::Logo& logo = cSceneLogo::getLogo(0);
    EXPECT_EQ(cSceneLogo::chooseResource(logo, 0), 0x53CB227Eu);
    EXPECT_EQ(cSceneLogo::chooseResource(logo, 1), 0xB8E36A1Du);
    EXPECT_EQ(cSceneLogo::chooseResource(logo, 10), 0xB8E36A1Du);
    cSceneLogo::Logo noJapanese = logo;
    noJapanese.resourceIdJa = 0;
    EXPECT_EQ(cSceneLogo::chooseResource(noJapanese, 0), 0xB8E36A1Du);
}

TEST_F(GameFlow, RetryRequestsTheStageTwoFramesAfterItsFirstStepWithTheAreaByte) {
    auto stage = std::make_shared<cSceneActionStageParams>();
    stage->mAreaIndex = 0x1234;
    stage->mPlayerKind = 2;
    stage->mStartKind = 3;
    stage->mParamFlag = 9;
    const cSceneRetry retry(nullptr, nullptr, stage);
    EXPECT_EQ(retry.mStageParams->mAreaIndex, 0x34);
    EXPECT_EQ(retry.mStageParams->mPlayerKind, 2);
    EXPECT_EQ(retry.mStageParams->mStartKind, 3);
    EXPECT_EQ(retry.mStageParams->mParamFlag, 0);
    const cSceneRetry bare(nullptr, nullptr, nullptr);
    EXPECT_EQ(bare.mStageParams->mAreaIndex, 0);
    EXPECT_EQ(bare.mStageParams->mPlayerKind, 0);
    EXPECT_EQ(bare.mStageParams->mStartKind, 0);

    ASSERT_TRUE(manager->pushScene(&cSceneRetry::sMyDTI, stage, true));
    frame(2);
    EXPECT_EQ(topClass(), &cSceneRetry::sMyDTI);
    // No stage class here: the manager's recovery shows the request.
    frame();
    EXPECT_NE(topClass(), &cSceneRetry::sMyDTI);
}

// The title up to its press-any-button screen, with a save manager.
struct Title : GameFlow {
    void SetUp() override {
        GameFlow::SetUp();
        manager->createMask();
        auto params = std::make_shared<cSceneTitleParams>();
        params->mDebugTop = 0;
        ASSERT_TRUE(manager->pushScene(&cSceneTitle::sMyDTI, params, true));
        frame();
        save = Save::cManager::create();
    }
    cSceneTitle* title() const { return top<cSceneTitle>(); }
    bool hudAction(const char* name) const {
        return title() && title()->mTitleHud && title()->mTitleHud->mActionHash == calcNameHash(name) &&
               title()->mTitleHud->isActionBusy();
    }
    // From the press-any-button screen to the menu, then the item of the id
    // confirmed (hard mode unlocked for it).
    void choose(uint8_t id) {
        ASSERT_GE(runUntil([&] { return hudAction("coActionPressAny"); }), 0);
        application->triggered.insert(Decide);
        ASSERT_GE(runUntil([&] { return hudAction("coActionSelect"); }), 0);
        confirm(id);
    }
    void confirm(uint8_t id) {
        if (id == cHudWorkTitle::kHardGame) save->getSystemData()[Save::kSystemFlagsOffset] |= 1;
        title()->mTitleHud->mCursor = title()->mTitleHud->findItem(id);
        application->triggered.insert(Decide);
    }
    bool fileSelectOpen() const { return title()->mFileSelect && !title()->mFileSelect->isActionEnded(); }

    Save::cManager* save = nullptr;
};

TEST_F(Title, AnnouncesTheHardModeOnceMarkingItFirst) {
    save->getSystemData()[Save::kSystemFlagsOffset] = 1;
    cHudWorkPopup* popup = nullptr;
    ASSERT_GE(runUntil([&] { return (popup = findUnderRoot<cHudWorkPopup>(19)) && popup->isBusy(); }), 0);
    EXPECT_FALSE(popup->hasButton2()) << "one OK button";
    EXPECT_EQ(title()->mTitleHud.get(), nullptr) << "the title waits for the OK";
    application->triggered.insert(Decide);
    ASSERT_GE(runUntil([&] { return title()->mTitleHud.get() != nullptr; }), 0);
    EXPECT_EQ(loadLE32(save->getSystemData() + Save::kSystemFlagsOffset), 3u);
    EXPECT_TRUE(save->isSystemDirty());
}

TEST_F(Title, CancellingTheFileSelectionReturnsToItsItem) {
    choose(cHudWorkTitle::kHardGame);
    ASSERT_GE(runUntil([&] { return fileSelectOpen(); }), 0);
    EXPECT_EQ(title()->mFileSelect->mMode, 1);
    title()->mFileSelect->mCancelled = 1;
    ASSERT_GE(runUntil([&] { return hudAction("coActionOpen"); }), 0);
    EXPECT_EQ(title()->mTitleHud->mCursor, title()->mTitleHud->findItem(cHudWorkTitle::kHardGame));
    EXPECT_EQ(save->getCurrentSlot(), 0u);
    EXPECT_FALSE(save->isSystemDirty());
}

TEST_F(Title, QuitThenNoReturnsToTheSelectionWithoutReopening) {
    choose(cHudWorkTitle::kQuit);
    cHudWorkPopup* popup = nullptr;
    ASSERT_GE(runUntil([&] { return (popup = findUnderRoot<cHudWorkPopup>(19)) != nullptr; }), 0);
    EXPECT_TRUE(popup->hasButton2());
    EXPECT_FALSE(popup->hasButton3());
    // Cancel counts as no.
    ASSERT_GE(runUntil([&] { return popup->isBusy(); }), 0);
    application->triggered.insert(Cancel);
    bool reopened = false;
    ASSERT_GE(runUntil([&] {
                  reopened = reopened || hudAction("coActionOpen");
                  return hudAction("coActionSelect");
              }),
              0);
    EXPECT_FALSE(reopened);
    EXPECT_EQ(topClass(), &cSceneTitle::sMyDTI);
}

TEST_F(Title, CancelClosesTheMenuBackToThePressAnyButtonScreen) {
    ASSERT_GE(runUntil([&] { return hudAction("coActionPressAny"); }), 0);
    application->triggered.insert(Decide);
    ASSERT_GE(runUntil([&] { return hudAction("coActionSelect"); }), 0);
    EXPECT_EQ(title()->mTitleHud->mVersionText->mModColor.a, 0.0f) << "faded with the title";
    application->triggered.insert(Cancel);
    ASSERT_GE(runUntil([&] { return hudAction("coActionClose"); }), 0);
    ASSERT_GE(runUntil([&] { return hudAction("coActionPressAny"); }), 0);
    EXPECT_EQ(title()->mTitleHud->mVersionText->mModColor.a, 1.0f);
    EXPECT_EQ(title()->mTitleHud->getSelectedId(), cHudWorkTitle::kCancel);
}

TEST_F(Title, TheCurrentLanguageShowsNothingANewOneIsSaved) {
    cOZR2Suffix::SPtr suffix(new cOZR2Suffix);
    suffix->setLanguage(1);
    setCurrentSuffix(suffix.get());
    choose(cHudWorkTitle::kLanguage);
    ASSERT_GE(runUntil([&] { return hudAction("coActionLanguageSelect"); }), 0);
    frame();
    application->triggered.insert(Decide);
    bool shown = false;
    ASSERT_GE(runUntil([&] {
                  shown = shown || findUnderRoot<cHudWorkSaveLoad>(19) || findUnderRoot<cHudWorkPopup>(19);
                  return hudAction("coActionSelect");
              }),
              0);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(save->isSystemDirty());

    // Another language: set, stored and saved behind the saving display.
    confirm(cHudWorkTitle::kLanguage);
    ASSERT_GE(runUntil([&] { return hudAction("coActionLanguageSelect"); }), 0);
    // The work reports its chosen language, which a cancel keeps.
    title()->mTitleHud->mLanguage = 7;
    frame();
    application->triggered.insert(Cancel);
    ASSERT_GE(runUntil([&] { return findUnderRoot<cHudWorkSaveLoad>(19) != nullptr; }), 0);
    EXPECT_EQ(suffix->getLanguage(), 7);
    EXPECT_EQ(save->getSystemData()[Save::kLanguageOffset], 7);
    EXPECT_EQ(save->getState(), Save::cManager::kStateSaving);
    setCurrentSuffix(nullptr);
}

TEST_F(Title, AChosenNormalSlotBecomesCurrentAndTheSceneChangesWhenTheWaitEnds) {
    choose(cHudWorkTitle::kNormalGame);
    ASSERT_GE(runUntil([&] { return fileSelectOpen(); }), 0);
    title()->mFileSelect->mSlot = 4;
    cScene* const scene = title();
    ASSERT_GE(runUntil([&] { return save->getCurrentSlot() == 4; }), 0);
    EXPECT_TRUE(manager->isFading());
    EXPECT_EQ(save->getCurrentSlot(), 4u);
    EXPECT_EQ(save->getSystemData()[Save::kLastNormalSlotOffset], 4);
    EXPECT_TRUE(save->isSystemDirty());
    frame(30);
    EXPECT_FLOAT_EQ(manager->getMask()->mModColor.a, 1.0f) << "fully faded 30 frames after the choice";
    frame(29);
    EXPECT_EQ(manager->getEntries().back().mScene.get(), scene);
    frame();
    EXPECT_NE(manager->getEntries().back().mScene.get(), scene) << "the change comes with the 60-frame wait";
}

TEST(TitleHardGame, NewGameOptionMarksTheRecordUnlessAlreadyFlagged) {
    struct Case {
        const char* what;
        bool option;
        uint8_t flagged; // byte 3364
        bool marked;
    } cases[] = {
        {"option on", true, 0, true},
        {"option off", false, 0, false},
        {"already flagged", true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save::cManager* save = Save::cManager::create();
        cSceneTitle title(nullptr, nullptr, nullptr);
        title.mSlot = int32_t(&c - cases);
        uint8_t* record = save->getGameData(uint32_t(title.mSlot) + 10);
        record[3364] = c.flagged;
        const std::vector<uint8_t> before(record, record + Save::cManager::kGameDataSize);
        title.applyHardGameChoice(c.option);
        EXPECT_EQ(save->getCurrentSlot(), uint32_t(title.mSlot) + 10);
        EXPECT_EQ(save->getSystemData()[Save::kLastHardSlotOffset], title.mSlot);
        std::vector<uint8_t> expected = before;
        if (c.marked) {
            expected[3340] = 200;
            expected[3344] |= 1u << 3;
            expected[5404 + 2] |= 1u << 4;
            expected[5408 + 2] |= 1u << 4;
        }
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), record)) << "only those fields change";
        Save::cManager::destroy();
    }
}

TEST(TitleQuit, MessageOffsetsByLanguage) {
    const std::pair<int32_t, float> rows[] = {{0, -16}, {1, -32},  {3, -8}, {7, 0},
                                              {8, 0},   {12, -24}, {13, 0}};
    for (const auto& [language, y] : rows) EXPECT_EQ(cSceneTitle::getQuitOffset(language), y) << language;
}

} // namespace
