#include "game/work/effect/cEffWork00.h"
#include "tests/game/work/effect/EffectFixture.h"

#include <functional>

namespace {

using SpriteEffect = EffectFixture;
using Params = cEffWork00::CreateParams;

constexpr uint32_t kElectric = 0xCA1647AAu;  // "電撃爆発"
constexpr uint32_t kFlammable = 0x6667B7C0u; // "可燃爆発"

OzrcTaskVibration* vibrationOf(cEffWork00& effect) {
    for (const auto& child : effect.getChildList())
        if (auto* task = dynamic_cast<OzrcTaskVibration*>(child.get())) return task;
    return nullptr;
}

TEST_F(SpriteEffect, PresetsPickTheKindSequenceScaleAndStrength) {
    struct Case {
        const char* what;
        std::function<QorTSharedPointer<cEffWork00>()> make;
        int32_t kind;
        uint32_t sequence;
        float scale;
    };
    const math::Vector3 at{40.0f, 30.0f, 0.0f};
    const Case cases[] = {
        {"preset 3", [&] { return Eff::createPresetEffWork00(3, at); }, 3, kElectric, 1.2f},
        {"preset 2", [&] { return Eff::createPresetEffWork00(2, at); }, 2, kFlammable, 1.0f},
        {"preset 7", [&] { return Eff::createPresetEffWork00(7, at); }, 2, kFlammable, 1.0f},
        {"preset -1", [&] { return Eff::createPresetEffWork00(-1, at); }, 2, kFlammable, 1.0f},
        {"zero", [&] { return Eff::createPresetEffWork00Zero(at); }, 0, kElectric, 1.0f},
        {"scaled", [&] { return Eff::createScaledEffWork00(at, 0.5f); }, 2, kFlammable, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QorTSharedPointer<cEffWork00> effect = c.make();
        ASSERT_FALSE(effect.isNull());
        EXPECT_EQ(effect->mCreateArg0, c.kind);
        EXPECT_EQ(effect->getParent(), context.getTaskRoot(9));
        EXPECT_EQ(effect->mParentParams, context.getTaskRoot(9));
        EXPECT_EQ(effect->getPos().x, 40.0f);
        for (int32_t axis = 0; axis < 3; ++axis)
            EXPECT_EQ(effect->getTween().getChannel(QorTween::kScaleX + axis), c.scale);
        EXPECT_EQ(effect->mInheritFlags & (QorObjParams::kInheritModColor | QorObjParams::kInheritAddColor),
                  0);
        QorObjSeq* seq = effect->mSeq.mSeq;
        ASSERT_NE(seq, nullptr);
        EXPECT_EQ(seq->getParent(), effect.get());
        EXPECT_EQ(seq->mParentParams, effect.get());
        EXPECT_EQ(seq->getResourceKey(), 0xF092B739u);
        EXPECT_EQ(seq->getSequenceId(), c.sequence);
        EXPECT_NE(seq->getPlayer(), nullptr);
        EXPECT_EQ(seq->getDrawPriority(), 167);
        EXPECT_EQ(rootShaderSet(seq), shaderSet.get());
    }
}

TEST_F(SpriteEffect, KindsOutsideTheTableMakeNothing) {
    for (int32_t kind : {-1, 4}) {
        Params params;
        params.kind = kind;
        EXPECT_TRUE(Eff::createEffWork00(params).isNull()) << kind;
    }
    EXPECT_TRUE(context.getTaskRoot(9)->getChildList().empty());
}

TEST_F(SpriteEffect, TheVibrationTakesTheRecordsStrengthUnlessItIsNegative) {
    struct Case {
        int32_t kind;
        float strength, expected;
    };
    for (const Case& c :
         {Case{2, 0.0f, 0.0f}, Case{2, -0.5f, 0.3f}, Case{0, -1.0f, 0.2f}, Case{3, 0.7f, 0.7f}}) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.strength);
        Params params;
        params.vibrationStrength = c.strength;
        const OzrcTaskVibration::Request r =
            cEffWork00::makeVibrationRequest(params, cEffWork00::kKinds[c.kind]);
        EXPECT_EQ(r.mAmplitude, c.expected);
        EXPECT_EQ(r.mDelay, 0.0f);
        EXPECT_EQ(r.mDuration, 10.0f);
        EXPECT_EQ(r.mDeviceMask, 3);
        EXPECT_EQ(r.mMotorParam, 160);
        EXPECT_EQ(r.mPositional, 1);
        EXPECT_EQ(r.mSecondFlag, 0);
        EXPECT_EQ(r.mStart, -1);
    }
}

TEST_F(SpriteEffect, TheRecordsBytesAskForTheVibrationAndTheCameraShake) {
    struct Case {
        uint8_t vibration, shake;
    };
    for (const Case& c : {Case{1, 0}, Case{0, 1}}) {
        SCOPED_TRACE(testing::Message() << int(c.vibration) << " " << int(c.shake));
        camera->mShake = cShake();
        Params params;
        params.vibration = c.vibration;
        params.cameraShake = c.shake;
        QorTSharedPointer<cEffWork00> effect = Eff::createEffWork00(params);
        OzrcTaskVibration* vibration = vibrationOf(*effect);
        EXPECT_EQ(vibration != nullptr, c.vibration == 1);
        if (vibration) {
            EXPECT_EQ(vibration->getContextCount(), 2) << "main and the playing vibration";
        }
        EXPECT_EQ(camera->mShake.isRunning(), c.shake == 1);
        if (c.shake) {
            // Direction 0 scales the vertical amplitude: power 8 and up to an eighth more.
            EXPECT_GE(camera->mShake.mStartAmp.y, 8.0f);
            EXPECT_LE(camera->mShake.mStartAmp.y, 9.0f);
        }
    }
}

TEST_F(SpriteEffect, TheEffectVanishesInTheFrameItsAnimationEndsAndGoesTheNext) {
    QorTSharedPointer<cEffWork00> effect = Eff::createPresetEffWork00(2, {});
    QorObjSeq::SPtr seq(effect->mSeq.mSeq);
    int32_t frames = 0;
    while (effect->mVisible && frames < 40) {
        EXPECT_EQ(effect->mEnd, 0);
        frame();
        ++frames;
    }
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 14);
    EXPECT_TRUE(seq->getPlayer()->mFinished);
    EXPECT_EQ(effect->mEnd, 1);
    EXPECT_EQ(effect->getParent(), context.getTaskRoot(9));
    frame();
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(seq->getParent(), effect.get()) << "the sequence goes with the effect";
}

} // namespace
