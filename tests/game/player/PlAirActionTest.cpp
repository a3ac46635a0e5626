#include "tests/game/player/PlCharFixture.h"

#include "game/hit/CollMaterial.h"
#include "game/hit/OzrcAdjBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using P = cPlWork00;

constexpr uint64_t kAirBlitzHitCue = 0x8000c6068b25ull;
constexpr uint64_t kAirKickCue = 0x80007dc517a4ull;
constexpr uint64_t kAirHoverCue = 0x8000a4c53920ull;

// A wall in column 0 and a ceiling at 272 over the ground at 32.
const std::vector<std::string> kAirWallMap = [] {
    std::vector<std::string> rows(18, "#.....................");
    rows[0] = rows[16] = rows[17] = "######################";
    return rows;
}();

struct AirAction : PlayerCharacter {
    template <class Args>
    void change(const char* name, bool (P::*body)(QorTask::QorContext&, QorTask::Stack&), Args* args) {
        player->changeAction(name, body, args);
    }
    long count(const char* name) const {
        return std::count(player->actions.begin(), player->actions.end(), std::string(name));
    }
    bool played(uint64_t cue) const {
        return std::find(player->sounds.begin(), player->sounds.end(), cue) != player->sounds.end();
    }
    // Frames until the action is no longer `name` (at most `limit`).
    int framesWhile(const char* name, int limit = 60) {
        int n = 0;
        while (n < limit && isAction(name)) {
            frame();
            ++n;
        }
        return n;
    }
    static void setAutoHover(bool on) {
        uint8_t* bits = Save::cManager::getInstance()->getSystemData() + Save::kOptionBitsOffset;
        bits[0] = uint8_t(on ? bits[0] | 0x04 : bits[0] & ~0x04);
    }
    uint32_t blitzFlags() { return status().getBlitzEnergy().mFlags; }
};

// ---------------------------------------------------------------------------
// Bound and contact

TEST_F(AirAction, ABoundLandsAgainstTheSurfaceRefillsAndRelaunchesOnTheMirroredDiagonal) {
    struct Case {
        uint8_t side;
        int16_t row;
        uint8_t relaunch;
        uint8_t flipAfter; // facing right at the start
    };
    const Case cases[] = {{0, 20, 1, 0}, {1, 21, 2, 0}, {2, 22, 1, 1}, {3, 23, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.side));
        LoggingPlayer& p = make(100.0f, 400.0f);
        application->held = {P::kDash};
        p.mSpinChopperUsed = true;
        status().getBlitzEnergy().mFlags = 0;
        p.setTweenMotion(QorTween::kPositionX, 5.0f, 0.0f, 100.0f);
        change("coActionBlitzDashBound", &P::coActionBlitzDashBound,
               new P::QorCoArgscoActionBlitzDashBound({c.side}));
        frame();
        EXPECT_EQ(p.mMotionNo, c.row);
        EXPECT_FALSE(p.hasTween(QorTween::kPositionX)) << "it lands where it met the surface";
        EXPECT_TRUE(played(kAirBlitzHitCue));
        EXPECT_NE(blitzFlags() & cPlStatusVorav::BlitzEnergy::kRefillOnKick, 0u);
        EXPECT_FALSE(p.mSpinChopperUsed);
        EXPECT_TRUE(p.testExtraDefenseFlags2(8));
        EXPECT_EQ(p.getAdjuster()->getPassThroughMode(), 1);
        EXPECT_EQ(p.mBlitzDashState.dir, c.relaunch);
        EXPECT_TRUE(p.mBlitzDashState.bound);
        const int landing = framesWhile("coActionBlitzDashBound");
        EXPECT_GE(landing, int(tools::kSamplePlayerMotionFrames)) << "the landing motion plays out first";
        EXPECT_TRUE(isAction("coActionBlitzDash"));
        EXPECT_EQ(p.mBlitzDashState.dir, c.relaunch);
        EXPECT_TRUE(p.mBlitzDashState.bound);
        EXPECT_EQ(p.mFlips[0], c.flipAfter) << "off a wall it turns away";
        EXPECT_TRUE(p.voices.empty()) << "a relaunch has no voice";
        EXPECT_EQ(vy() > 0.0f, c.relaunch == 1);
    }
}

