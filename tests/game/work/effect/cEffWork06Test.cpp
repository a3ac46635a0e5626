#include "game/work/effect/cEffWork06.h"
#include "tests/game/hit/TestChipMap.h"
#include "tests/game/work/effect/EffectFixture.h"

namespace {

using Splash = EffectFixture;
using Params = cEffWork06::CreateParams;

constexpr uint64_t kNone = ~uint64_t(0);
constexpr uint64_t kWater0 = 0x800006A832F6ull, kWater1 = 0x8000E1568C86ull, kSand = 0x80002CD4020Bull;

TEST_F(Splash, EachKindAndVariantPlaysItsSequenceAndChosenSound) {
    struct Case {
        uint8_t kind, variant, playSound, soundChoice;
        const char* sequence;
        uint64_t sound;
    };
    const Case cases[] = {
        {0, 0, 1, 0, "水面しぶきC", kWater0}, {0, 1, 1, 1, "水面しぶきA", kWater1},
        {0, 2, 1, 0, "水面しぶきB", kWater0}, {0, 3, 1, 2, "水面しぶきD", kNone},
        {0, 0, 0, 0, "水面しぶきC", kNone},   {1, 0, 1, 0, "砂しぶきC", kSand},
        {1, 1, 1, 1, "砂しぶきA", kSand},     {1, 2, 1, 0, "砂しぶきA", kSand},
        {1, 3, 1, 7, "砂しぶきD", kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << int(c.variant) << " " << int(c.playSound)
                                        << " " << int(c.soundChoice));
        const size_t soundsBefore = soundsPlayed().size();
        Params params(c.kind, c.variant, 0, {10.0f, 20.0f, 0.0f});
        params.playSound = c.playSound;
        params.soundChoice = c.soundChoice;
        params.drawPriority = 150;
        QorTSharedPointer<cEffWork06> splash = Eff::createEffWork06(params);
        ASSERT_FALSE(splash.isNull());
        EXPECT_EQ(splash->mCreateArg0, c.kind);
        EXPECT_EQ(splash->mCreateArg1, c.variant);
        EXPECT_EQ(splash->getParent(), context.getTaskRoot(9));
        EXPECT_TRUE(sequencesOf(splash.get()).empty()) << "the first update starts it";
        frame();
        QorObjSeq* seq = sequenceOf(splash.get());
        ASSERT_NE(seq, nullptr);
        EXPECT_EQ(seq->getResourceKey(), 0xF092B739u);
        EXPECT_EQ(seq->getSequenceId(), calcNameHash(c.sequence));
        EXPECT_NE(seq->getPlayer(), nullptr);
        EXPECT_EQ(seq->getDrawPriority(), 150);
        EXPECT_EQ(rootShaderSet(seq), shaderSet.get());
        const std::vector<uint64_t> sounds = soundsPlayed();
        ASSERT_EQ(sounds.size(), soundsBefore + (c.sound != kNone));
        if (c.sound != kNone) {
            EXPECT_EQ(sounds.back(), c.sound);
        }
    }
}

TEST_F(Splash, KindsAndVariantsOutsideTheTableMakeNothing) {
    EXPECT_TRUE(Eff::createEffWork06(Params(2, 0, 0, {})).isNull());
    EXPECT_TRUE(Eff::createEffWork06(Params(0, 4, 0, {})).isNull());
    EXPECT_TRUE(Eff::createEffWork06(Params(255, 255, 0, {})).isNull());
    EXPECT_TRUE(context.getTaskRoot(9)->getChildList().empty());

    // Made by class name with values outside the table, it ends showing nothing.
    QorTSharedPointer<cEffWork06> byName(
        static_cast<cEffWork06*>(cEffWork06::sMyDTI.createWithArgs(0, 9, 0, 0)));
    byName->placeOnLayer(9);
    frame();
    EXPECT_TRUE(sequencesOf(byName.get()).empty());
    EXPECT_EQ(byName->mEnd, 1);
}

TEST_F(Splash, TheRecordMirrorsLayersAndColoursTheSplash) {
    Params params(0, 1, 1, {5.0f, 6.0f, 7.0f});
    params.layer = 8;
    params.snap = 0;
    QorTSharedPointer<cEffWork06> splash = Eff::createEffWork06(params);
    EXPECT_EQ(splash->getParent(), context.getTaskRoot(8));
    EXPECT_EQ(splash->getTween().getChannel(QorTween::kScaleX), -1.0f);
    EXPECT_EQ(splash->mFlips[0], 1);
    EXPECT_EQ(splash->mInheritFlags & (QorObjParams::kInheritModColor | QorObjParams::kInheritAddColor), 0);
    EXPECT_EQ(cEffWork06().mInheritFlags & QorObjParams::kInheritModColor, 0);
}

TEST_F(Splash, TheSplashVanishesWithItsAnimation) {
    Params params(1, 3, 0, {});
    params.snap = 0;
    QorTSharedPointer<cEffWork06> splash = Eff::createEffWork06(params);
    frame();
    QorObjSeq::SPtr seq(sequenceOf(splash.get()));
    int32_t frames = 1;
    while (splash->mVisible && frames < 40) {
        EXPECT_EQ(seq->mVisible, 1);
        frame();
        ++frames;
    }
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 14);
    EXPECT_EQ(seq->mVisible, 0);
    EXPECT_EQ(splash->mEnd, 1);
    frame();
    EXPECT_EQ(splash->getParent(), nullptr);
}

// A pool of water at x 0 to 64 over the ground (surface at y 48), a sand
// floor at y 16 with a pit at x 144 to 160, and a crate on the floor at x 96
// to 112, y 16 to 24.
const std::vector<std::string> kShore = {
    "..........", //
    "..........", //
    "~~~~......", //
    "~~~~......", //
    "#########.", //
};

TEST_F(Splash, SnappingMovesTheSplashOntoTheSurfaceBelowAndAddsTheOffset) {
    QorTSharedPointer<TestChipMap> map(new TestChipMap(kShore, {"o"}));
    TestCollisionStage stage(map.get());
    TestObject crate(nullptr, 0x10, 96, 16, 112, 24);
    stage.add(crate);
    struct Case {
        const char* what;
        uint8_t kind, snap;
        float x, y;
        float expectedY;
    };
    const Case cases[] = {
        {"in the water: its surface", 0, 1, 24, 20, 48}, {"over the water: its surface", 0, 1, 24, 60, 48},
        {"water over dry ground", 0, 1, 120, 40, 40},    {"water over the pit", 0, 1, 152, 40, 40},
        {"sand: the floor", 1, 1, 72, 40, 16},           {"sand over the crate: its top", 1, 1, 104, 40, 24},
        {"sand over the pit: stays", 1, 1, 152, 40, 40}, {"no snap in the water", 0, 0, 24, 20, 20},
        {"no snap on sand", 1, 0, 72, 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Params params(c.kind, 0, 0, {c.x, c.y, 3.0f});
        params.snap = c.snap;
        params.offset = {1.0f, -2.0f, 4.0f};
        QorTSharedPointer<cEffWork06> splash = Eff::createEffWork06(params);
        const QorTween& tween = splash->getTween();
        EXPECT_EQ(tween.getChannel(QorTween::kPositionX), c.x + 1.0f);
        EXPECT_NEAR(tween.getChannel(QorTween::kPositionY), c.expectedY - 2.0f, 1.0f / 128.0f);
        EXPECT_EQ(tween.getChannel(QorTween::kPositionZ), 7.0f);
    }
}

} // namespace
