#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOMapChip.h"
#include "engine/graphics/QorSORendererMapChip.h"
#include "engine/graphics/QorScroll.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/runtime/QorSApplication.h"
#include "tests/engine/graphics/SceneGraphEngines.h"
#include "tests/support/WrittenChipMap.h"
#include "tools/ScrollMapWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

using G = QorSGraEng;
using Renderer = QorSOMapChip::QorSORendererMapChip;

class MapChipTest : public SceneGraphEngines {
protected:
    template <class T> std::vector<const T*> all() const {
        std::vector<const T*> out;
        for (const QorGraCmd::Cmd* cmd : recordedCommands(*mGraphics))
            if (cmd->mCode == T::kCode) out.push_back(static_cast<const T*>(cmd));
        return out;
    }
    void clearRecords() { mGraphics->newCmdBuffer(); }
};

G::QorTextureSet::SPtr diffuseSet() {
    G::QorTextureSet::SPtr set(new G::QorTextureSet);
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    set->setTexture(calcNameHash("diffuse"), texture.get());
    return set;
}

TEST_F(MapChipTest, BuffersAreMadeOnceWithTheirFinalCapacity) {
    QorSOMapChip::SPtr chip(new QorSOMapChip(608));
    EXPECT_EQ(chip->getKind(), 3);
    EXPECT_EQ(chip->getIndexCount(), 3648u);
    EXPECT_EQ(chip->getVertexData()->getSize(), 48640u);
    EXPECT_EQ(chip->mColorBlendMode, 1);
    EXPECT_EQ(chip->mAlphaBlendMode, 0);
    EXPECT_EQ(chip->mMinFilter + chip->mMagFilter, 2);
    EXPECT_EQ(chip->mStencilFunc, 7);
    EXPECT_EQ(chip->mStencilMask, 255);
    EXPECT_EQ(chip->mColorWriteMask, 15);
    EXPECT_EQ(chip->mScissorRect[2], 0.0f);

    const auto vb = all<G::CmdCreateVB>();
    ASSERT_EQ(vb.size(), 1u);
    EXPECT_EQ(vb[0]->mDynamic, 1);
    EXPECT_EQ(vb[0]->mCount, 608u * 4);
    EXPECT_EQ(vb[0]->mFlags, 1u);
    ASSERT_EQ(vb[0]->mElements.size(), 2u);
    EXPECT_STREQ(vb[0]->mElements[0].mName.getText(), "position");
    EXPECT_EQ(vb[0]->mElements[0].mFormat, 2);
    EXPECT_STREQ(vb[0]->mElements[1].mName.getText(), "uv");
    EXPECT_EQ(vb[0]->mElements[1].mFormat, 1);
    const auto ib = all<G::CmdCreateIB>();
    ASSERT_EQ(ib.size(), 1u);
    EXPECT_EQ(std::vector<int32_t>({ib[0]->mDynamic, ib[0]->mWide}), std::vector<int32_t>({0, 0}));
    EXPECT_EQ(ib[0]->mCount, 3648u);
    EXPECT_EQ(ib[0]->mFlags, 0u);

    const auto write = all<G::CmdWriteIB>();
    ASSERT_EQ(write.size(), 1u);
    ASSERT_EQ(write[0]->mSource.mCount, 3648u * 2);
    std::vector<uint16_t> indices(12);
    std::memcpy(indices.data(), write[0]->mSource.mBuffer->getData(), 24);
    EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    uint16_t last = 0;
    std::memcpy(&last, write[0]->mSource.mBuffer->getData() + 3648 * 2 - 2, 2);
    EXPECT_EQ(last, 607 * 4 + 3);
}

