#include "engine/runtime/QorObjParams.h"

#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorTask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

struct ObjParams : ::testing::Test {
    void SetUp() override { app = QorSApplication::create(); }
    void TearDown() override { QorSApplication::destroy(); }
    // The caches are stamped with the frame counter: values set in a test show
    // from the next frame on.
    void nextFrame() { app->update(); }

    QorSApplication* app = nullptr;
};

// A task that runs a given step inside the application's task walk.
struct StepTask : QorTask {
    bool update() override {
        step();
        return true;
    }
    std::function<void()> step;
};

void expectRows(const QorMatrix& m, const float (&rows)[4][3]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(m.get(r, c), rows[r][c], 1e-5f) << "at " << r << "," << c;
}

} // namespace

TEST_F(ObjParams, ABlockWithoutParentHasItsOwnValues) {
    QorObjParams block;
    block.mLocalMatrix.translate(5.0f, 6.0f, 0.0f);
    block.mModColor = QorColor{0.5f, 1.0f, 1.0f, 1.0f};
    block.mAddColor = QorColor{0.0f, 0.25f, 0.0f, 0.0f};
    block.mSpeed = 3.0f;
    block.mVisible = 0;
    nextFrame();

    EXPECT_EQ(block.getWorldMatrix().getMatrix(), block.mLocalMatrix.getMatrix());
    EXPECT_FALSE(block.getWorldMatrix().isIdentity());
    EXPECT_EQ(block.getWorldModColor(), block.mModColor);
    EXPECT_EQ(block.getWorldAddColor(), block.mAddColor);
    EXPECT_EQ(block.mColorState, 0);
    EXPECT_FALSE(block.isWorldVisible());
    EXPECT_EQ(block.getWorldTimeScale(), 3.0f);

    // An identity local matrix gives a world matrix known to be the identity.
    QorObjParams plain;
    nextFrame();
    EXPECT_TRUE(plain.getWorldMatrix().isIdentity());
    EXPECT_EQ(plain.mColorState, QorObjParams::kModColorNeutral | QorObjParams::kAddColorNeutral);
}

TEST_F(ObjParams, TimeScaleMultipliesDownTheChainWhenInherited) {
    QorObjParams parent;
    QorObjParams child;
    child.mParentParams = &parent;
    parent.mSpeed = 0.5f;
    child.mSpeed = 2.0f;
    nextFrame();
    EXPECT_EQ(child.getWorldTimeScale(), 1.0f);

    // Read once per frame: a change shows from the next frame on.
    parent.mSpeed = 0.25f;
    child.mInheritFlags &= ~QorObjParams::kInheritSpeed;
    EXPECT_EQ(child.getWorldTimeScale(), 1.0f);
    nextFrame();
    EXPECT_EQ(child.getWorldTimeScale(), 2.0f);
}

