#include "engine/core/QorSharedBuffer.h"

QorSharedBufferBase::QorSharedBufferBase(uint32_t size)
    : mData(size ? new uint8_t[size] : nullptr), mSize(size), mCapacity(size) {}

QorSharedBufferBase::~QorSharedBufferBase() {
    delete[] mData;
}

QorSharedBuffer::~QorSharedBuffer() = default;

QorSharedBufferNoneAtomic::~QorSharedBufferNoneAtomic() = default;
