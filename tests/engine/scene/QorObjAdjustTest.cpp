#include "engine/scene/QorObjAdjust.h"

#include "engine/scene/QorSSceneContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr float kClear = 1.0f / 256.0f;

cActWork* fakeWork(uintptr_t id) {
    return reinterpret_cast<cActWork*>(id);
}

// A 20 by 20 box centred on (x, y), placed by one update.
struct PlacedBox : QorObjAdjust {
    PlacedBox(float x, float y, uint32_t kind = 0, cActWork* work = nullptr)
        : QorObjAdjust(work, Box{0.0f, 0.0f, 20.0f, 20.0f}, kind) {
        mLocalMatrix.translate(x, y, 0.0f);
        update();
    }
};

QorObjAdjust::Query rect0(float left, float top, float right, float bottom) {
    QorObjAdjust::Query q;
    q.left0 = left;
    q.top0 = top;
    q.right0 = right;
    q.bottom0 = bottom;
    return q;
}

} // namespace

TEST(QorObjAdjust, UpdateComposesTheChainUpToTheCameraAndRecordsTheMovement) {
    QorObjParams camera, stageRoot;
    camera.mLocalMatrix.translate(-1000.0f, 0.0f, 0.0f);
    stageRoot.mParentParams = &camera;
    stageRoot.mLocalMatrix.translate(100.0f, 50.0f, 0.0f);
    QorObjAdjust box(nullptr, QorObjAdjust::Box{1.0f, 2.0f, 10.0f, 4.0f}, 0);
    box.mParentParams = &stageRoot;
    box.mLocalMatrix.translate(10.0f, 0.0f, 3.0f);

    // Without a scene context the whole chain counts.
    box.update();
    EXPECT_EQ(box.getX(), -889.0f);
    // Its first placement is no movement.
    EXPECT_EQ(box.getDeltaX(), 0.0f);
    EXPECT_EQ(box.getDeltaY(), 0.0f);

    QorSSceneContext::create();
    QorSSceneContext::QorContext context;
    context.mCamera.mLocalMatrix.translate(1.0f, 1.0f, 0.0f);
    QorSSceneContext::getInstance()->setContext(&context);
    stageRoot.mParentParams = &context.mCamera;
    box.update();
    EXPECT_EQ(box.getX(), 111.0f);
    EXPECT_EQ(box.getY(), 52.0f);
    EXPECT_EQ(box.getZ(), 3.0f);
    EXPECT_EQ(box.getDeltaX(), 1000.0f);
    EXPECT_EQ(box.getLeft(), 106.0f);
    EXPECT_EQ(box.getRight(), 116.0f);
    EXPECT_EQ(box.getTop(), 50.0f);
    EXPECT_EQ(box.getBottom(), 54.0f);

    box.mLocalMatrix.translate(2.0f, -1.0f, 0.0f);
    box.update();
    EXPECT_EQ(box.getDeltaX(), 2.0f);
    EXPECT_EQ(box.getDeltaY(), -1.0f);
    EXPECT_EQ(box.getDeltaZ(), 0.0f);
    QorSSceneContext::destroy();
}

