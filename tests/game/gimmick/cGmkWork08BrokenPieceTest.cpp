#include "game/gimmick/cGmkWork08BrokenPiece.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/app/GameParamTables.h"
#include "game/frame/cTaskCamera.h"
#include "game/gimmick/cGmkWork08.h"
#include "game/work/effect/cEffWork04.h"
#include "tests/game/gimmick/GimmickFixture.h"
#include "tests/game/hit/TestChipMap.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The floor's top at y 16; a wall from column 30 (x 480) rightwards; a ledge
// whose top is at y 96 for x below 64.
std::vector<std::string> shardTestMap() {
    std::vector<std::string> rows;
    for (int i = 0; i < 14; ++i) rows.push_back(std::string(30, '.') + std::string(10, '#'));
    for (int i = 0; i < 5; ++i) rows.push_back("####" + std::string(26, '.') + std::string(10, '#'));
    rows.push_back(std::string(40, '#'));
    return rows;
}

using Piece = cGmkWork08BrokenPiece;

struct IceShards : GimmickFixture {
    void SetUp() override {
        GimmickFixture::SetUp();
        sShardRecorder = this;
        registerGmkWork08Params();
        stage = std::make_unique<TestCollisionStage>(map.get());
        picture = loadGimmickPicture(tools::makeSampleIceBlockWriter(false), tools::kSampleIceBlockAKey);
        cEffWork04::sClusterObserver = [](const cEffWork04::SmokeParams& params) {
            sShardRecorder->puffs.push_back(params);
        };
    }
    void TearDown() override {
        cEffWork04::sClusterObserver = nullptr;
        app->rootTask->removeAllChildren();
        stage.reset();
        picture.reset();
        sShardRecorder = nullptr;
        GimmickFixture::TearDown();
    }

    QorTSharedPointer<Piece> spawn(float x, float y, int32_t kind, int32_t index, bool splitA = false,
                                   bool splitB = false, const math::Vector3& velocity = {}) {
        return Piece::spawnPiece({x, y, 0.0f}, kind, index, tools::kSampleIceBlockAKey, 0.25f, splitA, splitB,
                                 velocity);
    }
    std::vector<Piece*> shards() {
        std::vector<Piece*> found;
        for (const auto& child : context.getTaskRoot(9)->getChildList())
            if (auto* piece = dynamic_cast<Piece*>(child.get()); piece && !piece->mEnd)
                found.push_back(piece);
        return found;
    }
    static bool isActing(Piece& piece, const char* action) {
        return piece.mActionHash == calcNameHash(action);
    }
    template <class Test> int framesUntil(int limit, Test test) {
        for (int n = 0; n <= limit; ++n) {
            if (test()) return n;
            frames(1);
        }
        return -1;
    }
    // The vertical speeds at which the shard met the ground and bounced, up
    // to the count, while it flies.
    std::vector<float> landings(Piece& piece, int limit, size_t count = 2) {
        std::vector<float> found;
        float last = piece.getTweenValue(QorTween::kPositionY);
        for (int n = 0; n < limit && found.size() < count && isActing(piece, "co_ActionMove"); ++n) {
            frames(1);
            const float v = piece.getTweenValue(QorTween::kPositionY);
            if (last < 0.0f && v > 0.0f) found.push_back(last);
            last = v;
        }
        return found;
    }

    static inline IceShards* sShardRecorder = nullptr;
    QorTSharedPointer<TestChipMap> map{new TestChipMap(shardTestMap(), {"o"})};
    std::unique_ptr<TestCollisionStage> stage;
    QorResObjSeq::SPtr picture;
    std::vector<cEffWork04::SmokeParams> puffs;
};

} // namespace

