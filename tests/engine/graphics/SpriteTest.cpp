#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorImplRecord.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/runtime/QorEngineSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using G = QorSGraEng;

G::QorTextureSet::SPtr textureOf(int32_t width, int32_t height) {
    G::QorTextureSet::SPtr set(new G::QorTextureSet);
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    texture->mWidth = width;
    texture->mHeight = height;
    set->setTexture(calcNameHash("diffuse"), texture.get());
    return set;
}

uint32_t word(const QorSharedBuffer* buffer, uint32_t offset) {
    uint32_t value = 0;
    std::memcpy(&value, buffer->getData() + offset, 4);
    return value;
}

// Floats of vertex i of the sprite's single record.
std::vector<float> vertex(const QorSOSprite& sprite, uint32_t i, uint32_t floats) {
    std::vector<float> out(floats);
    std::memcpy(out.data(), sprite.getGeometry()->getData() + 28 + 4 * floats * i, 4 * floats);
    return out;
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        getEngineSettings().reset();
        G::create()->newCmdBuffer();
    }
    void TearDown() override { G::destroy(); }
    G::QorImplRecord::QorScopedSelect mRecording;
};

TEST_F(SpriteTest, ANewSpriteDrawsAlphaBlendedLinearAndUnstencilled) {
    QorSOSprite::SPtr sprite(new QorSOSprite);
    EXPECT_EQ(sprite->getKind(), 2);
    EXPECT_EQ(sprite->mColorBlendMode, 1);
    EXPECT_EQ(sprite->mAlphaBlendMode, 0);
    EXPECT_EQ(sprite->mMinFilter, 1);
    EXPECT_EQ(sprite->mMagFilter, 1);
    EXPECT_EQ(sprite->mStencilFunc, 7);
    EXPECT_EQ(sprite->mStencilMask, 255);
    EXPECT_EQ(sprite->mColorWriteMask, 0x0F);
    EXPECT_EQ(sprite->mScissorRect[2], 0.0f);
    EXPECT_EQ(sprite->mSnap | sprite->mClearStencil | sprite->mStencilTest, 0);
    EXPECT_EQ(sprite->getGeometry(), nullptr);
    EXPECT_EQ(sprite->getMeshRecord(), nullptr);
    EXPECT_EQ(QorSOSprite::getDiffuseKey(), 0xA7D01CE7u);
}

TEST_F(SpriteTest, QuadsSampleOneTexelInsideTheirRegion) {
    G::QorTextureSet::SPtr set = textureOf(64, 64);
    const QorSOSprite::PixelRect region{0, 0, 32, 32};
    QorSOSprite::QuadDesc quad;
    quad.region = &region;
    quad.width = 32;
    quad.height = 32;
    for (int k = 0; k < 4; ++k) quad.colors[k][3] = float(k);
    QorSOSprite::SPtr sprite(new QorSOSprite);
    sprite->setQuads({quad}, set.get());
    const QorSharedBuffer* buffer = sprite->getGeometry();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->getSize(), 184u);
    const uint32_t header[7] = {1, 24, 1, 24, 168, 4, 6};
    for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(word(buffer, 4 * i), header[i]) << i;
    EXPECT_EQ(sprite->getMeshRecord(), buffer->getData() + 4);
    EXPECT_EQ(vertex(*sprite, 0, 9), (std::vector<float>{-16, -16, 0, 1 / 64.0f, 31 / 64.0f, 0, 0, 0, 0}));
    EXPECT_EQ(vertex(*sprite, 2, 9), (std::vector<float>{16, 16, 0, 31 / 64.0f, 1 / 64.0f, 0, 0, 0, 2}));
    uint16_t indices[6];
    std::memcpy(indices, buffer->getData() + 172, sizeof indices);
    EXPECT_EQ(std::vector<uint16_t>(indices, indices + 6), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(sprite->mTextureSet, set);

    // A null set changes nothing, not even the geometry.
    sprite->setQuads({}, nullptr);
    EXPECT_EQ(sprite->getGeometry(), buffer);
    const float white[4] = {1, 1, 1, 1};
    sprite->setWholeTexture(white, nullptr);
    EXPECT_EQ(sprite->getGeometry(), buffer);

    // An empty list still installs a buffer and the set.
    QorSOSprite::SPtr empty(new QorSOSprite);
    empty->setQuads({}, set.get());
    ASSERT_NE(empty->getGeometry(), nullptr);
    EXPECT_EQ(empty->getGeometry()->getSize(), 28u);
    EXPECT_EQ(word(empty->getGeometry(), 20), 0u);
    EXPECT_EQ(word(empty->getGeometry(), 24), 0u);
    EXPECT_EQ(empty->mTextureSet, set);
}

TEST_F(SpriteTest, QuadsBeyondWhatSixteenBitIndicesReachAreLeftOut) {
    G::QorTextureSet::SPtr set = textureOf(8, 8);
    QorSOSprite::SPtr sprite(new QorSOSprite);
    sprite->setQuads(std::vector<QorSOSprite::QuadDesc>(QorSOSprite::kMaxQuads + 3), set.get());
    EXPECT_EQ(word(sprite->getGeometry(), 20), 4 * QorSOSprite::kMaxQuads);
    uint16_t last = 0;
    std::memcpy(&last, sprite->getGeometry()->getData() + sprite->getGeometry()->getSize() - 2, 2);
    EXPECT_EQ(last, 0xFFFF);
}

