#include "game/frame/cScene.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/runtime/QorTaskNode.h"
#include "engine/window/QorWndView.h"
#include "game/frame/cApplication.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/cSceneUpdate.h"
#include "game/frame/cTaskCamera.h"

cScene* cSceneDTI::createScene(cSceneManager*, QorWndView*, const std::shared_ptr<cSceneParams>&,
                               void*) const {
    return nullptr;
}

std::shared_ptr<cSceneParams> cSceneDTI::createDefaultParams() const {
    return nullptr;
}

// Derived scenes read their records in their own createScene.
OZ_DEFINE_SCENE_DTI(cScene, "cScene", &QorTaskNode::sMyDTI,
                    new cScene(manager ? manager->getApplication() : nullptr, manager, view))

QorOVKTypeInfo* cScene::getOVKTypeInfo() const {
    return QorTask::getOVKTypeInfo();
}

QOR_DEFINE_OVK_OBJECT_FORWARDERS(cScene)

void cSceneContext::resetSettings() {
    mCameraArea[0] = -FLT_MAX;
    mCameraArea[1] = FLT_MAX;
    mCameraArea[2] = -FLT_MAX;
    mCameraArea[3] = FLT_MAX;
    mSceneFlags = 0;
    mNoPauseBits = 0;
    resetParams();
}

namespace {

std::shared_ptr<cApplication> lockApplication(cApplication* application) {
    return application ? application->weak_from_this().lock() : nullptr;
}

} // namespace

cScene::cScene(cApplication* application, cSceneManager* manager, QorWndView* windowView)
    : cDebugPrint(this), mSceneManager(manager), mWindowView(windowView) {
    mContext.mApplication = lockApplication(application);
    mContext.resetSettings();
    mRenderingInfo = new cRenderingInfo;
    mScrollControl = new cScrollControlMember;
    mVirtualKeys = new cVirtualKeyCtrl;
    mRenderingInfo->build(this, manager, windowView);
    updateScreenScale();
    addChild(mVirtualKeys.get());
    cScene::initSceneContext();
}

cScene::~cScene() {
    if (mPlayTime) {
        mPlayTime->end();
        mPlayTime.reset();
    }
    if (cTaskShaderEffect* effect = mShaderEffect.get()) effect->end();
    mShaderEffect = nullptr;
    mVirtualKeys.reset();
    mScrollControl.reset();
    mShareParams.clear();
    mRenderingInfo.reset();
    mContext.detachRootChildren();
    // The engines must not keep serving a context that goes.
    if (QorSSceneContext* engine = QorSSceneContext::getInstance())
        if (engine->getContext() == &mContext) engine->makeCurrent(nullptr);
    mContext.mApplication.reset();
}

void cScene::initSceneContext() {
    mContext.resetSettings();
    // The filter controller outlives the old roots.
    QorTSharedPointer<cTaskShaderEffect> effect(mShaderEffect.get());
    if (effect) effect->detach(false);
    if (mRootTask) mRootTask->detach(true);

    mRootTask = new QorTask;
    addChild(mRootTask);
    mCamera = new cTaskCamera(mContext.mApplication);

    mContext.mDrawList = mRenderingInfo->getWorldGraph();
    mContext.mLightList = nullptr;
    mContext.setParentParams(mCamera);
    mContext.mViewWidth = float(getViewWidth());
    mContext.mViewHeight = 270.0f;
    for (auto& slot : mContext.mTaskRoots) {
        slot = new QorSSceneContext::QorTaskRoot;
        slot->mParentParams = mCamera;
        mRootTask->addChild(slot.get());
    }
    mContext.mTaskRoots[0]->addChild(new cScenePreUpdate(this));
    QorSSceneContext::QorTaskRoot* last = mContext.mTaskRoots[kLastRoot].get();
    last->addChild(new cScenePostUpdate(this));
    if (!effect) {
        effect = new cTaskShaderEffect;
        effect->mName = "main";
        mShaderEffect = effect.get();
    }
    last->addChild(effect.get());
    mCamera->mParentParams = this;
    mContext.mTaskRoots[kCameraRoot]->addChild(mCamera);
}

void cScene::makeContextCurrent() {
    if (QorSSceneContext* engine = QorSSceneContext::getInstance()) engine->makeCurrent(&mContext);
}

void cScene::makeCurrent() {
    makeContextCurrent();
    if (const std::shared_ptr<cApplication> application = mContext.mApplication.lock())
        application->setCurrentScene(this);
}

