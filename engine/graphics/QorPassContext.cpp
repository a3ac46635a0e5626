#include "engine/graphics/QorPassContext.h"

#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/math/Vector.h"

#include <algorithm>
#include <cmath>

QorSceneGraph::QorPassContext::QorPassContext() = default;

QorSceneGraph::QorPassContext::~QorPassContext() {
    for (auto& shader : mShaderSetEntry.mShaders) shader.reset();
    mResultSprite.reset();
    QorSharedInstanceLock lock;
    mDepthTarget.reset();
    mColorTarget.reset();
}

void QorSceneGraph::QorPassContext::bind() {
    if (QorSGraEng* engine = QorSGraEng::getInstance()) {
        // Each record on its own: one that does not fit leaves the rest to try.
        engine->pushCmd(QorSGraEng::CmdSetCurrentDisplay(mDisplay));
        engine->pushCmd(QorSGraEng::CmdSetCurrentRTarget(mColorTarget.get(), mDepthTarget.get(),
                                                         (mFlags & kColorOutput) ? 1 : 0,
                                                         (mFlags & kDepthSurface) ? 1 : 0));
        engine->pushCmd(
            QorSGraEng::CmdSetCissorRect(mScissorRect[0], mScissorRect[1], mScissorRect[2], mScissorRect[3]));
        engine->pushCmd(QorSGraEng::CmdSetRenderState(1, mDepthTest ? 1 : 0));
    }
    const QorMatrix& p = mProjectionMatrix;
    const float zn = -p.get(3, 2) / p.get(2, 2);
    mProjectionInfo[0] = 2.0f * std::atan(1.0f / p.get(1, 1));
    mProjectionInfo[1] = p.get(1, 1) / p.get(0, 0);
    mProjectionInfo[2] = zn;
    mProjectionInfo[3] = zn * p.get(2, 2) / (p.get(2, 2) - 1.0f);
}

void QorSceneGraph::QorPassContext::clear() {
    const uint32_t clearFlags = mFlags & (kClearColor | kClearDepth | kClearStencil);
    if (!clearFlags) return;
    QorSGraEng::pushToInstance(QorSGraEng::CmdClear(mClearColor[0], mClearColor[1], mClearColor[2],
                                                    mClearColor[3], mClearDepth, mClearStencil, clearFlags));
}

void QorSceneGraph::QorPassContext::transfer() {
    if (mFlags & (kClearColor | kClearDepth | kClearStencil))
        QorSGraEng::pushToInstance(QorSGraEng::CmdTransferBuffer());
}

void QorSceneGraph::QorPassContext::setViewMatrix(const QorMatrix& matrix) {
    mViewMatrix = matrix;
    mViewProjStale = 1;
}

const QorMatrix& QorSceneGraph::QorPassContext::getViewProjMatrix() {
    if (mViewProjStale) {
        if (mFlags & kViewTimesProjection) {
            QorMatrix product;
            mViewMatrix.multiply(mProjectionMatrix, product);
            mViewProjMatrix = product;
        } else {
            mViewProjMatrix = mProjectionMatrix;
        }
        if (mPlacement[0] != 1.0f || mPlacement[1] != 1.0f || mPlacement[2] != 0.0f ||
            mPlacement[3] != 0.0f) {
            mViewProjMatrix.scale(mPlacement[0], mPlacement[1], 1.0f);
            mViewProjMatrix.translate(mPlacement[2], mPlacement[3], 0.0f);
        }
        mViewProjStale = 0;
    }
    return mViewProjMatrix;
}

void QorSceneGraph::QorPassContext::setPlacement(const float placement[4]) {
    if (std::equal(placement, placement + 4, mPlacement)) return;
    std::copy_n(placement, 4, mPlacement);
    mViewProjStale = 1;
}

void QorSceneGraph::QorPassContext::setTargets(QorSGraEng::QorResRTarget* color,
                                               QorSGraEng::QorResRTarget* depth) {
    QorSharedInstanceLock lock;
    mColorTarget = color;
    mDepthTarget = depth;
}

void QorSceneGraph::updateLightMatrices(QorSceneGraph* graph, QorPassContext* pass) {
    if (!graph || !pass) return;
    const QorMatrix& p = pass->mProjectionMatrix;
    const float halfFov = std::atan(1.0f / p.get(1, 1));
    const float zn = -p.get(3, 2) / p.get(2, 2);
    const float zf = zn * p.get(2, 2) / (p.get(2, 2) - 1.0f);
    const float halfDepth = (zf - zn) * pass->mShadowRange * 0.5f;
    const float distance = zn + halfDepth;
    const float radius = std::max(std::tan(halfFov) * distance, halfDepth);
    // A projection that is no perspective (the identity of a pass whose owner
    // has not set its camera) has no depth range to fit: the light camera
    // stays as it was rather than turning into NaNs.
    if (!std::isfinite(radius) || !std::isfinite(distance) || radius <= 0.0f) return;

    QorMatrix inverseView = pass->mViewMatrix;
    inverseView.invert();
    const math::Vector3 forward = math::normalize(inverseView.getRow(2));
    const math::Vector3 eye = inverseView.getRow(3);
    const math::Vector3 centre{eye.x + forward.x * distance, eye.y + forward.y * distance,
                               eye.z + forward.z * distance};
    const math::Vector3 light{graph->mLightDirection[0], graph->mLightDirection[1],
                              graph->mLightDirection[2]};
    const math::Vector3 x = math::normalize(math::Vector3{light.z, 0.0f, -light.x});
    const math::Vector3 y = math::cross(light, x);

    // The light stands 2r back from the centre, so the sphere of radius r
    // around it fills the light's view from depth r to 3r.
    math::Matrix world;
    const math::Vector3 rows[4] = {x,
                                   y,
                                   light,
                                   {centre.x - 2.0f * radius * light.x, centre.y - 2.0f * radius * light.y,
                                    centre.z - 2.0f * radius * light.z}};
    for (int r = 0; r < 4; ++r) {
        world.m[r][0] = rows[r].x;
        world.m[r][1] = rows[r].y;
        world.m[r][2] = rows[r].z;
        world.m[r][3] = r == 3 ? 1.0f : 0.0f;
    }
    QorMatrix lightView;
    lightView.set(world);
    lightView.invert();
    pass->mLightViewMatrix.set(lightView.getMatrix());
    pass->mLightProjectionMatrix.setPerspectiveFovLH(2.0f * std::atan(0.5f), 1.0f, radius, 3.0f * radius);
    QorMatrix product;
    pass->mLightViewMatrix.multiply(pass->mLightProjectionMatrix, product);
    pass->mLightViewProjMatrix = product;
}
