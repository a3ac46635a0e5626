#include "engine/scene/QorSSetEng.h"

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

namespace {
std::span<const QorSSetEng::QorKind> gKindTable;
} // namespace

std::span<const QorSSetEng::QorKind> QorSSetEng::getKindTable() {
    return gKindTable;
}

void QorSSetEng::setKindTable(std::span<const QorKind> table) {
    gKindTable = table;
}

void QorSSetEng::registerKinds() {
    mKindCopy.assign(gKindTable.begin(), gKindTable.end());
    for (const QorKind& kind : gKindTable) mKindMap[kind.code] = &kind;
}

const QorSSetEng::QorKind* QorSSetEng::findKind(uint32_t code) const {
    auto it = mKindMap.find(code);
    return it == mKindMap.end() ? nullptr : it->second;
}

QorResSetData* QorSSetEng::getSetData() const {
    return mSetContext ? mSetContext->getSetData() : nullptr;
}
