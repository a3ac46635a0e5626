#pragma once
// The sprite scene object (kind 2): draws one mesh record of a geometry
// buffer, or a list of textured quads.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/graphics/QorShaderSet.h"
#include "engine/runtime/QorColor.h"

#include <cstdint>
#include <vector>

class QorSharedBuffer;

class QorSOSprite : public QorSceneGraph::QorSO {
public:
    using SPtr = QorTSharedPointer<QorSOSprite>;

    // A quad by texture region (u0, v0, u1, v1), centre, size and corner colours.
    struct QorQuad {
        float region[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        float centre[2] = {};
        float size[2] = {};
        QorColor colors[4];
    };

    QorSOSprite();
    ~QorSOSprite() override;

    // Installs the buffer and selects mesh record <index> when the index is
    // below the buffer's record count; null drops the geometry.
    void setGeometry(QorSharedBuffer* buffer, uint32_t index);
    // Empties the quads and drops the geometry, its record and the texture set.
    void clearDrawEntries();
    // The quads become the sprite's geometry; an empty list gives none.
    void setQuads(const std::vector<QorQuad>& quads, QorSGraEng::QorTextureSet* textureSet);

    // A ribbon through trail points (ten floats each: position, facing,
    // first and second texture pair): two vertices per point, width apart
    // across the facing and the trail's direction, and a quad per segment.
    // Fewer than two points drop the ribbon.
    void setTrail(const float* points, uint32_t count, float width);

    // A trail vertex: position, then the first and second texture pair.
    struct QorTrailVertex {
        float position[3] = {};
        float uv1[2] = {};
        float uv2[2] = {};
    };
    const std::vector<QorTrailVertex>& getTrailVertices() const { return mTrailVertices; }
    const std::vector<uint16_t>& getTrailIndices() const { return mTrailIndices; }

    QorSharedBuffer* getGeometry() const { return mGeometry.get(); }
    uint32_t getMeshIndex() const { return mMeshIndex; }
    const std::vector<QorQuad>& getQuads() const { return mQuads; }

    uint32_t mBlend1 = 0;
    uint32_t mBlend2 = 0;
    int32_t mSampler1 = 1;
    int32_t mSampler2 = 1;
    // Copied into every vertex drawn.
    float mVertexVector1[4] = {};
    float mVertexVector2[4] = {};
    float mUniform[4] = {};

private:
    QorTSharedPointer<QorSharedBuffer> mGeometry;
    uint32_t mMeshIndex = 0;
    std::vector<QorQuad> mQuads;
    std::vector<QorTrailVertex> mTrailVertices;
    std::vector<uint16_t> mTrailIndices;
};
