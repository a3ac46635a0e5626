#include "engine/runtime/QorSApplication.h"

#include "engine/core/QorTimer.h"
#include "engine/graphics/QorImplRecord.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorGameApplication.h"
#include "engine/runtime/QorSInputEng.h"
#include "engine/runtime/QorTask.h"
#include "engine/main/QorEngineStart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

using Record = std::pair<uint32_t, uint32_t>; // code, size

// The game application as the frame sees it: buttons set by the test.
struct FakeGame : QorGameApplication {
    std::set<int32_t> held, previous;
    int restarts = 0, endUpdates = 0;
    bool isButtonOn(int32_t id) override { return held.count(id) != 0; }
    bool isButtonTriggered(int32_t id) override { return held.count(id) && !previous.count(id); }
    void restartGame() override { ++restarts; }
    void endUpdate() override {
        ++endUpdates;
        previous = held;
    }
};

struct ApplicationFixture : ::testing::Test {
    void SetUp() override {
        getEngineSettings().reset();
        graphics = QorSGraEng::create();
        graphics->getCmdQueue().setCapacity(4096); // small buffers keep sixty frames quick
        QorSInputEng::create();
        app = QorSApplication::create();
    }
    void TearDown() override {
        QorGameApplication::setCurrent(nullptr);
        QorSApplication::destroy();
        QorSInputEng::destroy();
        QorSGraEng::destroy();
        platform::setCounterOverride(nullptr);
    }
    QorSGraEng::QorImplRecord::QorScopedSelect recording;
    QorSGraEng* graphics = nullptr;
    QorSApplication* app = nullptr;
    // What the recording back end executed.
    std::vector<Record> records() const {
        std::vector<Record> out;
        for (const auto& e : static_cast<QorSGraEng::QorImplRecord*>(graphics->getImpl())->getLog())
            out.push_back({e.mCode, e.mSize});
        return out;
    }
};

int64_t gNow = 0;
int64_t fakeCounter() {
    return gNow;
}

} // namespace

TEST_F(ApplicationFixture, FrameRecordsItsSceneCommandsAndWalksTheTreeOnce) {
    const uint32_t frames = QorSApplication::getFrameCounter();
    app->frame();
    // Until pass lists exist the frame binds the back buffer and clears it.
    const uint32_t target = sizeof(QorSGraEng::CmdSetCurrentRTarget), clear = sizeof(QorSGraEng::CmdClear);
    EXPECT_EQ(records(), (std::vector<Record>{{1, 16}, {29, target}, {3, clear}, {2, 16}, {4, 16}}));
    EXPECT_EQ(app->getTaskTreeWalkCount(), 1u);
    EXPECT_EQ(QorSApplication::getFrameCounter(), frames + 1);
    EXPECT_FALSE(QorSApplication::isTaskUpdateRunning());

    // The frame-time average covers at most the last 60 frames.
    for (int i = 0; i < 60; ++i) app->frame();
    EXPECT_EQ(app->frameTimeCount, 1.0f);
    EXPECT_EQ(app->getTaskTreeWalkCount(), 61u);
}

TEST_F(ApplicationFixture, FrameStepsTheTasksAddedUnderTheRoot) {
    struct CountingTask : QorTask {
        bool update() override {
            ++updates;
            return QorTask::update();
        }
        int updates = 0;
    };
    QorTSharedPointer<CountingTask> task(new CountingTask);
    app->addTask(task.get());
    app->frame();
    app->frame();
    EXPECT_EQ(task->updates, 2);
    EXPECT_EQ(task->getParent(), app->rootTask.get());

    task->end();
    app->frame();
    EXPECT_EQ(task->getParent(), nullptr);
    EXPECT_EQ(task->updates, 3);

    // The tree goes with the application.
    app->addTask(task.get());
    QorSApplication::destroy();
    EXPECT_EQ(task->getParent(), nullptr);
}

TEST_F(ApplicationFixture, EngineStartRecordsInitAndOneEmptyScene) {
    QorSSceneGraphEng* sceneGraph = QorSSceneGraphEng::create();
    installEngineHooks();
    startEngine();
    getEngineHooks() = QorEngineHooks();
    // The engine's own hook built the scene-graph defaults, which record
    // nothing, the sprite renderer, which creates its vertex buffer and
    // compiles its two shaders, the map-chip renderer, which creates its
    // program, and the mesh renderer, which creates its two.
    EXPECT_NE(sceneGraph->getDefaultRenderingPass(), nullptr);
    EXPECT_NE(sceneGraph->getDefaultShaderSet(), nullptr);
    QorSSceneGraphEng::destroy();
    const std::vector<Record> startUp = records();
    ASSERT_EQ(startUp.size(), 10u);
    std::vector<uint32_t> renderers;
    for (size_t i = 2; i < 8; ++i) renderers.push_back(startUp[i].first);
    EXPECT_EQ(renderers, (std::vector<uint32_t>{10, 41, 41, 14, 14, 14}));
    EXPECT_EQ((std::vector<Record>{startUp[0], startUp[1], startUp[8], startUp[9]}),
              (std::vector<Record>{{0, 24}, {1, 16}, {2, 16}, {4, 16}}));
    // The start-up buffer has been executed: the first frame does not wait.
    // It also deletes the renderers' buffer and shaders.
    app->frame();
    EXPECT_EQ(records().size(), 15u);
}

