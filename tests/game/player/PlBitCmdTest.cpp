#include "engine/scene/QorSSceneContext.h"
#include "game/player/bit/cPlBitCmdBase.h"
#include "game/player/bit/cPlBitCmnFollowCmd.h"
#include "game/player/bit/cPlBitCtrl.h"
#include "game/work/cActWork.h"
#include "tests/game/work/WorkFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using PlBit::Cmnd::CreateInfo;

void expectNearVector(const math::Vector3& got, const math::Vector3& want, float tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// A work whose centre stands 10 above its position.
class CmdTestWork : public cActWork {
public:
    math::Vector3 getCenterPos() override {
        const math::Vector3 pos = getPos();
        return {pos.x, pos.y + 10.0f, pos.z};
    }
};

// A command that waits through the base's wait and notes the step it goes on in.
class WaitingCmd : public cPlBitCmdBase {
public:
    void startWait(float frames) {
        startCoroutine(&WaitingCmd::coWaiter, new QorCoArgscoWaiter({frames}), 1);
    }
    CO_FUNC_PROTO(coWaiter, float frames = 0.0f;);
    int32_t steps = 0;
    int32_t resumedAt = -1;
};

CO_FUNC(WaitingCmd, coWaiter) {
    CO_BEGIN(coWaiter);
    CO_CALL(coWaitProc, {coArgs.frames});
    resumedAt = steps;
    for (;;) CO_SLEEP(0);
    CO_END;
}

TEST(PlBitCmdBase, ADefaultCommandHasNoKindNoControllerAndAnEmptyRenewal) {
    QorTSharedPointer<cPlBitCmdBase> command(new cPlBitCmdBase());
    EXPECT_EQ(command->mCmdKind, -1);
    EXPECT_EQ(command->getBitCtrl(), nullptr);
    EXPECT_EQ(command->getTimeScale(), 1.0f);
    const PlBit::Cmnd::RenewInfo& info = command->getRenewInfo();
    EXPECT_TRUE(info.mTarget.isNull());
    EXPECT_TRUE(info.mNexusTarget.isNull());
    expectNearVector(info.mPlPos, {}, 0.0f);
    expectNearVector(info.mZaruPos, {}, 0.0f);
    EXPECT_EQ(info.mPlFlags, 0u);
    EXPECT_EQ(info.mBurstScale, 0.0f);
    EXPECT_EQ(std::string(command->getDTI()->getName()), "cPlBitCmdBase");
    EXPECT_EQ(cPlBitCmdBase::getStaticDTI(), command->getDTI());
}

TEST(PlBitCmdBase, ARenewalLinksTheTargetWeakly) {
    QorTSharedPointer<cPlBitCmdBase> command(new cPlBitCmdBase());
    cActWork::SPtr target(new cActWork);
    {
        PlBit::Cmnd::RenewInfo info;
        info.mTarget = target.get();
        info.mPlPos = {1, 2, 3};
        info.mPlFlags = 0x105;
        command->renew(info);
    }
    EXPECT_EQ(command->getRenewInfo().mTarget.get(), target.get());
    EXPECT_EQ(command->getRenewInfo().mPlFlags, 0x105u);
    target.reset();
    EXPECT_TRUE(command->getRenewInfo().mTarget.isNull()) << "a destroyed target leaves the link empty";
}

TEST(PlBitCmdBase, WithoutASceneTheCircleCentresOnTheOriginAndTheCommandStaysUnattached) {
    cPlBitCtrl ctrl(nullptr, 8);
    QorTSharedPointer<cPlBitCmdBase> command(new cPlBitCmdBase());
    command->begin(&ctrl, CreateInfo(3, 1, {}));
    EXPECT_EQ(command->mCmdKind, 3);
    EXPECT_EQ(command->getBitCtrl(), &ctrl);
    EXPECT_EQ(command->getParentNode(), nullptr);
    expectNearVector(ctrl.mParams.mBlocks[0].mPos, {304, 0, 0}, 1e-3f);
    expectNearVector(ctrl.mParams.mBlocks[6].mPos, {0, -304, 0}, 1e-3f);
}

struct PlBitCmdScene : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorSSceneContext::create()->setContext(&context);
    }
    void TearDown() override {
        context.detachRootChildren();
        QorSSceneContext::destroy();
        WorkFixture::TearDown();
    }
    QorSSceneContext::QorContext context;
};

