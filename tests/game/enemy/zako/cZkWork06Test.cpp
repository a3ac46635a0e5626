#include "game/enemy/zako/cZkWork06.h"

#include "engine/objseq/QorObjSeq.h"
#include "game/enemy/zako/ZkBurst.h"
#include "game/enemy/zako/ZkSetC.h"
#include "game/enemy/zako/cZkWork15.h"
#include "game/work/effect/cEffWork00.h"
#include "game/work/effect/cEffWork04.h"
#include "game/work/effect/cEffWork05.h"
#include "tests/game/enemy/zako/SetCFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Wheel : SetCFixture {
    QorTSharedPointer<cZkWork06> make(float x, int32_t b = 1) {
        return makeByRow<cZkWork06>(0x10037, x, kGround, 0, b);
    }
    // Steps until the wheel rolls; the frame count.
    int untilRolling(cZkWork06& wheel, int limit = 10) {
        int count = 0;
        while (!acting(wheel, "coActionMove") && count < limit) {
            frames(1);
            ++count;
        }
        return count;
    }
    static float x(cWork& work) { return work.getPos().x; }
};

TEST_F(Wheel, RowsDescriptorsAndReferencePoints) {
    struct Row {
        uint32_t code;
        const char* resource;
        float margin;
    };
    for (const Row& row : {Row{0x10037, "#CgAssets_OBJ_Zk_Zk06_Zk06_osb", 64.0f},
                           Row{0x10039, "#CgAssets_OBJ_Zk_Zk07_Zk07_osb", 64.0f},
                           Row{0x10040, "#CgAssets_OBJ_Zk_Zk15_Zk15_osb", 128.0f}}) {
        const QorSSetEng::QorKind* kind = kindRow(row.code);
        ASSERT_NE(kind, nullptr) << row.code;
        EXPECT_EQ(kind->rootIndex, 6);
        EXPECT_STREQ(kind->resources, row.resource);
        EXPECT_EQ(kind->radius, row.margin);
    }
    EXPECT_EQ(calcNameHash("CgAssets_OBJ_Zk_Zk06_Zk06_osb"), cZkWork06::kResource);
    EXPECT_EQ(calcNameHash("CgAssets_OBJ_Zk_Zk15_Zk15_osb"), cZkWork15::kResource);

    QorTSharedPointer<cZkWork06> wheel = make(300.0f);
    EXPECT_EQ(wheel->mWorkType, 55);
    EXPECT_STREQ(wheel->getParamName(), "ZK06");
    EXPECT_EQ(wheel->getCenterPos().y, kGround + 20.0f);
    math::Vector3 gauge;
    wheel->getVitalGaugePos(gauge);
    EXPECT_EQ(gauge.y, kGround + 56.0f);
    ASSERT_NE(sequenceOf(wheel.get()), nullptr);
    EXPECT_EQ(sequenceOf(wheel.get())->getDrawPriority(), 64);
    EXPECT_EQ(sequenceOf(wheel.get())->getSequenceId(), calcNameHash("緑_移動"));

    cZkWork06::SPtr plain(static_cast<cZkWork06*>(cZkWork06::sMyDTI.create()));
    EXPECT_EQ(plain->mWorkType, 0);
    EXPECT_EQ(sequenceOf(plain.get()), nullptr) << "no sequence";
    EXPECT_EQ(plain->getDTI(), &cZkWork06::sMyDTI);
    EXPECT_EQ(cZkWork06::sMyDTI.getParent(), &cZkWork::sMyDTI);
    cZkWork06::SPtr full(static_cast<cZkWork06*>(cZkWork06::sMyDTI.createWithArgs(0, 2, 3, 4)));
    EXPECT_EQ(full->mWorkType, 55);
    EXPECT_NE(sequenceOf(full.get()), nullptr);
    EXPECT_EQ(full->mNodeType, 0u) << "e = 0";
}

TEST_F(Wheel, TheSecondValueFacesWheelAndWinder) {
    for (const int32_t b : {0, 1, 2, -1}) {
        SCOPED_TRACE(b);
        const uint8_t flipped = b == 0 ? 1 : 0;
        EXPECT_EQ(make(300.0f, b)->mFlips[0], flipped);
        EXPECT_EQ(makeByRow<cZkWork15>(0x10040, 300.0f, 100.0f, 2, b)->mFlips[0], flipped);
    }
}

