#include "game/work/effect/cEffWork02.h"
#include "engine/core/QorRand.h"
#include "game/work/effect/cEffWork04.h"
#include "tests/game/work/effect/DebrisFixture.h"

#include <cmath>

namespace {

constexpr uint32_t kWork02DebrisResource = 0xDEB20200u;
const tools::SampleEffectResource kWork02Debris{
    "Test/Debris", kWork02DebrisResource, 0x806040FFu, 8.0f, {"破片", "着地"}};

struct Debris : DebrisFixture {
    Debris() : DebrisFixture(kWork02Debris) {}
    // A colliding piece without speed variation.
    static cEffWork02::CreateParams piece(math::Vector3 at, math::Vector3 velocity,
                                          math::Vector3 acceleration) {
        cEffWork02::CreateParams r;
        r.resource = kWork02DebrisResource;
        r.sequence = calcNameHash("破片");
        r.position = at;
        r.radius = 4.0f;
        r.body = {0, 0, 8, 8};
        r.velocity = velocity;
        r.acceleration = acceleration;
        r.speedVariation = 0.0f;
        r.mapCollision = 1;
        return r;
    }
    static float vy(cEffWork02* p) { return p->getTween().getVelocity(QorTween::kPositionY); }
};

TEST_F(Debris, NothingIsThrownWithoutASceneApplication) {
    scene->mContext.mApplication.reset();
    cEffWork02::PieceParams one(0, kWork02DebrisResource, calcNameHash("破片"), 8.0f, 4.0f, {}, {1, 1, 1});
    EXPECT_EQ(cEffWork02::spawn(one), nullptr);
    cEffWork02::PieceKind kind;
    kind.count = 3;
    cEffWork02::spawnScatter(cEffWork02::ScatterParams(0, kWork02DebrisResource, &kind, 1, {}, {1, 1, 1}));
    EXPECT_TRUE(onLayer<cEffWork02>().empty());
}

TEST_F(Debris, TheFrontEndsRecordsHaveTheirPresets) {
    for (int32_t preset : {0, 1}) {
        SCOPED_TRACE(preset);
        const cEffWork02::PieceParams p(preset, 1, 2, 12.7f, 3.0f, {1, 2, 3}, {1, 1, 1});
        EXPECT_EQ(p.body.offsetX, 0);
        EXPECT_EQ(p.body.offsetY, -4);
        EXPECT_EQ(p.body.width, 12);
        EXPECT_EQ(p.body.height, 20);
        EXPECT_EQ(p.mapCollision, preset == 0);
        EXPECT_EQ(p.landingSmoke, preset == 0);
        EXPECT_EQ(p.adjustOption, 1);
        EXPECT_EQ(p.spin, 1);
        EXPECT_EQ(p.bounceCount, 4);
        EXPECT_EQ(p.life, 180.0f);
    }
    const float speeds[][2] = {{2, 2}, {4, 2}, {6, 4}, {6, 4}};
    for (int32_t size = 0; size < 4; ++size) {
        SCOPED_TRACE(size);
        const cEffWork02::ScatterParams s(size, 1, nullptr, 0, {}, {1, 1, 1});
        EXPECT_EQ(s.speedMin, speeds[size][0]);
        EXPECT_EQ(s.speedRange, speeds[size][1]);
        EXPECT_FLOAT_EQ(s.direction, 1.5707964f);
        EXPECT_EQ(s.outwardSpread, 0.5f);
        EXPECT_EQ(s.layer, 9);
        EXPECT_EQ(s.drawPriority, 168);
    }
}

TEST_F(Debris, SpawnDrawsVelocitySpinAndDelayThenTheSpeedFactor) {
    cEffWork02::PieceParams d(0, kWork02DebrisResource, calcNameHash("破片"), 8.0f, 4.0f, {10, 20, 0},
                              {1, 1, 1});
    d.velocityBase = {1, 2, 0};
    d.velocityRange = {2, 4, 0};
    d.delayMin = 5;
    d.delayRange = 10;
    cEffWork02* made = cEffWork02::spawn(d);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getParent(), context.getTaskRoot(9));

