#include "engine/resource/QorReader.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(QorReader, FailureCompletesTheReadWithoutBytes) {
    QorSStorageEng::QorReader::SPtr reader(new QorSStorageEng::QorReader());
    EXPECT_FALSE(reader->isDone());
    reader->fail();
    EXPECT_TRUE(reader->isDone());
    EXPECT_TRUE(reader->isFailed());
    EXPECT_TRUE(reader->getBuffer().isNull());
}

TEST(QorReader, BytesFilledOnAnotherThreadOutliveTheReadersReference) {
    QorSStorageEng::QorReader::SPtr reader(new QorSStorageEng::QorReader());
    std::thread storage([reader] {
        QorSharedBuffer::SPtr bytes(new QorSharedBuffer(4));
        bytes->getData()[0] = 0x7E;
        reader->setBuffer(bytes.get());
        reader->complete();
    });
    while (!reader->isDone()) std::this_thread::yield();
    storage.join();
    ASSERT_FALSE(reader->isFailed());

    QorSharedBuffer::SPtr held = reader->getBuffer();
    ASSERT_FALSE(held.isNull());
    EXPECT_EQ(held->getRefCount(), 2);
    reader->releaseBuffer();
    EXPECT_TRUE(reader->getBuffer().isNull());
    EXPECT_EQ(held->getRefCount(), 1);
    EXPECT_EQ(held->getData()[0], 0x7E);
}

} // namespace
