#include "game/event/system/cEventSystemTask.h"

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorNameHash.h"
#include "game/gimmick/cGmkShutterWork.h"
#include "game/text/cTextObject.h"
#include "game/work/cWork.h"
#include "tests/game/event/EventSystemFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

EvCMD testEvent() {
    return EvCMD(EventCommand::TEST_EVENT);
}

Request priority(int32_t value, bool runNestedWhenBusy = true) {
    Request request;
    request.priority = value;
    request.runNestedWhenBusy = runNestedWhenBusy;
    return request;
}

class TestPlayer : public cWork {
public:
    void skipEventAction() override { ++mSkips; }
    int mSkips = 0;
};

std::vector<QorTask*> gSkippedShutters;

class SkipRecordingShutter : public cGmkShutterWork {
public:
    void skipMove() override { gSkippedShutters.push_back(this); }
};

// Shutters report their skips.
struct EventSystem : EventSystemFixture {
    void SetUp() override {
        EventSystemFixture::SetUp();
        gSkippedShutters.clear();
    }
    void TearDown() override {
        EventSystemFixture::TearDown();
        cGmkShutterWork::clearRegistry();
    }

    // The skip button in the coming frame only.
    void pressSkip() {
        application->triggered = {Menu};
        frame();
        application->triggered.clear();
    }
};

TEST_F(EventSystem, BootMakesOneTaskThatReadsTheEventFilesInItsFirstUpdate) {
    QorSSceneContext::getInstance()->makeCurrent(nullptr);
    cEventSystemTask::SPtr outside(cEventSystemTask::boot({}));
    EXPECT_EQ(outside->getParent(), nullptr) << "no scene context: not in the tree";
    EXPECT_FALSE(isEventSystemReady());
    endEventSystem();
    QorSSceneContext::getInstance()->makeCurrent(&scene->mContext);

    cEventSystemTask::SPtr first(cEventSystemTask::boot({}));
    EXPECT_FALSE(isEventSystemReady());
    EXPECT_TRUE(first->stateFlags & cEventSystemTask::kIdle);
    frame();
    EXPECT_TRUE(isEventSystemReady());
    EXPECT_EQ(first->eventList.size(), std::size(tools::kSampleEvents));
    EXPECT_EQ(first->eventDataCache.size(), std::size(tools::kSampleEvents));
    EXPECT_EQ(first->stateFlags & cEventSystemTask::kReadingFiles, 0u);
    EXPECT_EQ(cEventSystemTask::boot({}), first.get()) << "kept without replace";

    cEventSystemTask::SPtr second(cEventSystemTask::boot({.replace = 1}));
    EXPECT_NE(second, first);
    EXPECT_EQ(cEventSystemTask::getInstance(), second.get());
    EXPECT_NE(first->mEnd, 0);
    EXPECT_FALSE(isEventSystemReady());
    frame();
    EXPECT_EQ(first->getParent(), nullptr) << "the replaced task ended at its next update";
    EXPECT_TRUE(isEventSystemReady());
    EXPECT_EQ(second->eventList.size(), std::size(tools::kSampleEvents)) << "the new task read the files again";

    endEventSystem();
    EXPECT_EQ(cEventSystemTask::getInstance(), nullptr);
    EXPECT_NE(second->mEnd, 0);
}

TEST_F(EventSystem, TheDefaultRequestIsPriority100Mode4AndFlagWord0x01000101) {
    const Request request;
    EXPECT_EQ(request.priority, 100);
    EXPECT_EQ(request.mode, 4);
    uint32_t flags = 0;
    std::memcpy(&flags, &request.preloadResources, sizeof flags);
    EXPECT_EQ(flags, 0x01000101u);
}

TEST_F(EventSystem, AnIdleTaskStartsAListAsTheMainListOrNestedForANegativePriority) {
    boot();
    for (int32_t value : {100, 0, -1}) {
        SCOPED_TRACE(value);
        clearEventSteps();
        submitEventStepsWith(priority(value));
        EXPECT_FALSE(isEventRunning()) << "an empty list does nothing";
    }

    submit({waitFrame(5), waitFrame(5)}, priority(-1));
    EXPECT_FALSE(isEventRunning()) << "nested: the task stays idle";
    frame();
    EXPECT_TRUE(has(cEventSystemTask::kIdle));
    EXPECT_TRUE(task()->runningSteps.empty());

    submit({waitFrame(5), testEvent(), waitFrame(1)}, priority(0));
    EXPECT_TRUE(isEventRunning()) << "from the submission on";
    ASSERT_EQ(task()->runningSteps.size(), 3u);
    EXPECT_EQ(task()->runningCount, 3u);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(task()->runningSteps[size_t(i)].mIndex, i);
    EXPECT_EQ(task()->runningRequest.priority, 0);
    frame(5);
    EXPECT_EQ(task()->runningIndex, 0u);
    frame();
    EXPECT_EQ(task()->runningIndex, 1u) << "the next record follows in the frame the wait ends";
}

