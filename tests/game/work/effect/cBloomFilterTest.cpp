#include "game/work/effect/cBloomFilter.h"
#include "game/work/cObjSeq.h"
#include "game/frame/cRenderingInfo.h"
#include "game/work/effect/cEffShaderBase.h"
#include "tests/game/work/effect/ShaderFilterFixture.h"

#include <cmath>
#include <vector>

namespace {

const uint32_t kRoot = calcNameHash("Root");

struct Bloom : ShaderFilterFixture {
    void SetUp() override {
        ShaderFilterFixture::SetUp();
        addBloomSets();
        effect = new cEffShaderBase;
        effect->placeOnLayer(9);
    }
    void TearDown() override {
        effect->end();
        frame();
        effect.reset();
        ShaderFilterFixture::TearDown();
    }
    // A sequence of the screen-filter resource with a node "Root".
    QorObjSeq* filterSequence() {
        cObjSeq handle;
        return effect->startFilterSequence(handle, 1, calcNameHash("WaterFilter"));
    }
    static std::vector<float> words(QorObjSeq* seq, const char* uniform, uint32_t count) {
        const QorSceneGraph::QorUniformValueBlock* block =
            seq->getMapNode(kRoot)->mSprite->getUniformMap()->findBlock(calcNameHash(uniform));
        if (!block) return {};
        std::vector<float> out;
        for (uint32_t i = 0; i < count; ++i) out.push_back(std::bit_cast<float>(block->getValues()[i]));
        return out;
    }

    QorTSharedPointer<cEffShaderBase> effect;
};

TEST_F(Bloom, DescriptorsMakeBothByName) {
    QorDTI::buildTree();
    for (const QorDTI* dti : {static_cast<const QorDTI*>(&cBloomFilter::sMyDTI),
                              static_cast<const QorDTI*>(&cBloomObjSeq::sMyDTI)}) {
        SCOPED_TRACE(dti->getName());
        EXPECT_EQ(QorDTI::findByName(dti->getName()), dti);
        EXPECT_EQ(dti->getParent(), &QorObject::sMyDTI);
        QorTSharedPointer<QorObject> made(QorDTI::castTo<QorObject>(dti->create()));
        ASSERT_FALSE(made.isNull());
        EXPECT_EQ(made->getDTI(), dti);
    }
}

TEST_F(Bloom, WeightsAreNormalisedOverTheTapCount) {
    struct Case {
        float taps;
        std::vector<float> weights;
    };
    const std::vector<float> eightZeros(8, 0.0f);
    std::vector<float> defaults = {0.210696f, 0.168557f, 0.140464f, 0.120398f,
                                   0.105348f, 0.093643f, 0.084278f, 0.076617f};
    defaults.insert(defaults.end(), eightZeros.begin(), eightZeros.end());
    std::vector<float> all;
    float sum = 0.0f;
    for (int32_t i = 0; i < 16; ++i) sum += 1.0f / float(4 + i);
    for (int32_t i = 0; i < 16; ++i) all.push_back(1.0f / float(4 + i) / sum);
    std::vector<float> one(16, 0.0f);
    one[0] = 1.0f;
    const Case cases[] = {
        {8.0f, defaults},
        {8.9f, defaults},
        {16.0f, all},
        {40.0f, all},
        {1.0f, one},
        // Between 0 and 1 every weight stays 0: nothing is divided by the zero sum.
        {0.0f, std::vector<float>(16, 0.0f)},
        {0.5f, std::vector<float>(16, 0.0f)},
        // The count is compared unsigned: a negative one takes all sixteen.
        {-3.0f, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        cBloomFilter filter;
        filter.mSeq = filterSequence();
        filter.mTapCount = c.taps;
        filter.update();
        const std::vector<float> stored = words(filter.mSeq, "WEIGHT", 16);
        ASSERT_EQ(stored.size(), 16u);
        for (uint32_t i = 0; i < 16; ++i) {
            EXPECT_NEAR(filter.mWeights[i], c.weights[i], 2e-6f) << i;
            EXPECT_EQ(stored[i], filter.mWeights[i]) << i;
        }
        EXPECT_EQ(words(filter.mSeq, "PARAM", 4),
                  (std::vector<float>{1.0f / 480.0f, 1.0f / 270.0f, 1.0f, c.taps}));
    }
}

TEST_F(Bloom, WithoutASequenceTheFilterDoesNothingAndReleaseEndsIt) {
    cBloomFilter filter;
    filter.update();
    for (float weight : filter.mWeights) EXPECT_EQ(weight, 0.0f);
    QorObjSeq* seq = filterSequence();
    filter.mSeq = seq;
    filter.release();
    EXPECT_EQ(filter.mSeq, nullptr);
    EXPECT_TRUE(seq->mEnded);
    EXPECT_TRUE(words(seq, "WEIGHT", 16).empty());
}

TEST_F(Bloom, TheScenesPostUpdateUpdatesItsRenderingInfosFilterEveryFrame) {
    QorObjSeq* seq = filterSequence();
    auto* bloom = new cBloomFilter;
    // Held as an object: the filter's own release() hides the count's.
    QorTSharedPointer<QorObject> held(bloom);
    bloom->mSeq = seq;
    ASSERT_FALSE(scene->mRenderingInfo.isNull());
    scene->postUpdate();
    EXPECT_TRUE(words(seq, "WEIGHT", 16).empty()) << "no filter set";
    scene->mRenderingInfo->mBloomFilter = held;
    scene->postUpdate();
    EXPECT_NEAR(words(seq, "WEIGHT", 1)[0], 0.210696f, 1e-6f);
    bloom->mTapCount = 1.0f;
    scene->postUpdate();
    EXPECT_EQ(words(seq, "WEIGHT", 1)[0], 1.0f) << "updated again at the next";
    EXPECT_EQ(words(seq, "PARAM", 4)[3], 1.0f);
    // Another kind of object there is left alone.
    scene->mRenderingInfo->mBloomFilter = new cBloomObjSeq;
    scene->postUpdate();
    scene->mRenderingInfo->mBloomFilter.reset();
}

TEST_F(Bloom, PlayGivesTheRootTheBloomSetOfTheCut) {
    load({"", 0x2C2E93CFu, 0xffffffffu, 16.0f, {"札"}});
    cBloomObjSeq wrapper;
    wrapper.play(calcNameHash("札"), false); // no sequence yet: nothing
    wrapper.create(0x2C2E93CFu, effect.get(), 7);
    QorObjSeq* first = wrapper.mSeq;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), effect.get());
    EXPECT_EQ(first->getDrawPriority(), 7);
    for (const bool cut : {true, false}) {
        SCOPED_TRACE(cut);
        wrapper.play(calcNameHash("札"), cut);
        EXPECT_EQ(wrapper.mSeq->getSequenceId(), calcNameHash("札"));
        EXPECT_EQ(rootShaderSet(wrapper.mSeq), bloomSets[cut ? 1 : 0].get());
    }
    wrapper.create(0x2C2E93CFu, effect.get(), 3);
    EXPECT_TRUE(first->mEnded) << "a new sequence ends the last";
    QorObjSeq* second = wrapper.mSeq;
    wrapper.release();
    EXPECT_TRUE(second->mEnded);
    EXPECT_EQ(wrapper.mSeq, nullptr);
}

