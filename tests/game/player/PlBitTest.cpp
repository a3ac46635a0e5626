#include "engine/scene/QorSSceneContext.h"
#include "game/frame/sGameManager.h"
#include "game/player/bit/PlBitCmnd.h"
#include "game/player/bit/cPlANexusTgt.h"
#include "game/player/bit/cPlBitCmnFollowCmd.h"
#include "game/player/bit/cPlBitExW_T_FrizerScreenWork.h"
#include "game/player/bit/cPshWorkBit.h"
#include "game/player/partner/cPshWorkZaru.h"
#include "game/player/shot/cPshWorkLockOnMarker.h"
#include "game/player/shot/cPshWorkPl00BWheel.h"
#include "tests/game/work/WorkFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using PlBit::Cmnd::CreateInfo;

TEST(PlBitCmnd, OnlyKindsFourToTenAreExWeapons) {
    for (int32_t kind : {-1, 0, 3, 11, 100}) EXPECT_FALSE(PlBit::Cmnd::isExWeaponCmdKind(kind)) << kind;
    for (int32_t kind : {4, 7, 10}) EXPECT_TRUE(PlBit::Cmnd::isExWeaponCmdKind(kind)) << kind;
}

// A bit that keeps the cues it plays.
class CueBit : public cPshWorkBit {
public:
    void playSe(PlayerHandle&, uint64_t cue, float, int32_t order, bool) override {
        cues.push_back(cue);
        orders.push_back(order);
    }
    std::vector<uint64_t> cues;
    std::vector<int32_t> orders;
};

// The current scene context's task roots, where commands and shots go.
struct PlayerSide : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorSSceneContext::create()->setContext(&context);
    }
    void TearDown() override {
        context.detachRootChildren();
        QorSSceneContext::destroy();
        WorkFixture::TearDown();
    }
    size_t rootChildren(int32_t root) const { return context.getTaskRoot(root)->getChildList().size(); }

    QorSSceneContext::QorContext context;
};

