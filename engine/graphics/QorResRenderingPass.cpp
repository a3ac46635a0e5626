#include "engine/graphics/QorResRenderingPass.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorSGraEngRes.h"

#include <algorithm>
#include <cstring>

namespace {

void putFloat(uint8_t* bytes, uint32_t offset, float value) {
    std::memcpy(bytes + offset, &value, 4);
}

} // namespace

QorSceneGraph::QorPassDesc::QorPassDesc() {
    std::memset(mBytes, 0, kSize);
    for (uint32_t offset : {20u, 24u, 64u, 68u, 72u}) putFloat(mBytes, offset, 1.0f);
    for (uint32_t offset : {40u, 44u}) putFloat(mBytes, offset, 256.0f);
}

float QorSceneGraph::QorPassDesc::getFloat(uint32_t offset) const {
    float value = 0.0f;
    if (offset <= kSize - 4) std::memcpy(&value, mBytes + offset, 4);
    return value;
}

QorSceneGraph::QorResRenderingPass::QorResRenderingPass(uint32_t key) : QorRes(key) {}
QorSceneGraph::QorResRenderingPass::QorResRenderingPass(const char* name) : QorRes(name) {}
QorSceneGraph::QorResRenderingPass::~QorResRenderingPass() = default;

void QorSceneGraph::QorResRenderingPass::setShaderSet(uint32_t hash, QorShaderSet* shaderSet) {
    if (shaderSet)
        mShaderSets[hash] = shaderSet;
    else
        mShaderSets.erase(hash);
}

void QorSceneGraph::QorResRenderingPass::setShaderSet(uint32_t hash, uint32_t stride, const uint8_t* records,
                                                      uint32_t count) {
    using D = QorShaderSetDesc;
    // Loaders build sets on their threads while the main thread may hold the shaders.
    QorSharedInstanceLock lock;
    QorShaderSet::SPtr set(findShaderSet(hash));
    if (!set) set = new QorShaderSet();
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* record = records + size_t(i) * stride;
        QorShaderSetEntry& entry = set->getOrCreateEntry(loadLE32(record + D::kPassName));
        entry.mShaders[0] = findShader(loadLE32(record + D::kVertexShader));
        entry.mShaders[1] = findShader(loadLE32(record + D::kPixelShader));
        entry.mFlags = loadLE32(record + D::kFlags);
        if (stride >= D::kComputeShader) {
            entry.mFaceCullingMode = int32_t(loadLE32(record + D::kFaceCullingMode));
            entry.mColorBlendMode = int32_t(loadLE32(record + D::kColorBlendMode));
            entry.mAlphaBlendMode = int32_t(loadLE32(record + D::kAlphaBlendMode));
        }
        if (stride >= D::kStencilOps) entry.mShaders[2] = findShader(loadLE32(record + D::kComputeShader));
        if (stride >= D::kSize) {
            for (uint32_t k = 0; k < 6; ++k)
                entry.mStencilOps[k] = int32_t(loadLE32(record + D::kStencilOps + 4 * k));
            entry.mStencilFunc = int32_t(loadLE32(record + D::kStencilFunc));
            entry.mStencilRef = record[D::kStencilRef];
            entry.mStencilMask = record[D::kStencilMask];
        }
    }
    mShaderSets[hash] = set;
}

QorSceneGraph::QorShaderSet* QorSceneGraph::QorResRenderingPass::findShaderSet(uint32_t hash) const {
    auto it = mShaderSets.find(hash);
    return it == mShaderSets.end() ? nullptr : it->second.get();
}

void QorSceneGraph::QorResRenderingPass::setShader(uint32_t id, QorSGraEng::QorResSeparateShader* shader) {
    QorSharedInstanceLock lock;
    mShaders[id] = shader;
}

void QorSceneGraph::QorResRenderingPass::removeShader(uint32_t id) {
    mShaders.erase(id);
}

QorSGraEng::QorResSeparateShader* QorSceneGraph::QorResRenderingPass::findShader(uint32_t id) const {
    auto it = mShaders.find(id);
    return it == mShaders.end() ? nullptr : it->second.get();
}

void QorSceneGraph::QorResRenderingPass::setPasses(const uint8_t* source, uint32_t stride, uint32_t count) {
    mPassDescs.resize(count);
    const uint32_t length = std::min(stride, QorPassDesc::kSize);
    for (uint32_t i = 0; i < count; ++i)
        std::memcpy(mPassDescs[i].mBytes, source + size_t(i) * stride, length);
}
