#include "game/event/system/cEventSystemTask.h"

#include "engine/core/QorSharedBuffer.h"
#include "engine/platform/Audio.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundManager.h"
#include "game/work/cWork.h"
#include "tests/game/event/EventSystemFixture.h"
#include "tools/SoundBankWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A work an event waits on: busy, a status, and the skips it is told of.
class AwaitedWork : public cWork {
public:
    void skipEventAction() override { ++skips; }
    uint32_t getEventStatus() override { return status; }
    bool isEventActionBusy() override { return busy; }

    bool busy = false;
    uint32_t status = 0;
    int skips = 0;
};

EvCMD waitWork(int32_t number) {
    return EvCMD(EventCommand::WAIT_WORK, number);
}
EvCMD waitWorkLife(int32_t number) {
    return EvCMD(EventCommand::WAIT_WORK_LIFE, number);
}
EvCMD waitWorkStatus(int32_t number, uint32_t status) {
    EvCMD command(EventCommand::WAIT_WORK_STATUS, number);
    command.setWord(1, status);
    return command;
}
EvCMD waitBgm(int32_t slot) {
    return EvCMD(EventCommand::WAIT_BGM, slot);
}

Request buttonText() {
    Request request;
    request.textFlag = 0;
    return request;
}

struct EventWaitCommands : EventSystemFixture {
    void SetUp() override {
        EventSystemFixture::SetUp();
        system = boot();
    }
    // A live work of the table under the number.
    AwaitedWork& addWork(uint32_t number) {
        works.emplace_back(new AwaitedWork());
        system->workTable[number] = works.back().get();
        return *works.back();
    }
    // Frames the list takes, or -1 when it still runs after `limit`.
    int run(const std::vector<EvCMD>& steps, const Request& request = {}, int limit = 100) {
        return framesToRun(steps, request, limit);
    }

    cEventSystemTask* system = nullptr;
    std::vector<QorTSharedPointer<AwaitedWork>> works;
};

TEST_F(EventWaitCommands, WaitFadeHoldsWhileTheSceneManagerFadesAndEndsWithoutOne) {
    EXPECT_EQ(run({EvCMD(EventCommand::WAIT_FADE)}), 0);
    manager->createMask();
    manager->startFadeIn(10.0f);
    EXPECT_EQ(run({EvCMD(EventCommand::WAIT_FADE)}), 10);

    manager->startFadeOut(10.0f);
    submit({EvCMD(EventCommand::WAIT_FADE)});
    frame(3);
    scene->mSceneManager = nullptr;
    frame();
    EXPECT_FALSE(isEventRunning()) << "no manager, nothing to wait for";
    scene->mSceneManager = manager.get();
}

TEST_F(EventWaitCommands, WaitCameraMoveTakesAFrameThenWaitsWhileEitherAxisCatchesUp) {
    EXPECT_EQ(run({EvCMD(EventCommand::WAIT_CAMERA_MOVE)}), 1) << "a camera at rest";
    for (bool* flag : {&camera->mSmoothingX, &camera->mSmoothingY}) {
        *flag = true;
        submit({EvCMD(EventCommand::WAIT_CAMERA_MOVE)});
        frame(5);
        EXPECT_TRUE(isEventRunning());
        *flag = false;
        frame();
        EXPECT_FALSE(isEventRunning());
    }
    camera->mShake.start({8.0f, 8.0f, 0.0f}, 60.0f, 0);
    EXPECT_EQ(run({EvCMD(EventCommand::WAIT_CAMERA_SHAKE)}), 0) << "a shake holds nothing";
}

TEST_F(EventWaitCommands, WaitWorkHoldsWhileTheWorkIsBusyAndEndsWhenItIsGoneOrIdle) {
    EXPECT_EQ(run({waitWork(5)}), 0) << "never booted";
    AwaitedWork& work = addWork(5);
    EXPECT_EQ(run({waitWork(5)}), 0) << "not busy";
    work.busy = true;
    submit({waitWork(5)});
    frame(4);
    EXPECT_TRUE(isEventRunning());
    work.busy = false;
    frame();
    EXPECT_FALSE(isEventRunning());

    work.busy = true;
    submit({waitWork(5)});
    frame(2);
    works.clear();
    frame();
    EXPECT_FALSE(isEventRunning()) << "the work has gone";
}