TEST_F(AirAction, ABoundDuringASubActionRelaunchesInTheSameFrame) {
    LoggingPlayer& p = make(100.0f, 400.0f);
    application->held = {P::kDash};
    p.changeSubAction("coLogger", &LoggingPlayer::coLogger,
                      new LoggingPlayer::QorCoArgscoLogger({"overlay"}));
    change("coActionBlitzDashBound", &P::coActionBlitzDashBound, new P::QorCoArgscoActionBlitzDashBound({0}));
    frame();
    EXPECT_EQ(count("coActionBlitzDashBound"), 1);
    EXPECT_TRUE(isAction("coActionBlitzDash"));
    EXPECT_EQ(p.mBlitzDashState.dir, 1);
}

TEST_F(AirAction, AFallingDashBoundsOffTheFloorAndRisesAgainWithAFullGauge) {
    LoggingPlayer& p = make(40.0f, 80.0f);
    p.mBlitzAirborne = true;
    status().getBlitzEnergy().set(10.0f, 180.0f);
    application->held = {P::kDash};
    status().getBlitzEnergy().mFlags = 0;
    change("coActionBlitzDash", &P::coActionBlitzDash, new P::QorCoArgscoActionBlitzDash({2}));
    for (int i = 0; i < 40 && count("coActionBlitzDash") < 2; ++i) frame();
    ASSERT_EQ(count("coActionBlitzDashBound"), 1);
    EXPECT_EQ(count("coActionBlitzDash"), 2);
    EXPECT_EQ(p.mBlitzDashState.dir, 1);
    EXPECT_GT(vy(), 0.0f);
    EXPECT_NE(blitzFlags() & cPlStatusVorav::BlitzEnergy::kRefillOnKick, 0u) << "asked in the bound's frames";
}

TEST_F(AirAction, AContactHangsThenFlipsBackOrRollsOnWithTheLeverOfAFallingDash) {
    struct Case {
        uint8_t dir;
        bool facingLeft;
        int32_t lever; // 0 none
        const char* step;
        float vx;
    };
    const Case cases[] = {
        {2, false, P::kRight, "coActionBlitzDashAttackHitStepF", 8.0f},
        {2, true, P::kLeft, "coActionBlitzDashAttackHitStepF", -8.0f},
        {2, false, 0, "coActionBlitzDashAttackHitStepB", -4.0f},
        {2, false, P::kLeft, "coActionBlitzDashAttackHitStepB", -4.0f},
        {0, false, P::kRight, "coActionBlitzDashAttackHitStepB", -4.0f},
        {1, true, P::kLeft, "coActionBlitzDashAttackHitStepB", 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.dir) + (c.facingLeft ? " left" : ""));
        application->held.clear();
        LoggingPlayer& p = make(200.0f, 400.0f);
        p.setFlip(0, c.facingLeft ? 1 : 0);
        p.setTweenMotion(QorTween::kPositionY, -7.0f, 0.0f, 100.0f);
        change("coActionBlitzDashAttackHit", &P::coActionBlitzDashAttackHit,
               new P::QorCoArgscoActionBlitzDashAttackHit({c.dir}));
        frame();
        const float hangY = y();
        EXPECT_EQ(p.mMotionNo, 24);
        EXPECT_TRUE(played(kAirBlitzHitCue));
        EXPECT_TRUE(p.testExtraDefenseFlags2(16));
        if (c.lever != 0) application->held.insert(c.lever);
        EXPECT_GE(framesWhile("coActionBlitzDashAttackHit"), int(tools::kSamplePlayerMotionFrames) - 1);
        EXPECT_NEAR(y() - hangY, 7.5f - 0.375f / 2.0f, 1e-4f)
            << "it hung in place until the arc's first frame";
        EXPECT_TRUE(isAction(c.step));
        EXPECT_FLOAT_EQ(vx(), c.vx);
        EXPECT_TRUE(p.testExtraDefenseFlags2(16));
    }
}

