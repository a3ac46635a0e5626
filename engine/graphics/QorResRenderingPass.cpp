#include "engine/graphics/QorResRenderingPass.h"

QorSceneGraph::QorResRenderingPass::QorResRenderingPass(uint32_t key) : QorRes(key) {}
QorSceneGraph::QorResRenderingPass::QorResRenderingPass(const char* name) : QorRes(name) {}
QorSceneGraph::QorResRenderingPass::~QorResRenderingPass() = default;

void QorSceneGraph::QorResRenderingPass::setShaderSet(uint32_t hash, QorShaderSet* shaderSet) {
    if (shaderSet)
        mShaderSets[hash] = shaderSet;
    else
        mShaderSets.erase(hash);
}

QorSceneGraph::QorShaderSet* QorSceneGraph::QorResRenderingPass::findShaderSet(uint32_t hash) const {
    auto it = mShaderSets.find(hash);
    return it == mShaderSets.end() ? nullptr : it->second.get();
}
