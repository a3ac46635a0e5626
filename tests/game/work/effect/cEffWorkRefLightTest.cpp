#include "game/work/effect/cEffWorkRefLight.h"
#include "tests/game/work/effect/EffectFixture.h"

namespace {

struct LightMask : EffectFixture {
    void SetUp() override {
        EffectFixture::SetUp();
        unlit = new QorSceneGraph::QorShaderSet;
        passes->setShaderSet(calcNameHash("UnlitObj"), unlit.get());
    }
    void TearDown() override {
        unlit.reset();
        EffectFixture::TearDown();
    }
    QorSceneGraph::QorShaderSet::SPtr unlit;
};

TEST_F(LightMask, TheMaskHangsUnderTheCameraAndShowsOnlyWhereTheStencilHolds17) {
    QorTSharedPointer<cEffWorkRefLight> light(new cEffWorkRefLight);
    EXPECT_EQ(light->getDTI(), &cEffWork::sMyDTI);
    QorObjSeq* seq = light->mSeq.mSeq;
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->getParent(), light.get());
    EXPECT_EQ(seq->mParentParams, camera.get());
    EXPECT_EQ(seq->getResourceKey(), 0xCC73BC57u);
    EXPECT_EQ(seq->getSequenceId(), calcNameHash("Mask_01"));
    EXPECT_NE(seq->getPlayer(), nullptr);
    EXPECT_EQ(seq->getDrawPriority(), 44);
    EXPECT_EQ(seq->mInheritFlags & 0x7F, 0x7F & ~(0x08 | 0x10 | 0x40));

    QorObjSeq::QorNode* root = seq->findNode(calcNameHash("Root"));
    ASSERT_NE(root, nullptr);
    const QorSOSprite& sprite = *root->mSprite;
    EXPECT_EQ(sprite.mStencilTest, 1);
    EXPECT_EQ(sprite.mStencilFunc, 5) << "equal";
    EXPECT_EQ(sprite.mStencilRef, 17);
    EXPECT_EQ(sprite.mStencilMask, 255);
    EXPECT_EQ(sprite.mStencilFailOp + sprite.mStencilDepthFailOp + sprite.mStencilPassOp, 0) << "keep";
    EXPECT_EQ(sprite.mShaderSet.get(), unlit.get());
    EXPECT_EQ(calcNameHash("UnlitObj"), 0x6DC61594u);
}

TEST_F(LightMask, TheMaskNeitherTintsNorSlowsWithTheCamera) {
    QorTSharedPointer<cEffWorkRefLight> light(new cEffWorkRefLight);
    camera->mSpeed = 0.25f;
    camera->mModColor = {0.5f, 0.5f, 0.5f, 0.5f};
    camera->mAddColor = {0.5f, 0.0f, 0.0f, 0.0f};
    frame();
    QorObjSeq* seq = light->mSeq.mSeq;
    EXPECT_EQ(seq->getWorldTimeScale(), 1.0f);
    EXPECT_EQ(seq->getWorldModColor(), (QorColor{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(seq->getWorldAddColor(), QorColor{});
}

} // namespace
