#include "game/event/system/cEventSystemTask.h"

#include "engine/core/QorSharedBuffer.h"
#include "engine/platform/Audio.h"
#include "engine/runtime/QorTween.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/frame/cVirtualKeyCtrl.h"
#include "game/gimmick/cGmkWork12.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "tests/game/hud/CokTestTools.h"
#include "game/sound/cSoundManager.h"
#include "game/sound/cSoundSEController.h"
#include "tests/game/event/EventSystemFixture.h"
#include "tools/SoundBankWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An action stage that records what the event asks of it.
class EventTestStage : public cSceneActionStageBase {
public:
    using cSceneActionStageBase::cSceneActionStageBase;
    // Holds everything, the event system too.
    void holdForEvent(bool held) override {
        calls.push_back(held ? "hold" : "release");
        setEventSystemPaused(true);
    }
    void showCokHud() override { calls.push_back("showCokHud"); }
    void hideCokHud() override { calls.push_back("hideCokHud"); }
    std::vector<std::string> calls;
};

using StageCallLog = std::vector<std::string>;

EvCMD stageCommand(int32_t code, int32_t word0 = 0, int32_t word1 = 0, float word3 = 0.0f) {
    return EvCMD(code, word0, word1, 0, word3);
}

struct EventControlCommands : EventSystemFixture {
    void SetUp() override {
        EventSystemFixture::SetUp();
        system = boot();
    }
    void TearDown() override {
        if (stage) {
            application->setCurrentScene(scene.get());
            stage->mCokCtrl = nullptr;
            stage.reset();
        }
        EventSystemFixture::TearDown();
    }
    // Lists from now on run on an action stage with a cockpit.
    void useStage() {
        stage = new EventTestStage(application.get(), manager.get());
        cockpit = new cHudzQCokCtrl;
        stage->mCokCtrl = cockpit.get();
        application->setCurrentScene(stage.get());
    }
    void run(const std::vector<EvCMD>& steps) { EXPECT_EQ(framesToRun(steps), 0); }

    cEventSystemTask* system = nullptr;
    QorTSharedPointer<EventTestStage> stage;
    QorTSharedPointer<cHudzQCokCtrl> cockpit;
};

TEST_F(EventControlCommands, SetFlagSetsOnlyOnOneAndSetSkipEnableAllowsOnlyOnOne) {
    const struct {
        int32_t flag, value;
        uint32_t before, after;
    } flags[] = {
        {4, 1, 0, 0x10},        {4, 2, 0x10, 0}, // only 1 sets
        {31, 1, 0, 0x80000000u}, {0, 0, 0xFF, 0xFE},
        {32, 1, 0, 0},          {-1, 0, 0xFF, 0xFF}, // the task keeps 32 flags
    };
    for (const auto& c : flags) {
        SCOPED_TRACE(c.flag);
        system->eventFlags = c.before;
        run({stageCommand(EventCommand::SET_FLAG, c.flag, c.value)});
        EXPECT_EQ(system->eventFlags, c.after);
    }
    system->eventFlags = 0;
    runSkipped({stageCommand(EventCommand::SET_FLAG, 2, 1)});
    EXPECT_EQ(system->eventFlags, 4u) << "also in a skip";

    const struct {
        int32_t word;
        uint8_t enabled;
    } skips[] = {{1, 1}, {2, 0}, {0, 0}, {-1, 0}};
    for (const auto& c : skips) {
        SCOPED_TRACE(c.word);
        submit({stageCommand(EventCommand::SET_SKIP_ENABLE, c.word), waitFrame(1000)});
        frame();
        EXPECT_EQ(system->runningRequest.skipEnabled, c.enabled);
        endEventSystem();
        system = boot();
    }
}

TEST_F(EventControlCommands, SkipBreakOutsideASkippedMainListChangesNothing) {
    manager->createMask(); // the screen is dark
    run({stageCommand(EventCommand::SKIP_BREAK)});
    EXPECT_FALSE(manager->isFading());

    // A nested list beside a skipped main list.
    submit({waitFrame(1000), waitFrame(1000)});
    frame();
    system->stateFlags |= cEventSystemTask::kSkipping;
    Request nested;
    nested.priority = -1;
    submit({stageCommand(EventCommand::SKIP_BREAK)}, nested);
    frame();
    EXPECT_TRUE(has(cEventSystemTask::kSkipping));
    EXPECT_FALSE(manager->isFading());
}

