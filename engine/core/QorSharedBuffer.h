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

    // Largest used size; the capacity rule has no 32-bit power of two above it.
    static constexpr uint32_t kMaxSize = 0x7FFFFFFFu;

    // Sets the used size. Whenever the capacity must change it becomes the power
    // of two just above the size (0 for 0), in a new array that keeps the first
    // bytes unless `discard` is set. Sizes past kMaxSize throw std::length_error.
    void resize(uint32_t size, bool discard = false);
    // Appends the bytes at the end; throws like resize.
    void append(const void* bytes, uint32_t length);
    // Writes the bytes at the offset, growing the used size to cover them.
    void writeAt(const void* bytes, uint32_t length, uint32_t offset);
    // Copies bytes out; false, copying nothing, unless all lie inside the used size.
    bool readAt(uint32_t offset, void* destination, uint32_t length) const;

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

    QorSharedBuffer() = default;
    explicit QorSharedBuffer(uint32_t size) : QorSharedBufferBase(size) {}
    ~QorSharedBuffer() override;

    // A new buffer of exactly `length` bytes copied from `bytes`.
    static QorSharedBuffer* createCopy(const void* bytes, uint32_t length);
};

class QorSharedBufferNoneAtomic : public QorSharedBufferBase,
                                  public QorTSharedInstance<QorSharedBufferNoneAtomic> {
public:
    using SPtr = QorTSharedPointer<QorSharedBufferNoneAtomic>;

    explicit QorSharedBufferNoneAtomic(uint32_t size) : QorSharedBufferBase(size) {}
    ~QorSharedBufferNoneAtomic() override;
};
