#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorImplRecord.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/graphics/QorShaderSet.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorEngineSettings.h"
#include "tools/LittleEndian.h"

#include "tests/engine/graphics/SceneGraphEngines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using G = QorSGraEng;
using PassContext = QorSceneGraph::QorPassContext;

struct Sampler {
    uint32_t resource;
    const char* texture;
    int32_t minFilter, magFilter, addressU, addressV;
};

// A uniform layout block with a descriptor per name and the samplers given;
// the entry table is left out, as applying a shader set never reads it.
QorTSharedPointer<QorSharedBuffer> makeLayout(const std::vector<const char*>& uniforms,
                                              const std::vector<Sampler>& samplers) {
    std::string block(36, '\0');
    tools::putU32(block, 16, uint32_t(uniforms.size()));
    tools::putU32(block, 24, 36);
    for (const char* name : uniforms) {
        std::string d(24, '\0');
        tools::putU32(d, 0, calcNameHash(name));
        block += d;
    }
    tools::putU32(block, 28, uint32_t(samplers.size()));
    tools::putU32(block, 32, uint32_t(block.size()));
    for (const Sampler& s : samplers) {
        std::string d(24, '\0');
        const uint32_t fields[] = {
            s.resource,           calcNameHash(s.texture), uint32_t(s.minFilter), uint32_t(s.magFilter),
            uint32_t(s.addressU), uint32_t(s.addressV)};
        for (int f = 0; f < 6; ++f) tools::putU32(d, 4 * f, fields[f]);
        block += d;
    }
    QorTSharedPointer<QorSharedBuffer> buffer(new QorSharedBuffer(uint32_t(block.size())));
    std::memcpy(buffer->getData(), block.data(), block.size());
    return buffer;
}

std::vector<float> floatsOf(const void* bytes, uint32_t count) {
    std::vector<float> out(count / 4);
    std::memcpy(out.data(), bytes, out.size() * 4);
    return out;
}

std::vector<float> floatsOf(const math::Matrix& m) {
    return floatsOf(&m, sizeof m);
}

class PassContextTest : public SceneGraphEngines {
protected:
    // The records not yet executed, in order.
    std::vector<const QorGraCmd::Cmd*> records() const { return recordedCommands(*mGraphics); }
    std::vector<uint32_t> codes() const { return recordedCodes(*mGraphics); }
    // The payload of the uniform of the name, empty when none was recorded.
    std::vector<float> uniform(const char* name) const {
        for (const QorGraCmd::Cmd* cmd : records())
            if (cmd->mCode == G::CmdSetUniformData::kCode) {
                const auto& u = static_cast<const G::CmdSetUniformData&>(*cmd);
                if (u.mNameHash == calcNameHash(name)) return floatsOf(u.mPayload, u.mCount);
            }
        return {};
    }
    void clearRecords() {
        G::destroy();
        mGraphics = G::create();
        mGraphics->newCmdBuffer();
    }
    // A target of the size, found in the pool under the key.
    G::QorResRTarget::SPtr makeTarget(int32_t width, int32_t height, uint32_t key = 0) {
        G::QorResRTarget::SPtr target(new G::QorResRTarget);
        target->mWidth = width;
        target->mHeight = height;
        if (key) target->setManualHash(key);
        return target;
    }

    G::QorImplRecord::QorScopedSelect mRecording;
};

TEST_F(PassContextTest, ANewPassBindsTheBackBufferAndClearsOnlyWhatItsFlagsSay) {
    PassContext::SPtr pass(new PassContext);
    pass->bind();
    const auto r = records();
    ASSERT_EQ(codes(), (std::vector<uint32_t>{32, 29, 25, 38}));
    EXPECT_EQ(static_cast<const G::CmdSetCurrentDisplay&>(*r[0]).mDisplay, 0);
    const auto& target = static_cast<const G::CmdSetCurrentRTarget&>(*r[1]);
    EXPECT_FALSE(target.mColor);
    EXPECT_FALSE(target.mDepth);
    EXPECT_EQ(target.mColorEnable, 1);
    EXPECT_EQ(target.mDepthEnable, 1);
    const auto& scissor = static_cast<const G::CmdSetCissorRect&>(*r[2]);
    EXPECT_EQ((std::vector<float>{scissor.mX, scissor.mY, scissor.mWidth, scissor.mHeight}),
              (std::vector<float>{0, 0, 256, 256}));
    const auto& depthTest = static_cast<const G::CmdSetRenderState&>(*r[3]);
    EXPECT_EQ(depthTest.mState, 1);
    EXPECT_EQ(depthTest.mValue, 0);

    clearRecords();
    pass->mFlags = 0x1800;
    pass->clear();
    pass->transfer();
    EXPECT_TRUE(codes().empty());
    pass->mFlags = 0x1803;
    pass->mClearStencil = 4;
    pass->clear();
    pass->transfer();
    ASSERT_EQ(codes(), (std::vector<uint32_t>{3, 33}));
    const auto& clear = static_cast<const G::CmdClear&>(*records()[0]);
    EXPECT_EQ(clear.mFlags, 3u);
    EXPECT_EQ(clear.mAlpha, 1.0f);
    EXPECT_EQ(clear.mDepth, 1.0f);
    EXPECT_EQ(clear.mStencil, 4);
}