TEST_F(EventControlCommands, SkipBreakEndsTheSkipAndFadesInWhatTheSkipDarkened) {
    const std::vector<EvCMD> list = {waitFrame(1000), stageCommand(EventCommand::SKIP_BREAK), waitFrame(10)};
    struct Case {
        const char* name;
        bool darkBeforeTheList; // the event's own darkness: fadedOut
        bool darkenedBySkip;
        bool fades; // over 15 frames: the list goes on in the 15th
    };
    for (const Case& c : {Case{"the skip darkened the screen", false, true, true},
                          Case{"the event darkened it", true, true, false},
                          Case{"the screen is not dark", false, false, false}}) {
        SCOPED_TRACE(c.name);
        endEventSystem();
        system = boot();
        manager = new cSceneManager(application.get());
        scene->mSceneManager = manager.get();
        if (c.darkBeforeTheList) manager->createMask();
        submit(list);
        frame();
        EXPECT_EQ(system->fadedOut, c.darkBeforeTheList ? 1 : 0);
        if (c.darkenedBySkip) manager->createMask();
        system->startSkipEvent();
        frame(); // the skip starts after the list's step
        EXPECT_TRUE(has(cEventSystemTask::kSkipping | cEventSystemTask::kSkipRequested));
        frame(); // the wait ends, SKIP_BREAK runs
        EXPECT_FALSE(has(cEventSystemTask::kSkipping));
        EXPECT_EQ(manager->isFading(), c.fades);
        EXPECT_FALSE(system->stateFlags & cEventSystemTask::kSkipRequested) << "the skip sequence ended";
        if (c.fades) {
            EXPECT_EQ(system->runningIndex, 1u);
            frame(13);
            EXPECT_EQ(system->runningIndex, 1u);
            frame();
        }
        EXPECT_EQ(system->runningIndex, 2u) << "then the list goes on";
        frame(9);
        EXPECT_TRUE(isEventRunning()) << "and waits again";
        frame();
        EXPECT_FALSE(isEventRunning());
    }
}

TEST_F(EventControlCommands, SkipBreakClosesAtOnceTheOpenGatesNearTheCurrentCamera) {
    camera->mPos = {1000.0f, 500.0f, 0.0f};
    const struct {
        float dx, dy;
        int32_t before, after;
    } cases[] = {
        {303.0f, 0.0f, cGmkWork12::kOpen, cGmkWork12::kClosed},
        {-303.0f, 198.0f, cGmkWork12::kOpen, cGmkWork12::kClosed},
        {0.0f, -198.5f, cGmkWork12::kOpen, cGmkWork12::kClosed},
        {304.0f, 0.0f, cGmkWork12::kOpen, cGmkWork12::kOpen},
        {-304.0f, 0.0f, cGmkWork12::kOpen, cGmkWork12::kOpen},
        {0.0f, 199.0f, cGmkWork12::kOpen, cGmkWork12::kOpen},
        {0.0f, 0.0f, cGmkWork12::kOpening, cGmkWork12::kOpening}, // only open gates
        {0.0f, 0.0f, cGmkWork12::kClosing, cGmkWork12::kClosing},
    };
    std::vector<QorTSharedPointer<cGmkWork12>> gates;
    for (const auto& c : cases) {
        gates.emplace_back(new cGmkWork12(0, 1, 0, 0, 0));
        gates.back()->getTween().setChannel(QorTween::kPositionX, 1000.0f + c.dx);
        gates.back()->getTween().setChannel(QorTween::kPositionY, 500.0f + c.dy);
        gates.back()->mState = c.before;
    }
    run({stageCommand(EventCommand::SKIP_BREAK)});
    for (size_t i = 0; i < gates.size(); ++i) EXPECT_EQ(gates[i]->mState, cases[i].before) << "not in a skip";

    runSkipped({stageCommand(EventCommand::SKIP_BREAK)});
    for (size_t i = 0; i < gates.size(); ++i)
        EXPECT_EQ(gates[i]->mState, cases[i].after) << cases[i].dx << " " << cases[i].dy;
}

