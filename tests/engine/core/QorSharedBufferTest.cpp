#include "engine/core/QorSharedBuffer.h"

#include <gtest/gtest.h>

namespace {

TEST(QorSharedBuffer, OwnsItsBytesAndClearsWeakPointersWhenReleased) {
    QorTWeakPointer<QorSharedBuffer> watch;
    {
        QorSharedBuffer::SPtr buffer(new QorSharedBuffer(16));
        EXPECT_EQ(buffer->getSize(), 16u);
        EXPECT_EQ(buffer->getCapacity(), 16u);
        ASSERT_NE(buffer->getData(), nullptr);
        buffer->getData()[15] = 0x5A;
        watch = buffer.get();
        QorSharedBuffer::SPtr copy(buffer);
        EXPECT_EQ(buffer->getRefCount(), 2);
    }
    EXPECT_TRUE(watch.isNull());

    QorSharedBuffer::SPtr empty(new QorSharedBuffer(0));
    EXPECT_EQ(empty->getData(), nullptr);
    EXPECT_EQ(empty->getSize(), 0u);
}

TEST(QorSharedBufferNoneAtomic, HoldsItsBytesUntilTheLastReference) {
    QorSharedBufferNoneAtomic::SPtr buffer(new QorSharedBufferNoneAtomic(16));
    EXPECT_EQ(buffer->getSize(), 16u);
    EXPECT_EQ(buffer->getCapacity(), 16u);
    buffer->getData()[15] = 7;
    QorTWeakPointer<QorSharedBufferNoneAtomic> weak(buffer.get());
    QorSharedBufferNoneAtomic::SPtr copy = buffer;
    buffer.reset();
    EXPECT_EQ(weak.get(), copy.get());
    copy.reset();
    EXPECT_TRUE(weak.isNull());
}

} // namespace
