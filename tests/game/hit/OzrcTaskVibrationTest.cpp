#include "game/hit/OzrcTaskVibration.h"

#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorSInputEng.h"

#include <gtest/gtest.h>

namespace {

using Channel = QorSInputEng::QorVibrationRequest;
using Player = OzrcTaskVibration::QorPlayer;

constexpr float kUntouched = -7.0f; // an elapsed value no pulse writes

struct Vibration : ::testing::Test {
    void SetUp() override {
        app = QorSApplication::create();
        input = QorSInputEng::create();
        input->addDevice(16, "pad 0");
        input->addDevice(17, "pad 1");
        task = new OzrcTaskVibration;
    }
    void TearDown() override {
        task.reset();
        QorSInputEng::destroy();
        QorSApplication::destroy();
        OzrcTaskVibration::setMasterStrength(1.0f);
        OzrcTaskVibration::setDeviceId(0, 16);
        OzrcTaskVibration::setDeviceId(1, 17);
    }

    QorTSharedPointer<Player> play(float amplitude, float delay, float duration, int32_t mask = 3,
                                   uint8_t positional = 0, int32_t start = -1) {
        QorTSharedPointer<Player> player;
        OzrcTaskVibration::play(task.get(), player,
                                {amplitude, delay, duration, mask, 160, positional, 0, start});
        return player;
    }
    Channel& channel(int32_t device, int index) { return input->getKeyState(device).mVibration[index]; }
    // Empties every channel with a mark that the next pulse overwrites.
    void markChannels() {
        for (int32_t device : {16, 17, 99})
            for (Channel& c : input->getKeyState(device).mVibration)
                c = {{0.0f, 0.0f}, 0.0f, 0.0f, kUntouched};
    }
    bool pulsed(int32_t device) { return channel(device, 1).mElapsed != kUntouched; }
    // Steps the task once; true when it wrote a pulse to device 16.
    bool step() {
        markChannels();
        task->update();
        return pulsed(16);
    }

    QorSApplication* app = nullptr;
    QorSInputEng* input = nullptr;
    QorTSharedPointer<OzrcTaskVibration> task;
};

} // namespace

TEST_F(Vibration, LevelFollowsAmplitudePositionAndMasterStrength) {
    const struct Case {
        float amplitude;
        float master;
        bool positional;
        float x;
        float left, right; // 0: nothing written
    } cases[] = {
        {1.0f, 1.0f, false, 0.0f, 1.0f, 1.0f},  {0.0f, 1.0f, false, 0.0f, 0.5f, 0.5f},
        {-1.0f, 1.0f, false, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, false, 0.0f, 0.0f, 0.0f},
        {0.5f, 2.0f, false, 0.0f, 1.5f, 1.5f},  {1.0f, 1.0f, true, 0.0f, 1.0f, 1.0f},
        {1.0f, 1.0f, true, 600.0f, 0.5f, 0.5f}, {-1.0f, 0.5f, true, 600.0f, 0.25f, 0.25f},
        {1.0f, 1.0f, true, 360.0f, 0.5f, 1.0f}, {1.0f, 1.0f, true, -360.0f, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.amplitude << " " << c.master << " " << c.positional << " " << c.x);
        task = new OzrcTaskVibration;
        task->mLocalMatrix.setTranslation(c.x, 0.0f, 0.0f);
        OzrcTaskVibration::setMasterStrength(c.master);
        auto player = play(c.amplitude, 0.0f, 10.0f, 3, c.positional);
        app->update(); // a new frame: the world matrix follows the move
        markChannels();
        task->update();
        for (int32_t device : {16, 17}) {
            const float levels[2] = {c.left, c.right};
            for (int motor = 0; motor < 2; ++motor) {
                const Channel& written = channel(device, OzrcTaskVibration::kChannels[motor]);
                if (levels[motor] == 0.0f) {
                    EXPECT_EQ(written.mElapsed, kUntouched);
                    continue;
                }
                EXPECT_EQ(written.mUser[0], 160.0f);
                EXPECT_EQ(written.mUser[1], 160.0f);
                EXPECT_FLOAT_EQ(written.mStrength, levels[motor]);
                EXPECT_EQ(written.mDuration, 6.0f);
                EXPECT_EQ(written.mElapsed, 0.0f);
            }
        }
    }
}

