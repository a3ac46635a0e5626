#include "engine/runtime/QorTask.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// A task whose coroutines log what they do; its main only yields.
class CoTask : public QorTask {
public:
    // Logs its name every update; runs `first` in its first step.
    CO_FUNC_PROTO(coLoop, std::string name; std::function<void()> first;);
    CO_FUNC_PROTO(coSleepOnce, int32_t frames = 0;);
    CO_FUNC_PROTO(coCaller);
    CO_FUNC_PROTO(coTwice, int result = 0;);
    // Calls itself down to depth 3, then waits.
    CO_FUNC_PROTO(coNest, int depth = 1;);
    CO_FUNC_PROTO(coStopOwnGroup, uint32_t key = 0;);
    CO_FUNC_PROTO(coStarter);
    CO_FUNC_PROTO(coOnce);

    void onEnd() override { log.push_back("end"); }
    // Runs one update and logs its result.
    bool step() {
        ++frame;
        return update();
    }

    Names log;
    int frame = 0;
    std::vector<QorCoArgs::SPtr> handles;
    static inline int sCleanups = 0;
};

// A main written with the macros, returning in its first step.
class Returning : public CoTask {
public:
    bool main(QorContext& coContext, Stack& coStack) override;
};

CO_FUNC(Returning, main) {
    CO_BEGIN(main);
    log.push_back("main");
    CO_RETURN();
    CO_CLEANUP;
    log.push_back("cleanup main");
    CO_END;
}

CO_FUNC(CoTask, coLoop) {
    CO_BEGIN(coLoop);
    if (coArgs.first) coArgs.first();
    for (;;) {
        log.push_back(coArgs.name);
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(CoTask, coSleepOnce) {
    CO_BEGIN(coSleepOnce);
    CO_SLEEP(coArgs.frames);
    log.push_back("after " + std::to_string(frame));
    CO_END;
}

CO_FUNC(CoTask, coCaller) {
    CO_BEGIN(coCaller);
    log.push_back("call");
    CO_CALL(coTwice, {.result = 5});
    log.push_back("back " + std::to_string(CO_CALL_ARGS(coTwice).result));
    CO_RETURN();
    CO_END;
}

CO_FUNC(CoTask, coTwice) {
    CO_BEGIN(coTwice);
    log.push_back("t1");
    CO_SLEEP(0);
    log.push_back("t2");
    CO_SLEEP(0);
    log.push_back("t3");
    coArgs.result *= 2;
    CO_RETURN();
    CO_CLEANUP;
    log.push_back("cleanup twice");
    CO_END;
}

CO_FUNC(CoTask, coNest) {
    CO_BEGIN(coNest);
    handles.push_back(QorCoArgs::SPtr(&coArgs));
    if (coArgs.depth < 3) CO_CALL(coNest, {.depth = coArgs.depth + 1});
    for (;;) CO_SLEEP(0);
    CO_CLEANUP;
    log.push_back("cleanup " + std::to_string(coArgs.depth));
    ++sCleanups;
    CO_END;
}

CO_FUNC(CoTask, coStopOwnGroup) {
    CO_BEGIN(coStopOwnGroup);
    stopCoroutines(coArgs.key);
    log.push_back(coArgs.isEnd() ? "ended" : "running");
    handles.push_back(CO_CALL_ASYNC(coOnce, 9));
    CO_SLEEP(100);
    log.push_back("resumed");
    CO_CLEANUP;
    log.push_back("cleanup stopper");
    CO_END;
}

// Starts coOnce in a later group and waits for its end through the handle.
CO_FUNC(CoTask, coStarter) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTSharedPointer<QorCoArgscoOnce> once;
    };
    CO_BEGIN(coStarter);
    coLocal.once = CO_CALL_ASYNC(coOnce, 7);
    log.push_back("started");
    while (!coLocal.once->isEnd()) CO_SLEEP(0);
    log.push_back("seen end " + std::to_string(frame));
    CO_END;
}

CO_FUNC(CoTask, coOnce) {
    CO_BEGIN(coOnce);
    log.push_back("once " + std::to_string(frame));
    CO_SLEEP(0);
    CO_END;
}

