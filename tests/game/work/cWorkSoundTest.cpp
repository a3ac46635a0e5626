#include "engine/core/QorNameHash.h"
#include "engine/platform/Audio.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/sound/QorSoundPlayerImpl.h"
#include "game/frame/sGameManager.h"
#include "game/data/SaveManager.h"
#include "game/debug/cParamTable.h"
#include "game/sound/cSoundManager.h"
#include "game/sound/SoundSettings.h"
#include "game/sound/cSoundSEController.h"
#include "game/work/cTaskSoundPitchCtrl.h"
#include "game/work/cWork.h"
#include "tests/game/work/WorkFixture.h"
#include "tools/SoundBankWriter.h"

#include <string>

namespace {

using Handle = cWork::PlayerHandle;

// Sound id 1 in category 0: a long tone that plays through the test.
constexpr uint64_t kTone = 1;

struct WorkSound : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        sound = QorSSoundEng::create();
        ASSERT_NE(sound->getAudioOutput(), nullptr);
        sound->getAudioOutput()->closeDevice();
        tools::SoundBankEntry entry;
        entry.wave.soundId = 1;
        entry.wave.channels = 1;
        entry.wave.body.assign(48000, 4000);
        const std::string bytes = tools::writeSoundBank({entry});
        bank = QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
        ASSERT_TRUE(sound->registerBank(bank.get()));

        manager = new cSoundManager(application.get());
        manager->setSEController(&cSoundSEController::sMyDTI);
        controller = QorDTI::castTo<cSoundSEController>(manager->getSEController());
        application->setSoundManager(manager.get());
        save = Save::cManager::create();
        gameManager = sGameManager::create();
        work = new cWork();
    }
    void TearDown() override {
        work.reset();
        controller.reset();
        manager.reset();
        application->setSoundManager(nullptr);
        sGameManager::destroy();
        Save::cManager::destroy();
        bank.reset();
        QorSSoundEng::destroy();
        WorkFixture::TearDown();
    }
    void placeWork(float x, float y) {
        work->getTween().setChannel(QorTween::kPositionX, x);
        work->getTween().setChannel(QorTween::kPositionY, y);
    }
    static float volumeOf(const Handle& handle) { return handle->getImpl()->getVolume(); }

    QorSSoundEng* sound = nullptr;
    QorSharedBuffer::SPtr bank;
    QorTSharedPointer<cSoundManager> manager;
    QorTSharedPointer<cSoundSEController> controller;
    Save::cManager* save = nullptr;
    sGameManager* gameManager = nullptr;
    cWork::SPtr work;
};

TEST_F(WorkSound, PointSourceIsLoudUpTo230UnitsAndSilentFrom410) {
    camera->mPos = {1000.0f, 500.0f, 0.0f};
    struct Case {
        float dx, dy, volume;
    };
    for (const Case& c : {Case{0.0f, 0.0f, 1.0f}, Case{230.0f, 0.0f, 1.0f}, Case{0.0f, -320.0f, 0.5f},
                          Case{-410.0f, 0.0f, 0.0f}, Case{300.0f, 400.0f, 0.0f}}) {
        SCOPED_TRACE(c.dx);
        SCOPED_TRACE(c.dy);
        placeWork(1000.0f + c.dx, 500.0f + c.dy);
        Handle handle;
        // Kind 2: the volume without option factors.
        work->playSound(handle, kTone, 1.0f, 1.0f, 0.0f, 128, 0.0f, true, false, 2, false);
        ASSERT_FALSE(handle.isNull());
        EXPECT_FLOAT_EQ(volumeOf(handle), c.volume);
    }
}

TEST_F(WorkSound, PanReachesItsLimits320UnitsAside) {
    struct Case {
        float dx;
        int32_t left, right;
    };
    for (const Case& c :
         {Case{320.0f, 0, 256}, Case{-400.0f, 256, 0}, Case{160.0f, 128, 256}, Case{0.0f, 256, 256}}) {
        SCOPED_TRACE(c.dx);
        placeWork(c.dx, 0.0f);
        Handle handle;
        work->playSePos(handle, kTone, 0.0f, 128, false);
        ASSERT_FALSE(handle.isNull());
        EXPECT_EQ(handle->getLeftGain(), c.left);
        EXPECT_EQ(handle->getRightGain(), c.right);
    }
}

TEST_F(WorkSound, AttenuationComesFromTheParameterRegistry) {
    registerParamTable("サウンド距離減衰",
                       {cParamDef("サウンド距離減衰開始距離", 100.0f),
                        cParamDef("サウンド距離減衰開始～終了までの距離", 50.0f),
                        cParamDef("0以外にすると全部距離減衰がかかる", int32_t(0))},
                       "SoundAttenuationParam");
    cWork::SPtr registered(new cWork());
    EXPECT_EQ(registered->mAttenuationStart, 100.0f);
    EXPECT_EQ(registered->mAttenuationRange, 50.0f);
    // A table without the parameters leaves the defaults.
    getParamTable(calcNameHash("サウンド距離減衰"))->mParams.clear();
    cWork::SPtr bare(new cWork());
    EXPECT_EQ(bare->mAttenuationStart, 230.0f);
    EXPECT_EQ(bare->mAttenuationRange, 180.0f);
}