TEST_F(MapChipTest, TheBuiltInPathDrawsEveryQuadFromASnapshot) {
    Renderer::SPtr renderer(new Renderer);
    ASSERT_EQ(all<G::CmdCreateShader>().size(), 1u);
    EXPECT_EQ(all<G::CmdCreateShader>()[0]->mVertexProfile, QorString("vs_2_0"));
    EXPECT_EQ(all<G::CmdCreateShader>()[0]->mPixelSource, QorString(Renderer::getPixelSource()));
    QorSOMapChip::SPtr chip(new QorSOMapChip(4));
    QorSceneGraph::QorPassContext::SPtr pass(new QorSceneGraph::QorPassContext);

    // Without a chip texture nothing is drawn.
    clearRecords();
    renderer->draw(pass.get(), chip.get());
    EXPECT_TRUE(recordedCodes(*mGraphics).empty());

    chip->setTextureSet(diffuseSet().get());
    chip->mMinFilter = 0;
    renderer->begin(pass.get());
    renderer->draw(pass.get(), chip.get());
    EXPECT_EQ(recordedCodes(*mGraphics), (std::vector<uint32_t>{31, 16, 24, 23, 27, 27, 27, 27, 36, 34, 35,
                                                                25, 26, 37, 38, 39, 40, 13, 11, 9,  18}));
    EXPECT_EQ(all<G::CmdSetSamplerState>()[0]->mValue, 0);
    EXPECT_EQ(all<G::CmdDrawIndexed>()[0]->mCount, 24);
    EXPECT_EQ(all<G::CmdDrawIndexed>()[0]->mPrimitive, 2);
    const auto write = all<G::CmdWriteVB>();
    ASSERT_EQ(write.size(), 1u);
    EXPECT_EQ(write[0]->mSource.mCount, 4u * 80);
    EXPECT_NE(write[0]->mSource.mBuffer.get(), chip->getVertexData());
}

TEST_F(MapChipTest, ScissorAndBlendComeFromTheObjectUnlessThePassForcesThem) {
    Renderer::SPtr renderer(new Renderer);
    QorSOMapChip::SPtr chip(new QorSOMapChip(1));
    chip->setTextureSet(diffuseSet().get());
    chip->mColorBlendMode = 3;
    chip->mAlphaBlendMode = 4;
    const float own[4] = {1, 2, 1, 4};
    std::memcpy(chip->mScissorRect, own, sizeof own);
    QorSceneGraph::QorPassContext::SPtr pass(new QorSceneGraph::QorPassContext);
    const float passRect[4] = {-10, -20, 30, 40};
    std::memcpy(pass->mScissorRect, passRect, sizeof passRect);
    pass->setForceColorBlendMode(7);
    pass->setForceAlphaBlendMode(8);
    const struct {
        float width;
        uint32_t flags;
        float x;
        int32_t color, alpha;
    } cases[] = {
        {1, 0, 1, 3, 4}, {0, 0, -10, 3, 4}, {1, 0x20, 1, 7, 4}, {1, 0x40, 1, 3, 8}, {1, 0x60, 1, 7, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        clearRecords();
        chip->mScissorRect[2] = c.width;
        pass->mFlags = c.flags;
        renderer->draw(pass.get(), chip.get());
        ASSERT_EQ(all<G::CmdSetCissorRect>().size(), 1u);
        EXPECT_EQ(all<G::CmdSetCissorRect>()[0]->mX, c.x);
        EXPECT_EQ(all<G::CmdSetBlendMode>()[0]->mColor, c.color);
        EXPECT_EQ(all<G::CmdSetBlendMode>()[0]->mAlpha, c.alpha);
    }
}

TEST_F(MapChipTest, AShaderSetTakesTheMatrixAndColoursAsUniforms) {
    Renderer::SPtr renderer(new Renderer);
    QorSOMapChip::SPtr chip(new QorSOMapChip(1));
    chip->mLocalMatrix.setTranslation(3.5f, -2.25f, 0);
    chip->mSnap = 1;
    chip->mModColor = QorColor{0.5f, 0.25f, 1, 1};
    // World values are cached per frame: make the cache stale.
    const uint32_t stale = QorSApplication::getFrameCounter() - 1;
    chip->mWorldMatrixFrame = chip->mModColorFrame = chip->mAddColorFrame = stale;
    QorSceneGraph::QorPassContext::SPtr pass(new QorSceneGraph::QorPassContext);
    pass->mShaderSetEntry.mShaders[0] = new G::QorResSeparateShader(0, nullptr);
    clearRecords();
    renderer->draw(pass.get(), chip.get());
    EXPECT_TRUE(all<G::CmdSetCurrentShader>().empty());
    const auto* model = chip->getUniformMap()->findBlock(calcNameHash("MODEL_MATRIX"));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->mElementSize, 16u);
    float m[16];
    std::memcpy(m, model->getValues(), sizeof m);
    EXPECT_EQ(m[12], 3.0f);
    EXPECT_EQ(m[13], -2.0f);
    const auto* mod = chip->getUniformMap()->findBlock(calcNameHash("MOD_COLOR"));
    ASSERT_NE(mod, nullptr);
    float color[4];
    std::memcpy(color, mod->getValues(), sizeof color);
    EXPECT_EQ(color[1], 0.25f);
    EXPECT_NE(chip->getUniformMap()->findBlock(calcNameHash("ADD_COLOR")), nullptr);
    EXPECT_EQ(all<G::CmdDrawIndexed>().size(), 1u);
}

