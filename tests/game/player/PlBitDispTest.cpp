#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/player/bit/cPlBitCmnFollowCmd.h"
#include "game/player/bit/cPshWorkBit.h"
#include "game/work/cActWork.h"
#include "tests/game/work/WorkFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using PlBit::Cmnd::CreateInfo;

// A formation that holds every bit where the test puts it.
class PlBitDispFixedSeq : public cPlBitFMSeqBase {
public:
    float updateSeq(const float& step) override {
        if (!mParams) return step;
        for (size_t i = 0; i < mParams->mBlocks.size() && i < spots.size(); ++i) {
            cPlBitParams::Block& block = mParams->mBlocks[i];
            block.mPos = spots[i];
            block.mFlip = flips[i];
            block.mColorMode = 0;
            block.mColor = QorColor();
        }
        return step;
    }
    std::vector<math::Vector3> spots = std::vector<math::Vector3>(8);
    std::vector<uint8_t> flips = std::vector<uint8_t>(8);
};

class PlBitDispOwner : public cActWork {
public:
    void place(const math::Vector3& pos) {
        getTween().setChannel(QorTween::kPositionX, pos.x);
        getTween().setChannel(QorTween::kPositionY, pos.y);
        getTween().setChannel(QorTween::kPositionZ, pos.z);
    }
};

class PlBitDispCueBit : public cPshWorkBit {
public:
    void playSe(PlayerHandle&, uint64_t cue, float, int32_t, bool) override { cues.push_back(cue); }
    std::vector<uint64_t> cues;
};

const uint32_t kDispLineMotion = calcNameHash("ビット　ライン");
const uint32_t kDispSilhouette = calcNameHash("ビット　アンカー2シルエット");

struct PlBitDisp : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorSSceneContext::create()->setContext(&context);
        owner = new PlBitDispOwner;
        owner->place({50, 20, 3});
        bit = cPshWorkBit::create(owner.get(), 0);
    }
    void TearDown() override {
        bit.reset();
        context.detachRootChildren();
        QorSSceneContext::destroy();
        WorkFixture::TearDown();
    }
    // The sequences hanging below the bit work, by their draw parent.
    std::vector<QorObjSeq*> sequences(const QorObjParams* parent, bool lines = false) const {
        std::vector<QorObjSeq*> out;
        for (const auto& child : bit->getChildList())
            if (auto* seq = QorDTI::castTo<QorObjSeq>(child.get()))
                if (seq->mParentParams == parent && !seq->mEnded && (seq->getSequenceId() == kDispLineMotion) == lines)
                    out.push_back(seq);
        return out;
    }
    std::vector<QorObjSeq*> bitSequences() const { return sequences(bit->mParentParams); }
    std::vector<QorObjSeq*> raySequences() const { return sequences(&bit->mRayParams); }
    std::vector<QorObjSeq*> lineSequences() const { return sequences(bit->mParentParams, true); }
    // Replaces the follow formation by a fixed one, at once.
    PlBitDispFixedSeq& fix() {
        fixed = new PlBitDispFixedSeq();
        fixed->setParams(&bit->mBitCtrl.mParams);
        bit->mBitCtrl.mFMSeqCtrl.setFMSeq(fixed.get(), 0.0f);
        return *fixed;
    }

    QorSSceneContext::QorContext context;
    QorTSharedPointer<PlBitDispOwner> owner;
    cPshWorkBit::SPtr bit;
    QorTSharedPointer<PlBitDispFixedSeq> fixed;
};

TEST_F(PlBitDisp, CreateMakesEightBitsOnLayerFiveServingTheOwner) {
    EXPECT_EQ(bit->getParentNode(), context.getTaskRoot(5));
    EXPECT_EQ(bit->mBitCount, 8u);
    EXPECT_EQ(bit->mDispInfos.size(), 8u);
    EXPECT_EQ(bit->mBitCtrl.mParams.mBlocks.size(), 8u);
    EXPECT_EQ(bit->mBitCtrl.mParams.getBitWork(), bit.get());
    EXPECT_EQ(bit->mBitCtrl.mParams.getPlayer(), owner.get());
    EXPECT_EQ(bit->mRayParams.mParentParams, bit->mParentParams);
    EXPECT_EQ(bit->getCmdKind(), -1);
    EXPECT_FALSE(bit->isExWeaponCmd());
}

