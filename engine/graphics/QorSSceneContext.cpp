#include "engine/graphics/QorSSceneContext.h"

QorSSceneContext::QorContext::QorContext() {
    for (auto& root : mTaskRoots) root = new QorTaskRoot;
}

QorSSceneContext::QorContext::~QorContext() = default;

QorSSceneContext::QorTaskRoot* QorSSceneContext::QorContext::getTaskRoot(int32_t index) const {
    return index >= 0 && index < kTaskRootCount ? mTaskRoots[index].get() : nullptr;
}

QorSSceneContext::QorSSceneContext() = default;
QorSSceneContext::~QorSSceneContext() = default;

QorObjParams* QorSSceneContext::getCurrentCamera() {
    const QorSSceneContext* engine = getInstance();
    QorContext* context = engine ? engine->getContext() : nullptr;
    return context ? &context->mCamera : nullptr;
}

void QorSSceneContext::flagEntriesById(uint32_t value) {
    if (!mContext) return;
    for (const auto& root : mContext->mTaskRoots) {
        QorTaskNode* head = root.get();
        for (QorTaskNode* node = head->getNext(); node != head; node = node->getNext()) {
            if (node->mNodeType != value) continue;
            if (auto* task = dynamic_cast<QorTask*>(node)) task->mEnd = 1;
        }
    }
}
