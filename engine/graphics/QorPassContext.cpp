#include "engine/graphics/QorPassContext.h"

#include "engine/graphics/QorSGraEngRes.h"

QorSceneGraph::QorPassContext::QorPassContext() = default;

QorSceneGraph::QorPassContext::~QorPassContext() {
    for (auto& shader : mShaderSetEntry.mShaders) shader.reset();
    mResultSprite.reset();
    mDepthTarget.reset();
    mColorTarget.reset();
}
