#include "engine/scene/QorWorkBase.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/math/QorVector.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSScrollEng.h"

#include <algorithm>
#include <cassert>

namespace {

// The excess of a view coordinate over half the view's extent.
float excess(float value, float extent) {
    const float half = extent / 2.0f;
    if (value < -half) return -value - half;
    if (value > half) return value - half;
    return 0.0f;
}

QorSSceneContext::QorContext* currentContext() {
    const QorSSceneContext* engine = QorSSceneContext::getInstance();
    return engine ? engine->getContext() : nullptr;
}

// The position in view coordinates of the current context, which must exist.
math::Vector3 inView(const QorSSceneContext::QorContext& context, const math::Vector3& position) {
    return math::transformCoord(position, context.mParentParams->mLocalMatrix.getMatrix());
}

[[maybe_unused]] bool isLinked(const QorTaskNode& node) {
    return node.getParentNode() || !node.getChildList().empty();
}

} // namespace

QorWorkBase::QorHandler::~QorHandler() = default;
void QorWorkBase::QorHandler::onOutOfArea(QorWorkBase*) {}
void QorWorkBase::QorHandler::onDetach(QorWorkBase*) {}

QorWorkBase::QorWorkBase(int32_t a0, int32_t a1, int32_t a2, int32_t a3)
    : mCreateArg0(a0), mCreateArg1(a1), mCreateArg2(a2), mCreateArg3(a3) {}

QorWorkBase::~QorWorkBase() = default;

QorOVKTypeInfo* QorWorkBase::getOVKTypeInfo() const {
    return &getOVKStaticTypeInfo();
}

QOR_DEFINE_OVK_OBJECT_FORWARDERS(QorWorkBase)

QorWorkBase& QorWorkBase::operator=(const QorWorkBase& other) {
    assert(!isLinked(*this) && !isLinked(other) && "only works outside a tree are copied");
    if (this == &other) return *this;
    mNodeType = other.mNodeType;
    mSkip = other.mSkip;
    mFinished = other.mFinished;
    mEnd = other.mEnd;
    copyScriptState(other);
    QorObjParams::operator=(other);
    mCreateArg0 = other.mCreateArg0;
    mCreateArg1 = other.mCreateArg1;
    mCreateArg2 = other.mCreateArg2;
    mCreateArg3 = other.mCreateArg3;
    mSetFlags = other.mSetFlags;
    mRootIndex = other.mRootIndex;
    return *this;
}

void QorWorkBase::onDetach() {
    // The parent may be part way through its destructor: only the tree link is read.
    if (!getParentNode()) return;
    for (const auto& handler : mHandlerList)
        if (handler) handler->onDetach(this);
}

bool QorWorkBase::canRemoveOutOfArea() {
    return true;
}

void QorWorkBase::applySetData(const void*) {}

float QorWorkBase::getTimeScale() {
    const QorSApplication* app = QorSApplication::getInstance();
    return getWorldTimeScale() * (app ? app->speed : 1.0f);
}

CO_FUNC(QorWorkBase, waitProc) {
    struct QorCoLocalImpl : QorCoLocal {
        float elapsed = 0.0f;
    };
    CO_BEGIN(waitProc);
    // The step is added after the comparison: the last one may overshoot.
    while (coArgs.frames > coLocal.elapsed) {
        coLocal.elapsed += getTimeScale();
        CO_SLEEP(0);
    }
    CO_END;
}

QorWorkBase::HandlerList::iterator QorWorkBase::addHandler(QorHandler* handler) {
    mHandlerList.emplace_back(handler);
    return std::prev(mHandlerList.end());
}

void QorWorkBase::notifyOutOfArea() {
    for (const auto& handler : mHandlerList)
        if (handler) handler->onOutOfArea(this);
}

void QorWorkBase::setLayer(QorWorkBase* work, int32_t rootIndex, QorObjParams* paramParent, bool attachLast) {
    work->mRootIndex = rootIndex;
    QorSSceneContext::QorTaskRoot* root = QorSSceneContext::getCurrentTaskRoot(rootIndex);
    if (root) {
        if (attachLast)
            root->addChild(work);
        else
            root->addChildFirst(work);
    }
    work->mParentParams = paramParent ? paramParent : root;
}

void QorWorkBase::attachChildWork(QorWorkBase* child, QorObjParams* paramParent) {
    child->mNodeType = mNodeType;
    child->mRootIndex = mRootIndex;
    addChild(child);
    child->mParentParams = paramParent ? paramParent : this;
}

float QorWorkBase::getOffscreenDistance(const math::Vector3& position) {
    const QorSSceneContext::QorContext* context = currentContext();
    if (!context) return 0.0f;
    const math::Vector3 view = inView(*context, position);
    return std::max(excess(view.x, context->mViewWidth), excess(view.y, context->mViewHeight));
}

float QorWorkBase::getOffscreenDistanceX(const math::Vector3& position) {
    const QorSSceneContext::QorContext* context = currentContext();
    return context ? excess(inView(*context, position).x, context->mViewWidth) : 0.0f;
}

float QorWorkBase::getOffscreenDistanceY(const math::Vector3& position) {
    const QorSSceneContext::QorContext* context = currentContext();
    return context ? excess(inView(*context, position).y, context->mViewHeight) : 0.0f;
}

void QorWorkBase::toViewPosition(math::Vector3& out, const math::Vector3& position) {
    if (const QorSSceneContext::QorContext* context = currentContext()) out = inView(*context, position);
}

void QorWorkBase::getPositionUnderCamera(QorObjParams* object, math::Vector3& out) {
    out = object ? object->accumulateLocalMatrices(QorSSceneContext::getCurrentCamera()).getPosition()
                 : math::Vector3{};
}

uint32_t QorWorkBase::getMapChipAttr(const math::Vector3& position) {
    const QorSScrollEng* engine = QorSScrollEng::getInstance();
    return engine ? engine->getChipAttr(QorVector3(position.x, position.y, position.z)) : 0;
}

int32_t QorWorkBase::setMapCell(int32_t layer, int32_t column, int32_t row, uint16_t value) {
    const QorSScrollEng* engine = QorSScrollEng::getInstance();
    return engine ? engine->setCell(layer, column, row, value) : 0;
}

uint16_t QorWorkBase::getMapCell(int32_t layer, int32_t column, int32_t row) {
    const QorSScrollEng* engine = QorSScrollEng::getInstance();
    return engine ? engine->getCell(layer, column, row) : 0;
}

void QorWorkBase::copyMapCells(int32_t layer, int32_t srcColumn, int32_t srcRow, int32_t dstColumn,
                               int32_t dstRow, int32_t width, int32_t height) {
    if (const QorSScrollEng* engine = QorSScrollEng::getInstance())
        engine->copyCells(layer, srcColumn, srcRow, dstColumn, dstRow, width, height);
}

// A child of the task, not of the scripted task it derives from natively.
class QorWorkBase::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorWorkBase> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(&QorTask::getOVKStaticTypeInfo(), "QorWorkBase") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(QorWorkBase)

QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(getOVKWorkBaseSPtrTypeInfo, QorWorkBase, "QorWorkBase::SPtr")
