#include "game/frame/cRenderingInfo.h"

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOPassList.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorShaderSet.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/math/Matrix.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/resource/QorSResPool.h"
#include "engine/window/QorWnd.h"
#include "game/effect/ScreenMask.h"
#include "game/frame/cSceneManager.h"

#include <cmath>
#include <functional>

QOR_DEFINE_DTI(cRenderingInfo, QorObject)

void (*cRenderingInfo::sUpdateBloomFilter)(QorObject* filter) = nullptr;

namespace {

using PassContext = QorSceneGraph::QorPassContext;

QorTWeakPointer<cRenderingInfo>& currentLink() {
    static QorTWeakPointer<cRenderingInfo> link;
    return link;
}

// The object-sequence resource of the key, or null.
QorResObjSeq* findSequenceResource(uint32_t key) {
    QorSResPool* pool = QorSResPool::getInstance();
    return dynamic_cast<QorResObjSeq*>(pool ? pool->find(key) : nullptr);
}

constexpr float kEyeDistance = 700.0f;
constexpr float kNear = 100.0f;
constexpr float kFar = 1900.0f;
constexpr float kInterfaceWidth = 1920.0f;
constexpr float kInterfaceHeight = 1080.0f;
constexpr float kWorldWidth = 480.0f;
constexpr float kWorldHeight = 270.0f;

// The engine's stencil comparisons and operations used here.
constexpr int32_t kStencilNever = 0;
constexpr int32_t kStencilEqual = 5;
constexpr int32_t kStencilNotEqual = 6;
constexpr int32_t kStencilKeep = 0;
constexpr int32_t kStencilReplace = 2;

} // namespace

cRenderingInfo::cRenderingInfo() = default;

cRenderingInfo::~cRenderingInfo() {
    // Pass records go before the graphs they draw.
    for (cPass& pass : mPasses) pass.mContext.reset();
    for (Graph& graph : mGraphs) {
        graph.mPassList.reset();
        graph.mGraph.reset();
    }
}

void cRenderingInfo::cPass::setProjection(float width, float height) {
    if (!mContext) return;
    const float fov = 2.0f * std::atan((height / 2.0f) / kEyeDistance);
    math::Matrix m = math::multiply(math::translation(0.0f, 0.0f, kEyeDistance),
                                    math::perspectiveFovLH(fov, width / height, kNear, kFar));
    // Pixel centres of the device layer sit half a pixel off.
    m = math::multiply(m, math::translation(-0.5f / width, 0.5f / height, 0.0f));
    mContext->mProjectionMatrix.set(m);
    mContext->mViewProjStale = 1;
}

void cRenderingInfo::build(cScene* scene, cSceneManager* sceneManager, QorWnd* window) {
    mScene = scene;
    mSceneManager = sceneManager;
    mWindow = window;
    QorSceneGraph* target = window ? window->findSceneGraph() : nullptr;
    QorObjParams* parent = sceneManager ? sceneManager->getViewParams() : nullptr;

    const uint32_t resources[2] = {kWorldPassesHash, kInterfacePassesHash};
    for (int32_t i = 0; i < 2; ++i) {
        mGraphs[i].mGraph = new QorSceneGraph;
        const QorResObjSeq* resource = findSequenceResource(resources[i]);
        QorTSharedPointer<QorSceneGraph::QorResRenderingPass> content(resource ? resource->getRenderingPass()
                                                                               : nullptr);
        if (!content) return;
        mGraphs[i].mPassList = createSOPassList(content.get(), parent, target, mGraphs[i].mGraph.get());
    }

    const char* const names[kPassCount] = {"Diffuse", "ScrollFar", "Darkness", "Interface"};
    const std::function<void(cPass&)> setUps[kPassCount] = {
        [](cPass& pass) { pass.setProjection(kWorldWidth, kWorldHeight); },
        [](cPass& pass) { pass.setProjection(kWorldWidth, kWorldHeight); },
        [](cPass& pass) {
            if (const auto& target = pass.mContext->mColorTarget)
                pass.setProjection(float(target->mWidth), float(target->mHeight));
        },
        [](cPass& pass) { pass.setProjection(kInterfaceWidth, kInterfaceHeight); },
    };
    for (int32_t j = 0; j < kPassCount; ++j) {
        cPass& pass = mPasses[j];
        const auto& list = mGraphs[j == kInterface ? 1 : 0].mPassList;
        pass.mContext = list ? list->findPassContext(calcNameHash(names[j])) : nullptr;
        if (!pass.mContext) continue;
        PassContext& context = *pass.mContext;
        context.mClearStencil = 0;
        context.mFlags |= PassContext::kClearStencil;
        setUps[j](pass);
        pass.mParams.mParentParams = parent;
        auto* sprite = dynamic_cast<QorSOSprite*>(context.mResultSprite.get());
        if (context.mColorTarget && sprite) {
            const float k = kInterfaceWidth / float(context.mColorTarget->mWidth);
            sprite->mLocalMatrix.set(math::scaling(k, k, 1.0f));
            sprite->mMinFilter = 0;
            sprite->mMagFilter = 0;
        }
    }
}

void cRenderingInfo::setPassProjection(int32_t pass, float width, float height) {
    if (pass >= 0 && pass < kPassCount) mPasses[pass].setProjection(width, height);
}

