#pragma once
// The sprite renderer: consecutive sprites that share texture set and render
// settings become one batch, transformed to world space on the CPU and drawn
// as one triangle list with the built-in shader pair or the pass's shader set.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorShaderSet.h"

#include <cstdint>
#include <vector>

class QorSOSprite::QorSORendererSprite : public QorSceneGraph::QorSORenderer {
public:
    using SPtr = QorTSharedPointer<QorSORendererSprite>;

    // Elements "position", "uv", "modColor", "addColor", "color2", "color3".
    struct BatchVertex {
        float position[3];
        float uv[2];
        float modColor[4];
        float addColor[4];
        float color2[4];
        float color3[4];
    };
    static_assert(sizeof(BatchVertex) == 84);
    // Vertices per batch, a whole number of triangles.
    static constexpr uint32_t kCapacity = 1020;
    static constexpr uint32_t kLayoutSize = 76;

    // Records the vertex buffer's creation and the built-in shaders' code.
    QorSORendererSprite();
    ~QorSORendererSprite() override;

    void begin(QorSceneGraph::QorPassContext* pass) override;
    // Outside any pass nothing is drawn.
    void draw(QorSceneGraph::QorPassContext* pass, QorSceneGraph::QorSO* object) override;
    void end(QorSceneGraph::QorPassContext* pass) override;

    // Adds one piece of geometry, ending the batch first when its state differs.
    void append(QorSceneGraph::QorPassContext* pass, QorSOSprite* sprite, const uint8_t* meshRecord,
                QorSGraEng::QorTextureSet* textureSet);
    // Records the batch and empties it.
    void flush(QorSceneGraph::QorPassContext* pass);

    QorSGraEng::QorResVB* getVertexBuffer() const { return mVertexBuffer.get(); }
    QorSGraEng::QorResSeparateShader* getVertexShader() const { return mVertexShader.get(); }
    QorSGraEng::QorResSeparateShader* getPixelShader() const { return mPixelShader.get(); }
    QorSharedBuffer* getLayout() const { return mLayout.get(); }
    // The built-in pair's GLSL texts.
    static const char* getVertexSource();
    static const char* getPixelSource();

private:
    void appendVertex(const float position[3], const float uv[2], const float modColor[4],
                      const float addColor[4], const float color2[4], const float color3[4]);
    void appendFullScreen(QorSceneGraph::QorPassContext* pass, QorSOSprite* sprite, const float modColor[4],
                          const float addColor[4]);

    uint32_t mCapacity = kCapacity;
    uint32_t mCount = 0;
    QorTSharedPointer<QorSGraEng::QorResVB> mVertexBuffer;
    std::vector<BatchVertex> mStaging;
    QorTSharedPointer<QorSGraEng::QorResSeparateShader> mVertexShader;
    QorTSharedPointer<QorSGraEng::QorResSeparateShader> mPixelShader;
    QorTSharedPointer<QorSharedBuffer> mLayout;
    QorTSharedPointer<QorSGraEng::QorTextureSet> mTextureSet;
    int32_t mColorBlendMode = 0;
    int32_t mAlphaBlendMode = 0;
    int32_t mMinFilter = 1;
    int32_t mMagFilter = 1;
    int32_t mStencilFunc = 7;
    int32_t mStencilRef = 0;
    int32_t mStencilMask = 255;
    int32_t mStencilFailOp = 0;
    int32_t mStencilDepthFailOp = 0;
    int32_t mStencilPassOp = 0;
    QorSceneGraph::QorShaderSetEntry mShaderSetEntry;
    const QorSceneGraph::QorUniformValueMap* mUniformMap = nullptr;
    float mScissorRect[4] = {};
    uint8_t mStencilTest = 0;
    uint8_t mViewProjPending = 1;
    uint8_t mColorWriteMask = 0;
};