TEST_F(Wheel, ItWaitsFacingThePlayerUntilItComesStrictlyWithinRange) {
    struct Case {
        const char* what;
        float dx, dy;
        bool rolls;
    };
    const Case cases[] = {
        {"259 ahead", 259.0f, 0.0f, true},
        {"259 behind", -259.0f, 0.0f, true},
        {"260 ahead", 260.0f, 0.0f, false},
        {"close across, 260 up", 10.0f, 260.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cActWork::SPtr player = makePlayer(300.0f + c.dx, kGround + c.dy);
        QorTSharedPointer<cZkWork06> wheel = make(300.0f, 1);
        frames(3);
        EXPECT_EQ(wheel->mFlips[0], c.dx < 0.0f ? 1 : 0) << "turned toward the player";
        EXPECT_EQ(acting(*wheel, "coActionMove"), c.rolls);
        EXPECT_EQ(wheel->isDefenseEnable(), c.rolls) << "hittable once rolling";
        EXPECT_EQ(wheel->getVitalTotal(), 70.0f);
        wheel->end();
        frames(1);
    }
}

TEST_F(Wheel, FromRestItTakesEightyFramesToTopSpeedAndAnEditReachesItAtOnce) {
    cActWork::SPtr player = makePlayer(500.0f, kGround);
    QorTSharedPointer<cZkWork06> wheel = make(300.0f, 1);
    untilRolling(*wheel);
    frames(1);
    std::vector<float> steps;
    for (int i = 0; i < 90; ++i) {
        const float before = x(*wheel);
        frames(1);
        steps.push_back(x(*wheel) - before);
    }
    // Each step moves v + a / 2, v growing by a = 0.05 a frame up to 4.
    EXPECT_NEAR(steps[1] - steps[0], 0.05f, 1e-4f);
    EXPECT_NEAR(steps[40] - steps[39], 0.05f, 1e-4f);
    const auto top = std::find_if(steps.begin(), steps.end(), [](float step) { return step > 4.0f; });
    ASSERT_NE(top, steps.end());
    EXPECT_NEAR(*top, 4.025f, 1e-3f);
    EXPECT_NEAR(steps.back(), 4.025f, 1e-3f) << "held at top speed";
    const float rest = steps[0] - 0.075f;
    EXPECT_NEAR(4.0f / 0.05f - float(top - steps.begin()), 1.0f + rest / 0.05f, 1.01f)
        << "80 frames from rest";
    SetCFixture::setParam(cZkWork06::kParamTitle, "最高速度", 2.0f);
    frames(1);
    float before = x(*wheel);
    frames(1);
    EXPECT_NEAR(x(*wheel) - before, 2.025f, 1e-3f) << "the new top speed, at the next read";
    SetCFixture::setParam(cZkWork06::kParamTitle, "最高速度", 4.0f);
}

TEST_F(Wheel, AWallTurnsItAndAPlayerBehindTurnsItOnlyAfterItRolledOn) {
    // No player at all: the search measures from the origin, and the wall
    // alone turns it.
    QorTSharedPointer<cZkWork06> wheel = make(200.0f, 1);
    frames(1);
    ASSERT_TRUE(acting(*wheel, "coActionMove")) << "within 260 of the origin";
    ASSERT_EQ(wheel->mFlips[0], 1) << "toward the origin";
    float last = x(*wheel), nearest = last;
    int turnedAt = -1;
    for (int i = 0; i < 300 && turnedAt < 0; ++i) {
        frames(1);
        nearest = std::min(nearest, x(*wheel));
        if (wheel->mFlips[0] == 0) turnedAt = i;
        last = x(*wheel);
    }
    ASSERT_GE(turnedAt, 0) << "turned at the wall";
    EXPECT_GE(nearest - 22.0f, kLeftWall - 1.0f) << "never through the wall";
    // Away from the wall: braked to 0 there, it restarts from rest.
    frames(60);
    EXPECT_GT(x(*wheel), last);

    // A player behind turns it only once it has rolled 96 since the wall turn.
    const float start = x(*wheel);
    cActWork::SPtr player = makePlayer(start - 70.0f, kGround);
    float turnX = NAN;
    for (int i = 0; i < 200 && std::isnan(turnX); ++i) {
        frames(1);
        if (wheel->mFlips[0] == 1) turnX = x(*wheel);
    }
    ASSERT_FALSE(std::isnan(turnX)) << "the player behind turned it";
    EXPECT_GE(turnX - last, 96.0f) << "not before it rolled on from where it restarted";
}

TEST_F(Wheel, TheLookAheadReachesUpToFourCellsByItsSpeed) {
    // The stage's right wall starts at x = 624; 32 above a wheel standing at
    // y = 16 the probe meets it. Unstepped, the wheel has no contacts.
    struct Case {
        float x;
        float speed;
        bool wall;
    };
    const Case cases[] = {
        {561.0f, 4.0f, true},  // the fourth cell, 64 ahead, is in the wall
        {559.0f, 4.0f, false}, // 64 ahead is still open
        {609.0f, 1.0f, true},  // one cell at a quarter of the top speed
        {591.0f, 1.0f, false}, // but not two
        {620.0f, 0.8f, false}, // below 2/9 of the top speed: no cell
        {561.0f, -4.0f, true}, // the size of the speed counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " at " << c.speed);
        QorTSharedPointer<cZkWork06> wheel(new cZkWork06(0, 1, 0, 0, 0));
        place(wheel.get(), c.x, 16.0f);
        EXPECT_EQ(wheel->findWallAhead(c.speed), c.wall);
    }
    QorTSharedPointer<cZkWork06> facingLeft(new cZkWork06(0, 0, 0, 0, 0));
    place(facingLeft.get(), 79.0f, 16.0f);
    EXPECT_TRUE(facingLeft->findWallAhead(4.0f)) << "ahead is -x when it faces -x";
}

// The dust clusters asked for while it lives.
std::vector<cEffWork04::SmokeParams>& wheelDustSeen() {
    static std::vector<cEffWork04::SmokeParams> seen;
    return seen;
}

TEST_F(Wheel, BrakingToTheMinimumRollsItBackwardFirstRaisingSkidDust) {
    cEffWork04::sClusterObserver = [](const cEffWork04::SmokeParams& params) {
        wheelDustSeen().push_back(params);
    };
    cActWork::SPtr player = makePlayer(450.0f, kGround);
    QorTSharedPointer<cZkWork06> wheel = make(300.0f, 1);
    untilRolling(*wheel);
    frames(60);
    // The player jumps 100 behind it: it brakes from its speed to 1, turns,
    // and goes on backward at 1 before it speeds up the other way.
    place(player.get(), x(*wheel) - 100.0f, kGround);
    int turned = -1;
    for (int i = 0; i < 60 && turned < 0; ++i) {
        frames(1);
        if (wheel->mFlips[0] == 1) turned = i;
    }
    ASSERT_GE(turned, 0);
    wheelDustSeen().clear();
    std::vector<float> steps;
    for (int i = 0; i < 40; ++i) {
        const float before = x(*wheel);
        frames(1);
        steps.push_back(x(*wheel) - before);
    }
    EXPECT_GT(steps[6], 0.5f) << "still rolling toward +x at about 1";
    EXPECT_LT(steps.back(), 0.0f) << "then the other way";
    const bool skid = std::any_of(wheelDustSeen().begin(), wheelDustSeen().end(), [](const auto& dust) {
        return dust.count == 4 && dust.angleSpread == 0.0872665f;
    });
    EXPECT_TRUE(skid) << "skid dust while it rolls against its facing";
    cEffWork04::sClusterObserver = nullptr;
}

TEST_F(Wheel, DeathBurstsAtOnceOrAfterTheCutHalves) {
    struct Case {
        const char* what;
        uint32_t attributes;
        bool cut;
    };
    for (const Case& c : {Case{"a plain blow", 0, false}, Case{"a slash", 0x1000, true}}) {
        SCOPED_TRACE(c.what);
        scatters.clear();
        sounds.clear();
        itemDrops().clear();
        cActWork::SPtr player = makePlayer(350.0f, kGround);
        QorTSharedPointer<cZkWork06> wheel = make(300.0f, 1);
        untilRolling(*wheel);
        frames(1);
        wheel->recoverVital(-69.0f);
        const size_t effects = context.getTaskRoot(9)->getChildList().size();
        strike(*wheel, 0, c.attributes);
        frames(1);
        EXPECT_TRUE(acting(*wheel, "coActionDead"));
        EXPECT_FALSE(wheel->isDefenseEnable());
        if (c.cut) {
            EXPECT_TRUE(scatters.empty()) << "halves first";
            EXPECT_EQ(framesOf(ZkSetC::kCutApartSound).size(), 1u);
            const auto& roots9 = context.getTaskRoot(9)->getChildList();
            ASSERT_GE(roots9.size(), effects + 1);
            EXPECT_NE(dynamic_cast<cEffWork05*>(roots9.back().get()), nullptr) << "the slash";
            EXPECT_EQ(sequenceOf(wheel.get())->getDrawPriority(), 164);
            frames(int(tools::kSampleWheelCutFrames) + 2);
            EXPECT_EQ(wheel->mVisible, 0) << "hidden once the far half has played";
        }
        ASSERT_EQ(scatters.size(), 2u);
        const cEffWork02::ScatterParams& own = scatters[0].params;
        const cEffWork02::ScatterParams& common = scatters[1].params;
        EXPECT_EQ(own.resource, cZkWork06::kResource);
        EXPECT_EQ(piecesOf(own, true), 5u) << "one of each own piece";
        EXPECT_EQ(common.resource, ZkBurst::kCommonDebrisResource);
        EXPECT_EQ(piecesOf(common, false), 4u);
        EXPECT_EQ(piecesOf(common, true), 10u) << "4 to 10 common pieces";
        for (const cEffWork02::ScatterParams* scatter : {&own, &common}) {
            EXPECT_EQ(scatter->layer, 9);
            EXPECT_EQ(scatter->drawPriority, 168);
            EXPECT_EQ(scatter->speedMin, 6.0f);
            EXPECT_EQ(scatter->speedRange, 4.0f);
            EXPECT_FLOAT_EQ(scatter->direction, 1.5707964f);
            EXPECT_FLOAT_EQ(scatter->randomSpread, 0.2617994f);
            EXPECT_EQ(scatter->kinds[0].flags, 0x1E7u);
        }
        EXPECT_EQ(own.kinds[0].wobbleX, 48.0f);
        EXPECT_EQ(common.kinds[0].wobbleX, 32.0f);
        EXPECT_EQ(own.origin.y, wheel->getCenterPos().y);
        EXPECT_EQ(framesOf(ZkBurst::kBurstSound).size(), 1u);
        EXPECT_EQ(itemDrops().size(), 1u);
        frames(2);
        EXPECT_EQ(wheel->getParent(), nullptr) << "removed";
    }
}

TEST_F(Wheel, AFreezeStopsItWhileHeldAndItCannotBeHeldOnceEmpty) {
    cActWork::SPtr player = makePlayer(500.0f, kGround);
    QorTSharedPointer<cZkWork06> wheel = make(300.0f, 1);
    EXPECT_FALSE(wheel->canBeHeld(2)) << "no hold part before its hit is set up";
    untilRolling(*wheel);
    frames(20);
    EXPECT_TRUE(wheel->canBeHeld(2));
    QorTSharedPointer<SetCStriker> holder = hold(*wheel);
    strike(*wheel, 16);
    frames(1);
    EXPECT_EQ(wheel->mFrozen, 1u);
    const float frozenAt = x(*wheel);
    frames(10);
    EXPECT_EQ(x(*wheel), frozenAt) << "no rolling while frozen";
    holder->releaseHolds();
    frames(3);
    EXPECT_EQ(wheel->mFrozen, 0u);
    EXPECT_GT(x(*wheel), frozenAt) << "rolls on";
    wheel->setHitEnable(false);
    EXPECT_FALSE(wheel->canBeHeld(2)) << "defence off";
}

} // namespace