TEST_F(PlBitDisp, EveryFrameWithoutACommandStartsTheFollowCommand) {
    owner->setFlip(0, 1);
    bit->update();
    EXPECT_EQ(bit->getCmdKind(), 0);
    EXPECT_TRUE(bit->isCmdKind(0));
    EXPECT_EQ(bit->getPos().x, 50.0f) << "the work stands on its owner";
    EXPECT_EQ(bit->mFlips[0], 1);
    EXPECT_EQ(bit->mStepCount, 24u);
    EXPECT_EQ(bit->mVisible, 1);
    for (const cPshWorkBit::DispInfo& disp : bit->mDispInfos) EXPECT_EQ(disp.mZ, 3.0f);

    // A command that ended itself is replaced in the same frame.
    const cPlBitCmdBase::SPtr ended = bit->mCommand;
    ended->end();
    bit->update();
    ASSERT_TRUE(bit->mCommand);
    EXPECT_NE(bit->mCommand.get(), ended.get());
    EXPECT_EQ(bit->getCmdKind(), 0);

    // Kind 11 leaves none; the next frame follows again.
    bit->changeCmd(CreateInfo(11, 0, {}));
    EXPECT_EQ(bit->getCmdKind(), -1);
    bit->update();
    EXPECT_EQ(bit->getCmdKind(), 0);
}

TEST_F(PlBitDisp, OnlyExWeaponKindsPlayTheirCue) {
    QorTSharedPointer<PlBitDispCueBit> cueBit(new PlBitDispCueBit);
    for (int32_t kind = 0; kind <= 11; ++kind) {
        cueBit->cues.clear();
        cueBit->changeCmd(CreateInfo(kind, 0, {}));
        EXPECT_EQ(cueBit->cues, (kind >= 4 && kind <= 10 ? std::vector<uint64_t>{0x8000E72D9FE3ull}
                                                          : std::vector<uint64_t>{}))
            << kind;
        EXPECT_EQ(cueBit->isExWeaponCmd(), kind >= 4 && kind <= 10) << kind;
    }
}