TEST_F(EventSystem, AnEqualPriorityQueuesItsListAndSkipsTheRunningOneWithoutAFade) {
    cEventSystemTask* system = boot();
    manager->createMask();
    manager->startFadeIn(0);
    frame();
    submit({testEvent(), waitFrame(1000), waitFrame(1000)});
    frame();
    submit({waitFrame(3), waitFrame(4)});
    EXPECT_TRUE(has(cEventSystemTask::kSkipRequested));
    ASSERT_EQ(system->queuedSteps.size(), 2u);
    EXPECT_EQ(system->queuedSteps[1].mIndex, 1);
    EXPECT_EQ(system->runningSteps.size(), 3u);

    frame();
    EXPECT_TRUE(has(cEventSystemTask::kSkipping));
    EXPECT_FALSE(manager->isFading()) << "no fade-out";
    // A delay that has begun runs out; the waits after it end at once.
    frame(58);
    EXPECT_EQ(system->runningIndex, 0u);
    frame();
    EXPECT_EQ(system->runningSteps.size(), 2u) << "the queued list took over as soon as the list ended";
    EXPECT_TRUE(isEventRunning());
    EXPECT_EQ(system->stateFlags & (cEventSystemTask::kSkipping | cEventSystemTask::kSkipRequested), 0u);
    EXPECT_TRUE(system->queuedSteps.empty());
    EXPECT_EQ(system->runningRequest.priority, 100);
    frame(3);
    EXPECT_EQ(system->runningIndex, 0u) << "it runs normally";
    frame();
    EXPECT_EQ(system->runningIndex, 1u);
}

TEST_F(EventSystem, AfterASkipThatLeftTheScreenDarkTheQueuedListWaitsForAFadeIn) {
    cEventSystemTask* system = boot();
    submit({waitFrame(1000)});
    frame();
    EXPECT_EQ(system->fadedOut, 0);
    manager->createMask(); // dark, though not by the event
    submit({waitFrame(1000)});
    frame(2);
    EXPECT_TRUE(has(cEventSystemTask::kSkipRequested));
    EXPECT_FALSE(has(cEventSystemTask::kIdle)) << "the ended list's queue holds the task busy";
    EXPECT_TRUE(manager->isFading());
    frame(13);
    EXPECT_TRUE(has(cEventSystemTask::kSkipping)) << "the queued list waits out the fade-in";
    frame();
    EXPECT_FALSE(has(cEventSystemTask::kSkipping));
    EXPECT_TRUE(system->queuedSteps.empty());
    EXPECT_FALSE(manager->isFadedOut());
}

TEST_F(EventSystem, ABusyTaskWeighsASubmissionAgainstTheRunningAndTheQueuedList) {
    cEventSystemTask* system = boot();
    submit({testEvent()});
    submit({testEvent(), testEvent()}, priority(150));
    frame();
    ASSERT_EQ(system->queuedSteps.size(), 2u);

    // 120: below the queued list, runs nested at once; the queue stays.
    submit({waitFrame(5)}, priority(120));
    EXPECT_EQ(system->queuedRequest.priority, 150);
    EXPECT_EQ(system->queuedSteps.size(), 2u);
    frame();
    EXPECT_FALSE(has(cEventSystemTask::kNestedRunning)) << "its wait ended at once and so did the list";

    // Lower without runNestedWhenBusy: dropped.
    submit({waitFrame(5)}, priority(50, false));
    EXPECT_EQ(system->queuedSteps.size(), 2u);

    // An equal one displaces the queued list, which starts nested at once.
    submit({testEvent(), testEvent(), testEvent()}, priority(150));
    EXPECT_EQ(system->queuedSteps.size(), 3u);
    EXPECT_EQ(system->runningSteps.size(), 1u);
    frame();
    EXPECT_EQ(system->runningSteps.size(), 1u) << "still the first list (its delay had begun)";
}

TEST_F(EventSystem, TheDispatcherPassesOverCodesThatAreNoCommandsInTheSameFrame) {
    cEventSystemTask* system = boot();
    submit({EvCMD(0), EvCMD(74), EvCMD(-1), waitFrame(5)});
    frame();
    EXPECT_EQ(system->runningIndex, 3u);

    frame(5);
    EXPECT_FALSE(isEventRunning());
    EXPECT_EQ(framesToRun({EvCMD(EventCommand::SET_FLAG), EvCMD(EventCommand::SET_SKIP_ENABLE), EvCMD(0)}), 0)
        << "commands that do not wait cost no frame";
}