TEST_F(Bloom, ApplyScalesRotatesTranslatesAndSetsTheConstants) {
    load({"", 0x2C2E93CFu, 0xffffffffu, 16.0f, {"札"}});
    cBloomObjSeq wrapper;
    wrapper.apply(); // without a sequence: nothing
    wrapper.create(0x2C2E93CFu, effect.get(), 7);
    wrapper.play(calcNameHash("札"), false);
    wrapper.setScale(2.0f, 3.0f, 1.0f);
    wrapper.setPosition(10.0f, 20.0f, 5.0f);
    wrapper.mConstants[0][2] = 0.5f;
    wrapper.mConstants[1][3] = 0.25f;
    wrapper.apply();
    const math::Matrix& plain = wrapper.mSeq->mLocalMatrix.getMatrix();
    EXPECT_EQ(plain.m[0][0], 2.0f);
    EXPECT_EQ(plain.m[0][1], 0.0f) << "no rotation step at 0";
    EXPECT_EQ(plain.m[1][1], 3.0f);
    EXPECT_EQ(plain.m[3][0], 10.0f);
    EXPECT_EQ(plain.m[3][1], 20.0f);
    EXPECT_EQ(plain.m[3][2], 5.0f);
    QorObjSeq::QorNode* root = wrapper.mSeq->findNode(kRoot);
    frame();
    const float color2[4] = {1.0f, 1.0f, 0.5f, 1.0f}, color3[4] = {0.0f, 0.0f, 0.0f, 0.25f};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(root->mSprite->mColor2[i], color2[i]) << i;
        EXPECT_EQ(root->mSprite->mColor3[i], color3[i]) << i;
    }

    wrapper.setRotation(90.0f);
    wrapper.apply();
    const math::Matrix& turned = wrapper.mSeq->mLocalMatrix.getMatrix();
    EXPECT_NEAR(turned.m[0][0], 0.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(turned.m[0][1]), 2.0f, 1e-6f) << "scaled, then turned a quarter";
    EXPECT_NEAR(std::fabs(turned.m[1][0]), 3.0f, 1e-6f);
    EXPECT_EQ(turned.m[3][0], 10.0f) << "translated after the turn";
    EXPECT_EQ(turned.m[3][1], 20.0f);
}

} // namespace