TEST_F(AirAction, AStepRisesSeventyFiveInTwentyFramesThenHoversOrFalls) {
    for (bool autoHover : {false, true}) {
        SCOPED_TRACE(autoHover);
        setAutoHover(autoHover);
        LoggingPlayer& p = make(200.0f, 300.0f);
        change("coActionBlitzDashAttackHitStepB", &P::coActionBlitzDashAttackHitStepB,
               new P::QorCoArgscoActionBlitzDashAttackHitStepB());
        const float startX = x(), startY = y();
        frame();
        EXPECT_EQ(p.mMotionNo, 26);
        frames(19);
        EXPECT_NEAR(y() - startY, 75.0f, 1e-3f);
        EXPECT_NEAR(x() - startX, -80.0f, 1e-3f);
        EXPECT_TRUE(isAction("coActionBlitzDashAttackHitStepB"));
        frame();
        EXPECT_TRUE(isAction(autoHover ? "coActionHover" : "coActionJump")) << "the motion is long over";
        EXPECT_FALSE(p.testExtraDefenseFlags2(16));
    }
}

TEST_F(AirAction, AStepDropsTheChannelThatMeetsAWallOrTheCeiling) {
    useMap(kAirWallMap);
    // Rolling on toward the wall on the left: it keeps rising.
    LoggingPlayer& p = make(26.0f, 100.0f);
    p.setFlip(0, 1);
    change("coActionBlitzDashAttackHitStepF", &P::coActionBlitzDashAttackHitStepF,
           new P::QorCoArgscoActionBlitzDashAttackHitStepF());
    frames(3);
    EXPECT_FALSE(p.hasTween(QorTween::kPositionX));
    EXPECT_TRUE(p.hasTween(QorTween::kPositionY));
    EXPECT_EQ(x(), 24.0f);

    // Under the ceiling: it keeps moving sideways.
    LoggingPlayer& q = make(200.0f, 206.0f);
    change("coActionBlitzDashAttackHitStepB", &P::coActionBlitzDashAttackHitStepB,
           new P::QorCoArgscoActionBlitzDashAttackHitStepB());
    frames(4);
    EXPECT_FALSE(q.hasTween(QorTween::kPositionY));
    EXPECT_FLOAT_EQ(vx(), -4.0f);
}

TEST_F(AirAction, ShootHeldDuringAStepThrowsTheWheelAtOnce) {
    LoggingPlayer& p = make(200.0f, 300.0f);
    application->held = {P::kShoot};
    change("coActionBlitzDashAttackHitStepB", &P::coActionBlitzDashAttackHitStepB,
           new P::QorCoArgscoActionBlitzDashAttackHitStepB());
    frame();
    EXPECT_EQ(p.mSubActionHash, calcNameHash("coAttackBWheel1st"));
    EXPECT_TRUE(p.mBWheelShot) << "thrown in the first frame";
}

// ---------------------------------------------------------------------------
// Wall kick

struct WallKick : AirAction {
    void SetUp() override {
        AirAction::SetUp();
        useMap(kAirWallMap);
    }
    // Beside the wall on the left, in the air, kicking off it.
    LoggingPlayer& kick(int32_t mode, bool facingLeft = false) {
        LoggingPlayer& p = make(24.0f, 100.0f);
        p.setFlip(0, facingLeft ? 1 : 0);
        p.sounds.clear();
        change("coActionWallKick", &P::coActionWallKick,
               new P::QorCoArgscoActionWallKick({3, mode, {16.0f, 124.0f, 0.0f}, nullptr}));
        return p;
    }
};

