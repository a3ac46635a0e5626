#include "engine/network/QorNetworkHttpResponse.h"

QorNetworkHttpResponse::QorNetworkHttpResponse()
    : mHeader(new QorNetworkHttpHeader()), mBody(new QorSharedBuffer()) {}

QorNetworkHttpResponse::~QorNetworkHttpResponse() = default;

uint32_t QorNetworkHttpResponse::getReceivedSize() {
    QorScopedLock lock(&mLock);
    return mReceivedSize;
}

void QorNetworkHttpResponse::addReceivedSize(uint32_t size) {
    QorScopedLock lock(&mLock);
    mReceivedSize += size;
}
