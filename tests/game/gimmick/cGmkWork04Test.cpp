#include "game/gimmick/cGmkWork04.h"

#include "game/player/cPlWork.h"

#include "engine/scene/QorObjAdjust.h"
#include "game/app/GameParamTables.h"
#include "game/setlayer/cSetLayerControlData.h"
#include "game/work/cHitJudgeBlock.h"
#include "tests/game/gimmick/GimmickFixture.h"
#include "tests/game/hit/TestChipMap.h"

#include <bit>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A wall two cells wide from y 160 up at the left; a ledge whose top is at
// y 160 for x below 320; the floor's top at y 16 everywhere.
std::vector<std::string> recoilTestMap() {
    std::vector<std::string> rows;
    for (int i = 0; i < 10; ++i) rows.push_back("##" + std::string(38, '.'));
    for (int i = 0; i < 9; ++i) rows.push_back(std::string(20, '#') + std::string(20, '.'));
    rows.push_back(std::string(40, '#'));
    return rows;
}

// Records what the landing asks of the camera, the pad and the map.
class RecordingBlock : public cGmkWork04 {
public:
    RecordingBlock() : cGmkWork04(0, 0, 0, 0, 0) {}
    void requestCameraShakeRaw(cShake::Request request) override { shakes.push_back(request); }
    void playLandingVibration() override {
        ++vibrations;
        cGmkWork04::playLandingVibration();
    }
    void breakCellAt(const math::Vector3& point) override { cells.push_back(point); }

    std::vector<cShake::Request> shakes;
    int vibrations = 0;
    std::vector<math::Vector3> cells;
};

struct RecoilBlock : GimmickFixture {
    void SetUp() override {
        GimmickFixture::SetUp();
        registerGmkWork04Params();
        stage = std::make_unique<TestCollisionStage>(map.get());
        picture = loadGimmickPicture(tools::makeSampleRecoilBlockWriter(), tools::kSampleRecoilBlockKey);
    }
    void TearDown() override {
        player.reset();
        app->rootTask->removeAllChildren();
        stage.reset();
        picture.reset();
        GimmickFixture::TearDown();
    }

    QorTSharedPointer<RecordingBlock> make(float x, float y) {
        QorTSharedPointer<RecordingBlock> block(new RecordingBlock());
        place(block.get(), x, y);
        add(block.get());
        frames(2);
        return block;
    }
    // The block takes an attack of the kind in its next frame.
    static void hit(cGmkWork04& block, int kind) {
        block.mHitParams->mHitState.mDefenseResult.mAttackKinds
            .mTable[cHitState::DefenseResult::AttackKind::eGuarded]
            .set(Hit::AttackKind::eId(kind));
    }
    // Frames until the block's x stays put for two frames, at most the limit.
    // The frame the block lands in after it has started to fall, or -1.
    int waitForLanding(cGmkWork04& block) {
        for (int k = 0; k < 120; ++k) {
            if (!block.isFalling()) return frame;
            frames(1);
        }
        return -1;
    }
    // Pushed to +x off the ledge, it falls to the floor.
    void pushOffLedge(QorTSharedPointer<RecordingBlock>& block) {
        player = makePlayer(200.0f, 160.0f);
        block = make(280.0f, 160.0f);
        hit(*block, 0);
        for (int k = 0; k < 80 && !block->isFalling(); ++k) frames(1);
        ASSERT_TRUE(block->isFalling());
        ASSERT_GE(waitForLanding(*block), 0);
    }
    int framesUntilStill(cGmkWork04& block, int limit = 200) {
        float last = block.getPos().x;
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (block.getPos().x == last && !block.hasTween(QorTween::kPositionX)) return n;
            last = block.getPos().x;
        }
        return -1;
    }

    // A player work (the block looks for one of the player class) at the point.
    static cActWork::SPtr makePlayer(float x, float y) {
        cActWork::SPtr work(new cPlWork());
        place(work.get(), x, y);
        QorWorkGroup::add(&getPlWorkGroup(), work.get());
        return work;
    }

    QorTSharedPointer<TestChipMap> map{new TestChipMap(recoilTestMap(), {"o"})};
    std::unique_ptr<TestCollisionStage> stage;
    QorResObjSeq::SPtr picture;
    cActWork::SPtr player;
};

