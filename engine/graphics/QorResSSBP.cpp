#include "engine/graphics/QorResSSBP.h"

#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/SSResourceManager.h"

#include <utility>

QorResSSBP::QorResSSBP(const char* name) : QorRes(name) {}

QorResSSBP::~QorResSSBP() {
    // The set reads the bytes in place, so it goes first.
    ss::ResourceManager* kit = ss::ResourceManager::getInstance();
    if (kit && mData) kit->removeResourceSet(getKey(), mData->getData());
    mData.reset();
}

void QorResSSBP::setData(QorTSharedPointer<QorSharedBuffer>& buffer) {
    mData = std::move(buffer);
}

QorResSSBPI::QorResSSBPI(uint32_t nameHash) : QorRes(nameHash) {}
QorResSSBPI::QorResSSBPI(const char* name) : QorRes(name) {}

QorResSSBPI::~QorResSSBPI() {
    mExtraData.reset();
    mAnimation.reset();
}

void QorResSSBPI::setSSBP(QorResSSBP* animation) {
    mAnimation = animation;
}

void QorResSSBPI::setExtraData(QorSharedBuffer* data) {
    mExtraData = data;
}