TEST_F(PassContextTest, BindReadsTheProjectionBackAndTheViewProjectionFollowsFlagBit8) {
    PassContext::SPtr pass(new PassContext);
    pass->getProjectionMatrix().setPerspectiveFovLH(0.8f, 1.5f, 100.0f, 1900.0f);
    pass->mViewProjStale = 1;
    pass->bind();
    const float* info = pass->getProjectionInfo();
    EXPECT_NEAR(info[0], 0.8f, 1e-5f);
    EXPECT_NEAR(info[1], 1.5f, 1e-5f);
    EXPECT_NEAR(info[2], 100.0f, 1e-2f);
    EXPECT_NEAR(info[3], 1900.0f, 0.5f);

    QorMatrix view;
    view.setTranslation(5, 6, 7);
    pass->setViewMatrix(view);
    EXPECT_EQ(floatsOf(pass->getViewProjMatrix()), floatsOf(pass->getProjectionMatrix()));
    pass->mFlags |= PassContext::kViewTimesProjection;
    pass->mViewProjStale = 1;
    EXPECT_EQ(floatsOf(pass->getViewProjMatrix()),
              floatsOf(math::multiply(view.getMatrix(), pass->getProjectionMatrix().getMatrix())));
    // The cache stands until something marks it stale.
    const std::vector<float> cached = floatsOf(pass->getViewProjMatrix());
    pass->getViewMatrix().setIdentity();
    EXPECT_EQ(floatsOf(pass->getViewProjMatrix()), cached);
}

TEST_F(PassContextTest, TheLightCameraEnclosesTheShadowRangeAlongTheLight) {
    QorSceneGraph::SPtr graph(new QorSceneGraph);
    EXPECT_NEAR(graph->mLightDirection[0], 0.0990148f, 1e-6f);
    EXPECT_NEAR(graph->mLightDirection[1], -0.990148f, 1e-6f);
    // Half depth 1800 / 35 / 2 and centre distance 100 + half depth; the
    // radius is the larger of the half depth and the view's half height there.
    const float halfDepth = 25.714285f, distance = 125.714285f;
    struct Case {
        float tanHalfFov, radius;
    };
    for (const Case& c : {Case{0.1f, halfDepth}, Case{0.5f, 0.5f * distance}}) {
        SCOPED_TRACE(c.tanHalfFov);
        PassContext::SPtr pass(new PassContext);
        pass->getProjectionMatrix().setPerspectiveFovLH(2 * std::atan(c.tanHalfFov), 1.0f, 100.0f, 1900.0f);
        QorMatrix view;
        view.setTranslation(0, 0, -50); // the camera stands at z = 50
        pass->setViewMatrix(view);
        QorSceneGraph::updateLightMatrices(graph.get(), pass.get());
        // The centre lies 2r in front of the light.
        const math::Vector3 centre =
            math::transformCoord(math::Vector3{0, 0, 50 + distance}, pass->getLightViewMatrix().getMatrix());
        EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
        EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
        EXPECT_NEAR(centre.z, 2 * c.radius, 1e-3f);
        // Depth r to 3r maps to 0 to 1.
        const QorMatrix& viewProj = pass->getLightViewProjMatrix();
        EXPECT_NEAR(math::transformCoord(math::Vector3{0, 0, 50 + distance}, viewProj.getMatrix()).z, 0.75f,
                    1e-4f);
        EXPECT_FALSE(viewProj.isIdentity());
    }

    // A projection without depth range leaves the light camera as it is.
    PassContext::SPtr plain(new PassContext);
    QorSceneGraph::updateLightMatrices(graph.get(), plain.get());
    EXPECT_TRUE(plain->getLightViewProjMatrix().isIdentity());
}

