#include "engine/runtime/scene/QorSSceneContext.h"

#include "engine/core/QorNameHash.h"
#include "engine/runtime/scene/QorSSetEng.h"
#include "engine/runtime/scene/QorSetLayer.h"

QorSSceneContext::QorContext::QorContext() : mDrawList(new QorSceneGraph), mLightList(new QorSceneGraph) {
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

QorSetLayer* QorSSceneContext::createSetLayer(const char* name, float appearMargin, float removeMargin) {
    if (!mContext || !name) return nullptr;
    const QorSSetEng* sets = QorSSetEng::getInstance();
    QorResSetData* data = sets ? sets->getSetData() : nullptr;
    if (!data) return nullptr;
    QorTSharedPointer<QorSetLayer> layer(QorSetLayer::create(data, name, mContext->mViewWidth,
                                                             mContext->mViewHeight, appearMargin,
                                                             removeMargin, &mContext->mCamera));
    if (layer.isNull()) return nullptr;
    mContext->mSetLayers[calcNameHash(name)] = layer;
    mContext->getTaskRoot(kSetLayerRoot)->addChild(layer.get());
    return layer.get();
}
