#include "engine/network/QorNetworkHttpResponse.h"

#include <algorithm>
#include <cstring>

QorNetworkHttpResponse::QorNetworkHttpResponse()
    : mHeader(new QorNetworkHttpHeader()), mBody(new QorSharedBuffer()) {}

QorNetworkHttpResponse::~QorNetworkHttpResponse() = default;

uint32_t QorNetworkHttpResponse::getReceivedSize() {
    QorScopedLock lock(&mLock);
    return mReceivedSize;
}

QorString QorNetworkHttpResponse::getBodyText() {
    const uint32_t size = std::min(getReceivedSize(), mBody->getSize());
    const char* bytes = reinterpret_cast<const char*>(mBody->getData());
    const void* zero = size ? std::memchr(bytes, 0, size) : nullptr;
    return QorString(bytes, zero ? size_t(static_cast<const char*>(zero) - bytes) : size);
}

void QorNetworkHttpResponse::addReceivedSize(uint32_t size) {
    QorScopedLock lock(&mLock);
    mReceivedSize += size;
}