TEST(QorObjAdjust, OverlapsNeedsTouchingAndAKindMissingTheMask) {
    PlacedBox box(0.0f, 0.0f, 0x4); // -10 .. 10 on both axes
    struct Case {
        float left, top, right, bottom;
        bool touches;
    };
    const Case cases[] = {
        {5, 5, 15, 15, true},
        {-20, 0, -10, 5, true}, // right0 on the left edge touches
        {10, 0, 20, 5, false},  // left0 on the right edge does not
        {0, -20, 5, -10.5f, false},
    };
    for (const Case& c : cases) {
        QorObjAdjust::Query q = rect0(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(box.overlaps(q), c.touches) << c.left << "," << c.top;
        q.mask = 0x3;
        EXPECT_EQ(box.overlaps(q), c.touches) << c.left << "," << c.top;
        q.mask = 0x4;
        EXPECT_FALSE(box.overlaps(q)) << c.left << "," << c.top;
    }
}

TEST(QorObjAdjust, SingleAxisPushesFollowTheRelativeSpeed) {
    // A box moving right at 2 per update, touched from the right by an object standing still.
    PlacedBox box(0.0f, 0.0f);
    box.mLocalMatrix.translate(2.0f, 0.0f, 0.0f);
    box.update();
    ASSERT_EQ(box.getDeltaX(), 2.0f);
    QorObjAdjust::Query q = rect0(11.0f, -5.0f, 21.0f, 5.0f);
    EXPECT_TRUE(box.pushOutX(q));
    EXPECT_EQ(q.relativeX, -2.0f);
    EXPECT_EQ(q.pushX, box.getRight() - q.left0);

    q = rect0(-15.0f, -5.0f, -5.0f, 5.0f);
    q.speedX = 3.0f;
    EXPECT_TRUE(box.pushOutX(q));
    EXPECT_EQ(q.pushX, box.getLeft() - q.right0 - kClear);

    // Moving with the box: no push; apart: no answer at all.
    q = rect0(-15.0f, -5.0f, -5.0f, 5.0f);
    q.speedX = 2.0f;
    EXPECT_FALSE(box.pushOutX(q));
    q = rect0(50.0f, -5.0f, 60.0f, 5.0f);
    q.speedX = -1.0f;
    EXPECT_FALSE(box.pushOutX(q));

    PlacedBox still(0.0f, 0.0f);
    q = rect0(-5.0f, 5.0f, 5.0f, 15.0f);
    q.speedY = -1.0f;
    EXPECT_TRUE(still.pushOutY(q));
    EXPECT_EQ(q.relativeY, -1.0f);
    EXPECT_EQ(q.pushY, 10.0f - 5.0f);
    q.speedY = 1.0f;
    EXPECT_TRUE(still.pushOutY(q));
    EXPECT_EQ(q.pushY, -10.0f - 15.0f - kClear);
}

TEST(QorObjAdjust, TwoAxisPushTakesTheShallowAxisUnlessTheObjectCameThroughTheBottom) {
    PlacedBox box(0.0f, 0.0f); // -10 .. 10
    // Now at y 4 .. 14, x 5 .. 15: the horizontal push (5) is shallower than the vertical one (6).
    auto query = [](float top0, float speedY) {
        QorObjAdjust::Query q;
        q.left0 = q.left1 = 5.0f;
        q.right0 = q.right1 = 15.0f;
        q.top0 = top0;
        q.bottom0 = top0 + 10.0f;
        q.top1 = 4.0f;
        q.bottom1 = 14.0f;
        q.speedY = speedY;
        return q;
    };

    // Came in through the bottom face in this update: pushed back along y.
    QorObjAdjust::Query q = query(12.0f, -8.0f);
    EXPECT_TRUE(box.pushOut(q));
    EXPECT_EQ(q.pushY, 6.0f);
    EXPECT_EQ(q.pushX, 0.0f);
    EXPECT_EQ(q.relativeX, 0.0f);
    EXPECT_EQ(q.relativeY, -8.0f);

    // Already overlapping along y before: the shallow horizontal push.
    q = query(8.0f, -4.0f);
    EXPECT_TRUE(box.pushOut(q));
    EXPECT_EQ(q.pushX, 5.0f);
    EXPECT_EQ(q.pushY, 0.0f);

    // Moving the other way with a deep overlap: horizontal.
    q = query(-12.0f, 8.0f);
    q.top1 = -4.0f;
    q.bottom1 = 6.0f;
    EXPECT_TRUE(box.pushOut(q));
    EXPECT_EQ(q.pushX, 5.0f);
    EXPECT_EQ(q.pushY, 0.0f);

    // A shallower vertical push wins outright.
    q = query(12.0f, -1.0f);
    q.top1 = 9.0f;
    q.bottom1 = 19.0f;
    EXPECT_TRUE(box.pushOut(q));
    EXPECT_EQ(q.pushY, 1.0f);

    // Rectangle 1 apart from the box: no push.
    q = query(12.0f, -1.0f);
    q.top1 = 10.0f;
    EXPECT_FALSE(box.pushOut(q));
}

TEST(QorObjAdjust, RingSearchSkipsTheAskerAndMaskedKindsAndContinuesAfterABox) {
    QorObjAdjustRoot root;
    PlacedBox own(0.0f, 0.0f, 0, fakeWork(8));
    PlacedBox masked(0.0f, 0.0f, 0x2);
    PlacedBox first(0.0f, 0.0f);
    PlacedBox second(1.0f, 0.0f);
    for (QorObjAdjust* box : {static_cast<QorObjAdjust*>(&own), static_cast<QorObjAdjust*>(&masked),
                              static_cast<QorObjAdjust*>(&first), static_cast<QorObjAdjust*>(&second)})
        root.linkLast(*box);

    float push = 0.0f, relative = 0.0f;
    // An object of width 10 at x -20 moving 6 to the right ends at -19 .. -9.
    const math::Vector3 position{-20.0f, 0.0f, 0.0f};
    const math::Vector2 size{10.0f, 10.0f};
    QorObjAdjust* found = root.findPushOutX(fakeWork(8), position, size, 6.0f, 0x2, push, relative);
    EXPECT_EQ(found, &first);
    EXPECT_EQ(push, -10.0f - (-9.0f) - kClear);
    EXPECT_EQ(relative, 6.0f);

    found = root.findPushOutX(fakeWork(8), position, size, 6.0f, 0x2, push, relative, &first);
    EXPECT_EQ(found, &second);
    EXPECT_EQ(root.findPushOutX(fakeWork(8), position, size, 6.0f, 0x2, push, relative, &second), nullptr);
    // Not the asker and no mask: the first box of the ring.
    EXPECT_EQ(root.findPushOutX(nullptr, position, size, 6.0f, 0, push, relative), &own);

    // A start box that has left the ring ends the walk instead of circling it.
    PlacedBox lone(0.0f, 0.0f);
    EXPECT_EQ(root.findPushOutX(nullptr, position, size, 6.0f, 0, push, relative, &lone), nullptr);

    // Along y, moving down onto the boxes from above.
    found =
        root.findPushOutY(nullptr, math::Vector3{0.0f, 20.0f, 0.0f}, size, -6.0f, 0x2, push, relative, &own);
    EXPECT_EQ(found, &first);
    EXPECT_EQ(push, 10.0f - 9.0f);
    EXPECT_EQ(relative, -6.0f);
}

TEST(QorObjAdjust, ContactLinksFollowOneBoxAndADyingOrUnlinkedBoxClearsThem) {
    QorObjAdjustLink first;
    QorObjAdjustLink second;
    auto lift = std::make_unique<QorObjAdjust>(nullptr, 0);
    QorObjAdjust other(nullptr, 0);
    first.hook(lift.get());
    second.hook(lift.get());
    EXPECT_EQ(first.get(), lift.get());
    EXPECT_TRUE(lift->hasContactLinks());

    // Hooking elsewhere leaves the first box's list.
    second.hook(&other);
    EXPECT_EQ(second.get(), &other);
    first.hook(nullptr);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_FALSE(lift->hasContactLinks());

    first.hook(lift.get());
    lift.reset();
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_TRUE(first.isAlone());
    EXPECT_EQ(second.get(), &other);

    // Leaving its ring clears them too: nothing meets the box any more.
    QorObjAdjustRoot root;
    root.linkLast(other);
    other.unlink();
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_FALSE(other.hasContactLinks());
}
