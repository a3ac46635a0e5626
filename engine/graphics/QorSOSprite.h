#pragma once
// The sprite scene object (kind 2): one mesh record of a sprite geometry
// buffer, the texture set it samples and the render settings it is drawn
// with; and its renderer, which batches consecutive sprites into one draw.
//
// Sprite geometry buffer, little-endian: a u32 record count, then 24-byte
// mesh records (a word, vertex format, vertex offset, index offset, vertex
// count, index count; offsets from the record's start). Format 0 vertices are
// x, y, z, u, v; format 1 adds r, g, b, a. Indices are u16 triangle lists.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/graphics/QorShaderSet.h"

#include <cstdint>
#include <vector>

class QorSharedBuffer;

class QorSOSprite : public QorSceneGraph::QorSO {
public:
    using SPtr = QorTSharedPointer<QorSOSprite>;
    class QorSORendererSprite;

    // A texture region's pixel rectangle, in texels.
    struct PixelRect {
        uint32_t x = 0;
        uint32_t y = 0;
        uint32_t width = 0;
        uint32_t height = 0;
    };
    // One quad for setQuads. Corner colours: lower-left, upper-left,
    // upper-right, lower-right.
    struct QuadDesc {
        const PixelRect* region = nullptr;
        float centreX = 0.0f;
        float centreY = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        float colors[4][4] = {};
    };
    // One point for setRibbon: position, the way the ribbon's face turns
    // there, and the texture coordinates of its two edges.
    struct RibbonPoint {
        float position[3] = {};
        float normal[3] = {};
        float uv1[2] = {};
        float uv2[2] = {};
    };

    // Indices are 16-bit.
    static constexpr uint32_t kMaxQuads = 16384;
    static constexpr uint32_t kMaxRibbonPoints = 16385;

    QorSOSprite();
    ~QorSOSprite() override;

    // Takes the buffer and selects record <index>; an index past the record
    // count leaves no mesh record. Null releases the geometry.
    void setGeometry(QorSharedBuffer* buffer, uint32_t index);
    // Releases the geometry and the texture set; the settings stay.
    void clearDrawEntries();
    // Textured quads on the set's "diffuse" texture; the set becomes the
    // sprite's. A null set changes nothing. Quads past kMaxQuads are left out.
    void setQuads(const std::vector<QuadDesc>& quads, QorSGraEng::QorTextureSet* textureSet);
    // One quad showing the whole "diffuse" texture at its pixel size, centred
    // on the origin. A null set changes nothing.
    void setWholeTexture(const float color[4], QorSGraEng::QorTextureSet* textureSet);
    // A ribbon of the width along the points, one quad per segment; fewer than
    // two points release the geometry. Points past kMaxRibbonPoints are left out.
    void setRibbon(const std::vector<RibbonPoint>& points, float width);

    QorSharedBuffer* getGeometry() const { return mGeometry.get(); }
    // Null when the sprite draws no geometry.
    const uint8_t* getMeshRecord() const { return mMeshRecord; }

    // The name hash of "diffuse", the slot the builders and the renderer read.
    static uint32_t getDiffuseKey();

private:
    void releaseGeometry();

    QorTSharedPointer<QorSharedBuffer> mGeometry;
    const uint8_t* mMeshRecord = nullptr;

public:
    // Blend mode codes of the blend-mode command: colour Alpha, alpha Normal.
    int32_t mColorBlendMode = 1;
    int32_t mAlphaBlendMode = 0;
    // 0 point, 1 linear.
    int32_t mMinFilter = 1;
    int32_t mMagFilter = 1;
    int32_t mStencilFunc = 7; // always
    int32_t mStencilRef = 0;
    int32_t mStencilMask = 255;
    int32_t mStencilFailOp = 0; // keep
    int32_t mStencilDepthFailOp = 0;
    int32_t mStencilPassOp = 0;
    // Reach every vertex as "color2" and "color3".
    float mColor2[4] = {};
    float mColor3[4] = {};
    // x, y, width, height; a width of 0 uses the pass's rectangle.
    float mScissorRect[4] = {};
    // Truncates the world translation's x and y to whole units.
    uint8_t mSnap = 0;
    // Clears the stencil buffer to 0 just before the sprite.
    uint8_t mClearStencil = 0;
    uint8_t mStencilTest = 0;
    // Bit 3 red, 2 green, 1 blue, 0 alpha.
    uint8_t mColorWriteMask = 0x0F;
};
