#include "engine/graphics/QorSOPassList.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorMatrix.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/resource/QorSResPool.h"

#include <array>
#include <cmath>
#include <cstring>

namespace {

using PassContext = QorSceneGraph::QorPassContext;
using PassDesc = QorSceneGraph::QorPassDesc;
using RTarget = QorSGraEng::QorResRTarget;

using enum PassDesc::Field;

// The plane z = 0 lies this far in front of a target's camera.
constexpr float kCameraDistance = 700.0f;

QorSGraEng::QorResTexture* targetTexture(RTarget* target, bool depth) {
    if (!target) return nullptr;
    QorSGraEng::QorTextureSet::SPtr set = depth ? target->getDepthTextureSet() : target->getTextureSet();
    return set ? set->findTexture(QorSOSprite::getDiffuseKey()) : nullptr;
}

// The texture set of a filter pass's sprite: the result texture in
// "diffuse", then the extra textures in their slots.
QorSGraEng::QorTextureSet::SPtr makeFilterTextures(const uint8_t* d, uint32_t flags) {
    QorSGraEng::QorTextureSet::SPtr set(new QorSGraEng::QorTextureSet);
    QorTSharedPointer<RTarget> result = RTarget::find(loadLE32(d + kResultTexture));
    if (QorSGraEng::QorResTexture* texture = targetTexture(result.get(), flags & PassContext::kResultDepth))
        set->setTexture(QorSOSprite::getDiffuseKey(), texture);
    for (uint32_t i = 0; i < PassDesc::kExtraTextureCount; ++i) {
        const uint8_t* entry = d + kExtraTextures + i * kExtraTextureSize;
        const uint32_t hash = loadLE32(entry);
        if (!hash) continue;
        QorTSharedPointer<RTarget> target = RTarget::find(hash);
        if (!target) continue;
        if (QorSGraEng::QorResTexture* texture = targetTexture(target.get(), loadLE32(entry + 8) & 1))
            set->setTexture(loadLE32(entry + 4), texture);
    }
    return set;
}

QorSOSprite::SPtr makeResultSprite(QorSceneGraph::QorResRenderingPass* renderingPass, const uint8_t* d,
                                   uint32_t flags, PassContext* pass, QorObjParams* parentParams,
                                   QorSceneGraph* outerGraph) {
    QorSOSprite::SPtr sprite(new QorSOSprite);
    sprite->mColorBlendMode = loadLEI32(d + kResultBlend);
    sprite->mAlphaBlendMode = 10; // keep
    QorMatrix& local = sprite->mLocalMatrix;
    local.scale(loadLEF32(d + kResultScale), loadLEF32(d + kResultScale + 4),
                loadLEF32(d + kResultScale + 8));
    local.rotateX(loadLEF32(d + kResultRotation));
    local.rotateY(loadLEF32(d + kResultRotation + 4));
    local.rotateZ(loadLEF32(d + kResultRotation + 8));
    local.translate(loadLEF32(d + kResultTranslation), loadLEF32(d + kResultTranslation + 4),
                    loadLEF32(d + kResultTranslation + 8));
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (flags & PassContext::kFilter) {
        // Drawn only by its own pass's filter drawing: in no graph.
        sprite->setWholeTexture(white, makeFilterTextures(d, flags).get());
        sprite->mMinFilter = 1;
        sprite->mMagFilter = 1;
    } else {
        sprite->mParentParams = parentParams;
        sprite->setWholeTexture(white, pass->mColorTarget->getTextureSet().get());
        outerGraph->addSOByPriority(sprite.get(), 0);
    }
    if (QorSceneGraph::QorShaderSet* set = renderingPass->findShaderSet(loadLE32(d + kResultShaderSet))) {
        QorSharedInstanceLock lock;
        sprite->mShaderSet = set;
    }
    return sprite;
}

// Where a view's scissor rectangle (left, bottom, width, height, from the
// back buffer's centre) lies in the back buffer's clip space. A pass without
// a target of its own that draws within its view's scissor draws where the
// view is, as the view's own camera does, not over the whole back buffer.
std::array<float, 4> placementOf(const float* rect) {
    QorSGraEng* engine = QorSGraEng::getInstance();
    const float width = engine ? float(engine->getScreenWidth()) : 0.0f;
    const float height = engine ? float(engine->getScreenHeight()) : 0.0f;
    if (!(width > 0.0f && height > 0.0f && rect[2] > 0.0f && rect[3] > 0.0f)) return {1.0f, 1.0f, 0.0f, 0.0f};
    return {rect[2] / width, rect[3] / height, (2.0f * rect[0] + rect[2]) / width,
            (2.0f * rect[1] + rect[3]) / height};
}

// A camera that shows the target's pixels one to one on the plane z = 0.
void setTargetCamera(PassContext* pass, float width, float height) {
    QorMatrix& projection = pass->getProjectionMatrix();
    projection.setPerspectiveFovLH(2.0f * std::atan(height / 2.0f / kCameraDistance), width / height, 100.0f,
                                   1900.0f);
    projection.preTranslate(0.0f, 0.0f, kCameraDistance);
    const float shiftX = -0.5f / width, shiftY = 0.5f / height;
    if (shiftX != 0.0f || shiftY != 0.0f) projection.translate(shiftX, shiftY, 0.0f);
    pass->mViewProjStale = 1;
}

} // namespace

