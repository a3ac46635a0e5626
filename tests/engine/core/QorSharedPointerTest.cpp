#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorObject.h"
#include "engine/core/QorSync.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Counts its deaths in a counter the test owns.
class Counted : public QorObject {
public:
    explicit Counted(int* deaths) : mDeaths(deaths) {}
    ~Counted() override { ++*mDeaths; }
    int* mDeaths;
};

class CountedChild : public Counted {
public:
    using Counted::Counted;
};

// Whether another thread can take the shared-instance lock right now.
bool lockFreeForOtherThreads() {
    bool free = false;
    std::thread probe([&] {
        QorCriticalSection* lock = *getSharedInstanceLock();
        free = lock->tryEnter();
        if (free) lock->leave();
    });
    probe.join();
    return free;
}

// Records, while dying, whether the shared-instance lock was held by the thread
// that released it; optionally holds another atomic object.
class AtomicProbe : public QorObjectAtomic {
public:
    explicit AtomicProbe(int* lockedDeaths) : mLockedDeaths(lockedDeaths) {}
    ~AtomicProbe() override {
        if (!lockFreeForOtherThreads()) ++*mLockedDeaths;
        mHeld.reset();
    }
    int* mLockedDeaths;
    QorTSharedPointer<AtomicProbe> mHeld;
};

class PlainProbe : public QorObject {
public:
    explicit PlainProbe(int* lockedDeaths) : mLockedDeaths(lockedDeaths) {}
    ~PlainProbe() override {
        if (!lockFreeForOtherThreads()) ++*mLockedDeaths;
    }
    int* mLockedDeaths;
};

TEST(QorSharedPointer, LastResetDeletesAndClearsEveryWeakPointer) {
    int deaths = 0;
    QorTSharedPointer<Counted> first(new Counted(&deaths));
    QorTSharedPointer<Counted> second = first;
    QorTWeakPointer<Counted> weakA(first.get());
    QorTWeakPointer<Counted> weakB;
    weakB = first.get();
    EXPECT_EQ(first->getRefCount(), 2);

    first.reset();
    first.reset(); // resetting an empty pointer does nothing
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(weakA.lock().get(), second.get());

    second.reset();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(weakA.isNull());
    EXPECT_TRUE(weakB.isNull());
    EXPECT_TRUE(weakA.lock().isNull());
}

TEST(QorSharedPointer, AssigningTheHeldObjectKeepsItAlive) {
    int deaths = 0;
    QorTSharedPointer<Counted> ptr(new Counted(&deaths));
    ptr.assign(ptr.get());
    QorTSharedPointer<Counted>& alias = ptr;
    ptr = alias;
    EXPECT_EQ(ptr->getRefCount(), 1);
    EXPECT_EQ(deaths, 0);

    // Assigning another object releases the old one after taking the new one.
    ptr = new Counted(&deaths);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(ptr->getRefCount(), 1);
}

TEST(QorSharedPointer, MovesAndConversionsShareOneCount) {
    int deaths = 0;
    QorTSharedPointer<CountedChild> child(new CountedChild(&deaths));
    QorTSharedPointer<Counted> base = child;
    EXPECT_EQ(child->getRefCount(), 2);
    QorTSharedPointer<Counted> moved = std::move(base);
    EXPECT_TRUE(base.isNull());
    EXPECT_EQ(child->getRefCount(), 2);
    EXPECT_TRUE(moved == child.get());
    child.reset();
    moved = QorTSharedPointer<Counted>();
    EXPECT_EQ(deaths, 1);
}

TEST(QorWeakPointer, ReassigningMovesToTheNewTargetsRing) {
    int deaths = 0;
    QorTSharedPointer<Counted> a(new Counted(&deaths));
    QorTSharedPointer<Counted> b(new Counted(&deaths));
    QorTWeakPointer<Counted> weak(a.get());
    QorTWeakPointer<Counted> copy = weak;
    weak = b.get();
    EXPECT_TRUE(b->getWeakRing().isLinked());

    a.reset();
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(weak.get(), b.get());
    b.reset();
    EXPECT_TRUE(weak.isNull());
    EXPECT_EQ(deaths, 2);
}

TEST(QorWeakPointer, ObjectNoPointerTookLivesOnAndDirectDeleteClearsWeakPointers) {
    int deaths = 0;
    auto* loose = new Counted(&deaths);
    { QorTWeakPointer<Counted> weak(loose); }
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(loose->getWeakRing().isLinked());

    // An owner that deletes an object directly leaves no dangling weak pointer.
    QorTWeakPointer<Counted> weak(loose);
    delete loose;
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(weak.isNull());
}

TEST(QorSharedInstanceLock, AtomicInstancesDieUnderTheLockAndPlainOnesDoNot) {
    QorCriticalSection** location = getSharedInstanceLock();
    ASSERT_NE(*location, nullptr);
    EXPECT_EQ(getSharedInstanceLock(), location);

    int lockedDeaths = 0;
    QorTSharedPointer<AtomicProbe> outer(new AtomicProbe(&lockedDeaths));
    outer->mHeld = new AtomicProbe(&lockedDeaths);
    QorTWeakPointer<AtomicProbe> weakInner(outer->mHeld.get());
    // The outer death releases the inner object under the same recursive lock.
    outer.reset();
    EXPECT_EQ(lockedDeaths, 2);
    EXPECT_TRUE(weakInner.isNull());
    EXPECT_TRUE(lockFreeForOtherThreads());

    int plainLockedDeaths = 0;
    QorTSharedPointer<PlainProbe> plain(new PlainProbe(&plainLockedDeaths));
    plain.reset();
    EXPECT_EQ(plainLockedDeaths, 0);
}

TEST(QorSharedInstanceLock, AtomicCountsSurviveThreads) {
    int deaths = 0;
    class AtomicCounted : public QorObjectAtomic {
    public:
        explicit AtomicCounted(int* d) : mDeaths(d) {}
        ~AtomicCounted() override { ++*mDeaths; }
        int* mDeaths;
    };
    QorTSharedPointer<AtomicCounted> shared(new AtomicCounted(&deaths));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; ++i) {
                QorTSharedPointer<AtomicCounted> copy = shared;
                QorTWeakPointer<AtomicCounted> weak(copy.get());
                weak.lock().reset();
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(shared->getRefCount(), 1);
    EXPECT_FALSE(shared->getWeakRing().isLinked());
    shared.reset();
    EXPECT_EQ(deaths, 1);
}

} // namespace