TEST_F(IceShards, ASpawnedShardStandsOnLayer9WithItsRowsMotionAndStartVelocity) {
    struct Case {
        int32_t kind;
        int32_t index;
        bool splitA, splitB;
        int32_t row;
        float xMin, xMax, yMin, yMax;
    };
    const Case cases[] = {
        {0, 0, false, false, 0, -2.0f, -1.5f, 3.0f, 5.0f}, {0, 1, false, false, 1, 1.5f, 2.0f, 3.0f, 5.0f},
        {1, 4, false, false, 4, 3.0f, 5.0f, 4.0f, 6.0f},   {1, 5, false, false, 5, -5.0f, -3.0f, 4.0f, 6.0f},
        {2, 3, false, false, 3, 0.0f, 0.0f, 0.0f, 0.0f},   {0, 2, true, false, 8, 1.0f, 1.0f, 2.0f, 2.0f},
        {0, 3, false, true, 13, 1.0f, 1.0f, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " index " << c.index);
        QorTSharedPointer<Piece> piece =
            spawn(200.0f, 150.0f, c.kind, c.index, c.splitA, c.splitB, {1.0f, 2.0f, 0.0f});
        ASSERT_FALSE(piece.isNull());
        EXPECT_EQ(piece->getParent(), context.getTaskRoot(9));
        EXPECT_EQ(piece->mWorkType, 41);
        EXPECT_EQ(piece->getPos().x, 200.0f);
        EXPECT_EQ(piece->getPos().y, 150.0f);
        EXPECT_EQ(piece->mTween.getChannel(QorTween::kRotationZ), 0.25f);
        ASSERT_NE(piece->mPicture.mSeq, nullptr);
        EXPECT_EQ(piece->mPicture.mSeq->getSequenceId(), calcNameHash(Piece::kRows[c.row].motion));
        EXPECT_EQ(piece->mPicture.mSeq->getDrawPriority(), 168);
        EXPECT_GE(piece->mStartVelocity.x, c.xMin);
        EXPECT_LE(piece->mStartVelocity.x, c.xMax);
        EXPECT_GE(piece->mStartVelocity.y, c.yMin);
        EXPECT_LE(piece->mStartVelocity.y, c.yMax);
        EXPECT_EQ(piece->getTweenValue(QorTween::kPositionX), piece->mStartVelocity.x);
        // Spin against the flight, 3 to 6 degrees a frame, halved for a half.
        const float spin = piece->getTweenValue(QorTween::kRotationZ) * 180.0f / 3.14159265f;
        const float most = c.splitA || c.splitB ? 3.0f : 6.0f;
        EXPECT_LE(std::fabs(spin), most + 1e-3f);
        EXPECT_GE(std::fabs(spin), most / 2.0f - 1e-3f);
        EXPECT_EQ(spin > 0.0f, piece->mStartVelocity.x <= 0.0f);
        piece->mEnd = 1;
    }
    frames(1);
    // The descriptor's values: kind b, index c.
    QorTSharedPointer<Piece> made(static_cast<Piece*>(Piece::sMyDTI.createWithArgs(9, 2, 5, 7)));
    EXPECT_EQ(made->mKind, 2);
    EXPECT_EQ(made->mIndex, 5);
}

TEST_F(IceShards, AMeltedBlocksShardDropsRestsAndVanishesWithin30Frames) {
    QorTSharedPointer<Piece> high = spawn(200.0f, 400.0f, 2, 0);
    std::vector<float> speeds;
    for (int k = 0; k < 24; ++k) {
        frames(1);
        speeds.push_back(high->getTweenValue(QorTween::kPositionY));
    }
    EXPECT_FLOAT_EQ(speeds[1] - speeds[0], -0.375f);
    EXPECT_FLOAT_EQ(speeds[20], -7.0f) << "falls at 7 at most";
    EXPECT_FLOAT_EQ(speeds[23], -7.0f);

    QorTSharedPointer<Piece> piece = spawn(300.0f, 60.0f, 2, 0);
    const int start = frame;
    ASSERT_GE(framesUntil(20, [&] { return isActing(*piece, "co_ActionWait"); }), 0);
    EXPECT_NEAR(piece->getAdjustEdge(1), 16.0f, 0.01f);
    EXPECT_FALSE(piece->hasTween(QorTween::kRotationZ));
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_NEAR(puffs[0].position.y, 16.0f, 0.01f);
    EXPECT_FLOAT_EQ(puffs[0].scaleXBase, 0.65625f);
    EXPECT_FLOAT_EQ(puffs[0].speedBase, 5.25f);
    EXPECT_FLOAT_EQ(puffs[0].speedSpread, 1.3125f);
    ASSERT_GE(framesUntil(40, [&] { return piece->mEnd != 0; }), 0);
    EXPECT_LE(frame - start, 32) << "kind 2 lives 30 frames";
}

