#include "engine/objseq/QorObjSeq.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/app/cSceneTitle.h"
#include "game/frame/cScene.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/cSceneParams.h"
#include "tests/game/work/WorkFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A scene that counts the steps of its main coroutine and keeps its record.
class CountingScene : public cScene {
public:
    CountingScene(cSceneManager* manager, QorWndView* view, std::shared_ptr<cSceneParams> params)
        : cScene(manager ? manager->getApplication() : nullptr, manager, view), mParams(std::move(params)) {}
    bool sceneMain(QorContext& coContext, Stack& coStack) override;

    int mSteps = 0;
    std::shared_ptr<cSceneParams> mParams;
};

CO_FUNC(CountingScene, sceneMain) {
    CO_BEGIN(sceneMain);
    for (;;) {
        ++mSteps;
        CO_SLEEP(0);
    }
    CO_END;
}

#define COUNTING_SCENE(Class)                                                                                \
    class Class : public CountingScene {                                                                     \
        OZ_DECLARE_SCENE_DTI(Class)                                                                          \
    public:                                                                                                  \
        using CountingScene::CountingScene;                                                                  \
    };                                                                                                       \
    OZ_DEFINE_SCENE_DTI(Class, #Class, &cScene::sMyDTI, new Class(manager, view, params))

} // namespace

COUNTING_SCENE(cSceneTestMenu)
COUNTING_SCENE(cSceneTestStage)
COUNTING_SCENE(cSceneTestResult)

namespace {

struct SceneManager : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorDTI::buildTree();
        QorSSceneContext::create();
        manager = new cSceneManager(application.get(), nullptr, nullptr);
    }
    void TearDown() override {
        manager.reset();
        QorSSceneContext::destroy();
        WorkFixture::TearDown();
    }
    // One frame of the manager with its scenes.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) manager->updateTree();
    }
    float opacity() const { return manager->getMask()->mModColor.a; }
    template <class T> T* sceneAt(size_t index) const {
        return dynamic_cast<T*>(manager->getEntries().at(index).mScene.get());
    }

    QorTSharedPointer<cSceneManager> manager;
};

TEST_F(SceneManager, AFadeOutCountsWholeStepsFromTheNextUpdate) {
    EXPECT_EQ(manager->getMask(), nullptr);
    EXPECT_FALSE(manager->isFadedOut());
    manager->createMask();
    ASSERT_NE(manager->getMask(), nullptr);
    EXPECT_EQ(manager->getFadeKind(), cSceneManager::kBlack);
    EXPECT_EQ(opacity(), 1.0f);
    EXPECT_EQ(manager->getMask()->mVisible, 1);

    manager->startFadeIn(0);
    frame();
    EXPECT_EQ(manager->getMask()->mVisible, 0) << "0 frames: done on the next update";
    // Stretched over a 1920 x 1080 window (no main view: scale 1), a pixel beyond each edge.
    EXPECT_EQ(manager->getMask()->mLocalMatrix.get(0, 0), 240.25f);
    EXPECT_EQ(manager->getMask()->mLocalMatrix.get(1, 1), 135.25f);
    EXPECT_FALSE(manager->isFading());
    EXPECT_FALSE(manager->isFadedOut());

    manager->startFadeOut(30);
    EXPECT_TRUE(manager->isFading());
    frame();
    EXPECT_FLOAT_EQ(opacity(), 1.0f / 30.0f);
    EXPECT_EQ(manager->getMask()->mVisible, 1);
    frame(29);
    EXPECT_FLOAT_EQ(opacity(), 1.0f);
    EXPECT_TRUE(manager->isFading());
    frame();
    EXPECT_FALSE(manager->isFading());

    manager->startFadeOut(0);
    frame();
    EXPECT_EQ(opacity(), 1.0f);
    EXPECT_FALSE(manager->isFading()) << "0 frames lowers the flag in the same step";
}

