#pragma once
// Packs rectangles of texels into a fixed-size area (a texture atlas). The
// free space is a guillotine tree: a node is cut into at most three children,
// one at its origin, one to its right and one below it. A request visits the
// nodes that have free space from the least free area upward and takes the
// first region that fits, so small gaps fill before large ones:
//
//     QorTSharedPointer<QorRectAllocator> atlas(new QorRectAllocator(512, 512));
//     auto a = atlas->allocate(3, 3);   // (0, 0)
//     auto b = atlas->allocate(18, 18); // (0, 3)
//     a = nullptr;                      // its space is free again
//
// A rectangle handed out keeps its allocator alive; releasing its last
// reference gives its space back, and emptied nodes fold into their parents.
// One thread only.

#include "engine/core/QorSharedPointer.h"

#include <cstdint>
#include <map>

class QorRectAllocator : public QorTSharedInstance<QorRectAllocator> {
public:
    class QorRect;
    // Free area to node; equal areas keep the order they were entered in.
    using FreeList = std::multimap<int32_t, QorTSharedPointer<QorRect>>;

    QorRectAllocator(int32_t width, int32_t height);
    ~QorRectAllocator() override;
    QorRectAllocator(const QorRectAllocator&) = delete;
    QorRectAllocator& operator=(const QorRectAllocator&) = delete;

    // A rectangle of exactly that size, or null (nothing changes) when no free
    // region fits.
    QorTSharedPointer<QorRect> allocate(int32_t width, int32_t height);
    // Re-files a node after its children changed; a childless node other than
    // the root leaves its parent.
    void updateNode(QorRect* node);

    const FreeList& getFreeList() const { return mFreeList; }

private:
    void removeFromFreeList(QorRect* node);
    void enterFreeList(QorRect* node, int32_t freeArea);

    FreeList mFreeList;
};

class QorRectAllocator::QorRect : public QorTSharedInstance<QorRect> {
public:
    enum : int32_t { kOrigin = 0, kRight = 1, kBelow = 2 };

    QorRect(int32_t x, int32_t y, int32_t width, int32_t height, QorRect* parent, int32_t index);
    // A rectangle that was handed out gives its space back to its parent.
    ~QorRect() override;
    QorRect(const QorRect&) = delete;
    QorRect& operator=(const QorRect&) = delete;

    int32_t mX, mY;
    int32_t mWidth, mHeight; // compared as unsigned
    QorTSharedPointer<QorRect> mParent;
    QorRect* mChildren[3] = {};
    // Set on rectangles handed out only.
    QorTSharedPointer<QorRectAllocator> mAllocator;
    FreeList::iterator mFreeEntry;
    bool mInFreeList = false;
    int32_t mIndex; // the parent's child slot that holds this node
};