TEST_F(WallKick, ItPushesOffAtThreeOrSixAndRises) {
    struct Case {
        int32_t mode;
        std::vector<int32_t> held;
        float push;
    };
    const Case cases[] = {
        {0, {P::kJump}, 3.0f},
        {0, {P::kJump, P::kDash}, 6.0f},
        {1, {P::kDash}, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.push));
        application->held.clear();
        status().getBlitzEnergy().mFlags = 0;
        LoggingPlayer& p = kick(c.mode);
        p.mSpinChopperUsed = true;
        application->held.insert(c.held.begin(), c.held.end());
        frame();
        EXPECT_TRUE(isAction("coActionWallKick"));
        EXPECT_FLOAT_EQ(vx(), c.push * 11.0f / 12.0f) << "away from the wall, dying out in 12 frames";
        EXPECT_FLOAT_EQ(vy(), 6.875f - 0.3125f);
        EXPECT_EQ(p.mDashJump, c.push == 6.0f);
        const bool blitz = c.mode == 1;
        EXPECT_EQ(played(kAirBlitzHitCue), blitz);
        EXPECT_EQ((blitzFlags() & cPlStatusVorav::BlitzEnergy::kRefillOnKick) != 0, blitz);
        EXPECT_EQ(p.mSpinChopperUsed, !blitz);
        frames(11);
        EXPECT_FALSE(p.hasTween(QorTween::kPositionX)) << "the push-off is over";
    }
}

TEST_F(WallKick, FacingTheWallItKicksWithItsSoundFacingAwayItOnlyRises) {
    struct Case {
        bool facingLeft;
        int32_t lever;
        int16_t row;
        bool kickSound;
    };
    const Case cases[] = {
        {true, 0, 13, true},
        {false, 0, 8, false},
        {true, P::kRight, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.facingLeft) + " " + std::to_string(c.lever));
        application->held = {P::kJump};
        if (c.lever != 0) application->held.insert(c.lever);
        LoggingPlayer& p = kick(0, c.facingLeft);
        frame();
        EXPECT_EQ(p.mMotionNo, c.row);
        EXPECT_EQ(played(kAirKickCue), c.kickSound);
        if (c.kickSound) {
            // Turning away later shows the rise.
            application->held.insert(P::kRight);
            frame();
            EXPECT_EQ(p.mMotionNo, 8);
            EXPECT_EQ(p.mFlips[0], 0);
        }
    }
}

TEST_F(WallKick, FromAFallTheWallsMaterialSoundsAndATouchedObjectIsOffered) {
    // A fixed cell whose footstep kind has sounds, on the object's code.
    uint32_t code = 0;
    const Coll::Code::Material::FootStep::Params* step = nullptr;
    for (uint32_t index = 1; index < 32 && !step; ++index) {
        code = 0x08000010u | index << 8;
        step = Coll::Code::Material::FootStep::getParams(OzrcCollEx::Code::getFootStepKind(code));
    }
    ASSERT_NE(step, nullptr);
    QorTSharedPointer<QorObjAdjust> wall(new QorObjAdjust(nullptr, code));
    LoggingPlayer& p = make(24.0f, 100.0f);
    p.sounds.clear();
    application->held = {P::kJump};
    change("coActionWallKick", &P::coActionWallKick,
           new P::QorCoArgscoActionWallKick({3, 0, {16.0f, 124.0f, 0.0f}, wall.get()}));
    frame();
    EXPECT_EQ(p.sounds, std::vector<uint64_t>{step->stepCue}) << "facing away: no kick sound";
    EXPECT_EQ(p.mObjAdjustLink.get(), wall.get());
    frame();
    EXPECT_TRUE(p.mObjAdjustLink.isNull()) << "cut by the next frame's pre-processing";
}

TEST_F(WallKick, ReleasingItsButtonEndsTheRiseFromTheEighthFrameOn) {
    // The frame of the kick's check sees the frames counted before it.
    struct Case {
        int32_t mode;
        int32_t button;
        int releaseAfter; // frames; -1 held throughout
        int lasts;        // frames of the wall kick
    };
    const Case cases[] = {
        {0, P::kJump, 3, 8}, {0, P::kJump, 10, 10}, {0, P::kJump, -1, 22},
        {1, P::kDash, 3, 8}, {1, P::kDash, 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.releaseAfter));
        application->held = {c.button};
        LoggingPlayer& p = kick(c.mode);
        int lasted = 0;
        for (; lasted < 40 && isAction("coActionWallKick"); ++lasted) {
            if (lasted == c.releaseAfter) release(c.button);
            frame();
        }
        EXPECT_EQ(lasted - 1, c.lasts);
        EXPECT_TRUE(isAction("coActionJump"));
        EXPECT_EQ(p.mMotionNo, 9) << "a fall from rest";
        EXPECT_LE(vy(), 0.0f) << "the rise was erased";
    }
}

