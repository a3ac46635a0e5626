#include "game/player/bit/cPlBitFMSeqBase.h"
#include "game/player/bit/cPlBitFMSeqCtrl.h"
#include "game/player/bit/cPlBitParams.h"
#include "game/work/cActWork.h"
#include "tests/game/work/WorkFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Blocks = cPlBitParams::Blocks;

Blocks blocksAtDepths(const std::vector<float>& zs) {
    Blocks blocks(zs.size());
    for (size_t i = 0; i < zs.size(); ++i) blocks[i].mPos = {float(i), 0.0f, zs[i]};
    return blocks;
}

std::vector<int32_t> drawOrders(const Blocks& blocks) {
    std::vector<int32_t> orders;
    for (const auto& block : blocks) orders.push_back(block.mDrawOrder);
    return orders;
}

TEST(PlBitParams, DrawOrderRanksByDescendingDepthAndKeepsIndexOrderOnTies) {
    struct Case {
        std::vector<float> z;
        std::vector<int32_t> order;
    };
    const Case cases[] = {
        {{3, 1, 3, 0, -2, 1, 5, 3}, {1, 4, 2, 6, 7, 5, 0, 3}},
        {{2, 2, 2, 2, 2, 2, 2, 2}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {{-1, 0, 1}, {2, 1, 0}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        Blocks blocks = blocksAtDepths(c.z);
        cPlBitParams::calcDrawOrder(blocks);
        EXPECT_EQ(drawOrders(blocks), c.order);
    }
    // More blocks than the ranking keeps on the stack.
    std::vector<float> many;
    for (int i = 0; i < 40; ++i) many.push_back(float(i));
    Blocks blocks = blocksAtDepths(many);
    cPlBitParams::calcDrawOrder(blocks);
    EXPECT_EQ(blocks[0].mDrawOrder, 39);
    EXPECT_EQ(blocks[39].mDrawOrder, 0);
}

TEST(PlBitParams, BlockSetClearsTheTintAndKeepsTheDrawOrder) {
    cPlBitParams::Block block;
    block.mDrawOrder = 5;
    block.mColorMode = 2;
    block.mColor = {1, 1, 1, 1};
    block.set({1, 2, 3}, 1);
    EXPECT_EQ(block.mPos.z, 3.0f);
    EXPECT_EQ(block.mFlip, 1);
    EXPECT_EQ(block.mDrawOrder, 5);
    EXPECT_EQ(block.mColorMode, 0);
    EXPECT_EQ(block.mColor, QorColor{});
}

TEST(PlBitParams, CopyFromEmptyFailsAndCopyResizesToTheSource) {
    Blocks dst = blocksAtDepths({1, 2, 3});
    EXPECT_FALSE(cPlBitParams::copyBlocks({}, dst));
    ASSERT_EQ(dst.size(), 3u);
    EXPECT_EQ(dst[2].mPos.z, 3.0f);

    Blocks src = blocksAtDepths({7, 8});
    src[1].mFlip = 1;
    src[1].mDrawOrder = 9;
    src[1].mColorMode = 4;
    src[1].mColor = {0.5f, 0.25f, 1, 1};
    EXPECT_TRUE(cPlBitParams::copyBlocks(src, dst));
    ASSERT_EQ(dst.size(), 2u);
    EXPECT_EQ(dst[1].mPos.z, 8.0f);
    EXPECT_EQ(dst[1].mFlip, 1);
    EXPECT_EQ(dst[1].mDrawOrder, 9);
    EXPECT_EQ(dst[1].mColorMode, 4);
    EXPECT_EQ(dst[1].mColor, (QorColor{0.5f, 0.25f, 1, 1}));
}

TEST(PlBitParams, BlendMovesPositionsTakesTheTargetFacingAndDropsTheTint) {
    Blocks start(8), target(8);
    for (int i = 0; i < 8; ++i) {
        start[i].mPos = {float(i), 10.0f, 0.0f};
        start[i].mFlip = 0;
        start[i].mColorMode = 3;
        start[i].mColor = {1, 1, 1, 1};
        target[i].mPos = {100.0f, 20.0f, float(i)};
        target[i].mFlip = 1;
        target[i].mColorMode = 2;
        target[i].mColor = {1, 0, 0, 1};
    }
    Blocks out;
    ASSERT_TRUE(cPlBitParams::blendBlocks(start, target, 0.0f, out));
    ASSERT_EQ(out.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(out[i].mPos.x, float(i));
        EXPECT_EQ(out[i].mPos.y, 10.0f);
        EXPECT_EQ(out[i].mFlip, 1);
        EXPECT_EQ(out[i].mColorMode, 0);
        EXPECT_EQ(out[i].mColor, QorColor{});
    }
    ASSERT_TRUE(cPlBitParams::blendBlocks(start, target, 1.0f, out));
    EXPECT_EQ(out[3].mPos.x, 100.0f);
    EXPECT_EQ(out[3].mPos.z, 3.0f);
    EXPECT_EQ(out[7].mDrawOrder, 0) << "ranked anew";

    ASSERT_TRUE(cPlBitParams::blendBlocks(start, target, 0.25f, out));
    Blocks aliased = target;
    ASSERT_TRUE(cPlBitParams::blendBlocks(start, aliased, 0.25f, aliased));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(aliased[i].mPos.x, out[i].mPos.x);
        EXPECT_EQ(aliased[i].mPos.z, out[i].mPos.z);
        EXPECT_EQ(aliased[i].mDrawOrder, out[i].mDrawOrder);
        EXPECT_EQ(aliased[i].mColorMode, 0);
    }
    EXPECT_EQ(out[2].mPos.x, 2.0f * 0.75f + 25.0f);

    Blocks seven(7);
    const Blocks before = out;
    EXPECT_FALSE(cPlBitParams::blendBlocks(start, seven, 0.5f, out));
    EXPECT_FALSE(cPlBitParams::blendBlocks({}, {}, 0.5f, out));
    ASSERT_EQ(out.size(), before.size());
    EXPECT_EQ(out[2].mPos.x, before[2].mPos.x);
    EXPECT_EQ(out[2].mFlip, before[2].mFlip);
}

TEST_F(WorkFixture, PlBitParamsHoldItsWorksWeakly) {
    cActWork::SPtr bitWork(new cActWork);
    cActWork::SPtr player(new cActWork);
    cPlBitParams params(bitWork.get(), player.get(), 8);
    EXPECT_EQ(params.mBlocks.size(), 8u);
    EXPECT_EQ(params.getBitWork(), bitWork.get());
    EXPECT_EQ(params.getPlayer(), player.get());
    player.reset();
    EXPECT_EQ(params.getPlayer(), nullptr) << "emptied when the player goes";

    cPlBitParams empty(nullptr, nullptr, 0);
    EXPECT_TRUE(empty.mBlocks.empty());
    EXPECT_EQ(empty.getBitWork(), nullptr);
    EXPECT_EQ(empty.getPlayer(), nullptr);
}

// ---------------------------------------------------------------------------
// Formation sequences

TEST(PlBitFMSeq, ClassesRegisterUnderTheirNamesAndCreateDefaults) {
    struct Case {
        const QorDTI* dti;
        const char* name;
        const QorDTI* parent;
    };
    const Case cases[] = {
        {&cPlBitFMSeqBase::sMyDTI, "cPlBitFMSeqBase", &QorObject::sMyDTI},
        {&cPlBitFMSeqBase::ConnectLineBlock::sMyDTI, "cPlBitFMSeqBase::ConnectLineBlock", &QorObject::sMyDTI},
        {&cPlBitFMSeq_ExW_Base::sMyDTI, "cPlBitFMSeq_ExW_Base", &cPlBitFMSeqBase::sMyDTI},
        {&cPlBitFMSeqCmnSpread::sMyDTI, "cPlBitFMSeqCmnSpread", &cPlBitFMSeqBase::sMyDTI},
        {&cPlBitFMSeqCtrl::OldFMSeqBlock::sMyDTI, "cPlBitFMSeqCtrl::OldFMSeqBlock", &QorObject::sMyDTI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.dti->getName(), c.name);
        EXPECT_EQ(c.dti->getParent(), c.parent);
        QorObject::SPtr object(static_cast<QorObject*>(c.dti->create()));
        ASSERT_TRUE(object);
        EXPECT_EQ(object->getDTI(), c.dti);
    }
    const QorObject::SPtr line(static_cast<QorObject*>(cPlBitFMSeqBase::ConnectLineBlock::sMyDTI.create()));
    const auto& block = static_cast<const cPlBitFMSeqBase::ConnectLineBlock&>(*line);
    EXPECT_EQ(block.mWidth, 1.0f);
    EXPECT_EQ(block.mColor, (QorColor{1, 1, 1, 1}));

    const QorObject::SPtr old(static_cast<QorObject*>(cPlBitFMSeqCtrl::OldFMSeqBlock::sMyDTI.create()));
    const auto& oldBlock = static_cast<const cPlBitFMSeqCtrl::OldFMSeqBlock&>(*old);
    EXPECT_FALSE(oldBlock.mFMSeq);
    EXPECT_TRUE(oldBlock.getParams().mBlocks.empty());
    EXPECT_EQ(oldBlock.mBlendTime, 0.0f);
}

TEST(PlBitFMSeq, ASecondLineForAPairReplacesTheFirstOnceTheQueueIsTaken) {
    cPlBitFMSeqBase::SPtr seq(new cPlBitFMSeqBase);
    auto* first = seq->addConnectLineBlock(0, 1, 2.0f, {1, 0, 0, 1});
    const QorTWeakPointer<cPlBitFMSeqBase::ConnectLineBlock> firstLink(first);
    EXPECT_EQ(first->mFromBit, 0u);
    EXPECT_EQ(first->mToBit, 1u);
    EXPECT_EQ(first->mWidth, 2.0f);
    EXPECT_EQ(first->mColor, (QorColor{1, 0, 0, 1}));
    auto* second = seq->addConnectLineBlock(0, 1, 1.0f, {1, 1, 1, 1});
    const QorTWeakPointer<cPlBitFMSeqBase::ConnectLineBlock> secondLink(second);

    EXPECT_EQ(seq->findConnectLineBlock(0, 1), second);
    ASSERT_EQ(seq->mNewConnectLineBlocks.size(), 2u);
    EXPECT_EQ(seq->mNewConnectLineBlocks[0].get(), first);
    EXPECT_EQ(seq->mNewConnectLineBlocks[1].get(), second);
    EXPECT_FALSE(firstLink.isNull()) << "the queue still holds it";

    seq->mNewConnectLineBlocks.clear();
    EXPECT_TRUE(firstLink.isNull());
    EXPECT_FALSE(secondLink.isNull());
    EXPECT_EQ(seq->findConnectLineBlock(1, 0), nullptr) << "pairs are ordered";
    EXPECT_EQ(seq->findConnectLineBlock(5, 6), nullptr);
    EXPECT_EQ(seq->findConnectLineBlock(0, 2), nullptr);
}

TEST(PlBitFMSeq, SetPhaseStoresAChangeOrAForcedRepeat) {
    cPlBitFMSeqBase seq;
    EXPECT_EQ(seq.mPhase, 0);
    EXPECT_EQ(seq.mBitDisp, 1);
    EXPECT_EQ(seq.mBitRayRate, 1.0f);
    EXPECT_EQ(seq.mFlip, 0);
    EXPECT_EQ(seq.mParams, nullptr);
    struct Case {
        int32_t phase;
        bool force;
        int32_t expected;
    };
    const Case cases[] = {{7, false, 7}, {7, false, 7}, {7, true, 7}, {-3, false, -3}, {0, true, 0}};
    for (const Case& c : cases) {
        seq.setPhase(c.phase, c.force);
        EXPECT_EQ(seq.mPhase, c.expected);
    }
}

// A phase reaction, to see that an unforced repeat does not reach it.
class PlBitPhaseCountSeq : public cPlBitFMSeqBase {
public:
    void setPhase(const int32_t& phase, const bool& force) override {
        const int32_t before = mPhase;
        cPlBitFMSeqBase::setPhase(phase, force);
        if (force || before != phase) ++reactions;
    }
    int reactions = 0;
};

TEST(PlBitFMSeq, AnUnforcedRepeatIsNoChange) {
    PlBitPhaseCountSeq seq;
    seq.setPhase(5, false);
    seq.setPhase(5, false);
    seq.setPhase(5, true);
    EXPECT_EQ(seq.reactions, 2);
}

TEST_F(WorkFixture, PlBitFMSeqSetParamsCopiesThePlayersFlip) {
    cActWork::SPtr player(new cActWork);
    player->mFlips[0] = 1;
    cPlBitParams withPlayer(nullptr, player.get(), 8);
    cPlBitParams withoutPlayer(nullptr, nullptr, 8);

    cPlBitFMSeqBase seq;
    seq.setParams(&withoutPlayer);
    EXPECT_EQ(seq.mParams, &withoutPlayer);
    EXPECT_EQ(seq.mFlip, 0);
    seq.setParams(&withPlayer);
    EXPECT_EQ(seq.mFlip, 1);
    seq.setParams(nullptr);
    EXPECT_EQ(seq.mParams, nullptr);
    EXPECT_EQ(seq.mFlip, 1) << "null keeps the facing";
    seq.setParams(&withoutPlayer);
    EXPECT_EQ(seq.mFlip, 1);
    player->mFlips[0] = 0;
    seq.setParams(&withPlayer);
    EXPECT_EQ(seq.mFlip, 0);
}

TEST(PlBitFMSeq, SpreadThrowsEveryBitToRadius512AlongItsStartDirection) {
    struct Case {
        math::Vector3 center;
        math::Vector3 start;
        math::Vector3 target;
    };
    const Case cases[] = {
        {{0, 0, 0}, {100, 0, 0}, {512, 0, 0}},
        {{0, 0, 0}, {0, -3, 4}, {0, -307.2f, 409.6f}},
        {{10, 20, 30}, {10, 20, 30}, {522, 20, 30}}, // on the centre: +x
        {{10, 20, 30}, {10, 20, 29}, {10, 20, -482}},
    };
    for (const Case& c : cases) {
        cPlBitParams params(nullptr, nullptr, 8);
        for (auto& block : params.mBlocks) {
            block.mPos = c.start;
            block.mColorMode = 2;
            block.mColor = {1, 1, 1, 1};
        }
        cPlBitFMSeqCmnSpread seq;
        seq.mFlip = 1;
        seq.setup(&params, c.center);
        EXPECT_EQ(seq.mParams, &params);
        EXPECT_EQ(seq.mStartBlocks.size(), 8u);
        for (float step : {0.25f, 0.25f, 0.5f}) {
            seq.updateSeq(step);
            for (const auto& block : params.mBlocks) {
                EXPECT_NEAR(block.mPos.x, c.target.x, 1e-3f);
                EXPECT_NEAR(block.mPos.y, c.target.y, 1e-3f);
                EXPECT_NEAR(block.mPos.z, c.target.z, 1e-3f);
                EXPECT_EQ(block.mFlip, 1);
                EXPECT_EQ(block.mColorMode, 0);
                EXPECT_EQ(block.mColor, QorColor{});
            }
        }
        EXPECT_EQ(seq.mTime, 1.0f);
    }
}

TEST(PlBitFMSeq, SpreadDirectionsArePerBit) {
    cPlBitParams params(nullptr, nullptr, 8);
    for (int i = 0; i < 8; ++i) params.mBlocks[i].mPos = {i % 2 ? -1.0f : 1.0f, float(i), 0.0f};
    params.mBlocks[0].mPos = {0, 0, 0};
    cPlBitFMSeqCmnSpread seq;
    seq.setup(&params, {0, 0, 0});
    EXPECT_EQ(seq.updateSeq(2.0f), 2.0f);
    EXPECT_EQ(params.mBlocks[0].mPos.x, 512.0f);
    EXPECT_LT(params.mBlocks[3].mPos.x, 0.0f);
    EXPECT_NEAR(params.mBlocks[3].mPos.y, 512.0f * 3.0f / std::sqrt(10.0f), 1e-3f);
    EXPECT_NEAR(params.mBlocks[1].mPos.x, -512.0f / std::sqrt(2.0f), 1e-3f);
}

TEST(PlBitFMSeq, LineColourTintsWithTheHueCycle) {
    struct Case {
        float phase;
        QorColor color;
        QorColor expected;
    };
    const QorColor white{1, 1, 1, 1};
    const Case cases[] = {
        {0.0f, white, {1.0f, 0.875f, 0.875f, 1.0f}},
        {1.0f / 12.0f, white, {0.9375f, 0.875f, 0.9375f, 1.0f}},
        {0.25f, white, {0.875f, 0.9375f, 0.9375f, 1.0f}},
        {1.0f, white, {1.0f, 0.875f, 0.875f, 1.0f}},
        {-0.75f, white, {0.875f, 0.9375f, 0.9375f, 1.0f}},
        {11.0f / 12.0f, white, {0.9375f, 0.9375f, 0.9375f, 1.0f}}, // cyan into red
        {0.5f, {0, 0, 0, 0.5f}, {0.125f, 0.125f, 0.0f, 0.5f}},     // yellow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        const QorColor got = cPlBitFMSeqBase::calcLineColor(c.color, c.phase);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f);
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
        EXPECT_EQ(got.a, c.expected.a);
    }
}

TEST(PlBitFMSeq, DepthPullRunsLinearlyWithDepthAndClamps) {
    struct Case {
        float zNear, zFar, z;
        float x; // from x = 100 toward 0
    };
    const Case cases[] = {
        {-84, 84, -84, 125}, {-84, 84, 0, 100},    {-84, 84, 84, 75}, {-84, 84, 42, 87.5f},
        {-84, 84, 200, 75},  {-84, 84, -500, 125}, {10, 10, 9, 125},  {10, 10, 10, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        const math::Vector3 got =
            cPlBitFMSeqBase::calcDepthPullPos({100, -40, c.z}, {0, 0}, c.zNear, c.zFar, -0.25f, 0.25f);
        EXPECT_FLOAT_EQ(got.x, c.x);
        EXPECT_FLOAT_EQ(got.y, -40.0f * c.x / 100.0f);
        EXPECT_EQ(got.z, c.z);
    }
    const math::Vector3 toTarget = cPlBitFMSeqBase::calcDepthPullPos({0, 0, 0}, {8, -4}, -84, 84, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(toTarget.x, 4.0f);
    EXPECT_FLOAT_EQ(toTarget.y, -2.0f);
}

// ---------------------------------------------------------------------------
// The controller

// Writes x into every block of its set, with a tint; counts its steps.
class PlBitFixedSeq : public cPlBitFMSeqBase {
public:
    explicit PlBitFixedSeq(float x, uint8_t colorMode = 0) : mX(x), mColorMode(colorMode) {}
    float updateSeq(const float& step) override {
        ++steps;
        total += step;
        if (mParams) {
            for (auto& block : mParams->mBlocks) {
                block.mPos = {mX, 0.0f, 0.0f};
                block.mFlip = mFlip;
                block.mColorMode = mColorMode;
                block.mColor = {1, 1, 1, 1};
            }
        }
        return total;
    }
    float mX;
    uint8_t mColorMode;
    int steps = 0;
    float total = 0.0f;
};

struct PlBitFMSeqCtrlFixture : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        bitWork = new cActWork;
        player = new cActWork;
        params = std::make_unique<cPlBitParams>(bitWork.get(), player.get(), 8);
    }
    void TearDown() override {
        params.reset();
        bitWork.reset();
        player.reset();
        WorkFixture::TearDown();
    }
    QorTSharedPointer<PlBitFixedSeq> makeSeq(float x, uint8_t colorMode = 0) {
        QorTSharedPointer<PlBitFixedSeq> seq(new PlBitFixedSeq(x, colorMode));
        seq->setParams(params.get());
        return seq;
    }
    // x of bit 0 in each written sub-step, first sub-step first.
    std::vector<float> frameXs(const cPlBitFMSeqCtrl& ctrl, uint32_t count) const {
        std::vector<float> xs;
        for (uint32_t i = 0; i < count; ++i) {
            const Blocks& blocks = ctrl.mStepBlocks[count - 1 - i];
            xs.push_back(blocks.empty() ? -1.0f : blocks[0].mPos.x);
        }
        return xs;
    }

    cActWork::SPtr bitWork;
    cActWork::SPtr player;
    std::unique_ptr<cPlBitParams> params;
};

TEST_F(PlBitFMSeqCtrlFixture, TheFirstSequenceIsCurrentAtOnceAndStepsInSubSteps) {
    cPlBitFMSeqCtrl ctrl;
    EXPECT_EQ(ctrl.mStepBlocks.size(), 32u);
    EXPECT_EQ(ctrl.getFMSeq(), nullptr);
    auto seq = makeSeq(7.0f, 2);
    ctrl.setFMSeq(seq.get(), 6.0f);
    EXPECT_EQ(ctrl.getFMSeq(), seq.get());
    EXPECT_TRUE(ctrl.mOldFMSeqBlocks.empty());

    ctrl.update(2.0f, 4);
    EXPECT_EQ(seq->steps, 4);
    EXPECT_EQ(seq->total, 2.0f);
    EXPECT_EQ(frameXs(ctrl, 4), (std::vector<float>{7, 7, 7, 7}));
    EXPECT_EQ(ctrl.mStepBlocks[0][0].mColorMode, 2) << "copied with its tint";
    EXPECT_TRUE(ctrl.mStepBlocks[4].empty());

    // Older entries keep their contents; 0 sub-steps change nothing.
    seq->mX = 9.0f;
    ctrl.update(1.0f, 2);
    EXPECT_EQ(frameXs(ctrl, 4), (std::vector<float>{7, 7, 9, 9}));
    ctrl.update(1.0f, 0);
    EXPECT_EQ(seq->steps, 6);
    EXPECT_EQ(seq->total, 3.0f);

    // More sub-steps than the table holds: capped, the whole step still taken.
    ctrl.update(4.0f, 40);
    EXPECT_EQ(seq->steps, 38);
    EXPECT_FLOAT_EQ(seq->total, 7.0f);
    EXPECT_EQ(ctrl.mStepBlocks[31][0].mPos.x, 9.0f);
}

TEST_F(PlBitFMSeqCtrlFixture, ARetiringSequenceBlendsOutOverItsBlendTime) {
    cPlBitFMSeqCtrl ctrl;
    auto old = makeSeq(0.0f, 2);
    old->addConnectLineBlock(0, 1, 1.0f, {1, 1, 1, 1});
    ctrl.setFMSeq(old.get(), 0.0f);
    ctrl.update(1.0f, 1);

    auto current = makeSeq(24.0f);
    ctrl.setFMSeq(current.get(), 6.0f);
    ASSERT_EQ(ctrl.mOldFMSeqBlocks.size(), 1u);
    const cPlBitFMSeqCtrl::OldFMSeqBlock& block = *ctrl.mOldFMSeqBlocks.front();
    EXPECT_EQ(block.mFMSeq.get(), old.get());
    EXPECT_EQ(block.mBlendTime, 6.0f);
    EXPECT_EQ(block.mBlendLeft, 6.0f);
    EXPECT_TRUE(old->mConnectLineBlockMap.empty()) << "its lines vanish at the switch";
    EXPECT_EQ(old->mParams, &block.getParams()) << "it writes a private set";
    EXPECT_EQ(block.getParams().getBitWork(), bitWork.get());
    EXPECT_EQ(block.getParams().getPlayer(), player.get());
    EXPECT_EQ(block.getParams().mBlocks.size(), 8u);
    EXPECT_EQ(ctrl.getFMSeq(), current.get());

    // x = 24 x rate: rates 0, 1/24, 2/24, 3/24 in the first frame.
    ctrl.update(1.0f, 4);
    const std::vector<float> firstFrame = frameXs(ctrl, 4);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(firstFrame[i], float(i), 1e-4f) << i;
    EXPECT_EQ(block.mBlendLeft, 5.0f);
    EXPECT_EQ(ctrl.mStepBlocks[0][0].mColorMode, 0) << "no tint while blending";
    for (const auto& b : params->mBlocks)
        EXPECT_EQ(b.mPos.x, 24.0f) << "the controller's set is the current's";
    for (const auto& b : block.getParams().mBlocks) EXPECT_EQ(b.mPos.x, 0.0f);

    for (int frame = 2; frame <= 6; ++frame) ctrl.update(1.0f, 4);
    ASSERT_EQ(ctrl.mOldFMSeqBlocks.size(), 1u);
    EXPECT_NEAR(ctrl.mStepBlocks[0][0].mPos.x, 23.0f, 1e-4f)
        << "rate 23/24 in the sixth frame's last sub-step";

    ctrl.update(1.0f, 4);
    EXPECT_TRUE(ctrl.mOldFMSeqBlocks.empty()) << "removed at the seventh frame's first sub-step";
    EXPECT_EQ(frameXs(ctrl, 4), (std::vector<float>{24, 24, 24, 24}));
    EXPECT_EQ(old->steps, 1 + 24) << "stepped with the current until removed";
    EXPECT_FLOAT_EQ(old->total, 7.0f);
    EXPECT_EQ(old->mParams, nullptr) << "no pointer into the removed block";
}

TEST_F(PlBitFMSeqCtrlFixture, ABlendTimeOfZeroNeverShowsTheRetiringSequence) {
    cPlBitFMSeqCtrl ctrl;
    auto old = makeSeq(5.0f);
    ctrl.setFMSeq(old.get(), 0.0f);
    auto current = makeSeq(8.0f);
    ctrl.setFMSeq(current.get(), 0.0f);
    ctrl.update(1.0f, 3);
    EXPECT_TRUE(ctrl.mOldFMSeqBlocks.empty());
    EXPECT_EQ(frameXs(ctrl, 3), (std::vector<float>{8, 8, 8}));
    EXPECT_EQ(old->steps, 0);
}

TEST_F(PlBitFMSeqCtrlFixture, WithoutACurrentSequenceTheRetiringBlocksAreCopiedAlone) {
    cPlBitFMSeqCtrl ctrl;
    auto old = makeSeq(5.0f, 3);
    ctrl.setFMSeq(old.get(), 0.0f);
    ctrl.setFMSeq(nullptr, 1.0f);
    EXPECT_EQ(ctrl.getFMSeq(), nullptr);
    ctrl.update(1.0f, 2);
    EXPECT_EQ(frameXs(ctrl, 2), (std::vector<float>{5, 5}));
    EXPECT_EQ(ctrl.mStepBlocks[0][0].mColorMode, 3) << "copied, not blended";

    old->mX = 6.0f;
    ctrl.update(1.0f, 2);
    EXPECT_TRUE(ctrl.mOldFMSeqBlocks.empty());
    EXPECT_EQ(frameXs(ctrl, 2), (std::vector<float>{5, 5})) << "nothing present: the last blocks stay";
}

TEST_F(PlBitFMSeqCtrlFixture, TheNewerOfTwoRetiringSequencesIsBlendedLast) {
    cPlBitFMSeqCtrl ctrl;
    auto first = makeSeq(0.0f);
    auto second = makeSeq(100.0f);
    auto current = makeSeq(1000.0f);
    ctrl.setFMSeq(first.get(), 0.0f);
    ctrl.setFMSeq(second.get(), 6.0f);
    ctrl.setFMSeq(current.get(), 12.0f);
    ASSERT_EQ(ctrl.mOldFMSeqBlocks.size(), 2u);
    EXPECT_EQ(ctrl.mOldFMSeqBlocks.front()->mFMSeq.get(), first.get());
    EXPECT_EQ(ctrl.mOldFMSeqBlocks.back()->mFMSeq.get(), second.get());

    ctrl.update(1.0f, 2);
    EXPECT_EQ(ctrl.mStepBlocks[1][0].mPos.x, 100.0f) << "the newest dominates at rate 0";
    // Second sub-step: first at 1/12 over the current, then second at 1/24.
    const float underneath = 0.0f * (11.0f / 12.0f) + 1000.0f / 12.0f;
    EXPECT_NEAR(ctrl.mStepBlocks[0][0].mPos.x, 100.0f * (23.0f / 24.0f) + underneath / 24.0f, 1e-3f);
}

} // namespace
