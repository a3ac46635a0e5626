#include "tests/game/player/PlCharFixture.h"

#include "game/player/shot/cPshWorkPl00BWheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using P = cPlWork00;

// One frame of the throw as the player shows it.
struct BWheelFrame {
    int16_t motion;
    bool wheel;
    bool overlay;
    bool operator==(const BWheelFrame&) const = default;
};

struct BWheel : PlayerCharacter {
    BWheelFrame now() const {
        return {player->mMotionNo, bool(player->mBWheelShot), player->mSubActionHash != 0};
    }
    // The frames from the next on, until the count runs out.
    std::vector<BWheelFrame> record(int count) {
        std::vector<BWheelFrame> out;
        for (int i = 0; i < count; ++i) {
            frame();
            out.push_back(now());
        }
        return out;
    }
    void startOverlay(bool rethrow) {
        player->changeSubAction("coAttackBWheel1st", &P::coAttackBWheel1st,
                                new P::QorCoArgscoAttackBWheel1st({rethrow}));
    }
};

TEST_F(BWheel, ATapThrowsReadyEnterThrowReturnAndEnds) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    frame({P::kShoot});
    release(P::kShoot);
    EXPECT_EQ(p.voices, (std::vector<uint32_t>{479}));
    EXPECT_EQ(p.mBWheelChainWait, 23.0f) << "set to 24 and counted down in the frame";
    std::vector<BWheelFrame> seen{now()};
    const std::vector<BWheelFrame> rest = record(26);
    seen.insert(seen.end(), rest.begin(), rest.end());
    // Frames 1-4 ready, 5-6 enter (the wheel taken), 7-22 throw, 23-26 return, 27 stands.
    std::vector<BWheelFrame> expected;
    for (int i = 0; i < 4; ++i) expected.push_back({27, false, true});
    for (int i = 0; i < 2; ++i) expected.push_back({28, true, true});
    for (int i = 0; i < 16; ++i) expected.push_back({29, true, true});
    for (int i = 0; i < 4; ++i) expected.push_back({30, false, true});
    expected.push_back({0, false, false});
    EXPECT_EQ(seen, expected);
}

TEST_F(BWheel, HeldShootReArmsTheThrowByTen) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    frame({P::kShoot});
    frames(5);
    ASSERT_TRUE(p.mBWheelShot);
    const cPshWorkPl00BWheel::SPtr wheel = p.mBWheelShot;
    EXPECT_EQ(wheel->mKind, 0);
    frames(19); // frame 25: re-armed at 23
    release(P::kShoot);
    frames(7);
    EXPECT_TRUE(p.mBWheelShot) << "frame 32 still holds";
    frame();
    EXPECT_FALSE(p.mBWheelShot) << "let go at 33";
    EXPECT_TRUE(wheel->mReleased);
}

TEST_F(BWheel, ANewThrowLetsTheOldWheelGoAndTakesItsOwnAfterTheReady) {
    for (bool rethrow : {false, true}) {
        SCOPED_TRACE(rethrow);
        LoggingPlayer& p = make(40.0f, 32.0f);
        frame({P::kShoot});
        release(P::kShoot);
        frames(5);
        const cPshWorkPl00BWheel::SPtr old = p.mBWheelShot;
        ASSERT_TRUE(old);
        startOverlay(rethrow);
        EXPECT_TRUE(old->mReleased);
        frame();
        EXPECT_EQ(bool(p.mBWheelShot), rethrow);
        frames(3);
        EXPECT_EQ(bool(p.mBWheelShot), rethrow);
        frame();
        EXPECT_TRUE(p.mBWheelShot);
        EXPECT_NE(p.mBWheelShot.get(), old.get());
    }
}

TEST_F(BWheel, RunningDuringTheThrowShowsTheRunsRows) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    frame({P::kShoot});
    release(P::kShoot);
    application->held.insert(P::kRight);
    frame();
    ASSERT_TRUE(isAction("coActionRun"));
    EXPECT_EQ(p.getBWheelMotionKind(), p.mRunLoop ? 2 : 1);
    EXPECT_EQ(p.mMotionNo, p.mRunLoop ? 3 : 2) << "the ready phase shows the run's base row";
    frames(6);
    EXPECT_EQ(p.mMotionNo, p.mRunLoop ? 32 : 31);
    EXPECT_EQ(p.mBWheelShot->mHoldOffset.x, 41.0f);
}

