#include "game/enemy/cEshWorkStd.h"
#include "tests/game/enemy/EnemyFixture.h"

#include <cmath>
#include <vector>

namespace {

struct ShotLaw : EnemyFixture {
    QorTSharedPointer<cEshWorkStd> shoot(int32_t mode, const cEshWorkStd::Params& base = {}) {
        cEshWorkStd::Params p = base;
        p.mapMode = 0;
        p.viewCheck = 0;
        p.life = 0.0f;
        p.moveMode = mode;
        QorTSharedPointer<cEshWorkStd> shot(add(new cEshWorkStd(0, 0, 0, 0)));
        shot->setup(p);
        return shot;
    }
    // The x displacement of each of the next frames.
    std::vector<float> stepsX(cWork* work, int count) {
        std::vector<float> steps;
        for (int i = 0; i < count; ++i) {
            const float before = work->getPos().x;
            frames(1);
            steps.push_back(work->getPos().x - before);
        }
        return steps;
    }
    static cEshWorkStd::Params with(const auto& law) {
        cEshWorkStd::Params p;
        p.move.set(law);
        return p;
    }
};

TEST_F(ShotLaw, StraightFlightIsLimitedByTheShotsMaximumSpeed) {
    QorTSharedPointer<cEshWorkStd> shot = shoot(0, with(cEshWorkStd::MoveLinear{{1.0f, 0.0f, 0.0f}, 20.0f}));
    EXPECT_EQ(stepsX(shot.get(), 2), (std::vector<float>{16.0f, 16.0f}));

    QorTSharedPointer<cEshWorkStd> still = shoot(0, with(cEshWorkStd::MoveLinear{{0.0f, 0.0f, 0.0f}, 20.0f}));
    frames(1);
    EXPECT_FALSE(still->hasTween(QorTween::kPositionX)) << "a zero direction sets nothing";
}

TEST_F(ShotLaw, StagedAccelerationRampsBetweenItsSpeeds) {
    cEshWorkStd::MoveAccelerator law{};
    law.direction[0] = 1.0f;
    law.speed0 = 2.0f;
    law.speed1 = 10.0f;
    law.speed2 = 2.0f;
    law.ramp1 = 8.0f;
    law.wait2 = 3.0f;
    law.ramp3 = 4.0f;
    QorTSharedPointer<cEshWorkStd> shot = shoot(1, with(law));
    // A frame of a ramp moves by the mean of its start and end velocities.
    const std::vector<float> expected = {2.5f,  3.5f,  4.5f,  5.5f, 6.5f, 7.5f, 8.5f, 9.5f, // up by 1
                                         10.0f, 10.0f, 10.0f,                               // exactly 10
                                         9.0f,  7.0f,  5.0f,  3.0f,                         // down by 2
                                         2.0f,  2.0f};
    EXPECT_EQ(stepsX(shot.get(), int(expected.size())), expected);

    law.speed0 = 4.0f;
    law.speed1 = 0.0f;
    law.ramp1 = 4.0f;
    QorTSharedPointer<cEshWorkStd> stopping = shoot(1, with(law));
    EXPECT_EQ(stepsX(stopping.get(), 6), (std::vector<float>{3.5f, 2.5f, 1.5f, 0.5f, 0.0f, 0.0f}))
        << "speed 1 of 0 stops the shot after the first ramp";
}

TEST_F(ShotLaw, TheBallisticArcTakesItsDurationFromTheHeight) {
    QorTSharedPointer<cEshWorkStd> arc = shoot(2, with(cEshWorkStd::MoveGravity{0.0f, 36.0f, 0.0f}));
    frames(1);
    EXPECT_FLOAT_EQ(arc->getParams().move.get<cEshWorkStd::MoveGravity>().duration, std::sqrt(96.0f));
    EXPECT_TRUE(arc->hasTween(QorTween::kPositionY));

    struct Case {
        const char* what;
        float gravity;
        float height;
    };
    for (const Case& c : {Case{"height 0, duration 0", 0.375f, 0.0f}, Case{"no gravity", 0.0f, 36.0f}}) {
        SCOPED_TRACE(c.what);
        cEshWorkStd::Params p = with(cEshWorkStd::MoveGravity{50.0f, c.height, 0.0f});
        p.gravity = c.gravity;
        QorTSharedPointer<cEshWorkStd> flat = shoot(2, p);
        frames(1);
        EXPECT_FALSE(flat->hasTween(QorTween::kPositionX));
        EXPECT_FALSE(flat->hasTween(QorTween::kPositionY));
        EXPECT_EQ(flat->getParams().move.get<cEshWorkStd::MoveGravity>().duration, 0.0f);
    }
}

struct Homing : ShotLaw {
    // Turns at once towards the target at speed 1.
    static cEshWorkStd::MoveHoming law(cWork* target, int32_t targetMode) {
        cEshWorkStd::MoveHoming h{};
        h.targetMode = targetMode;
        h.speed = 1.0f;
        h.turnRate = 360.0f;
        h.target = target;
        return h;
    }
    static math::Vector3 velocity(cWork* shot) {
        return {shot->getTweenValue(QorTween::kPositionX), shot->getTweenValue(QorTween::kPositionY), 0.0f};
    }
    cActWork::SPtr target{new cActWork()};
};

TEST_F(Homing, TargetMode2LooksAgainEveryTenFrames) {
    for (int32_t mode : {2, 0}) {
        SCOPED_TRACE(mode);
        place(target.get(), 0.0f, 100.0f);
        QorTSharedPointer<cEshWorkStd> shot = shoot(3, with(law(target.get(), mode)));
        frames(1);
        EXPECT_NEAR(velocity(shot.get()).y, 1.0f, 1e-5f);
        place(target.get(), 100.0f, shot->getPos().y);
        std::vector<int> turnedOn;
        for (int frame = 2; frame <= 12; ++frame) {
            frames(1);
            if (velocity(shot.get()).x > 0.9f) turnedOn.push_back(frame);
        }
        ASSERT_FALSE(turnedOn.empty());
        EXPECT_EQ(turnedOn.front(), mode == 2 ? 11 : 2);
        shot->end();
    }
}

TEST_F(Homing, ALostTargetLeavesTheShotFlyingOn) {
    place(target.get(), 0.0f, 100.0f);
    QorTSharedPointer<cEshWorkStd> shot = shoot(3, with(law(target.get(), 0)));
    frames(2);
    EXPECT_EQ(shot->getHomingTarget(), target.get());
    EXPECT_EQ(shot->getParams().move.get<cEshWorkStd::MoveHoming>().target, nullptr) << "moved into the link";
    const float y = shot->getPos().y;
    target.reset();
    frames(3);
    EXPECT_NEAR(shot->getPos().y - y, 3.0f, 1e-4f);
}

TEST_F(Homing, OneHomingPeriodThenTheCooldown) {
    place(target.get(), 0.0f, 100.0f);
    cEshWorkStd::MoveHoming h = law(target.get(), 0);
    h.activeTime = 3.0f;
    h.cooldown = 50.0f;
    QorTSharedPointer<cEshWorkStd> shot = shoot(3, with(h));
    frames(1);
    EXPECT_EQ(shot->getParams().move.get<cEshWorkStd::MoveHoming>().count, 1) << "a count of 0 becomes 1";
    frames(3);
    EXPECT_EQ(shot->getParams().move.get<cEshWorkStd::MoveHoming>().count, 0);
    place(target.get(), 100.0f, shot->getPos().y);
    frames(60);
    EXPECT_NEAR(velocity(shot.get()).x, 0.0f, 1e-5f) << "no second period, even after the cooldown";
}

} // namespace
