#include "engine/core/QorNameHash.h"
#include "engine/resource/QorRes.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorSResPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

// Writes its device calls and its death into a log the test owns.
class LoggedRes : public QorRes {
public:
    LoggedRes(const char* name, std::vector<std::string>* log) : QorRes(name), mLog(log) {}
    LoggedRes(uint32_t hash, std::vector<std::string>* log) : QorRes(hash), mLog(log) {}
    ~LoggedRes() override {
        if (mLog) mLog->push_back("dead " + std::string(getName().getText()));
    }
    void onLostDevice() override {
        mLog->push_back("lost " + std::string(getName().getText()));
        mOnLost.reset();
    }
    void onResetDevice() override { mLog->push_back("reset " + std::string(getName().getText())); }

    std::vector<std::string>* mLog;
    // Released during device loss, to show the walk survives removals.
    QorRes::SPtr mOnLost;
};

class QorResPoolTest : public ::testing::Test {
protected:
    void SetUp() override { mPool = QorSResPool::create(); }
    void TearDown() override { QorSResPool::destroy(); }

    QorSResPool* mPool = nullptr;
    std::vector<std::string> mLog;
};

TEST_F(QorResPoolTest, NamesAndKeysFollowHowTheResourceWasMade) {
    QorRes::SPtr fromHash(new QorRes(0x1A2Bu));
    QorRes::SPtr fromName(new QorRes("Sprites/title.osb"));
    QorRes::SPtr fromEmpty(new QorRes(""));
    QorRes::SPtr fromNull(new QorRes(static_cast<const char*>(nullptr)));

    EXPECT_EQ(fromHash->getKey(), 0x1A2Bu);
    EXPECT_STREQ(fromHash->getName().getText(), "00001a2b");
    EXPECT_EQ(fromName->getKey(), calcNameHash("Sprites/title.osb"));
    EXPECT_STREQ(fromName->getName().getText(), "Sprites/title.osb");
    EXPECT_EQ(fromEmpty->getKey(), 0u);
    EXPECT_EQ(fromNull->getKey(), 0u);
    EXPECT_EQ(fromHash->getState(), 1);

    EXPECT_EQ(mPool->find(0x1A2Bu), fromHash.get());
    EXPECT_EQ(mPool->find(calcNameHash("Sprites/title.osb")), fromName.get());
    EXPECT_EQ(mPool->find(0), nullptr);
    EXPECT_EQ(mPool->find(0x5555u), nullptr);
}

TEST_F(QorResPoolTest, NewerResourceTakesTheKeyAndRemovingItEmptiesTheKey) {
    QorRes::SPtr older(new QorRes(0x42u));
    QorRes::SPtr newer(new QorRes(0x42u));
    EXPECT_EQ(mPool->find(0x42u), newer.get());

    // The older one does not own the entry: removing it leaves the key alone.
    mPool->remove(older.get());
    EXPECT_EQ(mPool->find(0x42u), newer.get());
    mPool->add(older.get());
    EXPECT_EQ(mPool->find(0x42u), older.get());

    // Removing the holder of the key erases the entry although the other lives.
    mPool->remove(older.get());
    EXPECT_EQ(mPool->find(0x42u), nullptr);
    EXPECT_NE(newer.get(), nullptr);
}

TEST_F(QorResPoolTest, DyingResourcesLeaveTheirKeyToTheNextRegistration) {
    QorRes::SPtr older(new QorRes(0x77u));
    QorRes::SPtr newer(new QorRes(0x77u));
    older.reset(); // not the key's holder
    EXPECT_EQ(mPool->find(0x77u), newer.get());

    newer.reset();
    EXPECT_EQ(mPool->find(0x77u), nullptr);

    QorRes::SPtr again(new QorRes(0x77u));
    EXPECT_EQ(mPool->find(0x77u), again.get());
}

TEST_F(QorResPoolTest, FindTakesNoReference) {
    QorRes::SPtr held(new QorRes(0x99u));
    QorRes* found = mPool->find(0x99u);
    EXPECT_EQ(found->getRefCount(), 1);
    QorRes::SPtr kept(found);
    EXPECT_EQ(found->getRefCount(), 2);
}

TEST_F(QorResPoolTest, KeylessResourcesGetDeviceCallsButAreNeverFound) {
    auto* keyless = new LoggedRes("", &mLog);
    QorRes::SPtr holdKeyless(keyless);
    QorRes::SPtr keyed(new LoggedRes(0x10u, &mLog));
    EXPECT_EQ(mPool->find(0), nullptr);

    mPool->onLostDevice();
    mPool->onResetDevice();
    std::vector<std::string> expected = {"lost ", "lost 00000010", "reset ", "reset 00000010"};
    EXPECT_EQ(mLog, expected);
}

