#include "game/work/effect/cEffWork05.h"
#include "tests/game/work/effect/EffectFixture.h"

namespace {

using CutFinish = EffectFixture;
using Work05Params = cEffWork05::CreateParams;

// Updates until the effect's end flag goes up (at most 200); -1 if it never does.
int updatesUntilEnded(EffectFixture& fixture, cEffWork05* effect) {
    for (int update = 1; update <= 200; ++update) {
        fixture.frame();
        if (effect->mEnd) return update;
    }
    return -1;
}

TEST_F(CutFinish, TheEnabledPicturesPickTheVariantAndOnlyTheyStart) {
    struct Case {
        uint8_t cut, spark;
        int32_t variant;
    };
    for (const Case c : {Case{1, 1, 0}, Case{1, 0, 1}, Case{0, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << int(c.cut) << int(c.spark));
        Work05Params params({10.0f, 20.0f, 0.0f});
        params.cut.enabled = c.cut;
        params.spark.enabled = c.spark;
        params.cut.drawPriority = 150;
        params.spark.drawPriority = 151;
        QorTSharedPointer<cEffWork05> effect = Eff::createEffWork05(params);
        ASSERT_FALSE(effect.isNull());
        EXPECT_EQ(effect->mCreateArg0, c.variant);
        EXPECT_EQ(effect->getParent(), context.getTaskRoot(9));
        EXPECT_EQ(effect->mActionHash, calcNameHash("co_Update"));
        const std::vector<QorObjSeq*> both = sequencesOf(effect.get());
        ASSERT_EQ(both.size(), 2u) << "both pictures exist whatever the variant";
        QorObjSeq* cut = effect->mCut.mSeq;
        QorObjSeq* spark = effect->mSpark.mSeq;
        EXPECT_EQ(both[0], cut);
        EXPECT_EQ(both[1], spark);
        EXPECT_EQ(cut->getResourceKey(), cEffWork::kCommonResource);
        EXPECT_EQ(cut->getDrawPriority(), c.cut ? 150 : 167);
        EXPECT_EQ(spark->getDrawPriority(), c.spark ? 151 : 165);
        EXPECT_EQ(cut->getPlayer() != nullptr, bool(c.cut));
        EXPECT_EQ(spark->getPlayer() != nullptr, bool(c.spark));
        EXPECT_EQ(effect->mCutRunning, c.cut);
        EXPECT_EQ(effect->mSparkRunning, c.spark);
        if (c.cut) {
            EXPECT_EQ(cut->getSequenceId(), calcNameHash("切断フィニッシュエフェクト"));
            EXPECT_EQ(rootShaderSet(cut), shaderSet.get());
        }
        if (c.spark) {
            EXPECT_EQ(spark->getSequenceId(), calcNameHash("切断フィニッシュスパーク"));
            EXPECT_EQ(rootShaderSet(spark), shaderSet.get());
        }
        EXPECT_EQ(effect->mInheritFlags & (QorObjParams::kInheritModColor | QorObjParams::kInheritAddColor),
                  0);
    }
    Work05Params neither({});
    neither.cut.enabled = neither.spark.enabled = 0;
    EXPECT_TRUE(Eff::createEffWork05(neither).isNull());
}

TEST_F(CutFinish, EachPictureHasItsOwnOffsetAndScale) {
    Work05Params params({10.0f, 20.0f, 0.0f});
    params.spark.scale = {2.0f, 2.0f, 1.0f};
    params.spark.offset = {3.0f, -4.0f, 0.0f};
    QorTSharedPointer<cEffWork05> effect = Eff::createEffWork05(params);
    frame();
    const QorMatrix& cut = effect->mCut.mSeq->getWorldMatrix();
    const QorMatrix& spark = effect->mSpark.mSeq->getWorldMatrix();
    EXPECT_EQ(cut.get(0, 0), 1.0f);
    EXPECT_EQ(cut.get(3, 0), 10.0f);
    EXPECT_EQ(cut.get(3, 1), 20.0f);
    EXPECT_EQ(spark.get(0, 0), 2.0f);
    EXPECT_EQ(spark.get(1, 1), 2.0f);
    EXPECT_EQ(spark.get(3, 0), 13.0f);
    EXPECT_EQ(spark.get(3, 1), 16.0f);
}

TEST_F(CutFinish, TheFlipConstructorMirrorsAndSizesThePictures) {
    struct Case {
        uint8_t cutFlip, sparkFlip;
        float size, cutX, sparkX;
    };
    for (const Case c : {Case{0, 0, 1.5f, 1.0f, 1.5f}, Case{1, 0, 2.0f, -1.0f, 2.0f},
                         Case{0, 1, 0.5f, 1.0f, -0.5f}, Case{2, 2, 1.0f, 1.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << int(c.cutFlip) << int(c.sparkFlip) << " " << c.size);
        const Work05Params params({1.0f, 2.0f, 3.0f}, c.cutFlip, c.sparkFlip, c.size);
        EXPECT_EQ(params.cut.scale.x, c.cutX);
        EXPECT_EQ(params.cut.scale.y, 1.0f);
        EXPECT_EQ(params.spark.scale.x, c.sparkX);
        EXPECT_EQ(params.spark.scale.y, c.size);
        EXPECT_EQ(params.spark.scale.z, 1.0f);
        EXPECT_EQ(params.cut.drawPriority, 167);
        EXPECT_EQ(params.spark.drawPriority, 165);
        EXPECT_EQ(params.layer, 9u);
    }
}

TEST_F(CutFinish, ItEndsTwoStepsAfterTheLaterOfItsLivesAndAnimations) {
    // The sample pictures play twelve frames: a picture without a life stops
    // when its player has finished, in the update after.
    const int animation = updatesUntilEnded(*this, Eff::createEffWork05(Work05Params({})).get()) - 2;
    ASSERT_GT(animation, int(tools::kSampleEffectFrames) - 1);
    struct Case {
        const char* what;
        float cutLife, sparkLife, timeScale;
        uint8_t spark;
        int ended;
    };
    const Case cases[] = {
        {"cut 30 frames, spark its animation", 30, 0, 1, 1, 32},
        {"half time: 30 frames last 60", 30, 0, 0.5f, 1, 62},
        {"the animation outlasts a short life", 5, 0, 1, 1, animation + 2},
        {"spark life 40 outlasts the cut", 0, 40, 1, 1, 42},
        {"the disabled spark's life delays nothing", 0, 40, 1, 0, animation + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Work05Params params({});
        params.cut.life = c.cutLife;
        params.spark.life = c.sparkLife;
        params.spark.enabled = c.spark;
        QorTSharedPointer<cEffWork05> effect = Eff::createEffWork05(params);
        effect->mSpeed = c.timeScale;
        EXPECT_EQ(updatesUntilEnded(*this, effect.get()), c.ended);
        EXPECT_FALSE(effect->mCutRunning || effect->mSparkRunning);
        EXPECT_TRUE(effect->mCut.mSeq->isWorldVisible()) << "a stopped picture is not hidden";
        frame();
        EXPECT_EQ(effect->getParent(), nullptr);
    }
}

TEST_F(CutFinish, APictureWithoutAPlayerStopsAtTheFirstStep) {
    load(tools::sampleEffectResources()[0], "切断フィニッシュエフェクト");
    Work05Params params({});
    params.spark.enabled = 0;
    QorTSharedPointer<cEffWork05> effect = Eff::createEffWork05(params);
    frame();
    EXPECT_EQ(effect->mCutRunning, 0);
    EXPECT_EQ(updatesUntilEnded(*this, effect.get()), 2);
}

} // namespace