TEST_F(EventWaitCommands, WaitTextTimesOut30FramesOrWaitsForDecideWhileInputIsFree) {
    EXPECT_EQ(run({EvCMD(EventCommand::WAIT_TEXT)}), 30) << "timed";
    QorSApplication::getInstance()->speed = 0.5f;
    EXPECT_EQ(run({EvCMD(EventCommand::WAIT_TEXT)}), 60);
    QorSApplication::getInstance()->speed = 1.0f;

    application->triggered = {Decide};
    EXPECT_EQ(run({EvCMD(EventCommand::WAIT_TEXT)}, buttonText()), 0) << "pressed in its first step";
    application->triggered.clear();
    EXPECT_EQ(run({EvCMD(EventCommand::WAIT_TEXT)}, buttonText()), -1) << "no time-out in button mode";

    scene->mContext.mInputBlocked = 1;
    application->triggered = {Decide};
    frame(3);
    EXPECT_TRUE(isEventRunning()) << "blocked input hides the button";
    scene->mContext.mInputBlocked = 0;
    frame();
    EXPECT_FALSE(isEventRunning());
}

TEST_F(EventWaitCommands, WaitWorkLifeWaitsForItsWorkOrForEveryWorkOfTheTable) {
    EXPECT_EQ(run({waitWorkLife(0)}), 0) << "an empty table";
    addWork(1);
    addWork(2);
    system->workTable[3] = nullptr; // a dead entry
    submit({waitWorkLife(2)});
    frame(3);
    EXPECT_TRUE(isEventRunning());
    works[1].reset();
    frame();
    EXPECT_FALSE(isEventRunning());

    addWork(4);
    submit({waitWorkLife(0)});
    frame(3);
    works[0].reset();
    frame(3);
    EXPECT_TRUE(isEventRunning()) << "work 4 still lives";
    works[2].reset();
    frame();
    EXPECT_FALSE(isEventRunning());
}

TEST_F(EventWaitCommands, WaitWorkStatusWaitsUntilTheWorkReportsTheStatusOrHasGone) {
    EXPECT_EQ(run({waitWorkStatus(1, 7)}), 0) << "no work";
    AwaitedWork& work = addWork(1);
    EXPECT_EQ(run({waitWorkStatus(1, 0)}), 0) << "status 0 on a work without one";
    submit({waitWorkStatus(1, 0x80000007u)});
    frame(3);
    EXPECT_TRUE(isEventRunning());
    work.status = 0x80000007u;
    frame();
    EXPECT_FALSE(isEventRunning());

    submit({waitWorkStatus(1, 9)});
    frame(2);
    works.clear();
    frame();
    EXPECT_FALSE(isEventRunning());
}