TEST_F(WorkSound, RangeZeroCountsAsOneAndTheBoxBringsTheSourceNear) {
    work->setSoundAttenuation(230.0f, 0.0f);
    EXPECT_FLOAT_EQ(work->attenuationFactor({230.5f, 0.0f, 0.0f}, {}), 0.5f);
    EXPECT_EQ(work->attenuationFactor({231.0f, 0.0f, 0.0f}, {}), 0.0f);

    // Inside the box the source is at the listener; outside, at the nearest edge.
    work->mSoundBox[0] = -100.0f;
    work->mSoundBox[2] = 100.0f;
    const math::Vector3 inside = work->nearestSoundPoint({50.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f});
    EXPECT_EQ(inside.x, 20.0f);
    const math::Vector3 edge = work->nearestSoundPoint({500.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(edge.x, 400.0f);
}

TEST_F(WorkSound, OptionsScaleEffectsAndVoicesOnceAndOtherKindsNot) {
    SoundSettings& settings = getSoundSettings();
    settings.mMasterLevel = 10;
    settings.mSeLevel = 1;
    settings.mVoiceLevel = 10;
    const float master = 0.3f + 0.59999996f;
    EXPECT_FLOAT_EQ(cWork::optionFactor(cWork::kSoundEffect), 0.4f * master);
    EXPECT_FLOAT_EQ(cWork::optionFactor(cWork::kSoundVoice), 1.0f * master);
    EXPECT_EQ(cWork::optionFactor(2), 1.0f);

    // A following sound gets the factor once, as the plain one does.
    Handle plain, following;
    work->playSe(plain, kTone, 0.0f, 128, false);
    work->playSePos(following, kTone, 0.0f, 128, false);
    EXPECT_FLOAT_EQ(volumeOf(plain), 0.4f * master);
    EXPECT_FLOAT_EQ(volumeOf(following), 0.4f * master);
    work->update();
    EXPECT_FLOAT_EQ(volumeOf(following), 0.4f * master);
}

TEST_F(WorkSound, NoCueOrNoApplicationPlaysNothing) {
    Handle handle;
    work->playSe(handle, cWork::kNoSound, 0.0f, 128, false);
    EXPECT_TRUE(handle.isNull());
    EXPECT_TRUE(controller->getEntries().empty());
    QorGameApplication::setCurrent(nullptr);
    work->playSe(handle, kTone, 0.0f, 128, false);
    EXPECT_TRUE(handle.isNull());
    EXPECT_TRUE(controller->getEntries().empty());
}

TEST_F(WorkSound, VoiceNumbersPlayTheColumnOfTheVoiceLanguage) {
    getSoundSettings().mVoiceLanguage = 1;
    Handle handle;
    work->playVoiceById(handle, 2, 0.0f, 128, false);
    ASSERT_EQ(controller->getEntries().size(), 1u);
    EXPECT_EQ(controller->getEntries().back().code, 0x8000e54ac015ull);
}

TEST_F(WorkSound, ADelayedVoiceStartsLaterAndAlwaysFollowsSlowMotion) {
    QorSSceneContext::create();
    QorSSceneContext::QorContext context;
    QorSSceneContext::getInstance()->setContext(&context);
    gameManager->mTimeDelayingCtrl.mRate = 0.5f;
    gameManager->mTimeDelayingCtrl.mBlend = 1.0f;
    work->mRootIndex = 2;

    Handle handle;
    work->playVoice(handle, kTone, 2.0f, 300, false);
    EXPECT_TRUE(handle.isNull());
    const auto pitchTasks = [&] { return context.getTaskRoot(2)->getChildList().size(); };
    work->update();
    work->update();
    EXPECT_TRUE(controller->getEntries().empty());
    work->update();
    ASSERT_EQ(controller->getEntries().size(), 1u);
    ASSERT_EQ(pitchTasks(), 1u);
    auto* task = static_cast<cTaskSoundPitchCtrl*>(context.getTaskRoot(2)->getChildList().front().get());
    EXPECT_EQ(task->mFrequencyRatio, 0.5f);
    EXPECT_FLOAT_EQ(task->mSound->getImpl()->getVoice()->getFrequencyRatio(), 0.5f);

    // A work on a root that is not slowed keeps its pitch.
    work->mRootIndex = 3;
    work->playVoice(handle, kTone, 0.0f, 128, true);
    EXPECT_EQ(pitchTasks(), 1u);
    EXPECT_TRUE(context.getTaskRoot(3)->getChildList().empty());
    QorSSceneContext::getInstance()->setContext(nullptr);
    QorSSceneContext::destroy();
}

TEST_F(WorkSound, PitchTaskFollowsTheBlendedRateAndEndsTheUpdateAfterItsSoundStops) {
    Handle tone;
    sound->play(tone, 0, 0, 1);
    ASSERT_FALSE(tone.isNull());
    cTimeDelayingCtrl& control = gameManager->mTimeDelayingCtrl;
    control.mRate = 0.5f;
    control.mBlend = 0.5f;
    QorTSharedPointer<cTaskSoundPitchCtrl> task(new cTaskSoundPitchCtrl(tone, 0.3f));
    EXPECT_FLOAT_EQ(tone->getImpl()->getVoice()->getFrequencyRatio(), 0.3f);
    EXPECT_FALSE(task->update());
    EXPECT_EQ(task->mFrequencyRatio, 0.75f);
    EXPECT_FLOAT_EQ(tone->getImpl()->getVoice()->getFrequencyRatio(), 0.75f);

    // Slow motion over: back to 1.0 on the next update.
    control.mRate = 1.0f;
    control.mBlend = 1.0f;
    EXPECT_FALSE(task->update());
    EXPECT_EQ(task->mFrequencyRatio, 1.0f);

    tone->stop(0.0f, 0.0f);
    EXPECT_TRUE(task->update());
    EXPECT_EQ(task->mEnd, 1);

    // Without a sound it ends at once.
    QorTSharedPointer<cTaskSoundPitchCtrl> silent(new cTaskSoundPitchCtrl({}, 1.0f));
    EXPECT_TRUE(silent->update());
}

} // namespace