TEST_F(SpriteTest, AWholeTextureShowsAtItsPixelSize) {
    G::QorTextureSet::SPtr set = textureOf(100, 50);
    QorSOSprite::SPtr sprite(new QorSOSprite);
    const float color[4] = {0.5f, 0.25f, 1, 1};
    sprite->setWholeTexture(color, set.get());
    ASSERT_NE(sprite->getGeometry(), nullptr);
    EXPECT_EQ(sprite->getGeometry()->getSize(), 184u);
    EXPECT_EQ(vertex(*sprite, 0, 9), (std::vector<float>{-50, -25, 0, 0, 1, 0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(vertex(*sprite, 2, 9), (std::vector<float>{50, 25, 0, 1, 0, 0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(sprite->mTextureSet, set);
}

TEST_F(SpriteTest, RibbonsRunAlongTheirPointsAcrossTheNormal) {
    QorSOSprite::SPtr sprite(new QorSOSprite);
    QorSOSprite::RibbonPoint a, b;
    b.position[0] = 10;
    a.normal[2] = b.normal[2] = 1;
    a.uv1[1] = 1;
    b.uv2[0] = 1;
    sprite->setRibbon({a, b}, 2);
    ASSERT_NE(sprite->getGeometry(), nullptr);
    EXPECT_EQ(sprite->getGeometry()->getSize(), 120u);
    const uint32_t header[7] = {1, 24, 0, 24, 104, 4, 6};
    for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(word(sprite->getGeometry(), 4 * i), header[i]) << i;
    EXPECT_EQ(vertex(*sprite, 0, 5), (std::vector<float>{0, -1, 0, 0, 1}));
    EXPECT_EQ(vertex(*sprite, 1, 5), (std::vector<float>{10, -1, 0, 0, 0}));
    EXPECT_EQ(vertex(*sprite, 2, 5), (std::vector<float>{10, 1, 0, 1, 0}));
    EXPECT_EQ(vertex(*sprite, 3, 5), (std::vector<float>{0, 1, 0, 0, 0}));

    // An inner point averages its two sides before normalising; a corner of
    // 90 degrees turns its side by 45. A point without a normal stays on the line.
    QorSOSprite::RibbonPoint c = b;
    c.position[1] = 10;
    QorSOSprite::RibbonPoint flat = c;
    flat.normal[2] = 0;
    sprite->setRibbon({a, b, c, flat}, 2);
    EXPECT_EQ(word(sprite->getGeometry(), 20), 12u);
    const std::vector<float> corner = vertex(*sprite, 1, 5);
    EXPECT_NEAR(corner[0], 10 + 0.70710678f, 1e-6f);
    EXPECT_NEAR(corner[1], -0.70710678f, 1e-6f);
    EXPECT_EQ(vertex(*sprite, 9, 5)[0], 10.0f);
    EXPECT_EQ(vertex(*sprite, 9, 5)[1], 10.0f);

    // One point releases the geometry; the texture set stays.
    G::QorTextureSet::SPtr set = textureOf(4, 4);
    sprite->setTextureSet(set.get());
    sprite->setRibbon({a}, 2);
    EXPECT_EQ(sprite->getGeometry(), nullptr);
    EXPECT_EQ(sprite->getMeshRecord(), nullptr);
    EXPECT_EQ(sprite->mTextureSet, set);
}

TEST_F(SpriteTest, GeometryPicksARecordAndClearingKeepsTheSettings) {
    QorTSharedPointer<QorSharedBuffer> buffer(new QorSharedBuffer(4 + 2 * 24));
    std::memset(buffer->getData(), 0, buffer->getSize());
    const uint32_t two = 2;
    std::memcpy(buffer->getData(), &two, 4);
    QorSOSprite::SPtr sprite(new QorSOSprite);
    sprite->setGeometry(buffer.get(), 1);
    EXPECT_EQ(sprite->getMeshRecord(), buffer->getData() + 28);
    sprite->setGeometry(buffer.get(), 2);
    EXPECT_EQ(sprite->getGeometry(), buffer.get());
    EXPECT_EQ(sprite->getMeshRecord(), nullptr);

    G::QorTextureSet::SPtr set = textureOf(4, 4);
    sprite->setGeometry(buffer.get(), 0);
    sprite->setTextureSet(set.get());
    sprite->mMagFilter = 0;
    sprite->clearDrawEntries();
    EXPECT_EQ(sprite->getGeometry(), nullptr);
    EXPECT_EQ(sprite->getMeshRecord(), nullptr);
    EXPECT_FALSE(sprite->mTextureSet);
    EXPECT_EQ(sprite->mMagFilter, 0);
    EXPECT_EQ(buffer->getRefCount(), 1);
}

} // namespace