// ---- the scroll map's layers ----

constexpr float kTexture = 256.0f;

// Chip n's texture coordinates: distinct for every chip.
float chipU(uint16_t chip) {
    return float(chip % 16) / 16.0f;
}
float chipV(uint16_t chip) {
    return 1.0f - float(chip / 16) / 16.0f;
}

// Layers of 16x16 chips, one chip a cell, chip n = block n; layer l holds
// chips 1 + l * 64 + position.
tools::ScrollMapFile layerFile(std::vector<std::pair<int, uint8_t>> layers) {
    tools::ScrollMapFile f;
    f.headerSize = 132;
    f.width = f.height = uint16_t(kTexture);
    for (uint16_t chip = 0; chip < 256; ++chip) {
        f.chipTexCoords.push_back({chipU(chip), chipV(chip)});
        f.chipAttrs.push_back(0);
        f.blocks.push_back({chip});
    }
    for (size_t l = 0; l < layers.size(); ++l) {
        tools::ScrollMapLayer layer;
        layer.width = layer.height = uint8_t(layers[l].first);
        layer.flags = layers[l].second;
        for (int i = 0; i < layers[l].first * layers[l].first; ++i)
            layer.cells.push_back(uint16_t(1 + l * 64 + i));
        f.layers.push_back(layer);
    }
    return f;
}

struct Quad {
    float x[4], y[4], u[4], v[4];
};

Quad quadOf(const QorScroll::QorLayer& layer, int32_t row, int32_t column) {
    const int32_t columns = layer.mOwner->getViewColumns();
    const uint8_t* q = layer.getMapChip()->getVertexData()->getData() + (row * columns + column) * 80;
    Quad out;
    for (int c = 0; c < 4; ++c) {
        std::memcpy(&out.x[c], q + 20 * c, 4);
        std::memcpy(&out.y[c], q + 20 * c + 4, 4);
        std::memcpy(&out.u[c], q + 20 * c + 12, 4);
        std::memcpy(&out.v[c], q + 20 * c + 16, 4);
    }
    return out;
}