TEST_F(EventControlCommands, ScenePauseFreezesTheActionStageAndItsSoundEffectsButNotTheEvent) {
    QorSSoundEng* sound = QorSSoundEng::create();
    ASSERT_NE(sound->getAudioOutput(), nullptr);
    sound->getAudioOutput()->closeDevice();
    std::vector<tools::SoundBankEntry> tones(2);
    for (uint32_t id = 1; id <= 2; ++id) {
        tones[id - 1].wave.soundId = id;
        tones[id - 1].wave.body.assign(48000, 4000);
    }
    const std::string bank = tools::writeSoundBank(tones);
    QorSharedBuffer::SPtr bankBuffer(QorSharedBuffer::createCopy(bank.data(), uint32_t(bank.size())));
    ASSERT_TRUE(sound->registerBank(bankBuffer.get()));
    QorTSharedPointer<cSoundManager> sounds(new cSoundManager(application.get()));
    application->setSoundManager(sounds.get());

    useStage();
    run({stageCommand(EventCommand::SCENE_PAUSE, 1)});
    EXPECT_EQ(stage->calls, StageCallLog{}) << "nothing without the sound-effect controller";

    sounds->setSEController(&cSoundSEController::sMyDTI);
    cSoundSEController* effects = application->getSEController();
    ASSERT_NE(effects, nullptr);
    const auto own = effects->play({1});
    const auto other = effects->play({2});
    effects->pauseAllExcept({1}, 0.0f, 0.0f); // the second one for another reason
    const auto paused = [](const cSoundSEController::Handle& h) {
        return (h->getFlags() & QorSSoundEng::QorPlayer::kPausing) != 0;
    };
    run({stageCommand(EventCommand::SCENE_PAUSE, 3)});
    EXPECT_EQ(stage->calls, StageCallLog{"hold"});
    for (const auto& entry : effects->getEntries()) EXPECT_TRUE(entry.pauseReasons & 8u);
    EXPECT_TRUE(paused(own));
    EXPECT_EQ(system->mSkip, 0) << "the event runs on";

    runSkipped({stageCommand(EventCommand::SCENE_PAUSE, 0)});
    EXPECT_EQ(stage->calls, (StageCallLog{"hold", "release"})) << "also in a skip";
    for (const auto& entry : effects->getEntries()) EXPECT_FALSE(entry.pauseReasons & 8u);
    EXPECT_FALSE(paused(own));
    EXPECT_TRUE(paused(other)) << "still paused for its other reason";
    EXPECT_EQ(system->mSkip, 0);

    // Another scene: nothing.
    application->setCurrentScene(scene.get());
    run({stageCommand(EventCommand::SCENE_PAUSE, 1)});
    EXPECT_EQ(stage->calls.size(), 2u);
    EXPECT_FALSE(effects->getEntries().front().pauseReasons & 8u);

    application->setSoundManager(nullptr);
    sounds.reset();
    QorSSoundEng::destroy();
}

TEST_F(EventControlCommands, SetCokStateShowsOrHidesThePanelsAtTheSlowSlideOrThroughTheStage) {
    run({stageCommand(EventCommand::SET_COK_STATE, 0, 0)}); // a plain scene: nothing
    useStage();
    const struct {
        int32_t shown, throughStage;
        StageCallLog calls;
        uint8_t visible, slideKind, hidden;
    } cases[] = {
        {1, 0, {}, 1, 0, 0},
        {0, 0, {}, 0, 0, 1},
        {5, 0, {}, 1, 0, 0},
        {1, 1, {"showCokHud"}, 9, 9, 9},
        {0, -1, {"hideCokHud"}, 9, 9, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << " " << c.throughStage);
        setCokPanelPairs(*cockpit, 9, 9);
        cockpit->mCokStateOff = 9;
        stage->calls.clear();
        run({stageCommand(EventCommand::SET_COK_STATE, c.shown, c.throughStage)});
        EXPECT_EQ(stage->calls, c.calls);
        EXPECT_EQ(cokPanelPairs(*cockpit), cokPanelPairs(c.visible, c.slideKind));
        EXPECT_EQ(cockpit->mCokStateOff, c.hidden);
    }
    stage->calls.clear();
    stage->mCokCtrl = nullptr;
    run({stageCommand(EventCommand::SET_COK_STATE, 1, 1)});
    EXPECT_TRUE(stage->calls.empty()) << "no cockpit: nothing";
}

TEST_F(EventControlCommands, SetJoyStateHoldsAVirtualButtonAndClearJoyStateReleasesAll) {
    cVirtualKeyCtrl& keys = *scene->mVirtualKeys;
    run({stageCommand(EventCommand::SET_JOY_STATE, 27, 0, 30.0f), stageCommand(EventCommand::SET_JOY_STATE, 5)});
    ASSERT_EQ(keys.mEntries.size(), 2u);
    EXPECT_EQ(keys.mEntries[27].timeLeft, 30.0f);
    EXPECT_EQ(keys.mEntries[27].trigger, 1);
    EXPECT_EQ(keys.mEntries.count(5), 1u) << "a time of 0 still inserts the entry";
    keys.step();
    EXPECT_EQ(keys.mEntries.count(5), 0u) << "which goes at the next step";
    for (int i = 0; i < 28; ++i) keys.step();
    EXPECT_TRUE(keys.isOn(27)) << "held for 30 frames";
    keys.step();
    EXPECT_FALSE(keys.isOn(27));

    runSkipped({stageCommand(EventCommand::SET_JOY_STATE, 3, 0, 30.0f)});
    EXPECT_TRUE(keys.mEntries.empty()) << "a skip presses nothing";

    run({stageCommand(EventCommand::SET_JOY_STATE, 3, 0, 30.0f), stageCommand(EventCommand::SET_JOY_STATE, 4, 0, 9.0f)});
    runSkipped({stageCommand(EventCommand::CLEAR_JOY_STATE)});
    EXPECT_TRUE(keys.mEntries.empty()) << "cleared, also in a skip";
}

} // namespace
