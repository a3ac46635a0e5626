#pragma once
// The map-chip scene object (kind 3): a fixed batch of textured quads, one per
// chip a map layer shows. The layer lays the quads out once and rewrites
// their texture coordinates every frame in the object's vertex data; the
// renderer sends a copy of that data each frame and draws every quad of the
// capacity. The object's own render settings let map commands turn a layer
// into a stencil mask or draw it only where such a mask was written.
//
// Vertex data: four vertices a quad, (left, top), (left, bottom),
// (right, bottom), (right, top), each x, y, z, u, v as floats; quad i draws
// the indices 4i, 4i + 1, 4i + 2, 4i, 4i + 2, 4i + 3.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSceneGraph.h"

#include <cstdint>

class QorSharedBuffer;

class QorSOMapChip : public QorSceneGraph::QorSO {
public:
    using SPtr = QorTSharedPointer<QorSOMapChip>;
    class QorSORendererMapChip;

    static constexpr int32_t kKind = 3;
    static constexpr uint32_t kVertexSize = 20;
    static constexpr uint32_t kQuadSize = 4 * kVertexSize;

    // Records the creation of both buffers and the index pattern.
    explicit QorSOMapChip(uint32_t quadCapacity);
    ~QorSOMapChip() override;

    // "position" (three floats) and "uv" (two floats).
    static QorSGraEng::VertexElements getVertexElements();

    uint32_t getQuadCapacity() const { return mQuadCapacity; }
    QorSGraEng::QorResVB* getVertexBuffer() const { return mVertexBuffer.get(); }
    QorSGraEng::QorResIB* getIndexBuffer() const { return mIndexBuffer.get(); }
    QorSharedBuffer* getVertexData() const { return mVertexData.get(); }
    uint32_t getIndexCount() const { return mIndexCount; }

    // Blend-mode codes: colour Alpha, alpha Normal.
    int32_t mColorBlendMode = 1;
    int32_t mAlphaBlendMode = 0;
    // 0 point, 1 linear.
    int32_t mMinFilter = 1;
    int32_t mMagFilter = 1;

private:
    uint32_t mQuadCapacity;
    QorTSharedPointer<QorSGraEng::QorResVB> mVertexBuffer;
    QorTSharedPointer<QorSGraEng::QorResIB> mIndexBuffer;
    QorTSharedPointer<QorSharedBuffer> mVertexData;
    uint32_t mIndexCount;

public:
    int32_t mStencilFunc = 7; // always
    int32_t mStencilRef = 0;
    int32_t mStencilMask = 255;
    int32_t mStencilFailOp = 0; // keep
    int32_t mStencilDepthFailOp = 0;
    int32_t mStencilPassOp = 0;
    // Truncates the world translation's x and y to whole units.
    uint8_t mSnap = 0;
    uint8_t mStencilTest = 0;
    // Bit 3 red, 2 green, 1 blue, 0 alpha.
    uint8_t mColorWriteMask = 0x0F;
    // x, y, width, height; a width of 0 uses the pass's rectangle.
    float mScissorRect[4] = {};
};
