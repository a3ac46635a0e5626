#include "tests/game/player/PlCharFixture.h"

#include "engine/scene/QorSSceneContext.h"
#include "game/player/bit/PlBitCmnd.h"
#include "game/player/bit/cPlBitCmdBase.h"
#include "game/player/bit/cPshWorkBit.h"
#include "game/player/cPlDelayingTime.h"
#include "game/player/partner/cPshWorkZaru.h"
#include "game/player/shot/cPshWorkHealing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using P = cPlWork00;
using Status = cPlStatusVorav;

// The player with the current scene context's task roots, where its
// companions go.
struct Partner : PlayerCharacter {
    void SetUp() override {
        PlayerCharacter::SetUp();
        QorSSceneContext::create()->setContext(&context);
    }
    void TearDown() override {
        context.detachRootChildren();
        QorSSceneContext::destroy();
        PlayerCharacter::TearDown();
    }
    template <class T> size_t childrenOf(int32_t root) const {
        const auto& children = context.getTaskRoot(root)->getChildList();
        return size_t(std::count_if(children.begin(), children.end(), [](const auto& child) {
            return QorDTI::castTo<T>(child.get()) != nullptr;
        }));
    }
    LoggingPlayer& standing() {
        LoggingPlayer& p = make(40.0f, 32.0f);
        frame();
        return p;
    }
    int32_t commandKind() const {
        return player->mBit && player->mBit->mCommand ? player->mBit->mCommand->mCmdKind : -1;
    }
    // The value of the gauge that pays for the weapon's cost kind.
    float gaugeOf(int32_t weapon) {
        const uint8_t kind = Status::kExWeaponTable[weapon].mCostKind;
        return status().getExWeaponEnergy().getEntry(Status::kCostTable[kind].mEntry)->getValue();
    }

    QorSSceneContext::QorContext context;
};

TEST_F(Partner, TheFirstFrameMakesTheBitAndThePartnerUnderRootFive) {
    status().mExWeaponNo = 4;
    LoggingPlayer& p = make(40.0f, 32.0f);
    ASSERT_TRUE(p.mBit);
    EXPECT_EQ(p.mBit->mBitCount, 8u);
    EXPECT_EQ(p.mBit->mOwner.get(), &p);
    EXPECT_EQ(p.mBit->getOwner(), &p);
    EXPECT_EQ(p.mBit->mSelectedWeapon, 4);
    ASSERT_TRUE(p.mZaru);
    EXPECT_EQ(p.mZaru->mLeader.get(), &p);
    EXPECT_EQ(p.mZaru->mModeNow, 0);
    EXPECT_EQ(p.mZaru->mWeaponNow, 4);
    EXPECT_EQ(p.mZaru->mWeaponWanted, 4);
    EXPECT_EQ(childrenOf<cPshWorkBit>(5), 1u);
    EXPECT_EQ(childrenOf<cPshWorkZaru>(5), 1u);
    EXPECT_TRUE(status().mPartnerPresent);
    frames(3);
    EXPECT_EQ(childrenOf<cPshWorkBit>(5), 1u) << "made once";

    // An event's pause hides the partner and its resume brings it back.
    bool reset = false, shown = false;
    p.pauseByEvent(reset, shown);
    EXPECT_EQ(p.mZaru->mVisible, 0);
    EXPECT_EQ(p.mZaru->mSkip, 1);
    p.resumeByEvent(reset);
    EXPECT_EQ(p.mZaru->mVisible, 1);
    EXPECT_EQ(p.mZaru->mSkip, 0);

    // A warp takes the partner along.
    struct WarpedPartner : cPshWorkZaru {
        void warpWithLeader(const float (&position)[3], uint8_t facing) override {
            warps.push_back({position[0], position[1], float(facing)});
        }
        std::vector<std::array<float, 3>> warps;
    };
    QorTSharedPointer<WarpedPartner> partner(new WarpedPartner);
    p.mZaru = partner;
    p.warp({200.0f, 48.0f, 0.0f}, 1);
    EXPECT_EQ(partner->warps, (std::vector<std::array<float, 3>>{{200.0f, 48.0f, 1.0f}}));
}