TEST_F(PlBitCmdScene, ModeOnePlacesTheBitsAroundTheCameraAndModeZeroLeavesThem) {
    camera->mPos = {100, 50, 0};
    cPlBitCtrl ctrl(nullptr, 8);
    for (cPlBitParams::Block& block : ctrl.mParams.mBlocks) {
        block.mPos = {7, 8, 9};
        block.mFlip = 1;
        block.mColorMode = 3;
        block.mColor = {1, 1, 1, 1};
        block.mDrawOrder = 5;
    }
    QorTSharedPointer<cPlBitCmdBase> still(new cPlBitCmdBase());
    still->begin(&ctrl, CreateInfo(0, 0, {}));
    for (const cPlBitParams::Block& block : ctrl.mParams.mBlocks) {
        expectNearVector(block.mPos, {7, 8, 9}, 0.0f);
        EXPECT_EQ(block.mColorMode, 3);
    }

    QorTSharedPointer<cPlBitCmdBase> circling(new cPlBitCmdBase());
    circling->begin(&ctrl, CreateInfo(1, 1, {}));
    EXPECT_EQ(circling->getParentNode(), context.getTaskRoot(4)) << "last child of root 4";
    const math::Vector3 expected[] = {{404, 50, 0}, {100, 354, 0}, {-204, 50, 0}, {100, -254, 0}};
    for (int k = 0; k < 4; ++k) expectNearVector(ctrl.mParams.mBlocks[2 * k].mPos, expected[k], 1e-3f);
    expectNearVector(ctrl.mParams.mBlocks[1].mPos, {100 + 304 * std::sqrt(0.5f), 50 + 304 * std::sqrt(0.5f), 0},
                     1e-3f);
    for (const cPlBitParams::Block& block : ctrl.mParams.mBlocks) {
        EXPECT_EQ(block.mFlip, 0);
        EXPECT_EQ(block.mColorMode, 0);
        EXPECT_EQ(block.mColor, QorColor{});
        EXPECT_EQ(block.mDrawOrder, 5) << "the draw order stays";
    }
}

