#include "game/work/effect/cEffzQ01.h"
#include "game/work/cTweenedObjSeq.h"
#include "tests/game/hit/TestChipMap.h"
#include "tests/game/work/effect/DebrisFixture.h"

namespace {

// The class tree linked, as the engine start links it, for makes by name.
struct Zq01 : EffectFixture {
    void SetUp() override {
        EffectFixture::SetUp();
        QorDTI::buildTree();
    }
};

// Made by class name with the values, placed on layer 9 at the point.
QorTSharedPointer<cEffzQ01> makeZq01(const math::Vector3& at, int32_t variant, int32_t priority,
                                     int32_t c = 0, int32_t d = 0) {
    const QorDTI* dti = QorDTI::findByName("cEffzQ01");
    QorTSharedPointer<cEffzQ01> effect(
        static_cast<cEffzQ01*>(static_cast<const cWorkDTI*>(dti)->createWithArgs(variant, priority, c, d)));
    effect->placeAt(at);
    effect->placeOnLayer(9);
    return effect;
}

TEST_F(Zq01, TheDefaultFactoryPlaysTheSmallSparkAtPriorityZeroWithoutAShaderSet) {
    ASSERT_EQ(QorDTI::findByName("cEffzQ01"), &cEffzQ01::sMyDTI);
    EXPECT_EQ(cEffzQ01::sMyDTI.getParent(), &cEffWork::sMyDTI);
    QorTSharedPointer<cEffzQ01> effect(static_cast<cEffzQ01*>(cEffzQ01::sMyDTI.create()));
    effect->placeOnLayer(9);
    frame();
    QorObjSeq* seq = sequenceOf(effect.get());
    ASSERT_NE(seq, nullptr);
    EXPECT_NE(dynamic_cast<cWork::cTweenedObjSeq*>(seq), nullptr);
    EXPECT_EQ(seq->getResourceKey(), cEffWork::kCommonResource);
    EXPECT_EQ(seq->getSequenceId(), calcNameHash("電撃火花（小）"));
    EXPECT_EQ(seq->getDrawPriority(), 0);
    EXPECT_NE(seq->getPlayer(), nullptr);
    EXPECT_EQ(rootShaderSet(seq), nullptr);
}

TEST_F(Zq01, EachVariantPlaysItsSequenceAtTheGivenPriorityWhateverTheLastTwoValues) {
    const char* const names[] = {"電撃火花（小）",     "電撃火花（中）", "電撃火花（大）",
                                 "電撃火花黄色（大）", "電撃爆発",       "可燃爆発"};
    for (int32_t variant = 0; variant < 6; ++variant) {
        for (const int32_t extra : {0, 5}) {
            SCOPED_TRACE(testing::Message() << variant << " " << extra);
            QorTSharedPointer<cEffzQ01> effect = makeZq01({}, variant, 140 + variant, extra, -extra);
            frame();
            QorObjSeq* seq = sequenceOf(effect.get());
            ASSERT_NE(seq, nullptr);
            EXPECT_EQ(seq->getSequenceId(), calcNameHash(names[variant]));
            EXPECT_EQ(seq->getDrawPriority(), 140 + variant);
            EXPECT_NE(seq->getPlayer(), nullptr);
        }
    }
}

TEST_F(Zq01, ItFinishesAtTheUpdateAfterItsSequenceIsSeenFinished) {
    QorTSharedPointer<cEffzQ01> effect = makeZq01({}, 4, 0);
    // The effect steps before its sequence: it sees the state the last update left.
    int finishedSeen = 0, detached = 0;
    bool finishedBefore = false;
    for (int update = 1; update <= 100 && !detached; ++update) {
        frame();
        if (!effect->getParent()) {
            detached = update;
            break;
        }
        EXPECT_EQ(effect->mEnd, finishedBefore) << "update " << update;
        if (finishedBefore && !finishedSeen) finishedSeen = update;
        const QorObjSeq* seq = sequenceOf(effect.get());
        finishedBefore = !seq->getPlayer() || seq->getPlayer()->mFinished;
    }
    EXPECT_GE(finishedSeen, int(tools::kSampleEffectFrames));
    EXPECT_EQ(detached, finishedSeen + 1);
}

TEST_F(Zq01, AVariantOutsideTheTablePlaysNothingAndEndsAtItsFirstUpdate) {
    for (const int32_t variant : {7, -1, 1000}) {
        SCOPED_TRACE(variant);
        QorTSharedPointer<cEffzQ01> effect = makeZq01({}, variant, 0);
        frame();
        ASSERT_NE(sequenceOf(effect.get()), nullptr);
        EXPECT_EQ(sequenceOf(effect.get())->getPlayer(), nullptr);
        EXPECT_EQ(effect->mEnd, 1);
        frame();
        EXPECT_EQ(effect->getParent(), nullptr);
    }
}

// A room with its floor at y 16 and walls to x 16 and from x 144; beyond x
// 160 open ground to x 320. The effect's body is 8 square, its centre 4
// behind the point: the point ends on the wall it is pushed onto.
const std::vector<std::string> kZq01Room = {
    "####################", //
    "####################", //
    "#........#..........", //
    "#........#..........", //
    "#........#..........", //
    "#........#..........", //
    "####################", //
};

TEST_F(Zq01, TheWallEffectIsPushedOntoTheWallItFacesAndPlaysWhereverItStops) {
    QorTSharedPointer<TestChipMap> map(new TestChipMap(kZq01Room, {"o"}));
    TestCollisionStage stage(map.get());
    struct Case {
        const char* what;
        float x;
        uint8_t flip;
        float expectedX;
    };
    const Case cases[] = {
        {"unflipped, toward +x onto the wall at 144", 100.0f, 0, 144.0f},
        {"flipped, toward -x onto the wall at 16", 100.0f, 1, 16.0f},
        {"no wall within 128 toward +x", 170.0f, 0, 170.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QorTSharedPointer<cEffzQ01> effect = makeZq01({c.x, 40.0f, 0.0f}, cEffzQ01::kWallVariant, 3);
        effect->setFlip(0, c.flip);
        frame();
        ASSERT_NE(effect->getAdjuster(), nullptr);
        const math::Vector3 at = effect->getPos();
        EXPECT_EQ(at.x, c.expectedX);
        QorObjSeq* seq = sequenceOf(effect.get());
        ASSERT_NE(seq, nullptr);
        EXPECT_EQ(seq->getSequenceId(), calcNameHash("壁エフェ"));
        EXPECT_EQ(seq->getDrawPriority(), 3);
        EXPECT_NE(seq->getPlayer(), nullptr);
        effect->end();
        frame();
    }
}

} // namespace