TEST_F(Partner, APressIssuesTheWeaponsCommandAndHoldingReissuesOnlyWeaponsTwoFiveAndSix) {
    for (int32_t weapon = 0; weapon < 7; ++weapon) {
        SCOPED_TRACE(weapon);
        application->held.clear();
        status().getExWeaponEnergy().fillAll();
        status().mExWeaponNo = weapon;
        LoggingPlayer& p = standing();
        const Status::ExWeaponRow& row = Status::kExWeaponTable[weapon];
        const float before = gaugeOf(weapon);
        frame({P::kExWeapon});
        EXPECT_EQ(commandKind(), 4 + weapon);
        EXPECT_TRUE(p.mExWeaponUsed);
        EXPECT_FLOAT_EQ(before - gaugeOf(weapon),
                        row.mChargedAtIssue ? Status::kCostTable[row.mCostKind].mCost : 0.0f);
        EXPECT_EQ(p.actions.back() == "coActionSpinChopper", weapon == 1);

        // Again while it runs: nothing, and nothing paid.
        const float running = gaugeOf(weapon);
        frame({P::kExWeapon});
        EXPECT_FALSE(p.mExWeaponUsed);
        EXPECT_EQ(gaugeOf(weapon), running);

        // Held once it has ended.
        p.mBit->endCmd();
        frame();
        const bool held = weapon == 2 || weapon == 5 || weapon == 6;
        EXPECT_EQ(commandKind(), held ? 4 + weapon : -1);
    }
}

TEST_F(Partner, TheCommandsGetTheirPrioritiesAndTheFrizerTheDelayingTime) {
    status().getExWeaponEnergy().fillAll();
    LoggingPlayer& p = standing();
    const auto issue = [&](int32_t weapon) -> cPlBitCmdBase* {
        status().mExWeaponNo = weapon;
        frame({P::kExWeapon});
        release(P::kExWeapon);
        return p.mBit->mCommand.get();
    };
    auto* nexus = dynamic_cast<cPlBitExW_A_NexusCmd*>(issue(0));
    ASSERT_NE(nexus, nullptr);
    EXPECT_EQ(nexus->mPriority, 93);
    EXPECT_EQ(nexus->mBackPriority, 83);
    auto* burst = dynamic_cast<cPlBitExW_M_BurstCmd*>(issue(2));
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->mChargeShelPriority, 80);
    auto* frizer = dynamic_cast<cPlBitExW_T_FrizerCmd*>(issue(3));
    ASSERT_NE(frizer, nullptr);
    EXPECT_EQ(frizer->mDelayingTime.get(), p.mDelayingTime.get());
    auto* chopper = dynamic_cast<cPlBitExW_S_ChopperCmd*>(issue(1));
    ASSERT_NE(chopper, nullptr);
    EXPECT_EQ(chopper->mRotorPriority, 89);
}

TEST_F(Partner, TheChopperAndTheFrizerAreRefusedWhileTheirLastUseHolds) {
    status().getExWeaponEnergy().fillAll();
    status().mExWeaponNo = 1;
    LoggingPlayer& p = standing();
    p.mSpinChopperUsed = true;
    const float before = gaugeOf(1);
    frame({P::kExWeapon});
    EXPECT_EQ(commandKind(), -1) << "nothing issued";
    EXPECT_EQ(gaugeOf(1), before);
    EXPECT_NE(p.actions.back(), "coActionSpinChopper");

    status().mExWeaponNo = 3;
    QorObject::SPtr target(new cPshWorkHealing());
    p.mDelayingTime->start(target.get());
    frame({P::kExWeapon});
    EXPECT_EQ(commandKind(), -1);
    p.mDelayingTime->cancel();
    frame({P::kExWeapon});
    EXPECT_EQ(commandKind(), 7);
}

