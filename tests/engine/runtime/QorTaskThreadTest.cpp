#include "engine/runtime/QorTaskThread.h"
#include "engine/runtime/QorTaskNodeAtomic.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Logs its updates and end hooks; finishes on its n-th update (0: never).
class Step : public QorTaskNodeAtomic {
public:
    Step(const char* name, std::string& log, int finishOn) : mName(name), mLog(log), mFinishOn(finishOn) {}

    bool update() override {
        mLog += mName;
        ++mUpdates;
        if (mOnUpdate) mOnUpdate();
        return mUpdates == mFinishOn;
    }
    void onDetach() override { mLog += "~" + mName; }

    std::string mName;
    std::string& mLog;
    int mFinishOn;
    int mUpdates = 0;
    std::function<void()> mOnUpdate;
};

// A started task thread, stopped and let go at the end of the test.
class QorTaskThreadTest : public ::testing::Test {
protected:
    QorTaskThread::SPtr mThread{new QorTaskThread()};
    std::string mLog;

    void TearDown() override {
        mThread->stop();
        mThread.reset();
        EXPECT_TRUE(QorThread::waitForAllThreads(10000));
        EXPECT_EQ(QorTaskNodeAtomic::getLiveCount(), 0);
    }

    void runUntilIdle() {
        ASSERT_TRUE(mThread->start());
        ASSERT_TRUE(mThread->waitIdle(10000));
    }
};

} // namespace

TEST_F(QorTaskThreadTest, ARootThatFinishesAtOnceIsSteppedRemovedAndReleased) {
    EXPECT_TRUE(mThread->isIdle());
    QorTWeakPointer<QorTaskNodeAtomic> watch;
    {
        QorTaskNodeAtomic::SPtr root(new Step("a", mLog, 1));
        watch = root.get();
        mThread->addRoot(root.get());
    }
    EXPECT_FALSE(mThread->isIdle());
    runUntilIdle();
    // The end hook runs although the root has no parent.
    EXPECT_EQ(mLog, "a~a");
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(mThread->getRootCount(), 0u);
}

TEST_F(QorTaskThreadTest, RootsAreSteppedInOrderOfArrivalEachPass) {
    mThread->addRoot(QorTaskNodeAtomic::SPtr(new Step("a", mLog, 2)).get());
    mThread->addRoot(QorTaskNodeAtomic::SPtr(new Step("b", mLog, 3)).get());
    runUntilIdle();
    EXPECT_EQ(mLog, "aba~abb~b");
}

TEST_F(QorTaskThreadTest, ARootAddedDuringAnUpdateIsSteppedLaterInTheSamePass) {
    QorTaskNodeAtomic::SPtr a(new Step("a", mLog, 1));
    QorTaskNodeAtomic::SPtr c(new Step("c", mLog, 1));
    static_cast<Step*>(a.get())->mOnUpdate = [this, &c] { mThread->addRoot(c.get()); };
    mThread->addRoot(a.get());
    mThread->addRoot(QorTaskNodeAtomic::SPtr(new Step("b", mLog, 2)).get());
    runUntilIdle();
    EXPECT_EQ(mLog, "a~abc~cb~b");
}

TEST_F(QorTaskThreadTest, StopOnAnIdleThreadEndsIt) {
    runUntilIdle();
    mThread->stop();
    EXPECT_TRUE(QorThread::waitForAllThreads(10000));
    EXPECT_TRUE(mThread->isStopped());
    // Not running as a started thread: a pass reports done at once.
    EXPECT_TRUE(mThread->step());
}

TEST(QorTaskNodeAtomic, ASkippedRootIsNotUpdated) {
    std::string log;
    QorTaskNodeAtomic::SPtr root(new Step("r", log, 1));
    root->addChild(new Step("x", log, 1));
    root->mSkip = 1;
    EXPECT_FALSE(root->updateTree());
    EXPECT_EQ(log, "");
}

TEST(QorTaskNodeAtomic, AFinishingNodeLeavesWithItsSubtreeAndTheWalkGoesOn) {
    std::string log;
    QorTaskNodeAtomic::SPtr root(new Step("r", log, 0));
    auto* x = new Step("x", log, 1);
    auto* y = new Step("y", log, 1);
    root->addChild(x);
    x->addChild(new Step("z", log, 0));
    root->addChild(y);
    // x finishes: it leaves with its subtree (released with it) and y is still
    // stepped; y is the last node, so the walk ends.
    EXPECT_FALSE(root->updateTree());
    EXPECT_EQ(log, "rx~x~zy~y");
    EXPECT_EQ(root->getLast(), root.get());
    EXPECT_EQ(root->getChildList().size(), 0u);
}

TEST(QorTaskNodeAtomic, WhenTheLastChildFinishesTheRootsLastIsTheOtherChildsLastNode) {
    std::string log;
    QorTaskNodeAtomic::SPtr root(new Step("r", log, 0));
    auto* x = new Step("x", log, 0);
    auto* z = new Step("z", log, 0);
    auto* y = new Step("y", log, 1);
    root->addChild(x);
    x->addChild(z);
    root->addChild(y);
    QorTWeakPointer<QorTaskNodeAtomic> watchY(y);
    EXPECT_FALSE(root->updateTree());
    EXPECT_EQ(log, "rxzy~y");
    EXPECT_EQ(root->getLast(), z);
    EXPECT_TRUE(watchY.isNull());
    // A finishing root ends the walk at once and is detached like any node:
    // only its end hook runs.
    static_cast<Step*>(root.get())->mFinishOn = 2;
    EXPECT_TRUE(root->updateTree());
    EXPECT_EQ(log, "rxzy~yr~r");
}