TEST_F(IceShards, SmallShardsBounceTwiceAtHalfSpeedThenRest) {
    QorTSharedPointer<Piece> piece = spawn(200.0f, 200.0f, 0, 4);
    frames(1);
    // Thrown back up at half the landing speed (one frame of gravity since).
    std::vector<float> found = landings(*piece, 200, 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FLOAT_EQ(found[0], -7.0f);
    EXPECT_NEAR(piece->getTweenValue(QorTween::kPositionY), 3.5f - 0.375f, 1e-4f);
    EXPECT_EQ(piece->mBouncesLeft, 1);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_FLOAT_EQ(puffs[0].speedBase, 3.35f);
    EXPECT_FLOAT_EQ(puffs[0].scaleYBase, 0.41875f);
    EXPECT_FALSE(piece->hasTween(QorTween::kRotationZ)) << "spin dropped at the first bounce";
    // Lifted while rising, it lands fast enough to bounce once more, then rests.
    piece->getTween().setChannel(QorTween::kPositionY, 200.0f);
    piece->getTween().commitPosition();
    found = landings(*piece, 200);
    EXPECT_EQ(found.size(), 1u);
    EXPECT_EQ(piece->mBouncesLeft, 0);
    EXPECT_TRUE(isActing(*piece, "co_ActionWait")) << "the third landing rests";
    EXPECT_EQ(puffs.size(), 1u) << "only the first landing puffs";

    // Left alone, the second landing comes at 3.5: below 4, it rests at once.
    QorTSharedPointer<Piece> other = spawn(300.0f, 200.0f, 0, 5);
    frames(1);
    EXPECT_EQ(landings(*other, 200).size(), 1u);
    EXPECT_TRUE(isActing(*other, "co_ActionWait"));
    EXPECT_EQ(other->mBouncesLeft, 0) << "the bounce is used up all the same";

    // A landing below 4 rests at once, its bounce used up.
    QorTSharedPointer<Piece> low = spawn(300.0f, 22.0f, 0, 5, false, false, {});
    low->mBouncesLeft = 2;
    low->getTween().setMotion(QorTween::kPositionY, -3.0f, 0.0f, QorTween::kEndless);
    ASSERT_GE(framesUntil(10, [&] { return isActing(*low, "co_ActionWait"); }), 0);
    EXPECT_EQ(low->mBouncesLeft, 1);
}

TEST_F(IceShards, LargeShardsSplitIntoTwoHalvesAtTheirFirstLanding) {
    QorTSharedPointer<Piece> piece = spawn(200.0f, 120.0f, 1, 2);
    cTaskCamera* camera = piece->getCamera();
    ASSERT_NE(camera, nullptr);
    ASSERT_GE(framesUntil(100, [&] { return piece->mEnd != 0; }), 0);
    frames(1);
    std::vector<Piece*> halves = shards();
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(halves[0]->mPicture.mSeq->getSequenceId(), calcNameHash("Debri_Vertical_03_A"));
    EXPECT_EQ(halves[1]->mPicture.mSeq->getSequenceId(), calcNameHash("Debri_Vertical_03_B"));
    for (Piece* half : halves) {
        EXPECT_EQ(half->mKind, 1);
        EXPECT_EQ(half->mIndex, 2);
        EXPECT_GT(half->mStartVelocity.y, 0.0f) << "thrown up again";
        EXPECT_EQ(half->mBouncesLeft, 1);
    }
    // The halves go apart: each flies to the side it was put on.
    const float dx = halves[0]->getPos().x - halves[1]->getPos().x;
    EXPECT_GE(std::fabs(dx), 4.0f - 1.0f);
    EXPECT_EQ(halves[0]->mStartVelocity.x > 0.0f, dx > 0.0f);
    EXPECT_EQ(halves[1]->mStartVelocity.x > 0.0f, dx < 0.0f);
    EXPECT_TRUE(camera->mShake.isRunning());
    EXPECT_EQ(puffs.size(), 1u);
}

TEST_F(IceShards, AWallTurnsTheShardBackAtThreeQuartersOfItsSpeed) {
    QorTSharedPointer<Piece> piece = spawn(470.0f, 150.0f, 0, 5, false, false, {});
    piece->getTween().setMotion(QorTween::kPositionX, 4.0f, 0.0f, QorTween::kEndless);
    ASSERT_GE(framesUntil(10, [&] { return piece->getTweenValue(QorTween::kPositionX) < 0.0f; }), 0);
    EXPECT_FLOAT_EQ(piece->getTweenValue(QorTween::kPositionX), -3.0f);
    EXPECT_FALSE(piece->hasTween(QorTween::kRotationZ));
}

TEST_F(IceShards, ARestingShardFallsAgainWhenItsGroundGoesAndCanStillSplit) {
    // A large shard resting on the ledge with its split used up is moved off it.
    QorTSharedPointer<Piece> piece = spawn(40.0f, 100.0f, 2, 0);
    ASSERT_GE(framesUntil(10, [&] { return isActing(*piece, "co_ActionWait"); }), 0);
    EXPECT_NEAR(piece->getAdjustEdge(1), 96.0f, 0.01f);
    piece->getTween().setChannel(QorTween::kPositionX, 120.0f);
    piece->getTween().setChannel(QorTween::kPositionY, 40.0f);
    piece->getTween().commitPosition();
    frames(2);
    EXPECT_TRUE(isActing(*piece, "co_ActionMoveMegido"));
    ASSERT_GE(framesUntil(20, [&] { return isActing(*piece, "co_ActionWait"); }), 0);
    EXPECT_EQ(puffs.size(), 2u) << "a melted block's shard puffs at every landing";

    QorTSharedPointer<Piece> large = spawn(40.0f, 97.0f, 0, 0, false, false, {});
    large->stopTween(QorTween::kPositionX);
    large->mDivides = 0;
    ASSERT_GE(framesUntil(40, [&] { return isActing(*large, "co_ActionWait"); }), 0);
    large->mDivides = 1;
    large->getTween().setChannel(QorTween::kPositionX, 120.0f);
    large->getTween().commitPosition();
    ASSERT_GE(framesUntil(40, [&] { return large->mEnd != 0; }), 0) << "it splits when it lands below";
}

TEST_F(IceShards, AShardLives120FramesFadingOverTheLast30) {
    QorTSharedPointer<Piece> piece = spawn(200.0f, 17.0f, 0, 5, false, false, {});
    frames(89);
    EXPECT_FALSE(piece->hasTween(QorTween::kModColorA));
    frames(4);
    EXPECT_TRUE(piece->hasTween(QorTween::kModColorA));
    ASSERT_GE(framesUntil(40, [&] { return piece->mEnd != 0; }), 0);
    EXPECT_NEAR(frame, 122, 2);
    EXPECT_EQ(piece->mVisible, 0);
}

TEST_F(IceShards, TheShatteredBlockThrowsItsSixShards) {
    QorTSharedPointer<cGmkWork08> block(new cGmkWork08(0, 0, 0, 0, 0));
    place(block.get(), 200.0f, 16.0f);
    add(block.get());
    frames(3);
    block->mFlags |= cGmkWork08::kFlagBreakRequested;
    ASSERT_GE(framesUntil(10, [&] { return block->mEnd != 0; }), 0);
    const std::vector<Piece*> thrown = shards();
    ASSERT_EQ(thrown.size(), 6u);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(thrown[size_t(i)]->mIndex, i);
        EXPECT_EQ(thrown[size_t(i)]->mKind, 0);
        EXPECT_EQ(thrown[size_t(i)]->mResourceHash, tools::kSampleIceBlockAKey);
    }
    // The sample's first shard place is (-14, 88) from the block's foot.
    EXPECT_NEAR(thrown[0]->getPos().x, 186.0f, 12.0f);
}