TEST_F(ApplicationFixture, RestartCombinationFiresOncePerPress) {
    auto game = std::make_shared<FakeGame>();
    QorGameApplication::setCurrent(game);
    struct Step {
        std::set<int32_t> held;
        int restarts;
    };
    const Step steps[] = {
        {{16, 17, 22}, 0},        {{16, 17, 22, 23}, 1}, {{16, 17, 22, 23}, 1},
        {{16, 17, 22, 23}, 1},    {{16, 17, 22}, 1},     {{16, 17, 22, 23}, 2}, // pressed again
        {{17, 22, 23}, 2},        {{16, 17, 22, 23}, 3}, // any of the four may come last
        {{16, 17, 22, 23, 5}, 3},
    };
    int frame = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(frame++);
        game->held = s.held;
        app->frame();
        EXPECT_EQ(game->restarts, s.restarts);
    }
    EXPECT_EQ(game->endUpdates, frame);
}

TEST_F(ApplicationFixture, FrameStartsWhenItsIntervalHasPassed) {
    platform::setCounterOverride(fakeCounter);
    struct Case {
        bool fixedStep, roundToFrames;
        float speed, intervals; // elapsed time in frame intervals
        int64_t nudge;          // nanoseconds added to the elapsed time
        bool due;
        float speedAfter;
    };
    const float i60 = 1.0f / 60.0f;
    const Case cases[] = {
        {true, false, 1.0f, 1.0f, 0, true, 1.0f},
        {true, false, 1.0f, 1.0f, -1000, false, 1.0f},
        {true, false, 2.0f, 1.0f, 0, true, 2.0f}, // every 1/30 s, speed kept
        {true, false, 2.0f, 0.5f, 0, false, 2.0f},
        {false, true, 1.0f, 1.5f, 0, true, 2.0f * 60.0f * i60},
        {false, false, 1.0f, 1.5f, 0, true, 1.5f * 60.0f * i60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixedStep << c.roundToFrames << c.speed << " " << c.intervals);
        app->fixedStep = c.fixedStep;
        app->roundToFrames = c.roundToFrames;
        app->speed = c.speed;
        const float interval = c.fixedStep ? c.speed / 60.0f : app->frameInterval;
        gNow = 0;
        QorTimer timer;
        gNow = std::llround(static_cast<double>(interval) * c.intervals * 1e9) + c.nudge;
        if (c.nudge == 0 && c.intervals == 1.0f) {
            ASSERT_EQ(timer.getElapsed(), interval); // exactly one interval
        }
        EXPECT_EQ(takeFrameDecision(*app, timer), c.due);
        EXPECT_NEAR(app->speed, c.speedAfter, 1e-5f);
        EXPECT_EQ(timer.getElapsed() == 0.0f, c.due); // a due frame restarts the timer
    }
}

TEST_F(ApplicationFixture, RestLastsUntilTheDecisionFindsTheFrameDue) {
    platform::setCounterOverride(fakeCounter);
    struct Case {
        bool fixedStep;
        float speed, intervals; // elapsed time in frame intervals
    };
    const Case cases[] = {
        {true, 1.0f, 0.25f}, {true, 1.0f, 1.0f},  {true, 2.0f, 0.5f}, // every 1/30 s
        {true, 1.0f, 3.0f},                                           // late
        {false, 1.0f, 0.9f}, {false, 1.0f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixedStep << " " << c.speed << " " << c.intervals);
        app->fixedStep = c.fixedStep;
        app->speed = c.speed;
        const float interval = c.fixedStep ? c.speed / 60.0f : app->frameInterval;
        gNow = 0;
        QorTimer timer;
        gNow = std::llround(static_cast<double>(interval) * c.intervals * 1e9);
        const float left = secondsToNextFrame(*app, timer);
        EXPECT_NEAR(left, interval * (1.0f - c.intervals), 1e-6f);
        EXPECT_EQ(left <= 0.0f, takeFrameDecision(*app, timer));
    }
}
