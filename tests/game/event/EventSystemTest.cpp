#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/event/cEventManager.h"
#include "game/event/cEventSystemTask.h"

#include <gtest/gtest.h>

namespace {

struct EventSystem : ::testing::Test {
    void SetUp() override {
        QorSApplication::create();
        QorSSceneContext::create()->makeCurrent(&scene);
    }
    void TearDown() override {
        cEventSystemTask::shutdown();
        scene.detachRootChildren();
        QorSSceneContext::destroy();
        QorSApplication::destroy();
    }
    void frame() { scene.getTaskRoot(cEventSystemTask::kTaskRoot)->updateTree(); }

    QorSSceneContext::QorContext scene;
};

TEST_F(EventSystem, BootKeepsARunningTaskUnlessReplacingAndRaisesReadyOnItsFirstStep) {
    cEventSystemTask* task = cEventSystemTask::boot({});
    ASSERT_EQ(cEventSystemTask::getInstance(), task);
    EXPECT_FALSE(task->isReady());
    frame();
    EXPECT_TRUE(task->isReady());
    EXPECT_EQ(cEventSystemTask::boot({}), task);

    cEventSystemTask::SPtr old(task);
    cEventSystemTask* fresh = cEventSystemTask::boot({.replace = 1});
    EXPECT_NE(fresh, task);
    EXPECT_NE(old->mEnd, 0) << "the replaced task ends";

    cEventSystemTask::shutdown();
    EXPECT_EQ(cEventSystemTask::getInstance(), nullptr);
}

TEST_F(EventSystem, ManagerReplacesItsEventAndShutsTheSystemDown) {
    cEventManager::SPtr manager(new cEventManager);
    cEvent::SPtr first(manager->startEvent(3, nullptr));
    ASSERT_EQ(manager->getCurrentEvent(), first.get());
    EXPECT_EQ(first->mIndex, 3);
    EXPECT_FALSE(first->isStarted());

    cEvent* second = manager->startEvent(4, nullptr);
    EXPECT_NE(first->mEnd, 0) << "the old event ends";
    EXPECT_EQ(manager->getCurrentEvent(), second);

    // The death sequence of an event without a script ends the stage at once.
    EXPECT_FALSE(second->isPlDead());
    second->startPlDead();
    EXPECT_TRUE(second->isPlDead());

    cEventSystemTask::boot({});
    manager->setExitRecord({.nextArea = 2, .kind = 1, .baseMenuSubMode = 0});
    manager->shutdown();
    EXPECT_EQ(manager->getExitRecord(), nullptr);
    EXPECT_EQ(cEventSystemTask::getInstance(), nullptr);
}

} // namespace
