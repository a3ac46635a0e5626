#include "game/gimmick/cGmkWork08.h"

#include "engine/core/QorNameHash.h"
#include "engine/scene/QorObjAdjust.h"
#include "game/app/GameParamTables.h"
#include "game/enemy/zako/cZkWork02.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/effect/cEffWork04.h"
#include "tests/game/gimmick/GimmickFixture.h"
#include "tests/game/hit/TestChipMap.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kIceTestDegrees = 3.14159265f / 180.0f;

// The floor's top at y 16 over 40 columns.
std::vector<std::string> iceTestMap() {
    std::vector<std::string> rows(19, std::string(40, '.'));
    rows.push_back(std::string(40, '#'));
    return rows;
}

// Records the map cells broken, the camera shakes and the shards.
class RecordingIceBlock : public cGmkWork08 {
public:
    RecordingIceBlock(int32_t variant, int32_t b) : cGmkWork08(variant, b, 0, 0, 0) {}
    void breakCells(const OzrcCollEx::Rect& rect) override { cells.push_back(rect); }
    void requestCameraShakeRaw(cShake::Request request) override { shakes.push_back(request.mNearY); }
    void spawnPiece(const math::Vector3& point, int32_t kind, int32_t index, uint32_t resource,
                    float angle) override {
        mPieceRequests.push_back({point, kind, index, resource, angle});
        cGmkWork08::spawnPiece(point, kind, index, resource, angle);
    }

    struct PieceRequest {
        math::Vector3 point;
        int32_t kind;
        int32_t index;
        uint32_t resource;
        float angle;
    };
    std::vector<PieceRequest> mPieceRequests;

    std::vector<OzrcCollEx::Rect> cells;
    // The near y amplitude of each, the shake's value.
    std::vector<float> shakes;
};

// A player shot of one attack kind and power over a box.
class IceAttacker : public cActWork {
public:
    IceAttacker(int32_t kind, float power, const HitRect& rect) : mRect(rect) {
        mAttack[0] = Hit::AttackParams(2, 0, cHitPow(power), kind, 0, 0, 0);
        hitInitialize(HitInitializeParams(kHitKindPlayerShot, mAttack, 1, nullptr, 0, {}, nullptr, 0));
        setAttackRects(&mRect, 1);
    }
    Hit::AttackParams mAttack[1];
    HitRect mRect;
};

struct IceBlock : GimmickFixture {
    void SetUp() override {
        GimmickFixture::SetUp();
        registerGmkWork08Params();
        app->addTask(context.getTaskRoot(6));
        stage = std::make_unique<TestCollisionStage>(map.get());
        pictureA = loadGimmickPicture(tools::makeSampleIceBlockWriter(false), tools::kSampleIceBlockAKey);
        pictureB = loadGimmickPicture(tools::makeSampleIceBlockWriter(true), tools::kSampleIceBlockBKey);
        enemy = loadGimmickPicture(tools::makeSampleFrozenEnemyWriter(), tools::kSampleFrozenEnemyKey);
        sIceRecorder = this;
        cEffWork04::sClusterObserver = [](const cEffWork04::SmokeParams& params) {
            sIceRecorder->clusters.push_back(params);
        };
    }
    void TearDown() override {
        cEffWork04::sClusterObserver = nullptr;
        sIceRecorder = nullptr;
        context.getTaskRoot(6)->removeAllChildren();
        context.getTaskRoot(6)->detach(false);
        app->rootTask->removeAllChildren();
        stage.reset();
        pictureA.reset();
        pictureB.reset();
        enemy.reset();
        GimmickFixture::TearDown();
    }