// When a skip begins, the waits on works and texts end at their next step
// (WAIT_WORK telling its work); the waits on the fade, the camera and the
// music hold on.
TEST_F(EventWaitCommands, ASkipEndsTheWaitsOnWorksAndTextsButNotOnFadeCameraOrMusic) {
    AwaitedWork& work = addWork(1);
    work.busy = true;
    work.status = 1;
    manager->createMask();
    const struct {
        const char* name;
        std::vector<EvCMD> steps;
        Request request;
        std::function<void()> hold;
        std::function<void()> release;
        bool ends;
    } cases[] = {
        {"WAIT_WORK", {waitWork(1)}, {}, [] {}, [] {}, true},
        {"WAIT_TEXT", {EvCMD(EventCommand::WAIT_TEXT)}, buttonText(), [] {}, [] {}, true},
        {"WAIT_WORK_LIFE", {waitWorkLife(1)}, {}, [] {}, [] {}, true},
        {"WAIT_WORK_STATUS", {waitWorkStatus(1, 2)}, {}, [] {}, [] {}, true},
        {"WAIT_FADE",
         {EvCMD(EventCommand::WAIT_FADE)},
         {},
         [&] { manager->startFadeIn(1000.0f); },
         [&] { manager->stopFade(); },
         false},
        {"WAIT_CAMERA_MOVE",
         {EvCMD(EventCommand::WAIT_CAMERA_MOVE)},
         {},
         [&] { camera->mSmoothingX = true; },
         [&] { camera->mSmoothingX = false; },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.hold();
        submit(c.steps, c.request);
        frame(3);
        ASSERT_TRUE(isEventRunning());
        system->startSkipEvent();
        frame(2);
        EXPECT_EQ(isEventRunning(), !c.ends);
        c.release();
        frame(2);
        ASSERT_FALSE(isEventRunning());
        frame(20); // the skip's own end
    }
    EXPECT_EQ(work.skips, 1) << "WAIT_WORK told its work";
}

// A sound engine with a long tone, a sound manager with the game's music
// controller as the running application's, nothing of it in the task walk.
struct EventWaitBgm : EventWaitCommands {
    void SetUp() override {
        EventWaitCommands::SetUp();
        sound = QorSSoundEng::create();
        ASSERT_NE(sound->getAudioOutput(), nullptr);
        sound->getAudioOutput()->closeDevice();
        tools::SoundBankEntry tone;
        tone.wave.soundId = 1;
        tone.wave.body.assign(48000, 4000);
        const std::string bytes = tools::writeSoundBank({tone});
        bank = QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
        ASSERT_TRUE(sound->registerBank(bank.get()));
        soundManager = new cSoundManager;
        soundManager->setBGMController(&cOZR2SoundBGMController::sMyDTI);
        bgm = cSoundManager::getBGMController(soundManager.get());
        ASSERT_NE(bgm, nullptr);
        application->setSoundManager(soundManager.get());
    }
    void TearDown() override {
        application->setSoundManager(nullptr);
        bgm = nullptr;
        soundManager.reset();
        bank.reset();
        QorSSoundEng::destroy();
        EventWaitCommands::TearDown();
    }
    void play() {
        bgm->playOnChannel({0, 1});
        ASSERT_TRUE(bgm->isPlaying(0));
    }

    QorSSoundEng* sound = nullptr;
    QorSharedBuffer::SPtr bank;
    QorTSharedPointer<cSoundManager> soundManager;
    cOZR2SoundBGMController* bgm = nullptr;
};

TEST_F(EventWaitBgm, WaitBgmWaitsWhileChannel0PlaysUnlessALowerSlotIsCurrent) {
    EXPECT_EQ(run({waitBgm(0)}), 0) << "nothing plays";
    bgm->setSlotBgmCode(1, 1);
    bgm->playSlot(1);
    ASSERT_EQ(bgm->getCurrentSlot(), 1u);
    ASSERT_TRUE(bgm->isPlaying(0));
    const struct {
        int32_t slot;
        bool waits;
    } cases[] = {{7, false}, {-1, false}, {3, false}, {2, false}, {1, true}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(run({waitBgm(c.slot)}, {}, 5), c.waits ? -1 : 0);
        endEventSystem(); // a list that waits for good
        system = boot();
    }

    bgm->resetCurrentSlot();
    submit({waitBgm(3)});
    frame(3);
    EXPECT_TRUE(isEventRunning()) << "no slot current, yet channel 0 plays";
    system->startSkipEvent();
    frame(3);
    EXPECT_TRUE(isEventRunning()) << "a skip waits too";
    bgm->stop(0, 0.0f, 0.0f);
    sound->update();
    frame();
    EXPECT_FALSE(isEventRunning());

    play();
    application->setSoundManager(nullptr);
    EXPECT_EQ(run({waitBgm(0)}), 0) << "no sound manager";
}

} // namespace