TEST_F(PassContextTest, TheEngineConstantsComeFromThePassAndTheEntry) {
    G::QorResSeparateShader::SPtr vertex(
        new G::QorResSeparateShader(0, makeLayout({"VIEW_PROJ_MATRIX", "LIGHT_VIEW_PROJ_MATRIX", "VIEW_SIZE",
                                                   "VIEW_DIRECTION", "TIMER", "OBJECT_COLOR", "ABSENT"},
                                                  {})
                                           .get()));
    QorSceneGraph::QorShaderSetEntry entry;
    entry.mShaders[0] = vertex;
    G::QorResRTarget::SPtr target = makeTarget(512, 256);

    PassContext::SPtr pass(new PassContext);
    pass->setTargets(target.get(), nullptr);
    const float scissor[4] = {-256, -128, 512, 256};
    std::memcpy(pass->mScissorRect, scissor, sizeof scissor);
    pass->getProjectionMatrix().setPerspectiveFovLH(0.8f, 2.0f, 100.0f, 1900.0f);
    QorMatrix view;
    view.setRotationY(0.5f);
    pass->setViewMatrix(view);
    pass->mFlags |= PassContext::kViewTimesProjection;
    QorSceneGraph::QorUniformValueMap::SPtr values(new QorSceneGraph::QorUniformValueMap);
    const float color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    values->setValue(calcNameHash("OBJECT_COLOR"), reinterpret_cast<const uint32_t*>(color), 4, 0);

    mEngine->applyShaderSet(pass.get(), entry, nullptr, values.get(), 0);
    EXPECT_EQ(codes(), (std::vector<uint32_t>{43, 45, 45, 45, 45, 45, 45}));
    EXPECT_EQ(uniform("VIEW_PROJ_MATRIX"), floatsOf(pass->getViewProjMatrix()));
    EXPECT_EQ(uniform("VIEW_SIZE"), (std::vector<float>{512, 256, 512, 256}));
    EXPECT_EQ(uniform("VIEW_DIRECTION"),
              (std::vector<float>{view.get(0, 2), view.get(1, 2), view.get(2, 2)}));
    EXPECT_EQ(uniform("TIMER").size(), 4u);
    EXPECT_EQ(uniform("OBJECT_COLOR"), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));

    // Full screen: the view-projections are the identity whatever the camera.
    clearRecords();
    entry.mFlags = QorSceneGraph::QorShaderSetEntry::kFullScreen;
    QorSceneGraph::updateLightMatrices(QorSceneGraph::SPtr(new QorSceneGraph).get(), pass.get());
    mEngine->applyShaderSet(pass.get(), entry, nullptr, nullptr, 0);
    EXPECT_EQ(uniform("VIEW_PROJ_MATRIX"), floatsOf(math::Matrix()));
    EXPECT_EQ(uniform("LIGHT_VIEW_PROJ_MATRIX"), floatsOf(math::Matrix()));
    EXPECT_TRUE(uniform("OBJECT_COLOR").empty());

    // A pass made by hand keeps its default scissor rectangle.
    clearRecords();
    PassContext::SPtr handMade(new PassContext);
    handMade->setTargets(target.get(), target.get());
    mEngine->applyShaderSet(handMade.get(), entry, nullptr, nullptr, 0);
    EXPECT_EQ(uniform("VIEW_SIZE"), (std::vector<float>{512, 256, 256, 256}));

    // No shader for the stage: nothing at all.
    clearRecords();
    mEngine->applyShaderSet(pass.get(), entry, nullptr, values.get(), 1);
    mEngine->applyShaderSet(pass.get(), entry, nullptr, values.get(), 2);
    EXPECT_TRUE(codes().empty());
}

