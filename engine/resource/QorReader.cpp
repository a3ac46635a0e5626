#include "engine/resource/QorReader.h"

QorSStorageEng::QorReader::QorReader() = default;
QorSStorageEng::QorReader::~QorReader() = default;

QorSharedBuffer::SPtr QorSStorageEng::QorReader::getBuffer() const {
    QorSharedInstanceLock lock;
    return mBuffer;
}

void QorSStorageEng::QorReader::setBuffer(QorSharedBuffer* buffer) {
    QorSharedInstanceLock lock;
    mBuffer = buffer;
}

void QorSStorageEng::QorReader::complete() {
    mDone.set();
}

void QorSStorageEng::QorReader::fail() {
    mFailed.store(1, std::memory_order_release);
    mDone.set();
}

void QorSStorageEng::QorReader::releaseBuffer() {
    QorSharedInstanceLock lock;
    mBuffer.reset();
}