QorSceneGraph::QorSOPassList::QorSOPassList() : QorSO(1) {}

// The rendering pass, the names, the run order, then the graph.
QorSceneGraph::QorSOPassList::~QorSOPassList() {
    {
        QorSharedInstanceLock lock;
        mRenderingPass.reset();
    }
    mPassNames.clear();
    mPassContexts.clear();
    mSceneGraph.reset();
}

void QorSceneGraph::QorSOPassList::setRenderingPass(QorResRenderingPass* pass) {
    QorSharedInstanceLock lock;
    mRenderingPass = pass;
}

void QorSceneGraph::QorSOPassList::addPassContext(QorPassContext* pass) {
    if (!pass) return;
    mPassContexts.emplace_back(pass);
    mPassNames[pass->mNameHash] = pass;
}

QorSceneGraph::QorPassContext* QorSceneGraph::QorSOPassList::findPassContext(uint32_t nameHash) const {
    auto it = mPassNames.find(nameHash);
    return it == mPassNames.end() ? nullptr : it->second.get();
}

QorSceneGraph::QorSORendererPassList::~QorSORendererPassList() = default;

void QorSceneGraph::QorSORendererPassList::draw(QorPassContext* outer, QorSO* object) {
    auto* list = static_cast<QorSOPassList*>(object);
    QorSceneGraph* graph = list ? list->getSceneGraph() : nullptr;
    if (!graph) return;
    for (const QorSOPassList::PassSPtr& pass : list->getPassContexts()) {
        updateLightMatrices(graph, pass.get());
        if ((pass->mFlags & QorPassContext::kOuterScissor) && outer) {
            std::memcpy(pass->mScissorRect, outer->mScissorRect, sizeof pass->mScissorRect);
            if (!pass->mColorTarget && !outer->mColorTarget)
                pass->setPlacement(placementOf(outer->mScissorRect).data());
        }
        pass->bind();
        pass->clear();
        graph->render(pass.get());
        pass->transfer();
    }
    if (outer) outer->bind();
}

QorSceneGraph::QorSOPassList* createSOPassList(QorSceneGraph::QorResRenderingPass* renderingPass,
                                               QorObjParams* parentParams, QorSceneGraph* outerGraph,
                                               QorSceneGraph* graph) {
    auto* list = new QorSceneGraph::QorSOPassList;
    list->setSceneGraph(graph);
    list->setRenderingPass(renderingPass);
    if (outerGraph) outerGraph->addSOByPriority(list, 0);
    if (!renderingPass) return list;
    for (const PassDesc& stored : renderingPass->getPassDescs()) {
        // Bits 11 and 12 go into the resource's own description when neither is set.
        auto& desc = const_cast<PassDesc&>(stored);
        uint8_t* d = desc.mBytes;
        uint32_t flags = loadLE32(d + PassDesc::kFlags);
        const uint32_t outputs = PassContext::kColorOutput | PassContext::kDepthSurface;
        if (!(flags & outputs)) {
            flags |= outputs;
            storeUnaligned(d + PassDesc::kFlags, flags);
        }
        PassContext::SPtr pass(new PassContext);
        QorTSharedPointer<RTarget> color, depth;
        if (const uint32_t hash = loadLE32(d + kColorTarget)) {
            color = RTarget::find(hash);
            if (!color) continue;
        }
        if (const uint32_t hash = loadLE32(d + kDepthTarget)) {
            depth = RTarget::find(hash);
            if (!depth) continue;
        }
        pass->mNameHash = loadLE32(d + PassDesc::kNameHash);
        pass->mFlags = flags;
        pass->setShadowMap(d[kShadowMap] & 0x0F, d[kShadowMap] >> 4);
        for (int i = 0; i < 4; ++i) pass->mClearColor[i] = loadLEF32(d + kClearColor + 4 * i);
        pass->setClearDepth(loadLEF32(d + kClearDepth));
        pass->mClearStencil = d[kClearStencil];
        pass->setTargets(color.get(), depth.get());
        pass->setForceColorBlendMode(loadLEI32(d + kForceColorBlend));
        pass->setForceAlphaBlendMode(loadLEI32(d + kForceAlphaBlend));
        if (flags & PassContext::kOwnScissor) {
            for (int i = 0; i < 4; ++i) pass->mScissorRect[i] = loadLEF32(d + kScissor + 4 * i);
        } else if (color) {
            const float w = float(color->mWidth), h = float(color->mHeight);
            const float rect[4] = {-w / 2.0f, -h / 2.0f, w, h};
            std::memcpy(pass->mScissorRect, rect, sizeof rect);
        }
        list->addPassContext(pass.get());
        if ((flags & PassContext::kResultSprite) && color && outerGraph) {
            QorSOSprite::SPtr sprite =
                makeResultSprite(renderingPass, d, flags, pass.get(), parentParams, outerGraph);
            pass->mResultSprite = sprite.get();
        }
        if (color) setTargetCamera(pass.get(), float(color->mWidth), float(color->mHeight));
    }
    return list;
}