    QorRand rand;
    const auto u = [&] { return float(rand.next()) * 2.3283064e-10f; };
    const float vx = 1 + u() * 2, vy = 2 + u() * 4;
    u();
    const float spin = std::clamp(vx / 4.0f + u() * 0.7853982f, -1.5707964f, 1.5707964f);
    const float delay = 5 + u() * 10;
    const float c = 1.0f + u() * 0.25f;
    EXPECT_FLOAT_EQ(made->mVelocity.x, vx);
    EXPECT_FLOAT_EQ(made->mVelocity.y, vy);
    EXPECT_FLOAT_EQ(made->mSpin, spin);
    EXPECT_FLOAT_EQ(made->mGravityDelay, delay);
    EXPECT_FLOAT_EQ(made->mSpeedFactor, c);
    EXPECT_EQ(made->mAcceleration.y, -0.375f);
    EXPECT_FLOAT_EQ(made->mLife, 180.0f * c);
    EXPECT_EQ(made->mBounceCount, 5) << "ceil(4c)";
    EXPECT_EQ(made->mFollowVariant, 1);
    EXPECT_EQ(made->mPicture.mSeq->getDrawPriority(), 168);
    EXPECT_EQ(rootShaderSet(made->mPicture.mSeq), shaderSet.get());
    EXPECT_EQ(made->mInheritFlags & (QorObjParams::kInheritModColor | QorObjParams::kInheritAddColor), 0);
}

