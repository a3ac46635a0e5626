#include "game/work/effect/cEffWorkPlCommon.h"
#include "tests/game/work/effect/EffectFixture.h"

#include <functional>

namespace {

using PlayerEffect = EffectFixture;
using PlCommonEffect = QorTSharedPointer<cEffWorkPlCommon>;

TEST_F(PlayerEffect, WallKicksAndAirDashesPlayTheirMotionMirroredWithTheFlag) {
    struct Case {
        const char* what;
        std::function<PlCommonEffect(uint8_t flip)> make;
        const char* action;
        uint32_t resource;
        const char* motion;
    };
    const math::Vector3 at{64.0f, 32.0f, 0.0f};
    const Case cases[] = {
        {"wall kick", [&](uint8_t flip) { return cEffWorkPlCommon::createWallKick(at, flip); },
         "coActionWallKickEffect", 0xF092B739u, "壁エフェ"},
        {"air dash 0", [&](uint8_t flip) { return cEffWorkPlCommon::createAirDash(at, flip, 0); },
         "coActionAirDashEffect", 0x1864520Fu, "ダッシュ衝撃（空中横）"},
        {"air dash 1", [&](uint8_t flip) { return cEffWorkPlCommon::createAirDash(at, flip, 1); },
         "coActionAirDashEffect", 0x1864520Fu, "ダッシュ衝撃（空中斜上）"},
        {"air dash 2", [&](uint8_t flip) { return cEffWorkPlCommon::createAirDash(at, flip, 2); },
         "coActionAirDashEffect", 0x1864520Fu, "ダッシュ衝撃（空中斜下）"},
    };
    for (const Case& c : cases)
        for (uint8_t flip : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.what << " flip " << int(flip));
            const PlCommonEffect effect = c.make(flip);
            EXPECT_EQ(effect->getParent(), context.getTaskRoot(8));
            EXPECT_EQ(effect->mParentParams, context.getTaskRoot(8));
            EXPECT_EQ(effect->getPos().x, 64.0f);
            EXPECT_EQ(effect->getTween().getChannel(QorTween::kScaleX), flip ? -1.0f : 1.0f);
            frame();
            EXPECT_EQ(effect->mActionHash, calcNameHash(c.action));
            QorObjSeq* seq = sequenceOf(effect.get());
            ASSERT_NE(seq, nullptr);
            EXPECT_EQ(seq->mParentParams, effect.get());
            EXPECT_EQ(seq->getResourceKey(), c.resource);
            EXPECT_EQ(seq->getSequenceId(), calcNameHash(c.motion));
            EXPECT_NE(seq->getPlayer(), nullptr);
            EXPECT_EQ(seq->getDrawPriority(), 168);
            EXPECT_EQ(effect->mEnd, 0);
        }
}

TEST_F(PlayerEffect, WhatCannotBeShownEndsTheEffectAtItsFirstUpdateUnseen) {
    load(tools::sampleEffectResources()[1], "ダッシュ衝撃（空中横）");
    struct Case {
        const char* what;
        std::function<PlCommonEffect()> make;
    };
    const Case cases[] = {
        {"kind 2",
         [] {
             PlCommonEffect effect(
                 QorDTI::castTo<cEffWorkPlCommon>(cEffWorkPlCommon::sMyDTI.createWithArgs(2, 0, 0, 0)));
             effect->placeOnLayer(8);
             return effect;
         }},
        {"direction 3", [] { return cEffWorkPlCommon::createAirDash({}, 0, 3); }},
        {"direction -1", [] { return cEffWorkPlCommon::createAirDash({}, 0, -1); }},
        {"missing motion", [] { return cEffWorkPlCommon::createAirDash({}, 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PlCommonEffect effect = c.make();
        frame();
        EXPECT_EQ(effect->mEnd, 1);
        QorObjSeq* seq = sequenceOf(effect.get());
        EXPECT_TRUE(!seq || !seq->mVisible);
        frame();
        EXPECT_EQ(effect->getParent(), nullptr);
    }
}

TEST_F(PlayerEffect, TheEffectEndsWhenItsMotionHasPlayed) {
    const PlCommonEffect effect = cEffWorkPlCommon::createWallKick({}, 1);
    int32_t frames = 0;
    while (!effect->mEnd && frames < 40) {
        frame();
        ++frames;
    }
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 14);
    EXPECT_EQ(sequenceOf(effect.get())->mVisible, 0);
    frame();
    EXPECT_EQ(effect->getParent(), nullptr);
}

} // namespace