void cRenderingInfo::setViewScale(float windowWidth, float windowHeight, float scale) {
    PassContext* diffuse = mPasses[kDiffuse].mContext.get();
    if (!diffuse) return;
    mViewWidth = scale * kInterfaceWidth;
    if (QorSceneGraph::QorSO* sprite = diffuse->mResultSprite.get()) {
        const float aspect = windowHeight / (windowWidth * kInterfaceHeight / kInterfaceWidth);
        sprite->mLocalMatrix.set(math::scaling(1.0f / scale, aspect * (1.0f / scale), 1.0f));
    }
}

QorTSharedPointer<QorSGraEng::QorTextureSet> cRenderingInfo::getPassTextureSet(int32_t pass) const {
    PassContext* context = getPassContext(pass);
    if (!context || !context->mColorTarget) return nullptr;
    return context->mColorTarget->getTextureSet();
}

QorSceneGraph::QorPassContext* cRenderingInfo::getPassContext(int32_t pass) const {
    return pass >= 0 && pass < kPassCount ? mPasses[pass].mContext.get() : nullptr;
}

void cRenderingInfo::enableDiffuseClear() {
    if (PassContext* context = mPasses[kDiffuse].mContext.get()) context->mFlags |= PassContext::kClearColor;
}

void cRenderingInfo::disableDiffuseClear() {
    if (PassContext* context = mPasses[kDiffuse].mContext.get()) context->mFlags &= ~PassContext::kClearColor;
}

void setCurrentRenderingInfo(cRenderingInfo* info) {
    currentLink() = info;
}

cRenderingInfo* getCurrentRenderingInfo() {
    return currentLink().get();
}

void addSOToInterfacePass(QorSceneGraph::QorSO* object) {
    cRenderingInfo* info = getCurrentRenderingInfo();
    QorSceneGraph* graph = info ? info->getInterfaceGraph() : nullptr;
    if (!graph || !object) return;
    graph->addSOByPriority(object, 0);
    const QorResObjSeq* resource = findSequenceResource(cRenderingInfo::kInterfacePassesHash);
    object->mShaderSet.assign(resource ? resource->findShaderSet(calcNameHash("ObjInterface")) : nullptr);
}

void cRenderingInfo::setDiffuseOutputFlags(uint32_t flags) {
    PassContext* context = mPasses[kDiffuse].mContext.get();
    QorSceneGraph::QorSO* sprite = context ? context->mResultSprite.get() : nullptr;
    if (!sprite) return;
    sprite->mVisible = uint8_t(flags);
    sprite->mWorldVisible = uint8_t(flags >> 8);
}

namespace {

QorSOSprite* findNodeSprite(QorObjSeq* sequence, const char* nodeName) {
    QorObjSeq::QorNode* node = sequence ? sequence->findNode(calcNameHash(nodeName)) : nullptr;
    return node ? node->mSprite.get() : nullptr;
}

} // namespace

void applyObjInterfaceShader(QorObjSeq* sequence) {
    if (!sequence) return;
    if (QorObjSeq::QorNode* root = sequence->findNode(calcNameHash("Root")))
        root->setShaderSet(cRenderingInfo::kInterfacePassesHash, calcNameHash("ObjInterface"));
}

namespace {

// The screen mask sits below the rendering info: it reaches the interface
// pass through this hook. The mask only draws there while a rendering info is
// current, and that needs this file, so the hook is in place whenever it matters.
[[maybe_unused]] const bool kMaskReachesTheInterfacePass = [] {
    ScreenMask::cEx::sSetInterfacePass = [](QorObjSeq& sequence) {
        if (cRenderingInfo* info = getCurrentRenderingInfo()) sequence.setDrawList(info->getInterfaceGraph());
        applyObjInterfaceShader(&sequence);
    };
    return true;
}();

} // namespace

void setStencilTestSO(uint8_t reference, QorSOSprite* sprite, bool equal) {
    if (!sprite) return;
    sprite->mColorWriteMask = 0x0F;
    sprite->mStencilTest = 1;
    sprite->mStencilFunc = equal ? kStencilEqual : kStencilNotEqual;
    sprite->mStencilRef = reference;
    sprite->mStencilMask = 255;
    sprite->mStencilFailOp = kStencilKeep;
    sprite->mStencilDepthFailOp = kStencilKeep;
    sprite->mStencilPassOp = kStencilKeep;
}

void setStencilTest(uint8_t reference, QorObjSeq* sequence, bool equal) {
    setStencilTestSO(reference, findNodeSprite(sequence, "Root"), equal);
}

void setStencilWriteSO(uint8_t reference, QorSOSprite* sprite) {
    if (!sprite) return;
    sprite->mColorWriteMask = 0;
    sprite->mStencilTest = 1;
    sprite->mStencilFunc = kStencilNever;
    sprite->mStencilRef = reference;
    sprite->mStencilMask = 255;
    sprite->mStencilFailOp = kStencilReplace;
    sprite->mStencilDepthFailOp = kStencilKeep;
    sprite->mStencilPassOp = kStencilKeep;
}

void setStencilWrite(uint8_t reference, QorObjSeq* sequence, const char* nodeName) {
    setStencilWriteSO(reference, findNodeSprite(sequence, nodeName ? nodeName : ""));
}
