#pragma once
// A running scene with its manager and application and a current scene
// context: an event-system task booted here runs as in a stage. The task
// reads the sample events from a data root of the test's own, where tests
// may put further files.

#include "engine/platform/Platform.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/event/system/EvCMD.h"
#include "game/event/system/cEventSystemTask.h"
#include "game/frame/cSceneManager.h"
#include "tests/game/work/WorkFixture.h"
#include "tools/SampleData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using EvCMD = cEventSystemTask::EvCMD;
using Request = cEventSystemTask::StepRequest;

inline EvCMD waitFrame(float frames) {
    return EvCMD(EventCommand::WAIT_FRAME, 0, 0, 0, frames);
}

struct EventSystemFixture : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        dataRoot = std::string(OZ_BINARY_DIR) + "/scratch/" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "/" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dataRoot);
        ASSERT_TRUE(platform::makeFolders(dataRoot + "/Event"));
        for (const auto& [path, bytes] : tools::makeSampleEventFiles())
            ASSERT_TRUE(platform::writeFileAtomic(dataRoot + "/" + path, bytes));
        getEngineSettings().reset();
        getCommandLine().dataFolder = dataRoot;
        setupFolders();
        manager = new cSceneManager(application.get());
        scene->mSceneManager = manager.get();
        QorSSceneContext::create()->makeCurrent(&scene->mContext);
    }
    void TearDown() override {
        endEventSystem();
        scene->mContext.detachRootChildren();
        QorSSceneContext::destroy();
        scene->mSceneManager = nullptr;
        manager.reset();
        getEngineSettings().reset();
        getCommandLine().dataFolder.clear();
        WorkFixture::TearDown();
    }

    // Boots a task and lets it read its files.
    cEventSystemTask* boot(QorWorkBase* player = nullptr) {
        cEventSystemTask* task = cEventSystemTask::boot({.player = player});
        frame();
        return task;
    }
    // One frame of the scene: its manager, every task root in order, then the
    // application's own tasks (loaders, the file engine's completions).
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            manager->update();
            for (int32_t root = 0; root < QorSSceneContext::kTaskRootCount; ++root)
                if (QorSSceneContext::QorTaskRoot* node = scene->mContext.getTaskRoot(root))
                    node->updateTree();
            QorSApplication::getInstance()->updateTaskTree();
        }
    }
    static void submit(const std::vector<EvCMD>& steps, const Request& request = {}) {
        addEventSteps(steps, true);
        submitEventStepsWith(request);
    }
    // Frames after the first one until the main list has ended; -1 past the limit.
    int framesToRun(const std::vector<EvCMD>& steps, const Request& request = {}, int limit = 1000) {
        submit(steps, request);
        frame();
        for (int frames = 0; frames <= limit; ++frames) {
            if (!isEventRunning()) return frames;
            frame();
        }
        return -1;
    }
    // Runs the steps as the rest of a main list that is being skipped: they
    // follow a long wait, which the skip ends in the second frame.
    void runSkipped(std::vector<EvCMD> steps) {
        steps.insert(steps.begin(), waitFrame(1000));
        submit(steps);
        frame();
        task()->stateFlags |= cEventSystemTask::kSkipping;
        frame();
    }
    cEventSystemTask* task() const { return cEventSystemTask::getInstance(); }
    bool has(uint32_t flags) const { return (task()->stateFlags & flags) == flags; }

    std::string dataRoot;
    QorTSharedPointer<cSceneManager> manager;
};
