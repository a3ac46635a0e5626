#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorImplRecord.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorResShaderSource.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSORendererSprite.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"

#include "tests/engine/graphics/RecordedCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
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

uint32_t spriteWord(const QorSharedBuffer* buffer, uint32_t offset) {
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
    for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(spriteWord(buffer, 4 * i), header[i]) << i;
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
    EXPECT_EQ(spriteWord(empty->getGeometry(), 20), 0u);
    EXPECT_EQ(spriteWord(empty->getGeometry(), 24), 0u);
    EXPECT_EQ(empty->mTextureSet, set);
}

TEST_F(SpriteTest, QuadsBeyondWhatSixteenBitIndicesReachAreLeftOut) {
    G::QorTextureSet::SPtr set = textureOf(8, 8);
    QorSOSprite::SPtr sprite(new QorSOSprite);
    sprite->setQuads(std::vector<QorSOSprite::QuadDesc>(QorSOSprite::kMaxQuads + 3), set.get());
    EXPECT_EQ(spriteWord(sprite->getGeometry(), 20), 4 * QorSOSprite::kMaxQuads);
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
    for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(spriteWord(sprite->getGeometry(), 4 * i), header[i]) << i;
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
    EXPECT_EQ(spriteWord(sprite->getGeometry(), 20), 12u);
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

using PassContext = QorSceneGraph::QorPassContext;
using SpriteRenderer = QorSOSprite::QorSORendererSprite;
using Vertex = SpriteRenderer::BatchVertex;

// The world matrix is recomputed at the next request.
void moveTo(QorSOSprite& sprite, float x, float y) {
    sprite.mLocalMatrix.setTranslation(x, y, 0);
    sprite.mWorldMatrixFrame = QorSApplication::getFrameCounter() - 1;
}

class SpriteRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        getEngineSettings().reset();
        start();
        QorSResPool::create();
        mEngine = QorSSceneGraphEng::create();
        mRenderer = new SpriteRenderer;
        clearRecords();
        mPass = new PassContext;
        mSet = textureOf(2, 2);
    }
    void TearDown() override {
        mRenderer.reset();
        mPass.reset();
        mSet.reset();
        QorSSceneGraphEng::destroy();
        QorSResPool::destroy();
        G::destroy();
    }
    void start() {
        mGraphics = G::create();
        mGraphics->newCmdBuffer();
    }
    void clearRecords() {
        G::destroy();
        start();
    }
    std::vector<const QorGraCmd::Cmd*> records() const { return recordedCommands(*mGraphics); }
    std::vector<uint32_t> codes() const { return recordedCodes(*mGraphics); }
    template <class T> std::vector<const T*> all() const {
        std::vector<const T*> out;
        for (const QorGraCmd::Cmd* cmd : records())
            if (cmd->mCode == T::kCode) out.push_back(static_cast<const T*>(cmd));
        return out;
    }
    // Vertices uploaded by each batch.
    std::vector<std::vector<Vertex>> batches() const {
        std::vector<std::vector<Vertex>> out;
        for (const G::CmdWriteVB* write : all<G::CmdWriteVB>()) {
            std::vector<Vertex> vertices(write->mSource.mCount / sizeof(Vertex));
            std::memcpy(vertices.data(), write->mSource.mBuffer->getData() + write->mSource.mOffset,
                        vertices.size() * sizeof(Vertex));
            out.push_back(vertices);
        }
        return out;
    }
    std::vector<int32_t> drawCounts() const {
        std::vector<int32_t> out;
        for (const G::CmdDraw* draw : all<G::CmdDraw>()) {
            EXPECT_EQ(draw->mPrimitive, 2);
            out.push_back(draw->mCount);
        }
        return out;
    }
    size_t viewProjUploads() const {
        size_t count = 0;
        for (const G::CmdSetUniformData* u : all<G::CmdSetUniformData>())
            count += u->mNameHash == calcNameHash("VIEW_PROJ_MATRIX");
        return count;
    }
    // A sprite showing the whole 2 x 2 texture: six indices.
    QorSOSprite::SPtr sprite() {
        QorSOSprite::SPtr s(new QorSOSprite);
        const float white[4] = {1, 1, 1, 1};
        s->setWholeTexture(white, mSet.get());
        mSprites.push_back(s);
        return s;
    }
    void run(const std::vector<QorSOSprite*>& sprites) {
        mRenderer->begin(mPass.get());
        for (QorSOSprite* s : sprites) mRenderer->draw(mPass.get(), s);
        mRenderer->end(mPass.get());
    }

    G::QorImplRecord::QorScopedSelect mRecording;
    G* mGraphics = nullptr;
    QorSSceneGraphEng* mEngine = nullptr;
    SpriteRenderer::SPtr mRenderer;
    PassContext::SPtr mPass;
    G::QorTextureSet::SPtr mSet;
    std::vector<QorSOSprite::SPtr> mSprites;
};

