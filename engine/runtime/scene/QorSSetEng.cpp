#include "engine/runtime/QorSSetEng.h"

#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorResSetData.h"
#include "engine/resource/QorSResPool.h"

QorSSetEng::QorContext::QorContext() = default;
QorSSetEng::QorContext::~QorContext() = default;

QorResSetData* QorSSetEng::QorContext::getSetData() const {
    if (mHolder) return mHolder.get();
    if (!mContainer || mDataId == 0) return nullptr;
    QorSResPool* pool = QorSResPool::getInstance();
    return pool ? dynamic_cast<QorResSetData*>(pool->find(mDataId)) : nullptr;
}

bool QorSSetEng::QorContext::requestSetData(uint32_t dataId, bool) {
    if (mHolder || mContainer) return false;
    QorTSharedPointer<QorSFileEng::QorResContainer> container(new QorSFileEng::QorResContainer());
    container->addKey(dataId);
    if (QorSFileEng* files = QorSFileEng::getInstance()) {
        files->queueContainer(container.get());
        files->loadQueued(true);
    }
    mContainer = container;
    mDataId = dataId;
    return true;
}

bool QorSSetEng::QorContext::isSetDataLoaded() const {
    if (mHolder) return mHolder->isReady();
    if (mContainer) return mContainer->isLoaded();
    return false;
}

QorSSetEng::QorSSetEng() = default;
QorSSetEng::~QorSSetEng() = default;

void QorSSetEng::registerKinds() {
    const QorKind* table = getKindTable();
    mKindCopy.assign(table, table + kKindCount);
    for (int32_t i = 0; i < kKindCount; ++i) mKindMap[table[i].code] = &table[i];
}

const QorSSetEng::QorKind* QorSSetEng::findKind(uint32_t code) const {
    auto it = mKindMap.find(code);
    return it == mKindMap.end() ? nullptr : it->second;
}

QorResSetData* QorSSetEng::getSetData() const {
    return mSetContext ? mSetContext->getSetData() : nullptr;
}
