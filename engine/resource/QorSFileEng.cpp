#include "engine/resource/QorSFileEng.h"

#include "engine/platform/Platform.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorSResPool.h"

QorSFileEng::QorSFileEng() = default;
QorSFileEng::~QorSFileEng() = default;

bool QorSFileEng::loadContainer(QorResContainer* container, bool) {
    if (!container) return false;
    QorSResPool* pool = QorSResPool::getInstance();
    for (uint32_t key : container->getKeys()) {
        QorRes* res = pool ? pool->find(key) : nullptr;
        if (res)
            container->addResource(res);
        else
            platform::debugPrint("file engine: no resource %08x to load\n", key);
    }
    return true;
}

void QorSFileEng::queueContainer(QorResContainer* container) {
    if (container) mQueue.emplace_back(container);
}

bool QorSFileEng::loadQueued(bool async) {
    std::vector<QorTSharedPointer<QorResContainer>> queue;
    queue.swap(mQueue);
    for (auto& container : queue) loadContainer(container.get(), async);
    return true;
}