TEST_F(SceneManager, TheRunningScenesManagerFadesForCodeWithoutOne) {
    EXPECT_FALSE(isSceneFading());
    manager->pushScene(&cSceneTestMenu::sMyDTI, nullptr, true);
    manager->createMask();
    frame();
    fadeOutScene(10);
    EXPECT_TRUE(isSceneFading());
    application->setCurrentScene(nullptr);
    EXPECT_FALSE(isSceneFading()) << "no running scene";
    fadeOutScene(10);
}

TEST_F(SceneManager, ANewFadeStopsTheRunningOneAndStopLeavesTheMaskAsItIs) {
    manager->createMask();
    manager->startFadeOut(30);
    frame(5);
    manager->startFadeIn(10);
    frame();
    EXPECT_FLOAT_EQ(opacity(), 0.9f) << "the fade-in counts from its own start";
    EXPECT_EQ(manager->getFadeKind(), cSceneManager::kNotFaded);

    manager->startFadeOut(10);
    frame(3);
    manager->stopFade();
    frame(3);
    EXPECT_FLOAT_EQ(opacity(), 0.3f);
    EXPECT_EQ(manager->getMask()->mVisible, 1);
    EXPECT_FALSE(manager->isFading());
}

TEST_F(SceneManager, AutomaticFadeInReturnsFromWhiteOrOnlyWaitsAfterATimedWait) {
    manager->createMask();
    manager->startFadeOutWhite(2);
    frame(3);
    EXPECT_EQ(manager->getFadeKind(), cSceneManager::kWhite);
    EXPECT_EQ(manager->getMask()->mAddColor.r, 1.0f);
    manager->startFadeInAuto(4);
    frame();
    EXPECT_FLOAT_EQ(opacity(), 0.75f);
    EXPECT_EQ(manager->getMask()->mAddColor.r, 1.0f) << "back from white";
    frame(4);
    EXPECT_EQ(manager->getMask()->mVisible, 0);
    EXPECT_FALSE(manager->isFading());

    manager->startFadeOutType(3, cSceneManager::kWait);
    frame(4);
    EXPECT_EQ(manager->getFadeKind(), cSceneManager::kWait);
    EXPECT_EQ(manager->getMask()->mVisible, 0) << "a timed wait leaves the mask alone";
    manager->startFadeInAuto(3);
    frame(3);
    EXPECT_TRUE(manager->isFading());
    frame();
    EXPECT_FALSE(manager->isFading()) << "D + 1 steps";
    EXPECT_EQ(manager->getMask()->mVisible, 0);
    EXPECT_FALSE(manager->isFadedOut());
}

TEST_F(SceneManager, WithoutAMaskFadesEndAtOnceButATimedWaitRuns) {
    manager->startFadeOut(10);
    frame();
    EXPECT_FALSE(manager->isFading());
    EXPECT_FALSE(manager->isFadedOut());
    manager->startFadeOutType(2, cSceneManager::kWait);
    frame(2);
    EXPECT_TRUE(manager->isFading());
    frame();
    EXPECT_FALSE(manager->isFading());
    EXPECT_TRUE(manager->isFadedOut());
}

TEST_F(SceneManager, APushedSceneOverAHeldOneHandsBackWhereItWas) {
    EXPECT_TRUE(manager->pushScene(&cSceneTestStage::sMyDTI, nullptr, true));
    frame(3);
    auto* stage = sceneAt<cSceneTestStage>(0);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->mSteps, 3);
    EXPECT_EQ(stage->mPrevSceneDTI, nullptr);

    manager->pushScene(&cSceneTestResult::sMyDTI, std::make_shared<cSceneResultParams>(2, 3), false);
    frame(4);
    EXPECT_EQ(stage->mSteps, 3) << "a held scene does not run";
    EXPECT_EQ(stage->mVisible, 0);
    auto* result = sceneAt<cSceneTestResult>(1);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->mPrevSceneDTI, &cSceneTestStage::sMyDTI);
    EXPECT_EQ(result->mSteps, 4);
    EXPECT_EQ(application->getCurrentScene(), result);

    manager->popScene();
    frame();
    EXPECT_EQ(manager->getEntries().size(), 1u);
    EXPECT_EQ(stage->mSteps, 4);
    EXPECT_EQ(stage->mVisible, 1);
    EXPECT_EQ(manager->getChildList().size(), 1u) << "the result scene has ended";
    EXPECT_EQ(application->getCurrentScene(), stage);
}