CO_FUNC(cScene, main) {
    CO_BEGIN(main);
    makeContextCurrent();
    CO_CALL(sceneInit);
    CO_CALL_ASYNC(sceneMain, 256);
    for (;;) {
        // Making the context current also clears the hit lists of the last frame.
        makeCurrent();
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cScene, sceneInit) {
    CO_BEGIN(sceneInit);
    CO_END;
}

CO_FUNC(cScene, sceneMain) {
    CO_BEGIN(sceneMain);
    CO_END;
}

void cScene::onLeave() {
    if (cTaskShaderEffect* effect = mShaderEffect.get()) effect->end();
    mShaderEffect = nullptr;
}

void cScene::updateScreenScale() {
    float width = 1920.0f, height = 1080.0f;
    if (const std::shared_ptr<cApplication> application = mContext.mApplication.lock()) {
        if (const QorWndView* view = application->getMainView()) {
            // A view not yet sized keeps the reference size rather than dividing by 0.
            if (view->getSize().width > 0.0f && view->getSize().height > 0.0f) {
                width = view->getSize().width;
                height = view->getSize().height;
            }
        }
    }
    const float s = 1920.0f / width;
    mLocalMatrix.setScaling(s, s, 1.0f);
    mRenderingInfo->setViewScale(width, height, s);
    mRenderingInfo->setPassProjection(cRenderingInfo::kDiffuse, 480.0f * s, 270.0f * s);
    mRenderingInfo->setPassProjection(cRenderingInfo::kScrollFar, 480.0f * s, 270.0f * s);
}

QorTask* cScene::findTask(const QorDTI* dti, int32_t value) {
    if (!dti) return nullptr;
    for (const auto& root : mContext.mTaskRoots) {
        if (!root) continue;
        QorTaskNode* end = root->getLast()->getNext();
        for (QorTaskNode* node = root->getNext(); node != end; node = node->getNext()) {
            if (node->mNodeType != uint32_t(value) || !node->getDTI()->isKindOf(dti)) continue;
            if (auto* task = dynamic_cast<QorTask*>(node)) return task;
        }
    }
    return nullptr;
}

QorSceneGraph* cScene::getWorldSceneGraph() const {
    return mRenderingInfo->getWorldGraph();
}

QorSceneGraph* cScene::getInterfaceSceneGraph() const {
    return mRenderingInfo->getInterfaceGraph();
}

QorObjParams* cScene::getInterfacePassParams() const {
    return mRenderingInfo->getInterfacePassParams();
}

void cScene::makeRenderingInfoCurrent() const {
    setCurrentRenderingInfo(mRenderingInfo.get());
}

namespace {

constexpr float kHalfViewWidth = 240.0f;
constexpr float kHalfViewHeight = 135.0f;

} // namespace

uint32_t cScene::getViewWidth() {
    return 480u + mViewExtraWidth;
}

void cScene::getCameraPos(math::Vector3& out) const {
    out = mCamera ? mCamera->mPos : math::Vector3{};
}

float cScene::getCameraX() const {
    return mCamera ? mCamera->mPos.x : 0.0f;
}

float cScene::getCameraY() const {
    return mCamera ? mCamera->mPos.y : 0.0f;
}

math::Vector2 cScene::getViewLeft() const {
    return {getCameraX() - kHalfViewWidth, getCameraY()};
}

math::Vector2 cScene::getViewRight() const {
    return {getCameraX() + kHalfViewWidth, getCameraY()};
}

float cScene::getViewTop() const {
    return getCameraY() - kHalfViewHeight;
}

float cScene::getViewBottom() const {
    return getCameraY() + kHalfViewHeight;
}

bool cScene::isPosInView(const math::Vector2& point) const {
    const float x = getCameraX(), y = getCameraY();
    return x - kHalfViewWidth <= point.x && point.x <= x + kHalfViewWidth && y - kHalfViewHeight <= point.y &&
           point.y <= y + kHalfViewHeight;
}

bool cScene::isXRangeInView(float x, int32_t width) const {
    const float hw = float(width >> 1), camera = getCameraX();
    return !(camera - kHalfViewWidth > x + hw || x - hw > camera + kHalfViewWidth);
}

bool cScene::isYRangeInView(float y, int32_t height) const {
    const float hh = float(height >> 1), camera = getCameraY();
    return !(camera - kHalfViewHeight > y + hh || y - hh > camera + kHalfViewHeight);
}

bool cScene::isRectInView(const math::Vector2& centre, int32_t width, int32_t height) {
    return isXRangeInView(centre.x, width) && isYRangeInView(centre.y, height);
}

bool cScene::isXInView(float x) const {
    const float camera = getCameraX();
    return camera - kHalfViewWidth <= x - 16.0f && x + 16.0f <= camera + kHalfViewWidth;
}

bool cScene::isYInView(float y) const {
    const float camera = getCameraY();
    return camera - kHalfViewHeight <= y - 4.0f && y + 4.0f <= camera + kHalfViewHeight;
}