TEST_F(EventSystem, WaitsCountFramesByTheTimeStep) {
    boot();
    const struct {
        std::vector<EvCMD> steps;
        float speed;
        int frames;
    } cases[] = {
        {{waitFrame(0.0f)}, 1.0f, 0},
        {{waitFrame(-1.0f)}, 1.0f, 0},
        {{waitFrame(1.0f)}, 1.0f, 1},
        {{waitFrame(2.5f)}, 1.0f, 3},
        {{waitFrame(60.0f)}, 0.5f, 120},
        {{waitFrame(std::numeric_limits<float>::quiet_NaN())}, 1.0f, 0},
        {{testEvent()}, 1.0f, 60},
        {{testEvent()}, 0.5f, 120},
        {{waitFrame(30.0f), testEvent()}, 1.0f, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps[0].getFloat(3) << " at " << c.speed);
        QorSApplication::getInstance()->speed = c.speed;
        EXPECT_EQ(framesToRun(c.steps), c.frames);
    }
}

TEST_F(EventSystem, ANestedListFastForwardsItsWaitsAndClearsNestedRunningAtItsEnd) {
    cEventSystemTask* system = boot();
    submit({testEvent()});
    frame();
    submit({testEvent(), waitFrame(30)}, priority(-1));
    EXPECT_FALSE(has(cEventSystemTask::kNestedRunning));
    frame();
    EXPECT_FALSE(has(cEventSystemTask::kNestedRunning)) << "its waits ended at once, and with them the list";
    EXPECT_TRUE(isEventRunning());
    EXPECT_EQ(system->runningIndex, 0u);
    frame(58);
    EXPECT_TRUE(isEventRunning()) << "the main list's delay had begun before";
    frame();
    EXPECT_FALSE(isEventRunning());
}

TEST_F(EventSystem, TheEndOfTheMainListEndsItsTextObjectAndTheSkipCheck) {
    cEventSystemTask* system = boot();
    submit({waitFrame(2)});
    frame();
    QorTSharedPointer<cTextObject> text = system->eventText;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getParent(), system);
    const QorSFontEng::TextStyle& style = text->mMainSprite->mTextSprite->mStyle;
    EXPECT_STREQ(style.fontName.getText(), "main");
    EXPECT_EQ(style.size, 20.0f);
    EXPECT_EQ(style.useTags, 1);
    EXPECT_EQ(text->mRevealInterval, 2.0f);
    EXPECT_FLOAT_EQ(text->mLocalMatrix.get(0, 1), std::sin(0.2094395f));
    EXPECT_FLOAT_EQ(text->mLocalMatrix.get(0, 0), std::cos(0.2094395f));
    EXPECT_EQ(system->sceneLink.get(), scene.get());
    EXPECT_EQ(system->mScene, scene.get());
    system->jsonValue = new QorJSONValue();
    const int32_t contexts = system->getContextCount();

    frame(2);
    EXPECT_FALSE(isEventRunning());
    EXPECT_EQ(system->eventText, nullptr);
    EXPECT_NE(text->mEnd, 0);
    EXPECT_EQ(system->jsonValue, nullptr);
    frame();
    EXPECT_EQ(system->getContextCount(), contexts - 2) << "the list and its skip check";
}

TEST_F(EventSystem, TheSkipButtonSkipsAListThatAllowsItOnce) {
    TestPlayer player;
    QorTSharedPointer<SkipRecordingShutter> live(new SkipRecordingShutter), gone(new SkipRecordingShutter);
    cGmkShutterWork::registerShutter(gone.get());
    cGmkShutterWork::registerShutter(live.get());
    gone.reset();
    cEventSystemTask* system = boot(&player);
    manager->createMask();
    manager->startFadeIn(0);
    Request request;
    request.skipEnabled = 1;
    submit({testEvent(), waitFrame(1000)}, request);
    frame();

    pressSkip();
    EXPECT_TRUE(manager->isFading()) << "the fade-out to dark starts at once";
    EXPECT_EQ(system->runningRequest.skipEnabled, 0);
    EXPECT_TRUE(has(cEventSystemTask::kSkipRequested | cEventSystemTask::kSkipping));
    frame();
    EXPECT_TRUE(manager->isFadedOut());
    EXPECT_FALSE(manager->isFading());
    EXPECT_EQ(player.mSkips, 1);
    EXPECT_EQ(cGmkShutterWork::getRegistryEntryCount(), 1u) << "the ended shutter's entry went";
    EXPECT_EQ(gSkippedShutters, std::vector<QorTask*>{live.get()});

    pressSkip();
    EXPECT_FALSE(manager->isFading()) << "a second press does nothing";
    frame(56);
    EXPECT_TRUE(isEventRunning()) << "the delay had begun";
    frame();
    EXPECT_FALSE(isEventRunning()) << "the wait after it ended at once";
    EXPECT_EQ(player.mSkips, 1);
}