TEST_F(Debris, SetupKeepsBounceCountsAndMapCollisionOnlyInThePlane) {
    struct Case {
        const char* what;
        float variation, vz, az;
        int32_t bounces;
        uint8_t collides;
    };
    const Case cases[] = {
        {"c = 1", 0.0f, 0.0f, 0.0f, 4, 1},
        {"c above 1", 0.25f, 0.0f, 0.0f, 5, 1},
        {"depth velocity", 0.0f, -8.0f, 0.0f, 4, 0},
        {"depth acceleration", 0.0f, 0.0f, 0.1f, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cEffWork02::CreateParams r = piece({0, 0, 0}, {0, 0, c.vz}, {0, 0, c.az});
        r.speedVariation = c.variation;
        cEffWork02* made = cEffWork02::create(r);
        EXPECT_EQ(made->mBounceCount, c.bounces);
        EXPECT_EQ(made->mMapCollision, c.collides);
        EXPECT_EQ(made->getAdjuster() != nullptr, c.collides == 1);
    }
}

TEST_F(Debris, FloorsBounceAtHalfSpeedCeilingsStopAndWallsTakeAQuarter) {
    QorTSharedPointer<TestChipMap> map(new TestChipMap(kDebrisRoom, {"o"}));
    TestCollisionStage stage(map.get());
    // No gravity: the bounce keeps its speed up to the ceiling.
    cEffWork02* p = cEffWork02::create(piece({80, 40, 0}, {0, -12, 0}, {0, 0, 0}));
    bool bounced = false, stopped = false;
    for (int f = 0; f < 30 && !stopped; ++f) {
        frame();
        if (!bounced && vy(p) > 0.0f) {
            bounced = true;
            EXPECT_EQ(vy(p), 6.0f);
        }
        stopped = bounced && vy(p) == 0.0f;
    }
    EXPECT_TRUE(stopped) << "the ceiling stops it";

    struct Wall {
        float spin, expectedSpin;
    };
    // The rotation channel turns by -spin.
    for (const Wall& w : {Wall{-0.4f, -0.3f}, Wall{-2.0f, -0.7853982f}, Wall{-0.008f, 0.0f}}) {
        SCOPED_TRACE(w.spin);
        cEffWork02::CreateParams r = piece({120, 60, 0}, {4, 0, 0}, {0, 0, 0});
        r.spin = w.spin;
        cEffWork02* q = cEffWork02::create(r);
        for (int f = 0; f < 20 && q->getTween().getVelocity(QorTween::kPositionX) >= 0.0f; ++f) frame();
        EXPECT_EQ(q->getTween().getVelocity(QorTween::kPositionX), -3.0f);
        EXPECT_EQ(q->getTween().hasMotion(QorTween::kRotationZ), w.expectedSpin != 0.0f);
        if (w.expectedSpin != 0.0f) {
            EXPECT_FLOAT_EQ(q->getTween().getVelocity(QorTween::kRotationZ), w.expectedSpin);
        }
    }
}

TEST_F(Debris, APieceRestsWhenItsBouncesAreSpentOrTooSlow) {
    QorTSharedPointer<TestChipMap> map(new TestChipMap(kDebrisRoom, {"o"}));
    TestCollisionStage stage(map.get());
    struct Case {
        const char* what;
        float vy;
        int32_t bounces;
    };
    for (const Case& c : {Case{"count 0", -6.0f, 0}, Case{"slower than 1", -1.5f, 4}}) {
        SCOPED_TRACE(c.what);
        cEffWork02::CreateParams r = piece({80, 24, 0}, {0, c.vy, 0}, {0, 0, 0});
        r.bounceCount = c.bounces;
        cEffWork02* p = cEffWork02::create(r);
        for (int f = 0; f < 10; ++f) frame();
        EXPECT_FALSE(p->getTween().hasMotion(QorTween::kPositionY)) << "resting";
        EXPECT_EQ(p->getPos().y, 20.0f);
    }
}

// A pit from x 16 to 80.
const std::vector<std::string> kPit = {
    "##########", //
    "##########", //
    "#........#", //
    "#........#", //
    "#........#", //
    "#........#", //
    "#....#####", //
};

TEST_F(Debris, ARestingPieceShowsItsLandingWithoutAgeingAndFallsWhenTheGroundGoes) {
    QorTSharedPointer<TestChipMap> map(new TestChipMap(kPit, {"o"}));
    TestCollisionStage stage(map.get());
    int ended[2] = {};
    for (uint32_t landing : {0u, 1u}) {
        SCOPED_TRACE(landing);
        cEffWork02::CreateParams r = piece({120, 24, 0}, {0, -6, 0}, {0, -0.375f, 0});
        r.bounceCount = 0;
        r.life = 30.0f;
        r.landingSequence = landing ? calcNameHash("着地") : 0;
        cEffWork02* p = cEffWork02::create(r);
        for (int f = 1; f <= 80 && !ended[landing]; ++f) {
            frame();
            if (p->mEnd) ended[landing] = f;
        }
        if (landing) {
            EXPECT_EQ(p->mPicture.mSeq->getSequenceId(), calcNameHash("着地"));
        }
    }
    EXPECT_GE(ended[1] - ended[0], 10) << "no ageing over the landing's twelve frames";

    cEffWork02* p = cEffWork02::create(piece({120, 24, 0}, {0, -6, 0}, {0, -0.375f, 0}));
    p->mBounceCount = 0;
    for (int f = 0; f < 6; ++f) frame();
    ASSERT_FALSE(p->getTween().hasMotion(QorTween::kPositionY)) << "resting";
    p->getTween().setChannel(QorTween::kPositionX, 48.0f);
    p->getTween().commitPosition();
    for (int f = 0; f < 3; ++f) frame();
    EXPECT_LT(p->getTween().getVelocity(QorTween::kPositionY), 0.0f) << "falls into the pit";
    EXPECT_LT(p->getPos().y, 20.0f);
}

TEST_F(Debris, WithoutTheMapAPieceEndsByItsLifeOrByLeavingTheCamera) {
    cEffWork02::CreateParams r = piece({0, 0, 0}, {0, 0, 0}, {0, 0, 0});
    r.mapCollision = 0;
    r.life = 40.0f;
    cEffWork02* p = cEffWork02::create(r);
    int ended = 0, fading = 0;
    for (int f = 1; f <= 50 && !ended; ++f) {
        frame();
        if (!fading && p->getTween().hasMotion(QorTween::kModColorA)) fading = f;
        if (p->mEnd) ended = f;
    }
    EXPECT_EQ(fading, 13) << "the last 30 frames of 40 from its second";
    EXPECT_EQ(ended, 42);
    EXPECT_EQ(p->mVisible, 0);

    struct Away {
        float x, y;
        bool ends;
    };
    for (const Away& a :
         {Away{272.5f, 0, false}, Away{273, 0, true}, Away{0, -168, true}, Away{0, 167.5f, false}}) {
        SCOPED_TRACE(a.x + a.y);
        cEffWork02::CreateParams far = r;
        far.position = {camera->mPos.x + a.x, camera->mPos.y + a.y, 0};
        far.life = 180.0f;
        cEffWork02* q = cEffWork02::create(far);
        frame();
        frame();
        EXPECT_EQ(q->mEnd, a.ends);
    }
}

TEST_F(Debris, ScattersThrowBetweenTheMainDirectionAndOutwardAndBackgroundPiecesNeverCollide) {
    cEffWork02::PieceKind kind;
    kind.sequence = calcNameHash("破片");
    kind.count = 1;
    kind.flags = cEffWork02::kFlagMapCollision;
    cEffWork02::ScatterParams s(0, kWork02DebrisResource, &kind, 1, {100, 50, 0}, {1, 1, 1});
    s.centreOffset = {10, 0, 0};
    s.randomSpread = 0.0f;
    cEffWork02::spawnScatter(s);
    ASSERT_EQ(onLayer<cEffWork02>().size(), 1u);
    const cEffWork02* p = onLayer<cEffWork02>()[0];
    EXPECT_NEAR(std::atan2(p->mVelocity.y, p->mVelocity.x), 3.0f * 0.7853982f, 1e-5f) << "135 degrees";
    EXPECT_EQ(p->mMapCollision, 1);

    kind.count = 6;
    kind.flags = cEffWork02::kFlagMapCollision | cEffWork02::kFlagBackground;
    cEffWork02::spawnScatter(s);
    int background = 0;
    for (const cEffWork02* q : onLayer<cEffWork02>()) {
        if (q->mVelocity.z != -8.0f) continue;
        ++background;
        EXPECT_EQ(q->mMapCollision, 0);
    }
    EXPECT_GE(background, 2) << "every second to third piece";
}

TEST_F(Debris, VariantOneMapsHalveGravityAndTheFallLimitOfFollowers) {
    VariantOneStage stage;
    for (uint8_t follows : {0, 1}) {
        SCOPED_TRACE(int(follows));
        cEffWork02::CreateParams r = piece({80, 60, 0}, {0, 1, 0}, {0, -0.375f, 0});
        r.followVariant = follows;
        cEffWork02* p = cEffWork02::create(r);
        frame();
        frame();
        const float g = follows ? 0.5f : 1.0f;
        EXPECT_EQ(p->getTween().getAcceleration(QorTween::kPositionY), -0.375f * g);
        EXPECT_EQ(p->getPendingVelocity(QorTween::kPositionY), -12.0f * g);
    }
    context.getTaskRoot(9)->removeAllChildren();
}

TEST_F(Debris, LandingSmokeGrowsWithTheRadius) {
    struct Case {
        float radius;
        size_t puffs;
        float hold;
    };
    for (const Case& c : {Case{1, 2, 16}, Case{128, 8, 32}}) {
        SCOPED_TRACE(c.radius);
        cEffWork02::CreateParams r = piece({80, 40, 0}, {}, {});
        r.radius = c.radius;
        cEffWork02* p = cEffWork02::create(r);
        p->spawnLandingSmoke();
        const std::vector<cEffWork04*> puffs = onLayer<cEffWork04>();
        ASSERT_EQ(puffs.size(), c.puffs);
        for (cEffWork04* puff : puffs) {
            EXPECT_GE(puff->mHoldTime, c.hold);
            EXPECT_LT(puff->mHoldTime, c.hold + 4.0f);
        }
        context.getTaskRoot(9)->removeAllChildren();
    }
}

} // namespace