class ScrollLayerTest : public SceneGraphEngines {
protected:
    QorScroll::SPtr open(const tools::ScrollMapFile& file) {
        QorSharedBuffer::SPtr data = scrollMapData(tools::writeScrollMap(file));
        QorScroll::SPtr scroll(new QorScroll(data.get(), diffuseSet().get(), 0.0f, 0.0f));
        scroll->mParams.mParentParams = &mCamera;
        scroll->mDrawList = mGraph.get();
        return scroll;
    }
    // The camera looks at (x, y) of the map.
    void lookAt(float x, float y) { mCamera.mLocalMatrix.setTranslation(-x, -y, 0); }
    // The objects on the draw list by priority, oldest first.
    std::vector<std::pair<uint32_t, QorSceneGraph::QorSO*>> drawn() const {
        std::vector<std::pair<uint32_t, QorSceneGraph::QorSO*>> out;
        for (const auto& [priority, head] : mGraph->getDrawLists())
            for (QorSceneGraph::QorSO* o = head->getPrevious(); o != head.get(); o = o->getPrevious())
                out.push_back({priority, o});
        return out;
    }

    QorObjParams mCamera;
    QorSceneGraph::SPtr mGraph{new QorSceneGraph};
};

TEST_F(ScrollLayerTest, ChipSize16GivesA32By19GridLaidOutOnce) {
    QorScroll::SPtr scroll = open(layerFile({{4, 0}}));
    EXPECT_EQ(scroll->getViewColumns(), 32);
    EXPECT_EQ(scroll->getViewRows(), 19);
    const QorScroll::QorLayer& layer = *scroll->getLayer(0);
    EXPECT_EQ(layer.getMapChip()->getQuadCapacity(), 608u);
    EXPECT_EQ(layer.getMapChip()->mMinFilter + layer.getMapChip()->mMagFilter, 0);
    EXPECT_EQ(layer.getMapChip()->mParentParams, &scroll->mParams);
    const Quad first = quadOf(layer, 0, 0);
    EXPECT_EQ(std::vector<float>(first.x, first.x + 4), (std::vector<float>{-256, -256, -240, -240}));
    EXPECT_EQ(std::vector<float>(first.y, first.y + 4), (std::vector<float>{-144, -128, -128, -144}));
    // The grid starts mapped onto the middle of the texture.
    EXPECT_EQ(first.u[0], (128.0f - 256.0f) / kTexture);
    EXPECT_EQ(first.v[1], (128.0f + 128.0f) / kTexture);
    const Quad last = quadOf(layer, 18, 31);
    EXPECT_EQ(last.x[2], 256.0f);
    EXPECT_EQ(last.y[2], 160.0f);
}

TEST_F(ScrollLayerTest, LayersDrawInKeyOrderAndALaterLayerWithTheSameFlagsWins) {
    QorScroll::SPtr scroll = open(layerFile({{4, 0x80}, {4, 0}, {4, 0}}));
    EXPECT_EQ(scroll->getLayer(0)->mDepth, 0);
    EXPECT_EQ(scroll->getLayer(1)->mDepth, 16);
    scroll->frame();
    EXPECT_EQ(scroll->getDrawnCount(), 2);
    using Entry = std::pair<uint32_t, QorSceneGraph::QorSO*>;
    EXPECT_EQ(drawn(), (std::vector<Entry>{{0, scroll->getLayer(0)->getMapChip()},
                                           {16, scroll->getLayer(2)->getMapChip()}}));
    EXPECT_EQ(scroll->getLayer(2)->mParams.mVisible, 1);

    // A hidden layer leaves the draw list.
    scroll->getLayer(2)->mVisible = 0;
    scroll->frame();
    EXPECT_EQ(scroll->getDrawnCount(), 1);
    EXPECT_FALSE(scroll->getLayer(2)->getMapChip()->isLinked());
    EXPECT_EQ(scroll->getLayer(2)->mParams.mVisible, 0);
}

