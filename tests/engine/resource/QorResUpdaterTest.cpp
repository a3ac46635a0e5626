#include "engine/core/QorNameHash.h"
#include "engine/resource/QorFile.h"
#include "engine/resource/QorResKindHandler.h"
#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorTResUpdaterLoad.h"
#include "engine/runtime/QorSApplication.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A kind that keeps the file's bytes, as the raw-data kind does.
class QorResProbe : public QorRes {
public:
    using QorRes::QorRes;
    std::string text() const {
        return mData ? std::string(reinterpret_cast<const char*>(mData->getData()), mData->getSize()) : "";
    }
    QorSharedBuffer::SPtr mData;
    int32_t mDecodes = 0;
};

class QorResUpdaterLoadProbe : public QorTResUpdaterLoad<QorResProbe> {
public:
    QorResUpdaterLoadProbe(uint32_t nameHash, QorSharedBuffer* buffer)
        : QorTResUpdaterLoad(nameHash, buffer) {
        start(false);
    }
    QorResUpdaterLoadProbe(const char* path, bool async) : QorTResUpdaterLoad(path) {
        readAndStart(LOCATION_ABSOLUTE, 0, "", async);
    }
    // A read that the test completes itself; always on the task walk.
    QorResUpdaterLoadProbe(const char* path, QorSStorageEng::QorReader* reader) : QorTResUpdaterLoad(path) {
        mReader = reader;
        start(true);
    }

protected:
    void decode() override {
        ++mRes->mDecodes;
        mRes->mData = mFileBuffer;
        if (mFileBuffer->getSize() >= 3 && std::memcmp(mFileBuffer->getData(), "bad", 3) == 0) mFailed = 1;
    }
    bool renewsSerial() const override { return true; }
};
using ProbeSPtr = QorTSharedPointer<QorResUpdaterLoadProbe>;

QorSharedBuffer* makeBuffer(const std::string& bytes) {
    auto* buffer = new QorSharedBuffer(static_cast<uint32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(buffer->getData(), bytes.data(), bytes.size());
    return buffer;
}

class QorResUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        mPool = QorSResPool::create();
        mDir = std::string(OZ_BINARY_DIR) + "/scratch/QorResUpdaterTest";
        std::filesystem::create_directories(mDir + "/a");
        mLiveTasks = QorTaskNode::getLiveCount();
    }
    void TearDown() override {
        QorSApplication::destroy();
        EXPECT_EQ(QorTaskNode::getLiveCount(), mLiveTasks);
        QorSResPool::destroy();
        QorSStorageEng::destroy();
    }
    std::string writeFile(const std::string& name, const std::string& bytes) {
        const std::string path = mDir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    QorSResPool* mPool = nullptr;
    std::string mDir;
    int32_t mLiveTasks = 0;
};

TEST_F(QorResUpdaterTest, KindHandlerReturnsTheFilledResourceAndDropsItsLoader) {
    QorRes::SPtr before(new QorRes(0u));
    QorSharedBuffer::SPtr bytes(makeBuffer("OSB\x01"));
    QorResKindHandler handler = makeResKindHandler<QorResUpdaterLoadProbe>();

    QorRes::SPtr res = handler(0x1A2Bu, bytes.get());
    ASSERT_TRUE(res);
    auto* probe = dynamic_cast<QorResProbe*>(res.get());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->getState(), 1);
    EXPECT_EQ(probe->text(), std::string("OSB\x01"));
    EXPECT_STREQ(probe->getName().getText(), "00001a2b");
    EXPECT_EQ(mPool->find(0x1A2Bu), probe);
    // One serial at creation, a fresh one once the data has arrived.
    EXPECT_EQ(probe->getSerial(), before->getSerial() + 2);
    // Shared, not copied; the loader let go of it and of itself.
    EXPECT_EQ(probe->mData, bytes);
    EXPECT_EQ(bytes->getRefCount(), 2);
    EXPECT_EQ(res->getRefCount(), 1);
    EXPECT_EQ(QorTaskNode::getLiveCount(), mLiveTasks);
}

TEST_F(QorResUpdaterTest, BytesHandedOverAreDecodedOnceAndTheResourceEndsReady) {
    struct Case {
        const char* bytes; // null: no buffer at all
        bool failed;
        int32_t decodes;
    };
    const Case cases[] = {
        {"abc", false, 1},
        {"", false, 1}, // the kind decides what an empty file means
        {"bad data", true, 1},
        {nullptr, true, 0},
    };
    for (const Case& c : cases) {
        QorSharedBuffer::SPtr bytes(c.bytes ? makeBuffer(c.bytes) : nullptr);
        ProbeSPtr loader(new QorResUpdaterLoadProbe(7u, bytes.get()));
        SCOPED_TRACE(c.bytes ? c.bytes : "(null)");
        EXPECT_EQ(loader->isFailed(), c.failed);
        EXPECT_EQ(loader->getResource()->getState(), 1);
        EXPECT_EQ(loader->getResource()->mDecodes, c.decodes);
        EXPECT_EQ(loader->getContextCount(), 0);
    }
}