TEST_F(RecoilBlock, SolidBlockThatNeverFlashesNorCountsAsATarget) {
    QorTSharedPointer<RecordingBlock> block = make(200.0f, 160.0f);
    EXPECT_EQ(block->mWorkType, 37);
    EXPECT_EQ(block->getPos().y, 160.0f) << "it rests on the ledge";
    const math::Vector3 centre = block->getCenterPos();
    EXPECT_EQ(centre.x, 200.0f);
    EXPECT_EQ(centre.y, 208.0f);
    EXPECT_FALSE(block->isHitAlive());
    ASSERT_NE(block->getOwnObjAdjust(), nullptr);
    EXPECT_EQ(block->getOwnObjAdjust()->getKindBits(), 0x08000310u);
    ASSERT_NE(block->mPictures[0].mSeq, nullptr);
    EXPECT_EQ(block->mPictures[0].mSeq->getSequenceId(), calcNameHash("Under"));
    EXPECT_EQ(block->mPictures[1].mSeq->getSequenceId(), calcNameHash("Top"));
    // The lower picture's mask node draws into the stencil only.
    QorObjSeq* mask = block->mPictures[0].mSeq->findNode(calcNameHash("Mask_02"))->mSubSequence.get();
    ASSERT_NE(mask, nullptr);
    const QorSOSprite* sprite = mask->findNode(calcNameHash("Root"))->mSprite.get();
    EXPECT_EQ(sprite->mStencilTest, 1);
    EXPECT_EQ(sprite->mStencilRef, 17);
    EXPECT_EQ(sprite->mStencilFailOp, 2);

    struct Case {
        int kind;
        bool judged;
        bool guardable;
    };
    for (const Case& c : {Case{0, true, true}, Case{1, false, true}, Case{6, true, true}, Case{7, false, true},
                          Case{15, true, false}}) {
        SCOPED_TRACE(c.kind);
        const HitRect rect{0, 0, 1, 1, 0};
        cHitParams::SPtr attacker(new cHitParams(nullptr, nullptr, 0, 0, 0));
        cHitJudgeBlock judge(cHitAttackJudgeParams(attacker.get(), &rect, {0, 0, 8, 8}, 0, 2,
                                                   Hit::AttackBaseParams(0, c.kind, 0, 0, 0), 1.0f, cHitPow()),
                             cHitDefenseJudgeParams(block->mHitParams.get(), &rect, {100, 0, 8, 8}, 0, 2,
                                                    Hit::DefenseBaseParams(5, 0, 0), 1.0f, 0));
        EXPECT_EQ(block->judgeDefense(judge), c.judged);
        EXPECT_EQ(block->acceptDefenseKind6(judge), c.guardable);
    }
}

TEST_F(RecoilBlock, APushMovesItOneBlockAwayFromThePlayerThenPauses) {
    struct Case {
        float playerX;
        float endX;
    };
    // A player exactly at the block's x pushes it to +x.
    for (const Case& c : {Case{150.0f, 296.0f}, Case{200.0f, 296.0f}, Case{250.0f, 104.0f}}) {
        SCOPED_TRACE(c.playerX);
        // coActStay links the nearest player when it starts.
        player = makePlayer(c.playerX, 160.0f);
        QorTSharedPointer<RecordingBlock> block = make(200.0f, 160.0f);
        hit(*block, 0);
        const int start = frame;
        frames(1);
        EXPECT_EQ(block->mActionHash, calcNameHash("coActMove"));
        EXPECT_EQ(soundsIn(start + 1), std::vector<uint64_t>{cGmkWork04::kMoveSound});
        frames(30);
        EXPECT_GT(std::fabs(block->getPos().x - 200.0f), 48.0f) << "decelerating: past half way at half time";
        frames(30);
        EXPECT_NEAR(block->getPos().x, c.endX, 0.01f);
        // 12 frames before another push is taken.
        hit(*block, 6);
        frames(1);
        EXPECT_EQ(block->mActionHash, calcNameHash("coActMove"));
        frames(12);
        EXPECT_EQ(block->mActionHash, calcNameHash("coActStay"));
        // Sounds that wait for their banks keep the block: take it off the stage.
        block->setObjAdjustEnabled(0);
        block->end();
        player.reset();
        frames(1);
    }
}

TEST_F(RecoilBlock, OtherKindsAndNoPlayerDoNotMoveIt) {
    QorTSharedPointer<RecordingBlock> block = make(200.0f, 160.0f);
    hit(*block, 2);
    frames(1);
    EXPECT_EQ(block->mActionHash, calcNameHash("coActStay"));
    // Without a player the push only waits and returns.
    hit(*block, 0);
    frames(1);
    EXPECT_EQ(block->mActionHash, calcNameHash("coActMove"));
    frames(20);
    EXPECT_EQ(block->getPos().x, 200.0f);
    EXPECT_EQ(block->mActionHash, calcNameHash("coActStay"));
    EXPECT_TRUE(sounds.empty());
}

