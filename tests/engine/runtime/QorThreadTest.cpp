#include "engine/core/QorThread.h"
#include "engine/core/QorSync.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// What one thread's body and end hook see.
struct Probe {
    std::atomic<int> bodyCalls{0};
    std::atomic<int> endCalls{0};
    QorSyncEvent entered;
    QorSyncEvent release;
    bool finishAtOnce = true;

    static bool body(void* data) {
        auto* p = static_cast<Probe*>(data);
        ++p->bodyCalls;
        p->entered.set();
        if (p->finishAtOnce) return true;
        // Stays in the loop until released, then until a stop is requested.
        p->release.wait();
        return false;
    }
    static void end(void* data) { ++static_cast<Probe*>(data)->endCalls; }
};

class QorThreadTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(QorThread::waitForAllThreads(10000)); }
};

} // namespace

TEST_F(QorThreadTest, AThreadStoppedBeforeItStartsNeverRunsItsBody) {
    Probe probe;
    QorThread::SPtr thread(new QorThread(&Probe::body, &Probe::end, &probe, 7));
    thread->requestStop();
    ASSERT_TRUE(thread->start());
    ASSERT_TRUE(QorThread::waitForAllThreads(10000));
    EXPECT_EQ(probe.bodyCalls, 0);
    EXPECT_EQ(probe.endCalls, 1);
    EXPECT_TRUE(thread->isStopped());
    // The request is never cleared: a restart ends at once as well.
    ASSERT_TRUE(thread->start());
    ASSERT_TRUE(QorThread::waitForAllThreads(10000));
    EXPECT_EQ(probe.bodyCalls, 0);
    EXPECT_EQ(probe.endCalls, 2);
}

TEST_F(QorThreadTest, ABodyThatFinishesRunsTheEndHookOnceAndTheThreadEnds) {
    Probe probe;
    QorThread::SPtr thread(new QorThread(&Probe::body, &Probe::end, &probe, 3));
    EXPECT_TRUE(thread->isStopped());
    ASSERT_TRUE(thread->start());
    ASSERT_TRUE(QorThread::waitForAllThreads(10000));
    EXPECT_EQ(probe.bodyCalls, 1);
    EXPECT_EQ(probe.endCalls, 1);
    EXPECT_TRUE(thread->isStopped());
    EXPECT_FALSE(thread->isStopRequested());
}

TEST_F(QorThreadTest, ASecondStartWhileRunningMakesNoSecondThreadAndJoinStopsIt) {
    Probe probe;
    probe.finishAtOnce = false;
    QorThread::SPtr thread(new QorThread(&Probe::body, nullptr, &probe, 7));
    ASSERT_TRUE(thread->start());
    probe.entered.wait();
    EXPECT_FALSE(thread->start());
    EXPECT_FALSE(thread->isStopped());
    EXPECT_EQ(QorThread::getRunningCount(), 1);
    probe.release.set();
    thread->join();
    EXPECT_TRUE(thread->isStopped());
    EXPECT_TRUE(thread->isStopRequested());
    EXPECT_GE(probe.bodyCalls, 1);
}

TEST_F(QorThreadTest, JoinOnAThreadThatNeverStartedReturnsAtOnce) {
    QorThread::SPtr thread(new QorThread(&Probe::body, nullptr, nullptr, 7));
    thread->join();
    EXPECT_FALSE(thread->isStopRequested());
}

TEST_F(QorThreadTest, TheObjectOutlivesItsLastOwnerUntilTheThreadEnds) {
    Probe probe;
    probe.finishAtOnce = false;
    QorThread::SPtr thread(new QorThread(&Probe::body, &Probe::end, &probe, 7));
    QorTWeakPointer<QorThread> watch(thread.get());
    ASSERT_TRUE(thread->start());
    probe.entered.wait();
    QorThread* raw = thread.get();
    thread.reset();
    EXPECT_FALSE(watch.isNull());
    raw->requestStop();
    probe.release.set();
    ASSERT_TRUE(QorThread::waitForAllThreads(10000));
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(probe.endCalls, 1);
}

TEST(QorThread, ThreadTypesMapToPriorities) {
    const int expected[15] = {-2, -2, -2, -2, -1, -1, -1, 0, 1, 1, 1, 2, 2, 2, 2};
    for (int type = 0; type < 15; ++type) EXPECT_EQ(QorThread::getPriority(type), expected[type]) << type;
    EXPECT_EQ(QorThread::getPriority(-1), 0);
    EXPECT_EQ(QorThread::getPriority(15), 0);
}