namespace {

// A wheel whose code names no enemy hit record.
class UnrecordedWheel : public cZkWork06 {
public:
    UnrecordedWheel() : cZkWork06(0, 1, 0, 0, 0) {}
    const char* getParamName() override { return "ZK99"; }
};

TEST_F(Wheel, HitSetUpTakesItsGaugesFromTheRecordAndDeathNeedsExactlyZero) {
    QorTSharedPointer<cZkWork06> wheel = make(300.0f);
    EXPECT_TRUE(ZkSetC::isDead(*wheel)) << "no hit parameters yet";
    wheel->initHit();
    EXPECT_EQ(wheel->getVitalMaxTotal(), 70.0f);
    EXPECT_FALSE(wheel->isDefenseEnable()) << "untouchable until it rolls";
    EXPECT_FALSE(ZkSetC::isDead(*wheel));
    wheel->setVital(NAN, 70.0f);
    EXPECT_FALSE(ZkSetC::isDead(*wheel)) << "a NaN total is alive";
    wheel->setVital(0.0f, 70.0f);
    EXPECT_TRUE(ZkSetC::isDead(*wheel));

    QorTSharedPointer<UnrecordedWheel> unrecorded(new UnrecordedWheel());
    unrecorded->initHit();
    ASSERT_NE(unrecorded->mHitParams.get(), nullptr);
    EXPECT_EQ(unrecorded->getVitalMaxTotal(), 0.0f) << "no gauge";
    EXPECT_TRUE(ZkSetC::isDead(*unrecorded));
}

} // namespace