TEST_F(PassContextTest, SamplersBindTargetsAndTextureSetSlotsWithTheirSettings) {
    const uint32_t targetKey = calcNameHash("RTargetShadow");
    const int32_t keep = -1, keepAddress = 0xFFFFFF;
    G::QorResSeparateShader::SPtr vertex(new G::QorResSeparateShader(
        0, makeLayout({},
                      {
                          {targetKey, "TARGET", keep, keep, keepAddress, 2},
                          {targetKey, "DEPTH", 0, keep, keepAddress, keepAddress},
                          {calcNameHash("RTargetMissing"), "TARGET", keep, keep, keepAddress, keepAddress},
                          {0, "diffuse", keep, 0, keepAddress, keepAddress},
                          {0, "PALETTE", keep, keep, keepAddress, keepAddress},
                          {0, "ABSENT", keep, keep, keepAddress, keepAddress},
                      })
               .get()));
    QorSceneGraph::QorShaderSetEntry entry;
    entry.mShaders[0] = vertex;
    G::QorResRTarget::SPtr target = makeTarget(64, 64, targetKey);
    G::QorTextureSet::SPtr textures(new G::QorTextureSet);
    G::QorResTexture::SPtr diffuse(new G::QorResTexture);
    textures->setTexture(calcNameHash("diffuse"), diffuse.get());
    textures->findSlot(calcNameHash("diffuse"))->mAddressU = 2;
    G::QorResVB::SPtr palette(new G::QorResVB);
    textures->setTexture(calcNameHash("PALETTE"), nullptr);
    textures->findSlot(calcNameHash("PALETTE"))->mBuffer = palette;

    PassContext::SPtr pass(new PassContext);
    mEngine->applyShaderSet(pass.get(), entry, textures.get(), nullptr, 0);
    const auto r = records();
    ASSERT_EQ(codes(), (std::vector<uint32_t>{43, 23, 27, 27, 27, 27, 27, 23, 27, 27,
                                              27, 27, 27, 23, 27, 27, 27, 27, 27, 13}));
    struct Bound {
        size_t record;
        uint32_t slot;
        int32_t stage;
        G::QorHandleTexture* texture;
        std::vector<int32_t> settings; // magnification, minification, across, down, mip bias
    };
    const Bound expected[] = {
        // Targets bind at the pixel stage; their settings go to the stage applied.
        {1, 0, 1, target->getColorTexture()->getHandle().get(), {1, 1, 1, 2, 0}},
        {7, 1, 1, target->getDepthTexture()->getHandle().get(), {1, 0, 1, 1, 0}},
        {13, 3, 0, diffuse->getHandle().get(), {0, 1, 2, 0, 0}},
    };
    for (const Bound& b : expected) {
        SCOPED_TRACE(b.record);
        const auto& tex = static_cast<const G::CmdSetCurrentTex&>(*r[b.record]);
        EXPECT_EQ(tex.mHandle.get(), b.texture);
        EXPECT_EQ(tex.mSlot, b.slot);
        EXPECT_EQ(tex.mStage, b.stage);
        for (int32_t k = 0; k < 5; ++k) {
            const auto& state = static_cast<const G::CmdSetSamplerState&>(*r[b.record + 1 + k]);
            EXPECT_EQ(state.mSlot, b.slot);
            EXPECT_EQ(state.mSetting, k == 0 ? 1 : k == 1 ? 0 : k);
            EXPECT_EQ(state.mValue, b.settings[k]) << k;
            EXPECT_EQ(state.mStage, 0);
        }
    }
    const auto& buffer = static_cast<const G::CmdSetCurrentVB&>(*r[19]);
    EXPECT_EQ(buffer.mHandle.get(), palette->getHandle().get());
    EXPECT_EQ(buffer.mSlot, 4u);
    EXPECT_EQ(buffer.mStage, 0);
}

TEST_F(PassContextTest, BrokenLayoutBlocksAreReadOnlyInsideTheBlock) {
    std::string block(36, '\0');
    tools::putU32(block, 16, 0xFFFFFFFF); // descriptors without end
    tools::putU32(block, 24, 12);
    tools::putU32(block, 28, 3);
    tools::putU32(block, 32, 0xFFFFFFF0); // samplers beyond the block
    QorTSharedPointer<QorSharedBuffer> layout(new QorSharedBuffer(uint32_t(block.size())));
    std::memcpy(layout->getData(), block.data(), block.size());
    QorSceneGraph::QorShaderSetEntry entry;
    entry.mShaders[1] = new G::QorResSeparateShader(1, layout.get());
    PassContext::SPtr pass(new PassContext);
    mEngine->applyShaderSet(pass.get(), entry, nullptr, nullptr, 1);
    // One descriptor fits between byte 12 and the end; its name is no uniform.
    EXPECT_EQ(codes(), (std::vector<uint32_t>{43}));
}

TEST_F(PassContextTest, ComputeRunsOnlyForAnEntryWithAComputeShader) {
    QorSceneGraph::QorSO::SPtr object(new QorSceneGraph::QorSO(6));
    object->mDispatchCount[0] = 4;
    object->mDispatchCount[2] = 2;
    PassContext::SPtr pass(new PassContext);
    mEngine->dispatchCompute(pass.get(), object.get());
    EXPECT_TRUE(codes().empty());
    pass->mShaderSetEntry.mShaders[2] = new G::QorResSeparateShader(2, nullptr);
    mEngine->dispatchCompute(pass.get(), object.get());
    ASSERT_EQ(codes(), (std::vector<uint32_t>{43, 46}));
    const auto& dispatch = static_cast<const G::CmdDispatchCompute&>(*records()[1]);
    EXPECT_EQ((std::vector<uint32_t>{dispatch.mX, dispatch.mY, dispatch.mZ}),
              (std::vector<uint32_t>{4, 1, 2}));
}

