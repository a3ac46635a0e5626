#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorResModel.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOMesh.h"
#include "engine/graphics/QorSORendererMesh.h"
#include "engine/math/Matrix.h"
#include "engine/runtime/QorSApplication.h"
#include "tests/engine/graphics/SceneGraphEngines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace {

using G = QorSGraEng;
using MeshRenderer = QorSOMesh::QorSORendererMesh;
using Bone = QorSOMesh::QorBone;

// World values are cached once a frame: make the cache stale.
void refresh(QorObjParams& params) {
    const uint32_t stale = QorSApplication::getFrameCounter() - 1;
    params.mWorldMatrixFrame = params.mModColorFrame = params.mAddColorFrame = stale;
}

bool sameMatrix(const math::Matrix& a, const math::Matrix& b) {
    return std::memcmp(a.data(), b.data(), sizeof(math::Matrix)) == 0;
}

class MeshRendererTest : public SceneGraphEngines {
protected:
    void SetUp() override {
        SceneGraphEngines::SetUp();
        mGeometry = new QorResModelGeometry("figure");
        mRenderer = new MeshRenderer;
        mPass = new QorSceneGraph::QorPassContext;
        mObject = new QorSOMesh;
        mObject->mMesh = mGeometry->getMesh(1);
        mObject->mLocalMatrix.setTranslation(2, 3, 4);
        refresh(*mObject);
        setMesh(false);
        mGraphics->newCmdBuffer();
    }
    void TearDown() override {
        mObject.reset();
        mPass.reset();
        mRenderer.reset();
        mGeometry.reset();
        SceneGraphEngines::TearDown();
    }
    void setMesh(bool skinned) {
        uint8_t header[QorResMesh::kHeaderSize] = {};
        storeUnaligned<uint32_t>(header + 76, skinned ? 1 : 0);
        QorResMesh& mesh = *mObject->mMesh;
        mesh.setHeader(header);
        const float min[3] = {-1, -1, -1}, max[3] = {1, 1, 1};
        mesh.setBox(min, max);
        mesh.setIndexCount(6);
    }
    template <class T> std::vector<const T*> all() const {
        std::vector<const T*> out;
        for (const QorGraCmd::Cmd* cmd : recordedCommands(*mGraphics))
            if (cmd->mCode == T::kCode) out.push_back(static_cast<const T*>(cmd));
        return out;
    }
    // A bone whose skin matrix is a translation by x.
    Bone* addBone(float x) {
        mBones.push_back(std::make_unique<Bone>());
        Bone* bone = mBones.back().get();
        bone->mLocalMatrix.setTranslation(x, 0, 0);
        bone->mOffset.setScaling(2, 2, 2);
        refresh(*bone);
        return bone;
    }
    static math::Matrix skinOf(float x) {
        return math::multiply(math::scaling(2, 2, 2), math::translation(x, 0, 0));
    }
    void draw() {
        mGraphics->newCmdBuffer();
        mRenderer->draw(mPass.get(), mObject.get());
    }

    QorResModelGeometry::SPtr mGeometry;
    MeshRenderer::SPtr mRenderer;
    QorSceneGraph::QorPassContext::SPtr mPass;
    QorSOMesh::SPtr mObject;
    std::vector<std::unique_ptr<Bone>> mBones;
};

