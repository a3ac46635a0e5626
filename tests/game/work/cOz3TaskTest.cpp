#include "game/data/SaveManager.h"
#include "game/work/cTaskPlayTime.h"
#include "tests/game/work/WorkFixture.h"

namespace {

using GameTask = WorkFixture;

TEST_F(GameTask, RangesGiveTheirBoundWithoutDrawingWhenEmpty) {
    QorTSharedPointer<cOz3Task> task(new cOz3Task());
    QorRand reference;
    EXPECT_EQ(task->randRangeS32(5, 5), 5);
    EXPECT_EQ(task->randRangeS32(7, 3), 3);
    EXPECT_EQ(task->randRangeU32(5, 5), 5u);
    // Nothing was drawn so far; (7, 3) draws with the count 4294967293.
    const uint32_t first = reference.next();
    EXPECT_EQ(task->randRangeU32(7, 3), 7u + first % 4294967293u);
    EXPECT_EQ(task->randRangeU32(0, 4294967295u), reference.next());
    EXPECT_EQ(task->randS32(), int32_t(reference.next()));
    const float unit = task->randFloat();
    EXPECT_EQ(unit, float(reference.next()) * 2.3283064e-10f);

    QorGameApplication::setCurrent(nullptr);
    EXPECT_EQ(task->randU32(), 0u);
    EXPECT_EQ(task->randRangeS32(5, 5), 0);
    EXPECT_EQ(task->randRangeFloat(1.0f, 2.0f), 0.0f);
    EXPECT_FALSE(task->isButtonOn(3));
}

TEST_F(GameTask, SceneQueriesAreNullBeforeTheFirstSceneWhileButtonsWork) {
    QorTSharedPointer<cOz3Task> task(new cOz3Task());
    EXPECT_EQ(task->getCurrentScene(), scene.get());
    EXPECT_EQ(task->getCamera(), camera.get());
    application->setCurrentScene(nullptr);
    EXPECT_EQ(task->getCurrentScene(), nullptr);
    EXPECT_EQ(task->getSceneManager(), nullptr);
    EXPECT_EQ(task->getCamera(), nullptr);
    application->held.insert(24);
    application->repeated.insert(25);
    EXPECT_TRUE(task->isButtonOn(24));
    EXPECT_TRUE(task->isButtonRepeated(25));
    EXPECT_FALSE(task->isButtonTriggered(24));
    EXPECT_NE(task->randU32(), 0u);
}

struct PlayTime : GameTask {
    void SetUp() override {
        GameTask::SetUp();
        save = Save::cManager::create();
    }
    void TearDown() override {
        Save::cManager::destroy();
        GameTask::TearDown();
    }
    Save::cManager* save = nullptr;
};

TEST_F(PlayTime, CountsTwiceTheTimeScaleTruncatedPerUpdate) {
    struct Case {
        float speed;
        uint64_t step;
    };
    for (const Case& c : {Case{1.0f, 2}, Case{0.5f, 1}, Case{0.25f, 0}, Case{2.0f, 4}}) {
        SCOPED_TRACE(c.speed);
        QorSApplication::getInstance()->speed = c.speed;
        save->getPlayTime(3) = 100;
        save->setCurrentSlot(3);
        QorTSharedPointer<cTaskPlayTime> task(new cTaskPlayTime());
        task->update();
        task->update();
        EXPECT_EQ(save->getPlayTime(3), 100 + 2 * c.step);
    }
}

TEST_F(PlayTime, StopsBelowTheTopAndCountsSlotZeroForIndicesBeyondTheSlots) {
    QorTSharedPointer<cTaskPlayTime> task(new cTaskPlayTime());
    save->getPlayTime(0) = 0xFFFFFFFFFFFFFFF0ull;
    task->count();
    EXPECT_EQ(save->getPlayTime(0), 0xFFFFFFFFFFFFFFF0ull);
    save->getPlayTime(0) = 0xFFFFFFFFFFFFFFEFull;
    task->count();
    EXPECT_EQ(save->getPlayTime(0), 0xFFFFFFFFFFFFFFF1ull);

    save->getPlayTime(0) = 0;
    save->setCurrentSlot(25);
    task->count();
    EXPECT_EQ(save->getPlayTime(0), 2u);
}

} // namespace