namespace {

const cEffWork02::ScatterParams* gFrontEndScatterSeen = nullptr;

TEST_F(Debris, TheFrontEndPassesBothRecordsOnUnchanged) {
    cEffWork02::PieceParams d(0, kWork02DebrisResource, calcNameHash("破片"), 8.0f, 4.0f, {10, 20, 0},
                              {1, 1, 1});
    d.velocityRange = {2, 4, 0};
    d.delayRange = 10;
    application->mRand = QorRand();
    cEffWork02* direct = cEffWork02::spawn(d);
    application->mRand = QorRand();
    cEffWork02* forwarded = Eff::spawnDebris(d);
    ASSERT_NE(forwarded, nullptr);
    EXPECT_NE(forwarded, direct);
    EXPECT_EQ(forwarded->mVelocity.x, direct->mVelocity.x);
    EXPECT_EQ(forwarded->mVelocity.y, direct->mVelocity.y);
    EXPECT_EQ(forwarded->mGravityDelay, direct->mGravityDelay);
    EXPECT_EQ(forwarded->mLife, direct->mLife);

    cEffWork02::PieceKind kind;
    kind.count = 2;
    const cEffWork02::ScatterParams scatter(1, kWork02DebrisResource, &kind, 1, {}, {1, 1, 1});
    cEffWork02::sScatterObserver = [](const cEffWork02::ScatterParams& seen) {
        gFrontEndScatterSeen = &seen;
    };
    const size_t before = onLayer<cEffWork02>().size();
    Eff::spawnDebrisScatter(scatter);
    cEffWork02::sScatterObserver = nullptr;
    EXPECT_EQ(gFrontEndScatterSeen, &scatter);
    EXPECT_EQ(onLayer<cEffWork02>().size(), before + 2);
}

} // namespace