TEST_F(RecoilBlock, AWallStopsThePushAtOnce) {
    // The block's left side touches the wall at x 32.
    player = makePlayer(120.0f, 160.0f);
    QorTSharedPointer<RecordingBlock> block = make(80.0f, 160.0f);
    hit(*block, 0);
    frames(3);
    EXPECT_FALSE(block->hasTween(QorTween::kPositionX));
    EXPECT_EQ(block->getPos().x, 80.0f);
}

TEST_F(RecoilBlock, PushedOffTheLedgeItStopsFallsAndLands) {
    player = makePlayer(200.0f, 160.0f);
    QorTSharedPointer<RecordingBlock> block = make(280.0f, 160.0f);
    hit(*block, 0);
    // Until the body has left the ledge (its left edge past 320).
    int n = 0;
    while (!block->isFalling() && n < 80) {
        frames(1);
        ++n;
    }
    ASSERT_TRUE(block->isFalling());
    const float edgeX = block->getPos().x;
    // The floor goes when the middle passes the ledge's end.
    EXPECT_GT(edgeX, 320.0f);
    EXPECT_LT(edgeX, 330.0f) << "stopped short of the full push";
    const float y = block->getPos().y;
    frames(10);
    EXPECT_EQ(block->getPos().y, y) << "10 frames before the fall";
    EXPECT_EQ(block->getPos().x, edgeX);
    // 0.2 n^2 units in n frames.
    frames(5);
    EXPECT_NEAR(y - block->getPos().y, 0.2f * 25.0f, 0.01f);
    const int landing = waitForLanding(*block);
    ASSERT_GE(landing, 0);
    EXPECT_EQ(block->getPos().y, 16.0f);
    // The camera sits at the origin: within 540 x 335 of the block's centre.
    EXPECT_EQ(block->shakes.size(), 1u);
    EXPECT_EQ(block->vibrations, 1);
    ASSERT_EQ(block->cells.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(block->cells[size_t(k)].x, block->getPos().x - 56.0f + 16.0f * float(k));
        EXPECT_EQ(block->cells[size_t(k)].y, 8.0f);
    }
    EXPECT_EQ(soundsIn(landing), std::vector<uint64_t>{cGmkWork04::kLandSound});
}

TEST_F(RecoilBlock, ALandingFarFromTheViewNeitherShakesNorVibrates) {
    struct Case {
        float cameraX;
        float cameraY;
        bool near;
    };
    // The centre lands at about (325, 64).
    for (const Case& c : {Case{-205.0f, 64.0f, true}, Case{-225.0f, 64.0f, false}, Case{325.0f, 398.0f, true},
                          Case{325.0f, 399.0f, false}}) {
        SCOPED_TRACE(testing::Message() << c.cameraX << ", " << c.cameraY);
        camera->mPos = {c.cameraX, c.cameraY, 0.0f};
        QorTSharedPointer<RecordingBlock> block;
        pushOffLedge(block);
        EXPECT_EQ(block->getPos().y, 16.0f);
        EXPECT_EQ(block->shakes.size(), c.near ? 1u : 0u);
        EXPECT_EQ(block->vibrations, c.near ? 1 : 0);
        EXPECT_EQ(block->cells.size(), 8u);
        block->setObjAdjustEnabled(0);
        block->end();
        player.reset();
        frames(1);
    }
}

TEST_F(RecoilBlock, ItsRecordCarriesItsPlaceToTheNextBlock) {
    QorTSharedPointer<RecordingBlock> block = make(200.0f, 160.0f);
    QorTSharedPointer<cSetLayerControlData> record = block->createSetLayerControlData();
    EXPECT_EQ(record->mFlag, 0);
    EXPECT_EQ(std::bit_cast<float>(record->mSlots[0]), 200.0f);
    EXPECT_EQ(std::bit_cast<float>(record->mSlots[1]), 160.0f);
    // As the last block left it.
    record->mSlots[0] = std::bit_cast<uint32_t>(104.0f);
    QorTSharedPointer<RecordingBlock> again(new RecordingBlock());
    place(again.get(), 200.0f, 160.0f);
    again->mSetLayerControlData = QorTWeakPointer<cSetLayerControlData>(record.get());
    block->setObjAdjustEnabled(0);
    block->end();
    add(again.get());
    frames(2);
    EXPECT_EQ(again->getPos().x, 104.0f);
    EXPECT_EQ(again->getPos().y, 160.0f);
}

} // namespace
