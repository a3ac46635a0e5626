#include "engine/scene/QorWorkBase.h"

#include "engine/graphics/QorScrollCollision.h"
#include "engine/math/QorVector.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSScrollEng.h"
#include "engine/scene/QorWorkGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct WorkBase : ::testing::Test {
    void SetUp() override {
        app = QorSApplication::create();
        // Parameter caches start stamped at frame 0: leave it first.
        app->update();
    }
    void TearDown() override { QorSApplication::destroy(); }

    QorSApplication* app = nullptr;
};

// Waits with waitProc from its main and records in which frames it started and resumed.
class Waiter : public QorWorkBase {
public:
    explicit Waiter(float frames) : mFrames(frames) {}
    bool main(QorContext& coContext, Stack& coStack) override;

    float mFrames;
    uint32_t mStarted = 0;
    uint32_t mResumed = 0;
};

CO_FUNC(Waiter, main) {
    CO_BEGIN(main);
    mStarted = QorSApplication::getFrameCounter();
    CO_CALL(waitProc, {mFrames});
    mResumed = QorSApplication::getFrameCounter();
    for (;;) CO_SLEEP(0);
    CO_END;
}

// Counts the events it is told.
struct CountingHandler : QorWorkBase::QorHandler {
    void onDetach(QorWorkBase*) override { ++detaches; }
    void onOutOfArea(QorWorkBase*) override { ++outOfArea; }
    int detaches = 0;
    int outOfArea = 0;
};

// A work that runs a given step every update.
class Stepper : public QorWorkBase {
public:
    bool update() override {
        if (step) step();
        return QorWorkBase::update();
    }
    std::function<void()> step;
};

std::vector<QorWorkBase*> walk(QorWorkGroup& group, const std::function<void(QorWorkBase*)>& use = {}) {
    std::vector<QorWorkBase*> seen;
    for (group.begin(); QorWorkBase* work = group.current(); group.next()) {
        seen.push_back(work);
        if (use) use(work);
    }
    return seen;
}

} // namespace