TEST_F(SceneManager, EndedEntriesStayAndComeBackFromTheirRecords) {
    const auto menuRecord = std::make_shared<cSceneBaseMenuParams>(3);
    manager->pushScene(&cSceneTestMenu::sMyDTI, menuRecord, true);
    manager->pushScene(&cSceneTestStage::sMyDTI, std::make_shared<cSceneActionStageParams>(), true);
    frame();
    ASSERT_EQ(manager->getEntries().size(), 2u);
    EXPECT_EQ(manager->getEntries()[0].mScene.get(), nullptr);

    manager->popScene();
    frame();
    auto* again = sceneAt<cSceneTestMenu>(0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->mParams, menuRecord) << "built again from the same record";
    EXPECT_EQ(again->mPrevSceneDTI, &cSceneTestStage::sMyDTI);

    manager->pushScene(&cSceneTestStage::sMyDTI, nullptr, true);
    manager->changeScene(&cSceneTestMenu::sMyDTI, std::make_shared<cSceneBaseMenuParams>(3));
    frame();
    const auto& entries = manager->getEntries();
    ASSERT_EQ(entries.size(), 2u) << "each cycle adds an entry";
    EXPECT_EQ(entries[0].mClass, &cSceneTestMenu::sMyDTI);
    EXPECT_EQ(entries[0].mScene.get(), nullptr);
    EXPECT_EQ(entries[1].mClass, &cSceneTestMenu::sMyDTI);
    EXPECT_NE(entries[1].mScene.get(), nullptr);
}

TEST_F(SceneManager, AMissingClassDropsHeldScenesAndGoesToTheTitle) {
    manager->pushScene(&cSceneTestStage::sMyDTI, nullptr, true);
    manager->pushScene(&cSceneTestResult::sMyDTI, nullptr, false);
    frame();
    QorTSharedPointer<cScene> stage(manager->getEntries()[0].mScene.get());
    manager->changeScene("cSceneDebugTop", std::make_shared<cSceneTitleParams>());
    frame();
    const auto& entries = manager->getEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].mClass, &cSceneTitle::sMyDTI);
    auto* record = dynamic_cast<cSceneTitleParams*>(entries[0].mParams.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->mDebugTop, 0);
    EXPECT_EQ(stage->mEnd, 1) << "the held stage goes";
    EXPECT_EQ(manager->getChildList().size(), 1u);
}

TEST(SceneParams, DefaultsWithoutARecordAndWhatTheRetryCarries) {
    EXPECT_EQ(cSceneBaseMenuParams::from(nullptr).mDebugTop, 1);
    EXPECT_EQ(cSceneBaseMenuParams::from(nullptr).mSubMode, 3);
    const cSceneResultParams result = cSceneResultParams::from(nullptr);
    EXPECT_EQ(result.mDebugTop, 1);
    EXPECT_EQ(result.mStage, 0);
    EXPECT_EQ(result.mSubMode, 3);
    EXPECT_EQ(cSceneTitleParams::from(nullptr).mDebugTop, 1);
    EXPECT_EQ(cSceneLogoParams::from(nullptr).mDebugTop, 1);
    const cSceneBaseMenuParams given(1);
    EXPECT_EQ(cSceneBaseMenuParams::from(&given).mDebugTop, 0);
    EXPECT_EQ(cSceneBaseMenuParams::from(&given).mSubMode, 1);
    EXPECT_EQ(cSceneTitleParams::from(&given).mDebugTop, 1) << "another kind of record counts as none";

    cSceneActionStageParams stage;
    stage.mAreaIndex = 0x1234;
    stage.mPlayerKind = 0;
    stage.mStartKind = 3;
    stage.mParamFlag = 7;
    const auto retried = stage.copyForRetry();
    EXPECT_EQ(retried->mAreaIndex, 0x1234);
    EXPECT_EQ(retried->mStartKind, 3);
    EXPECT_EQ(retried->mParamFlag, 0);
    EXPECT_EQ(stage.getArea(), 0x34);
}

} // namespace