TEST_F(BWheel, TheChainsSecondAndThirdStages) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    frame({P::kShoot});
    release(P::kShoot);
    frame();
    frame({P::kShoot});
    release(P::kShoot);
    ASSERT_TRUE(isAction("coActionBWheel2nd"));
    EXPECT_EQ(p.mBWheelChainWait, 0.0f);
    EXPECT_EQ(p.mMotionNo, 40);
    EXPECT_FALSE(p.mBWheelShot) << "the first wheel let go";
    frames(10);
    EXPECT_EQ(p.mMotionNo, 40);
    frame();
    EXPECT_EQ(p.mMotionNo, 41);
    EXPECT_EQ(p.voices.back(), 480u);
    ASSERT_TRUE(p.mBWheelShot);
    EXPECT_EQ(p.mBWheelShot->mKind, 1);
    frames(8);
    frame({P::kShoot}); // frame 21 of the stage
    release(P::kShoot);
    EXPECT_TRUE(isAction("coActionBWheel2nd"));
    frame(); // the switch in frame 22; the new action runs from the next
    ASSERT_TRUE(isAction("coActionBWheel3rd"));
    frame();
    EXPECT_EQ(p.mMotionNo, 43);
    EXPECT_EQ(p.voices.back(), 481u);
    EXPECT_FALSE(p.mBWheelShot) << "the second wheel let go";
    frames(7);
    EXPECT_EQ(p.mMotionNo, 43);
    frame();
    EXPECT_EQ(p.mMotionNo, 44);
    ASSERT_TRUE(p.mBWheelShot);
    EXPECT_EQ(p.mBWheelShot->mKind, 2);
    EXPECT_EQ(p.mBWheelShot->mHoldOffset.x, 56.0f);
    EXPECT_EQ(p.mBWheelShot->mHoldOffset.y, 39.0f);
}

TEST_F(BWheel, APressOnTheSecondStagesFirstFrameAsksNothing) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    p.changeAction("coActionBWheel2nd", &P::coActionBWheel2nd, new P::QorCoArgscoActionBWheel2nd());
    frame({P::kShoot});
    release(P::kShoot);
    frames(40);
    EXPECT_EQ(std::count(p.actions.begin(), p.actions.end(), "coActionBWheel3rd"), 0);
    EXPECT_FALSE(isAction("coActionBWheel2nd")) << "the stage ended by itself";
}

TEST_F(BWheel, TheThirdStagesReleaseSendsTheWheelOffOnlyWithAbilityNine) {
    for (bool boomer : {false, true}) {
        SCOPED_TRACE(boomer);
        setAbilities(boomer ? 1u << 9 : 0u);
        LoggingPlayer& p = make(40.0f, 32.0f);
        application->held = {P::kShoot};
        p.changeAction("coActionBWheel3rd", &P::coActionBWheel3rd, new P::QorCoArgscoActionBWheel3rd());
        int frames3rd = 0;
        while (frames3rd < 60 && !(p.mBWheelShot && p.mMotionNo == 45)) {
            frame();
            ++frames3rd;
        }
        ASSERT_TRUE(p.mBWheelShot);
        const cPshWorkPl00BWheel::SPtr wheel = p.mBWheelShot;
        frames(20);
        EXPECT_TRUE(p.mBWheelShot) << "the spin lasts while SHOOT is held";
        p.sounds.clear();
        application->held.clear();
        frame();
        EXPECT_EQ(wheel->mBoomer, boomer);
        EXPECT_FALSE(wheel->mReleased);
        EXPECT_EQ(bool(p.mBWheelShot), !boomer);
        EXPECT_EQ(p.sounds == std::vector<uint64_t>{0x80006b12f2efull}, boomer);
        if (!boomer) {
            frames(10);
            EXPECT_TRUE(wheel->mAttackOff);
            frames(16);
            EXPECT_TRUE(wheel->mReleased);
        }
    }
}

TEST_F(BWheel, LeavingTheGroundDuringAStageFallsAndLetsTheWheelGo) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    p.changeAction("coActionBWheel2nd", &P::coActionBWheel2nd, new P::QorCoArgscoActionBWheel2nd());
    frames(13);
    const cPshWorkPl00BWheel::SPtr wheel = p.mBWheelShot;
    ASSERT_TRUE(wheel);
    p.getTween().setChannel(QorTween::kPositionY, 200.0f);
    frames(2);
    EXPECT_TRUE(isAction("coActionJump"));
    EXPECT_EQ(p.mSubActionHash, 0u);
    EXPECT_FALSE(p.mBWheelShot);
    EXPECT_TRUE(wheel->mReleased);
}

} // namespace