TEST_F(SpriteRendererTest, ConstructionCreatesTheBufferAndCompilesTheBuiltInPair) {
    clearRecords();
    SpriteRenderer::SPtr renderer(new SpriteRenderer);
    EXPECT_EQ(renderer->getKind(), 2);
    ASSERT_EQ(codes(), (std::vector<uint32_t>{10, 41, 41}));
    const auto& create = *all<G::CmdCreateVB>()[0];
    EXPECT_EQ(create.mHandle, renderer->getVertexBuffer()->getHandle());
    EXPECT_EQ(create.mDynamic, 1);
    EXPECT_EQ(create.mCount, 1020u);
    EXPECT_EQ(create.mFlags, 1u);
    ASSERT_EQ(create.mElements.size(), 6u);
    EXPECT_EQ(getVertexStride(create.mElements), 84u);
    const char* names[6] = {"position", "uv", "modColor", "addColor", "color2", "color3"};
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_STREQ(create.mElements[i].mName.getText(), names[i]);
        EXPECT_EQ(create.mElements[i].mUsageIndex, i < 2 ? 0u : i - 2);
    }
    const auto compiles = all<G::CmdCompileShader>();
    EXPECT_EQ(compiles[0]->mSource->getSeparateShader(), renderer->getVertexShader());
    EXPECT_EQ(compiles[0]->mSource->getStage(), 0);
    EXPECT_EQ(compiles[1]->mSource->getSeparateShader(), renderer->getPixelShader());
    EXPECT_EQ(compiles[1]->mSource->getStage(), 1);

    // The layout names one transposed matrix at offset 0.
    const QorSharedBuffer* layout = renderer->getLayout();
    ASSERT_EQ(layout->getSize(), 76u);
    EXPECT_EQ(renderer->getVertexShader()->getLayout(), layout);
    uint32_t words[19];
    std::memcpy(words, layout->getData(), sizeof words);
    EXPECT_EQ(std::vector<uint32_t>(words, words + 19),
              (std::vector<uint32_t>{36, 24, 0, 64, 1, 36, 52, 0, 76, 0x41E5DD62, 0xFFFFFFFF, 0xFFFFFFFF, 52,
                                     0x41E5DD62, 0, 0, 64, 64, 1}));
}

TEST_F(SpriteRendererTest, OtherBackEndsCreateThePairFromCode) {
    G::QorImplRecord::QorScopedSelect second(1);
    getEngineSettings().graphicsBackEnd = 1;
    clearRecords();
    SpriteRenderer::SPtr renderer(new SpriteRenderer);
    ASSERT_EQ(codes(), (std::vector<uint32_t>{10, 42, 42}));
    const auto creates = all<G::CmdCreateSeparateShader>();
    EXPECT_EQ(creates[0]->mHandle, renderer->getVertexShader()->getHandle());
    EXPECT_EQ(creates[0]->mCode.mCount, creates[0]->mCode.mBuffer->getSize());
    EXPECT_EQ(creates[1]->mHandle, renderer->getPixelShader()->getHandle());
    getEngineSettings().graphicsBackEnd = 0;
}

