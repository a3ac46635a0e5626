#include "engine/scene/QorSSceneContext.h"

#include "engine/core/QorNameHash.h"
#include "engine/math/QorVector.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/scene/QorObjAdjust.h"
#include "engine/scene/QorSSetEng.h"
#include "engine/scene/QorSetLayer.h"

#include <algorithm>

QorSSceneContext::QorContext::QorContext()
    : mDrawList(new QorSceneGraph), mLightList(new QorSceneGraph), mParams(new QorJSONValue),
      mDefaultParams(new QorJSONValue) {
    for (auto& root : mTaskRoots) {
        root = new QorTaskRoot;
        root->mParentParams = &mCamera;
    }
    mHit = getEngineHooks().createHitContext(&mCamera, &mHitDestroy);
}

QorSSceneContext::QorContext::~QorContext() {
    if (mHitDestroy) mHitDestroy(mHit);
}

QorSSceneContext::QorTaskRoot* QorSSceneContext::QorContext::getTaskRoot(int32_t index) const {
    return index >= 0 && index < kTaskRootCount ? mTaskRoots[index].get() : nullptr;
}

void QorSSceneContext::QorContext::setRootSkip(int32_t index, bool skip) const {
    if (QorTaskRoot* root = getTaskRoot(index)) root->mSkip = skip ? 1 : 0;
}

void QorSSceneContext::QorContext::detachRootChildren() {
    for (const auto& root : mTaskRoots)
        if (root) root->removeAllChildren();
}

void QorSSceneContext::QorContext::resetParams() {
    mParams = mDefaultParams ? mDefaultParams->clone() : QorTSharedPointer<QorJSONValue>(new QorJSONValue);
}

void QorSSceneContext::QorContext::setParentParams(QorObjParams* params) {
    mParentParams = params ? params : &mCamera;
    getEngineHooks().setHitStopNode(mHit, mParentParams);
}

QorSSceneContext::QorSSceneContext() = default;
QorSSceneContext::~QorSSceneContext() = default;

void QorSSceneContext::makeCurrent(QorContext* context) {
    mContext = context;
    if (QorSSetEng* sets = QorSSetEng::getInstance()) sets->setContext(context ? &context->mSet : nullptr);
    getEngineHooks().setHitContext(context ? context->mHit : nullptr);
    if (QorSScrollEng* scroll = QorSScrollEng::getInstance())
        scroll->setStage(context ? &context->mScroll : nullptr);
}

QorSceneGraph* QorSSceneContext::getDrawList() const {
    return mContext ? mContext->mDrawList.get() : nullptr;
}

QorObjParams* QorSSceneContext::getRootParams(int32_t index) const {
    return mContext ? mContext->getTaskRoot(index) : nullptr;
}

bool QorSSceneContext::addTask(QorTask* task, int32_t rootIndex, bool append) const {
    QorTaskRoot* root = mContext && task ? mContext->getTaskRoot(rootIndex) : nullptr;
    if (!root) return false;
    if (append)
        root->addChild(task);
    else
        root->addChildFirst(task);
    return true;
}

QorVector3 QorSSceneContext::toView(const QorVector3& point) const {
    if (!mContext) return point;
    return math::transformCoord(point, mContext->mParentParams->mLocalMatrix.getMatrix());
}

namespace {

// How far a view coordinate lies beyond half the view's extent.
float beyond(float value, float extent) {
    const float half = extent / 2.0f;
    return value < -half ? -value - half : value > half ? value - half : 0.0f;
}

} // namespace

float QorSSceneContext::getOutsideDistance(const QorVector3& point) const {
    if (!mContext) return 0.0f;
    const QorVector3 view = toView(point);
    return std::max(beyond(view.x, mContext->mViewWidth), beyond(view.y, mContext->mViewHeight));
}

float QorSSceneContext::getOutsideDistanceX(const QorVector3& point) const {
    return mContext ? beyond(toView(point).x, mContext->mViewWidth) : 0.0f;
}

float QorSSceneContext::getOutsideDistanceY(const QorVector3& point) const {
    return mContext ? beyond(toView(point).y, mContext->mViewHeight) : 0.0f;
}

void QorSSceneContext::addCollisionObject(QorObjAdjustRoot& node) const {
    QorObjAdjustRoot* root = mContext ? mContext->mScroll.mAdjustRoot.get() : nullptr;
    if (!root) return;
    // Linked last before the ring's first node is linked right after the root.
    root->getRingNext()->linkLast(node);
}

QorObjParams* QorSSceneContext::getCurrentCamera() {
    const QorSSceneContext* engine = getInstance();
    QorContext* context = engine ? engine->getContext() : nullptr;
    return context ? context->mParentParams : nullptr;
}

QorSSceneContext::QorTaskRoot* QorSSceneContext::getCurrentTaskRoot(int32_t index) {
    const QorSSceneContext* engine = getInstance();
    const QorContext* context = engine ? engine->getContext() : nullptr;
    return context ? context->getTaskRoot(index) : nullptr;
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
    QorResSetData* data = mContext->mSet.getSetData();
    if (!data) return nullptr;
    QorTSharedPointer<QorSetLayer> layer(QorSetLayer::create(data, name, mContext->mViewWidth,
                                                             mContext->mViewHeight, appearMargin,
                                                             removeMargin, mContext->mParentParams));
    if (layer.isNull()) return nullptr;
    mContext->mSetLayers[calcNameHash(name)] = layer;
    mContext->getTaskRoot(kSetLayerRoot)->addChild(layer.get());
    return layer.get();
}
