#include "engine/core/QorLittleEndian.h"
#include "engine/graphics/QorImplRecord.h"
#include "engine/graphics/QorScroll.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSScrollEng.h"
#include "game/frame/cScene.h"
#include "game/frame/cStopControl.h"
#include "game/frame/cTimeDelayingCtrl.h"
#include "game/data/SaveManager.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "tests/game/app/AppFixture.h"
#include "tests/game/work/WorkFixture.h"
#include "tests/support/WrittenChipMap.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Waits as long as it is told in its first frame, then notes the frame.
class WaitingScene : public cScene {
public:
    using cScene::cScene;
    bool sceneMain(QorContext& coContext, Stack& coStack) override;

    float mDuration = 0.0f;
    int mFrame = 0;
    int mReturnedAt = -1;
    bool mLoaded = false;
    bool mLoadSettings = false;
};

CO_FUNC(WaitingScene, sceneMain) {
    CO_BEGIN(sceneMain);
    if (mLoadSettings) {
        CO_CALL(coLoadSaveData);
        mLoaded = true;
        CO_RETURN();
    }
    CO_CALL(waitProc, {mDuration});
    mReturnedAt = mFrame;
    CO_END;
}

struct SceneServices : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorSSceneContext::create();
        built = new WaitingScene(application.get());
    }
    void TearDown() override {
        built.reset();
        QorSSceneContext::destroy();
        WorkFixture::TearDown();
    }
    QorTSharedPointer<WaitingScene> built;
};

TEST_F(SceneServices, WaitsCountSceneTimeAtEitherFrameRate) {
    struct Case {
        float speed, duration;
        int frames;
    };
    for (const Case& c : {Case{1.0f, 60, 60}, Case{0.5f, 60, 120}, Case{1.0f, 0, 0}}) {
        SCOPED_TRACE(c.frames);
        QorSApplication::getInstance()->speed = c.speed;
        QorTSharedPointer<WaitingScene> scene(new WaitingScene(application.get()));
        scene->mDuration = c.duration;
        for (scene->mFrame = 0; scene->mFrame <= c.frames + 1; ++scene->mFrame) scene->updateTree();
        EXPECT_EQ(scene->mReturnedAt, c.frames) << "returns that many frames after the call";
    }
    QorSApplication::getInstance()->speed = 1.0f;
}

TEST_F(SceneServices, PlayTimeRunsOutsideTheSceneAndEndsWithIt) {
    QorSApplication* engine = QorSApplication::getInstance();
    const size_t before = engine->rootTask->getChildList().size();
    built->startPlayTime();
    QorTSharedPointer<QorTask> first = built->mPlayTime;
    built->startPlayTime();
    QorTSharedPointer<QorTask> second = built->mPlayTime;
    ASSERT_TRUE(first);
    ASSERT_NE(first, second);
    EXPECT_EQ(engine->rootTask->getChildList().size(), before + 2);
    built.reset();
    EXPECT_EQ(second->mEnd, 1);
    EXPECT_EQ(first->mEnd, 0) << "the first is only released";
    first->detach(true);
    second->detach(true);
}

TEST_F(SceneServices, EffectVolumeFollowsTheSavedLevels) {
    EXPECT_FLOAT_EQ(cScene::getSeVolume(10, 10), 0.9f);
    EXPECT_FLOAT_EQ(cScene::getSeVolume(1, 1), 0.12f);
    EXPECT_FLOAT_EQ(cScene::getSeVolume(10, 1), 0.3f);
}

TEST_F(SceneServices, MusicRequestsGoThroughThePrioritySlots) {
    cOZR2SoundBGMController* bgm = application->getBGMController();
    ASSERT_NE(bgm, nullptr);
    constexpr uint64_t kStageMusic = 0x100, kEventMusic = 0x200;
    bgm->setSlotBgmCode(0, kStageMusic);
    built->playBGM(kEventMusic, 0, 0, 60);
    bgm->update(); // the controller picks the highest slot with music
    EXPECT_EQ(bgm->getMode(), 1);
    EXPECT_EQ(bgm->getCurrentSlot(), 1);
    EXPECT_EQ(bgm->getSlotBgmCode(1), kEventMusic);
    built->playBGMSlot0(0, 0);
    EXPECT_EQ(bgm->getCurrentSlot(), 1) << "a lower slot is ignored";
    built->stopBGM(60);
    EXPECT_EQ(bgm->getCurrentSlot(), 0) << "slot 0 comes back";
    EXPECT_EQ(bgm->getSlotBgmCode(1), cSoundBGMControllerBase::kNoMusic);

    built->setBgmSlot3();
    EXPECT_EQ(bgm->getSlotBgmCode(3), 0x80009DF1DEC7ull);
    built->playBGMDirect(kEventMusic, 0, 0);
    EXPECT_EQ(bgm->getMode(), 0);
    built->stopAllBGM(30);
    for (uint32_t slot = 0; slot < cOZR2SoundBGMController::kSlotCount; ++slot)
        EXPECT_EQ(bgm->getSlotBgmCode(slot), cSoundBGMControllerBase::kNoMusic);

    // Without an application nothing happens.
    QorTSharedPointer<cScene> alone(new cScene());
    alone->playBGM(kEventMusic, 0, 0, 0);
    alone->stopAllBGM(0);
    cScene::SoundHandle handle;
    alone->playSe(handle, 1);
    EXPECT_TRUE(handle.isNull());
}