TEST_F(ScrollLayerTest, TheCameraPicksTheChipsAndTheRestOfAChipMovesTheQuads) {
    QorScroll::SPtr scroll = open(layerFile({{4, 0}}));
    QorScroll::QorLayer& layer = *scroll->getLayer(0);
    lookAt(20.7f, 3.2f);
    scroll->frame();
    EXPECT_EQ(scroll->mParams.mLocalMatrix.get(3, 0), 20.0f);
    EXPECT_EQ(scroll->mParams.mLocalMatrix.get(3, 1), 3.0f);
    EXPECT_EQ(layer.mPosition[0], 20.0f);
    const QorMatrix& local = layer.getMapChip()->mLocalMatrix;
    EXPECT_EQ(local.get(3, 0), -4.0f);
    EXPECT_EQ(local.get(3, 1), -3.0f);
    EXPECT_EQ(layer.mParams.mParentParams, &mCamera);
    // Chip column 20 / 16 = 1 is grid column 16; row 0 is grid row 9.
    const Quad q = quadOf(layer, 9, 16);
    const float ju = 1.0f / 256.0f / kTexture;
    const uint16_t chip = 1 + 1;
    EXPECT_FLOAT_EQ(q.u[0], chipU(chip) + ju);
    EXPECT_FLOAT_EQ(q.v[0], chipV(chip) - ju);
    EXPECT_FLOAT_EQ(q.u[2], chipU(chip) + 16.0f / kTexture - ju);
    EXPECT_FLOAT_EQ(q.v[2], chipV(chip) - 16.0f / kTexture + ju);

    // A whole-chip camera makes the identity.
    lookAt(32, 48);
    scroll->frame();
    EXPECT_TRUE(layer.getMapChip()->mLocalMatrix.isIdentity());
}

TEST_F(ScrollLayerTest, ALayerWithoutColumnsOrRowsWritesNoQuads) {
    // A damaged map may give a layer rows but no columns (or the reverse):
    // its chip grid is empty and the camera reaches none of it.
    for (const auto& [wide, high] : {std::pair{0, 2}, {2, 0}}) {
        SCOPED_TRACE(testing::Message() << wide << "x" << high);
        tools::ScrollMapFile file = layerFile({{1, 0}});
        file.layers[0].width = uint8_t(wide);
        file.layers[0].height = uint8_t(high);
        file.layers[0].cells.clear();
        QorScroll::SPtr scroll = open(file);
        ASSERT_TRUE(scroll->isOpen());
        const QorScroll::QorLayer& layer = *scroll->getLayer(0);
        const QorSharedBuffer* vertices = layer.getMapChip()->getVertexData();
        const std::vector<uint8_t> before(vertices->getData(), vertices->getData() + vertices->getSize());
        scroll->frame();
        EXPECT_EQ(std::vector<uint8_t>(vertices->getData(), vertices->getData() + vertices->getSize()),
                  before);
    }
}