TEST_F(MeshRendererTest, TheRendererCreatesItsTwoPrograms) {
    struct Case {
        int32_t backEnd;
    } cases[] = {{0}, {1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backEnd);
        getEngineSettings().graphicsBackEnd = c.backEnd;
        mGraphics->newCmdBuffer();
        MeshRenderer::SPtr renderer(new MeshRenderer);
        EXPECT_EQ(renderer->getKind(), 6);
        const auto created = all<G::CmdCreateShader>();
        ASSERT_EQ(created.size(), 2u);
        EXPECT_EQ(created[0]->mHandle.get(), renderer->getStaticProgram()->getHandle().get());
        EXPECT_EQ(created[1]->mHandle.get(), renderer->getSkinnedProgram()->getHandle().get());
        EXPECT_EQ(getVertexStride(created[0]->mElements), 44u);
        EXPECT_EQ(getVertexStride(created[1]->mElements), 64u);
        EXPECT_STREQ(created[1]->mElements[5].mName.getText(), "blend_index");
        EXPECT_EQ(created[1]->mElements[5].mUsage, 2);
        if (c.backEnd == 0) {
            // Both programs take the static vertex text.
            for (const auto* cmd : created) {
                EXPECT_EQ(cmd->mVertexSource, QorString(MeshRenderer::getStaticVertexSource()));
                EXPECT_EQ(cmd->mVertexProfile, QorString("vs_2_0"));
                EXPECT_EQ(cmd->mPixelSource, QorString(MeshRenderer::getPixelSource()));
                EXPECT_EQ(cmd->mPixelProfile, QorString("ps_2_0"));
                EXPECT_EQ(cmd->mVertexCode, nullptr);
            }
        } else {
            EXPECT_EQ(created[0]->mVertexCode, MeshRenderer::getStaticVertexSource());
            EXPECT_EQ(created[1]->mVertexCode, MeshRenderer::getSkinnedVertexSource());
            EXPECT_EQ(created[1]->mVertexCodeSize, std::strlen(MeshRenderer::getSkinnedVertexSource()));
            EXPECT_EQ(created[1]->mPixelCode, MeshRenderer::getPixelSource());
            EXPECT_TRUE(created[1]->mVertexSource.isEmpty());
        }
    }
    mEngine->init();
    EXPECT_NE(dynamic_cast<MeshRenderer*>(mEngine->getRenderer(QorSOMesh::kKind)), nullptr);
}

TEST_F(MeshRendererTest, AStaticMeshOnTheBuiltInPathRecordsOneDraw) {
    mObject->mModColor = QorColor{0.5f, 0.25f, 1, 1};
    refresh(*mObject);
    mRenderer->begin(mPass.get());
    ASSERT_EQ(all<G::CmdSetFaceCullingMode>().size(), 1u);
    EXPECT_EQ(all<G::CmdSetFaceCullingMode>()[0]->mMode, 2);
    draw();
    EXPECT_EQ(recordedCodes(*mGraphics), (std::vector<uint32_t>{38, 16, 24, 26, 34, 35, 13, 9, 18}));
    const auto* depth = all<G::CmdSetRenderState>()[0];
    EXPECT_EQ(depth->mState, 1);
    EXPECT_EQ(depth->mValue, 1);
    EXPECT_EQ(all<G::CmdSetCurrentShader>()[0]->mHandle.get(),
              mRenderer->getStaticProgram()->getHandle().get());
    const auto* matrices = all<G::CmdSetViewProjMat>()[0];
    EXPECT_EQ(matrices->mShader.get(), mRenderer->getStaticProgram()->getHandle().get());
    EXPECT_TRUE(sameMatrix(matrices->mModel, math::translation(2, 3, 4)));
    // No shadow map and no cull bone: the identity.
    EXPECT_TRUE(sameMatrix(matrices->mViewProj, math::identity()));
    EXPECT_EQ(all<G::CmdSetBlendMode>()[0]->mColor, 1);
    EXPECT_EQ(all<G::CmdSetBlendMode>()[0]->mAlpha, 10);
    EXPECT_EQ(all<G::CmdSetModColor>()[0]->mColor[1], 0.25f);
    EXPECT_EQ(all<G::CmdSetAddColor>()[0]->mColor[3], 0.0f);
    const auto* vb = all<G::CmdSetCurrentVB>()[0];
    EXPECT_EQ(vb->mHandle.get(), mObject->mMesh->getVertexBuffer()->getHandle().get());
    EXPECT_EQ(vb->mSlot + uint32_t(vb->mStage), 0u);
    EXPECT_EQ(all<G::CmdSetCurrentIB>()[0]->mHandle.get(),
              mObject->mMesh->getIndexBuffer()->getHandle().get());
    EXPECT_EQ(all<G::CmdDrawIndexed>()[0]->mPrimitive, 3);
    EXPECT_EQ(all<G::CmdDrawIndexed>()[0]->mCount, 6);
}

