#pragma once
// Reference-counted byte buffers. The byte-array part is shared by the buffer
// kinds; QorSharedBuffer counts its references under the shared-instance lock
// and carries file data between the storage threads, loaders and resources;
// QorSharedBufferNoneAtomic counts them without the lock and is for working
// buffers that stay on one thread.

#include "engine/core/QorSharedPointer.h"

#include <cstdint>

class QorSharedBufferBase {
public:
    QorSharedBufferBase() = default;
    // Allocates `size` bytes, not cleared; size and capacity both become `size`.
    explicit QorSharedBufferBase(uint32_t size);
    virtual ~QorSharedBufferBase();
    QorSharedBufferBase(const QorSharedBufferBase&) = delete;
    QorSharedBufferBase& operator=(const QorSharedBufferBase&) = delete;

    uint8_t* getData() const { return mData; }
    uint32_t getSize() const { return mSize; }
    uint32_t getCapacity() const { return mCapacity; }

protected:
    uint8_t* mData = nullptr;
    uint32_t mSize = 0;
    uint32_t mCapacity = 0;
};

// In both, the shared-instance part comes second, so it is torn down (its weak
// pointers cleared) before the bytes are freed.
class QorSharedBuffer : public QorSharedBufferBase, public QorTSharedInstanceAtomic<QorSharedBuffer> {
public:
    using SPtr = QorTSharedPointer<QorSharedBuffer>;

    explicit QorSharedBuffer(uint32_t size) : QorSharedBufferBase(size) {}
    ~QorSharedBuffer() override;
};

class QorSharedBufferNoneAtomic : public QorSharedBufferBase,
                                  public QorTSharedInstance<QorSharedBufferNoneAtomic> {
public:
    using SPtr = QorTSharedPointer<QorSharedBufferNoneAtomic>;

    explicit QorSharedBufferNoneAtomic(uint32_t size) : QorSharedBufferBase(size) {}
    ~QorSharedBufferNoneAtomic() override;
};