    QorTSharedPointer<RecordingIceBlock> make(float x, float y, int32_t variant, int32_t b = 0) {
        QorTSharedPointer<RecordingIceBlock> block(new RecordingIceBlock(variant, b));
        place(block.get(), x, y);
        add(block.get());
        return block;
    }
    // One frame of a shot of the kind and power over the point.
    void shoot(float x, float y, int32_t kind, float power, uint8_t flip = 0) {
        QorTSharedPointer<IceAttacker> shot(new IceAttacker(kind, power, {0, 0, 8, 8, 0}));
        place(shot.get(), x, y);
        shot->mFlips[0] = flip;
        add(shot.get());
        frames(1);
        shot->mEnd = 1;
        shot.reset();
        frames(1);
    }
    static bool isSolid(cGmkWork08& block) {
        QorObjAdjust* solid = block.getOwnObjAdjust();
        return solid && solid->getRingNext() != solid;
    }
    static bool isActing(cGmkWork08& block, const char* action) {
        return block.mActionHash == calcNameHash(action);
    }
    template <class Test> int framesUntil(int limit, Test test) {
        for (int n = 0; n <= limit; ++n) {
            if (test()) return n;
            frames(1);
        }
        return -1;
    }
    std::vector<cZkWork02*> enemies() {
        std::vector<cZkWork02*> found;
        for (const auto& child : context.getTaskRoot(6)->getChildList())
            if (auto* work = dynamic_cast<cZkWork02*>(child.get())) found.push_back(work);
        return found;
    }
    static bool crackShown(cGmkWork08& block) {
        const QorObjSeq::QorNode* crack = block.mPictures[0].mSeq->findNode(calcNameHash("Crack"));
        return crack && crack->mVisible != 0;
    }

    std::vector<cEffWork04::SmokeParams> landingSmoke() const {
        std::vector<cEffWork04::SmokeParams> found;
        for (const cEffWork04::SmokeParams& cluster : clusters)
            if (cluster.speedBase == 24.0f) found.push_back(cluster);
        return found;
    }

    static inline IceBlock* sIceRecorder = nullptr;
    QorTSharedPointer<TestChipMap> map{new TestChipMap(iceTestMap(), {"o"})};
    std::unique_ptr<TestCollisionStage> stage;
    QorResObjSeq::SPtr pictureA, pictureB, enemy;
    std::vector<cEffWork04::SmokeParams> clusters;
};

} // namespace