TEST_F(MeshRendererTest, ASkinnedMeshUploadsOneMatrixPerBone) {
    setMesh(true);
    const math::Matrix world = math::translation(2, 3, 4);
    std::vector<Bone*> three = {addBone(1), nullptr, addBone(3)};
    std::vector<Bone*> many(300, nullptr);
    struct Case {
        const char* name;
        std::vector<Bone*>* bones;
        std::vector<math::Matrix> expected;
    } cases[] = {
        {"three bones, one null", &three, {skinOf(1), world, skinOf(3)}},
        {"no bone list", nullptr, std::vector<math::Matrix>(256, world)},
        {"more bones than the palette", &many, std::vector<math::Matrix>(256, world)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mObject->mBones = c.bones;
        draw();
        EXPECT_EQ(all<G::CmdSetCurrentShader>()[0]->mHandle.get(),
                  mRenderer->getSkinnedProgram()->getHandle().get());
        EXPECT_TRUE(sameMatrix(all<G::CmdSetViewProjMat>()[0]->mModel, math::identity()));
        const auto uploads = all<G::CmdSetUniformData>();
        ASSERT_EQ(uploads.size(), c.expected.size());
        for (size_t i = 0; i < uploads.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(uploads[i]->mStage, 0);
            EXPECT_EQ(uploads[i]->mNameHash, calcNameHash("BONE_MATRIX"));
            EXPECT_EQ(uploads[i]->mFirst, i);
            ASSERT_EQ(uploads[i]->mCount, 64u);
            EXPECT_EQ(std::memcmp(uploads[i]->mPayload, c.expected[i].data(), 64), 0);
        }
        EXPECT_EQ(all<G::CmdDrawIndexed>().size(), 1u);
    }
}

TEST_F(MeshRendererTest, AShaderSetTakesTheBonesAndMatricesAsUniforms) {
    setMesh(true);
    std::vector<Bone*> three = {addBone(1), nullptr, addBone(3)};
    mObject->mBones = &three;
    QorSceneGraph::QorShaderSetEntry& entry = mPass->mShaderSetEntry;
    entry.mShaders[0] = new G::QorResSeparateShader(0, nullptr);
    entry.mFaceCullingMode = 1;
    entry.mColorBlendMode = 4;
    entry.mAlphaBlendMode = 5;
    entry.mStencilFunc = 3;
    entry.mStencilRef = 9;
    const struct {
        uint32_t flags;
        std::vector<uint32_t> codes;
    } cases[] = {{0, {38, 31, 26, 38, 43}},
                 {QorSceneGraph::QorShaderSetEntry::kStencilTest, {38, 31, 26, 38, 39, 40, 43}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        entry.mFlags = c.flags;
        draw();
        std::vector<uint32_t> codes = recordedCodes(*mGraphics);
        codes.resize(c.codes.size());
        // Then the entry's vertex shader is made current.
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(all<G::CmdSetFaceCullingMode>()[0]->mMode, 1);
        EXPECT_EQ(all<G::CmdSetBlendMode>()[0]->mAlpha, 5);
        EXPECT_EQ(all<G::CmdSetRenderState>()[1]->mValue, c.flags ? 1 : 0);
        EXPECT_TRUE(all<G::CmdSetUniformData>().empty());
        EXPECT_EQ(all<G::CmdDrawIndexed>().size(), 1u);
    }
    EXPECT_EQ(all<G::CmdSetStencilFunc>()[0]->mRef, 9);

    const QorSceneGraph::QorUniformValueMap& values = *mObject->getUniformMap();
    const auto* bones = values.findBlock(calcNameHash("BONE_MATRIX"));
    ASSERT_NE(bones, nullptr);
    ASSERT_EQ(bones->mElementCount, 3u);
    EXPECT_EQ(std::memcmp(bones->getValues() + 32, skinOf(3).data(), 64), 0);
    EXPECT_EQ(std::memcmp(bones->getValues() + 16, math::translation(2, 3, 4).data(), 64), 0);
    const auto* inverse = values.findBlock(calcNameHash("INV_MODEL_MATRIX"));
    ASSERT_NE(inverse, nullptr);
    float m[16];
    std::memcpy(m, inverse->getValues(), sizeof m);
    EXPECT_FLOAT_EQ(m[12], -2.0f);
    EXPECT_FLOAT_EQ(m[14], -4.0f);
    EXPECT_NE(values.findBlock(calcNameHash("MODEL_MATRIX")), nullptr);
    EXPECT_NE(values.findBlock(calcNameHash("MOD_COLOR")), nullptr);
    EXPECT_NE(values.findBlock(calcNameHash("ADD_COLOR")), nullptr);

    mObject->mBones = nullptr;
    draw();
    EXPECT_EQ(values.findBlock(calcNameHash("BONE_MATRIX"))->mElementCount, 256u);
}

// A camera at the origin looking along +z, 90 degrees, near 1, far 100; the
// mesh a 2 x 2 x 2 box.
TEST_F(MeshRendererTest, ACullBoneDrawsOnlyMeshesWhoseCentreStaysInView) {
    mPass->mProjectionMatrix.setPerspectiveFovLH(std::numbers::pi_v<float> / 2, 1, 1, 100);
    mPass->mViewProjStale = 1;
    const math::Matrix viewProj = mPass->getViewProjMatrix();
    std::vector<Bone*> bones = {addBone(0)};
    bones[0]->mOffset.setIdentity();
    bones[0]->mLocalMatrix.setTranslation(0, 0, 5);
    refresh(*bones[0]);
    const struct {
        const char* name;
        float x, z;
        int32_t cullBone;
        uint8_t shadowMaps;
        bool skinned;
        bool drawn;
        bool passViewProj;
    } cases[] = {
        {"in front", 0, 5, 0, 0, false, true, true},
        {"far to the side", 100, 5, 0, 0, false, false, false},
        {"behind", 0, -50, 0, 0, false, false, false},
        {"beyond the far plane", 0, 500, 0, 0, false, false, false},
        {"not culled", 100, 5, -1, 0, false, true, false},
        {"shadow map", 100, 5, 0, 1, false, true, true},
        {"skinned, by its bone", 100, 5, 0, 0, true, true, true},
        {"skinned, cull bone past the list", 100, 5, 1, 0, true, false, false},
    };
    mObject->mBones = &bones;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setMesh(c.skinned);
        mObject->mLocalMatrix.setTranslation(c.x, 0, c.z);
        refresh(*mObject);
        mObject->mCullBone = c.cullBone;
        mPass->setShadowMap(0, c.shadowMaps);
        draw();
        if (!c.drawn) {
            EXPECT_TRUE(recordedCodes(*mGraphics).empty());
            continue;
        }
        ASSERT_EQ(all<G::CmdDrawIndexed>().size(), 1u);
        EXPECT_TRUE(sameMatrix(all<G::CmdSetViewProjMat>()[0]->mViewProj,
                               c.passViewProj ? viewProj : math::identity()));
    }
}

TEST_F(MeshRendererTest, NothingIsDrawnWithoutAMeshOrAPass) {
    mRenderer->draw(nullptr, mObject.get());
    mObject->mMesh.reset();
    mRenderer->draw(mPass.get(), mObject.get());
    mRenderer->end(mPass.get());
    EXPECT_TRUE(recordedCodes(*mGraphics).empty());
}

} // namespace