TEST_F(QorResUpdaterTest, FailedReadMarksTheLoaderFailedAndTheResourceReady) {
    const std::string missing = mDir + "/missing.bin";
    enum Mode { Sync, AsyncOnTheWalk, AsyncWithoutApplication };
    for (Mode mode : {Sync, AsyncOnTheWalk, AsyncWithoutApplication}) {
        SCOPED_TRACE(mode);
        QorSApplication* app = mode == AsyncOnTheWalk ? QorSApplication::create() : nullptr;
        ProbeSPtr loader(new QorResUpdaterLoadProbe(missing.c_str(), mode != Sync));
        QorResProbe* res = loader->getResource();
        if (app) {
            EXPECT_EQ(res->getState(), 0);
            // The read ends on the storage threads; the loader tests it once per walk.
            while (res->getState() == 0) app->updateTaskTree();
        }
        EXPECT_TRUE(loader->isFailed());
        EXPECT_EQ(res->getState(), 1);
        EXPECT_EQ(res->mDecodes, 0);
        EXPECT_EQ(loader->getParent(), nullptr);
        QorSApplication::destroy();
    }
}

TEST_F(QorResUpdaterTest, AsyncPathLoadRunsAsTheRootsLastChildAndLeavesWhenDone) {
    QorSApplication* app = QorSApplication::create();
    QorTSharedPointer<QorTask> sibling(new QorTask);
    app->addTask(sibling.get());
    const std::string path = writeFile("a/stage.osb", "stage bytes");

    ProbeSPtr loader(new QorResUpdaterLoadProbe(path.c_str(), true));
    QorResProbe* res = loader->getResource();
    EXPECT_STREQ(res->getName().getText(), "stage.osb");
    EXPECT_EQ(mPool->find(calcNameHash("stage.osb")), res);
    EXPECT_EQ(loader->getPath(), path.c_str());
    EXPECT_EQ(loader->getParent(), app->rootTask.get());
    EXPECT_EQ(app->rootTask->getChildList().back().get(), loader.get());
    EXPECT_EQ(res->getState(), 0);

    while (res->getState() == 0) app->updateTaskTree();
    EXPECT_FALSE(loader->isFailed());
    EXPECT_EQ(res->getState(), 1);
    EXPECT_EQ(res->text(), "stage bytes");
    EXPECT_TRUE(loader->mFinished);
    EXPECT_EQ(loader->getParent(), nullptr);
    EXPECT_EQ(sibling->getParent(), app->rootTask.get());
    // Reader and loader have both let go of the bytes.
    EXPECT_EQ(res->mData->getRefCount(), 1);
}

TEST_F(QorResUpdaterTest, WaitingLoaderTestsTheReaderOncePerWalk) {
    QorSApplication* app = QorSApplication::create();
    QorSStorageEng::QorReader::SPtr reader(new QorSStorageEng::QorReader());
    ProbeSPtr loader(new QorResUpdaterLoadProbe("Sprites:slow.bin", reader.get()));
    QorResProbe* res = loader->getResource();

    app->updateTaskTree();
    app->updateTaskTree();
    EXPECT_EQ(res->getState(), 0);
    EXPECT_EQ(loader->getParent(), app->rootTask.get());

    QorSharedBuffer::SPtr bytes(makeBuffer("late"));
    reader->setBuffer(bytes.get());
    reader->complete();
    app->updateTaskTree();
    EXPECT_EQ(res->getState(), 1);
    EXPECT_EQ(res->text(), "late");
    EXPECT_TRUE(reader->getBuffer().isNull());
    EXPECT_EQ(loader->getParent(), nullptr);
}

TEST_F(QorResUpdaterTest, LoaderRemovedWhileWaitingLeavesTheResourceNotReady) {
    QorSApplication* app = QorSApplication::create();
    QorSStorageEng::QorReader::SPtr reader(new QorSStorageEng::QorReader());
    ProbeSPtr loader(new QorResUpdaterLoadProbe("never.bin", reader.get()));
    QorTSharedPointer<QorResProbe> res(loader->getResource());
    app->updateTaskTree();

    loader->detach(true);
    loader.reset();
    EXPECT_EQ(res->getState(), 0);
    EXPECT_EQ(res->mDecodes, 0);
    EXPECT_EQ(res->getRefCount(), 1);
}

TEST_F(QorResUpdaterTest, PathLoadSharesThePooledResourceOfTheSameFileName) {
    const std::string path = writeFile("a/shared.bin", "first read");
    ProbeSPtr first(new QorResUpdaterLoadProbe(path.c_str(), false));
    ASSERT_EQ(first->getResource()->getState(), 1);

    // Other folders, a ':' separator, a file that is not there: the pooled
    // resource is taken as it is, nothing is read and nothing steps.
    QorSApplication* app = QorSApplication::create();
    for (const char* other : {"Elsewhere/shared.bin", "Data:shared.bin"}) {
        ProbeSPtr again(new QorResUpdaterLoadProbe(other, true));
        EXPECT_TRUE(again->isIdle());
        EXPECT_FALSE(again->isFailed());
        EXPECT_EQ(again->getResource(), first->getResource());
        EXPECT_EQ(again->getParent(), nullptr);
        // Stepping an idle loader must not touch a resource another loader fills.
        first->getResource()->setState(0);
        EXPECT_TRUE(again->update());
        EXPECT_EQ(first->getResource()->getState(), 0);
        first->getResource()->setState(1);
    }
    EXPECT_EQ(first->getResource()->mDecodes, 1);
    EXPECT_EQ(app->rootTask->getChildList().size(), 0u);

    // A resource of another class under the name is not this kind's.
    QorRes::SPtr foreign(new QorRes("foreign.bin"));
    const std::string foreignPath = writeFile("foreign.bin", "mine");
    ProbeSPtr own(new QorResUpdaterLoadProbe(foreignPath.c_str(), false));
    EXPECT_FALSE(own->isIdle());
    EXPECT_EQ(own->getResource()->text(), "mine");
    EXPECT_EQ(mPool->find(calcNameHash("foreign.bin")), own->getResource());
}

} // namespace