TEST_F(PlayerSide, AChangeEndsTheOldCommandAndMakesTheKindsClass) {
    QorTSharedPointer<CueBit> bit(new CueBit);
    EXPECT_EQ(bit->mBitCount, 8u);
    struct Case {
        int32_t kind;
        const QorDTI* dti;
    };
    const Case cases[] = {
        {0, &cPlBitCmnFollowCmd::sMyDTI},      {1, &cPlBitCmnZaruModeStartCmd::sMyDTI},
        {2, &cPlBitCmnZaruMode_A_Cmd::sMyDTI}, {3, &cPlBitCmnZaruMode_D_Cmd::sMyDTI},
        {4, &cPlBitExW_A_NexusCmd::sMyDTI},    {5, &cPlBitExW_S_ChopperCmd::sMyDTI},
        {6, &cPlBitExW_M_BurstCmd::sMyDTI},    {7, &cPlBitExW_T_FrizerCmd::sMyDTI},
        {8, &cPlBitExW_G_SquallCmd::sMyDTI},   {9, &cPlBitExW_R_RiperCmd::sMyDTI},
        {10, &cPlBitExW_O_RoundCmd::sMyDTI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const cPlBitCmdBase::SPtr old = bit->mCommand;
        bit->cues.clear();
        bit->changeCmd(CreateInfo(c.kind, 0, {}));
        ASSERT_TRUE(bit->mCommand);
        EXPECT_EQ(bit->mCommand->getDTI(), c.dti);
        EXPECT_EQ(bit->mCommand->mCmdKind, c.kind);
        if (old) {
            EXPECT_EQ(old->mEnd, 1) << "the old command was asked to end";
        }
        EXPECT_EQ(bit->cues.size(), c.kind >= 4 ? 1u : 0u);
        if (!bit->cues.empty()) {
            EXPECT_EQ(bit->cues[0], 0x8000E72D9FE3ull);
            EXPECT_EQ(bit->orders[0], 128);
        }
    }
    EXPECT_EQ(rootChildren(4), 11u) << "each command under task root 4";

    for (int32_t kind : {11, -1}) {
        const cPlBitCmdBase::SPtr old = bit->mCommand;
        bit->cues.clear();
        bit->changeCmd(CreateInfo(kind, 0, {}));
        EXPECT_FALSE(bit->mCommand) << kind;
        EXPECT_TRUE(bit->cues.empty());
        if (old) {
            EXPECT_EQ(old->mEnd, 1);
        }
    }
}

TEST_F(PlayerSide, CommandsTakeTheirWordsAndTheFrizerKeepsItsOwnLink) {
    cPshWorkBit::SPtr bit(new cPshWorkBit);
    bit->changeCmd(CreateInfo(4, 0, {93, 83, 0, 0}));
    auto* nexus = dynamic_cast<cPlBitExW_A_NexusCmd*>(bit->mCommand.get());
    ASSERT_NE(nexus, nullptr);
    EXPECT_EQ(nexus->mPriority, 93);
    EXPECT_EQ(nexus->mBackPriority, 83);
    bit->changeCmd(CreateInfo(5, 0, {0, 0, 89, 0}));
    EXPECT_EQ(dynamic_cast<cPlBitExW_S_ChopperCmd&>(*bit->mCommand).mRotorPriority, 89);
    bit->changeCmd(CreateInfo(6, 0, {0, 0, 0, 80}));
    EXPECT_EQ(dynamic_cast<cPlBitExW_M_BurstCmd&>(*bit->mCommand).mChargeShelPriority, 80);

    bit->changeCmd(CreateInfo(7, 0, {}));
    EXPECT_TRUE(dynamic_cast<cPlBitExW_T_FrizerCmd&>(*bit->mCommand).mDelayingTime.isNull())
        << "no delaying time: an empty link";

    cPlDelayingTime::SPtr delaying(new cPlDelayingTime);
    {
        CreateInfo info(7, 0, {}, delaying.get());
        bit->changeCmd(info);
    }
    EXPECT_EQ(dynamic_cast<cPlBitExW_T_FrizerCmd&>(*bit->mCommand).mDelayingTime.get(), delaying.get())
        << "the record went; the command's link stays";

    bit->endCmd();
    EXPECT_FALSE(bit->mCommand);
}

TEST_F(PlayerSide, TheFrizerScreenStartsTheDelayingTimeAndRunsWhileItIsItsTarget) {
    sGameManager::create();
    cPlDelayingTime::SPtr delaying(new cPlDelayingTime);
    cActWork::SPtr owner(new cActWork);
    auto screen = cPlBitExW_T_FrizerScreenWork::create(owner.get(), delaying.get(), 0);
    EXPECT_EQ(rootChildren(5), 1u);
    EXPECT_EQ(screen->mOwner.get(), owner.get());
    EXPECT_TRUE(delaying->isActive());
    EXPECT_EQ(delaying->mRemaining, 360.0f);
    EXPECT_EQ(sGameManager::getInstance()->mTimeDelayingCtrl.mRate, 0.25f);
    EXPECT_FALSE(screen->update());
    EXPECT_FALSE(screen->update());
    delaying->cancel();
    screen->update();
    EXPECT_TRUE(screen->update()) << "no longer the target: finished";

    auto alone = cPlBitExW_T_FrizerScreenWork::create(owner.get(), nullptr, 1);
    EXPECT_EQ(alone->mNoHit, 1);
    alone->update();
    EXPECT_TRUE(alone->update()) << "without a delaying time it ends at once";
    sGameManager::destroy();
}

TEST_F(PlayerSide, EachNexusStartReplacesTheSearchWork) {
    auto nexus = std::make_unique<cPlANexusTgt>();
    nexus->mMode = cPlANexusTgt::kModeSuspended;
    nexus->start();
    ASSERT_TRUE(nexus->mSearchWork);
    EXPECT_EQ(nexus->mMode, 0u);
    const cPlANexusTgt::TargetSearchWork::SPtr first = nexus->mSearchWork;
    nexus->start();
    EXPECT_EQ(first->mEnd, 1);
    EXPECT_NE(nexus->mSearchWork, first);
    EXPECT_EQ(rootChildren(11), 2u);
    nexus->renew({1.0f, {10.0f, 24.0f, 0.0f}, nullptr});
    EXPECT_EQ(nexus->mSearchWork->mCenter.y, 24.0f);
    const cPlANexusTgt::TargetSearchWork::SPtr second = nexus->mSearchWork;
    nexus.reset();
    EXPECT_EQ(second->mEnd, 1) << "the chooser's end ends its search work";
}

TEST_F(PlayerSide, ShotsAndThePartnerTakeWhatThePlayerGives) {
    cActWork::SPtr player(new cActWork);
    player->setFlip(0, 1);
    player->getTween().setChannel(QorTween::kPositionX, 120.0f);

    auto wheel = cPshWorkPl00BWheel::create(player.get(), 2, {56.0f, 39.0f, 0.0f});
    EXPECT_EQ(rootChildren(5), 1u);
    EXPECT_EQ(wheel->mPlayer.get(), player.get());
    EXPECT_EQ(wheel->mKind, 2);
    EXPECT_EQ(wheel->mHoldOffset.x, 56.0f);
    EXPECT_FALSE(wheel->mDash);

    cPshWorkZaru::SPtr zaru(new cPshWorkZaru);
    zaru->setLeaderAndLook(player.get(), 3, 6);
    EXPECT_EQ(zaru->mLeader.get(), player.get());
    EXPECT_EQ(zaru->mFlips[0], 1);
    EXPECT_EQ(zaru->getPos().x, 120.0f);
    EXPECT_EQ(zaru->mModeNow, 3);
    EXPECT_EQ(zaru->mWeaponNow, 6);
    zaru->pauseByEvent(true, false);
    EXPECT_EQ(zaru->mVisible, 0);
    EXPECT_EQ(zaru->mSkip, 1);
    zaru->resumeByEvent(true);
    EXPECT_EQ(zaru->mVisible, 1);
    EXPECT_EQ(zaru->mSkip, 0);

    cPshWorkLockOnMarker::SPtr marker(new cPshWorkLockOnMarker);
    EXPECT_FALSE(marker->update());
    marker->mIsEnd = 1;
    marker->update();
    EXPECT_TRUE(marker->update());
}

} // namespace