// Notes each draw as the number of records made before it.
class CountingContextRenderer : public QorSceneGraph::QorSORenderer {
public:
    CountingContextRenderer(int32_t kind, G* graphics, std::vector<size_t>& draws)
        : QorSORenderer(kind), mGraphics(graphics), mDraws(draws) {}
    void begin(PassContext*) override {}
    void end(PassContext*) override {}
    void draw(PassContext*, QorSceneGraph::QorSO*) override {
        mDraws.push_back(recordedCommands(*mGraphics).size());
    }

private:
    G* mGraphics;
    std::vector<size_t>& mDraws;
};

TEST_F(PassContextTest, RenderingRunsAnEntrysComputeShaderBeforeTheDraw) {
    std::vector<size_t> draws;
    mEngine->registerRenderer(new CountingContextRenderer(6, mGraphics, draws));
    QorSceneGraph::QorShaderSet::SPtr plain(new QorSceneGraph::QorShaderSet);
    QorSceneGraph::QorShaderSet::SPtr computing(new QorSceneGraph::QorShaderSet);
    plain->getOrCreateEntry(calcNameHash("Diffuse"));
    computing->getOrCreateEntry(calcNameHash("Diffuse")).mShaders[2] =
        new G::QorResSeparateShader(2, nullptr);
    QorSceneGraph::SPtr graph(new QorSceneGraph);
    QorSceneGraph::QorSO::SPtr first(new QorSceneGraph::QorSO(6)), second(new QorSceneGraph::QorSO(6));
    first->mShaderSet = plain.get();
    second->mShaderSet = computing.get();
    second->mDispatchCount[1] = 3;
    graph->addSOByPriority(first.get(), 0);
    graph->addSOByPriority(second.get(), 0);
    PassContext::SPtr pass(new PassContext);
    pass->mNameHash = calcNameHash("Diffuse");
    graph->render(pass.get());
    // The plain object draws with nothing recorded; the other after its shader and dispatch.
    EXPECT_EQ(draws, (std::vector<size_t>{0, 2}));
    ASSERT_EQ(codes(), (std::vector<uint32_t>{43, 46}));
    EXPECT_EQ(static_cast<const G::CmdDispatchCompute&>(*records()[1]).mY, 3u);
}

TEST_F(PassContextTest, InitBuildsTheDefaultPassAndShaderSet) {
    mEngine->init();
    QorSceneGraph::QorResRenderingPass* pass = mEngine->getDefaultRenderingPass();
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(QorSResPool::getInstance()->find(calcNameHash("RenderingPassKRVEDefault")), pass);
    ASSERT_EQ(pass->getPassDescs().size(), 1u);
    const QorSceneGraph::QorPassDesc& desc = pass->getPassDescs()[0];
    const QorSceneGraph::QorPassDesc defaults;
    uint32_t name = 0, flags = 0;
    std::memcpy(&name, desc.mBytes, 4);
    std::memcpy(&flags, desc.mBytes + 48, 4);
    EXPECT_EQ(name, calcNameHash("Diffuse"));
    EXPECT_EQ(flags, 3u);
    // Everything else is the description's default: black, depth 1, scissor (0, 0, 256, 256).
    EXPECT_EQ(std::memcmp(desc.mBytes + 4, defaults.mBytes + 4, 44), 0);
    EXPECT_EQ(std::memcmp(desc.mBytes + 52, defaults.mBytes + 52, 304 - 52), 0);

    QorSceneGraph::QorShaderSet* set = mEngine->getDefaultShaderSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(pass->findShaderSet(calcNameHash("Default")), set);
    ASSERT_EQ(set->getEntries().size(), 1u);
    const QorSceneGraph::QorShaderSetEntry* e = set->findEntry(calcNameHash("Diffuse"));
    ASSERT_NE(e, nullptr);
    for (const auto& shader : e->mShaders) EXPECT_FALSE(shader);
    EXPECT_EQ(e->mFlags, 0u);
    EXPECT_EQ(e->mFaceCullingMode, 2);
    EXPECT_EQ(e->mColorBlendMode, 0);
    EXPECT_EQ(e->mAlphaBlendMode, 7);
    EXPECT_EQ(e->mStencilFunc, 7);
    EXPECT_EQ(e->mStencilRef, 0);
    EXPECT_EQ(e->mStencilMask, 0xFF);
}

} // namespace