struct TaskFixture : ::testing::Test {
    void SetUp() override {
        contextsBefore = QorTask::QorContext::getLiveCount();
        task = new CoTask;
    }
    void TearDown() override {
        task.reset();
        EXPECT_EQ(QorTask::QorContext::getLiveCount(), contextsBefore);
    }
    void loop(const std::string& name, uint32_t key, bool atFront = false, std::function<void()> first = {}) {
        task->startCoroutine(&CoTask::coLoop, new CoTask::QorCoArgscoLoop({name, std::move(first)}), key,
                             atFront);
    }
    Names frameLog() {
        task->log.clear();
        task->step();
        return task->log;
    }

    int32_t contextsBefore = 0;
    QorTSharedPointer<CoTask> task;
};

TEST_F(TaskFixture, TaskRunsUntilEndedAndThenRunsNoCoroutine) {
    loop("loop", 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(task->step());
    task->log.clear();
    task->end();
    EXPECT_TRUE(task->step());
    EXPECT_EQ(task->log, (Names{"end"}));
}

TEST_F(TaskFixture, ReturnInTheFirstStepCleansUpAndFinishesTheTask) {
    task = new Returning;
    EXPECT_TRUE(task->step());
    EXPECT_EQ(task->log, (Names{"main", "cleanup main", "end"}));
    EXPECT_EQ(task->getContextCount(), 0);
}

TEST_F(TaskFixture, GroupsRunInAscendingUnsignedKeyOrder) {
    for (uint32_t key : {128u, 0u, 0x80000000u, 256u}) loop(std::to_string(key), key);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(frameLog(), (Names{"0", "128", "256", "2147483648"}));
}

TEST_F(TaskFixture, ContextsRunInRingOrderAndNewOnesWhenTheyLandAhead) {
    // A's first step starts D at the front and E at the back of its own group,
    // and F in an earlier group: only E runs in this update.
    loop("A", 5, false, [this] {
        loop("D", 5, true);
        loop("E", 5);
        loop("F", 1);
    });
    loop("B", 5);
    loop("C", 5);
    EXPECT_EQ(frameLog(), (Names{"A", "B", "C", "E"}));
    EXPECT_EQ(frameLog(), (Names{"F", "D", "A", "B", "C", "E"}));
}

TEST_F(TaskFixture, SleepSkipsThatManyUpdates) {
    for (int32_t frames : {0, 3, -2}) {
        SCOPED_TRACE(frames);
        task = new CoTask;
        task->startCoroutine(&CoTask::coSleepOnce, new CoTask::QorCoArgscoSleepOnce({frames}), 0);
        for (int i = 0; i < 6; ++i) task->step();
        EXPECT_EQ(task->log, (Names{"after " + std::to_string(std::max(frames, 0) + 2)}));
    }
}

TEST_F(TaskFixture, CallWaitsForTheCalleeAndContinuesInItsLastUpdate) {
    task->startCoroutine(&CoTask::coCaller, new CoTask::QorCoArgscoCaller, 3);
    EXPECT_EQ(frameLog(), (Names{"call", "t1"}));
    EXPECT_EQ(frameLog(), (Names{"t2"}));
    EXPECT_EQ(frameLog(), (Names{"t3", "cleanup twice", "back 10"}));
    EXPECT_EQ(task->getContextCount(), 1); // the caller's context left in the same update
}

TEST_F(TaskFixture, StopEndsEveryFrameInnermostFirst) {
    task->startCoroutine(&CoTask::coNest, new CoTask::QorCoArgscoNest, 4);
    task->step();
    ASSERT_EQ(task->handles.size(), 3u);
    EXPECT_EQ(task->getContextCount(), 2);

    task->stopCoroutines(4);
    EXPECT_EQ(task->log, (Names{"cleanup 3", "cleanup 2", "cleanup 1"}));
    for (const auto& handle : task->handles) EXPECT_TRUE(handle->isEnd());
    EXPECT_EQ(task->getContextCount(), 2); // removed by the next update
    task->step();
    EXPECT_EQ(task->getContextCount(), 1);
}

TEST_F(TaskFixture, BodyStoppingItsOwnGroupTouchesNothingAfterwards) {
    task->startCoroutine(&CoTask::coStopOwnGroup, new CoTask::QorCoArgscoStopOwnGroup({6}), 6);
    EXPECT_EQ(frameLog(), (Names{"cleanup stopper", "ended"}));
    // The frame has gone, so no sleep was recorded and nothing was started.
    ASSERT_EQ(task->handles.size(), 1u);
    EXPECT_TRUE(task->handles[0]->isEnd());
    EXPECT_EQ(task->getContextCount(), 1);
    EXPECT_TRUE(frameLog().empty());
}

TEST_F(TaskFixture, AsynchronousCallReportsItsEndThroughItsRecord) {
    task->startCoroutine(&CoTask::coStarter, new CoTask::QorCoArgscoStarter, 0);
    EXPECT_EQ(frameLog(), (Names{"started", "once 1"}));
    EXPECT_EQ(frameLog(), Names{});
    EXPECT_EQ(frameLog(), (Names{"seen end 3"}));
}

TEST_F(TaskFixture, PausedGroupsKeepTheirStateAndTheirTask) {
    task->pauseCoroutines(2, true); // unknown key: no group, nothing paused
    task->startCoroutine(&CoTask::coSleepOnce, new CoTask::QorCoArgscoSleepOnce({1}), 2);
    task->step();
    task->pauseCoroutines(2, true);
    task->stopCoroutines(0); // main's context leaves at this update
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(task->step());
    EXPECT_EQ(task->getContextCount(), 1);
    task->pauseCoroutines(2, false);
    EXPECT_FALSE(task->step()); // the sleep's last skipped update
    EXPECT_TRUE(task->step());
    EXPECT_EQ(task->log, (Names{"after 6", "end"}));
}

TEST_F(TaskFixture, ContextCellsAreReusedAndComeInBlocksOfEight) {
    // main holds the first cell.
    for (int i = 1; i < 8; ++i) loop("x", 1);
    EXPECT_EQ(task->countCellBlocks(), 1);
    task->stopCoroutines(1);
    task->step();
    EXPECT_EQ(task->getContextCount(), 1);
    // The freed cells are taken before any new block.
    for (int i = 1; i < 8; ++i) loop("y", 1);
    EXPECT_EQ(task->countCellBlocks(), 1);
    loop("ninth", 1);
    EXPECT_EQ(task->getContextCount(), 9);
    EXPECT_EQ(task->countCellBlocks(), 2);
}

TEST_F(TaskFixture, DetachStopsCoroutinesButDestructionMakesNoCleanUpCalls) {
    QorTSharedPointer<QorTask> tree(new QorTask);
    tree->addChild(task.get());
    task->startCoroutine(&CoTask::coNest, new CoTask::QorCoArgscoNest, 4);
    tree->updateTree();
    task->end();
    tree->updateTree();
    EXPECT_EQ(task->log, (Names{"end", "cleanup 3", "cleanup 2", "cleanup 1"}));
    EXPECT_EQ(task->mFinished, 1);
    EXPECT_EQ(task->getParent(), nullptr);

    // A dying task ends its records without calling any body.
    task->mEnd = 0;
    task->handles.clear();
    task->startCoroutine(&CoTask::coNest, new CoTask::QorCoArgscoNest, 4);
    task->step();
    std::vector<QorTask::QorCoArgs::SPtr> handles = task->handles;
    ASSERT_EQ(handles.size(), 3u);
    task->handles.clear();
    const int cleanups = CoTask::sCleanups;
    task.reset();
    EXPECT_EQ(CoTask::sCleanups, cleanups);
    for (const auto& handle : handles) EXPECT_TRUE(handle->isEnd());
}

} // namespace

namespace {

class Throwing : public QorTask {
public:
    CO_FUNC_PROTO(coThrow, );
    void onEnd() override { ++ends; }
    int ends = 0;
    static inline int sCleanups = 0;
};

CO_FUNC(Throwing, coThrow) {
    CO_BEGIN(coThrow);
    CO_SLEEP(0);
    throw std::out_of_range("invalid array<T, N> subscript");
    CO_CLEANUP;
    ++sCleanups;
    CO_END;
}

} // namespace

TEST(TaskCoroutines, AnErrorInACoroutineEndsItsTaskThroughTheCleanUpPath) {
    QorTSharedPointer<Throwing> task(new Throwing);
    task->startCoroutine(&Throwing::coThrow, new Throwing::QorCoArgscoThrow, 1);
    const int cleanups = Throwing::sCleanups;
    EXPECT_FALSE(task->update());
    EXPECT_NO_THROW(EXPECT_FALSE(task->update())) << "caught at the coroutine's edge";
    EXPECT_EQ(Throwing::sCleanups, cleanups + 1);
    EXPECT_EQ(task->mEnd, 1);
    EXPECT_TRUE(task->update()) << "the task finishes at its next update";
    EXPECT_EQ(task->ends, 1);
}
