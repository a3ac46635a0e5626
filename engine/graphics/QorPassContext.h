#pragma once
// One rendering pass at run time: its name, camera and light camera, clear
// values, targets and scissor rectangle, result sprite, forced blend modes,
// and the shader-set entry current while an object is drawn.

#include "engine/core/QorMatrix.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/graphics/QorShaderSet.h"

#include <cstdint>

class QorSceneGraph::QorPassContext : public QorTSharedInstance<QorPassContext> {
public:
    using SPtr = QorTSharedPointer<QorPassContext>;

    // Bits of mFlags, shared with the pass descriptions.
    enum : uint32_t {
        kClearColor = 0x1,
        kClearDepth = 0x2,
        kClearStencil = 0x4,
        kOuterScissor = 0x8,
        kResultSprite = 0x10,
        kForceColorBlend = 0x20,
        kForceAlphaBlend = 0x40,
        kOwnScissor = 0x80,
        kViewTimesProjection = 0x100,
        kFilter = 0x200,
        kResultDepth = 0x400,
        kColorOutput = 0x800,
        kDepthSurface = 0x1000,
        kEditorBackground = 0x2000,
    };

    QorPassContext();
    ~QorPassContext() override;
    QorPassContext(const QorPassContext&) = delete;
    QorPassContext& operator=(const QorPassContext&) = delete;

    // Records the pass's display, targets, scissor rectangle and depth test,
    // then refreshes the projection info from the projection matrix.
    void bind();
    // Both record only when the pass clears anything (flag bits 0 to 2).
    void clear();
    void transfer();

    void setViewMatrix(const QorMatrix& matrix);
    QorMatrix& getViewMatrix() { return mViewMatrix; }
    // Whoever changes the projection sets mViewProjStale.
    QorMatrix& getProjectionMatrix() { return mProjectionMatrix; }
    // View x projection with kViewTimesProjection, else the projection alone,
    // then the placement; recomputed only when stale.
    const QorMatrix& getViewProjMatrix();
    // Where the picture lands on its surface: clip x and y scaled by the first
    // two values, then offset by the last two ({1, 1, 0, 0}: the whole surface).
    void setPlacement(const float placement[4]);
    const float* getPlacement() const { return mPlacement; }
    const float* getProjectionInfo() const { return mProjectionInfo; }
    const QorMatrix& getLightViewMatrix() const { return mLightViewMatrix; }
    const QorMatrix& getLightViewProjMatrix() const { return mLightViewProjMatrix; }
    const float* getScissorRect() const { return mScissorRect; }

    void setClearDepth(float depth) { mClearDepth = depth; }
    void setShadowMap(uint8_t index, uint8_t count) {
        mShadowMapIndex = index;
        mShadowMapCount = count;
    }
    // Null stands for the back buffer (or its depth surface).
    void setTargets(QorSGraEng::QorResRTarget* color, QorSGraEng::QorResRTarget* depth);
    // Apply only while kForceColorBlend or kForceAlphaBlend is set.
    void setForceColorBlendMode(int32_t code) { mForceColorBlendMode = code; }
    void setForceAlphaBlendMode(int32_t code) { mForceAlphaBlendMode = code; }

    uint32_t mNameHash = 0;
    QorMatrix mViewMatrix;
    QorMatrix mProjectionMatrix;
    QorMatrix mViewProjMatrix;
    // Field of view, aspect, near and far.
    float mProjectionInfo[4] = {};
    QorMatrix mLightViewMatrix;
    QorMatrix mLightProjectionMatrix;
    QorMatrix mLightViewProjMatrix;
    float mClearColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float mClearDepth = 1.0f;
    float mShadowRange = 1.0f / 35.0f;
    uint8_t mClearStencil = 0;
    uint8_t mShadowMapIndex = 0;
    uint8_t mShadowMapCount = 0;
    float mScissorRect[4] = {0.0f, 0.0f, 256.0f, 256.0f};
    int32_t mDisplay = 0;
    uint32_t mFlags = kClearColor | kClearDepth | kColorOutput | kDepthSurface;
    // Null stands for the back buffer and its depth surface.
    QorTSharedPointer<QorSGraEng::QorResRTarget> mColorTarget;
    QorTSharedPointer<QorSGraEng::QorResRTarget> mDepthTarget;
    QorTSharedPointer<QorSO> mResultSprite;
    QorShaderSetEntry mShaderSetEntry;
    int32_t mForceColorBlendMode = 0;
    int32_t mForceAlphaBlendMode = 0;
    uint8_t mViewProjStale = 0;
    uint8_t mDepthTest = 0;

private:
    float mPlacement[4] = {1.0f, 1.0f, 0.0f, 0.0f};
};