TEST_F(PlBitCmdScene, TheWaitCountsFramesInTheBitWorksTimeScale) {
    struct Case {
        float frames;
        float speed;
        int32_t resumedAt;
    };
    const Case cases[] = {{6, 1.0f, 6}, {0, 1.0f, 0}, {6, 0.5f, 12}, {2.5f, 1.0f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        QorSApplication::getInstance()->speed = c.speed;
        cActWork::SPtr bitWork(new cActWork);
        cPlBitCtrl ctrl(bitWork.get(), 8);
        QorTSharedPointer<WaitingCmd> command(new WaitingCmd());
        command->begin(&ctrl, CreateInfo(0, 0, {}));
        command->startWait(c.frames);
        for (; command->steps < 20 && command->resumedAt < 0; ++command->steps) command->update();
        EXPECT_EQ(command->resumedAt, c.resumedAt) << "steps yielded before the caller went on";
    }
}

// The follow command on a controller whose bit work and player are test works.
struct PlBitFollow : PlBitCmdScene {
    void SetUp() override {
        PlBitCmdScene::SetUp();
        bitWork = new CmdTestWork;
        player = new CmdTestWork;
        ctrl = std::make_unique<cPlBitCtrl>(bitWork.get(), 8);
        ctrl->mParams.mPlayer = player.get();
    }
    void TearDown() override {
        ctrl.reset();
        PlBitCmdScene::TearDown();
    }
    cPlBitCmnFollowFMSeq* followSeq() const {
        cPlBitFMSeqBase* seq = ctrl->mFMSeqCtrl.getFMSeq();
        return seq && seq->getDTI()->isKindOf(&cPlBitCmnFollowFMSeq::sMyDTI) ? static_cast<cPlBitCmnFollowFMSeq*>(seq)
                                                                            : nullptr;
    }
    void placePlayer(const math::Vector3& pos) {
        player->getTween().setChannel(QorTween::kPositionX, pos.x);
        player->getTween().setChannel(QorTween::kPositionY, pos.y);
        player->getTween().setChannel(QorTween::kPositionZ, pos.z);
    }

    QorTSharedPointer<CmdTestWork> bitWork;
    QorTSharedPointer<CmdTestWork> player;
    std::unique_ptr<cPlBitCtrl> ctrl;
};

TEST_F(PlBitFollow, BeginSeedsTheHistoryWithThePlayersCentreAndTheBitsOrbitIt) {
    placePlayer({40, 20, 0});
    cPlBitCmdBase::SPtr command = cPlBitCmnFollowCmd::create(ctrl.get(), CreateInfo(0, 0, {}));
    EXPECT_EQ(command->getDTI(), &cPlBitCmnFollowCmd::sMyDTI);
    EXPECT_EQ(command->mCmdKind, 0);
    EXPECT_TRUE(ctrl->mFMSeqCtrl.mOldFMSeqBlocks.empty()) << "no sequence before: no spread";
    cPlBitCmnFollowFMSeq* seq = followSeq();
    ASSERT_NE(seq, nullptr);
    for (const math::Vector3& slot : seq->mPosHistory) expectNearVector(slot, {40, 30, 0}, 0.0f);
    EXPECT_EQ(seq->mHistoryReset, 0);
    EXPECT_EQ(seq->mSampleWait, 0.0f);

    seq->updateSeq(0.0f);
    const math::Vector3 center{40, 30, 0};
    const math::Vector3 offsets[8] = {{0, 84, 0},          {0, -84, 0},      {42, 42, -59.4f},
                                      {-71.7f, -42, 12.3f}, {84, 0, 0},       {-59.4f, 0, -59.4f},
                                      {42, 42, 59.4f},      {12.3f, -42, -71.7f}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const math::Vector3& pos = ctrl->mParams.mBlocks[size_t(i)].mPos;
        expectNearVector({pos.x - center.x, pos.y - center.y, pos.z - center.z}, offsets[i], 0.06f);
    }

    seq->mOrbitTime = 70.0f;
    bitWork->setFlip(0, 1);
    seq->updateSeq(1.0f);
    expectNearVector(ctrl->mParams.mBlocks[0].mPos, {40 - 84, 30, 0}, 0.06f);
    expectNearVector(ctrl->mParams.mBlocks[1].mPos, {40 + 59.4f, 30, 59.4f}, 0.06f);
    EXPECT_EQ(ctrl->mParams.mBlocks[0].mFlip, 1) << "the bit work's facing";
    EXPECT_FLOAT_EQ(seq->mOrbitTime, 71.0f);
}

TEST_F(PlBitFollow, WithoutAPlayerTheHistoryStartsAtTheOrigin) {
    ctrl->mParams.mPlayer.reset();
    cPlBitCmdBase::SPtr command = cPlBitCmnFollowCmd::create(ctrl.get(), CreateInfo(0, 0, {}));
    for (const math::Vector3& slot : followSeq()->mPosHistory) expectNearVector(slot, {}, 0.0f);
}

TEST_F(PlBitFollow, ASecondFollowHandsOverThroughASpreadAndReseedsFromTheCurrentCentre) {
    for (uint8_t mode : {0, 1}) {
        SCOPED_TRACE(int(mode));
        placePlayer({0, 0, 0});
        ctrl = std::make_unique<cPlBitCtrl>(bitWork.get(), 8);
        ctrl->mParams.mPlayer = player.get();
        cPlBitCmdBase::SPtr first = cPlBitCmnFollowCmd::create(ctrl.get(), CreateInfo(0, 0, {}));
        cPlBitCmnFollowFMSeq* old = followSeq();
        placePlayer({100, 0, 0});
        cPlBitCmdBase::SPtr second = cPlBitCmnFollowCmd::create(ctrl.get(), CreateInfo(0, mode, {}));
        const auto& retiring = ctrl->mFMSeqCtrl.mOldFMSeqBlocks;
        ASSERT_EQ(retiring.size(), 2u);
        EXPECT_EQ(retiring.front()->mFMSeq.get(), old);
        EXPECT_EQ(retiring.front()->mBlendTime, mode == 1 ? 0.0f : 6.0f);
        EXPECT_EQ(retiring.back()->mFMSeq->getDTI(), &cPlBitFMSeqCmnSpread::sMyDTI);
        EXPECT_EQ(retiring.back()->mBlendTime, 6.0f);
        ASSERT_NE(followSeq(), old);
        expectNearVector(followSeq()->mPosHistory[0], {100, 10, 0}, 0.0f);
    }
}

TEST_F(PlBitFollow, TheMoveCoroutineFeedsTheRenewedCentreAndAStopEndsTheCommand) {
    cPlBitCmdBase::SPtr command = cPlBitCmnFollowCmd::create(ctrl.get(), CreateInfo(0, 0, {}));
    PlBit::Cmnd::RenewInfo info;
    info.mPlCenterPos = {5, 6, 7};
    command->renew(info);
    command->update();
    cPlBitCmnFollowFMSeq* seq = followSeq();
    EXPECT_EQ(seq->mHistoryWrite, 1u);
    EXPECT_EQ(seq->mSampleWait, 1.0f);

    // Another sequence is current: nothing is fed.
    QorTSharedPointer<cPlBitFMSeqBase> other(new cPlBitFMSeqBase());
    ctrl->mFMSeqCtrl.setFMSeq(other.get(), 0.0f);
    seq->mSampleWait = 0.0f;
    command->update();
    EXPECT_EQ(seq->mHistoryWrite, 1u);

    EXPECT_EQ(command->mEnd, 0);
    command->stopCoroutines(1);
    EXPECT_EQ(command->mEnd, 1) << "stopped from outside, the main coroutine ends the command";
}

TEST(PlBitFollowSeq, SamplesAreTakenOnlyOnceTheWaitHasRunOutAndAreSmoothedBackwards) {
    QorTSharedPointer<cPlBitCmnFollowFMSeq> seq(new cPlBitCmnFollowFMSeq());
    seq->setParams(nullptr);
    seq->pushTargetPos({0, 0, 0});
    EXPECT_EQ(seq->mHistoryWrite, 0u) << "the reset fill is no sample";
    seq->pushTargetPos({16, 0, 0});
    EXPECT_EQ(seq->mHistoryWrite, 1u);
    // The newest is averaged with the oldest, and each older one with its newer neighbour.
    EXPECT_FLOAT_EQ(seq->mPosHistory[0].x, 8.0f);
    EXPECT_FLOAT_EQ(seq->mPosHistory[15].x, 4.0f);
    EXPECT_FLOAT_EQ(seq->mPosHistory[5].x, 16.0f / 4096.0f);
    EXPECT_FLOAT_EQ(seq->mPosHistory[4].x, 0.0f) << "13 back: left alone";

    seq->mSampleWait = 0.5f;
    seq->pushTargetPos({99, 0, 0});
    EXPECT_EQ(seq->mHistoryWrite, 1u) << "dropped";
    seq->mSampleWait = 0.001f;
    seq->pushTargetPos({99, 0, 0});
    EXPECT_EQ(seq->mHistoryWrite, 2u) << "taken";

    // At half speed a sample every second frame.
    QorTSharedPointer<cPlBitCmnFollowFMSeq> slow(new cPlBitCmnFollowFMSeq());
    for (int frame = 0; frame < 8; ++frame) {
        slow->pushTargetPos({float(frame), 0, 0});
        slow->updateSeq(0.5f);
    }
    EXPECT_EQ(slow->mHistoryWrite, 4u);
}

TEST(PlBitFollowSeq, TheCentreTrailsSteadyMovementWithoutJumps) {
    QorTSharedPointer<cPlBitCmnFollowFMSeq> seq(new cPlBitCmnFollowFMSeq());
    seq->setParams(nullptr);
    float last = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {
        seq->pushTargetPos({float(frame) * 2.0f, 0, 0});
        const float x = seq->calcCenter().x;
        EXPECT_GE(x, last) << frame;
        EXPECT_LE(x - last, 2.0f) << "no faster than the player: " << frame;
        if (frame >= 16) {
            EXPECT_LE(x, float(frame - 11) * 2.0f) << "at least 11 samples behind: " << frame;
        }
        last = x;
        seq->updateSeq(1.0f);
    }
}

TEST(PlBitFollowSeq, TheOrbitsSpeedUpWithTheTrailStep) {
    struct Case {
        float d;
        float w;
        float f;
    };
    const Case cases[] = {{3, 1, 1},  {5, 1, 1.75f}, {7, 1, 2.5f}, {11, 1, 4},
                          {30, 1, 4}, {3, 0.5f, 2.125f}, {50, 0, 1}, {0, 1, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(cPlBitCmnFollowFMSeq::calcSpeedUp(c.d, c.w), c.f) << c.d << " " << c.w;
}

} // namespace