TEST_F(SceneServices, BlockedInputSilencesTheSceneButNotTheVirtualKeys) {
    application->held = {BtnA};
    application->triggered = {BtnA};
    EXPECT_TRUE(built->isKeyOn(BtnA));
    EXPECT_TRUE(built->isKeyTrigger(BtnA));
    built->mContext.mInputBlocked = 1;
    EXPECT_FALSE(built->isKeyOn(BtnA));
    EXPECT_FALSE(built->isKeyTrigger(BtnA));
    EXPECT_FALSE(built->isKeyRepeat(BtnA));

    built->pressVirtualKey(BtnB, 2.0f);
    EXPECT_TRUE(built->isVirtualKeyOn(BtnB));
    EXPECT_TRUE(built->isVirtualKeyTrigger(BtnB));
    built->pressVirtualKey(BtnX, 0.0f);
    EXPECT_TRUE(built->isVirtualKeyTrigger(BtnX)) << "triggered for the rest of the frame";
    EXPECT_FALSE(built->isVirtualKeyOn(BtnX));

    built->mVirtualKeys->step();
    EXPECT_EQ(built->mVirtualKeys->mEntries.count(BtnX), 0u) << "gone at the next step";
    EXPECT_FALSE(built->isVirtualKeyTrigger(BtnB));
    EXPECT_TRUE(built->isVirtualKeyOn(BtnB));
    built->mVirtualKeys->step();
    EXPECT_FALSE(built->isVirtualKeyOn(BtnB));
    built->pressVirtualKey(BtnY, 5.0f);
    built->clearVirtualKeys();
    EXPECT_FALSE(built->isVirtualKeyOn(BtnY));
}

TEST_F(SceneServices, PostUpdateResetsTheMapLayerColourOnlyWhenThereIsOne) {
    QorSScrollEng::create();
    built->makeCurrent();
    built->postUpdate(); // no map layer: nothing to do
    QorScroll::SPtr layer = openScrollMap(tools::writeScrollMap(chipGridFile(2, 2, 1, 1, {0, 0, 0, 0})));
    built->mContext.mScroll.mScroll = layer;
    layer->mParams.mModColor = {0.5f, 0.25f, 0.0f, 0.5f};
    built->postUpdate();
    EXPECT_EQ(layer->mParams.mModColor, (QorColor{1.0f, 1.0f, 1.0f, 1.0f}));
    built->mScrollControl->mColour[1] = 0.5f;
    built->updateTree(); // through the post-update task under root 31
    EXPECT_EQ(layer->mParams.mModColor, (QorColor{1.0f, 0.5f, 1.0f, 1.0f}));
    QorSScrollEng::destroy();
}