TEST_F(ObjParams, ColoursCombineWithTheParentsWhenInherited) {
    QorObjParams parent;
    QorObjParams child;
    child.mParentParams = &parent;
    parent.mModColor = QorColor{0.5f, 0.5f, 1.0f, 1.0f};
    parent.mAddColor = QorColor{0.25f, 0.0f, 0.0f, 0.0f};
    child.mModColor = QorColor{0.5f, 1.0f, 1.0f, 0.5f};
    child.mAddColor = QorColor{0.25f, 0.5f, 0.0f, 0.0f};
    nextFrame();
    EXPECT_EQ(child.getWorldModColor(), (QorColor{0.25f, 0.5f, 1.0f, 0.5f}));
    EXPECT_EQ(child.getWorldAddColor(), (QorColor{0.5f, 0.5f, 0.0f, 0.0f}));

    // Changed after it was read: the same frame keeps the old answer.
    child.mModColor = QorColor{1.0f, 1.0f, 1.0f, 1.0f};
    child.mInheritFlags &= ~(QorObjParams::kInheritModColor | QorObjParams::kInheritAddColor);
    EXPECT_EQ(child.getWorldModColor(), (QorColor{0.25f, 0.5f, 1.0f, 0.5f}));
    nextFrame();
    EXPECT_EQ(child.getWorldModColor(), (QorColor{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(child.getWorldAddColor(), child.mAddColor);
    EXPECT_EQ(child.mColorState, QorObjParams::kModColorNeutral);
}

TEST_F(ObjParams, VisibilityFollowsInvisibleAncestorsUnderTheInheritBit) {
    QorObjParams top, middle, child;
    middle.mParentParams = &top;
    child.mParentParams = &middle;
    top.mVisible = 0;
    nextFrame();
    EXPECT_FALSE(child.isWorldVisible());
    // The walk stamped the blocks it passed: a sibling takes the middle block's answer.
    EXPECT_EQ(middle.mVisibleFrame, QorSApplication::getFrameCounter());
    EXPECT_EQ(middle.mWorldVisible, 0);
    QorObjParams sibling;
    sibling.mParentParams = &middle;
    top.mVisible = 1;
    EXPECT_FALSE(sibling.isWorldVisible());

    child.mInheritFlags &= ~QorObjParams::kInheritVisible;
    EXPECT_TRUE(child.isWorldVisible());
    child.mInheritFlags |= QorObjParams::kInheritVisible;
    middle.mInheritFlags &= ~QorObjParams::kInheritVisible;
    nextFrame();
    EXPECT_TRUE(child.isWorldVisible());
    child.mVisible = 0;
    EXPECT_FALSE(child.isWorldVisible());
}

TEST_F(ObjParams, InheritFlagsChooseWhatTheWorldMatrixTakesFromTheParent) {
    // Parent: scaled by 2, turned 90 degrees, moved to (10, 20). Child: x
    // stretched by 3, moved by 1 along x.
    QorObjParams parent;
    parent.mLocalMatrix.scale(2.0f, 2.0f, 2.0f);
    parent.mLocalMatrix.rotateZ(std::numbers::pi_v<float> / 2.0f);
    parent.mLocalMatrix.translate(10.0f, 20.0f, 0.0f);
    struct Case {
        uint16_t flags;
        float rows[4][3];
    };
    const Case cases[] = {
        {0xFFFF, {{0, 6, 0}, {-2, 0, 0}, {0, 0, 2}, {10, 22, 0}}},
        {0x0003, {{0, 6, 0}, {-2, 0, 0}, {0, 0, 2}, {10, 22, 0}}},
        // Scale only: local directions, the product's lengths.
        {0x0001, {{6, 0, 0}, {0, 2, 0}, {0, 0, 2}, {1, 0, 0}}},
        {0x0005, {{6, 0, 0}, {0, 2, 0}, {0, 0, 2}, {10, 22, 0}}},
        // Rotation only: the product's directions, local lengths.
        {0x0002, {{0, 3, 0}, {-1, 0, 0}, {0, 0, 1}, {1, 0, 0}}},
        {0x0004, {{3, 0, 0}, {0, 1, 0}, {0, 0, 1}, {10, 22, 0}}},
        {0x0000, {{3, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        QorObjParams child;
        child.mParentParams = &parent;
        child.mInheritFlags = c.flags;
        child.mLocalMatrix.scale(3.0f, 1.0f, 1.0f);
        child.mLocalMatrix.translate(1.0f, 0.0f, 0.0f);
        nextFrame();
        expectRows(child.getWorldMatrix(), c.rows);
    }
}

TEST_F(ObjParams, WorldMatrixIsCachedForTheFrameOutsideTheTaskUpdate) {
    QorObjParams parent;
    QorObjParams child;
    child.mParentParams = &parent;
    child.mLocalMatrix.translate(1.0f, 0.0f, 0.0f);
    nextFrame();
    EXPECT_EQ(child.getWorldMatrix().get(3, 0), 1.0f);

    parent.mLocalMatrix.translate(5.0f, 0.0f, 0.0f);
    EXPECT_EQ(child.getWorldMatrix().get(3, 0), 1.0f);
    nextFrame();
    EXPECT_EQ(child.getWorldMatrix().get(3, 0), 6.0f);
    EXPECT_EQ(child.mLocalRevisionSeen, child.mLocalMatrix.getRevision());
    EXPECT_EQ(child.mParentRevisionSeen, parent.mWorldMatrix.getRevision());
}

TEST_F(ObjParams, CopyAssignmentCopiesValuesAndAdvancesTheMatrixRevisions) {
    QorObjParams parent;
    QorObjParams source;
    source.mParentParams = &parent;
    source.mLocalMatrix.translate(2.0f, 0.0f, 0.0f);
    source.mSpeed = 4.0f;
    source.mVisible = 0;
    source.mInheritFlags = 0x0010;
    source.mSpeedFrame = 7;

    QorObjParams target;
    target.mLocalMatrix.scale(2.0f, 2.0f, 2.0f);
    target.mLocalMatrix.scale(2.0f, 2.0f, 2.0f);
    target = source;
    EXPECT_EQ(target.mParentParams, &parent);
    EXPECT_EQ(target.mLocalMatrix.getMatrix(), source.mLocalMatrix.getMatrix());
    EXPECT_EQ(target.mLocalMatrix.getRevision(), 3u);
    EXPECT_FALSE(target.mLocalMatrix.isIdentity());
    // The source's world matrix is the identity: so is the copy.
    EXPECT_TRUE(target.mWorldMatrix.isIdentity());
    EXPECT_EQ(target.mWorldMatrix.getRevision(), 1u);
    EXPECT_EQ(target.mSpeed, 4.0f);
    EXPECT_EQ(target.mVisible, 0);
    EXPECT_EQ(target.mInheritFlags, 0x0010);
    EXPECT_EQ(target.mSpeedFrame, 7u);
}

TEST_F(ObjParams, DuringTheTaskUpdateEveryReadSeesMovesMadeInTheFrame) {
    QorObjParams parent;
    QorObjParams child;
    child.mParentParams = &parent;
    std::vector<float> seen;
    auto* task = new StepTask;
    task->step = [&] {
        seen.push_back(child.getWorldMatrix().get(3, 0));
        parent.mLocalMatrix.translate(5.0f, 0.0f, 0.0f);
        seen.push_back(child.getWorldMatrix().get(3, 0));
        seen.push_back(child.getWorldMatrix().get(3, 0));
    };
    app->addTask(task);
    nextFrame();
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 5.0f, 5.0f}));
}