TEST_F(EventSystem, TheSkipButtonDoesNothingWhenTheListOrTheSceneDoesNotAllowIt) {
    cEventSystemTask* system = boot();
    const struct {
        const char* name;
        uint8_t skipEnabled;
        uint8_t inputBlocked;
        bool skipPending;
    } cases[] = {
        {"skipping not enabled", 0, 0, false},
        {"input blocked", 1, 1, false},
        {"a skip pending", 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Request request;
        request.skipEnabled = c.skipEnabled;
        submit({waitFrame(1000)}, request);
        frame();
        scene->mContext.mInputBlocked = c.inputBlocked;
        if (c.skipPending) system->stateFlags |= cEventSystemTask::kSkipRequested;
        pressSkip();
        EXPECT_FALSE(manager->isFading());
        EXPECT_EQ(system->runningRequest.skipEnabled, c.skipEnabled);
        EXPECT_FALSE(has(cEventSystemTask::kSkipping));
        scene->mContext.mInputBlocked = 0;
        system->stateFlags |= cEventSystemTask::kSkipping;
        frame();
        EXPECT_FALSE(isEventRunning());
    }
}

TEST_F(EventSystem, TheCurrentTasksOperationsLoadSubmitAndKeepFlags) {
    // Without a task.
    EXPECT_FALSE(isEventSystemReady());
    EXPECT_FALSE(isEventRunning());
    EXPECT_FALSE(loadEventSteps("SampleWait"));
    EXPECT_FALSE(isEventFlagSet(0));
    EXPECT_EQ(findBs12Work(), nullptr);
    addEventSteps({waitFrame(1)}, true);
    submitEventSteps();
    setEventFlag(1);
    setEventSystemPaused(true);

    cEventSystemTask* system = boot();
    EXPECT_TRUE(loadEventSteps("SampleWait"));
    EXPECT_EQ(system->preparedSteps.size(), 2u);
    EXPECT_FALSE(loadEventSteps("Missing"));
    EXPECT_TRUE(system->preparedSteps.empty());
    EXPECT_TRUE(loadEventStepsById(2));
    EXPECT_EQ(system->preparedSteps[0].mCode, EventCommand::TEXT_SET_TEXT);
    EXPECT_FALSE(loadEventStepsById(4));
    addEventSteps({waitFrame(1)}, false);
    EXPECT_EQ(system->preparedSteps.size(), 3u);

    // An unlisted id submits what is prepared.
    addEventSteps({waitFrame(7)}, true);
    loadAndSubmitEventSteps({}, 9);
    ASSERT_EQ(system->runningSteps.size(), 1u);
    EXPECT_EQ(system->runningSteps[0].getFloat(3), 7.0f);
    frame(8);
    loadAndSubmitEventSteps({}, 1);
    EXPECT_EQ(system->runningSteps.size(), 2u);

    for (int32_t number : {0, 5, 31}) {
        setEventFlag(number);
        EXPECT_TRUE(isEventFlagSet(number)) << number;
        clearEventFlag(number);
        EXPECT_FALSE(isEventFlagSet(number)) << number;
    }
    setEventFlag(31);
    for (int32_t number : {-1, 32, 255}) {
        setEventFlag(number);
        clearEventFlag(number);
        EXPECT_FALSE(isEventFlagSet(number)) << number;
    }
    EXPECT_EQ(system->eventFlags, 0x80000000u);

    setEventSystemPaused(true);
    EXPECT_EQ(system->mSkip, 1);
    setEventSystemPaused(false);
    EXPECT_EQ(system->mSkip, 0);
}

TEST_F(EventSystem, TheBs12WorkIsTheOneBootedUnderTheNameHashOfBs12) {
    cEventSystemTask* system = boot();
    EXPECT_EQ(calcNameHash("Bs12"), 0x14BBD929u);
    QorTSharedPointer<cWork> boss(new cWork());
    QorTSharedPointer<QorWorkBase> plain(new QorWorkBase());
    system->workTable[0x14BBD929u] = boss.get();
    system->workTable[7] = plain.get();
    EXPECT_EQ(findBs12Work(), boss.get());
    EXPECT_EQ(system->findWork(7), nullptr) << "not a cWork";
    EXPECT_EQ(system->findWork(8), nullptr);
    boss.reset();
    EXPECT_EQ(findBs12Work(), nullptr);
}

} // namespace