TEST_F(IceBlock, StandsSolidByVariantWithItsBoxesAndHitSet) {
    struct Case {
        int32_t variant;
        float centreY;
        int32_t defenseCount;
        int32_t defenseTag;
        uint32_t resource;
        const char* motion;
    };
    const Case cases[] = {
        {0, 56.0f, 1, 0, tools::kSampleIceBlockAKey, "Vertical_Wait"},
        {3, 56.0f, 1, 0, tools::kSampleIceBlockAKey, "Low_Wait"},
        {4, -32.0f, 2, 0, tools::kSampleIceBlockAKey, "Left_Wait"},
        {6, 56.0f, 1, 1, tools::kSampleIceBlockBKey, "Vertical_Wait"},
        {8, -32.0f, 2, 1, tools::kSampleIceBlockBKey, "Right_Wait"},
        {9, 56.0f, 1, 0, tools::kSampleIceBlockAKey, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        QorTSharedPointer<RecordingIceBlock> block = make(100.0f, 200.0f, c.variant);
        frames(2);
        EXPECT_EQ(block->mWorkType, 41);
        EXPECT_STREQ(block->getParamName(), "GM08");
        EXPECT_FALSE(block->isHitAlive());
        EXPECT_EQ(block->getCenterPos().y, 200.0f + c.centreY);
        EXPECT_TRUE(isSolid(*block));
        EXPECT_EQ(block->mHitParams->mAttackEnabled, 0);
        EXPECT_EQ(block->mHitParams->mRectSet.mDefense.size(), uint32_t(c.defenseCount));
        EXPECT_EQ(block->mHitParams->mRectSet.mDefense.data()[0].tag, c.defenseTag);
        EXPECT_EQ(block->mPictures[0].mSeq->getResourceKey(), c.resource);
        if (c.motion) {
            EXPECT_EQ(block->mPictures[0].mSeq->getSequenceId(), calcNameHash(c.motion));
        }
        EXPECT_FALSE(crackShown(*block));
        EXPECT_TRUE(isActing(*block, "co_ActionWait"));
        // The solid box: upright 64 × 110 on the point, lying 112 × 64 below it.
        const bool lying = c.centreY < 0.0f;
        EXPECT_EQ(block->getAdjustEdge(1), lying ? 136.0f : 200.0f);
        EXPECT_NEAR(block->getAdjustEdge(0), lying ? 200.0f : 310.0f, 0.01f);
        block->mEnd = 1;
        frames(1);
    }
}

TEST_F(IceBlock, TheViewWindowHasItsMarginsByShape) {
    struct Case {
        int32_t variant;
        float dx, dy;
        bool in;
    };
    // The camera stands at the origin; an upright block's centre is 56 above it.
    const Case cases[] = {
        {0, 278.3f, 0.0f, true},          {0, 278.5f, 0.0f, false},         {0, 0.0f, 200.9f - 56.0f, true},
        {0, 0.0f, 201.1f - 56.0f, false}, {4, 307.1f, 0.0f, true},          {4, 307.3f, 0.0f, false},
        {4, 0.0f, 173.3f + 32.0f, true},  {4, 0.0f, 173.5f + 32.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " " << c.dx << " " << c.dy);
        QorTSharedPointer<RecordingIceBlock> block = make(c.dx, c.dy, c.variant);
        EXPECT_EQ(block->isInViewWindow(), c.in);
        block->mEnd = 1;
        frames(1);
    }
}

TEST_F(IceBlock, HitsAreJudgedByKindAndBlocksNeverHurtEachOther) {
    QorTSharedPointer<RecordingIceBlock> block = make(100.0f, 16.0f, 0);
    QorTSharedPointer<RecordingIceBlock> other = make(300.0f, 16.0f, 0);
    frames(2);
    const HitRect rect{0, 0, 1, 1, 0};
    const auto judge = [&](cHitParams* attacker, int32_t kind, int32_t defenseJudgeKind = 2) {
        cHitJudgeBlock judged(cHitAttackJudgeParams(attacker, &rect, {0, 0, 8, 8}, 0, 2,
                                                    Hit::AttackBaseParams(0, kind, 0, 0, 0), 1.0f, cHitPow()),
                              cHitDefenseJudgeParams(block->mHitParams.get(), &rect, {100, 0, 8, 8}, 0,
                                                     defenseJudgeKind, Hit::DefenseBaseParams(5, 0, 0), 1.0f,
                                                     0));
        return block->judgeDefense(judged);
    };
    cHitParams::SPtr bare(new cHitParams(nullptr, nullptr, 0, 0, 0));
    for (int kind = 0; kind <= 16; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(judge(bare.get(), kind), kind != 1 && kind != 7 && kind != 15 && kind != 16);
        EXPECT_FALSE(judge(other->mHitParams.get(), kind)) << "another block";
    }
    // The block's own attack: a body attack passes over a defender without
    // vital; a search attack needs a defender answering kinds 2 to 4.
    const auto attack = [&](int32_t judgeKind, cHitParams* defender, uint32_t flags2) {
        cHitJudgeBlock judged(cHitAttackJudgeParams(block->mHitParams.get(), &rect, {0, 0, 8, 8}, 0,
                                                    judgeKind, Hit::AttackBaseParams(0, 24, 0, 0, 0), 1.0f,
                                                    cHitPow()),
                              cHitDefenseJudgeParams(defender, &rect, {100, 0, 8, 8}, 0, 2,
                                                     Hit::DefenseBaseParams(5, 0, flags2), 1.0f, 0));
        return block->judgeAttack(judged);
    };
    EXPECT_TRUE(attack(2, other->mHitParams.get(), 0));
    EXPECT_FALSE(attack(2, bare.get(), 0));
    EXPECT_FALSE(attack(1, other->mHitParams.get(), 0x1));
    EXPECT_TRUE(attack(1, other->mHitParams.get(), 0x4));
    EXPECT_TRUE(attack(3, bare.get(), 0));
    // A lying B block takes the melting kinds only on a body rectangle.
    QorTSharedPointer<RecordingIceBlock> lyingB = make(500.0f, 80.0f, 7);
    frames(2);
    block = lyingB;
    EXPECT_TRUE(judge(bare.get(), 12, 2));
    EXPECT_FALSE(judge(bare.get(), 12, 3));
    EXPECT_TRUE(judge(bare.get(), 0, 3));
}

TEST_F(IceBlock, TheDefeatingBlowShattersOrMeltsAndBBlocksOnlyMelt) {
    struct Case {
        int32_t variant;
        int32_t kind;
        int32_t hits;
        const char* action; // null: it stays
        size_t shakes;
    };
    // The GM08 record gives one gauge of 2 that counts hits.
    const Case cases[] = {
        {0, 2, 2, "co_ActionBreak", 0},
        {0, 0, 2, "co_ActionBreak", 1},
        {0, 6, 2, "co_ActionBreak", 1},
        {0, 10, 2, "co_ActionDissolve", 0},
        {0, 12, 2, "co_ActionDissolve", 0},
        {0, 13, 1, "co_ActionDissolve", 0},
        {0, 10, 1, nullptr, 0},
        {0, 1, 2, nullptr, 0},
        {6, 13, 1, "co_ActionDissolve", 0},
        {6, 0, 3, nullptr, 0},
        {6, 10, 3, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " kind " << c.kind << " hits " << c.hits);
        QorTSharedPointer<RecordingIceBlock> block = make(100.0f, 16.0f, c.variant);
        frames(2);
        for (int k = 0; k < c.hits; ++k) shoot(100.0f, 60.0f, c.kind, 1.0f);
        frames(1);
        if (c.action) {
            EXPECT_TRUE(isActing(*block, c.action));
            EXPECT_EQ(block->mHitParams->mDefenseEnabled, 0);
        } else {
            EXPECT_TRUE(isActing(*block, "co_ActionWait"));
            if (c.variant == 6) {
                EXPECT_EQ(block->getVitalRatio(), 1.0f) << "a B block is refilled";
            }
        }
        ASSERT_EQ(block->shakes.size(), c.shakes);
        if (c.shakes) {
            EXPECT_FLOAT_EQ(block->shakes[0], 4.0f);
        }
        if (c.action && std::string(c.action) == "co_ActionBreak") {
            EXPECT_FALSE(isSolid(*block));
        }
        block->mEnd = 1;
        frames(1);
    }
}

TEST_F(IceBlock, HalfLifeCracksOnceWithDebrisAndSound) {
    QorTSharedPointer<RecordingIceBlock> block = make(100.0f, 16.0f, 0);
    QorTSharedPointer<RecordingIceBlock> bBlock = make(300.0f, 16.0f, 6);
    frames(2);
    EXPECT_FALSE(crackShown(*block));
    // Each hit takes one of the two (the record counts hits).
    shoot(120.0f, 60.0f, 2, 0.5f);
    frames(1);
    EXPECT_TRUE(crackShown(*block));
    EXPECT_TRUE(isActing(*block, "co_ActionWait"));
    int crackSounds = 0;
    for (const Sound& sound : sounds) crackSounds += sound.code == cGmkWork08::kCrackSound;
    EXPECT_EQ(crackSounds, 1);
    int crackScatters = 0;
    for (const Scatter& scatter : scatters)
        if (scatter.kinds.size() == 4 && scatter.params.life == 50.0f) {
            ++crackScatters;
            EXPECT_EQ(scatter.kinds[0].count, 4u);
            EXPECT_EQ(scatter.kinds[3].sequence, calcNameHash("Debri_Small_04"));
            EXPECT_EQ(scatter.kinds[0].wobbleY, 100.0f);
            EXPECT_EQ(scatter.params.origin.y, 72.0f);
        }
    EXPECT_EQ(crackScatters, 1);
    // A hit throws a few pieces away from the attacker's side.
    ASSERT_FALSE(scatters.empty());
    EXPECT_EQ(scatters.front().kinds.size(), 3u);
    EXPECT_FLOAT_EQ(scatters.front().params.direction, 30.0f * kIceTestDegrees) << "an unmirrored attacker";

    shoot(300.0f, 60.0f, 2, 1.0f);
    shoot(300.0f, 60.0f, 2, 1.0f);
    frames(2);
    EXPECT_FALSE(crackShown(*bBlock));
    EXPECT_EQ(bBlock->getVitalRatio(), 1.0f);
}

TEST_F(IceBlock, TheUpperBlockShakesDropsAndShattersWhenItsLowerBlockGoes) {
    QorTSharedPointer<RecordingIceBlock> lower = make(200.0f, 16.0f, 3);
    QorTSharedPointer<RecordingIceBlock> upper = make(200.0f, 126.0f, 2);
    frames(3);
    ASSERT_EQ(upper->getPos().y, 126.0f);
    shoot(200.0f, 60.0f, 2, 1.0f);
    shoot(200.0f, 60.0f, 2, 1.0f);
    ASSERT_GE(framesUntil(10, [&] { return isActing(*upper, "co_ActionFall"); }), 0);
    const int start = frame;
    // The warning: the pictures jump between +A and -A every two frames.
    std::vector<float> xs;
    for (int k = 0; k < 8; ++k) {
        xs.push_back(upper->mPictures[0].mSeq->mLocalMatrix.getPosition().x);
        frames(1);
    }
    EXPECT_GT(xs[0], 1.9f);
    EXPECT_GT(xs[0], 0.0f);
    EXPECT_GT(xs[1], 0.0f);
    EXPECT_LT(xs[2], 0.0f);
    EXPECT_LT(xs[3], 0.0f);
    EXPECT_GT(xs[4], 0.0f);
    const math::Vector3 frozen = upper->mPictures[2].mSeq->mLocalMatrix.getPosition();
    EXPECT_EQ(frozen.x, upper->mPictures[0].mSeq->mLocalMatrix.getPosition().x);
    EXPECT_EQ(frozen.y, 22.0f) << "the frozen enemy shakes in its place";
    EXPECT_EQ(upper->getPos().y, 126.0f);
    ASSERT_GE(framesUntil(100, [&] { return upper->hasTween(QorTween::kPositionY); }), 0);
    EXPECT_NEAR(frame - start, 90, 2);
    EXPECT_EQ(upper->mHitParams->mAttackEnabled, 1);
    frames(12);
    EXPECT_FLOAT_EQ(upper->getTweenValue(QorTween::kPositionY), -5.0f);
    ASSERT_GE(framesUntil(60, [&] { return upper->mEnd != 0 || isActing(*upper, "co_ActionBreak"); }), 0);
    ASSERT_EQ(upper->cells.size(), 1u);
    EXPECT_EQ(upper->cells[0].width, 96.0f);
    EXPECT_EQ(upper->cells[0].height, 16.0f);
    EXPECT_EQ(upper->cells[0].centreY, 16.0f);
    ASSERT_EQ(upper->shakes.size(), 1u);
    EXPECT_FLOAT_EQ(upper->shakes[0], 6.5f);
    // Landing smoke on either side of its foot (the shards puff smaller).
    const std::vector<cEffWork04::SmokeParams> smoke = landingSmoke();
    ASSERT_EQ(smoke.size(), 2u);
    EXPECT_EQ(smoke[0].position.x, 180.0f);
    EXPECT_EQ(smoke[1].position.x, 220.0f);
    EXPECT_EQ(smoke[0].speedSpread, 6.0f);
    EXPECT_EQ(smoke[0].holdBase, 20.0f);
    EXPECT_EQ(smoke[0].scaleXBase, 0.8f);
    EXPECT_EQ(smoke[0].colorPreset, 3);
    // The shatter: white for 2 frames, plain for 2, then the shards and the sound.
    ASSERT_GE(framesUntil(3, [&] { return isActing(*upper, "co_ActionBreak"); }), 0);
    QorObjSeq* main = upper->mPictures[0].mSeq;
    std::vector<float> whites;
    for (int k = 0; k < 5 && !upper->mEnd; ++k) {
        whites.push_back(main->mAddColor.r);
        frames(1);
    }
    EXPECT_EQ(whites, (std::vector<float>{1.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(main->mVisible, 0);
    ASSERT_EQ(upper->mPieceRequests.size(), 6u);
    EXPECT_EQ(upper->mPieceRequests[0].kind, 0);
    EXPECT_EQ(upper->mPieceRequests[5].index, 5);
    int shatterSounds = 0;
    for (const Sound& sound : sounds) shatterSounds += sound.code == cGmkWork08::kShatterSound;
    EXPECT_EQ(shatterSounds, 2) << "the lower block's and the upper one's";
}

TEST_F(IceBlock, ABlowOfKind0TopplesTheStackWhichBreaksTheCellsItLandsOn) {
    QorTSharedPointer<RecordingIceBlock> lower = make(300.0f, 16.0f, 3);
    QorTSharedPointer<RecordingIceBlock> upper = make(300.0f, 126.0f, 1);
    frames(2);
    shoot(300.0f, 180.0f, 0, 1.0f);
    frames(1);
    ASSERT_TRUE(isActing(*upper, "co_ActionCollapse"));
    ASSERT_TRUE(isActing(*lower, "co_ActionCollapse"));
    const float dir = upper->mCollapseDir;
    ASSERT_TRUE(dir == 1.0f || dir == -1.0f);
    EXPECT_EQ(lower->mCollapseDir, dir);
    EXPECT_FALSE(isSolid(*lower));
    EXPECT_EQ(lower->mHitParams->mAttackEnabled, 1);
    EXPECT_EQ(lower->mHitParams->mRectSet.mAttack.data()[0].centerX, dir > 0.0f ? 16 : -16);
    // The lower block speeds up by 0.05 degrees a frame each frame, the upper 1.05 to 1.15 times as fast.
    frames(10);
    const float lowerSpeed = lower->getTweenValue(QorTween::kRotationZ);
    const float upperSpeed = upper->getTweenValue(QorTween::kRotationZ);
    frames(1);
    const float lowerStep = lower->getTweenValue(QorTween::kRotationZ) - lowerSpeed;
    EXPECT_NEAR(lowerStep, -dir * 0.05f * kIceTestDegrees, 1e-6f);
    const float ratio = (upper->getTweenValue(QorTween::kRotationZ) - upperSpeed) / lowerStep;
    EXPECT_GE(ratio, 1.05f - 1e-3f);
    EXPECT_LE(ratio, 1.15f + 1e-3f);
    frames(10);
    EXPECT_TRUE(lower->cells.empty()) << "no landing before 45 degrees";
    // The lower block turns about its foot corner on the side of the blow.
    const float theta = lower->getAngle();
    EXPECT_NEAR(lower->getPos().x,
                std::floor(300.0f + 32.0f * dir + 32.0f * dir * std::cos(3.14159265f + theta)), 1.0f);

    ASSERT_GE(framesUntil(60, [&] { return !lower->cells.empty(); }), 0);
    EXPECT_GE(std::fabs(lower->getAngle()), 45.0f * kIceTestDegrees - 0.05f);
    EXPECT_EQ(lower->cells[0].width, 144.0f);
    EXPECT_EQ(lower->cells[0].height, 16.0f);
    ASSERT_EQ(lower->shakes.size(), 1u);
    EXPECT_FLOAT_EQ(lower->shakes[0], 6.5f);
    // Four puffs after a topple, for each block landed (the faster upper one may be down first).
    EXPECT_EQ(landingSmoke().size(), 4u * (1u + upper->cells.size()));
    frames(6);
    ASSERT_EQ(lower->mPieceRequests.size(), 6u);
    EXPECT_EQ(lower->mPieceRequests[0].kind, 1);
    EXPECT_FALSE(isActing(*upper, "co_ActionFall")) << "a toppling block is not dropped";

    ASSERT_GE(framesUntil(80, [&] { return !upper->mPieceRequests.empty(); }), 0);
    EXPECT_EQ(upper->mPieceRequests[0].kind, 1);
    EXPECT_EQ(upper->cells.size(), 1u);
    // A toppled upper block throws its shatter debris around its turned centre.
    bool thrown = false;
    for (const Scatter& scatter : scatters) thrown |= scatter.params.life == 55.0f;
    EXPECT_TRUE(thrown);
}

TEST_F(IceBlock, AToppleRequestWaitsForALowerBlock) {
    QorTSharedPointer<RecordingIceBlock> upper = make(300.0f, 126.0f, 1);
    frames(2);
    shoot(300.0f, 180.0f, 6, 1.0f);
    frames(5);
    EXPECT_TRUE(isActing(*upper, "co_ActionWait"));
    EXPECT_TRUE(upper->mFlags & cGmkWork08::kFlagToppleRequested);
    QorTSharedPointer<RecordingIceBlock> far = make(340.0f, 16.0f, 3);
    frames(3);
    EXPECT_TRUE(isActing(*upper, "co_ActionWait")) << "32 away is too far";
    QorTSharedPointer<RecordingIceBlock> lower = make(320.0f, 16.0f, 3);
    frames(3);
    EXPECT_TRUE(isActing(*upper, "co_ActionCollapse"));
    EXPECT_TRUE(isActing(*lower, "co_ActionCollapse"));
    EXPECT_TRUE(isActing(*far, "co_ActionWait"));
}

TEST_F(IceBlock, AMeltingBlockFadesAndDropsItsUpperBlockOnlyWhenGone) {
    QorTSharedPointer<RecordingIceBlock> lower = make(200.0f, 16.0f, 3);
    QorTSharedPointer<RecordingIceBlock> upper = make(200.0f, 126.0f, 2, 7);
    frames(2);
    shoot(200.0f, 60.0f, 13, 1.0f);
    ASSERT_GE(framesUntil(5, [&] { return isActing(*lower, "co_ActionDissolve"); }), 0);
    const int start = frame;
    QorObjSeq* picture = lower->mPictures[0].mSeq;
    EXPECT_EQ(picture->mAddColor.r, 1.0f) << "white at first";
    std::vector<float> alphas;
    int tintCleared = -1, notSolid = -1, meltSounds = 0;
    for (int k = 0; k < 40; ++k) {
        frames(1);
        alphas.push_back(picture->mModColor.a);
        if (tintCleared < 0 && picture->mAddColor.r == 0.0f) tintCleared = frame - start;
        if (notSolid < 0 && !isSolid(*lower)) notSolid = frame - start;
    }
    for (const Sound& sound : sounds) meltSounds += sound.code == cGmkWork08::kMeltSound;
    EXPECT_EQ(meltSounds, 1);
    // Its first pass ran in the frame it started: pass p comes p - 1 frames later.
    EXPECT_EQ(tintCleared, 4) << "the fifth pass";
    EXPECT_NEAR(alphas[0], 1.0f - 2.0f / 30.0f, 1e-4f);
    EXPECT_NEAR(alphas[13], 0.5f, 1e-4f);
    EXPECT_EQ(notSolid, 15) << "the pass after half alpha";
    EXPECT_LE(alphas[28], 1e-4f);
    EXPECT_TRUE(lower->mEnd == 0);
    ASSERT_GE(framesUntil(30, [&] { return lower->mEnd != 0; }), 0);
    EXPECT_NEAR(frame - start, 51, 2) << "20 more frames after it faded";
    EXPECT_TRUE(isActing(*upper, "co_ActionFall") || upper->hasTween(QorTween::kPositionY));
}

TEST_F(IceBlock, TheDropComesOnlyAtAlphaZeroAndOnlyOnce) {
    QorTSharedPointer<RecordingIceBlock> lower = make(200.0f, 16.0f, 3);
    QorTSharedPointer<RecordingIceBlock> upper = make(200.0f, 126.0f, 1);
    frames(2);
    shoot(200.0f, 60.0f, 13, 1.0f);
    frames(20);
    EXPECT_TRUE(isActing(*upper, "co_ActionWait")) << "half faded";
    frames(15);
    ASSERT_TRUE(isActing(*upper, "co_ActionFall"));
    upper->startFallIfWaiting();
    frames(1);
    int warnings = 0;
    for (const Sound& sound : sounds) warnings += sound.code == cGmkWork08::kFallWarningSound;
    EXPECT_EQ(warnings, 1) << "a falling block is not dropped again";
}

TEST_F(IceBlock, TheHeldEnemyIsFreedAtTheShatterWithTheBlocksValueB) {
    QorTSharedPointer<RecordingIceBlock> block = make(200.0f, 16.0f, 2, 7);
    frames(2);
    ASSERT_EQ(block->mPictures[2].mSeq->getSequenceId(), calcNameHash("氷ブロック中"));
    EXPECT_EQ(block->mPictures[2].mSeq->mLocalMatrix.getPosition().y, 22.0f);
    EXPECT_EQ(block->mPictures[2].mSeq->mAddColor.b, 0.5f);
    shoot(200.0f, 60.0f, 2, 1.0f);
    shoot(200.0f, 60.0f, 2, 1.0f);
    EXPECT_TRUE(enemies().empty());
    ASSERT_GE(framesUntil(8, [&] { return !enemies().empty(); }), 0);
    ASSERT_EQ(enemies().size(), 1u);
    cZkWork02* enemy = enemies()[0];
    EXPECT_EQ(enemy->mCreateArg0, 7);
    EXPECT_EQ(enemy->mCreateArg1, 0);
    EXPECT_NEAR(enemy->getPos().x, 200.0f, 1e-3f);
    EXPECT_NEAR(enemy->getPos().y, 38.0f, 1e-3f);
    frames(2);
    EXPECT_EQ(enemies().size(), 1u);

    // A melting one frees it at half alpha, its frozen picture hidden.
    QorTSharedPointer<RecordingIceBlock> melting = make(400.0f, 16.0f, 2, 9);
    frames(2);
    shoot(400.0f, 60.0f, 13, 1.0f);
    ASSERT_GE(framesUntil(5, [&] { return isActing(*melting, "co_ActionDissolve"); }), 0);
    frames(13);
    EXPECT_EQ(enemies().size(), 1u) << "above half alpha";
    EXPECT_EQ(melting->mPictures[2].mSeq->mVisible, 1);
    frames(2);
    ASSERT_EQ(enemies().size(), 2u);
    EXPECT_EQ(enemies()[1]->mCreateArg0, 9);
    EXPECT_EQ(melting->mPictures[2].mSeq->mVisible, 0);
}