TEST_F(WallKick, TheFirstFrameIgnoresJumpAndDashThenJumpHovers) {
    kick(0);
    frame({P::kDash, P::kJump});
    EXPECT_TRUE(isAction("coActionWallKick"));
    release(P::kDash);
    frame({P::kJump});
    EXPECT_TRUE(isAction("coActionHover"));
    frames(2);
    EXPECT_TRUE(isAction("coActionHover"));

    LoggingPlayer& q = kick(0);
    frame();
    frame({P::kDash});
    EXPECT_TRUE(isAction("coActionBlitzDash"));
    EXPECT_EQ(q.voices, std::vector<uint32_t>{478u}) << "with its voice";
}

TEST_F(WallKick, JumpInAFallBesideTheWallKicksOffIt) {
    LoggingPlayer& p = make(24.0f, 120.0f);
    frames(2);
    ASSERT_TRUE(isAction("coActionJump"));
    frame({P::kJump});
    EXPECT_TRUE(isAction("coActionWallKick"));
    EXPECT_GT(vx(), 0.0f);
    frames(4);
    EXPECT_GT(x(), 24.0f);
    EXPECT_EQ(p.actions.back(), "coActionWallKick");
}

// ---------------------------------------------------------------------------
// Hover

TEST_F(AirAction, AHoverSinksToGravityInFourFramesMovesSidewaysAndLandsStanding) {
    for (bool low : {false, true}) {
        SCOPED_TRACE(low);
        if (low) useLowGravity();
        const float g = low ? 0.5f : 1.0f;
        application->held.clear();
        LoggingPlayer& p = make(100.0f, 90.0f);
        change("coActionHover", &P::coActionHover, new P::QorCoArgscoActionHover());
        frame();
        EXPECT_EQ(p.mMotionNo, 14);
        EXPECT_TRUE(played(kAirHoverCue));
        EXPECT_FLOAT_EQ(vy(), -0.25f * g);
        frames(3);
        EXPECT_FLOAT_EQ(vy(), -g);
        application->held = {P::kRight};
        const float before = x();
        frame();
        EXPECT_EQ(x() - before, 3.0f);
        application->held.clear();
        frames(int(tools::kSamplePlayerMotionFrames));
        EXPECT_EQ(p.mMotionNo, 15);
        EXPECT_GE(framesWhile("coActionHover", 200), 1);
        EXPECT_TRUE(isAction("coActionStay"));
        EXPECT_EQ(y(), 32.0f);
        frame();
        EXPECT_EQ(p.mMotionNo, 11) << "the landing entry";
    }
}

TEST_F(AirAction, JumpInAFallHoversAndASecondJumpFalls) {
    LoggingPlayer& p = make(100.0f, 150.0f);
    frames(2);
    frame({P::kJump});
    EXPECT_TRUE(isAction("coActionHover"));
    frames(3);
    EXPECT_TRUE(isAction("coActionHover")) << "the press that started it does not end it";
    frame({P::kJump});
    EXPECT_TRUE(isAction("coActionJump"));
    EXPECT_EQ(p.actions.back(), "coActionJump");
}

TEST_F(WallKick, AHoverBesideAWallKicksOnlyFromItsSecondFrame) {
    LoggingPlayer& p = make(24.0f, 100.0f);
    change("coActionHover", &P::coActionHover, new P::QorCoArgscoActionHover());
    frame({P::kJump});
    EXPECT_TRUE(isAction("coActionHover"));
    frame({P::kJump});
    EXPECT_TRUE(isAction("coActionWallKick"));
    EXPECT_EQ(p.actions.back(), "coActionWallKick");
}

TEST_F(AirAction, UnderEventControlAHoverFallsAtOnceUnlessTheEventEnablesIt) {
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        LoggingPlayer& p = make(100.0f, 150.0f);
        p.setWorkFlag(3);
        frame();
        if (enabled) p.setHoverEnable(true);
        change("coActionHover", &P::coActionHover, new P::QorCoArgscoActionHover());
        frame();
        EXPECT_EQ(isAction("coActionHover"), enabled);
    }
}

} // namespace