TEST_F(QorResPoolTest, DeviceWalkFollowsRegistrationAndSurvivesReleases) {
    auto* first = new LoggedRes("first", &mLog);
    QorRes::SPtr holdFirst(first);
    QorRes::SPtr holdSecond(new LoggedRes("second", &mLog));
    auto* third = new LoggedRes("third", &mLog);
    QorRes::SPtr holdThird(third);

    // The first resource holds the only reference to the second and drops it
    // while the walk runs; the walk must go on with the third.
    first->mOnLost = holdSecond;
    holdSecond.reset();
    mPool->onLostDevice();
    std::vector<std::string> expected = {"lost first", "dead second", "lost third"};
    EXPECT_EQ(mLog, expected);

    // Re-keying registers again, at the end of the order.
    mLog.clear();
    first->setManualHash(0x5u);
    mPool->onResetDevice();
    expected = {"reset third", "reset ManualHash:00000005"};
    EXPECT_EQ(mLog, expected);
}

TEST_F(QorResPoolTest, ManualHashMovesTheResourceToItsNewKey) {
    QorRes::SPtr res(new QorRes("Maps/stage01.scb"));
    uint32_t oldKey = res->getKey();
    res->setManualHash(0x1234u);
    EXPECT_EQ(res->getKey(), 0x1234u);
    EXPECT_STREQ(res->getName().getText(), "ManualHash:00001234");
    EXPECT_EQ(mPool->find(0x1234u), res.get());
    EXPECT_EQ(mPool->find(oldKey), nullptr);

    // Re-keying to 0 leaves it unreachable but still live.
    res->setManualHash(0);
    EXPECT_STREQ(res->getName().getText(), "ManualHash:00000000");
    EXPECT_EQ(mPool->find(0x1234u), nullptr);
    EXPECT_EQ(mPool->find(0), nullptr);
}

TEST_F(QorResPoolTest, ASecondKeyFindsTheSameResourceUntilItDies) {
    QorRes::SPtr res(new QorRes(0x300u));
    mPool->bindKey(0x301u, res.get());
    mPool->bindKey(0, res.get());
    EXPECT_EQ(mPool->find(0x301u), res.get());
    EXPECT_EQ(mPool->find(0), nullptr);
    res.reset();
    EXPECT_EQ(mPool->find(0x300u), nullptr);
    EXPECT_EQ(mPool->find(0x301u), nullptr);
}

TEST_F(QorResPoolTest, WithoutAPoolNothingRegistersAndManualHashChangesNothing) {
    QorRes::SPtr survivor(new QorRes(0x20u));
    QorSResPool::destroy();
    ASSERT_EQ(QorSResPool::getInstance(), nullptr);

    QorRes::SPtr orphan(new QorRes("orphan"));
    orphan->setManualHash(0x1234u);
    EXPECT_EQ(orphan->getKey(), calcNameHash("orphan"));
    EXPECT_STREQ(orphan->getName().getText(), "orphan");

    // Both die without a pool; then a new pool starts empty.
    survivor.reset();
    orphan.reset();
    mPool = QorSResPool::create();
    EXPECT_EQ(mPool->find(0x20u), nullptr);
}

TEST_F(QorResPoolTest, SerialsRiseAndNeverRepeatAcrossThreads) {
    QorRes::SPtr a(new QorRes(0x1u));
    QorRes::SPtr b(new QorRes(0x2u));
    EXPECT_GT(b->getSerial(), a->getSerial());
    uint32_t renewed = a->assignSerial();
    EXPECT_EQ(renewed, a->getSerial());
    EXPECT_GT(renewed, b->getSerial());

    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    std::vector<std::vector<uint32_t>> serials(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&serials, t] {
            for (int i = 0; i < kPerThread; ++i) {
                QorRes::SPtr res(new QorRes(static_cast<uint32_t>(t * kPerThread + i + 1)));
                serials[t].push_back(res->getSerial());
            }
        });
    }
    for (auto& thread : threads) thread.join();

    std::vector<uint32_t> all;
    for (auto& list : serials) {
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
        all.insert(all.end(), list.begin(), list.end());
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_GT(all.front(), renewed);
    // Every registration of the threads was undone by its death.
    EXPECT_EQ(mPool->find(1), nullptr);
}

TEST_F(QorResPoolTest, ReleasingAContainerReleasesEachResourceOnce) {
    auto* container = new QorSFileEng::QorResContainer();
    QorSFileEng::QorResContainer::SPtr holdContainer(container);
    QorRes::SPtr shared(new LoggedRes(0xA0u, &mLog));
    container->addKey(0xA0u);
    container->addKey(0xA1u);
    container->addPending();
    container->addPending();
    EXPECT_FALSE(container->isLoaded());
    container->addResource(shared.get());
    container->removePending();
    container->addResource(new LoggedRes(0xA1u, &mLog));
    container->removePending();
    EXPECT_TRUE(container->isLoaded());
    EXPECT_EQ(shared->getRefCount(), 2);

    holdContainer.reset();
    std::vector<std::string> expected = {"dead 000000a1"};
    EXPECT_EQ(mLog, expected);
    EXPECT_EQ(shared->getRefCount(), 1);
    EXPECT_EQ(mPool->find(0xA0u), shared.get());
    shared.reset();
}

} // namespace
