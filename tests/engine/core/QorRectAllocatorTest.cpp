#include "engine/core/QorRectAllocator.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Rect = QorRectAllocator::QorRect;
using RectPtr = QorTSharedPointer<Rect>;

struct RectAllocatorFixture : ::testing::Test {
    QorTSharedPointer<QorRectAllocator> atlas{new QorRectAllocator(512, 512)};

    // One free root of the whole area, as a new allocator has.
    void expectSingleFreeRoot() {
        const QorRectAllocator::FreeList& list = atlas->getFreeList();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list.begin()->first, 512 * 512);
        const Rect* root = list.begin()->second.get();
        EXPECT_TRUE(root->mParent.isNull());
        for (const Rect* child : root->mChildren) EXPECT_EQ(child, nullptr);
    }
};

bool overlap(const Rect& a, const Rect& b) {
    return a.mX < b.mX + b.mWidth && b.mX < a.mX + a.mWidth && a.mY < b.mY + b.mHeight &&
           b.mY < a.mY + a.mHeight;
}

} // namespace

TEST_F(RectAllocatorFixture, SmallRequestsStackDownTheFirstColumn) {
    struct Case {
        int32_t w, h, x, y;
    };
    const Case cases[] = {{3, 3, 0, 0}, {18, 18, 0, 3}, {32, 32, 0, 21}};
    std::vector<RectPtr> held;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        RectPtr r = atlas->allocate(c.w, c.h);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->mX, c.x);
        EXPECT_EQ(r->mY, c.y);
        EXPECT_EQ(r->mWidth, c.w);
        EXPECT_EQ(r->mHeight, c.h);
        EXPECT_EQ(r->mAllocator.get(), atlas.get());
        held.push_back(r);
    }
}

TEST_F(RectAllocatorFixture, TheFullSizeFitsOnceAndAgainAfterItsRelease) {
    RectPtr full = atlas->allocate(512, 512);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->mX, 0);
    EXPECT_EQ(full->mY, 0);
    EXPECT_TRUE(atlas->getFreeList().empty());
    EXPECT_FALSE(atlas->allocate(1, 1));
    full = nullptr;
    expectSingleFreeRoot();
    EXPECT_TRUE(atlas->allocate(512, 512));
}

TEST_F(RectAllocatorFixture, RequestsLargerThanTheAreaOrNegativeGetNull) {
    const int32_t sizes[][2] = {{513, 1}, {1, 513}, {-1, 1}, {1, -1}};
    for (const auto& s : sizes) {
        EXPECT_FALSE(atlas->allocate(s[0], s[1]));
        expectSingleFreeRoot();
    }
}

TEST_F(RectAllocatorFixture, RectanglesKeepTheAllocatorAlive) {
    RectPtr r = atlas->allocate(10, 10);
    QorRectAllocator* raw = atlas.get();
    atlas = nullptr;
    EXPECT_EQ(r->mAllocator.get(), raw);
    EXPECT_TRUE(raw->allocate(20, 20));
    r = nullptr; // the allocator goes with its last rectangle
}

// A seeded run of allocations and releases: no live rectangle overlaps another
// or leaves the area, and releasing them all folds the tree back to its root.
TEST_F(RectAllocatorFixture, ASeededRunNeverOverlapsAndFoldsBackToTheRoot) {
    std::mt19937 random(1234);
    std::uniform_int_distribution<int32_t> size(1, 96);
    std::vector<RectPtr> live;
    int granted = 0;
    for (int step = 0; step < 600; ++step) {
        if (!live.empty() && random() % 3 == 0) {
            live.erase(live.begin() + random() % live.size());
            continue;
        }
        RectPtr r = atlas->allocate(size(random), size(random));
        if (!r) continue;
        ++granted;
        ASSERT_GE(r->mX, 0);
        ASSERT_GE(r->mY, 0);
        ASSERT_LE(r->mX + r->mWidth, 512);
        ASSERT_LE(r->mY + r->mHeight, 512);
        for (const RectPtr& other : live) ASSERT_FALSE(overlap(*r, *other)) << "step " << step;
        live.push_back(r);
    }
    EXPECT_GT(granted, 100);
    live.clear();
    expectSingleFreeRoot();
}