TEST_F(Partner, AnotherWeaponOrAnEventReturnsTheBitToFollowingInTheSameFrame) {
    status().mExWeaponNo = 2;
    LoggingPlayer& p = standing();
    frame({P::kExWeapon});
    ASSERT_EQ(commandKind(), 6);
    status().mExWeaponNo = 4;
    frame();
    EXPECT_EQ(commandKind(), 0);
    EXPECT_TRUE(p.mExWeaponUsed);
    EXPECT_EQ(p.mBit->mSelectedWeapon, 4);

    frame({P::kExWeapon});
    ASSERT_EQ(commandKind(), 8);
    p.setWorkFlag(3);
    frame();
    EXPECT_EQ(commandKind(), 0);
    EXPECT_TRUE(p.mExWeaponUsed);
    frame({P::kExWeapon});
    EXPECT_EQ(commandKind(), 0) << "an event allows no EX weapon to stay";

    // Out of range: any EX-weapon command ends.
    p.resetWorkFlag(3);
    p.mBit->changeCmd(PlBit::Cmnd::CreateInfo(9, 0, {}));
    status().mExWeaponNo = 9;
    frame();
    EXPECT_EQ(commandKind(), 0);
    EXPECT_EQ(p.mBit->mSelectedWeapon, 0);
}

TEST_F(Partner, AHealFillsTheVitalAtOnceWithAHealEffectAtMostEveryTwentyFrames) {
    LoggingPlayer& p = standing();
    cHitStateVital& vital = *p.mHitParams->mHitState.mVital;
    vital.getCurrent()->mEnergy.set(10.0f, vital.getCurrent()->mEnergy.getMaximum());
    status().requestHeal();
    frame();
    EXPECT_EQ(vital.getCurrent()->mEnergy.getRatio(), 1.0f);
    EXPECT_TRUE(p.mZaru->mHealing);
    EXPECT_TRUE(p.mZaru->mHealStart);
    EXPECT_FALSE(status().mHealRequest);
    EXPECT_TRUE(status().mHealBusy) << "until the partner has healed";
    EXPECT_EQ(childrenOf<cPshWorkHealing>(8), 1u);
    const auto& heal = *QorDTI::castTo<cPshWorkHealing>(context.getTaskRoot(8)->getChildList().front().get());
    EXPECT_EQ(heal.mOwner.get(), &p);
    EXPECT_EQ(heal.mFrontPriority, 95);
    EXPECT_EQ(heal.mBackPriority, 81);
    EXPECT_EQ(game->mScoreControl.kudosCtrl.liquidateBits & 1u, 1u);

    // Again while the partner still heals: no new start, no new effect yet.
    p.mZaru->mHealStart = false;
    frames(5);
    status().requestHeal();
    frame();
    EXPECT_FALSE(p.mZaru->mHealStart);
    EXPECT_EQ(childrenOf<cPshWorkHealing>(8), 1u);
    frames(14);
    status().requestHeal();
    frame();
    EXPECT_EQ(childrenOf<cPshWorkHealing>(8), 2u) << "twenty frames on";

    p.mZaru->mHealing = false;
    frame();
    EXPECT_FALSE(status().mHealBusy);
}

TEST_F(Partner, ThePartnersModeAndTheWeaponBothShow) {
    LoggingPlayer& p = standing();
    struct Case {
        bool awakening;
        float kudos;
        uint32_t abilities;
        uint8_t mode;
    };
    const Case cases[] = {
        {false, 0.0f, 0, 0},
        {false, 1000.0f, 0, 1},
        {true, 0.0f, 0, 2},
        {false, 1000.0f, 1u << 24, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        p.mAwakening = c.awakening;
        game->mScoreControl.kudosCtrl.kudos = c.kudos;
        setAbilities(c.abilities);
        frame();
        EXPECT_EQ(p.mZaru->mModeWanted, c.mode);
    }

    // An event's settings hold only while it controls the player.
    p.mAwakening = false;
    game->mScoreControl.kudosCtrl.kudos = 0.0f;
    p.setWorkFlag(3);
    p.setDemoZaruMode(7);
    p.setDemoZaruExWeapon(5);
    frame();
    EXPECT_EQ(p.mZaru->mModeWanted, 0) << "out of range";
    EXPECT_EQ(p.mZaru->mWeaponWanted, 5);
    EXPECT_EQ(p.mBit->mSelectedWeapon, 5);

    // The special skill shows weapon 7.
    p.resetWorkFlag(3);
    p.changeAction("coActionSPXStrome", &P::coActionSPXStrome, new P::QorCoArgscoActionSPXStrome());
    frame();
    EXPECT_EQ(p.mBit->mSelectedWeapon, 7);
    EXPECT_EQ(p.mZaru->mWeaponWanted, 7);
}

} // namespace