TEST_F(WorkBase, WaitProcWaitsFramesOfTheWorksOwnTime) {
    struct Case {
        float frames;
        float ownSpeed;
        float appSpeed;
        uint32_t yields;
    };
    const Case cases[] = {
        {3.0f, 1.0f, 1.0f, 3}, {2.5f, 1.0f, 1.0f, 3}, {0.0f, 1.0f, 1.0f, 0}, {-1.0f, 1.0f, 1.0f, 0},
        {3.0f, 0.5f, 1.0f, 6}, {3.0f, 1.0f, 0.5f, 6}, {4.0f, 2.0f, 1.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        app->speed = c.appSpeed;
        QorTSharedPointer<Waiter> work(new Waiter(c.frames));
        work->mSpeed = c.ownSpeed;
        app->addTask(work.get());
        for (int i = 0; i < 10; ++i) app->update();
        EXPECT_NE(work->mStarted, 0u);
        EXPECT_EQ(work->mResumed - work->mStarted, c.yields);
        work->detach(true);
    }
}

TEST_F(WorkBase, ConstructionKeepsTheCreationIntegersAndClearsTheRest) {
    const QorWorkBase plain;
    EXPECT_EQ(plain.mCreateArg0, 0);
    EXPECT_EQ(plain.mCreateArg3, 0);
    EXPECT_EQ(plain.mSetFlags, 0u);
    EXPECT_EQ(plain.mRootIndex, 0);
    EXPECT_TRUE(plain.getHandlerList().empty());
    EXPECT_EQ(plain.mParentParams, nullptr);

    const QorWorkBase placed(1, 2, 3, 4);
    EXPECT_EQ(placed.mCreateArg0, 1);
    EXPECT_EQ(placed.mCreateArg1, 2);
    EXPECT_EQ(placed.mCreateArg2, 3);
    EXPECT_EQ(placed.mCreateArg3, 4);
}

TEST_F(WorkBase, HandlersHearOfADetachFromAParentOnlyAndOfLeavingTheArea) {
    QorTSharedPointer<QorWorkBase> work(new Stepper);
    auto* handler = new CountingHandler;
    work->addHandler(handler);
    work->addHandler(nullptr);
    work->addHandler(handler);

    work->detach(true);
    EXPECT_EQ(handler->detaches, 0);

    app->addTask(work.get());
    work->detach(true);
    EXPECT_EQ(handler->detaches, 2); // once per entry
    work->notifyOutOfArea();
    EXPECT_EQ(handler->outOfArea, 2);
    EXPECT_TRUE(work->canRemoveOutOfArea());

    // Unlike a plain task, a detached work keeps its coroutines: its main still runs.
    EXPECT_FALSE(work->update());
}

TEST_F(WorkBase, AWorkLeavesItsGroupsWhenItFinishes) {
    QorWorkGroup first, second;
    QorTSharedPointer<QorWorkBase> a(new Stepper), b(new Stepper);
    QorWorkGroup::add(&first, a.get());
    QorWorkGroup::add(&second, a.get());
    QorWorkGroup::add(&first, b.get());
    app->addTask(a.get());
    app->addTask(b.get());

    a->mEnd = 1;
    app->update();
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(walk(first), std::vector<QorWorkBase*>{b.get()});
    EXPECT_EQ(second.getCount(), 0u);
    b->detach(true);
}

TEST_F(WorkBase, AGroupWalkSurvivesMembersLeavingDuringIt) {
    QorWorkGroup group;
    std::vector<QorTSharedPointer<QorWorkBase>> works;
    for (int i = 0; i < 4; ++i) {
        works.emplace_back(new Stepper);
        QorWorkGroup::add(&group, works.back().get());
        app->addTask(works.back().get());
    }
    // The first member is detached while it is visited, the third one too,
    // and the third takes the fourth with it.
    const std::vector<QorWorkBase*> seen = walk(group, [&](QorWorkBase* work) {
        if (work == works[0].get()) work->detach(true);
        if (work == works[2].get()) {
            works[3]->detach(true);
            work->detach(true);
        }
    });
    EXPECT_EQ(seen, (std::vector<QorWorkBase*>{works[0].get(), works[1].get(), works[2].get()}));
    EXPECT_EQ(walk(group), std::vector<QorWorkBase*>{works[1].get()});
    works[1]->detach(true);
    EXPECT_EQ(group.getCount(), 0u);
}

TEST_F(WorkBase, GroupsAndWorksMayDieInEitherOrder) {
    QorWorkGroup group;
    {
        // Never attached, so never detached: dying takes it out of the group.
        QorTSharedPointer<QorWorkBase> unattached(new Stepper);
        QorWorkGroup::add(&group, unattached.get());
        EXPECT_EQ(group.getCount(), 1u);
    }
    EXPECT_EQ(group.getCount(), 0u);

    QorTSharedPointer<QorWorkBase> work(new Stepper);
    {
        QorWorkGroup shortLived;
        QorWorkGroup::add(&shortLived, work.get());
    }
    app->addTask(work.get());
    work->detach(true);
    work.reset();
}

TEST_F(WorkBase, SetLayerAndChildWorksPlaceTheWorkAndItsParameterParent) {
    QorTSharedPointer<QorWorkBase> loose(new Stepper);
    QorWorkBase::setLayer(loose.get(), 5);
    EXPECT_EQ(loose->mRootIndex, 5);
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(loose->mParentParams, nullptr);

    QorSSceneContext::create();
    QorSSceneContext::QorContext context;
    QorSSceneContext::getInstance()->setContext(&context);
    QorSSceneContext::QorTaskRoot* root = context.getTaskRoot(3);

    QorTSharedPointer<QorWorkBase> a(new Stepper), b(new Stepper);
    QorWorkBase::setLayer(a.get(), 3);
    QorObjParams other;
    QorWorkBase::setLayer(b.get(), 3, &other, false);
    EXPECT_EQ(a->getParent(), root);
    EXPECT_EQ(a->mParentParams, static_cast<QorObjParams*>(root));
    EXPECT_EQ(b->mParentParams, &other);
    EXPECT_EQ(root->getNext(), b.get()); // attached first

    // An index beyond the roots attaches nowhere.
    QorWorkBase::setLayer(loose.get(), 40);
    EXPECT_EQ(loose->getParent(), nullptr);

    a->mNodeType = 0x1234;
    QorTSharedPointer<QorWorkBase> child(new Stepper);
    a->attachChildWork(child.get());
    EXPECT_EQ(child->getParent(), a.get());
    EXPECT_EQ(child->mNodeType, 0x1234u);
    EXPECT_EQ(child->mRootIndex, 3);
    EXPECT_EQ(child->mParentParams, static_cast<QorObjParams*>(a.get()));

    // The area's works end at their next update; the roots do not.
    QorSSceneContext::getInstance()->flagEntriesById(0x1234);
    EXPECT_EQ(a->mEnd, 1);
    EXPECT_EQ(child->mEnd, 1);
    EXPECT_EQ(b->mEnd, 0);
    QorSSceneContext::getInstance()->flagEntriesById(0);
    EXPECT_EQ(root->mEnd, 0);
    EXPECT_EQ(b->mEnd, 1);

    a->detach(true);
    b->detach(true);
    QorSSceneContext::destroy();
}

TEST_F(WorkBase, ViewQueriesFollowTheCamera) {
    const math::Vector3 point{350.0f, -116.0f, 0.0f};
    math::Vector3 view{7.0f, 7.0f, 7.0f};
    EXPECT_EQ(QorWorkBase::getOffscreenDistance(point), 0.0f);
    QorWorkBase::toViewPosition(view, point);
    EXPECT_EQ(view.x, 7.0f);

    QorSSceneContext::create();
    QorSSceneContext::QorContext context;
    context.mViewWidth = 480.0f;
    context.mViewHeight = 272.0f;
    context.mCamera.mLocalMatrix.translate(-100.0f, 50.0f, 0.0f);
    QorSSceneContext::getInstance()->setContext(&context);

    // (250, -166) in view coordinates: 10 beyond the right edge, 30 beyond the lower one.
    const math::Vector3 outside{350.0f, -216.0f, 0.0f};
    EXPECT_EQ(QorWorkBase::getOffscreenDistanceX(outside), 10.0f);
    EXPECT_EQ(QorWorkBase::getOffscreenDistanceY(outside), 30.0f);
    EXPECT_EQ(QorWorkBase::getOffscreenDistance(outside), 30.0f);
    EXPECT_EQ(QorWorkBase::getOffscreenDistance(math::Vector3{100.0f, -50.0f, 0.0f}), 0.0f);
    QorWorkBase::toViewPosition(view, point);
    EXPECT_EQ(view.x, 250.0f);
    EXPECT_EQ(view.y, -66.0f);

    // The chain's translation up to the camera.
    QorObjParams stageRoot, owner;
    stageRoot.mParentParams = &context.mCamera;
    stageRoot.mLocalMatrix.translate(5.0f, 6.0f, 0.0f);
    owner.mParentParams = &stageRoot;
    owner.mLocalMatrix.translate(1.0f, 1.0f, 0.0f);
    math::Vector3 position;
    QorWorkBase::getPositionUnderCamera(&owner, position);
    EXPECT_EQ(position.x, 6.0f);
    EXPECT_EQ(position.y, 7.0f);
    QorSSceneContext::destroy();
}

TEST_F(WorkBase, CopyAssignmentCopiesValuesButNotLinksOrObservers) {
    QorTSharedPointer<QorWorkBase> source(new QorWorkBase(1, 2, 3, 4));
    source->mSetFlags = QorWorkBase::kSetFlagConsumed;
    source->mRootIndex = 7;
    source->mNodeType = 9;
    source->mSpeed = 0.5f;
    source->mLocalMatrix.translate(4.0f, 0.0f, 0.0f);
    source->addHandler(new CountingHandler);

    QorTSharedPointer<QorWorkBase> target(new QorWorkBase);
    *target = *source;
    EXPECT_EQ(target->mCreateArg2, 3);
    EXPECT_EQ(target->mSetFlags, QorWorkBase::kSetFlagConsumed);
    EXPECT_EQ(target->mRootIndex, 7);
    EXPECT_EQ(target->mNodeType, 9u);
    EXPECT_EQ(target->mSpeed, 0.5f);
    EXPECT_EQ(target->mLocalMatrix.get(3, 0), 4.0f);
    EXPECT_EQ(target->mLocalMatrix.getRevision(), 1u);
    EXPECT_TRUE(target->getHandlerList().empty());
    EXPECT_EQ(target->getContextCount(), 1);
}

namespace {

// One 4 x 3 layer; records the block copies it is asked for.
class CellMap : public QorScrollCollision {
public:
    uint32_t getChipAttr(const QorVector3&) const override { return 0; }
    float getCeilingOffset(const QorVector3&, uint32_t, bool& found) const override { return found = false; }
    float getFloorOffset(const QorVector3&, uint32_t, bool& found) const override { return found = false; }
    float getLeftWallOffset(const QorVector3&, uint32_t, bool& found) const override { return found = false; }
    float getRightWallOffset(const QorVector3&, uint32_t, bool& found) const override {
        return found = false;
    }
    uint32_t getCellCode(const QorVector3&) const override { return 0; }
    int32_t getLayerCount() const override { return 1; }
    int32_t getLayerWidth(int32_t) const override { return 4; }
    int32_t getLayerHeight(int32_t) const override { return 3; }
    uint16_t getCell(int32_t, int32_t column, int32_t row) const override { return mCells[row][column]; }
    void setCell(int32_t, int32_t column, int32_t row, uint16_t chip) override { mCells[row][column] = chip; }
    void copyCells(int32_t layer, int32_t dstColumn, int32_t dstRow, int32_t srcColumn, int32_t srcRow,
                   int32_t width, int32_t height) override {
        mCopies.push_back({layer, dstColumn, dstRow, srcColumn, srcRow, width, height});
    }
    uint16_t mCells[3][4] = {};
    std::vector<std::vector<int32_t>> mCopies;
};

TEST(WorkBaseMapCells, CellsOfTheCurrentStageMap) {
    EXPECT_EQ(QorWorkBase::setMapCell(0, 1, 1, 9), 0); // no scroll engine
    QorSScrollEng::create();
    QorSScrollEng::QorStage stage;
    QorSScrollEng::getInstance()->setStage(&stage);
    EXPECT_EQ(QorWorkBase::setMapCell(0, 1, 1, 9), 0); // no map
    EXPECT_EQ(QorWorkBase::getMapCell(0, 1, 1), 0);

    auto* map = new CellMap;
    stage.mScroll = map;
    struct Case {
        int32_t layer, column, row;
        int32_t result;
    };
    for (const Case& c : {Case{1, 0, 0, 1}, Case{-1, 0, 0, 1}, Case{0, -1, 0, 1}, Case{0, 4, 0, 4},
                          Case{0, 0, 3, 4}, Case{0, 0, -1, 4}}) {
        EXPECT_EQ(QorWorkBase::setMapCell(c.layer, c.column, c.row, 7), c.result)
            << c.layer << c.column << c.row;
        EXPECT_EQ(QorWorkBase::getMapCell(c.layer, c.column, c.row), 0);
    }
    for (const auto& row : map->mCells)
        for (uint16_t cell : row) EXPECT_EQ(cell, 0);

    EXPECT_EQ(QorWorkBase::setMapCell(0, 3, 2, 0xBEEF), 0xBEEF);
    EXPECT_EQ(map->mCells[2][3], 0xBEEF);
    EXPECT_EQ(QorWorkBase::getMapCell(0, 3, 2), 0xBEEF);

    // The work names the source first; the map's block copy takes the destination first.
    QorWorkBase::copyMapCells(0, 1, 2, 3, 4, 5, 6);
    QorWorkBase::copyMapCells(1, 1, 2, 3, 4, 5, 6);
    ASSERT_EQ(map->mCopies.size(), 1u);
    EXPECT_EQ(map->mCopies[0], (std::vector<int32_t>{0, 3, 4, 1, 2, 5, 6}));
    QorSScrollEng::destroy();
}

} // namespace
