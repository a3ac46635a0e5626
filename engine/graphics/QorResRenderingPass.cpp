#include "engine/graphics/QorResRenderingPass.h"

#include "engine/core/QorLittleEndian.h"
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

void QorSceneGraph::QorResRenderingPass::setShaderSet(uint32_t hash, uint32_t recordSize,
                                                      const uint8_t* records, uint32_t count) {
    QorShaderSet::SPtr set(findShaderSet(hash));
    if (!set) set = new QorShaderSet();
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* record = records + size_t(i) * recordSize;
        QorShaderSet::Member& member = set->getMember(static_cast<int32_t>(loadLE32(record)));
        member.mShaders[0] = findShader(loadLE32(record + 4));
        member.mShaders[1] = findShader(loadLE32(record + 8));
        member.mValues[0] = loadLE32(record + 12);
        if (recordSize >= 28)
            for (uint32_t v = 0; v < 3; ++v) member.mValues[1 + v] = loadLE32(record + 16 + 4 * v);
        if (recordSize >= 32) member.mShaders[2] = findShader(loadLE32(record + 28));
        if (recordSize >= 64) {
            for (uint32_t v = 0; v < 7; ++v) member.mValues[4 + v] = loadLE32(record + 32 + 4 * v);
            member.mBytes[0] = record[60];
            member.mBytes[1] = record[61];
        }
    }
    mShaderSets[hash] = set;
}

QorSceneGraph::QorShaderSet* QorSceneGraph::QorResRenderingPass::findShaderSet(uint32_t hash) const {
    auto it = mShaderSets.find(hash);
    return it == mShaderSets.end() ? nullptr : it->second.get();
}

void QorSceneGraph::QorResRenderingPass::setShader(uint32_t id, QorSGraEng::QorResSeparateShader* shader) {
    mShaders[id] = shader;
}

void QorSceneGraph::QorResRenderingPass::removeShader(uint32_t id) {
    mShaders.erase(id);
}

QorSGraEng::QorResSeparateShader* QorSceneGraph::QorResRenderingPass::findShader(uint32_t id) const {
    auto it = mShaders.find(id);
    return it == mShaders.end() ? nullptr : it->second.get();
}

void QorSceneGraph::QorResRenderingPass::setPassDescs(const uint8_t* source, uint32_t stride,
                                                      uint32_t count) {
    mPassDescs.resize(count);
    const uint32_t length = std::min(stride, QorPassDesc::kSize);
    for (uint32_t i = 0; i < count; ++i)
        std::memcpy(mPassDescs[i].mBytes, source + size_t(i) * stride, length);
}
