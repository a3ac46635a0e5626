#include "game/work/effect/cEffWork04.h"
#include "game/hit/OzrcAdjBase.h"
#include "tests/game/work/effect/EffectFixture.h"

#include <cmath>
#include <functional>
#include <set>

namespace {

using Params = cEffWork04::SmokeParams;

struct SandSmoke : EffectFixture {
    void SetUp() override {
        EffectFixture::SetUp();
        // The spawner reaches the generator through the scene's application.
        scene->mContext.mApplication = application;
    }

    std::vector<cEffWork04*> puffs() {
        std::vector<cEffWork04*> out;
        for (const auto& child : context.getTaskRoot(9)->getChildList())
            if (auto* puff = dynamic_cast<cEffWork04*>(child.get())) out.push_back(puff);
        return out;
    }
    void reseed() { application->mRand = QorRand(); }
    // The puffs' sprites' sequences, in the order made.
    std::vector<uint32_t> spriteSequences() {
        std::vector<uint32_t> ids;
        for (cEffWork04* puff : puffs()) ids.push_back(puff->mSprite.seq.mSeq->getSequenceId());
        return ids;
    }
    // The distance a relative motion covers: curves 0 and 2 both give v x n (2 halves it).
    static float motionDistance(QorTween& tween, int32_t channel, int32_t curve) {
        const QorTween::Motion& m = tween.getMotion(channel);
        return curve == 2 ? m.velocity * m.duration / 2.0f : m.velocity * m.duration;
    }
};

TEST_F(SandSmoke, ClustersHaveTheirRecordsCountOfPuffs) {
    struct Case {
        const char* what;
        std::function<void()> spawn;
        size_t puffs;
    };
    const auto preset = [](int32_t size, std::function<void(Params&)> change = {}) {
        return [size, change] {
            Params params;
            Eff::initSandSmokeParams(params, size);
            if (change) change(params);
            Eff::spawnSandSmoke(params);
        };
    };
    const Case cases[] = {
        {"default", preset(0), 4},
        {"small", preset(1), 6},
        {"large", preset(2), 8},
        {"size 3 keeps the defaults", preset(3), 4},
        {"at a point",
         [] {
             Eff::spawnSandSmokeAt({}, {0, 1, 0}, 0);
         },
         4},
        {"large span",
         [] {
             Eff::createSandSmokeSpan(2, {100, 50, 0}, 64, 0);
         },
         8 + 8 + 4},
        {"count 0", preset(0, [](Params& p) { p.count = 0; }), 1},
        {"count -3", preset(0, [](Params& p) { p.count = -3; }), 1},
        {"3 x 0.5",
         preset(0,
                [](Params& p) {
                    p.sizeFactor = 0.5f;
                    p.count = 3;
                }),
         1},
        {"5 x 0.5",
         preset(0,
                [](Params& p) {
                    p.sizeFactor = 0.5f;
                    p.count = 5;
                }),
         2},
        {"NaN size", preset(0, [](Params& p) { p.sizeFactor = std::nanf(""); }), 1},
        {"range 1", preset(0, [](Params& p) { p.randomRange = 1; }), 0},
        {"range 0", preset(0, [](Params& p) { p.randomRange = 0; }), 0},
        {"range 2", preset(0, [](Params& p) { p.randomRange = 2; }), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        context.getTaskRoot(9)->removeAllChildren();
        c.spawn();
        EXPECT_EQ(puffs().size(), c.puffs);
    }
}

TEST_F(SandSmoke, WithoutTheScenesApplicationNothingIsSpawnedOrDrawn) {
    const QorRand before = application->mRand;
    scene->mContext.mApplication.reset();
    Eff::spawnSandSmoke(Params());
    EXPECT_TRUE(puffs().empty());
    EXPECT_EQ(application->mRand.mW, before.mW);
    application->setCurrentScene(nullptr);
    scene->mContext.mApplication = application;
    Eff::spawnSandSmoke(Params());
    EXPECT_TRUE(puffs().empty());
}

TEST_F(SandSmoke, TheFirstPuffOfAFreshGeneratorTakesTheWalksFirstValues) {
    reseed();
    Eff::spawnSandSmoke(Params());
    const std::vector<cEffWork04*> all = puffs();
    ASSERT_EQ(all.size(), 4u);
    cEffWork04& puff = *all[0];
    EXPECT_EQ(puff.mSprite.current, 2);
    EXPECT_EQ(puff.mSprite.seq.mSeq->getSequenceId(), calcNameHash("煙C"));
    EXPECT_EQ(puff.mSprite.seq.mSeq->getResourceKey(), 0xF092B739u);
    EXPECT_EQ(puff.mSprite.seq.mSeq->getDrawPriority(), 168);
    EXPECT_EQ(all[1]->mSprite.seq.mSeq->getSequenceId(), calcNameHash("煙A"));
    EXPECT_EQ(puff.mHoldTime, 11.0f);
    EXPECT_EQ(puff.mFadeTime, 11.0f);

    QorTween& tween = puff.getTween();
    EXPECT_NEAR(tween.getChannel(QorTween::kPositionX), 0.881f, 1e-3f);
    EXPECT_NEAR(tween.getChannel(QorTween::kPositionY), -1.308f, 1e-3f);
    EXPECT_EQ(tween.getChannel(QorTween::kPositionZ), 0.0f);
    EXPECT_NEAR(tween.getChannel(QorTween::kScaleX), 0.0869f, 1e-4f);
    EXPECT_NEAR(tween.getChannel(QorTween::kScaleY), 0.1660f, 1e-4f);
    EXPECT_EQ(tween.getMotion(QorTween::kPositionX).duration, 13.75f);
    EXPECT_NEAR(motionDistance(tween, QorTween::kPositionX, 2), 1.632f, 1e-3f);
    EXPECT_EQ(tween.getMotion(QorTween::kPositionY).duration, 11.0f);
    EXPECT_NEAR(motionDistance(tween, QorTween::kPositionY, 2), 12.393f, 1e-3f);
    EXPECT_LT(tween.getMotion(QorTween::kPositionY).acceleration, 0.0f) << "curve 2 slows down";
    for (int32_t channel : {QorTween::kPositionX, QorTween::kPositionY, QorTween::kScaleX, QorTween::kScaleY})
        EXPECT_EQ(puff.getPendingVelocity(channel), cWork::kNoVelocity) << channel;

    // The scale tweens are absolute: 22 frames on, they hold their targets.
    EXPECT_EQ(tween.getMotion(QorTween::kScaleX).duration, 22.0f);
    for (int i = 0; i < 22; ++i) tween.update();
    EXPECT_NEAR(tween.getChannel(QorTween::kScaleX), 0.3477f, 1e-4f);
    EXPECT_NEAR(tween.getChannel(QorTween::kScaleY), 0.6641f, 1e-4f);
}

TEST_F(SandSmoke, ConsecutivePuffsNeverShareASprite) {
    reseed();
    Params params;
    params.count = 64;
    Eff::spawnSandSmoke(params);
    const std::vector<uint32_t> ids = spriteSequences();
    ASSERT_EQ(ids.size(), 64u);
    EXPECT_EQ(std::set<uint32_t>(ids.begin(), ids.end()).size(), 4u);
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_NE(ids[i], ids[i - 1]) << i;
}

TEST_F(SandSmoke, ASandRecordShowsTheSandSprites) {
    reseed();
    Params params;
    params.spriteSet = 1;
    Eff::spawnSandSmoke(params);
    EXPECT_EQ(spriteSequences()[0], calcNameHash("煙C_砂"));
    EXPECT_EQ(puffs()[0]->mSprite.set, 1);
}

TEST_F(SandSmoke, AZeroDirectionBurstsUpward) {
    std::vector<math::Vector3> positions[2];
    for (int run = 0; run < 2; ++run) {
        context.getTaskRoot(9)->removeAllChildren();
        reseed();
        Params params;
        params.direction = run == 0 ? math::Vector3{0, 0, 0} : math::Vector3{0, 3, 0};
        Eff::spawnSandSmoke(params);
        for (cEffWork04* puff : puffs()) positions[run].push_back(puff->getPos());
    }
    ASSERT_EQ(positions[0].size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(positions[0][i].x, positions[1][i].x);
        EXPECT_EQ(positions[0][i].y, positions[1][i].y);
        EXPECT_EQ(positions[0][i].z, 0.0f);
    }
}

TEST_F(SandSmoke, HoldAndFadeLastAtLeastAFrame) {
    Params params;
    params.holdBase = 0.3f;
    params.holdSpread = 0.0f;
    params.fadeBase = -4.0f;
    params.fadeSpread = 0.0f;
    Eff::spawnSandSmoke(params);
    for (cEffWork04* puff : puffs()) {
        EXPECT_EQ(puff->mHoldTime, 1.0f);
        EXPECT_EQ(puff->mFadeTime, 1.0f);
    }
}

TEST_F(SandSmoke, AColourPresetTintsThePuffAndKeepsTheSequencesShader) {
    struct Case {
        uint8_t preset;
        float mod[4], add[4];
        bool effectShader;
    };
    const Case cases[] = {
        {0, {1, 1, 1, 0.25f}, {0, 0, 0, 0}, true},
        {2, {1, 0.8f, 0.6f, 0.25f}, {0.2f, 0.1f, 0, 0}, false},
        {3, {1, 1, 1, 0.25f}, {0.1f, 0.2f, 1.0f, 0}, false},
        {5, {1, 0.8f, 0.7f, 0.25f}, {0, 0, 0, 0}, true},
        {6, {1, 1, 1, 0.25f}, {0, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.preset));
        context.getTaskRoot(9)->removeAllChildren();
        Eff::spawnSandSmokeAt({}, {0, 1, 0}, c.preset);
        cEffWork04& puff = *puffs().at(0);
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(puff.getTween().getChannel(QorTween::kModColorR + i), c.mod[i]) << i;
            EXPECT_FLOAT_EQ(puff.getTween().getChannel(QorTween::kAddColorR + i), c.add[i]) << i;
        }
        EXPECT_EQ(rootShaderSet(puff.mSprite.seq.mSeq) == shaderSet.get(), c.effectShader);
        EXPECT_EQ(puff.mInheritFlags & (QorObjParams::kInheritModColor | QorObjParams::kInheritAddColor), 0);
    }
    // The threshold is inclusive.
    context.getTaskRoot(9)->removeAllChildren();
    Params params;
    params.addColor[3] = 1.0f / 256.0f;
    Eff::spawnSandSmoke(params);
    EXPECT_EQ(rootShaderSet(puffs().at(0)->mSprite.seq.mSeq), shaderSet.get());
}

TEST_F(SandSmoke, APuffFadesOverItsLastFramesAndEnds) {
    Params params;
    params.count = 1;
    params.holdBase = 5.0f;
    params.holdSpread = 0.0f;
    params.fadeBase = 3.0f;
    params.fadeSpread = 0.0f;
    Eff::spawnSandSmoke(params);
    QorTSharedPointer<cEffWork04> puff(puffs().at(0));
    const float alpha = puff->getTween().getChannel(QorTween::kModColorA);
    for (int32_t frames = 1; frames <= 8; ++frames) {
        SCOPED_TRACE(frames);
        frame();
        // Life 8: the fade starts in the frame that leaves 3.
        EXPECT_EQ(puff->getTween().hasMotion(QorTween::kModColorA), frames >= 5 && frames < 7);
        if (frames == 5) {
            EXPECT_FLOAT_EQ(puff->getTween().getChannel(QorTween::kModColorA), alpha * 2.0f / 3.0f);
        }
        EXPECT_EQ(puff->mVisible, 1);
    }
    EXPECT_NEAR(puff->getTween().getChannel(QorTween::kModColorA), 0.0f, 1e-6f);
    frame();
    EXPECT_EQ(puff->mVisible, 0);
    EXPECT_EQ(puff->mEnd, 1);
    frame();
    EXPECT_EQ(puff->getParent(), nullptr);
}

TEST_F(SandSmoke, ASinkingPuffStartsSinkingOnlyOnceItsRiseHasEnded) {
    Params params;
    params.count = 1;
    params.sink = 1;
    params.noSpeedInheritance = 1;
    params.holdBase = 5.0f;
    params.holdSpread = 0.0f;
    params.fadeBase = 3.0f;
    params.fadeSpread = 0.0f;
    params.fadeShare = 0.0f; // the rise lasts 5 x 0.8 = 4 frames
    Eff::spawnSandSmoke(params);
    QorTSharedPointer<cEffWork04> puff(puffs().at(0));
    EXPECT_EQ(puff->mFlags, cEffWork04::kFlagSink);
    EXPECT_EQ(puff->mInheritFlags & QorObjParams::kInheritSpeed, 0);
    QorTween& tween = puff->getTween();
    for (int32_t frames = 1; frames <= 4; ++frames) {
        frame();
        EXPECT_EQ(tween.hasMotion(QorTween::kPositionY), frames < 4) << frames;
    }
    frame();
    ASSERT_TRUE(tween.hasMotion(QorTween::kPositionY));
    const QorTween::Motion sink = tween.getMotion(QorTween::kPositionY);
    EXPECT_EQ(sink.duration, QorTween::kEndless);
    EXPECT_FLOAT_EQ(sink.acceleration, -2.0f * 3.0f / 256.0f);
    EXPECT_FLOAT_EQ(sink.velocity, sink.acceleration) << "one frame in";
    const float y = puff->getPos().y;
    frame();
    EXPECT_FLOAT_EQ(tween.getMotion(QorTween::kPositionY).elapsed, 2.0f) << "never restarted";
    EXPECT_LT(puff->getPos().y, y);
}

TEST_F(SandSmoke, ATerrainRecordGivesEachPuffItsSpritesBodyOnTerrainOnly) {
    const cAdjWork::AdjustInitializeParams p = cEffWork04::makeTerrainBody(2);
    EXPECT_EQ(p.gravityMode, 0);
    EXPECT_EQ(p.box.offsetX, 0);
    EXPECT_EQ(p.box.offsetY, 8);
    EXPECT_EQ(p.box.width, 56);
    EXPECT_EQ(p.box.height, 16);
    EXPECT_EQ(p.mask, 0u);
    const uint8_t switches[] = {p.terrainOn, p.objectsOn, p.areasOn, p.wallFollow};
    EXPECT_EQ(std::vector<uint8_t>(std::begin(switches), std::end(switches)),
              (std::vector<uint8_t>{1, 1, 0, 0}));
    EXPECT_EQ(p.reach, 0);
    EXPECT_EQ(p.conveyorOn, 1);
    EXPECT_EQ(p.conveyorScale, 1.0f);
    EXPECT_EQ(p.sinkSpeedOn, 0);
    EXPECT_EQ(p.sinkSpeedScale, 1.0f);
    const uint8_t tail[] = {uint8_t(p.initialSnap), p.slopeWalls, p.squeezeCheck, p.pushOut, p.keepLastOpen};
    EXPECT_EQ(std::vector<uint8_t>(std::begin(tail), std::end(tail)), (std::vector<uint8_t>{1, 1, 1, 0, 0}));
    EXPECT_EQ(cEffWork04::makeTerrainBody(4).box.width, 24) << "variant 4 is variant 0";

    reseed();
    Params params;
    params.terrain = 1;
    Eff::spawnSandSmoke(params);
    cEffWork04& puff = *puffs().at(0);
    ASSERT_NE(puff.getAdjuster(), nullptr);
    EXPECT_EQ(puff.getAdjuster()->getBox().height, 16) << "variant 2's body";
    EXPECT_EQ(puff.getAdjuster()->getAllContactKinds(), 0);
    EXPECT_EQ(puffs().at(1)->getAdjuster()->getBox().width, 24) << "variant 0's body";
}

} // namespace
