#include "engine/core/QorSharedBuffer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

uint32_t checkedEnd(uint32_t offset, uint32_t length) {
    const uint64_t end = uint64_t{offset} + length;
    if (end > QorSharedBufferBase::kMaxSize) throw std::length_error("byte buffer past 2^31 - 1 bytes");
    return static_cast<uint32_t>(end);
}

// 2^(k+1) for a highest set bit 2^k; 0 for 0.
uint32_t capacityFor(uint32_t size) {
    if (size == 0) return 0;
    uint32_t highest = 1;
    while (highest <= size / 2) highest <<= 1;
    return highest << 1;
}

} // namespace

QorSharedBufferBase::QorSharedBufferBase(uint32_t size)
    : mData(size ? new uint8_t[size] : nullptr), mSize(size), mCapacity(size) {}

QorSharedBufferBase::~QorSharedBufferBase() {
    delete[] mData;
}

void QorSharedBufferBase::resize(uint32_t size, bool discard) {
    if (size == mSize) return;
    checkedEnd(size, 0);
    const uint32_t capacity = capacityFor(size);
    if (capacity != mCapacity) {
        uint8_t* data = capacity ? new uint8_t[capacity] : nullptr;
        if (mData && !discard && size) std::memcpy(data, mData, std::min(size, mSize));
        delete[] mData;
        mData = data;
        mCapacity = capacity;
    }
    mSize = size;
}

void QorSharedBufferBase::append(const void* bytes, uint32_t length) {
    writeAt(bytes, length, mSize);
}

void QorSharedBufferBase::writeAt(const void* bytes, uint32_t length, uint32_t offset) {
    const uint32_t end = checkedEnd(offset, length);
    if (end > mSize) resize(end);
    if (length) std::memcpy(mData + offset, bytes, length);
}

bool QorSharedBufferBase::readAt(uint32_t offset, void* destination, uint32_t length) const {
    if (uint64_t{offset} + length > mSize) return false;
    if (length) std::memcpy(destination, mData + offset, length);
    return true;
}

QorSharedBuffer::~QorSharedBuffer() = default;

QorSharedBuffer* QorSharedBuffer::createCopy(const void* bytes, uint32_t length) {
    auto* buffer = new QorSharedBuffer(length);
    if (length != 0) std::memcpy(buffer->getData(), bytes, length);
    return buffer;
}

QorSharedBufferNoneAtomic::~QorSharedBufferNoneAtomic() = default;