TEST_F(SpriteRendererTest, InitRegistersTheSpriteRenderer) {
    mEngine->init();
    EXPECT_NE(dynamic_cast<SpriteRenderer*>(mEngine->getRenderer(2)), nullptr);
}

TEST_F(SpriteRendererTest, ARunOfLikeSpritesIsOneBatchWithTheBuiltInState) {
    QorSOSprite::SPtr a = sprite(), b = sprite();
    moveTo(*b, 100, 0);
    run({a.get(), b.get()});
    EXPECT_EQ(codes(), (std::vector<uint32_t>{31, 43, 43, 45, 23, 27, 27, 27, 27, 25, 26, 37, 38, 39, 40, 13,
                                              11, 17}));
    EXPECT_EQ(all<G::CmdSetFaceCullingMode>()[0]->mMode, 0);
    EXPECT_EQ(drawCounts(), (std::vector<int32_t>{4}));
    const auto shaders = all<G::CmdSetCurrentSeparateShader>();
    EXPECT_EQ(shaders[0]->mHandle, mRenderer->getVertexShader()->getHandle());
    EXPECT_EQ(shaders[1]->mHandle, mRenderer->getPixelShader()->getHandle());
    const auto& tex = *all<G::CmdSetCurrentTex>()[0];
    EXPECT_EQ(tex.mHandle, mSet->findTexture(calcNameHash("diffuse"))->getHandle());
    EXPECT_EQ((std::vector<uint32_t>{tex.mSlot, uint32_t(tex.mStage)}), (std::vector<uint32_t>{0, 1}));
    std::vector<std::vector<int32_t>> samplers;
    for (const auto* s : all<G::CmdSetSamplerState>())
        samplers.push_back({int32_t(s->mSlot), s->mSetting, s->mValue, s->mStage});
    EXPECT_EQ(samplers,
              (std::vector<std::vector<int32_t>>{{0, 0, 1, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}, {0, 3, 1, 1}}));
    const auto& scissor = *all<G::CmdSetCissorRect>()[0];
    EXPECT_EQ((std::vector<float>{scissor.mX, scissor.mY, scissor.mWidth, scissor.mHeight}),
              (std::vector<float>{0, 0, 256, 256}));
    EXPECT_EQ(all<G::CmdSetBlendMode>()[0]->mColor, 1);
    const auto& mask = *all<G::CmdSetColorMask>()[0];
    EXPECT_EQ((std::vector<int>{mask.mRed, mask.mGreen, mask.mBlue, mask.mAlpha}),
              (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(all<G::CmdSetRenderState>()[0]->mValue, 0);
    EXPECT_EQ(all<G::CmdSetStencilFunc>()[0]->mFunc, 7);
    EXPECT_EQ(all<G::CmdSetStencilFunc>()[0]->mMask, 255);
    // World positions: the second sprite moved by its matrix.
    const auto vertices = batches();
    ASSERT_EQ(vertices.size(), 1u);
    ASSERT_EQ(vertices[0].size(), 12u);
    EXPECT_EQ(vertices[0][0].position[0], -1.0f);
    EXPECT_EQ(vertices[0][6].position[0], 99.0f);
    EXPECT_EQ(vertices[0][0].uv[1], 1.0f);
}

TEST_F(SpriteRendererTest, StencilMaskScissorAndForcedBlendModesReachTheirCommands) {
    QorSOSprite::SPtr s = sprite();
    s->mColorWriteMask = 0x8; // red only
    s->mStencilTest = 1;
    s->mStencilFunc = 0;
    s->mStencilRef = 3;
    s->mStencilFailOp = 2;
    s->mAlphaBlendMode = 4;
    const float own[4] = {1, 2, 3, 4};
    std::memcpy(s->mScissorRect, own, sizeof own);
    mPass->mFlags |= PassContext::kForceColorBlend;
    mPass->setForceColorBlendMode(5);
    mPass->setForceAlphaBlendMode(6); // not forced: its flag is clear
    run({s.get()});
    const auto& blend = *all<G::CmdSetBlendMode>()[0];
    EXPECT_EQ((std::vector<int32_t>{blend.mColor, blend.mAlpha}), (std::vector<int32_t>{5, 4}));
    const auto& mask = *all<G::CmdSetColorMask>()[0];
    EXPECT_EQ((std::vector<int>{mask.mRed, mask.mGreen, mask.mBlue, mask.mAlpha}),
              (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(all<G::CmdSetRenderState>()[0]->mValue, 1);
    const auto& func = *all<G::CmdSetStencilFunc>()[0];
    EXPECT_EQ((std::vector<int32_t>{func.mFunc, func.mRef, func.mMask}), (std::vector<int32_t>{0, 3, 255}));
    const auto& op = *all<G::CmdSetStencilOp>()[0];
    EXPECT_EQ((std::vector<int32_t>{op.mFrontFail, op.mFrontDepthFail, op.mFrontPass, op.mBackFail,
                                    op.mBackDepthFail, op.mBackPass}),
              (std::vector<int32_t>{2, 0, 0, 2, 0, 0}));
    const auto& scissor = *all<G::CmdSetCissorRect>()[0];
    EXPECT_EQ((std::vector<float>{scissor.mX, scissor.mY, scissor.mWidth, scissor.mHeight}),
              (std::vector<float>{1, 2, 3, 4}));
}

TEST_F(SpriteRendererTest, BatchesEndWhenSettingsDifferTheStagingIsFullOrASpriteHasUniforms) {
    QorSOSprite::SPtr a = sprite(), b = sprite(), c = sprite();
    b->mMagFilter = 0;
    run({a.get(), b.get(), c.get()});
    EXPECT_EQ(drawCounts(), (std::vector<int32_t>{2, 2, 2}));
    // The magnification filter changes, the minification filter does not.
    std::vector<int32_t> magnification;
    for (const auto* s : all<G::CmdSetSamplerState>())
        if (s->mSetting == 1) magnification.push_back(s->mValue);
    EXPECT_EQ(magnification, (std::vector<int32_t>{1, 0, 1}));

    // 400 quads: 2400 vertices in batches of 1020, 1020 and 360.
    clearRecords();
    QorSOSprite::SPtr many(new QorSOSprite);
    const QorSOSprite::PixelRect region{0, 0, 2, 2};
    std::vector<QorSOSprite::QuadDesc> quads(400);
    for (auto& q : quads) q.region = &region;
    many->setQuads(quads, mSet.get());
    run({many.get()});
    EXPECT_EQ(drawCounts(), (std::vector<int32_t>{340, 340, 120}));
    std::vector<size_t> sizes;
    for (const auto& batch : batches()) sizes.push_back(batch.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{1020, 1020, 360}));

    // Uniforms apply to their sprite's triangles alone.
    clearRecords();
    const uint32_t value[4] = {1, 2, 3, 4};
    b->mMagFilter = 1;
    b->setUniform(calcNameHash("OBJECT_COLOR"), value, 4, 0);
    run({a.get(), b.get(), c.get(), sprite().get()});
    EXPECT_EQ(drawCounts(), (std::vector<int32_t>{2, 2, 4}));
}

TEST_F(SpriteRendererTest, ClearStencilSnapAndBatchlessTextureSets) {
    QorSOSprite::SPtr a = sprite(), b = sprite();
    b->mClearStencil = 1;
    run({a.get(), b.get()});
    const std::vector<uint32_t> c = codes();
    const auto clear = std::find(c.begin(), c.end(), 3u);
    ASSERT_NE(clear, c.end());
    EXPECT_EQ(*(clear - 1), 17u) << "the batch before is drawn first";
    EXPECT_EQ(all<G::CmdClear>()[0]->mFlags, 4u);
    EXPECT_EQ(all<G::CmdClear>()[0]->mStencil, 0);
    EXPECT_EQ(drawCounts(), (std::vector<int32_t>{2, 2}));

    clearRecords();
    QorSOSprite::SPtr snapped = sprite();
    snapped->mSnap = 1;
    moveTo(*snapped, 10.7f, -3.2f);
    run({snapped.get()});
    ASSERT_EQ(batches().size(), 1u);
    EXPECT_EQ(batches()[0][0].position[0], 9.0f);
    EXPECT_EQ(batches()[0][0].position[1], -4.0f);

    // Without a texture set the built-in shaders draw nothing.
    clearRecords();
    QorSOSprite::SPtr bare = sprite();
    bare->setTextureSet(nullptr);
    run({bare.get()});
    EXPECT_EQ(codes(), (std::vector<uint32_t>{31}));
}

TEST_F(SpriteRendererTest, FullScreenEntriesCoverThePassScissor) {
    getEngineSettings().screenWidth = 640;
    getEngineSettings().screenHeight = 360;
    mPass->mShaderSetEntry.mFlags = QorSceneGraph::QorShaderSetEntry::kFullScreen;
    const float scissor[4] = {-320, -180, 640, 360};
    std::memcpy(mPass->mScissorRect, scissor, sizeof scissor);
    QorSOSprite::SPtr s = sprite();
    run({s.get()});
    ASSERT_EQ(batches().size(), 1u);
    const std::vector<Vertex> quad = batches()[0];
    ASSERT_EQ(quad.size(), 6u);
    const float expected[6][4] = {{-1, -1, 0, 1}, {-1, 1, 0, 0}, {1, 1, 1, 0},
                                  {-1, -1, 0, 1}, {1, 1, 1, 0},  {1, -1, 1, 1}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(
            (std::vector<float>{quad[i].position[0], quad[i].position[1], quad[i].uv[0], quad[i].uv[1]}),
            std::vector<float>(expected[i], expected[i] + 4))
            << i;
        EXPECT_EQ(quad[i].color2[0], expected[i][0]);
    }

    // On a render target the coordinates shift by half a texel.
    clearRecords();
    G::QorResRTarget::SPtr target(new G::QorResRTarget);
    target->mWidth = target->mHeight = 256;
    mPass->setTargets(target.get(), nullptr);
    const float whole[4] = {-128, -128, 256, 256};
    std::memcpy(mPass->mScissorRect, whole, sizeof whole);
    run({s.get()});
    ASSERT_EQ(batches().size(), 1u);
    EXPECT_EQ(batches()[0][0].uv[0], 0.5f / 256);
    EXPECT_EQ(batches()[0][0].uv[1], 1 + 0.5f / 256);
}

TEST_F(SpriteRendererTest, TheViewProjectionGoesUpOncePerRunUnlessAShaderSetDrewBetween) {
    mRenderer->begin(mPass.get());
    mRenderer->end(mPass.get());
    EXPECT_EQ(codes(), (std::vector<uint32_t>{31}));

    clearRecords();
    QorSOSprite::SPtr a = sprite(), b = sprite(), c = sprite();
    b->mMagFilter = 0;
    run({a.get(), b.get()});
    EXPECT_EQ(drawCounts().size(), 2u);
    EXPECT_EQ(viewProjUploads(), 1u);

    clearRecords();
    mRenderer->begin(mPass.get());
    mRenderer->draw(mPass.get(), a.get());
    mPass->mShaderSetEntry.mShaders[0] = new G::QorResSeparateShader(0, nullptr);
    mRenderer->draw(mPass.get(), b.get());
    mPass->mShaderSetEntry.mShaders[0].reset();
    mRenderer->draw(mPass.get(), c.get());
    mRenderer->end(mPass.get());
    EXPECT_EQ(drawCounts().size(), 3u);
    EXPECT_EQ(viewProjUploads(), 2u);
}

} // namespace