TEST_F(Vibration, MaskSelectsDeviceSlotsAndAnUnknownIdWritesTheDefaultRecord) {
    auto second = play(1.0f, 0.0f, 10.0f, 2);
    step();
    EXPECT_FALSE(pulsed(16));
    EXPECT_TRUE(pulsed(17));

    second->mStop = 1;
    OzrcTaskVibration::setDeviceId(0, 99);
    ASSERT_FALSE(input->hasDevice(99));
    auto first = play(1.0f, 0.0f, 10.0f, 1);
    step();
    EXPECT_FALSE(pulsed(16));
    EXPECT_FALSE(pulsed(17));
    EXPECT_EQ(channel(99, 1).mStrength, 1.0f);
    EXPECT_EQ(channel(99, 1).mElapsed, 0.0f);
}

TEST_F(Vibration, DurationCountsInTheTasksTimeAndTheRecordGoesWhenItEnds) {
    const struct {
        float speed;
        int pulses;
    } cases[] = {{1.0f, 9}, {0.5f, 19}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        app->speed = c.speed;
        auto player = play(1.0f, 0.0f, 10.0f);
        EXPECT_FALSE(player->mRunning.isNull());
        int pulses = 0;
        for (int frame = 0; frame < 30; ++frame) pulses += step();
        EXPECT_EQ(pulses, c.pulses);
        EXPECT_FLOAT_EQ(player->mElapsed, 10.0f);
        EXPECT_TRUE(player->mRunning.isNull());
        EXPECT_EQ(task->getContextCount(), 1); // main only
    }
}

TEST_F(Vibration, AWeakerPulseLeavesAStrongerFadingOne) {
    channel(16, 1) = {{0.0f, 0.0f}, 1.0f, 6.0f, 0.0f};
    auto player = play(0.0f, 0.0f, -1.0f, 1); // level 0.5, endless
    task->update();
    EXPECT_EQ(channel(16, 1).mStrength, 1.0f);
    EXPECT_EQ(channel(16, 3).mStrength, 0.5f); // nothing was fading there
    channel(16, 1).mElapsed = 4.0f;            // 1/3 left
    task->update();
    EXPECT_EQ(channel(16, 1).mStrength, 0.5f);
    EXPECT_EQ(channel(16, 1).mElapsed, 0.0f);
}

TEST_F(Vibration, PauseHoldsTheDelayAndThePulsesStopEndsWithoutAPulse) {
    auto player = play(1.0f, 3.0f, 100.0f);
    EXPECT_FALSE(step()); // delay 3 -> 2
    player->mPaused = 1;
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(step());
    player->mPaused = 0;
    EXPECT_FALSE(step()); // 2 -> 1
    EXPECT_FALSE(step()); // 1 -> 0
    EXPECT_TRUE(step());
    player->mPaused = 1;
    EXPECT_FALSE(step());
    EXPECT_FLOAT_EQ(player->mElapsed, 1.0f);
    player->mStop = 1;
    step();
    EXPECT_TRUE(player->mRunning.isNull());

    auto delayed = play(1.0f, 5.0f, 10.0f);
    EXPECT_FALSE(step());
    delayed->mStop = 1;
    EXPECT_FALSE(step());
    EXPECT_TRUE(delayed->mRunning.isNull());
    EXPECT_EQ(delayed->mElapsed, 0.0f);
}

TEST_F(Vibration, ARequestWithoutANegativeStartStaysUnplayed) {
    auto player = play(1.0f, 0.0f, 10.0f, 3, 0, 0);
    EXPECT_TRUE(player->mRunning.isNull());
    EXPECT_EQ(player->mMotorParam, 160);
    EXPECT_FALSE(step());
    EXPECT_EQ(task->getContextCount(), 1);
}
