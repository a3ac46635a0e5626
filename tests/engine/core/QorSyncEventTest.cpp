#include "engine/core/QorSync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

TEST(QorSyncEvent, PollFollowsSetAndResetWithoutBlocking) {
    QorSyncEvent event;
    EXPECT_FALSE(event.poll());
    event.set();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(event.poll());
    EXPECT_TRUE(event.wait());
    EXPECT_TRUE(event.wait(0));
    event.reset();
    EXPECT_FALSE(event.poll());
    EXPECT_FALSE(event.wait(0));
    EXPECT_TRUE(QorSyncEvent(true).poll());
}

TEST(QorSyncEvent, SetReleasesEveryWaiterUntilReset) {
    QorSyncEvent event;
    std::atomic<int> passed{0};
    std::thread a([&] { passed += event.wait(); });
    std::thread b([&] { passed += event.wait(); });
    while (event.getWaiterCount() != 2) std::this_thread::yield();
    event.set();
    a.join();
    b.join();
    EXPECT_EQ(passed, 2);
    EXPECT_EQ(event.getWaiterCount(), 0u);
}

// The destructor wakes a thread blocked in wait and frees nothing until that
// thread has left; run many times so the sanitizers see the hand-over race.
TEST(QorSyncEvent, DestroyingWhileAThreadWaitsReleasesItSafely) {
    for (int i = 0; i < 1000; ++i) {
        auto event = std::make_unique<QorSyncEvent>();
        std::atomic<bool> returned{false};
        QorSyncEvent* raw = event.get();
        std::thread waiter([raw, &returned] {
            raw->wait();
            returned = true;
        });
        while (raw->getWaiterCount() == 0) std::this_thread::yield();
        event.reset();
        waiter.join();
        ASSERT_TRUE(returned);
    }
}
