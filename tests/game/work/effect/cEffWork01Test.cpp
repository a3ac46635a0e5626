#include "game/work/effect/cEffWork01.h"
#include "tests/game/work/effect/EffectFixture.h"

#include <cmath>

namespace {

using HitEffectWork = EffectFixture;
using HitParams = cEffWork01::CreateParams;

constexpr uint64_t kNone = ~uint64_t(0);

TEST_F(HitEffectWork, EachKindRunsItsActionWithItsSoundAndSequence) {
    struct Case {
        uint8_t kind;
        int32_t action, variant;
        const char* actionName;
        uint32_t resource;
        const char* sequence;
        uint64_t sound;
        bool effectShader;
    };
    const Case cases[] = {
        {0, 0, 0, "coActionWheel", 0x1864520Fu, "チェンソー斬撃エフェクト", 0x8000C7138C5Full, true},
        {1, 1, 0, "coActionHyperGuard", 0x1864520Fu, "ハイパーガードエフェクト", kNone, true},
        {2, 2, 0, "coActionGuardCommon", 0xF092B739u, "ガードエフェクト", 0x8000A877DCA2ull, true},
        {3, 3, 0, "coActionANexus", 0xBAED3123u, "アンカーネクサス　ヒットエフェクト", 0x8000BCFAB12Dull,
         false},
        {4, 3, 1, "coActionANexus", 0xBAED3123u, "ルシフェル_アンカーネクサス　ヒットエフェクト",
         0x8000BCFAB12Dull, false},
        {5, 4, 0, "coActionSlashCommon", 0x1864520Fu, "斬撃エフェクト", 0x80001356DA60ull, true},
        {6, 5, 0, "coActionSpark", 0xF092B739u, "電撃火花（小）", kNone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actionName);
        const size_t soundsBefore = soundsPlayed().size();
        QorTSharedPointer<cEffWork01> effect = Eff::createEffWork01(HitParams(c.kind, {10.0f, 20.0f, 0.0f}));
        ASSERT_FALSE(effect.isNull());
        EXPECT_EQ(effect->mCreateArg0, c.action);
        EXPECT_EQ(effect->mCreateArg1, c.variant);
        EXPECT_EQ(effect->getParent(), context.getTaskRoot(8));
        EXPECT_TRUE(sequencesOf(effect.get()).empty()) << "the first update starts the action";
        frame();
        EXPECT_EQ(effect->mActionHash, calcNameHash(c.actionName));
        const std::vector<QorObjSeq*> seqs = sequencesOf(effect.get());
        ASSERT_EQ(seqs.size(), 1u);
        EXPECT_EQ(seqs[0]->getResourceKey(), c.resource);
        EXPECT_EQ(seqs[0]->getSequenceId(), calcNameHash(c.sequence));
        EXPECT_NE(seqs[0]->getPlayer(), nullptr);
        EXPECT_EQ(seqs[0]->getDrawPriority(), 168);
        EXPECT_EQ(rootShaderSet(seqs[0]) == shaderSet.get(), c.effectShader);
        const std::vector<uint64_t> sounds = soundsPlayed();
        EXPECT_EQ(sounds.size(), soundsBefore + (c.sound != kNone));
        if (c.sound != kNone && !sounds.empty()) {
            EXPECT_EQ(sounds.back(), c.sound);
        }
        EXPECT_EQ(effect->mEnd, 0);
    }
    for (uint8_t kind : {7, 255})
        EXPECT_TRUE(Eff::createEffWork01(HitParams(kind, {})).isNull()) << int(kind);
}

TEST_F(HitEffectWork, TheRecordPlacesOrientsAndMirrorsTheEffect) {
    struct Case {
        uint8_t flipX, flipY;
        math::Vector3 scale;
    };
    for (const Case& c : {Case{0, 0, {1, 1, 1}}, Case{1, 0, {-1, 1, 1}}, Case{0, 1, {2, -3, 1}}}) {
        SCOPED_TRACE(testing::Message() << int(c.flipX) << " " << int(c.flipY));
        HitParams params(5, c.flipX, c.flipY, {7.0f, 8.0f, 9.0f}, {0.1f, 0.2f, 0.3f}, {1.0f, 1.0f, 1.0f});
        if (c.flipY) params.scale = {2.0f, 3.0f, 1.0f};
        QorTSharedPointer<cEffWork01> effect = Eff::createEffWork01(params);
        const QorTween& tween = effect->getTween();
        EXPECT_EQ(tween.getChannel(QorTween::kScaleX), c.scale.x);
        EXPECT_EQ(tween.getChannel(QorTween::kScaleY), c.scale.y);
        EXPECT_EQ(tween.getChannel(QorTween::kScaleZ), c.scale.z);
        EXPECT_EQ(effect->mFlips[0], c.flipX);
        EXPECT_EQ(effect->mFlips[1], c.flipY);
        EXPECT_EQ(effect->getPos().z, 9.0f);
        EXPECT_EQ(tween.getChannel(QorTween::kRotationY), 0.2f);
        EXPECT_EQ(effect->mRootIndex, 8);
        EXPECT_EQ(effect->mDrawPriority, 168);
    }
    HitParams other(2, {});
    other.layer = 9;
    other.drawPriority = 100;
    QorTSharedPointer<cEffWork01> effect = Eff::createEffWork01(other);
    EXPECT_EQ(effect->getParent(), context.getTaskRoot(9));
    frame();
    EXPECT_EQ(sequenceOf(effect.get())->getDrawPriority(), 100);
}

TEST_F(HitEffectWork, TheSparkStandsOffByEightEightTurnedByAHundredAndThirtyFiveDegrees) {
    QorTSharedPointer<cEffWork01> effect = Eff::createEffWork01(HitParams(6, {}));
    frame();
    const QorMatrix& m = sequenceOf(effect.get())->mLocalMatrix;
    EXPECT_NEAR(m.get(3, 0), -11.3137f, 1e-3f);
    EXPECT_NEAR(m.get(3, 1), 0.0f, 1e-4f);
    EXPECT_NEAR(m.get(0, 0), -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(m.get(0, 1), std::sqrt(0.5f), 1e-5f);
    EXPECT_FALSE(m.isIdentity());
}

TEST_F(HitEffectWork, ActionsTheTableCannotServeEndAtTheFirstUpdateSilently) {
    struct Case {
        int32_t action, variant;
    };
    for (const Case& c : {Case{3, 2}, Case{3, -1}, Case{6, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.action << " " << c.variant);
        QorTSharedPointer<cEffWork01> effect(
            QorDTI::castTo<cEffWork01>(cEffWork01::sMyDTI.createWithArgs(c.action, c.variant, 0, 0)));
        effect->placeOnLayer(8);
        frame();
        EXPECT_EQ(effect->mEnd, 1);
        EXPECT_TRUE(sequencesOf(effect.get()).empty());
        EXPECT_TRUE(soundsPlayed().empty());
        frame();
        EXPECT_EQ(effect->getParent(), nullptr);
    }
}

TEST_F(HitEffectWork, TheEffectHidesItsSequenceWhenItHasPlayedAndGoesTheNextFrame) {
    QorTSharedPointer<cEffWork01> effect = Eff::createEffWork01(HitParams(2, {}));
    frame();
    QorObjSeq::SPtr seq(sequenceOf(effect.get()));
    int32_t frames = 1;
    while (!effect->mEnd && frames < 40) {
        EXPECT_EQ(seq->mVisible, 1);
        frame();
        ++frames;
    }
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 14);
    EXPECT_EQ(seq->mVisible, 0);
    EXPECT_EQ(effect->mVisible, 1) << "only the sequence is hidden";
    frame();
    EXPECT_EQ(effect->getParent(), nullptr);
}

} // namespace