TEST_F(PlBitDisp, SubStepsAndTrailAlphaFollowTheCommandKind) {
    struct Case {
        int32_t kind;
        float speed;
        uint32_t steps;
    };
    const Case cases[] = {{0, 1, 24}, {1, 1, 12}, {2, 1, 20}, {3, 1, 20},  {4, 1, 32}, {10, 1, 32}, {-1, 1, 32},
                          {0, 2, 32}, {1, 2, 24}, {2, 2, 32}, {0, 0.5f, 12}, {1, 0.25f, 3}, {0, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(cPshWorkBit::calcStepCount(c.kind, c.speed), c.steps) << c.kind << " " << c.speed;

    bit->getTween().setChannel(QorTween::kModColorA, 0.5f);
    bit->update();
    for (int32_t kind : {0, 1, 2, 3, 4, 8}) {
        bit->changeCmd(CreateInfo(kind, 0, {}));
        bit->update();
        EXPECT_EQ(bit->mStepCount, cPshWorkBit::calcStepCount(kind, 1.0f));
        EXPECT_FLOAT_EQ(bit->mRayParams.mModColor.a, (kind >= 1 && kind <= 3 ? 0.75f : 0.4375f) * 0.5f) << kind;
    }
}

TEST_F(PlBitDisp, BitsInFrontDrawAt72AndTheRestAt96PlusTheirOrder) {
    struct Case {
        float z;
        int32_t order;
        int32_t priority;
    };
    for (const Case& c : {Case{1, 3, 75}, Case{0, 2, 98}, Case{-5, 0, 96}}) {
        cPlBitParams::Block block;
        block.mPos.z = c.z;
        block.mDrawOrder = c.order;
        EXPECT_EQ(cPshWorkBit::calcDrawPriority(block), c.priority);
    }
    bit->update();
    PlBitDispFixedSeq& seq = fix();
    seq.spots = {{0, 0, 5}, {10, 0, -5}, {20, 0, 1}, {30, 0, 0}, {40, 0, 2}, {50, 0, -1}, {60, 0, 3}, {70, 0, 4}};
    // The ranking reads the positions of the frame before.
    bit->update();
    bit->update();
    EXPECT_EQ(bit->mDispInfos[0].mDrawPriority, 72) << "the deepest in front: order 0";
    EXPECT_EQ(bit->mDispInfos[1].mDrawPriority, 96 + 7);
    EXPECT_EQ(bit->mDispInfos[3].mDrawPriority, 96 + 5);
    EXPECT_EQ(bit->mDispInfos[2].mX, 20.0f);
    EXPECT_EQ(bit->mDispInfos[2].mZ, 3.0f) << "the work's own z";
}

TEST_F(PlBitDisp, GlowPulsesByLevel) {
    const QorColor color{0.8f, 0.4f, 0.2f, 0.6f};
    // Level 3: 0.5 to 1.0 of the colour over 8 frames, alpha 0.
    float timer = 0.0f;
    for (int frame = 1; frame <= 9; ++frame) {
        const QorColor glow = cPshWorkBit::calcGlow(3, color, timer, 1.0f);
        const float factor = 0.5f + 0.5f * std::sin(float(frame % 8) * 3.14159265f / 8.0f);
        EXPECT_NEAR(glow.r, 0.8f * factor, 1e-5f) << frame;
        EXPECT_EQ(glow.a, 0.0f);
    }
    timer = 5.0f;
    EXPECT_EQ(cPshWorkBit::calcGlow(4, color, timer, 1.0f), color) << "steady, with its own alpha";
    timer = 5.0f;
    EXPECT_EQ(cPshWorkBit::calcGlow(0, color, timer, 1.0f), QorColor{});
    EXPECT_EQ(timer, 5.0f) << "level 0 leaves the timer";
    EXPECT_EQ(cPshWorkBit::calcGlow(5, color, timer, 1.0f), QorColor{});
    EXPECT_EQ(timer, 0.0f) << "level 5 resets it";
}

TEST_F(PlBitDisp, BitsAreMirroredOnlyForFacingOneAndShowTheSilhouetteWhenAsked) {
    bit->update();
    PlBitDispFixedSeq& seq = fix();
    seq.spots[1] = {30, 40, 1};
    seq.flips = {0, 1, 2, 3, 0, 0, 0, 0};
    bit->update();
    const std::vector<QorObjSeq*> bits = bitSequences();
    ASSERT_EQ(bits.size(), 8u);
    EXPECT_EQ(bits[0]->mLocalMatrix.get(0, 0), 1.0f);
    EXPECT_EQ(bits[1]->mLocalMatrix.get(0, 0), -1.0f);
    EXPECT_EQ(bits[2]->mLocalMatrix.get(0, 0), 1.0f);
    EXPECT_EQ(bits[3]->mLocalMatrix.get(0, 0), 1.0f);
    EXPECT_EQ(bits[1]->mLocalMatrix.get(3, 0), 30.0f);
    EXPECT_EQ(bits[1]->mLocalMatrix.get(3, 1), 40.0f);
    EXPECT_EQ(bits[1]->getDrawPriority(), bit->mDispInfos[1].mDrawPriority);
    EXPECT_EQ(bits[1]->mVisible, 1);
    EXPECT_EQ(bits[0]->getSequenceId(), calcNameHash("ビット　アンカー2"));

    bit->setBitType(4);
    bit->setSilhouette(true);
    bit->update();
    for (QorObjSeq* seqOfBit : bitSequences()) EXPECT_EQ(seqOfBit->getSequenceId(), kDispSilhouette);
    for (QorObjSeq* ray : raySequences()) EXPECT_EQ(ray->getSequenceId(), calcNameHash("ビット　ガトリング残像"));
    bit->setSilhouette(false);
    bit->update();
    EXPECT_EQ(bitSequences()[0]->getSequenceId(), calcNameHash("ビット　ガトリング2"));

    seq.mBitDisp = 0;
    bit->update();
    EXPECT_EQ(bitSequences()[0]->mVisible, 0) << "the formation hides the bits";
}

TEST_F(PlBitDisp, TrailsMoveBackByTheSubStepsAndTakeTheNewPositions) {
    bit->update();
    PlBitDispFixedSeq& seq = fix();
    seq.spots[2] = {7, 9, 4};
    QorObjSeq* ray = raySequences()[2];
    QorObjSeq::QorNode* root = ray->getNodeOrCreate(0, calcNameHash("Root"));
    root->setTrail(39, 1.0f);
    ASSERT_EQ(root->mTrailPoints.size(), 40u);
    for (size_t k = 0; k < 40; ++k) root->mTrailPoints[k].position[0] = 1000.0f + float(k);
    bit->update();
    ASSERT_EQ(bit->mStepCount, 24u);
    EXPECT_EQ(root->mTrailPoints[24].position[0], 1000.0f) << "the old head moved back by 24";
    EXPECT_EQ(root->mTrailPoints[39].position[0], 1015.0f);
    EXPECT_EQ(root->mTrailPoints[0].position[0], 7.0f);
    EXPECT_EQ(root->mTrailPoints[23].position[1], 9.0f);
    EXPECT_EQ(root->mTrailPoints[0].position[2], 0.0f);
    EXPECT_EQ(root->mTrailWidth, 3.0f);

    // Only a quarter of the trail shows: the rest folds onto its last point.
    for (size_t k = 0; k < 40; ++k) root->mTrailPoints[k].position[0] = 1000.0f + float(k);
    seq.mBitRayRate = 0.25f;
    bit->update();
    EXPECT_EQ(root->mTrailPoints[9].position[0], 7.0f);
    EXPECT_EQ(root->mTrailPoints[10].position[0], 1009.0f);
    EXPECT_EQ(root->mTrailPoints[39].position[0], 1009.0f);

    seq.mBitRayRate = 0.0f;
    bit->update();
    EXPECT_EQ(root->mTrailPoints[39].position[0], 7.0f) << "nothing visible: every point on the old head";
}

TEST_F(PlBitDisp, LinesRunHalfACycleApartAndLeaveAGapWhenLong) {
    bit->update();
    PlBitDispFixedSeq& seq = fix();
    seq.spots[0] = {0, 0, 0};
    seq.spots[1] = {20, 0, 0};
    seq.spots[2] = {100, 100, 0};
    seq.spots[3] = {100, 108, 0};
    seq.addConnectLineBlock(0, 1, 16.0f, {0.2f, 0.4f, 0.6f, 0.5f});
    seq.addConnectLineBlock(2, 3, 8.0f, {1, 1, 1, 1});
    bit->update();
    EXPECT_TRUE(seq.mNewConnectLineBlocks.empty());
    bit->update();
    const std::vector<QorObjSeq*> lines = lineSequences();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->mModColor, cPlBitFMSeqBase::calcLineColor({0.2f, 0.4f, 0.6f, 0.5f}, bit->mLinePhase));
    EXPECT_EQ(lines[1]->mModColor, cPlBitFMSeqBase::calcLineColor({1, 1, 1, 1}, bit->mLinePhase + 0.5f));
    EXPECT_EQ(lines[0]->mVisible, 1);

    // 20 long: 12 drawn, from 4 past the first bit.
    EXPECT_FLOAT_EQ(lines[0]->mLocalMatrix.get(0, 0), 1.5f);
    EXPECT_FLOAT_EQ(lines[0]->mLocalMatrix.get(3, 0), 4.0f);
    // 8 long, straight up: not shortened, turned a quarter.
    EXPECT_NEAR(lines[1]->mLocalMatrix.get(0, 1), 1.0f, 1e-6f);
    EXPECT_NEAR(lines[1]->mLocalMatrix.get(1, 0), -0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(lines[1]->mLocalMatrix.get(3, 0), 100.0f);
    EXPECT_FLOAT_EQ(lines[1]->mLocalMatrix.get(3, 1), 100.0f);

}

TEST_F(PlBitDisp, LinesHideWhileAnOldFormationBlendsOut) {
    bit->update();
    fix();
    bit->update();
    QorTSharedPointer<PlBitDispFixedSeq> next(new PlBitDispFixedSeq());
    next->setParams(&bit->mBitCtrl.mParams);
    bit->mBitCtrl.mFMSeqCtrl.setFMSeq(next.get(), 6.0f);
    next->addConnectLineBlock(0, 1, 16.0f, {1, 1, 1, 1});
    bit->update();
    bit->update();
    ASSERT_EQ(lineSequences().size(), 1u);
    QorObjSeq* line = lineSequences()[0];
    EXPECT_EQ(line->mVisible, 0);
    for (int frame = 0; frame < 6; ++frame) bit->update();
    EXPECT_TRUE(bit->mBitCtrl.mFMSeqCtrl.mOldFMSeqBlocks.empty());
    EXPECT_EQ(line->mVisible, 1);
}

TEST_F(PlBitDisp, AReplacedBlockEndsItsLine) {
    bit->update();
    PlBitDispFixedSeq& seq = fix();
    seq.addConnectLineBlock(0, 1, 16.0f, {1, 1, 1, 1});
    bit->update();
    const QorObjSeq::SPtr first(lineSequences().at(0));
    seq.addConnectLineBlock(0, 1, 16.0f, {1, 0, 0, 1});
    bit->update();
    EXPECT_EQ(first->mVisible, 0);
    EXPECT_EQ(first->mEnded, 1);
    ASSERT_EQ(lineSequences().size(), 1u);
    EXPECT_NE(lineSequences()[0], first.get());
}

TEST_F(PlBitDisp, TheLineDepthRuleFollowsTheBitsDepths) {
    const auto block = [](float x, float z, int32_t order) {
        cPlBitParams::Block b;
        b.mPos = {x, 0, z};
        b.mDrawOrder = order;
        return b;
    };
    struct Case {
        cPlBitParams::Block from, to;
        math::Vector3 reference;
        int32_t priority;
    };
    const Case cases[] = {
        {block(0, -5, 7), block(0, -2, 6), {}, 96 + 7 - 1},  // both behind: the deeper one's, minus 1
        {block(0, 0, 5), block(0, 3, 1), {}, 72 + 1},        // both at or in front: the nearer one's
        {block(0, -2, 4), block(0, -2, 3), {}, 96 + 4 - 1},  // equal depths: the first bit is the deeper
        {block(0, -2, 4), block(0, 2, 1), {0, 0, 0}, 96 + 4 - 1},
        {block(0, -2, 4), block(0, 2, 1), {0, 0, -10}, 72 + 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cPshWorkBit::calcLinePriority(c.from, c.to, c.reference), c.priority) << c.priority;
}

TEST_F(PlBitDisp, AnEventPauseHidesEverythingAndTheResumeBringsLinesBackOnlyWithNewBlocks) {
    bit->update();
    PlBitDispFixedSeq& seq = fix();
    seq.addConnectLineBlock(0, 1, 16.0f, {1, 1, 1, 1});
    bit->update();
    const QorObjSeq::SPtr line(lineSequences().at(0));
    const QorObjSeq::SPtr firstBit(bitSequences().at(0));
    const QorObjSeq::SPtr firstRay(raySequences().at(0));

    const cPlBitCmdBase::SPtr running = bit->mCommand;
    bit->pauseByEvent(false, false);
    EXPECT_EQ(bit->mSkip, 1);
    EXPECT_EQ(bit->mVisible, 0);
    EXPECT_EQ(bit->mCommand.get(), running.get()) << "the command stays";
    EXPECT_EQ(firstBit->mVisible, 0);
    EXPECT_EQ(firstBit->mEnded, 0) << "a bit's picture is hidden, not ended";
    EXPECT_EQ(firstRay->mEnded, 1);
    EXPECT_EQ(line->mEnded, 1);

    bit->resumeByEvent(true);
    EXPECT_EQ(bit->mSkip, 0);
    EXPECT_FALSE(bit->mCommand) << "ended on the way out";
    bit->update();
    EXPECT_EQ(raySequences().size(), 8u);
    EXPECT_TRUE(lineSequences().empty());
    fix().addConnectLineBlock(2, 3, 16.0f, {1, 1, 1, 1});
    bit->update();
    EXPECT_EQ(lineSequences().size(), 1u);
}

} // namespace
