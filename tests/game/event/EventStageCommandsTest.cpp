#include "game/event/system/cEventSystemTask.h"

#include "engine/objseq/QorObjSeq.h"
#include "game/work/cWork.h"
#include "tests/game/event/EventSystemFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

EvCMD fadeOut(int32_t kind, float frames) {
    return EvCMD(EventCommand::FADE_OUT, kind, 0, 0, frames);
}
EvCMD fadeIn(int32_t kind, float frames) {
    return EvCMD(EventCommand::FADE_IN, kind, 0, 0, frames);
}
EvCMD joyCtrl(float word3) {
    return EvCMD(EventCommand::JOY_CTRL, 0, 0, 0, word3);
}
EvCMD cameraCommand(int32_t code, float w3 = 0.0f, float w4 = 0.0f, float w5 = 0.0f, float w6 = 0.0f) {
    return EvCMD(code, 0, 0, 0, w3, w4, w5, w6);
}

void expectVector(const math::Vector3& v, float x, float y, float z) {
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

struct EventStageCommands : EventSystemFixture {
    void SetUp() override {
        EventSystemFixture::SetUp();
        player = new cWork();
        system = boot(player.get());
        manager->createMask();
    }
    void TearDown() override {
        camera->mFollowWorks[0] = nullptr;
        EventSystemFixture::TearDown();
    }
    // A clear screen with no fade running.
    void clearScreen() {
        manager->startFadeIn(0.0f);
        frame();
        ASSERT_FALSE(manager->isFading());
        ASSERT_FALSE(manager->isFadedOut());
    }
    // Runs the steps in a nested list beside a main list that waits: they
    // run fast-forwarded. Then the main list runs out.
    void runNested(const std::vector<EvCMD>& steps) {
        submit({waitFrame(3)});
        frame();
        Request nested;
        nested.priority = -1;
        submit(steps, nested);
        frame();
        ASSERT_FALSE(has(cEventSystemTask::kNestedRunning));
        frame(2);
        ASSERT_FALSE(isEventRunning());
    }
    float maskWhite() const { return manager->getMask()->mAddColor.r; }

    QorTSharedPointer<cWork> player;
    cEventSystemTask* system = nullptr;
};

TEST_F(EventStageCommands, FadeOutStartsTheKindOfTheLowTwoBitsForItsTime) {
    const struct {
        int32_t kind;
        float frames;
        uint8_t fadeKind;
        float white;
        int waited; // by WAIT_FADE after it: the fade starts after the manager's update
    } cases[] = {
        {0, 0.0f, cSceneManager::kBlack, 0.0f, 31}, {0, -5.0f, cSceneManager::kBlack, 0.0f, 1},
        {1, 4.0f, cSceneManager::kBlack, 0.0f, 5},  {6, 4.0f, cSceneManager::kWhite, 1.0f, 5},
        {3, 4.0f, cSceneManager::kWait, 0.0f, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.frames);
        clearScreen();
        system->fadedOut = 0;
        EXPECT_EQ(framesToRun({fadeOut(c.kind, c.frames), EvCMD(EventCommand::WAIT_FADE)}), c.waited);
        EXPECT_EQ(manager->getFadeKind(), c.fadeKind);
        EXPECT_EQ(maskWhite(), c.white);
        EXPECT_EQ(system->fadedOut, 1);
    }
}

TEST_F(EventStageCommands, FadeOutStartsNothingOnAFadedScreenWhileAFadeRunsOrInASkip) {
    // Faded to black already: no white fade over it.
    EXPECT_EQ(framesToRun({fadeOut(2, 10.0f)}), 0);
    EXPECT_FALSE(manager->isFading());
    EXPECT_EQ(manager->getFadeKind(), cSceneManager::kBlack);
    EXPECT_EQ(system->fadedOut, 1);
    manager->startFadeIn(100.0f);
    frame();
    EXPECT_EQ(framesToRun({fadeOut(0, 10.0f)}), 0);
    EXPECT_FALSE(manager->isFadedOut()) << "the fade-in runs on";

    clearScreen();
    system->fadedOut = 0;
    runNested({fadeOut(0, 10.0f)});
    EXPECT_FALSE(manager->isFading());
    EXPECT_FALSE(manager->isFadedOut());
    EXPECT_EQ(system->fadedOut, 1) << "set even when it draws nothing";
}

TEST_F(EventStageCommands, FadeInUndoesAFadedScreenWhiteForKind2AndAutomaticallyOtherwise) {
    const struct {
        int32_t kind;
        uint8_t fadedBy;
        float frames;
        float white;
        int waited;
    } cases[] = {
        {2, cSceneManager::kBlack, 4.0f, 1.0f, 5}, {0, cSceneManager::kBlack, 0.0f, 0.0f, 31},
        {1, cSceneManager::kWhite, 4.0f, 1.0f, 5}, // back from white as it went
        {3, cSceneManager::kWait, -2.0f, 0.0f, 1}, {7, cSceneManager::kBlack, 4.0f, 0.0f, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " from " << int(c.fadedBy));
        clearScreen();
        manager->startFadeOutType(0.0f, c.fadedBy);
        frame(2);
        ASSERT_EQ(manager->getFadeKind(), c.fadedBy);
        system->fadedOut = 1;
        EXPECT_EQ(framesToRun({fadeIn(c.kind, c.frames), EvCMD(EventCommand::WAIT_FADE)}), c.waited);
        EXPECT_FALSE(manager->isFadedOut());
        EXPECT_EQ(maskWhite(), c.white);
        EXPECT_EQ(system->fadedOut, 0);
    }
}

TEST_F(EventStageCommands, FadeInStartsNothingOnAClearScreenWhileAFadeRunsOrInASkip) {
    clearScreen();
    system->fadedOut = 1;
    EXPECT_EQ(framesToRun({fadeIn(0, 10.0f)}), 0);
    EXPECT_FALSE(manager->isFading());
    EXPECT_EQ(system->fadedOut, 0) << "cleared all the same";

    manager->startFadeOut(100.0f);
    frame();
    EXPECT_EQ(framesToRun({fadeIn(0, 10.0f)}), 0);
    EXPECT_TRUE(manager->isFadedOut()) << "the fade-out runs on";

    manager->startFadeOut(0.0f);
    frame(2);
    system->fadedOut = 1;
    runNested({fadeIn(0, 10.0f)});
    EXPECT_FALSE(manager->isFading());
    EXPECT_TRUE(manager->isFadedOut());
    EXPECT_EQ(system->fadedOut, 0);
}

TEST_F(EventStageCommands, JoyCtrlLocksThePlayersInputUnlessWord3IsAbove0EvenInASkip) {
    const struct {
        float word3;
        bool locked;
    } cases[] = {{0.0f, true}, {1.0f, false}, {-1.0f, true}, {0.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word3);
        EXPECT_EQ(framesToRun({joyCtrl(c.word3)}), 0);
        EXPECT_EQ(player->checkWorkFlag(2), c.locked);
    }
    runNested({joyCtrl(0.0f)});
    EXPECT_TRUE(player->checkWorkFlag(2));
}

TEST_F(EventStageCommands, CameraPosFixAimsAtThePointAndStandsThereAtOnce) {
    EXPECT_EQ(framesToRun({cameraCommand(EventCommand::SET_CAMERA_POS_FIX, 100.0f, 50.0f, 7.0f)}), 0);
    EXPECT_TRUE(camera->mFixedMode);
    expectVector(camera->mTargetPos, 100.0f, 50.0f, 7.0f);
    expectVector(camera->mPos, 100.0f, 50.0f, 0.0f);
    EXPECT_EQ(camera->mLocalMatrix.get(3, 0), -100.0f) << "the view rebuilt";
    EXPECT_EQ(camera->mLocalMatrix.get(3, 1), -50.0f);
}

TEST_F(EventStageCommands, CameraPosSmoothOnlyRetargetsInPlayAndPlacesInASkip) {
    camera->mPos = {10.0f, 20.0f, 0.0f};
    EXPECT_EQ(framesToRun({cameraCommand(EventCommand::SET_CAMERA_POS_SMOOTH, 100.0f, 50.0f, 0.0f)}), 0);
    EXPECT_TRUE(camera->mFixedMode);
    expectVector(camera->mTargetPos, 100.0f, 50.0f, 0.0f);
    expectVector(camera->mPos, 10.0f, 20.0f, 0.0f);

    runNested({cameraCommand(EventCommand::SET_CAMERA_POS_SMOOTH, 300.0f, 150.0f, 0.0f)});
    expectVector(camera->mTargetPos, 300.0f, 150.0f, 0.0f);
    expectVector(camera->mPos, 300.0f, 150.0f, 0.0f);
}

TEST_F(EventStageCommands, ASmoothMoveHoldsWaitCameraMoveUntilTheCameraHasArrived) {
    scene->mContext.getTaskRoot(0)->addChild(camera.get());
    EXPECT_EQ(framesToRun({cameraCommand(EventCommand::SET_CAMERA_POS_FIX, 100.0f, 100.0f)}), 0);
    const int frames = framesToRun({cameraCommand(EventCommand::SET_CAMERA_POS_SMOOTH, 300.0f, 100.0f),
                                    EvCMD(EventCommand::WAIT_CAMERA_MOVE)});
    EXPECT_GT(frames, 10) << "200 units at 8 a frame at most";
    EXPECT_LT(frames, 100);
    expectVector(camera->mPos, 300.0f, 100.0f, 0.0f);
}

TEST_F(EventStageCommands, CameraSettingsTakeTheirWords) {
    EXPECT_EQ(framesToRun(
                  {cameraCommand(EventCommand::SET_CAMERA_MOVE_SPEED, -3.0f, 2.0f, -0.5f),
                   cameraCommand(EventCommand::SET_SMOOTH_CAMERA_SPEED_MAX, 6.0f, 9.0f, 1.0f),
                   EvCMD(EventCommand::SET_EVENT_CAMERA_MODE, 1),
                   cameraCommand(EventCommand::SET_CAMERA_LIMIT_OF_MOVE, 543.0f, 273.0f, 1440.0f, 1920.0f)}),
              0);
    expectVector(camera->mFollowSpeed, 3.0f, 2.0f, 0.5f);
    expectVector(camera->mSmoothSpeed, 6.0f, 6.0f, 1.0f);
    EXPECT_EQ(camera->mSpeedMode, 1);
    EXPECT_EQ(camera->mMoveLimit[0], 1440.0f);
    EXPECT_EQ(camera->mMoveLimit[1], 273.0f);
    EXPECT_EQ(camera->mMoveLimit[2], 1920.0f);
    EXPECT_EQ(camera->mMoveLimit[3], 543.0f);

    // In a skip all but the smooth maximum act.
    runNested({cameraCommand(EventCommand::SET_CAMERA_MOVE_SPEED, 5.0f, 5.0f, 5.0f),
               cameraCommand(EventCommand::SET_SMOOTH_CAMERA_SPEED_MAX, 1.0f, 1.0f, 1.0f),
               EvCMD(EventCommand::SET_EVENT_CAMERA_MODE, 0),
               cameraCommand(EventCommand::CLEAR_CAMERA_LIMIT_OF_MOVE)});
    expectVector(camera->mFollowSpeed, 5.0f, 5.0f, 5.0f);
    expectVector(camera->mSmoothSpeed, 6.0f, 6.0f, 1.0f);
    EXPECT_EQ(camera->mSpeedMode, 0);
    for (float limit : camera->mMoveLimit) EXPECT_EQ(limit, -1.0f);
}

TEST_F(EventStageCommands, CameraPlAimFollowsThePlayerOrNothingWithoutOne) {
    camera->mFixedMode = true;
    EXPECT_EQ(framesToRun({cameraCommand(EventCommand::SET_CAMERA_PL_AIM)}), 0);
    EXPECT_FALSE(camera->mFixedMode);
    EXPECT_EQ(camera->mFollowWorks[0], player.get());

    player.reset();
    EXPECT_EQ(framesToRun({cameraCommand(EventCommand::SET_CAMERA_PL_AIM)}), 0);
    EXPECT_EQ(camera->mFollowWorks[0], nullptr);
}

TEST_F(EventStageCommands, ShakesStartOnTheirAxesAtPriority0ButNotInASkip) {
    const struct {
        int32_t code;
        float x, y;
    } cases[] = {
        {EventCommand::SHAKE_CAMERA_X, 6.0f, 0.0f},
        {EventCommand::SHAKE_CAMERA_Y, 0.0f, 6.0f},
        {EventCommand::SHAKE_CAMERA_XY, 6.0f, 6.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EventCommand::getName(c.code));
        camera->mShake = cShake();
        camera->mShake.mPriority = 3;
        EXPECT_EQ(framesToRun({cameraCommand(c.code, 6.0f, 20.0f)}), 0);
        expectVector(camera->mShake.mStartAmp, c.x, c.y, 0.0f);
        EXPECT_EQ(camera->mShake.mDuration, 20.0f);
        EXPECT_EQ(camera->mShake.mPriority, 0u);

        camera->mShake = cShake();
        runNested({cameraCommand(c.code, 6.0f, 20.0f)});
        EXPECT_FALSE(camera->mShake.isRunning());
    }
}

TEST_F(EventStageCommands, WithoutACameraTheCameraCommandsDoNothing) {
    scene->mCamera = nullptr;
    EXPECT_EQ(
        framesToRun({cameraCommand(EventCommand::SET_CAMERA_POS_FIX, 1.0f),
                     cameraCommand(EventCommand::SET_CAMERA_POS_SMOOTH, 1.0f),
                     cameraCommand(EventCommand::SET_CAMERA_MOVE_SPEED, 1.0f),
                     cameraCommand(EventCommand::SET_CAMERA_PL_AIM),
                     cameraCommand(EventCommand::SET_CAMERA_LIMIT_OF_MOVE, 1.0f),
                     cameraCommand(EventCommand::CLEAR_CAMERA_LIMIT_OF_MOVE),
                     cameraCommand(EventCommand::SHAKE_CAMERA_XY, 1.0f, 1.0f),
                     cameraCommand(EventCommand::SET_SMOOTH_CAMERA_SPEED_MAX, 1.0f),
                     EvCMD(EventCommand::SET_EVENT_CAMERA_MODE, 1), EvCMD(EventCommand::WAIT_CAMERA_MOVE)}),
        1);
    EXPECT_FALSE(camera->mFixedMode);
    EXPECT_EQ(camera->mMoveLimit[0], -1.0f);
    scene->mCamera = camera.get();
}

} // namespace