TEST_F(ScrollLayerTest, ALayerFarOutsideTheInt32RangeWritesNoQuads) {
    // Offsets from damaged data put the layer where its chip column or row
    // saturates at the ends of the int32 range.
    for (const auto& [x, y] : {std::pair{-1e12f, 0.0f}, {1e12f, 0.0f}, {0.0f, -1e12f}, {0.0f, 1e12f}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        QorScroll::SPtr scroll = open(layerFile({{4, 0}}));
        QorScroll::QorLayer& layer = *scroll->getLayer(0);
        layer.mOffset[0] = x;
        layer.mOffset[1] = y;
        const QorSharedBuffer* vertices = layer.getMapChip()->getVertexData();
        const std::vector<uint8_t> before(vertices->getData(), vertices->getData() + vertices->getSize());
        scroll->frame();
        EXPECT_EQ(std::vector<uint8_t>(vertices->getData(), vertices->getData() + vertices->getSize()),
                  before);
    }
}

TEST_F(ScrollLayerTest, QuadsOutsideTheLayerKeepTheirLastCoordinates) {
    QorScroll::SPtr scroll = open(layerFile({{4, 0}}));
    const QorScroll::QorLayer& layer = *scroll->getLayer(0);
    const Quad before = quadOf(layer, 9, 15);
    scroll->frame();
    // Left of the layer: untouched; its first chip at grid column 16.
    EXPECT_EQ(quadOf(layer, 9, 15).u[0], before.u[0]);
    EXPECT_FLOAT_EQ(quadOf(layer, 9, 16).u[0], chipU(1) + 1.0f / 256.0f / kTexture);
    EXPECT_FLOAT_EQ(quadOf(layer, 9, 19).u[0], chipU(4) + 1.0f / 256.0f / kTexture);
    const float shown = quadOf(layer, 9, 16).u[0];

    // One chip to the left the layer starts a column later; column 16 now lies
    // outside it and keeps the first chip.
    lookAt(-16, 0);
    scroll->frame();
    EXPECT_EQ(quadOf(layer, 9, 16).u[0], shown);
    EXPECT_FLOAT_EQ(quadOf(layer, 9, 17).u[0], chipU(1) + 1.0f / 256.0f / kTexture);
    EXPECT_FLOAT_EQ(quadOf(layer, 9, 20).u[0], chipU(4) + 1.0f / 256.0f / kTexture);

    // Far past the layer nothing is written.
    const Quad kept = quadOf(layer, 9, 17);
    lookAt(5000, 5000);
    scroll->frame();
    EXPECT_EQ(quadOf(layer, 9, 17).u[0], kept.u[0]);
}

TEST_F(ScrollLayerTest, WaveDisplacementAccumulatesAndStaysWhenTheWaveStops) {
    QorScroll::SPtr scroll = open(layerFile({{4, 0}}));
    QorScroll::QorLayer& layer = *scroll->getLayer(0);
    const Quad row0 = quadOf(layer, 9, 16), row1 = quadOf(layer, 10, 16), outside = quadOf(layer, 8, 16);
    layer.mWaveAmplitude[0] = 2;
    layer.mWaveAmplitude[1] = 3;
    layer.mWavePhase[0] = layer.mWavePhase[1] = std::numbers::pi_v<float> / 2;
    scroll->frame();
    const auto near = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
    // Row 0: every x by U, the top by V (still 0), the bottom by W.
    EXPECT_TRUE(near(quadOf(layer, 9, 16).x[0], row0.x[0] + 2));
    EXPECT_TRUE(near(quadOf(layer, 9, 16).y[0], row0.y[0]));
    EXPECT_TRUE(near(quadOf(layer, 9, 16).y[1], row0.y[1] + 3));
    // Row 1: the top takes the row above's W.
    EXPECT_TRUE(near(quadOf(layer, 10, 16).y[0], row1.y[0] + 3));
    EXPECT_EQ(quadOf(layer, 8, 16).x[0], outside.x[0]);

    layer.mWaveAmplitude[0] = layer.mWaveAmplitude[1] = 0;
    scroll->frame();
    EXPECT_TRUE(near(quadOf(layer, 9, 16).x[0], row0.x[0] + 2));
    EXPECT_TRUE(near(quadOf(layer, 9, 16).y[1], row0.y[1] + 3));
}

TEST_F(ScrollLayerTest, AutoScrollWrapsOnlyAxesWithAPeriod) {
    QorScroll::SPtr scroll = open(layerFile({{4, 0}}));
    QorScroll::QorLayer& layer = *scroll->getLayer(0);
    layer.mAutoPeriod[0] = 32;
    layer.mAutoSpeed[0] = 10;
    layer.mAutoSpeed[1] = -50;
    for (int i = 0; i < 4; ++i) scroll->frame();
    EXPECT_EQ(layer.mAutoOffset[0], 8.0f);
    EXPECT_EQ(layer.mAutoOffset[1], -200.0f);
    EXPECT_EQ(layer.mPosition[0], 8.0f);

    // Far below -period one step lands just above it.
    layer.mAutoSpeed[0] = -1000;
    scroll->frame();
    EXPECT_GE(layer.mAutoOffset[0], -32.0f);
    EXPECT_LT(layer.mAutoOffset[0], 0.0f);

    layer.mAutoPeriod[0] = 0;
    scroll->frame();
    EXPECT_EQ(layer.mAutoOffset[1], 0.0f);
}

} // namespace