TEST_F(SceneServices, SharedObjectsAreMadeOncePerKeyAndScene) {
    struct OtherShare : cSceneShareParams {};
    cSceneShareParams* first = built->getShareParams(&cSceneShareParams::sMyDTI, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(built->getShareParams(&cSceneShareParams::sMyDTI, 0), first);
    EXPECT_EQ(built->getShareParams(&cScene::cScrollControlMember::sMyDTI, 0), first)
        << "the class counts only for an empty entry";
    EXPECT_NE(built->getShareParams(&cSceneShareParams::sMyDTI, 0xFFFFFFFFu), first);
    QorTSharedPointer<cScene> next(new cScene(application.get()));
    EXPECT_NE(next->getShareParams(&cSceneShareParams::sMyDTI, 0), first) << "a new scene, a fresh object";
}

TEST_F(SceneServices, HardGamesAreSlotsFromTen) {
    EXPECT_TRUE(built->isHardGame()) << "no save manager";
    Save::cManager* save = Save::cManager::create();
    for (const auto& [slot, hard] : {std::pair{0u, false}, {9u, false}, {10u, true}, {0xFFFFFFFFu, true}}) {
        save->setCurrentSlot(slot);
        EXPECT_EQ(built->isHardGame(), hard) << slot;
    }
    Save::cManager::destroy();
}

TEST_F(SceneServices, StopsHoldTheirRootsForOneApplication) {
    built->makeCurrent();
    cStopControl stop;
    EXPECT_FALSE(stop.isStopped());
    struct Case {
        uint8_t kind;
        uint32_t mask;
    };
    for (const Case& c : {Case{0, 0x140EC4}, Case{1, 0x140D34}, Case{2, 0x140FF4}}) {
        SCOPED_TRACE(int(c.kind));
        stop.setStop(c.kind);
        EXPECT_TRUE(stop.apply(built->mContext)) << "the scroll cells pause";
        for (int32_t root = 0; root < 32; ++root) {
            const bool applied = (root >= 2 && root <= 11) || (root >= 18 && root <= 20);
            const bool held = applied && ((c.mask >> root) & 1u);
            EXPECT_EQ(built->mContext.mTaskRoots[root]->mSkip, held ? 1 : 0) << root;
        }
        EXPECT_EQ((built->mContext.mSceneFlags & 2u) != 0, ((c.mask >> 4) & 1u) != 0);
        EXPECT_FALSE(stop.isStopped()) << "one application only";
        EXPECT_FALSE(stop.apply(built->mContext));
        EXPECT_EQ(built->mContext.mTaskRoots[9]->mSkip, 0);
        EXPECT_EQ(built->mContext.mSceneFlags & 2u, 0u);
    }
    stop.setStop(1);
    EXPECT_TRUE(stop.isRootStopped(4));
    EXPECT_TRUE(stop.isRootStopped(36)) << "taken modulo 32";
    EXPECT_FALSE(stop.isRootStopped(6));
    stop.setStop(4);
    EXPECT_THROW(stop.isRootStopped(2), std::out_of_range);
}

TEST_F(SceneServices, SlowMotionHoldsThenBlendsBackInSixSteps) {
    built->makeCurrent();
    cTimeDelayingCtrl delay;
    const auto rootRate = [&](int32_t root) { return built->mContext.mTaskRoots[root]->mSpeed; };
    delay.start(360, 0.25f);
    EXPECT_TRUE(delay.isDelaying());
    for (int32_t root : {6, 9, 2, 7}) EXPECT_EQ(rootRate(root), 0.25f);
    EXPECT_EQ(rootRate(4), 1.0f);
    for (int i = 0; i < 360; ++i) delay.update(1.0f);
    EXPECT_EQ(rootRate(6), 0.25f);
    for (float expected : {0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}) {
        delay.update(1.0f);
        EXPECT_FALSE(delay.isDelaying()) << "not while blending back";
        EXPECT_NEAR(rootRate(7), expected, 1e-6f);
    }
    delay.start(360, 0.25f);
    delay.reset();
    EXPECT_EQ(delay.getRate(), 1.0f);
    built->mContext.mTaskRoots[2]->mSpeed = 0.5f;
    delay.update(1.0f);
    EXPECT_EQ(rootRate(2), 1.0f) << "blend 1 times rate 1";
    EXPECT_TRUE(cTimeDelayingCtrl::isDelayedLayer(9));
    EXPECT_FALSE(cTimeDelayingCtrl::isDelayedLayer(4));
}

// ---- applying the save data's settings -----------------------------------------

struct SaveSettings : AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        QorSSceneContext::create();
        application = std::make_shared<cApplication>();
        save = Save::cManager::create();
        cScene::sSetVibrationStrength = [](float strength) { sStrength = strength; };
        sStrength = -1.0f;
    }
    void TearDown() override {
        cScene::sSetVibrationStrength = nullptr;
        application.reset();
        QorSSceneContext::destroy();
        AppFixture::TearDown();
    }
    // Runs the load in a scene's main coroutine until it has applied.
    void load() {
        QorTSharedPointer<WaitingScene> scene(new WaitingScene(application.get()));
        scene->mLoadSettings = true;
        for (int frame = 0; frame < 1000 && !scene->mLoaded; ++frame) {
            scene->updateTree();
            save->update(1.0f);
        }
        ASSERT_TRUE(scene->mLoaded);
    }
    void setHighRefreshRate(bool on) {
        auto* recorder = dynamic_cast<QorSGraEng::QorImplRecord*>(mGraphics->getImpl());
        ASSERT_NE(recorder, nullptr);
        recorder->mHighRefreshRate = on;
    }
    uint8_t* system() { return save->getSystemData(); }

    // Before the fixture's graphics engine is made.
    QorSGraEng::QorImplRecord::QorScopedSelect recording;
    std::shared_ptr<cApplication> application;
    Save::cManager* save = nullptr;
    static inline float sStrength = -1.0f;
};

TEST_F(SaveSettings, VibrationAndFrameRateFollowTheSaveData) {
    struct Case {
        uint8_t vibration;
        bool fast;
        int32_t frameRate;
        float strength;
        int32_t fps;
        int32_t storedFrameRate;
    };
    for (const Case& c : {Case{1, true, 1, 0.5f, 120, 1}, Case{3, false, 1, -1.0f, 60, 0},
                          Case{0, false, 0, 0.0f, 60, 0}, Case{2, true, 0, 2.0f, 60, 0}}) {
        SCOPED_TRACE(int(c.vibration));
        sStrength = -1.0f;
        setHighRefreshRate(c.fast);
        system()[Save::kThreeWayOptionOffset] = c.vibration;
        storeUnaligned(system() + Save::kFrameRateModeOffset, c.frameRate);
        load();
        EXPECT_EQ(sStrength, c.strength);
        EXPECT_EQ(QorSApplication::getInstance()->framesPerSecond, c.fps);
        EXPECT_EQ(QorSApplication::getInstance()->speed, c.fps == 120 ? 0.5f : 1.0f);
        EXPECT_EQ(save->getFrameRateMode(), c.storedFrameRate);
    }
    EXPECT_TRUE(save->isSystemDirty()) << "the corrected setting is written back";
}

} // namespace
